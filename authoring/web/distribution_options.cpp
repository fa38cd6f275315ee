// Reading and writing the Distribution Wizard's options: the user store's
// section "Distribution Wizard" with its defaults and ranges, and the
// presentation's distribution block.
#include "web/distribution_options.h"

#include <platform/paths.h>
#include <qnden50/properties.h>
#include <qndul50/settings.h>

namespace {

// HTML Format: the format in bits 0-2, static HTML 8, dynamic HTML 16.
constexpr LONG kStaticBit = 8;
constexpr LONG kDynamicBit = 16;

// The distribution block's texts and values (the engine's document group).
enum Text { kOutputPath, kFileName, kServer, kUserName, kPassword, kDirectory, kStaticUrl, kIdPrefix };
enum Flag { kSavePassword, kSlideBackground, kWaitForImages };

LONG ReadInt(bxCSettings& store, LPCSTR name, LONG defaultValue, LONG low, LONG high, LONG outside) {
  LONG value = defaultValue;
  store.GetInt(kDistributionSection, name, defaultValue, &value);
  return value < low || value > high ? outside : value;
}

LONG ReadInt(bxCSettings& store, LPCSTR name, LONG defaultValue) {
  LONG value = defaultValue;
  store.GetInt(kDistributionSection, name, defaultValue, &value);
  return value;
}

void ReadText(bxCSettings& store, LPCSTR name, CString& text) {
  CString value;
  if (store.GetString(kDistributionSection, name, text, value)) text = value;
}

void ReadColour(bxCSettings& store, LPCSTR name, COLORREF& colour) {
  COLORREF value = 0;
  if (store.GetBinary(kDistributionSection, name, &value, sizeof value)) colour = value;
}

}  // namespace

void qndReadDistributionSettings(bxCSettings& store, qndDistributionOptions& o) {
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof current, current);
  o.outputPath = current;
  ReadText(store, "Output Path", o.outputPath);
  o.destination = ReadInt(store, "Media", qnd_dist::kLocalDisk, 0, 2, qnd_dist::kLocalDisk);
  const LONG html = ReadInt(store, "HTML Format", qnd_dist::kPresentation);
  o.format = (html & 7) >= 1 && (html & 7) <= 4 ? (html & 7) : qnd_dist::kPresentation;
  o.staticHtml = (html & kStaticBit) != 0;
  o.dynamicHtml = (html & kDynamicBit) != 0;
  o.jpegQuality = ReadInt(store, "JPEG Quality", 1, 0, 3, 0);
  o.textAsImages = ReadInt(store, "Text As Graphics", 0);
  o.truncatePage = ReadInt(store, "Truncate HTML Page", 0);
  o.reserve = ReadInt(store, "Reserve", 0);
  o.reserveKb = ReadInt(store, "ReserveKB", 10, 1, 100, 10);
  o.split = ReadInt(store, "Split", 0);
  o.splitSize = ReadInt(store, "SplitKb", 1440, 105, 1000000, 1440) * 0.001;
  o.player = ReadInt(store, "Player", 1, 0, 2, 1);
  ReadText(store, "Floppy Filename", o.setupName);
  o.useFloppy = ReadInt(store, "Use Floppy", 0);
  o.floppyDrive = ReadInt(store, "Floppy Drive Letter", 'a');
  ReadText(store, "URL", o.webUrl);
  ReadText(store, "Web Title", o.webTitle);
  ReadText(store, "Web Heading", o.webHeading);
  ReadText(store, "Web Description", o.webDescription);
  ReadColour(store, "Web Background Color", o.pageBackground);
  ReadColour(store, "Web Text Color", o.pageText);
  o.samplePage = ReadInt(store, "Do Sample Web Page", 1);
}

void qndWriteDistributionSettings(bxCSettings& store, const qndDistributionOptions& o) {
  store.WriteString(kDistributionSection, "URL", o.webUrl);
  store.WriteString(kDistributionSection, "Web Title", o.webTitle);
  store.WriteString(kDistributionSection, "Web Heading", o.webHeading);
  store.WriteString(kDistributionSection, "Web Description", o.webDescription);
  store.WriteBinary(kDistributionSection, "Web Background Color", &o.pageBackground, sizeof o.pageBackground);
  store.WriteBinary(kDistributionSection, "Web Text Color", &o.pageText, sizeof o.pageText);
  store.WriteInt(kDistributionSection, "Do Sample Web Page", o.samplePage);
  store.WriteInt(kDistributionSection, "Use Floppy", o.useFloppy);
  store.WriteInt(kDistributionSection, "Floppy Drive Letter", o.floppyDrive & 0xFF);
  store.WriteString(kDistributionSection, "Floppy Filename", o.setupName);
  store.WriteInt(kDistributionSection, "Player", o.player);
  store.WriteInt(kDistributionSection, "Reserve", o.reserve);
  store.WriteInt(kDistributionSection, "ReserveKB", o.reserveKb);
  store.WriteInt(kDistributionSection, "Split", o.split);
  store.WriteInt(kDistributionSection, "SplitKb", static_cast<LONG>(o.splitSize * 1000));
  store.WriteString(kDistributionSection, "Output Path", o.outputPath);
  store.WriteInt(kDistributionSection, "Media", o.destination);
  store.WriteInt(kDistributionSection, "HTML Format",
                 o.format + (o.staticHtml ? kStaticBit : 0) + (o.dynamicHtml ? kDynamicBit : 0));
  store.WriteBinary(kDistributionSection, "Dynamic BG Color", &o.marginColour, sizeof o.marginColour);
  store.WriteInt(kDistributionSection, "JPEG Quality", o.jpegQuality);
  store.WriteInt(kDistributionSection, "Text As Graphics", o.textAsImages);
  store.WriteInt(kDistributionSection, "Truncate HTML Page", o.truncatePage);
}

void qndReadFtpSettings(bxCSettings& store, qndFtpAccount& account) {
  ReadText(store, "FTP Server", account.settings.server);
  ReadText(store, "FTP Username", account.settings.userName);
  ReadText(store, "FTP Directory", account.settings.directory);
  account.savePassword = ReadInt(store, "FTP Save Password", 1) != 0;
}

void qndWriteFtpSettings(bxCSettings& store, const qndFtpAccount& account) {
  store.WriteString(kDistributionSection, "FTP Server", account.settings.server);
  store.WriteString(kDistributionSection, "FTP Username", account.settings.userName);
  store.WriteString(kDistributionSection, "FTP Directory", account.settings.directory);
  store.WriteInt(kDistributionSection, "FTP Save Password", account.savePassword ? 1 : 0);
  store.WriteString(kDistributionSection, "FTP Password", "");
}

BOOL qndReadPresentationDistribution(qxObject* presentation, qndDistributionOptions& o, qndFtpAccount& account) {
  qxPresentationProps props{};
  props.documentState = 1;
  if (qxGetObjectProperties(presentation, &props) != qxOK || props.documentState != 1) return FALSE;
  // The engine keeps the block of any file that carries one, empty or not;
  // the wizard always leaves a file name in it.
  if (props.texts[kFileName].IsEmpty()) return FALSE;
  o.staticPageUrl = props.texts[kStaticUrl];
  o.idPrefix = props.texts[kIdPrefix];
  o.marginColour = static_cast<COLORREF>(props.documentValue1);
  o.slideBackground = props.documentValues[kSlideBackground];
  o.waitForImages = props.documentValues[kWaitForImages];
  o.fileName = props.texts[kFileName].IsEmpty() ? CString("Untitled") : props.texts[kFileName];
  account.settings.server = props.texts[kServer];
  account.settings.userName = props.texts[kUserName];
  account.settings.directory = props.texts[kDirectory];
  account.savePassword = props.documentValues[kSavePassword] != 0;
  if (account.savePassword) account.settings.password = props.texts[kPassword];
  o.outputPath = props.texts[kOutputPath];
  return TRUE;
}

BOOL qndWritePresentationDistribution(qxObject* presentation, const qndDistributionOptions& o,
                                      const qndFtpAccount& account) {
  qxPresentationProps props{};
  props.documentState = 1;
  qxGetObjectProperties(presentation, &props);
  props.documentState = 1;
  props.documentValues[kSlideBackground] = o.slideBackground;
  props.documentValues[kWaitForImages] = o.waitForImages;
  props.texts[kStaticUrl] = o.staticPageUrl;
  props.texts[kIdPrefix] = o.idPrefix;
  props.documentValue1 = static_cast<LONG>(o.marginColour);
  props.texts[kServer] = account.settings.server;
  props.texts[kUserName] = account.settings.userName;
  props.texts[kDirectory] = account.settings.directory;
  props.documentValues[kSavePassword] = account.savePassword ? 1 : 0;
  // The password goes to the password store; an older file's copy is dropped.
  props.texts[kPassword].Empty();
  props.texts[kOutputPath] = o.outputPath;
  props.texts[kFileName] = o.fileName;
  return qxSetObjectProperties(presentation, &props) == qxOK;
}
