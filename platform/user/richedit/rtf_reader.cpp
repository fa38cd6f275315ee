// An RTF reader for the rich edit control: groups carry the character
// format and the destination; paragraph properties hold until \pard; the
// font and colour tables are read, other destinations skipped whole.
#include "rtf_reader.h"

#include <platform/core.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <map>

namespace platform::user::rich {

size_t Paragraph::Length() const {
  size_t n = 0;
  for (const Run& r : runs) n += r.text.size();
  return n;
}

namespace {

// The base group counts too, so 511 open braces pass and the next one makes Read return null.
constexpr size_t kMaxDepth = 512;
constexpr LONG kDefaultHeight = 240;  // \fs24 when nothing says otherwise

// Where a group's characters go: into paragraphs, into one of the two tables, or nowhere for Skip
// and Numbering. Nested groups copy the value, so everything inside a skipped group is dropped as
// well.
enum class Dest { Text, Skip, FontTable, ColorTable, Numbering };

struct Font {
  std::string face;
  BYTE charset = 0;
  BYTE family = 0;
};

// The state that '{' copies and '}' discards, so a change made inside a group ends with it.
// Paragraph properties and the tables belong to Reader and outlive the group.
struct Group {
  CharFormat format;
  Dest dest = Dest::Text;
  int unicodeSkip = 1;
};

// Destinations whose content is never text.
// A Unicode character in the ANSI code page, "?" when it has no place there.
char Ansi(LONG code) {
  const WCHAR wide = static_cast<WCHAR>(code);
  // Room for more than one byte, so that a character needing two is noticed by its count and
  // becomes "?": the document holds one byte per character.
  char out[4] = {};
  BOOL lost = FALSE;
  const int n = WideCharToMultiByte(CP_ACP, 0, &wide, 1, out, sizeof out, nullptr, &lost);
  return n == 1 && !lost ? out[0] : '?';
}

// Without this, content such as the hex digits of a picture or the instruction of a field would
// appear as text.
bool SkippedDestination(std::string_view word) {
  static constexpr std::string_view kSkipped[] = {
      "stylesheet", "info",   "pict",     "object",  "header",   "headerl",   "headerr",    "headerf",
      "footer",     "footerl", "footerr", "footerf", "footnote", "listtable", "listoverridetable",
      "rsidtbl",    "pntext", "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore",
      "generator",  "revtbl", "filetbl",  "bkmkstart", "bkmkend", "fldinst", "annotation", "atnid",
      "atnauthor",  "comment", "template", "docvar",  "pgdsctbl", "mmathPr", "userprops", "nonshppict"};
  for (std::string_view s : kSkipped)
    if (s == word) return true;
  return false;
}

// Reads its data once, from front to back, and hands the document out by move, so an instance
// serves for a single Read.
class Reader {
 public:
  explicit Reader(std::string_view data) : data_(data) {}

  std::optional<Document> Read() {
    if (data_.substr(0, 5) != "{\\rtf") return std::nullopt;
    // The base group lies beneath the first brace's group, which copies its height of 240;
    // CharFormat alone starts at 200.
    stack_.push_back(Group{});
    stack_.back().format.height = kDefaultHeight;
    paragraph_.runs.clear();
    while (at_ < data_.size()) {
      const char c = data_[at_++];
      switch (c) {
        case '{':
          if (stack_.size() >= kMaxDepth) return std::nullopt;
          stack_.push_back(Group(stack_.back()));
          if (stack_.back().dest == Dest::FontTable) font_ = Font{};
          break;
        case '}':
          CloseGroup();
          if (stack_.empty()) return Finish();
          break;
        case '\\':
          if (!ControlWord()) return std::nullopt;
          break;
        case '\r':
        // Bare line breaks in the data mean nothing; paragraphs end at \par and its kin.
        case '\n': break;
        default: Text(c); break;
      }
    }
    // Data that ends inside a group keeps what was read.
    return Finish();
  }

 private:
  Group& Top() { return stack_.back(); }

  void CloseGroup() {
    // Keeps a font entry whose closing ';' is absent. After a ';' the face is empty, so nothing is
    // stored twice.
    if (Top().dest == Dest::FontTable && !font_.face.empty()) fonts_[fontNumber_] = font_;
    stack_.pop_back();
  }

  Document Finish() {
    // Text after the last \par becomes a paragraph, but "a\par" alone gives one, not two. A
    // document without any gets an empty one, so the list is never empty.
    if (!paragraph_.runs.empty() || document_.paragraphs.empty()) EndParagraph();
    return std::move(document_);
  }

  void Text(char c) {
    Group& g = Top();
    switch (g.dest) {
      case Dest::Text: Append(c); break;
      // The blank between the control words and the name is dropped, and the name is cut at 31
      // bytes.
      case Dest::FontTable:
        if (c == ';') {
          fonts_[fontNumber_] = font_;
          font_.face.clear();
        } else if (font_.face.size() < 31 && !(font_.face.empty() && c == ' ')) {
          font_.face += c;
        }
        break;
      case Dest::ColorTable:
        // An entry without components is the automatic colour: ";\red255\green0\blue0;" makes
        // index 0 automatic and index 1 red. Both lists grow together, so one index serves both.
        if (c == ';') {
          colors_.push_back(color_);
          color_ = RGB(0, 0, 0);
          autoColors_.push_back(!colorSet_);
          colorSet_ = false;
        }
        break;
      default: break;
    }
  }

  void Append(char c) {
    if (pendingSkip_ > 0) {
      --pendingSkip_;
      return;
    }
    const CharFormat& f = Top().format;
    // A new run starts only where the format differs from the last run's, so "a{b}c" stays one
    // run.
    if (paragraph_.runs.empty() || !(paragraph_.runs.back().format == f)) paragraph_.runs.push_back(Run{{}, f});
    paragraph_.runs.back().text += c;
  }

  void EndParagraph() {
    // Copied, not moved: the next paragraph keeps these properties until \pard.
    paragraph_.format = para_;
    if (numbered_) paragraph_.format.numbering = PFN_BULLET;
    document_.paragraphs.push_back(std::move(paragraph_));
    paragraph_ = Paragraph{};
    numbered_ = numberedStays_;
  }

  // A control word or symbol after its backslash; false when the data is
  // damaged.
  bool ControlWord() {
    // A lone backslash at the end of the data is dropped and not treated as damage.
    if (at_ >= data_.size()) return true;
    const char first = data_[at_];
    if (!std::isalpha(static_cast<unsigned char>(first))) {
      ++at_;
      return Symbol(first);
    }
    const size_t start = at_;
    while (at_ < data_.size() && std::isalpha(static_cast<unsigned char>(data_[at_])) && at_ - start < 32) ++at_;
    const std::string_view word = data_.substr(start, at_ - start);
    bool hasParam = false;
    bool negative = false;
    int64_t param = 0;
    if (at_ < data_.size() && data_[at_] == '-') {
      negative = true;
      ++at_;
    }
    while (at_ < data_.size() && std::isdigit(static_cast<unsigned char>(data_[at_]))) {
      hasParam = true;
      // Growth stops once the number reaches 100000000, so the largest is 999999999 and fits a
      // LONG. Further digits are still consumed, or they would show up as text.
      if (param < 100000000) param = param * 10 + (data_[at_] - '0');
      ++at_;
    }
    // One blank after a control word belongs to the word; a second one is text.
    if (at_ < data_.size() && data_[at_] == ' ') ++at_;
    const LONG value = static_cast<LONG>(negative ? -param : param);
    Word(word, hasParam, value);
    return true;
  }

  bool Symbol(char c) {
    switch (c) {
      case '\'': {
        if (at_ + 2 > data_.size()) return false;
        int byte = 0;
        for (int i = 0; i < 2; ++i) {
          const char h = data_[at_++];
          if (!std::isxdigit(static_cast<unsigned char>(h))) return false;
          // "\'e9" gives 14 * 16 + 9 = 233, passed on as a single ANSI byte.
          byte = byte * 16 + (std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (std::tolower(h) - 'a' + 10));
        }
        Text(static_cast<char>(byte));
        return true;
      }
      case '*':
        // An ignorable destination: skipped unless its word is known.
        ignorable_ = true;
        return true;
      case '~': Text(static_cast<char>(0xA0)); return true;
      case '_': Text('-'); return true;
      case '-': return true;
      case '\r':
      case '\n':
        // A backslash at the end of a line acts as \par. With CR LF the CR ends the paragraph here
        // and Read drops the LF.
        if (Top().dest == Dest::Text) EndParagraph();
        return true;
      case '\\':
      case '{':
      case '}': Text(c); return true;
      default: return true;
    }
  }

  // Half points as twips, held to what a LONG holds.
  static LONG Twips(LONG halfPoints) {
    // A half point is 10 twips, so 24 gives 240. The product is formed in 64 bits because
    // 999999999 * 10 overflows a LONG, and the lower limit is chosen so that \dn can negate any
    // result.
    return static_cast<LONG>(std::clamp<int64_t>(int64_t{halfPoints} * 10, -0x7FFFFFFF, 0x7FFFFFFF));
  }

  void Word(std::string_view w, bool hasParam, LONG v) {
    Group& g = Top();
    const bool ignorable = ignorable_;
    // The mark set by \* covers one control word, so it is cleared before any return.
    ignorable_ = false;
    if (g.dest == Dest::Skip || g.dest == Dest::Numbering) return;
    CharFormat& f = g.format;
    // "\b" and "\b1" switch on, "\b0" switches off.
    const bool on = !hasParam || v != 0;
    auto effect = [&](DWORD bit) { f.effects = on ? (f.effects | bit) : (f.effects & ~bit); };

    // Destinations are tested before formatting words, because the same word differs by place: \f
    // begins an entry inside the font table but selects a font in text.
    if (w == "fonttbl") g.dest = Dest::FontTable;
    else if (w == "colortbl") g.dest = Dest::ColorTable;
    else if (w == "pn") {
      g.dest = Dest::Numbering;
      numbered_ = true;
    } else if (SkippedDestination(w)) g.dest = Dest::Skip;
    else if (g.dest == Dest::FontTable) FontWord(w, v);
    else if (g.dest == Dest::ColorTable) ColorWord(w, v);
    else if (g.dest != Dest::Text) return;
    else if (w == "par" || w == "sect" || w == "line" || w == "row") EndParagraph();
    else if (w == "pard") {
      para_ = ParaFormat{};
      li_ = fi_ = 0;
      numbered_ = numberedStays_ = false;
    } else if (w == "plain") {
      f = CharFormat{};
      f.height = kDefaultHeight;
    } else if (w == "b") effect(CFE_BOLD);
    else if (w == "i") effect(CFE_ITALIC);
    else if (w == "ul" || w == "ulw" || w == "uld" || w == "uldb" || w == "ulth" || w == "uldash") effect(CFE_UNDERLINE);
    else if (w == "ulnone") f.effects &= ~static_cast<DWORD>(CFE_UNDERLINE);
    else if (w == "strike") effect(CFE_STRIKEOUT);
    else if (w == "fs" && hasParam && v > 0) f.height = Twips(v);
    else if (w == "up") f.offset = hasParam ? Twips(v) : 60;
    else if (w == "dn") f.offset = -(hasParam ? Twips(v) : 60);
    else if (w == "f" && hasParam) SelectFont(f, v);
    else if (w == "cf" && hasParam) SelectColor(f, v);
    else if (w == "ql") para_.alignment = PFA_LEFT;
    else if (w == "qr") para_.alignment = PFA_RIGHT;
    else if (w == "qc") para_.alignment = PFA_CENTER;
    else if (w == "qj") para_.alignment = 4;
    else if (w == "li") li_ = v, Indents();
    else if (w == "fi") fi_ = v, Indents();
    else if (w == "ri") para_.rightIndent = v;
    else if (w == "tx" && hasParam) {
      // Stops beyond MAX_TAB_STOPS are dropped.
      if (para_.tabs.size() < MAX_TAB_STOPS) para_.tabs.push_back(v);
    } else if (w == "tab") Text('\t');
    else if (w == "bullet") Text(static_cast<char>(149));
    else if (w == "endash") Text(static_cast<char>(150));
    else if (w == "emdash") Text(static_cast<char>(151));
    else if (w == "lquote") Text(static_cast<char>(145));
    else if (w == "rquote") Text(static_cast<char>(146));
    else if (w == "ldblquote") Text(static_cast<char>(147));
    else if (w == "rdblquote") Text(static_cast<char>(148));
    else if (w == "uc" && hasParam) g.unicodeSkip = std::max<LONG>(v, 0);
    else if (w == "u" && hasParam) {
      // The parameter is a signed 16-bit number, so -10 stands for 65526. The skip count is set
      // after the character is stored, or it would swallow that character itself.
      Text(Ansi(v < 0 ? v + 65536 : v));
      pendingSkip_ = g.unicodeSkip;
    } else if (ignorable) g.dest = Dest::Skip;
  }

  void Indents() {
    // \li indents the whole paragraph and \fi moves the first line against it, while ParaFormat
    // measures from the first line. \li720 with \fi-360 gives a start of 360 and an offset of 360,
    // so later lines begin at 720. Run after either word, so their order does not matter.
    para_.startIndent = li_ + fi_;
    para_.offset = -fi_;
  }

  void FontWord(std::string_view w, LONG v) {
    static constexpr std::string_view kFamilies[] = {"fnil", "froman", "fswiss", "fmodern", "fscript", "fdecor"};
    if (w == "f") {
      fontNumber_ = v;
      font_ = Font{};
    } else if (w == "fcharset") {
      font_.charset = static_cast<BYTE>(v);
    } else {
      // The index in the upper four bits is the FF_ family value: froman, at 1, gives 0x10.
      for (size_t i = 0; i < std::size(kFamilies); ++i)
        if (w == kFamilies[i]) font_.family = static_cast<BYTE>(i << 4);
    }
  }

  void ColorWord(std::string_view w, LONG v) {
    // Components outside a byte are held to its range, so \red300 counts as 255.
    const BYTE c = static_cast<BYTE>(std::clamp<LONG>(v, 0, 255));
    // COLORREF keeps red in the lowest byte. Each mask clears one component and leaves the other
    // two.
    if (w == "red") color_ = (color_ & 0xFFFF00) | c;
    else if (w == "green") color_ = (color_ & 0xFF00FF) | (static_cast<COLORREF>(c) << 8);
    else if (w == "blue") color_ = (color_ & 0x00FFFF) | (static_cast<COLORREF>(c) << 16);
    else return;
    colorSet_ = true;
  }

  void SelectFont(CharFormat& f, LONG number) {
    auto it = fonts_.find(number);
    // A number the table lacks leaves the current font as it is.
    if (it == fonts_.end()) return;
    f.face = it->second.face;
    f.charset = it->second.charset;
    f.pitchAndFamily = it->second.family;
  }

  void SelectColor(CharFormat& f, LONG index) {
    // An index outside the table is treated like the automatic entry.
    if (index < 0 || static_cast<size_t>(index) >= colors_.size() || autoColors_[static_cast<size_t>(index)]) {
      f.autoColor = true;
      // Zeroed so that all automatic formats compare equal and their text can share a run.
      f.color = 0;
      return;
    }
    f.autoColor = false;
    f.color = colors_[static_cast<size_t>(index)];
  }

  std::string_view data_;
  size_t at_ = 0;
  std::vector<Group> stack_;
  Document document_;
  Paragraph paragraph_;
  ParaFormat para_;
  LONG li_ = 0, fi_ = 0;
  bool numbered_ = false;
  bool numberedStays_ = false;
  // Set by \* and used up by the next control word.
  bool ignorable_ = false;
  // Fallback characters still to be dropped by Append.
  int pendingSkip_ = 0;
  std::map<LONG, Font> fonts_;
  LONG fontNumber_ = 0;
  Font font_;
  std::vector<COLORREF> colors_;
  std::vector<bool> autoColors_;
  COLORREF color_ = 0;
  bool colorSet_ = false;
};

}  // namespace

std::optional<Document> ReadRtf(std::string_view data) { return Reader(data).Read(); }

// "a\r\n" gives two paragraphs, "a" and an empty one, and empty data gives one, because the text
// after the last line end always closes a paragraph. A null character ends the text.
Document ReadText(std::string_view data) {
  Document d;
  Paragraph p;
  CharFormat f;
  f.height = kDefaultHeight;
  auto end = [&] {
    d.paragraphs.push_back(std::move(p));
    p = Paragraph{};
  };
  for (size_t i = 0; i < data.size(); ++i) {
    const char c = data[i];
    if (c == '\0') break;
    if (c == '\r' || c == '\n') {
      // Takes CR LF as one line end; otherwise the LF would add an empty paragraph.
      if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
      end();
      continue;
    }
    if (p.runs.empty()) p.runs.push_back(Run{{}, f});
    p.runs.back().text += c;
  }
  end();
  return d;
}

}  // namespace platform::user::rich
