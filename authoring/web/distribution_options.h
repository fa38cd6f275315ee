// The Distribution Wizard's choices: what is published (format, player,
// HTML kinds), where it goes (folder, floppies, split files, e-mail, FTP),
// and how they are kept: most in the user store's section "Distribution
// Wizard", the presentation's own in its distribution block.
#pragma once

#include <platform/afx/string.h>
#include <platform/types.h>

class bxCSettings;
struct qxObject;

// The FTP account the publishing jobs hand to the FTP library.
struct qndFtpSettings {
  CString directory;  // up to 256 characters; browsing may replace it
  CString server;
  CString userName;
  CString password;
};

// The user store's section of the wizard's settings.
constexpr char kDistributionSection[] = "Distribution Wizard";

// Formats and destinations.
namespace qnd_dist {
constexpr LONG kPresentation = 1;
constexpr LONG kCdRom = 2;
constexpr LONG kPellicor = 3;
constexpr LONG kHtml = 4;
constexpr LONG kLocalDisk = 0;
constexpr LONG kFtp = 1;
constexpr LONG kMail = 2;
constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr COLORREF kBlack = 0;
}  // namespace qnd_dist

struct qndDistributionOptions {
  LONG format = qnd_dist::kPresentation;
  LONG destination = qnd_dist::kLocalDisk;
  CString outputPath;
  LONG textAsImages = 0;
  LONG truncatePage = 0;
  LONG jpegQuality = 1;  // 0 "Exact", 1 "High", 2 "Medium", 3 "Low"
  COLORREF marginColour = qnd_dist::kWhite;
  CString staticPageUrl;
  CString idPrefix;  // 3 characters at most
  LONG slideBackground = 0;
  LONG waitForImages = 0;
  LONG dynamicHtml = 0;
  LONG staticHtml = 0;
  CString fileName;  // 8 characters at most, without extension
  LONG player = 1;   // 0 none, 1 the 32-bit player, 2 the 16-bit player
  LONG useFloppy = 0;
  LONG floppyDrive = 'a';
  CString setupName = "Setup";
  LONG reserve = 0;
  LONG reserveKb = 10;
  LONG split = 0;
  double splitSize = 1.44;  // megabytes of 1,000,000 bytes
  CString webUrl;
  CString webTitle;
  CString webHeading;
  CString webDescription;
  LONG samplePage = 1;
  COLORREF pageText = qnd_dist::kBlack;
  COLORREF pageBackground = qnd_dist::kWhite;
  LONG noJava = 0;
};

// The FTP account as kept beside the options; the password itself lives in
// the password store, never in the presentation or the settings.
struct qndFtpAccount {
  qndFtpSettings settings;
  BOOL savePassword = TRUE;
};

// The settings section's values, read in their order with their defaults
// and ranges; texts that are missing keep the value they have.
void qndReadDistributionSettings(bxCSettings& store, qndDistributionOptions& options);
void qndWriteDistributionSettings(bxCSettings& store, const qndDistributionOptions& options);
// "FTP Server", "FTP Username", "FTP Directory" and "FTP Save Password".
void qndReadFtpSettings(bxCSettings& store, qndFtpAccount& account);
// The same, and an empty "FTP Password" so that no older scrambled one stays.
void qndWriteFtpSettings(bxCSettings& store, const qndFtpAccount& account);

// The presentation's distribution block: TRUE when it holds wizard data (a
// file name in it), which are then taken into the options and the account
// (an older file's password too, when its save flag is set).
BOOL qndReadPresentationDistribution(qxObject* presentation, qndDistributionOptions& options, qndFtpAccount& account);
// Writes the block without any password; FALSE when the engine refuses.
BOOL qndWritePresentationDistribution(qxObject* presentation, const qndDistributionOptions& options,
                                      const qndFtpAccount& account);
