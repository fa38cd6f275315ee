/*
 * Writes the output of a web export: HTML pages, timeline script files, and copies of media. Text
 * passes from expHtmlTag and expDivObject through WriteLine and WriteRaw into a pending buffer,
 * which Put fills and Drain writes to the open file. Between BeginDocumentWrite and
 * EndDocumentWrite the channel collects instead: pieces of text become arguments of a
 * document.write call, so they have to be script expressions. Open a page before writing tags, and
 * close it to push out the rest. Failures return false, mostly after SetError has stored a code
 * and file name, and AddWrittenFile records what was produced.
 */
#include "webexport/web_channel.h"

#include "webexport/export_files.h"
#include "webexport/item_pictures.h"
#include "webexport/page_names.h"

#include "model/records.h"
#include "services/services.h"
#include "sndport/playback_service.h"
#include "spfile/raw_media.h"

#include <qndul50/streams.h>

#include <platform/files.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <utility>

namespace {

// The position in kTags is the tag code, so entries must keep their order. TITLE stands there
// twice because codes 3 and 46 both use that name.
struct TagEntry {
  const char* name;
  // When false, CloseText gives an empty string and WriteClose succeeds without writing anything,
  // so callers may close a tag without knowing its kind.
  bool endTag;
  // Ends the opening tag with "/>" instead of ">".
  bool emptyXml;
};

// Codes 0 to 60, in code order.
constexpr std::array<TagEntry, kExpChannelTagCount> kTags = {{
    {"HTML", true, false},     {"BODY", true, false},     {"HEAD", true, false},       {"TITLE", true, false},
    {"BASEFONT", false, false}, {"BR", false, false},     {"HR", false, false},        {"P", false, false},
    {"B", true, false},        {"I", true, false},        {"U", true, false},          {"S", true, false},
    {"A", true, false},        {"IMG", false, false},     {"TABLE", true, false},      {"TR", true, false},
    {"TD", true, false},       {"TH", true, false},       {"CAPTION", true, false},    {"FONT", true, false},
    {"CENTER", true, false},   {"MAP", true, false},      {"AREA", false, false},      {"FORM", true, false},
    {"INPUT", false, false},   {"SELECT", true, false},   {"OPTION", true, false},     {"TEXTAREA", true, false},
    {"TT", false, false},      {"ADDRESS", false, false}, {"PRE", true, false},        {"META", false, false},
    {"BGSOUND", false, false}, {"APPLET", true, false},   {"PARAM", false, false},     {"EMBED", true, false},
    {"NOEMBED", true, false},  {"OBJECT", true, false},   {"SCRIPT", true, false},     {"LAYER", true, false},
    {"!--", false, false},     {"DIV", true, false},      {"QUENDARLUMIVOXAGENT", true, false},
    {"STYLE", true, false},    {"SPAN", true, false},     {"CHANNEL", true, false},    {"TITLE", true, false},
    {"ITEM", true, false},     {"LOGO", false, true},     {"ABSTRACT", true, false},   {"LOG", false, true},
    {"USAGE", true, false},    {"SCHEDULE", true, false}, {"INTERVALTIME", false, true},
    {"EARLIESTTIME", false, true}, {"LATESTTIME", false, true}, {"MOVIE", true, false}, {"ACTOR", true, false},
    {"MARK", false, false},    {"ACTION", true, false},   {"NOTIFY", true, false},
}};

// The result holds at most 1023 characters; snprintf cuts a longer one. Pass C strings and numbers
// only, since the values go straight into a variadic call.
std::string Printf(const char* format, auto... values) {
  std::array<char, 1024> buffer{};
  std::snprintf(buffer.data(), buffer.size(), format, values...);
  return buffer.data();
}

// A short write counts as a failure too, hence the comparison of the byte counts.
bool WriteAll(HANDLE file, std::string_view bytes) {
  DWORD written = 0;
  return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
}

// Resets the handle as well, so a second call does nothing and the INVALID_HANDLE_VALUE tests
// elsewhere see the file as closed.
void Close(HANDLE& file) {
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  file = INVALID_HANDLE_VALUE;
}

// The whole of a file, or false when it cannot be opened (`opened` false) or read.
bool ReadWhole(const std::string& path, std::string* text, bool* opened) {
  // Bytes are read without translation, so "\r\n" stays in the text. The text is appended to what
  // `text` holds, and after a read error it keeps the part read so far; callers pass an empty
  // string and drop it on failure.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, 0);
  *opened = file != INVALID_HANDLE_VALUE;
  if (!*opened) return false;
  std::array<char, 16384> buffer{};
  bool ok = true;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
      ok = false;
      break;
    }
    if (got == 0) break;
    text->append(buffer.data(), got);
  }
  CloseHandle(file);
  return ok;
}

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text) {
  // A final line end adds no empty line, but empty lines in between are kept: "a\r\n\r\nb\n" gives
  // "a", "" and "b". An empty text gives no lines.
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// The length test has to come first, or the start position would lie before the beginning of
// `text`.
bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() &&
         std::equal(end.begin(), end.end(), text.end() - static_cast<ptrdiff_t>(end.size()), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

// Works byte by byte in two layers: HTML entities unless `raw`, then script escapes if
// `scriptString`. With both raw and scriptString, a<'b' becomes a\x3C\'b\'.
std::string expEscapeText(std::string_view text, bool raw, bool scriptString) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    // Must precede the control character test, which would turn a carriage return into a space and
    // let a bare line feed through; a line feed inside a quoted script string breaks the script.
    if (scriptString && (c == '\n' || c == '\r' || c == '\t')) {
      out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
      continue;
    }
    if (u < 32 && c != '\t' && c != '\n') {
      out += ' ';
      continue;
    }
    std::string piece(1, c);
    if (!raw) {
      switch (c) {
        case '\t': piece = "&nbsp;"; break;
        case '"': piece = "&quot;"; break;
        case '&': piece = "&amp;"; break;
        case '\'': piece = "&#39;"; break;
        case '<': piece = "&lt;"; break;
        case '>': piece = "&gt;"; break;
        case '\\': piece = "&#92;"; break;
        default:
          // Written as the number of the single byte, so 0xE9 becomes &#233;.
          if (u >= 127) piece = Printf("&#%d;", static_cast<int>(u));
      }
    }
    // Only characters still standing as themselves need a script escape. A quote already turned
    // into &#39; is longer than one character and is left alone. Writing "<" as \x3C keeps a
    // "</SCRIPT>" inside a string from ending the script element.
    if (scriptString && piece.size() == 1) {
      if (c == '\\' || c == '\'' || c == '"') piece.insert(piece.begin(), '\\');
      else if (c == '<') piece = "\\x3C";
    }
    out += piece;
  }
  return out;
}

// On failure `lines` stays as it was, and `opened` tells a file that could not be opened from one
// that could not be read.
bool expReadFileLines(const std::string& path, std::vector<std::string>* lines, bool* opened) {
  std::string text;
  if (!ReadWhole(path, &text, opened)) return false;
  *lines = Lines(text);
  return true;
}

int expClassifyAddress(std::string_view text) {
  static constexpr std::array<std::pair<std::string_view, int>, 11> kKinds = {{
      {"about:", 9}, {"javascript:", 10}, {"mailto:", 3}, {"http://", 1}, {"https://", 1}, {"ftp://", 2},
      {"file:///", 4}, {"news://", 5}, {"telnet://", 6}, {"gopher://", 7}, {"wais://", 8},
  }};
  for (const auto& [prefix, kind] : kKinds)
    if (text.starts_with(prefix)) return kind;
  return 0;
}

// An out-of-range code is kept as index -1 rather than rejected here; the texts are then empty and
// Write reports expBadTag.
expHtmlTag::expHtmlTag(expWebChannel& channel, int code)
    : channel_(&channel), code_(code), index_(code >= 0 && code < kExpChannelTagCount ? code : -1) {}

void expHtmlTag::AddAttribute(std::string_view name, std::string_view value, bool quoted) {
  // A comment has no attributes, so the value itself becomes its text and the name is ignored.
  // Each "-->" loses its ">" so that the text cannot end the comment early.
  if (code_ == expTagComment) {
    std::string text(value);
    for (size_t at = text.find("-->"); at != std::string::npos; at = text.find("-->", at)) text.replace(at, 3, "-- ");
    attributes_ += text + " ";
    return;
  }
  // An empty value writes the bare name, as in " HREF", not an empty pair of quotes.
  if (value.empty()) {
    attributes_ += " " + std::string(name);
    return;
  }
  std::string text(value);
  if (quoted) {
    // The value is enclosed in double quotes, so those inside it become single ones.
    std::replace(text.begin(), text.end(), '"', '\'');
    attributes_ += " " + std::string(name) + "=\"" + text + "\"";
  } else {
    attributes_ += " " + std::string(name) + "=" + text;
  }
}

void expHtmlTag::AddColorAttribute(std::string_view name, COLORREF colour) {
  // The colour value -1 means not set and leaves the attribute out.
  if (colour == static_cast<COLORREF>(-1) || code_ == expTagComment) return;
  // COLORREF holds red in its lowest byte while HTML wants red first: 0x00FF8040 becomes #4080ff.
  AddAttribute(name, Printf("#%02x%02x%02x", static_cast<int>(colour & 0xFF), static_cast<int>(colour >> 8 & 0xFF),
                            static_cast<int>(colour >> 16 & 0xFF)),
               false);
}

void expHtmlTag::AddIntAttribute(std::string_view name, int number, bool quoted) {
  AddAttribute(name, Printf("%d", number), quoted);
}

std::string expHtmlTag::OpenText() const {
  if (index_ < 0) return {};
  const TagEntry& tag = kTags[static_cast<size_t>(index_)];
  std::string text = "<" + std::string(tag.name) + attributes_;
  if (code_ == expTagComment) text += " --";
  text += tag.emptyXml ? "/>" : ">";
  return text;
}

std::string expHtmlTag::CloseText() const {
  if (index_ < 0 || !kTags[static_cast<size_t>(index_)].endTag) return {};
  return "</" + std::string(kTags[static_cast<size_t>(index_)].name) + ">";
}

// The checks run in this order so that a closed page or a bad code is reported even though the
// text is empty then. Tag text is already markup and is passed on as raw; while collecting it
// becomes a quoted script string without a line end.
bool expHtmlTag::Write(const std::string& text, bool lineEnd) {
  if (!channel_->pageOpen()) {
    channel_->SetError(expOpenFailed, channel_->pageFileName());
    return false;
  }
  if (index_ < 0) {
    channel_->SetError(expBadTag, "");
    return false;
  }
  if (text.empty()) return true;
  if (channel_->collecting()) return channel_->WriteLine(text, true, false, true);
  return channel_->WriteLine(text, true, lineEnd, false);
}

bool expHtmlTag::WriteOpen(bool lineEnd) { return Write(OpenText(), lineEnd); }
bool expHtmlTag::WriteClose(bool lineEnd) { return Write(CloseText(), lineEnd); }

expHtmlTag expHtmlTag::Img(expWebChannel& channel, std::string_view source, std::string_view alternative, int width,
                           int height, int border) {
  expHtmlTag tag(channel, expTagIMG);
  tag.AddAttribute("SRC", source);
  if (!alternative.empty()) tag.AddAttribute("ALT", alternative);
  // -1 leaves the attribute out and -2 writes "100%"; other values are written as numbers.
  auto number = [&](std::string_view name, int value) {
    if (value == -2) tag.AddAttribute(name, "100%");
    else if (value != -1) tag.AddIntAttribute(name, value);
  };
  number("WIDTH", width);
  number("HEIGHT", height);
  number("BORDER", border);
  return tag;
}

expHtmlTag expHtmlTag::Body(expWebChannel& channel, COLORREF background, COLORREF text, COLORREF link,
                            COLORREF visited, int leftMargin, int topMargin) {
  expHtmlTag tag(channel, expTagBODY);
  tag.AddColorAttribute("BGCOLOR", background);
  tag.AddColorAttribute("TEXT", text);
  tag.AddColorAttribute("LINK", link);
  tag.AddColorAttribute("VLINK", visited);
  if (leftMargin != -1) tag.AddIntAttribute("LEFTMARGIN", leftMargin);
  if (topMargin != -1) tag.AddIntAttribute("TOPMARGIN", topMargin);
  return tag;
}

expHtmlTag expHtmlTag::Comment(expWebChannel& channel, std::string_view text) {
  expHtmlTag tag(channel, expTagComment);
  tag.AddAttribute({}, text);
  return tag;
}

expHtmlTag expHtmlTag::Script(expWebChannel& channel, int language, std::string_view source) {
  static constexpr std::array<const char*, 5> kLanguages = {nullptr, "JavaScript", "JavaScript1.1", "JavaScript1.2",
                                                            "VBScript"};
  expHtmlTag tag(channel, expTagSCRIPT);
  // Language 0 and values outside the table write no LANGUAGE attribute.
  if (language > 0 && language < static_cast<int>(kLanguages.size()))
    tag.AddAttribute("LANGUAGE", kLanguages[static_cast<size_t>(language)]);
  if (!source.empty()) tag.AddAttribute("SRC", source);
  return tag;
}

expHtmlTag expHtmlTag::Anchor(expWebChannel& channel, std::string_view address) {
  expHtmlTag tag(channel, expTagA);
  if (!address.empty()) tag.AddAttribute("HREF", address);
  return tag;
}

expHtmlTag expHtmlTag::Area(expWebChannel& channel, int shape, const POINT* points, int count,
                            std::string_view address) {
  expHtmlTag tag(channel, expTagAREA);
  tag.AddAttribute("SHAPE", shape == 1 ? "CIRCLE" : shape == 2 ? "POLYGON" : "RECT");
  std::string coords;
  // `count` matters for polygons only. The other shapes read exactly two points, so the array must
  // hold at least two; a null array leaves COORDS without values.
  const int used = shape == 2 ? count : 2;
  for (int i = 0; i < used && points != nullptr; ++i) coords += Printf("%d %d ", points[i].x, points[i].y);
  tag.AddAttribute("COORDS", coords);
  tag.AddAttribute("HREF", address);
  return tag;
}

expDivObject::expDivObject(expWebChannel& channel, std::string name, int visibility, int x, int y, int width,
                           int height, int a, int b, COLORREF colour)
    : channel_(&channel), name_(std::move(name)), x_(x), y_(y), width_(width), height_(height),
      visibility_(visibility), a_(std::clamp(a, -255, 255)), b_(std::clamp(b, -255, 255)), colour_(colour) {
  // Tests the parameter, not the member: a_ has already been clamped to 255, so 256 could no
  // longer be recognised there. WriteStart passes 256 on again when special_ is set.
  if (a == 256) {
    special_ = true;
    a_ = b_ = 0;
  }
}

bool expDivObject::WriteStart() {
  const std::string name = expEscapeText(name_, false, true);
  std::string call = Printf("DivSt('%s',%d,%d,%d,%d,%d,%d,%d", name.c_str(), x_, y_, width_, height_, visibility_,
                            special_ ? 256 : a_, b_);
  // The colour argument is added only when both a_ and b_ are non-zero; otherwise the call ends
  // after the eighth argument.
  const bool coloured = a_ != 0 && b_ != 0 && !special_;
  const int red = static_cast<int>(colour_ & 0xFF), green = static_cast<int>(colour_ >> 8 & 0xFF),
            blue = static_cast<int>(colour_ >> 16 & 0xFF);
  // While collecting, the bare DivSt call becomes one argument of the surrounding document.write,
  // so it must not be quoted. Otherwise it gets a script block and a document.write of its own.
  if (channel_->collecting()) {
    if (coloured) call += Printf(",'%02X%02X%02X'", red, green, blue);
    return channel_->WriteLine(call + ")", true, false, false);
  }
  if (coloured) call += Printf(",'#%02X%02X%02X'", red, green, blue);
  return channel_->WriteScriptBlock(expJavaScript, {}, "document.write(" + call + "));", false);
}

bool expDivObject::WriteEnd() {
  if (channel_->collecting()) return channel_->WriteLine("DivEnd()", true, false, false);
  return channel_->WriteScriptBlock(expJavaScript, {}, "document.write(DivEnd());", false);
}

// Paths are built as directory_ plus a name with nothing in between, so the value from
// expOutputDirectory has to end in a separator.
expWebChannel::expWebChannel(std::string outputDirectory, std::string picturePrefix, std::string channelName)
    : directory_(expOutputDirectory(outputDirectory)), picturePrefix_(std::move(picturePrefix)),
      channelName_(channelName.empty() ? "ChannelName" : std::move(channelName)) {}

// Pushes out text still pending. Write errors cannot be reported from here, so call ClosePage and
// CloseScript beforehand to learn the result.
expWebChannel::~expWebChannel() {
  ClosePage();
  CloseScript();
}

void expWebChannel::SetError(LONG code, std::string file) {
  errorCode_ = code;
  errorFile_ = std::move(file);
}

// Clears only what belongs to one slide. Lists such as sounds_ and written_ carry on, so a sound
// used on several slides is exported once. Nothing is opened here: OpenPage without a name later
// uses pageFileName_, and OpenScript uses baseName_ + ".js".
void expWebChannel::BeginSlide(int duration, int transitionTime, std::string pageFileName, std::string baseName) {
  collectedJavaScript.clear();
  collectedVBScript.clear();
  timeline_.clear();
  collecting_ = false;
  collection_.clear();
  preload_.clear();
  duration_ = duration;
  transition_ = transitionTime;
  pageFileName_ = std::move(pageFileName);
  baseName_ = std::move(baseName);
}

bool expWebChannel::OpenPage(std::string_view name) {
  // The old page must be drained before pageFileName_ changes, since an error while draining is
  // reported under that name.
  ClosePage();
  const std::string file = name.empty() ? pageFileName_ : std::string(name);
  const std::string path = directory_ + file;
  // The name is checked before CreateFileA, because CREATE_ALWAYS would empty an existing file.
  if (file.empty() || !expStaysInside(file)) {
    SetError(expOpenFailed, path);
    return false;
  }
  page_ = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, 0);
  if (page_ == INVALID_HANDLE_VALUE) {
    SetError(expOpenFailed, path);
    return false;
  }
  if (!name.empty()) pageFileName_ = file;
  pageReached_ = false;
  AddWrittenFile(path, false);
  return true;
}

bool expWebChannel::OpenScript(std::string_view name) {
  // The JavaScript player has no script file; WriteTimeline gathers its calls in timeline_
  // instead.
  if (javascriptPlayer) return true;
  CloseScript();
  const std::string file = name.empty() ? baseName_ + ".js" : std::string(name);
  const std::string path = directory_ + file;
  // The left side is tested first, so a name leading outside the directory never reaches
  // CreateFileA.
  if (!expStaysInside(file) ||
      (script_ = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, 0)) ==
          INVALID_HANDLE_VALUE) {
    SetError(expOpenFailed, path);
    return false;
  }
  scriptFileName_ = file;
  AddWrittenFile(path, false);
  return true;
}

// Text may still sit in pagePending_, so a failed write can first show here; check the result.
// Closing when no page is open succeeds.
bool expWebChannel::ClosePage() {
  const bool written = page_ == INVALID_HANDLE_VALUE || Drain(page_, pagePending_, pageFileName_);
  Close(page_);
  return written;
}

bool expWebChannel::CloseScript() {
  const bool written = script_ == INVALID_HANDLE_VALUE || Drain(script_, scriptPending_, scriptFileName_);
  Close(script_);
  return written;
}

bool expWebChannel::Put(HANDLE file, std::string& pending, std::string_view bytes, const std::string& name) {
  // Without an open file nothing is kept for the next one.
  if (file == INVALID_HANDLE_VALUE) {
    SetError(expWriteFailed, name);
    return false;
  }
  pending.append(bytes);
  // Small pieces are gathered until kPendingLimit is reached, so true means accepted, not yet
  // written to disk.
  return pending.size() < kPendingLimit || Drain(file, pending, name);
}

bool expWebChannel::Drain(HANDLE file, std::string& pending, const std::string& name) {
  // Noted before the write, so pageReached_ is also set when that write fails.
  if (file == page_ && !pending.empty()) pageReached_ = true;
  const bool written = pending.empty() || WriteAll(file, pending);
  // Cleared even after a failure: the text is lost rather than written twice or carried into the
  // next file.
  pending.clear();
  if (!written) SetError(expWriteFailed, name);
  return written;
}

bool expWebChannel::WriteLine(std::string_view text, bool raw, bool lineEnd, bool quoted) {
  if (!pageOpen()) {
    SetError(expOpenFailed, pageFileName_);
    return false;
  }
  // Empty text writes nothing, not even the line end that was asked for.
  if (text.empty()) return true;
  // `quoted` makes a single-quoted script string, and the escaping keeps quotes and line ends in
  // the text from breaking it.
  std::string line = expEscapeText(text, raw, quoted);
  if (quoted) line = "'" + line + "'";
  if (!WriteRaw(line)) return false;
  // While collecting, this line end would become an entry of its own in the list of arguments, so
  // the callers that collect pass false for `lineEnd`.
  return !lineEnd || WriteRaw("\n");
}

bool expWebChannel::WriteRaw(std::string_view text) {
  if (collecting_) {
    collection_.emplace_back(text);
    return Flush(false);
  }
  return Put(page_, pagePending_, text, pageFileName_);
}

// Without `force` nothing happens below 256 entries, which splits long output into several
// document.write calls. Entries are joined with commas.
bool expWebChannel::Flush(bool force) {
  if (collection_.empty() || (!force && collection_.size() < 256)) return true;
  std::string text = "document.write(\n";
  for (const std::string& line : collection_) text += line + ",\n";
  // Every entry ends in a comma, so this last blank argument is needed to complete the call.
  text += "' ');\n";
  collection_.clear();
  // The call goes out to the page at once, with the text gathered before it.
  return Put(page_, pagePending_, text, pageFileName_) && Drain(page_, pagePending_, pageFileName_);
}

bool expWebChannel::BeginDocumentWrite() {
  // The opening tag has to go out before collecting starts, or it would become a string inside the
  // script it should open.
  if (!expHtmlTag::Script(*this, expJavaScript, {}).WriteOpen(true)) return false;
  collecting_ = true;
  return true;
}

bool expWebChannel::EndDocumentWrite() {
  // Switched off first so that the closing tag is written as markup; Flush then puts out the
  // remaining entries ahead of it.
  collecting_ = false;
  return Flush(true) && expHtmlTag(*this, expTagSCRIPT).WriteClose(true);
}

bool expWebChannel::WriteScriptBlock(int language, std::string_view source, std::string_view text, bool wrap) {
  if (!pageOpen()) {
    SetError(expOpenFailed, pageFileName_);
    return false;
  }
  // A script element cannot go into the collected arguments, so collecting is suspended and then
  // restored on success and failure alike. Entries gathered earlier stay in collection_ and reach
  // the page after this block.
  const bool was = collecting_;
  collecting_ = false;
  // Text of more than 80 characters gets line ends after the opening tag and after the text;
  // shorter scripts stay on one line.
  const bool longText = text.size() > 80;
  bool ok = expHtmlTag::Script(*this, language, source).WriteOpen(longText);
  if (ok && !text.empty()) {
    std::string body(text);
    // The closing mark is hidden behind a line comment in JavaScript, so that it does not run as
    // code.
    if (wrap) body = "<!--\n" + body + (language == expVBScript ? "\n-->" : "\n//-->");
    ok = WriteLine(body, true, longText, false);
  }
  ok = ok && expHtmlTag(*this, expTagSCRIPT).WriteClose(true);
  collecting_ = was;
  return ok;
}

bool expWebChannel::WriteTimeline(std::string_view text) {
  // Succeeds without any file; otherwise OpenScript must have been called, and a missing file
  // returns false without setting an error.
  if (javascriptPlayer) {
    timeline_.emplace_back(text);
    return true;
  }
  if (script_ == INVALID_HANDLE_VALUE) return false;
  return Put(script_, scriptPending_, text, scriptFileName_);
}

bool expWebChannel::WriteHtmlFile(const std::string& path, bool quoted) {
  std::string text;
  bool opened = false;
  if (!ReadWhole(path, &text, &opened)) {
    SetError(opened ? expReadFailed : expOpenFailed, path);
    return false;
  }
  // Quoted lines become one script string each and carry no line end, as collecting needs. Empty
  // lines are dropped by WriteLine.
  for (const std::string& line : Lines(text))
    if (!WriteLine(line, true, !quoted, quoted)) return false;
  return true;
}

bool expWebChannel::AppendScriptFile(const std::string& path, bool javascript) {
  std::string text;
  bool opened = false;
  if (!ReadWhole(path, &text, &opened)) {
    SetError(opened ? expReadFailed : expOpenFailed, path);
    return false;
  }
  std::string& target = javascript ? collectedJavaScript : collectedVBScript;
  // Each line keeps its end: a VBScript statement or a line comment ends there.
  for (const std::string& line : Lines(text)) target += line + "\n";
  return true;
}

bool expWebChannel::CopyToOutput(const std::string& source, std::string_view subdirectory, std::string* outName,
                             std::string_view oldSuffix, std::string_view newSuffix) {
  // The name starts after the last colon, slash or backslash, so "C:a.gif" also gives "a.gif".
  const size_t cut = source.find_last_of(":\\/");
  std::string name = cut == std::string::npos ? source : source.substr(cut + 1);
  const bool suffixes = !oldSuffix.empty() && !newSuffix.empty();
  // With ".avi" and ".mov", "Clip.AVI" becomes "Clip.mov". A name without the old suffix is kept.
  // Only the name changes; the bytes are copied as they are.
  if (suffixes && EndsWithIgnoringCase(name, oldSuffix))
    name = name.substr(0, name.size() - oldSuffix.size()) + std::string(newSuffix);
  if (outName != nullptr) {
    *outName = name;
    const bool drive = source.size() >= 2 && std::isalpha(static_cast<unsigned char>(source[0])) && source[1] == ':';
    const bool network = source.starts_with("\\\\");
    if (preview && !suffixes && (drive || network) &&
        GetFileAttributesA(source.c_str()) != INVALID_FILE_ATTRIBUTES) {
      std::string address = "file:///" + source.substr(network ? 2 : 0);
      std::replace(address.begin(), address.end(), '\\', '/');
      *outName = address;
      return true;
    }
  }
  std::string folder(subdirectory);
  // These forms are treated as no subdirectory, and the copy goes straight into the output
  // directory.
  if (folder == "." || folder.starts_with("./") || folder.starts_with(".\\")) folder.clear();
  // Copies land inside the output directory only.
  if (name.empty() || !expStaysInside(name) || !expStaysInside(folder)) {
    SetError(expCreateFailed, folder.empty() ? name : folder);
    return false;
  }
  std::string target = directory_;
  if (!folder.empty()) {
    target += folder;
    std::string bare = target;
    while (!bare.empty() && (bare.back() == '\\' || bare.back() == '/')) bare.pop_back();
    const DWORD attributes = GetFileAttributesA(bare.c_str());
    // A missing folder is created, one level deep only; an existing entry has to be a directory,
    // not a file of that name.
    if (attributes == INVALID_FILE_ATTRIBUTES ? !CreateDirectoryA(bare.c_str(), nullptr)
                                              : !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      SetError(expCreateFailed, bare);
      return false;
    }
    if (target.back() != '\\' && target.back() != '/') target += '\\';
  }
  target += name;
  // FALSE lets the copy replace an existing file. The caller's name was set earlier and does not
  // include the subdirectory.
  if (!CopyFileA(source.c_str(), target.c_str(), FALSE)) {
    SetError(expOpenFailed, source);
    return false;
  }
  AddWrittenFile(target, false);
  return true;
}

bool expWebChannel::CopyDirectory(const std::string& directory, std::string_view subdirectory, bool lowerCase) {
  std::string base = directory;
  if (!base.empty() && base.back() != '\\' && base.back() != '/') base += '\\';
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((base + "*").c_str(), &found);
  // A directory that is missing or cannot be searched counts as nothing to copy, not as an error.
  if (search == INVALID_HANDLE_VALUE) return true;
  bool ok = true;
  do {
    // `continue` in a do loop jumps to the condition, so the next file is still fetched.
    // Directories, hidden files and empty files are skipped.
    if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN)) != 0) continue;
    if (found.nFileSizeLow == 0 && found.nFileSizeHigh == 0) continue;
    std::string name = found.cFileName;
    std::string source = base + name;
    if (lowerCase) {
      std::string lower = name;
      std::transform(lower.begin(), lower.end(), lower.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      // The output name is taken from the source path, so the copy gets the lower-case name too.
      source = base + lower;
    }
    // Passing no name pointer makes CopyToOutput copy even in a preview. The first failure ends
    // the loop.
    ok = CopyToOutput(source, subdirectory, nullptr);
  } while (ok && FindNextFileA(search, &found));
  FindClose(search);
  return ok;
}

void expWebChannel::AddWrittenFile(std::string_view path, bool external) {
  if (external) {
    external_.Add(path);
    return;
  }
  // Names are stored relative to the output directory, the form in which pictureBytes_ is looked
  // up as well.
  if (path.size() >= directory_.size() && path.substr(0, directory_.size()) == directory_)
    path.remove_prefix(directory_.size());
  written_.Add(path);
  // A file written again makes the bytes kept under its name stale. KeepPictureBytes therefore has
  // to follow AddWrittenFile for the same picture, or its entry is erased.
  if (!pictureBytes_.empty()) pictureBytes_.erase(std::string(path));
}

void expWebChannel::KeepPictureBytes(const std::string& name, std::string bytes) {
  pictureBytes_[name] = std::move(bytes);
}

// Null when nothing is kept. The pointer leads into the map, so do not hold it across later writes
// of that name.
const std::string* expWebChannel::PictureBytes(const std::string& name) const {
  const auto found = pictureBytes_.find(name);
  return found != pictureBytes_.end() ? &found->second : nullptr;
}

void expWebChannel::AddPreloadPicture(std::string_view name) { preload_.emplace_back(name); }
void expWebChannel::AddReferencedName(std::string_view name) { referenced_.Add(name); }

const std::string* expWebChannel::FindPictureName(qxItem* item, int state) const {
  for (const expWrittenPicture& written : pictures_)
    if (written.state == state && expItemsLookAlike(written.item, written.state, item, state)) return &written.name;
  return nullptr;
}

bool expWebChannel::expWriteTitle(std::string_view text) {
  expHtmlTag tag(*this, expTagTITLE);
  std::string title(text);
  // A line end in the title becomes a space, which keeps the element on one line.
  std::replace_if(title.begin(), title.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  // Title text is HTML-escaped so that it cannot end its element.
  return tag.WriteOpen(false) && WriteLine(title, false, false, false) && tag.WriteClose(true);
}

bool expWebChannel::expWriteComment(std::string_view text, bool lineEnd) {
  if (text.empty()) return true;
  return expHtmlTag::Comment(*this, text).WriteOpen(lineEnd);
}

// Finds a sound's name in four steps: an earlier export, a web address, a source file, then
// embedded data. Only successes enter sounds_, so a failed sound is tried again on the next call,
// and the first success settles the name for later ones.
bool expWebChannel::ExportSound(qxSound* sound, std::string* outName, bool streamed) {
  if (sound == nullptr) return false;
  for (const auto& [done, name] : sounds_)
    if (done == sound) {
      if (outName != nullptr) *outName = name;
      return true;
    }
  std::string name;
  const char* address = engine::playback().sndSourceName(sound, TRUE);
  const char* source = engine::playback().sndSourceName(sound, FALSE);
  if (address != nullptr && *address != '\0' && expClassifyAddress(address) != 0) {
    if (streamed) {
      std::string title = address;
      title = title.substr(title.find_last_of('/') + 1);
      title = title.substr(0, title.find_last_of('.'));
      const std::string file = expMakeSafeName(title.empty() ? "Snd" : title, false) + ".rpm";
      const std::string path = directory_ + file;
      HANDLE pointer = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, 0);
      if (pointer == INVALID_HANDLE_VALUE) {
        SetError(expOpenFailed, path);
        return false;
      }
      // The small file holds nothing but the address of the sound.
      const bool written = WriteAll(pointer, address);
      CloseHandle(pointer);
      if (!written) {
        SetError(expWriteFailed, path);
        return false;
      }
      AddWrittenFile(path, false);
      name = file;
    } else {
      // The page will name the address itself, so nothing is copied and it is listed as external.
      AddWrittenFile(address, true);
      name = address;
    }
  } else if (source != nullptr && *source != '\0') {
    if (!CopyToOutput(source, {}, &name)) return false;
  } else if (sound->embedded == 0) {
    // There is no data to export; this returns false without setting an error, as a null sound
    // does.
    return false;
  } else {
    const std::string from = sound->sourceFile;
    const size_t dot = from.find_last_of('.');
    const size_t cut = from.find_last_of("\\/:");
    // The dot counts only if it follows the last separator and has something after it.
    // "C:\snd.d\horn" and "horn." therefore both get ".WAV".
    std::string extension = dot != std::string::npos && (cut == std::string::npos || dot > cut) &&
                                    dot + 1 < from.size()
                                ? from.substr(dot)
                                : ".WAV";
    const std::string file = expSoundBaseName(static_cast<int>(sound->saveId), "") + extension;
    const std::string path = directory_ + file;
    LONG stream = bxOpenEx(const_cast<char*>(path.c_str()), BXF_WRITE | BXF_CREATE);
    if (stream == -1) {
      SetError(expOpenFailed, path);
      return false;
    }
    const LONG status = sndSaveSoundData(stream, sound);
    // Closed before the status is looked at, so that a failed file can be deleted and no partial
    // sound stays in the output.
    bxClose(stream, nullptr);
    if (status != 0) {
      DeleteFileA(path.c_str());
      SetError(expResourceFailed, path);
      return false;
    }
    AddWrittenFile(path, false);
    name = file;
  }
  sounds_.emplace_back(sound, name);
  if (outName != nullptr) *outName = name;
  return true;
}
