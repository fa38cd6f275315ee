// The plain RTF converter: RTF from a stream becomes plain text with each
// paragraph's outline level marked by leading tabs (or the byte 1 for
// paragraphs without a style); text that is not RTF comes back as it is.
#include "text/txengine.h"

#include <qndul50/memory.h>
#include <qndul50/streams.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tx {
namespace {

// How a control word matches: 0 only with a parameter, 1 only without, 2
// without or with the parameter 0, 3 always.
struct Keyword {
  const char* word;
  int kind;
  // Either an Action code, a byte such as 149 that Act writes out, or a number that Act has no
  // case for. Kind 2 yields value + 1 for the parameter 0, so \b gives 3 and \b0 gives 4.
  int value;
};

enum Action : int {
  kIgnored = 1, kParagraph = 2, kFont = 11, kFontTable = 13, kStyleSheet = 14, kPard = 21, kStyle = 26,
  kBasedOn = 27, kTab = 28,
};

// Listing a word matters even when Act has no case for its value: a word that Lookup does not
// know, standing first in a group, makes Control drop the whole group. So {\b text} keeps its text
// while {\info text} loses it.
constexpr Keyword kKeywords[] = {
    {"field", 1, kIgnored},  {"fldrslt", 1, kIgnored}, {"par", 1, kParagraph},    {"sect", 1, kParagraph},
    {"cell", 1, kParagraph}, {"tab", 1, kTab},         {"bullet", 1, 149},        {"endash", 1, 150},
    {"emdash", 1, 151},      {"lquote", 1, 145},       {"rquote", 1, 146},        {"ldblquote", 1, 147},
    {"rdblquote", 1, 148},   {"stylesheet", 1, kStyleSheet}, {"fonttbl", 1, kFontTable}, {"fnil", 2, 149},
    {"froman", 2, 150},      {"fswiss", 2, 151},       {"fmodern", 2, 152},       {"fscript", 2, 153},
    {"fdecor", 2, 154},      {"ftech", 2, 155},        {"fbidi", 2, 156},         {"fcharset", 0, 157},
    {"fprq", 0, 158},        {"fembed", 3, 159},       {"cpg", 0, 160},           {"plain", 1, kIgnored},
    {"b", 2, 3},             {"i", 2, 5},              {"strike", 2, 9},          {"outl", 2, kIgnored},
    {"shad", 2, kIgnored},   {"scaps", 2, kIgnored},   {"caps", 2, kIgnored},     {"v", 2, kIgnored},
    {"f", 0, kFont},         {"fs", 0, 12},            {"expnd", 0, kIgnored},    {"ul", 2, 7},
    {"ulw", 2, 7},           {"uld", 2, 7},            {"uldb", 2, 7},            {"ulnone", 1, 8},
    {"up", 0, kIgnored},     {"dn", 0, kIgnored},      {"revised", 1, kIgnored},  {"lang", 0, kIgnored},
    {"paperw", 0, 15},       {"paperh", 0, 16},        {"margl", 0, 17},          {"margr", 0, 18},
    {"margt", 0, 19},        {"margb", 0, 20},         {"pard", 1, kPard},        {"ql", 1, 22},
    {"qr", 1, 23},           {"qj", 1, 24},            {"qc", 1, 25},             {"s", 0, kStyle},
    {"sbasedon", 0, kBasedOn},
};

struct ControlWord {
  std::string word;
  bool hasParameter = false;
  long parameter = 0;
};

// The value of a control word that the table knows, or nothing.
std::optional<int> Lookup(const ControlWord& c) {
  for (const Keyword& k : kKeywords) {
    if (c.word != k.word) continue;
    switch (k.kind) {
      case 0: return c.hasParameter ? std::optional<int>(k.value) : std::nullopt;
      case 1: return c.hasParameter ? std::nullopt : std::optional<int>(k.value);
      case 2:
        if (!c.hasParameter) return k.value;
        return c.parameter == 0 ? std::optional<int>(k.value + 1) : std::nullopt;
      default: return k.value;
    }
  }
  return std::nullopt;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Converter {
 public:
  // in_ is a view, so the caller's bytes must outlive the converter. Write never lets the output
  // grow past the input's length, so this one reservation is enough for the whole run.
  explicit Converter(std::string_view data) : in_(data) { out_.reserve(data.size()); }

  // The text, or nothing when the RTF is damaged.
  bool HeaderOk() const { return headerOk_; }

  // Walks the input byte by byte until the brace that closes the RTF group; whatever follows that
  // brace is not read. Input that ends earlier, or a control that cannot be read, gives nothing.
  std::optional<std::string> Run() {
    if (!Header()) return std::nullopt;
    // Set before the body is read, so that txRtfToText can tell a damaged body from input that was
    // not RTF at all.
    headerOk_ = true;
    // Header has already passed the outermost opening brace, so counting starts inside that group.
    depth_ = 1;
    while (depth_ > 0) {
      if (at_ >= in_.size()) return std::nullopt;
      const char c = in_[at_];
      if (c == '{') {
        ++at_;
        ++depth_;
        // Lets the next control word know that it comes first in its group, the one place where an
        // unknown word makes the group be skipped. Other bytes, even a line break, clear the flag.
        opening_ = true;
        continue;
      }
      if (c == '}') {
        ++at_;
        // This is tested before depth_ goes down because Skip recorded the depth inside the
        // skipped group. Groups nested in it close at a greater depth and leave the skipping on.
        if (skipping_ && depth_ == skipDepth_) skipping_ = false;
        --depth_;
        opening_ = false;
        continue;
      }
      const bool opened = opening_;
      opening_ = false;
      if (c == '\\') {
        if (!Control(opened)) return std::nullopt;
        continue;
      }
      ++at_;
      // Line breaks in the RTF source are layout, not text; paragraphs end through \par and the
      // like.
      if (c == '\r' || c == '\n' || skipping_) continue;
      Put(static_cast<BYTE>(c));
    }
    return out_;
  }

 private:
  // The input must open with {\rtf, a parameter of at most 1, and then \ansi directly after it.
  // ReadWord takes one space after a word but no line break, so "{\rtf1\ansi" passes and a break
  // between the two words does not.
  bool Header() {
    if (in_.empty() || in_[0] != '{') return false;
    at_ = 1;
    ControlWord rtf, ansi;
    if (!ReadWord(&rtf, 80) || rtf.word != "rtf" || !rtf.hasParameter || rtf.parameter > 1) return false;
    return ReadWord(&ansi, 80) && ansi.word == "ansi" && !ansi.hasParameter;
  }

  // A control word at the backslash: lowercase letters (or a leading "*"),
  // an optional signed number and an optional space.
  bool ReadWord(ControlWord* c, size_t limit) {
    if (at_ >= in_.size() || in_[at_] != '\\') return false;
    size_t p = at_ + 1;
    if (p < in_.size() && in_[p] == '*') {
      // The star is a word of its own without a parameter. The table does not list it, so a group
      // such as {\*\generator x;} is skipped as a whole.
      c->word = "*";
      ++p;
    } else {
      while (p < in_.size() && in_[p] >= 'a' && in_[p] <= 'z') {
        if (c->word.size() >= limit) return false;
        c->word += in_[p++];
      }
      if (c->word.empty()) return false;
      if (p < in_.size() && (in_[p] == '-' || in_[p] == '+')) {
        c->hasParameter = true;
        ++p;
      }
      while (p < in_.size() && in_[p] >= '0' && in_[p] <= '9') {
        c->hasParameter = true;
        // Digits beyond the bound are read but no longer counted. The largest value is 99999999 *
        // 10 + 9 = 999999999, which still fits a 32-bit long.
        if (c->parameter < 100000000) c->parameter = c->parameter * 10 + (in_[p] - '0');
        ++p;
      }
      if (p < in_.size() && in_[p] == ' ') ++p;
    }
    at_ = p;
    return true;
  }

  bool Control(bool opened) {
    const char next = at_ + 1 < in_.size() ? in_[at_ + 1] : '\0';
    if ((next >= 'a' && next <= 'z') || next == '*') {
      ControlWord c;
      if (!ReadWord(&c, 80)) return false;
      // The word is read even while skipping, since at_ has to move past it; it just has no
      // effect.
      if (skipping_) return true;
      const std::optional<int> value = Lookup(c);
      if (!value) {
        // An unknown word later in a group is ignored alone, and the text after it stays.
        if (opened) Skip();
        return true;
      }
      return Act(*value, c);
    }
    if (at_ + 1 >= in_.size()) return false;
    at_ += 2;
    if (next == '\'') {
      if (at_ + 2 > in_.size()) return false;
      const int high = HexDigit(in_[at_]);
      const int low = HexDigit(in_[at_ + 1]);
      if (high < 0 || low < 0) return false;
      at_ += 2;
      // The two hex digits give one byte that is written without conversion: \'e9 becomes 14 * 16
      // + 9 = 233.
      if (!skipping_) Put(static_cast<BYTE>(high * 16 + low));
      return true;
    }
    if (skipping_) return true;
    if (next == '\r' || next == '\n') {
      EndParagraph();
    } else if (std::strchr("~-_:|", next) == nullptr) {
      // Escaped braces and backslashes arrive here and stand for themselves, while the five
      // symbols in the list above leave no text.
      Put(static_cast<BYTE>(next));
    }
    return true;
  }

  void Skip() {
    skipping_ = true;
    skipDepth_ = depth_;
  }

  bool Act(int value, const ControlWord& c) {
    switch (value) {
      case kParagraph: EndParagraph(); return true;
      case kTab: Put('\t'); return true;
      case kPard: style_ = 0; return true;
      // The level is not written here but by Put at the paragraph's first byte, so \s may come
      // anywhere before the text.
      case kStyle: style_ = c.parameter; return true;
      case kFontTable: return Table(32, true);
      case kStyleSheet: return Table(255, false);
      default:
        // Quotes, bullet and dashes stand for their bytes; the font family
        // words share those values and only act inside the font table.
        if (value >= 145 && value <= 151 && c.word[0] != 'f') Put(static_cast<BYTE>(value));
        return true;
    }
  }

  // The font table or the style sheet: entries of their own control words
  // and names ended by ";", to the group's closing brace; nothing of it is
  // text.
  bool Table(size_t nameLimit, bool fonts) {
    // The depth outside the table's group. Table counts the braces in depth_ itself, so when it
    // returns, the closing brace is already accounted for and Run goes on behind it.
    const int closeAt = depth_ - 1;
    size_t name = 0;
    while (depth_ > closeAt) {
      if (at_ >= in_.size()) return false;
      const char c = in_[at_];
      if (c == '{') {
        ++depth_;
        ++at_;
      } else if (c == '}') {
        --depth_;
        ++at_;
      } else if (c == '\\') {
        const char next = at_ + 1 < in_.size() ? in_[at_ + 1] : '\0';
        if ((next >= 'a' && next <= 'z') || next == '*') {
          ControlWord w;
          if (!ReadWord(&w, 16) && !(fonts && next == '*')) return false;
        } else {
          if (next == '\0') return false;
          // A hex escape such as \'e9 takes four bytes and counts as one character of the name. If
          // this jumps past the end, the test at the top of the loop fails the table.
          at_ += next == '\'' ? 4 : 2;
          ++name;
        }
      } else {
        ++at_;
        // A semicolon ends a name and restarts the count. A font name over 32 characters or a
        // style name over 255 is taken as damage.
        if (c == ';') name = 0;
        else if (c != '\r' && c != '\n' && ++name > nameLimit) return false;
      }
    }
    return true;
  }

  // Uses Write and not Put, so an empty paragraph gets its line break but no level mark. The next
  // Put then starts a new paragraph.
  void EndParagraph() {
    Write('\r');
    Write('\n');
    paragraphStart_ = true;
  }

  // The first byte of a paragraph brings the level mark with it: style 0 writes the byte 1, style
  // 1 nothing, style 3 two tabs. Tabs before that byte are dropped, since a reader of the result
  // would count them as levels.
  void Put(BYTE c) {
    if (paragraphStart_) {
      if (c == '\t') return;
      paragraphStart_ = false;
      if (style_ == 0) Write(1);
      for (long i = 1; i < style_ && i < 10000; ++i) Write('\t');
    }
    Write(c);
  }

  // Bytes that would make the output longer than the input are dropped, which also bounds what the
  // level tabs can add.
  void Write(BYTE c) {
    if (out_.size() < in_.size()) out_.push_back(static_cast<char>(c));
  }

  std::string_view in_;
  size_t at_ = 0;
  std::string out_;
  int depth_ = 0;
  bool opening_ = false;
  bool skipping_ = false;
  bool headerOk_ = false;
  int skipDepth_ = 0;
  bool paragraphStart_ = true;
  long style_ = 0;
};

// The block comes from bxNewPtrN and passes through txRtfToText to its caller. It has one byte
// more than the text for the closing zero; a failed allocation gives null.
char* Block(std::string_view text) {
  auto* block = static_cast<char*>(bxNewPtrN(static_cast<LONG>(text.size() + 1)));
  if (block == nullptr) return nullptr;
  std::memcpy(block, text.data(), text.size());
  block[text.size()] = '\0';
  return block;
}

// Reads from the given position to the end of the stream. A failed seek or a short read gives
// nothing, while a position at the very end gives an empty string.
std::optional<std::string> ReadFrom(LONG stream, LONG from) {
  const LONG size = bxGetSize(stream);
  if (size < from || bxSetPos(stream, from, 0) != from) return std::nullopt;
  std::string data(static_cast<size_t>(size - from), '\0');
  if (!data.empty() && bxLread(stream, data.data(), static_cast<LONG>(data.size())) != static_cast<LONG>(data.size()))
    return std::nullopt;
  return data;
}

}  // namespace
}  // namespace tx

extern "C" char* txRtfToText(LONG stream) {
  const LONG start = bxGetPos(stream);
  std::optional<std::string> data = start >= 0 ? tx::ReadFrom(stream, start) : std::nullopt;
  std::string_view rtf;
  if (data) {
    rtf = *data;
    // The RTF ends at the first zero byte or, without one, after the last closing brace. rtf is a
    // view into data, which therefore has to live until Run is done.
    if (size_t zero = rtf.find('\0'); zero != std::string_view::npos) rtf = rtf.substr(0, zero);
    else if (size_t brace = rtf.rfind('}'); brace != std::string_view::npos) rtf = rtf.substr(0, brace + 1);
  }
  if (!rtf.empty()) {
    tx::Converter converter(rtf);
    if (std::optional<std::string> text = converter.Run()) return tx::Block(*text);
    // A damaged body after a valid header gives nothing; anything that is
    // not RTF comes back whole.
    if (converter.HeaderOk()) return nullptr;
  }
  // This reads from position 0, even when the attempt above began further into the stream.
  std::optional<std::string> whole = tx::ReadFrom(stream, 0);
  return whole ? tx::Block(*whole) : nullptr;
}
