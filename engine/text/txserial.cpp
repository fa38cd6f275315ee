// The stored form of text contexts and instances: tagged-record lists
// "DOC " (the context) and "TEXT" (the instance), written field by field
// and read back with every reference and position checked.
#include "text/txengine.h"

#include <platform/core.h>
#include <qndul50/streams.h>
#include <qndul50/tagged.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

namespace tx {
namespace {

// Written as the first record of a context. ReadContext accepts the record without comparing its
// text.
constexpr char kVersion[] = "TxEngineV4.0.0; rich text of the presentation engine";
constexpr LONG kMaxIndent = 1000 * kInch;

// ---------------------------------------------------------------- writing

class Writer {
 public:
  Writer(LONG stream, LONG position) : stream_(stream), pos_(position) {}
  // The first failure sticks: later writes do nothing and pos_ is no longer handed on. The write
  // functions therefore report nothing, and txSerialize asks once at the end.
  bool ok() const { return ok_; }

  void dw(const char* tag, LONG v) { put(FLT_dw, tag, &v); }
  // Stores the low 16 bits. A negative value such as -900 goes out as 64636, and the reader has to
  // fetch it with signedWord to get -900 back; word would give 64636.
  void wd(const char* tag, LONG v) {
    const auto w = static_cast<uint16_t>(v);
    put(FLT_wd, tag, &w);
  }
  void by(const char* tag, LONG v) {
    const auto b = static_cast<BYTE>(v);
    put(FLT_by, tag, &b);
  }
  void ps(const char* tag, const char* text) { put(FLT_ps, tag, text); }
  void nn(const char* tag) { put(FLT_nn, tag, nullptr); }
  // The record holds the length and the raw bytes follow directly behind it. The reader must take
  // them with bytes or pass them with skip before it asks for the next record.
  void td(const char* tag, std::span<const char> bytes) {
    const auto n = static_cast<LONG>(bytes.size());
    put(FLT_td, tag, &n);
    if (ok_) ok_ = flWriteStuff(stream_, &pos_, bytes.data(), n) != 0;
  }
  // Opens a group with a length of 0 and returns the position where its body starts. end needs
  // exactly that value to complete the group, so the two calls belong in pairs.
  LONG begin(const char* tag) {
    const LONG zero = 0;
    put(FLT_tg, tag, &zero);
    return pos_;
  }
  void end(LONG bodyStart) {
    if (ok_) ok_ = flWriteLLUpdate(stream_, &pos_, bodyStart) != 0;
  }

 private:
  void put(DWORD type, const char* tag, const void* value) {
    if (ok_) ok_ = flWriteLL(stream_, &pos_, type, tag, value, 0) != 0;
  }
  LONG stream_;
  LONG pos_;
  bool ok_ = true;
};

void WriteTab(Writer& w, const TabEntry& e) {
  w.nn("tb");
  w.dw("tp", e.position);
  w.by("tt", e.kind);
  w.by("tf", e.fill & 0xFF);
  // A fill of 256 or more follows again as a word under the same tag. The reader keeps the last
  // one it sees, so the word must come second: 300 is written as the byte 44 and then as the word
  // 300.
  if (e.fill >= 256) w.wd("tf", e.fill);
  w.nn("rt");
}

void WriteColor(Writer& w, const ColorEntry& e, LONG index) {
  w.nn("co");
  // Colours are found again by their order, and ReadColor passes over this index. All of them are
  // written, so order and index agree.
  w.wd("ci", index);
  w.dw("cr", static_cast<LONG>(e.rgb));
  if (e.user != 0) w.dw("u1", e.user);
  w.nn("rt");
}

void WriteFont(Writer& w, qxTextContext* c, LONG index) {
  const FontEntry& f = c->fonts[static_cast<size_t>(index)];
  w.nn("fo");
  // Fonts without uses are left out, so the index is stored as the font's id. References in styles
  // and runs are this id + 1, which MapFontRef looks up.
  w.wd("fi", index);
  w.wd("ft", f.type);
  // One byte longer than the face field and filled with zeros, so the name ends properly even if
  // it fills the whole field.
  char face[LF_FACESIZE + 1] = {};
  std::memcpy(face, f.logfont.lfFaceName, LF_FACESIZE);
  w.ps("fn", face);
  w.wd("fe", f.logfont.lfEscapement);
  w.wd("fr", f.logfont.lfOrientation);
  // The tag "fs" is written twice, as is "fc" below, and the order carries the meaning: ReadFont
  // takes the first "fs" as the character set, the first "fc" as the clip precision and the second
  // as the quality.
  w.by("fs", f.logfont.lfCharSet);
  w.by("fs", f.logfont.lfOutPrecision);
  w.by("fc", (f.logfont.lfClipPrecision & 0x7F) | (f.embedding == 19 ? 0x80 : 0));
  w.by("fc", f.logfont.lfQuality);
  w.by("fp", f.logfont.lfPitchAndFamily);
  // The face name is already written at this point, which ReadFont needs when it decides whether
  // to install the data. References count from 1, hence index + 1.
  for (const std::string& data : EmbeddableFontData(c, index + 1)) w.td("fm", data);
  w.nn("rt");
}

void WriteStyle(Writer& w, const Style& s, LONG index) {
  w.nn("pa");
  // The presence of this record tells ReadStyle that font references are file ids to be mapped;
  // without it they are taken as they stand.
  w.by("pV", 1);
  w.wd("pi", index);
  // The tag "pp" is also used for the promote number below. The record type tells them apart: no
  // value here, a word there.
  if (s.complete) w.nn("pp");
  w.wd("px", s.id);
  w.wd("pm", s.mask & ~0xC000);
  w.dw("p1", s.firstIndent);
  w.dw("pl", s.leftIndent);
  w.dw("pr", s.rightIndent);
  w.wd("pt", s.spaceBefore);
  w.wd("pb", s.spaceAfter);
  w.wd("pw", s.lineSpacing);
  w.wd("ph", s.charSpacing);
  // A style without a bullet stores none of these fields, and ReadStyle then copies the bullet
  // format from the style's character format.
  if (s.bullet != 0) {
    w.nn("pI");
    w.wd("pv", s.level);
    w.wd("br", s.bullet);
    w.wd("bf", s.bulletFormat.font);
    w.wd("bz", s.bulletFormat.size);
    w.wd("bl", s.bulletFormat.attrs);
    w.wd("bc", s.bulletFormat.color);
  }
  w.wd("ps", s.number);
  w.wd("pn", s.demote);
  w.wd("pp", s.promote);
  w.wd("pY", s.alignment);
  w.wd("uM", s.defines);
  w.wd("Pf", s.format.font);
  w.wd("Pz", s.format.size);
  w.wd("Pl", s.format.attrs);
  w.wd("Pc", s.format.color);
  w.nn("rt");
}

void WriteContext(Writer& w, qxTextContext* c) {
  // The counts must be current before the font loop, which writes a font only when its uses are
  // not 0.
  txCountFontUses(c);
  const LONG body = w.begin("DOC ");
  w.ps("cr", kVersion);
  for (const TabEntry& e : c->tabs) WriteTab(w, e);
  for (size_t i = 0; i < c->fonts.size(); ++i)
    if (c->fonts[i].uses != 0) WriteFont(w, c, static_cast<LONG>(i));
  for (size_t i = 0; i < c->colors.size(); ++i) WriteColor(w, c->colors[i], static_cast<LONG>(i));
  // Styles come after the fonts because ReadStyle maps font references as it goes and needs the
  // stored fonts by then.
  for (size_t i = 0; i < c->styles.size(); ++i) WriteStyle(w, c->styles[i], static_cast<LONG>(i));
  w.nn("dn");
  w.end(body);
}

// A pair is two words, position and then value, and the reader remembers the position until the
// value comes. The character and style runs share the tags "m+" and "m-", so the position and
// value tags alone say which run a pair belongs to.
void WriteRuns(Writer& w, const char* open, const char* close, const char* posTag, const char* valueTag,
               const std::vector<RunPair>& runs) {
  w.nn(open);
  for (const RunPair& p : runs) {
    w.wd(posTag, p.position);
    w.wd(valueTag, p.value);
  }
  w.nn(close);
}

// An empty text is written with the insertion format's value when that
// format sets the attribute itself: text typed into it later takes it. A
// text with characters keeps its runs, whatever the caret would type next.
std::vector<RunPair> StoredRuns(const qxTextInstance* t, Run run, DWORD inheritFlag, LONG value) {
  const auto& runs = t->runs[run];
  if (t->Length() <= 0 && runs.size() <= 1 && !(t->insertion.inherit & inheritFlag)) return {{0, value}};
  return runs;
}

void WriteInstance(Writer& w, qxTextInstance* t) {
  const LONG body = w.begin("TEXT");
  // Leaves out the byte at index 0, which is not part of the text; ReadInstance inserts behind
  // that byte again.
  w.td("tx", std::span<const char>(t->text).subspan(1));
  w.wd("fg", static_cast<LONG>(t->displayFlags & 0xFFFF));
  w.wd("al", static_cast<LONG>(t->anchoring));
  w.wd("es", t->angle);
  w.dw("dx", t->layoutWidth);
  w.dw("dy", t->layoutHeight);
  for (const TabEntry& e : t->tabs) WriteTab(w, e);
  for (size_t i = 0; i < t->ownColors.size(); ++i) WriteColor(w, t->ownColors[i], static_cast<LONG>(i));
  for (size_t i = 0; i < t->ownStyles.size(); ++i) WriteStyle(w, t->ownStyles[i], static_cast<LONG>(i));
  const CharFormat& f = t->insertion;
  WriteRuns(w, "m+", "m-", "po", "pf", t->runs[kStyleRun]);
  WriteRuns(w, "m+", "m-", "fo", "ff", StoredRuns(t, kFontRun, kInheritFont, f.font));
  WriteRuns(w, "m+", "m-", "yo", "yf", StoredRuns(t, kAttrRun, kInheritAttrs, f.attrs));
  WriteRuns(w, "m+", "m-", "zo", "zf", StoredRuns(t, kSizeRun, kInheritSize, f.size));
  WriteRuns(w, "m+", "m-", "co", "cf", StoredRuns(t, kColorRun, kInheritColor, f.color));
  std::vector<RunPair> links = t->runs[kLinkRun];
  if (links.size() <= 1 && f.link != 0) links = {{0, f.link}};
  WriteRuns(w, "l+", "l-", "lo", "lf", links);
  if (t->anchor != t->caret) {
    // The selection is stored in ascending order and with its last character included: anchor 6
    // and caret 2 become 2 and 5. Reading gives anchor 2 and caret 6, so the direction is not
    // kept. A caret without a selection is not stored.
    w.wd("rf", std::min(t->anchor, t->caret));
    w.wd("rl", std::max(t->anchor, t->caret) - 1);
  }
  w.nn("dn");
  w.end(body);
}

// ---------------------------------------------------------------- reading

struct TagDef {
  LONG code;
  DWORD type;
  const char* tag;
};

// A record table of the tagged-record reader built from a list.
class Table {
 public:
  // The definitions go between a head entry and an end entry, whose codes are both 0. Tags are
  // copied without their closing zero into a field filled with zeros.
  explicit Table(std::initializer_list<TagDef> defs) {
    entries_.push_back(flTagTable{0, 1, {}, 0, 0});
    for (const TagDef& d : defs) {
      flTagTable e{d.code, d.type, {}, 0, 0};
      std::memcpy(e.tag, d.tag, std::strlen(d.tag));
      entries_.push_back(e);
    }
    entries_.push_back(flTagTable{0, 0, {}, 0, 0});
  }
  flTagTable* get() { return entries_.data(); }

 private:
  std::vector<flTagTable> entries_;
};

class Reader {
 public:
  Reader(LONG stream, LONG position, LONG limit) : stream_(stream), pos_(position), limit_(limit) {}

  // The next record's code; -1 at the end, a read error or the limit.
  LONG next(Table& table) {
    // Cleared for each record, so the accessors below cannot show what an earlier, longer record
    // left behind.
    std::memset(out_, 0, sizeof out_);
    const LONG code = flReadLL(stream_, &pos_, limit_, table.get(), out_, sizeof out_, 0);
    // The reading loops in this file treat -1 like an unexpected code and fail, so a list has to
    // be closed by its own end record and cannot simply run out.
    return code == FL_NOMATCH ? -1 : code;
  }
  LONG word() const {
    uint16_t v;
    std::memcpy(&v, out_, 2);
    return v;
  }
  // For fields that may be negative: the stored word 64636 comes back as -900.
  LONG signedWord() const { return static_cast<int16_t>(word()); }
  LONG dword() const { return out_[0]; }
  LONG byte() const { return static_cast<BYTE>(out_[0] & 0xFF); }
  const char* text() const { return reinterpret_cast<const char*>(out_); }
  // Holds the byte count after a record of type td; groupEnd in the same way has meaning after a
  // record of type tg.
  LONG length() const { return out_[0]; }
  LONG groupEnd() const { return out_[1]; }
  bool bytes(std::string* into, LONG n) {
    into->resize(static_cast<size_t>(n));
    return flReadStuff(stream_, &pos_, limit_, into->data(), n) != 0;
  }
  bool skip(LONG n) { return flSkipTagLL(stream_, &pos_, n) != 0; }
  // Moves forward only and not past the limit, so a group end that lies before the current
  // position is refused.
  bool seek(LONG position) {
    if (position < pos_ || position > limit_) return false;
    return skip(position - pos_);
  }
  LONG position() const { return pos_; }
  LONG limit() const { return limit_; }
  LONG stream() const { return stream_; }

 private:
  LONG stream_;
  LONG pos_;
  LONG limit_;
  // Receives the value of the latest record: a number in the first element, a group's end in the
  // second, or a string across the whole array.
  LONG out_[72] = {};
};

// Starts at 1 so that no code equals the 0 of a table's head and end entries. Tags that occur with
// two types, such as "tf", "pp" and "co", have one code for each type.
enum Code : LONG {
  kEndList = 1, kVersionText, kTab, kFont, kColor, kStyle, kTextBytes, kFlags, kAnchoring, kAngle, kWidth, kHeight,
  kRunsOpen, kRunsClose, kLinksOpen, kLinksClose, kSelStart, kSelEnd,
  kPosStyle, kValStyle, kPosFont, kValFont, kPosAttr, kValAttr, kPosSize, kValSize, kPosColor, kValColor,
  kPosLink, kValLink,
  kTabPos, kTabKind, kTabFillByte, kTabFillWord, kRecordEnd,
  kColorIndex, kColorRgb, kColorUser,
  kFontIndex, kFontType, kFontName, kFontEsc, kFontOrient, kFontSet, kFontClip, kFontPitch, kFontData,
  kStVersion, kStIndex, kStComplete, kStId, kStMask, kStFirst, kStLeft, kStRight, kStBefore, kStAfter, kStLine,
  kStChar, kStBullets, kStLevel, kStBullet, kStBulletFont, kStBulletSize, kStBulletAttrs, kStBulletColor,
  kStNumber, kStDemote, kStPromote, kStAlign, kStDefines, kStFont, kStSize, kStAttrs, kStColor,
  kGroupContext, kGroupText,
};

// Called after the opening "tb" and reads through the closing "rt". Fields that are not stored
// stay 0, and the entry joins the list only at "rt", so a broken record adds nothing.
bool ReadTab(Reader& r, std::vector<TabEntry>* into) {
  Table table{{kTabPos, FLT_dw, "tp"}, {kTabKind, FLT_by, "tt"}, {kTabFillByte, FLT_by, "tf"},
              {kTabFillWord, FLT_wd, "tf"}, {kRecordEnd, FLT_nn, "rt"}};
  TabEntry e{0, 0, 0};
  for (;;) {
    switch (r.next(table)) {
      case kTabPos: e.position = r.dword(); break;
      case kTabKind: e.kind = static_cast<BYTE>(r.byte()); break;
      case kTabFillByte: e.fill = r.byte(); break;
      case kTabFillWord: e.fill = r.word(); break;
      case kRecordEnd: into->push_back(e); return true;
      default: return false;
    }
  }
}

bool ReadColor(Reader& r, std::vector<ColorEntry>* into) {
  Table table{{kColorIndex, FLT_wd, "ci"}, {kColorRgb, FLT_dw, "cr"}, {kColorUser, FLT_dw, "u1"},
              {kRecordEnd, FLT_nn, "rt"}};
  ColorEntry e{0, 0};
  for (;;) {
    switch (r.next(table)) {
      case kColorIndex: break;
      case kColorRgb: e.rgb = static_cast<COLORREF>(r.dword()); break;
      case kColorUser: e.user = r.dword(); break;
      case kRecordEnd: into->push_back(e); return true;
      default: return false;
    }
  }
}

bool ReadFont(Reader& r, qxTextContext* c) {
  Table table{{kFontIndex, FLT_wd, "fi"}, {kFontType, FLT_wd, "ft"},   {kFontName, FLT_ps, "fn"},
              {kFontEsc, FLT_wd, "fe"},   {kFontOrient, FLT_wd, "fr"}, {kFontSet, FLT_by, "fs"},
              {kFontClip, FLT_by, "fc"},  {kFontPitch, FLT_by, "fp"},  {kFontData, FLT_td, "fm"},
              {kRecordEnd, FLT_nn, "rt"}};
  FontEntry e;
  e.logfont.lfHeight = -114;
  e.logfont.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  // These count the repeated "fs" and "fc" records, as the position alone tells what a repeat
  // means. The second "fs" is read and dropped.
  int sets = 0;
  int clips = 0;
  for (;;) {
    switch (r.next(table)) {
      // While the entry sits in previousFonts, uses holds the font's id from the file and not a
      // count; MapFontRef searches by it.
      case kFontIndex: e.uses = r.word(); break;
      case kFontType: e.type = r.word(); break;
      case kFontName:
        std::memset(e.logfont.lfFaceName, 0, LF_FACESIZE);
        // Cuts the name to the field and always ends it with a zero. The field is cleared first,
        // so no old bytes remain behind a shorter name.
        lstrcpynA(e.logfont.lfFaceName, r.text(), LF_FACESIZE);
        e.symbol = SameFace(e.logfont.lfFaceName, "Bullets");
        break;
      case kFontEsc: e.logfont.lfEscapement = r.signedWord(); break;
      case kFontOrient: e.logfont.lfOrientation = r.signedWord(); break;
      case kFontSet:
        if (sets++ == 0) e.logfont.lfCharSet = static_cast<BYTE>(r.byte());
        break;
      case kFontClip:
        if (clips++ == 0) e.logfont.lfClipPrecision = static_cast<BYTE>(r.byte());
        else e.logfont.lfQuality = static_cast<BYTE>(r.byte());
        break;
      case kFontPitch: e.logfont.lfPitchAndFamily = static_cast<BYTE>(r.byte()); break;
      case kFontData:
        // A face the table already holds needs none of the data; another
        // face's is installed unless the context forbids it.
        if (txFindFont(c, e.logfont.lfFaceName) != 0 || (c->flags & 2)) {
          if (txFindFont(c, e.logfont.lfFaceName) != 0) e.logfont.lfClipPrecision &= 0x7F;
          // The raw bytes must be passed over even when they are not wanted, or the next record
          // would be read from the middle of them.
          if (!r.skip(r.length())) return false;
        } else {
          std::string data;
          // The length is tested before bytes turns it into an unsigned size.
          if (r.length() < 0 || !r.bytes(&data, r.length())) return false;
          InstallEmbeddedFont(c, data, e);
        }
        break;
      // Stored fonts do not enter the context's font table here. MapFontRef adds one only when a
      // style or run refers to it and the table has no such face.
      case kRecordEnd: c->previousFonts.push_back(e); return true;
      default: return false;
    }
  }
}

// A stored font reference (the file id + 1) as an index of the font table.
LONG MapFontRef(qxTextContext* c, LONG v) {
  // 0 and kInherit name no font and pass through. Otherwise the reference is the id + 1, so 3
  // looks for the stored font with the id 2.
  if (v == 0 || v == kInherit) return v;
  const FontEntry* stored = nullptr;
  for (const FontEntry& f : c->previousFonts)
    if (f.uses == v - 1) stored = &f;
  // An id that no stored font carries gives 0, which ReadInstance takes as a sign to leave the
  // pair out.
  if (stored == nullptr) return 0;
  // A font with the same face and type is preferred. The second loop settles for the same face
  // with another type and searches from the newest entry back.
  for (size_t i = 0; i < c->fonts.size(); ++i)
    if (SameFace(c->fonts[i].logfont.lfFaceName, stored->logfont.lfFaceName) && c->fonts[i].type == stored->type)
      return static_cast<LONG>(i + 1);
  for (size_t i = c->fonts.size(); i-- > 0;)
    if (SameFace(c->fonts[i].logfont.lfFaceName, stored->logfont.lfFaceName)) return static_cast<LONG>(i + 1);
  // Keeps the table, and with it the largest reference, at 0x7FFE, so references fit the words
  // they are stored in.
  if (c->fonts.size() >= 0x7FFE) return 0;
  FontEntry added = *stored;
  // The copied entry still carries the file id in uses, so this is reset before the entry joins
  // the live table.
  added.uses = 0;
  added.inUse = 1;
  added.available = 0;
  added.logfont.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  c->fonts.push_back(added);
  return static_cast<LONG>(c->fonts.size());
}

// For the numbers 2 to 10 the neighbours are set here and replace what the file stored; for other
// numbers the stored values stay. Style 8, for example, gets demote 9 and promote 7, and 10 ends
// the chain with demote 0.
void DemotePromote(Style& s) {
  switch (s.number) {
    case 2: s.demote = 4; s.promote = 0; break;
    case 3: s.demote = 0; s.promote = 0; break;
    case 4: s.demote = 0; s.promote = 2; break;
    case 5: s.demote = 6; s.promote = 0; break;
    case 6: s.demote = 7; s.promote = 5; break;
    case 7: case 8: case 9: s.demote = s.number + 1; s.promote = s.number - 1; break;
    case 10: s.demote = 0; s.promote = 9; break;
    default: break;
  }
}

// 0 is accepted for a style's size. Sizes in an instance's run are held to kMinSize by InstanceOk.
bool SizeOk(LONG size) { return size == kInherit || (size >= 0 && size <= kMaxSize); }
bool IndentOk(LONG v) { return v >= -kMaxIndent && v <= kMaxIndent; }

bool ReadStyle(Reader& r, qxTextContext* c, bool own, std::vector<Style>* into) {
  Table table{{kStVersion, FLT_by, "pV"},    {kStIndex, FLT_wd, "pi"},       {kStComplete, FLT_nn, "pp"},
              {kStId, FLT_wd, "px"},         {kStMask, FLT_wd, "pm"},        {kStFirst, FLT_dw, "p1"},
              {kStLeft, FLT_dw, "pl"},       {kStRight, FLT_dw, "pr"},       {kStBefore, FLT_wd, "pt"},
              {kStAfter, FLT_wd, "pb"},      {kStLine, FLT_wd, "pw"},        {kStChar, FLT_wd, "ph"},
              {kStBullets, FLT_nn, "pI"},    {kStLevel, FLT_wd, "pv"},       {kStBullet, FLT_wd, "br"},
              {kStBulletFont, FLT_wd, "bf"}, {kStBulletSize, FLT_wd, "bz"},  {kStBulletAttrs, FLT_wd, "bl"},
              {kStBulletColor, FLT_wd, "bc"}, {kStNumber, FLT_wd, "ps"},     {kStDemote, FLT_wd, "pn"},
              {kStPromote, FLT_wd, "pp"},    {kStAlign, FLT_wd, "pY"},       {kStDefines, FLT_wd, "uM"},
              {kStFont, FLT_wd, "Pf"},       {kStSize, FLT_wd, "Pz"},        {kStAttrs, FLT_wd, "Pl"},
              {kStColor, FLT_wd, "Pc"},      {kRecordEnd, FLT_nn, "rt"}};
  Style s;
  s.spaceBefore = 0;
  bool versioned = false, marked = false, hasId = false, hasNumber = false, hasBullets = false, hasBulletFont = false;
  for (;;) {
    switch (r.next(table)) {
      case kStVersion: versioned = true; break;
      case kStIndex:
        // A context's style counts as complete as soon as it has an index; an instance's own style
        // does not.
        if (!own) s.complete = 1;
        break;
      case kStComplete: marked = true; s.complete = 1; break;
      case kStId: s.id = r.word(); hasId = true; break;
      case kStMask: s.mask = r.word(); break;
      case kStFirst: s.firstIndent = r.dword(); break;
      case kStLeft: s.leftIndent = r.dword(); break;
      // A right indent above 0x63FFFF becomes 0 here instead of failing the style in the range
      // check at the end.
      case kStRight: s.rightIndent = r.dword() > 0x63FFFF ? 0 : r.dword(); break;
      case kStBefore: s.spaceBefore = r.word(); break;
      case kStAfter: s.spaceAfter = r.word(); break;
      case kStLine: s.lineSpacing = r.word(); break;
      case kStChar: s.charSpacing = r.word(); break;
      case kStBullets: hasBullets = true; break;
      case kStLevel: s.level = r.word(); break;
      // A space or 0xFFFF as the bullet character means no bullet.
      case kStBullet: s.bullet = (r.word() == 32 || r.word() == 0xFFFF) ? 0 : r.word(); break;
      case kStBulletFont: s.bulletFormat.font = r.word(); hasBulletFont = true; break;
      case kStBulletSize: s.bulletFormat.size = r.word(); break;
      case kStBulletAttrs: s.bulletFormat.attrs = r.word(); break;
      case kStBulletColor: s.bulletFormat.color = r.word(); break;
      case kStNumber: s.number = r.word(); hasNumber = true; break;
      case kStDemote: s.demote = r.word(); break;
      case kStPromote: s.promote = r.word(); break;
      case kStAlign: s.alignment = r.word(); break;
      case kStDefines: s.defines = r.word(); break;
      case kStFont: s.format.font = r.word(); break;
      case kStSize: s.format.size = r.word(); break;
      case kStAttrs: s.format.attrs = r.word(); break;
      case kStColor: s.format.color = r.word(); break;
      case kRecordEnd: {
        // What follows depends on which records were seen, so it waits for the end of the record,
        // when their order no longer matters.
        s.stamp = NewStamp(c);
        s.mask &= ~0x8000;
        if (!marked) s.complete = s.mask == 0 ? 1 : s.complete;
        // An own style without an id is marked, and ReadInstance later finds the id through the
        // style's number.
        if (own && !hasId) s.mask |= kOvByNumber;
        if (!hasNumber) {
          if (hasBullets) {
            if (s.level == 0) s.level = 1;
            // Derives the number from the bullet level: level 1 gives 5, 2 gives 6, 3 gives 7 and
            // 4 gives 8. Deeper levels leave the number as it was.
            s.number = s.level <= 1 ? 5 : s.level <= 4 ? s.level + 4 : s.number;
          } else {
            s.number = 1;
          }
        }
        if (versioned) {
          s.format.font = MapFontRef(c, s.format.font);
          // A bullet font that was not stored must not be mapped: the line below copies the
          // style's font, which has already been mapped, and a second mapping would treat a table
          // reference as a file id.
          if (hasBulletFont) s.bulletFormat.font = MapFontRef(c, s.bulletFormat.font);
        }
        if (!hasBulletFont) s.bulletFormat = s.format;
        // Must come after the number is settled, since it may have been derived just above.
        DemotePromote(s);
        // A complete style counts as defining all four of the low bits, whatever the file said.
        if (s.complete) s.defines = 15;
        // Checked last, after defaults and copies, so the values tested are the ones that are
        // kept. One bad value fails the whole reading, not just this style.
        if (!SizeOk(s.format.size) || !SizeOk(s.bulletFormat.size) || !IndentOk(s.firstIndent) ||
            !IndentOk(s.leftIndent) || !IndentOk(s.rightIndent))
          return false;
        into->push_back(s);
        return true;
      }
      default: return false;
    }
  }
}

// kInherit needs no entry; any other reference must be found by txGetColor for the record.
bool ColorOk(void* record, LONG ref) { return ref == kInherit || txGetColor(record, ref) != nullptr; }

bool StyleColorsOk(void* record, const std::vector<Style>& styles) {
  return std::all_of(styles.begin(), styles.end(), [&](const Style& s) {
    return ColorOk(record, s.format.color) && ColorOk(record, s.bulletFormat.color);
  });
}

bool ReadContext(Reader& r, qxTextContext* c) {
  Table table{{kVersionText, FLT_ps, "cr"}, {kTab, FLT_nn, "tb"},   {kFont, FLT_nn, "fo"},
              {kColor, FLT_nn, "co"},       {kStyle, FLT_nn, "pa"}, {kEndList, FLT_nn, "dn"}};
  // The font table itself is not cleared, so the indexes of fonts already in it stay valid and
  // stored references are mapped onto it.
  c->tabs.clear();
  c->styles.clear();
  c->colors.clear();
  c->previousFonts.clear();
  for (bool done = false; !done;) {
    bool ok = true;
    switch (r.next(table)) {
      case kVersionText: break;
      case kTab: ok = ReadTab(r, &c->tabs); break;
      case kFont: ok = ReadFont(r, c); break;
      case kColor: ok = ReadColor(r, &c->colors); break;
      case kStyle: ok = ReadStyle(r, c, false, &c->styles); break;
      case kEndList: done = true; break;
      default: ok = false; break;
    }
    if (!ok) return false;
  }
  // The font table may have grown while styles were read, so cached metrics are dropped and the
  // counter moves on.
  c->metrics.clear();
  ++c->fontCounter;
  // Every reference falls back to the first style, so a context is never
  // left without its built-in styles.
  AddBuiltInStyles(c);
  // Colour references are tested after the loop because a style may come before the colour it
  // names.
  return StyleColorsOk(c, c->styles);
}

// Non-empty runs must begin at 0, rise strictly and stay within the text; 0, 5, 5 fails and empty
// runs pass. RunValue and the searches in txruns.cpp depend on this order.
bool PositionsOk(const qxTextInstance* t, const std::vector<RunPair>& runs) {
  for (size_t i = 0; i < runs.size(); ++i) {
    if (runs[i].position > t->End()) return false;
    if (i == 0 ? runs[i].position != 0 : runs[i].position <= runs[i - 1].position) return false;
  }
  return true;
}

// Run after the whole instance is read, since positions are measured against the final text and
// references against the complete lists. Fonts need no test here: MapFontRef gives kInherit or an
// entry of the table, and a 0 was left out.
bool InstanceOk(qxTextInstance* t) {
  for (const auto& runs : t->runs)
    if (!PositionsOk(t, runs)) return false;
  for (const RunPair& p : t->runs[kStyleRun])
    if (txGetStyleEntry(t, p.value, nullptr) == nullptr) return false;
  for (const RunPair& p : t->runs[kColorRun])
    if (!ColorOk(t, p.value)) return false;
  for (const RunPair& p : t->runs[kSizeRun])
    if (p.value != kInherit && (p.value < kMinSize || p.value > kMaxSize)) return false;
  return StyleColorsOk(t, t->ownStyles);
}

// An empty text holds in its runs the format that text typed into it takes.
void TakeStoredInsertionFormat(qxTextInstance* t) {
  // The counterpart of StoredRuns: the pair {0,value} written for an empty text becomes the
  // insertion format's own value, and the inherit flag is cleared. kInherit leaves the field as it
  // is.
  const auto take = [t](Run run, DWORD inheritFlag, LONG CharFormat::*field) {
    const LONG value = RunValue(t->runs[run], 1);
    if (value == kInherit) return;
    t->insertion.*field = value;
    t->insertion.inherit &= ~inheritFlag;
  };
  take(kFontRun, kInheritFont, &CharFormat::font);
  take(kSizeRun, kInheritSize, &CharFormat::size);
  take(kAttrRun, kInheritAttrs, &CharFormat::attrs);
  take(kColorRun, kInheritColor, &CharFormat::color);
}

bool ReadInstance(Reader& r, qxTextInstance* t) {
  Table table{{kTextBytes, FLT_td, "tx"}, {kFlags, FLT_wd, "fg"},     {kAnchoring, FLT_wd, "al"},
              {kAngle, FLT_wd, "es"},     {kWidth, FLT_dw, "dx"},     {kHeight, FLT_dw, "dy"},
              {kTab, FLT_nn, "tb"},       {kColor, FLT_nn, "co"},     {kStyle, FLT_nn, "pa"},
              {kRunsOpen, FLT_nn, "m+"},  {kRunsClose, FLT_nn, "m-"}, {kLinksOpen, FLT_nn, "l+"},
              {kLinksClose, FLT_nn, "l-"}, {kPosStyle, FLT_wd, "po"}, {kValStyle, FLT_wd, "pf"},
              {kPosFont, FLT_wd, "fo"},   {kValFont, FLT_wd, "ff"},   {kPosAttr, FLT_wd, "yo"},
              {kValAttr, FLT_wd, "yf"},   {kPosSize, FLT_wd, "zo"},   {kValSize, FLT_wd, "zf"},
              {kPosColor, FLT_wd, "co"},  {kValColor, FLT_wd, "cf"},  {kPosLink, FLT_wd, "lo"},
              {kValLink, FLT_wd, "lf"},   {kSelStart, FLT_wd, "rf"},  {kSelEnd, FLT_wd, "rl"},
              {kEndList, FLT_nn, "dn"}};
  qxTextContext* c = t->context;
  t->tabs.clear();
  t->ownStyles.clear();
  const DWORD undo = t->undoMode;
  // The lowest undo bit is off while the instance is filled. The former mode returns at the end
  // with bit 2 added.
  t->undoMode &= ~1u;
  // The first stored style pair replaces the pairs the instance already has; without a stored pair
  // they stay.
  bool firstStyle = true;
  // Position records set this and the next value record uses it, so a value without its own
  // position takes the latest one.
  LONG pending = 0;
  auto add = [&](Run run, LONG value) {
    if (run == kStyleRun && firstStyle) {
      t->runs[kStyleRun].clear();
      firstStyle = false;
    }
    t->runs[run].push_back({pending, value});
  };
  for (bool done = false; !done;) {
    bool ok = true;
    switch (r.next(table)) {
      case kTextBytes: {
        std::string bytes;
        if (r.length() > kLastStoredPosition || !r.bytes(&bytes, r.length())) return false;
        // The text ends at its first zero byte. Lengths and limits below are measured after this
        // cut.
        bytes.resize(std::strlen(bytes.c_str()));
        if (int64_t{t->End()} + static_cast<int64_t>(bytes.size()) > kLastStoredPosition) return false;
        // Index 0 keeps its filler byte, so the first stored character lands at position 1.
        t->text.insert(t->text.begin() + 1, bytes.begin(), bytes.end());
        break;
      }
      // The file holds the low 16 flags; the upper half keeps what the instance had.
      case kFlags: t->displayFlags = (t->displayFlags & ~0xFFFFu) | static_cast<DWORD>(r.word()); break;
      case kAnchoring: t->anchoring = static_cast<DWORD>(r.signedWord()); break;
      case kAngle: t->angle = r.signedWord(); break;
      case kWidth: t->layoutWidth = txStoredLayoutExtent(r.dword()); break;
      case kHeight: t->layoutHeight = txStoredLayoutExtent(r.dword()); break;
      case kTab: ok = ReadTab(r, &t->tabs); break;
      case kColor: ok = ReadColor(r, &t->ownColors); break;
      case kStyle: ok = ReadStyle(r, c, true, &t->ownStyles); break;
      case kRunsOpen: case kRunsClose: case kLinksOpen: case kLinksClose: break;
      case kPosStyle: case kPosFont: case kPosAttr: case kPosSize: case kPosColor: case kPosLink:
        pending = r.word();
        break;
      case kValStyle: add(kStyleRun, r.word()); break;
      case kValFont: {
        const LONG font = MapFontRef(c, r.word());
        // A font that could not be mapped adds no pair, so the font of the pair before runs on.
        if (font != 0) add(kFontRun, font);
        break;
      }
      case kValAttr: add(kAttrRun, r.word()); break;
      case kValSize: add(kSizeRun, r.word()); break;
      case kValColor: add(kColorRun, r.word()); break;
      case kValLink: add(kLinkRun, r.word()); break;
      case kSelStart: t->anchor = r.word(); break;
      // The file names the last selected character, while the caret stands behind it.
      case kSelEnd: t->caret = r.word() + 1; break;
      case kEndList: done = true; break;
      default: ok = false; break;
    }
    if (!ok) return false;
  }
  // The text can be shorter than the stored selection, so both ends are drawn into it before the
  // caret is used to look up a format.
  t->anchor = std::clamp<LONG>(t->anchor, 1, t->End());
  t->caret = std::clamp<LONG>(t->caret, 1, t->End());
  // A text always has a style pair at 0; reference 0 is also what ParagraphStyle falls back to.
  if (t->runs[kStyleRun].empty()) t->runs[kStyleRun].push_back({0, 0});
  if (!InstanceOk(t)) return false;
  for (Style& s : t->ownStyles) {
    if (!(s.mask & kOvByNumber)) continue;
    LONG id = 0;
    // The id comes from the context's style with the same number, so the context must be complete
    // by now. Without a match the style keeps its id, and the mark is cleared either way.
    if (s.number >= 1 && s.number <= 10 && txGetStyleEntry(c, kNumberBase + s.number, &id) != nullptr) s.id = id;
    s.mask &= ~kOvByNumber;
  }
  ReadInsertionFormat(t);
  // Must follow ReadInsertionFormat, which for an empty text changes nothing but the valid flag,
  // so the stored values are laid over the existing format.
  if (t->Length() == 0) TakeStoredInsertionFormat(t);
  // Lines are rebuilt last, once text, runs and styles are final.
  RebuildLines(t);
  t->undoMode = undo | 2;
  return true;
}

bool Read(LONG stream, qxTextContext* c, qxTextInstance* t) {
  const LONG start = bxGetPos(stream);
  const LONG size = bxGetSize(stream);
  if (start < 0 || size < start || bxSetPos(stream, start, 0) != start) return false;
  Reader r(stream, start, size);
  Table table{{kGroupContext, FLT_tg, "DOC "}, {kGroupText, FLT_tg, "TEXT"}, {kEndList, FLT_nn, "dn"}};
  for (;;) {
    const LONG code = r.next(table);
    if (code == kEndList) return true;
    if (code != kGroupContext && code != kGroupText) return false;
    const LONG end = r.groupEnd();
    // The inner reader is limited to the group, so a damaged list inside cannot run on into the
    // next group.
    Reader inner(stream, r.position(), end);
    // A group for which the caller supplied no record fails the reading; it is not skipped.
    if (code == kGroupContext ? (c == nullptr || !ReadContext(inner, c)) : (t == nullptr || !ReadInstance(inner, t)))
      return false;
    // The outer reader has its own position and still stands at the start of the body. It
    // continues at the group's stated end, wherever the inner list stopped.
    if (!r.seek(end)) return false;
  }
}

}  // namespace
}  // namespace tx

using namespace tx;

// The record may be a context or an instance; for anything else the result is 0. Flag 1 reads
// instead of writing, and flag 4 takes in the instance's context too. Data written with flag 4
// must also be read with it, since Read refuses a context group without a context.
extern "C" BOOL txSerialize(LONG stream, void* record, DWORD flags) {
  qxTextContext* c = AsContext(record);
  qxTextInstance* t = AsInstance(record);
  if (c == nullptr && t == nullptr) return 0;
  if (t != nullptr && (flags & 4)) c = t->context;
  if (flags & 1) return Read(stream, c, t) ? 1 : 0;
  const LONG position = bxGetPos(stream);
  if (position < 0) return 0;
  Writer w(stream, position);
  // The context goes first because reading the instance needs its fonts and styles.
  if (c != nullptr) WriteContext(w, c);
  if (t != nullptr) WriteInstance(w, t);
  // Closes the outermost list; this is the record at which Read stops with success.
  w.nn("dn");
  return w.ok() ? 1 : 0;
}
