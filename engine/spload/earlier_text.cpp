// Text records of earlier versions: "WSRL" (an item's text with its runs and
// paragraph formats, big-endian, sizes in points) and "LHTF" (the formats of
// the four list levels), rebuilt through the text engine's editing calls,
// and the conversion of typed bullets into list styles.
#include <platform/core.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "model/item_text.h"
#include "spfileio/file_state.h"
#include "spfileio/io_internal.h"
#include "spfileio/spfileio.h"
#include "spload/earlier_text.h"
#include "spload/resource_io.h"
#include "spload/resource_readers.h"
#include "text/txengine.h"

namespace {

// The name or the number is the search key; pitchAndFamily goes into the LOGFONTA model that
// accompanies the font lookup.
struct MacFont {
  const char* name;
  WORD number;
  BYTE pitchAndFamily;
};

// The order matters: three entries carry number 0, and a search by number stops at the first,
// "chicago". "palatino" and "new york" can therefore be found only by name. The first entry is
// also the fallback for unknown fonts.
constexpr std::array<MacFont, 19> kMacFonts{{
    {"chicago", 0, 0x21},    {"applFont", 1, 0x21}, {"newYork", 2, 0x12},    {"geneva", 3, 0x21},
    {"monaco", 4, 0x21},     {"venice", 5, 0x22},   {"london", 6, 0x22},     {"athens", 7, 0x22},
    {"sanFran", 8, 0x22},    {"toronto", 9, 0x22},  {"cairo", 11, 0x22},     {"losAngeles", 12, 0x22},
    {"times", 20, 0x12},     {"helvetica", 21, 0x22}, {"courier", 22, 0x31}, {"symbol", 23, 0x52},
    {"mobile", 24, 0x20},    {"palatino", 0, 0x12}, {"new york", 0, 0x12},
}};

// The run table begins right after these 246 bytes, which the parser skips unread.
constexpr LONG kHeaderBytes = 116 + 130;
constexpr LONG kRunBytes = 64;
constexpr LONG kParagraphBytes = 156;
constexpr LONG kListStyle = 5;  // levels 0 to 3 use styles 5 to 8
constexpr LONG kBullet = 12;
constexpr LONG kBulletFormat = 13;
// Combined with an attribute number, this makes txParagraphAttr read the attribute instead of
// setting it.
constexpr LONG kGet = 0x4000;

// The result is sign-extended: bytes FF FE give -2. Positions and lengths, which can pass 32767,
// are masked with 0xFFFF by the caller.
LONG Big16(const BYTE* p) { return static_cast<SHORT>(p[0] << 8 | p[1]); }
LONG Big32(const BYTE* p) { return static_cast<LONG>(static_cast<DWORD>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]); }
// The result is in inches with 16 fraction bits: 72 points give 65536 and 36 points give 32768.
LONG PointsToInches(LONG points) { return MulDiv(points, 65536, 72); }

qxTextInstance* Instance(qxObject* instance) { return tx::AsInstance(instance); }

void Caret(qxObject* instance, LONG position) {
  const txSelection at{position, position, 0};
  txSetSelection(instance, &at);
}

// Takes a half-open range, while the selection's end is inclusive: 10 to 13 selects 10 through 12.
// The range must not be empty, or the end would come before the start.
void Select(qxObject* instance, LONG from, LONG to) {
  const txSelection range{from, to - 1, 1};
  txSetSelection(instance, &range);
}

// The alignment codes of the earlier version as the text engine's.
LONG AlignmentCode(LONG stored) {
  // Zero is not among the codes, so it can stand for a stored value outside 0 to 3.
  static constexpr LONG kCodes[4] = {1, 3, 2, 4};
  return stored >= 0 && stored <= 3 ? kCodes[stored] : 0;
}

// The paragraph's formats written back into the style of a list level.
void WriteBackStyle(qxObject* instance, LONG number) {
  tx::Style* style = txGetStyleByNumber(instance, number);
  if (style == nullptr) return;
  style->spaceAfter = txParagraphAttr(instance, 0, 5 | kGet);
  style->charSpacing = txParagraphAttr(instance, 0, 6 | kGet);
  style->lineSpacing = txParagraphAttr(instance, 0, 7 | kGet);
  style->rightIndent = txParagraphAttr(instance, 0, 9 | kGet);
  style->leftIndent = txParagraphAttr(instance, 0, 10 | kGet);
  style->firstIndent = txParagraphAttr(instance, 0, 11 | kGet);
  style->bullet = txParagraphAttr(instance, 0, kBullet | kGet);
  // Only the low three bits hold the alignment here; the style's other bits in the same field are
  // kept.
  style->alignment = (style->alignment & ~7) | txParagraphAttr(instance, 0, 1 | kGet);
  // The bullet format does not fit a return value, so the value argument carries the address that
  // receives it.
  txParagraphAttr(instance, reinterpret_cast<LONG_PTR>(&style->bulletFormat), kBulletFormat | kGet);
}

// Carries what one field of the list record leaves for later ones, since the fields arrive one at
// a time. The level stays -1 until "SHLN" names one.
struct ListState {
  tx::CharFormat bullet{};
  LONG level = -1;
  LONG rememberedBullet = 0;
  // The last left indent in points, kept unconverted because "SHII" adds to it before converting.
  LONG left = 0;
};

LONG ListField(LONG file, qxObject* instance, DWORD tag, ListState& s) {
  WORD word = 0;
  auto read16 = [&](LONG* value) {
    const LONG failed = spReadWord(file, &word);
    *value = static_cast<SHORT>(word);
    return failed;
  };
  LONG v = 0;
  LONG failed = 0;
  switch (tag) {
    case spTag("CLBC"):
    case spTag("CLFC"): {
      qxColor color{};
      if ((failed = spReadColor(file, &color)) != 0) return failed;
      // Both colors are entered through the same call with a different selector; only the bullet's
      // reference has to be kept, as the bullet format is applied later with "BYFS".
      const LONG reference = txSetTextColor(instance, &color, tag == spTag("CLBC") ? 2 : 4);
      if (tag == spTag("CLBC")) s.bullet.color = reference;
      return 0;
    }
    case spTag("SHCE"):
    case spTag("SHLE"):
    case spTag("SHPE"):
      if ((failed = read16(&v)) != 0) return failed;
      // The record holds the difference from 100: a stored 20 becomes 120 and -10 becomes 90.
      txParagraphAttr(instance, v + 100, tag == spTag("SHCE") ? 6 : tag == spTag("SHLE") ? 7 : 5);
      return 0;
    case spTag("SHFN"):
    case spTag("SHBF"): {
      if ((failed = spReadWord(file, &word)) != 0) return failed;
      const LONG font = spMacFontIndex(instance, word, nullptr);
      if (tag == spTag("SHFN"))
        txSetFont(instance, font);
      else
        s.bullet.font = font;
      return 0;
    }
    case spTag("FXFS"): {
      if ((failed = spReadDword(file, &v)) != 0) return failed;
      // The stored size has 16 fraction bits and the engine counts sixteenths of a point: 786432,
      // which is 12 points, becomes 192. The 64-bit product keeps large stored values from
      // overflowing before the division.
      const LONG size = static_cast<LONG>(int64_t{v} * 16 / 65536);
      txSetFontSize(instance, size);
      s.bullet.size = size;
      return 0;
    }
    case spTag("BYBL"): {
      BYTE byte = 0;
      if ((failed = spReadChar(file, &byte)) != 0) return failed;
      txParagraphAttr(instance, byte, kBullet);
      // Read back from the engine, so that "SHII" tests the bullet the paragraph really has.
      s.rememberedBullet = txParagraphAttr(instance, 0, kBullet | kGet);
      return 0;
    }
    case spTag("SHIL"):
      if ((failed = read16(&v)) != 0) return failed;
      s.left = v;
      txParagraphAttr(instance, PointsToInches(v), 10);
      return 0;
    case spTag("SHII"): {
      if ((failed = read16(&v)) != 0) return failed;
      // With a bullet, a first-line indent that is not negative is replaced by a hanging indent of
      // 18 points. With left 36 and a stored 0 the first line starts at 18; without a bullet it
      // starts at 36. This relies on "BYBL" and "SHIL" having come earlier.
      LONG w = s.rememberedBullet != 0 && v >= 0 ? -18 : v;
      // The engine is given the first line's own position, not its distance from the left indent,
      // and that position is kept from going below zero: left 10 with -18 gives 0.
      w = std::max<LONG>(w + s.left, 0);
      txParagraphAttr(instance, PointsToInches(w), 11);
      return 0;
    }
    case spTag("SHIR"):
      if ((failed = read16(&v)) != 0) return failed;
      txParagraphAttr(instance, PointsToInches(v), 9);
      return 0;
    case spTag("SHJS"):
      if ((failed = read16(&v)) != 0) return failed;
      // Codes outside the table have no alignment and are passed over.
      if (const LONG code = AlignmentCode(v)) txParagraphAttr(instance, 0, code);
      return 0;
    case spTag("SHLN"):
      if ((failed = read16(&v)) != 0) return failed;
      // The level picks one of the four list styles, 5 to 8, so any other number would reach a
      // style that is no list level.
      if (v < 0 || v > 3) return SPR_FAIL(engine_message::kBadData);
      txApplyStyle(instance, kListStyle + v, 0);
      // Each level starts with a blank bullet format, so font, size and color of the previous
      // level do not carry over.
      s.bullet = tx::CharFormat{};
      s.level = v;
      return 0;
    case spTag("BYFS"): {
      BYTE byte = 0;
      if ((failed = spReadChar(file, &byte)) != 0) return failed;
      // Just the three low bits are taken over; a stored 0x0F gives 7.
      const LONG bits = (byte & 1 ? 1 : 0) | (byte & 2 ? 2 : 0) | (byte & 4 ? 4 : 0);
      txSetRunAttr(instance, bits, 0x7FF);
      s.bullet.attrs = bits;
      // This field completes a level: the collected bullet format goes onto the paragraph, and the
      // whole paragraph is then copied into the level's style. Fields that follow it reach the
      // style only if another "BYFS" comes after them.
      txParagraphAttr(instance, reinterpret_cast<LONG_PTR>(&s.bullet), kBulletFormat);
      // Without a list level there is no style to write back into.
      if (s.level >= 0) WriteBackStyle(instance, kListStyle + s.level);
      s.bullet.attrs = 0;
      return 0;
    }
    default: return spTagPayloadSize(file, tag);
  }
}

// The format a run entry gives the characters up to the next entry.
struct RunFormat {
  // In sixteenths of a point, like the text engine's sizes.
  LONG size = 0;
  LONG attrs = 0;
  qxColor color{};
  LONG link = 0;
  std::string font;
};

// Reads fixed offsets of one 64-byte entry, so the caller must have checked that all 64 bytes are
// there.
RunFormat ParseRun(const BYTE* run) {
  RunFormat f;
  f.size = Big16(run + 40) * 16;
  const BYTE bits = run[39];
  f.attrs = (bits & 1 ? 1 : 0) | (bits & 2 ? 2 : 0) | (bits & 4 ? 4 : 0);
  // One byte is taken from each of three two-byte places, at 44, 46 and 48.
  f.color = qxColor{run[44], run[46], run[48], 0};
  f.link = Big16(run + 56);
  const BYTE length = run[6];
  // The name is stored behind its length byte. The limit keeps it below offset 56, where the link
  // begins: 7 + 49 = 56. A longer length leaves the name empty, and the font lookup then goes by
  // number 0.
  if (length < 50) f.font.assign(reinterpret_cast<const char*>(run + 7), length);
  return f;
}

void ApplyRun(qxObject* instance, const RunFormat& f, LONG from, LONG to) {
  // Clamping to the text length can leave a run with nothing to cover, and Select needs at least
  // one character.
  if (to <= from) return;
  Select(instance, from, to);
  const LONG reference = txSetTextColor(instance, &f.color, 2);
  txSetRunAttr(instance, f.attrs, 0x7FF);
  // A size outside the engine's range is passed over, and the characters keep the size they have.
  if (f.size >= tx::kMinSize && f.size <= tx::kMaxSize) txSetFontSize(instance, f.size);
  txSetRunColor(instance, reference);
  txSetLink(instance, f.link);
  txSetFont(instance, spMacFontIndex(instance, 0, f.font.c_str()));
}

// The paragraph table after the text: paragraph formats, tab stops and spacing.
LONG ReadParagraphs(qxObject* instance, const BYTE* data, LONG at, LONG end, LONG base, LONG textLength) {
  // Starts below every valid position, so an entry at 0 is accepted; from there on positions may
  // repeat but not go back.
  LONG previous = -1;
  for (;;) {
    // A result of 1 gives up on the remaining formats but not on the text: ParseEarlierText
    // returns only results above 1 to its caller and otherwise succeeds.
    if (end - at < 24) return end - at < 1 ? SPR_FAIL(engine_message::kDataMissing) : 1;
    // The 24-byte entries have no count; a zero in the 16 bits at offset 4 ends them.
    if (Big16(data + at + 4) == 0) break;
    const LONG position = Big32(data + at);
    if (position < previous || position > textLength) return 1;
    previous = position;
    at += 24;
  }
  const LONG m = end - at;
  if (m < 184) return 1;
  // The table is laid against the end of the data, and odd bytes are taken to lie before it. With
  // 500 bytes left, 316 remain after the 184, which makes two entries of 156 and 4 odd bytes, so
  // the table starts at 188 and ends exactly at 500.
  LONG table = at + 184 + (m - 184) % kParagraphBytes;
  const LONG count = (m - 184) / kParagraphBytes;
  // Tests whether a column can hold paragraph positions: the first must be 0, none may be smaller
  // than the one before, and none may lie past the text.
  auto columnBad = [&](LONG offset, LONG start) {
    LONG last = -1;
    for (LONG i = 0; i < count; ++i) {
      const LONG value = Big32(data + start + i * kParagraphBytes + offset);
      if (value < last || value > textLength || (i == 0 && value != 0)) return true;
      last = value;
    }
    return false;
  };
  const bool firstBad = columnBad(0, table);
  const bool secondBad = columnBad(4, table);
  if (firstBad && secondBad) return 1;
  if (firstBad) table -= 4;
  bool tabsSet = false;
  for (LONG i = 0; i < count; ++i) {
    const BYTE* p = data + table + i * kParagraphBytes;
    if (table + (i + 1) * kParagraphBytes > end) break;
    const LONG first = std::clamp<LONG>(Big32(p), 0, textLength);
    Caret(instance, base + first);
    const LONG left = Big16(p + 4);
    // The first line is stored relative to the left indent: left 36 with -18 gives 18, the form
    // the engine takes.
    const LONG firstLine = left + Big16(p + 8);
    const BYTE align = p[11];
    // The same pairs as in AlignmentCode, except that an unknown code falls back to 1 instead of
    // being passed over.
    txParagraphAttr(instance, 0, align == 1 ? 3 : align == 2 ? 2 : align == 3 ? 4 : 1);
    // Tab stops are set once, from the first paragraph that has any; those of later paragraphs are
    // not read.
    if (!tabsSet) {
      std::vector<tx::TabEntry> stops;
      for (LONG s = 0; s < 18 && 14 + s * 6 + 2 <= 146; ++s) {
        static constexpr LONG kKinds[4] = {1, 3, 2, 4};
        const LONG kind = Big16(p + 12 + s * 6);
        // Kinds run from 3 to 6, and the first value outside that range ends the list of stops.
        if (kind < 3 || kind > 6) break;
        tx::TabEntry stop;
        stop.position = PointsToInches(Big16(p + 14 + s * 6));
        stop.kind = static_cast<BYTE>(kKinds[kind - 3]);
        stop.fill = 32;
        stops.push_back(stop);
      }
      if (!stops.empty()) {
        txSetTabs(instance, static_cast<LONG>(stops.size()), stops.data());
        tabsSet = true;
      }
    }
    const LONG spacing = Big32(p + 146) / 15728 + 100;
    // A stored 0 gives 100 and 157280 gives 110. A result outside 1 to 1000 leaves both spacings
    // of the paragraph as they are.
    if (spacing >= 1 && spacing <= 1000) {
      txParagraphAttr(instance, spacing, 7);
      txParagraphAttr(instance, spacing, 5);
    }
    txParagraphAttr(instance, PointsToInches(left), 10);
    txParagraphAttr(instance, PointsToInches(firstLine), 11);
  }
  return 0;
}

// Walks the record in its stored order: header, run table, text length, text, paragraph table. The
// text goes in first, because runs and paragraphs are then applied by selecting parts of it.
LONG ParseEarlierText(qxObject* instance, const std::vector<BYTE>& data) {
  const LONG end = static_cast<LONG>(data.size());
  if (end < kHeaderBytes + 2) return SPR_FAIL(engine_message::kDataMissing);
  // The run table: 16-bit positions, each with a 64-byte run format.
  std::vector<std::pair<LONG, LONG>> runs;  // position, offset of the format
  LONG at = kHeaderBytes;
  for (;;) {
    if (end - at < 2) return SPR_FAIL(engine_message::kDataMissing);
    const LONG format = at + 2;
    // The run table has no count either. What follows each position is tested for the marks of a
    // run entry, and where they are missing, the 16 bits just taken for a position are the text
    // length.
    const bool run = end - format >= kRunBytes && data[format] == 0 && data[format + 4] == 1;
    if (!run) break;
    // The mask makes the position unsigned: 0x9C40 is 40000 and not a negative number.
    runs.emplace_back(Big16(&data[at]) & 0xFFFF, format);
    at += 2 + kRunBytes;
  }
  const LONG n = Big16(&data[at]) & 0xFFFF;
  if (n < 3 || end - (at + 2) < n - 2) return SPR_FAIL(engine_message::kDataMissing);
  const BYTE* bytes = &data[at + 2];
  if (bytes[n - 4] != 0 || bytes[n - 3] != 0) return SPR_FAIL(engine_message::kDataMissing);
  std::string text(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n - 4));
  text = text.substr(0, text.find('\0'));
  // One character replaces one character, so the stored run and paragraph positions still fit.
  std::replace(text.begin(), text.end(), '\r', '\n');
  txSelection selection{};
  txGetSelection(instance, &selection);
  // Stored positions count from the start of this text; adding the insertion point turns them into
  // positions in the instance.
  const LONG base = selection.start;
  if (!text.empty() && txReplaceSelection(instance, text.c_str()) == 0) return SPR_FAIL(engine_message::kNoMemory);
  // Computed from the stored length, since the text itself may have been cut short at a zero byte.
  const LONG afterText = at + 2 + n - 2;
  const LONG characters = static_cast<LONG>(text.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    const LONG from = runs[i].first;
    // A run ends where the next begins, and the last one at the end of the text. Positions 0 and 5
    // in 12 characters give 0 to 5 and 5 to 12.
    const LONG to = i + 1 < runs.size() ? std::min(runs[i + 1].first, characters) : characters;
    ApplyRun(instance, ParseRun(&data[runs[i].second]), base + std::min(from, characters), base + to);
  }
  const LONG paragraphs = ReadParagraphs(instance, data.data(), afterText, end, base, characters);
  if (paragraphs > 1) return paragraphs;
  Caret(instance, base);
  return 0;
}

}  // namespace

extern "C" {

LONG spMacFontIndex(qxObject* instance, WORD number, LPCSTR name) {
  const MacFont* entry = nullptr;
  if (name != nullptr && *name != '\0') {
    for (const MacFont& f : kMacFonts)
      if (lstrcmpiA(f.name, name) == 0) {
        entry = &f;
        break;
      }
  } else {
    for (const MacFont& f : kMacFonts)
      if (f.number == number) {
        entry = &f;
        break;
      }
  }
  if (entry == nullptr) entry = &kMacFonts[0];
  qxTextInstance* t = Instance(instance);
  // An object that is no text instance is taken to be the context itself.
  void* context = t != nullptr ? static_cast<void*>(t->context) : static_cast<void*>(instance);
  LOGFONTA model{};
  model.lfPitchAndFamily = entry->pitchAndFamily;
  // Index 0 counts as not found. The font of style 1 is used then, and index 1 if that style is
  // missing.
  if (const LONG index = txLookupFont(context, entry->name, &model, 0)) return index;
  if (const tx::Style* style = txGetStyleByNumber(context, 1)) return style->format.font;
  return 1;
}

// The formats are set on a scratch paragraph at the end of the text, copied from there into the
// list styles by "BYFS", and the scratch paragraph is deleted again. What remains is the changed
// styles.
LONG spReadListFormats(qxObject* instance) {
  const LONG file = spCurrentFile().file;
  LONG length = 0;
  LONG end = 0;
  if (LONG failed = spload::ReadRecordLength(file, &length, &end)) return failed;
  if (length == 0) return 0;
  qxTextInstance* t = Instance(instance);
  if (t == nullptr || !txCopyStyles(instance, t->context, nullptr)) return SPR_FAIL(engine_message::kNoMemory);
  Caret(instance, t->End());
  const LONG scratch = t->End();
  // The line break gives the scratch text a paragraph of its own, so that the formats do not fall
  // on the last existing paragraph.
  txReplaceSelection(instance, "\n#");
  Caret(instance, t->End());
  ListState state;
  LONG result = 0;
  for (;;) {
    DWORD tag = 0;
    // A failure leaves the loop the same way as the end tag does, so the cleanup below always runs
    // and the result is handed on after it.
    if ((result = spReadTag(file, &tag)) != 0 || tag == kSpEndTag) break;
    if ((result = ListField(file, instance, tag, state)) != 0) break;
  }
  txSetRunAttr(instance, 0, 0x7FF);
  Select(instance, scratch, t->End());
  txDeleteSelection(instance, FALSE);
  Caret(instance, 1);
  return result;
}

LONG spReadEarlierText(qxObject* instance) {
  const LONG file = spCurrentFile().file;
  LONG length = 0;
  LONG end = 0;
  if (LONG failed = spload::ReadRecordLength(file, &length, &end)) return failed;
  if (length == 0) return 0;
  if (Instance(instance) == nullptr) return SPR_FAIL(engine_message::kDataMissing);
  // The record is read whole, because the parser works by offsets and looks ahead for the end of
  // its tables.
  std::vector<BYTE> data(static_cast<size_t>(length));
  if (LONG failed = spReadBytes(file, length, data.data())) return failed;
  return ParseEarlierText(instance, data);
}

// Finds paragraphs that begin with a list level's bullet as typed text and have that level's
// indents, removes the typed characters and applies the level's style instead.
LONG spConvertBullets(qxItem* item) {
  if (item == nullptr || item->text == nullptr) return 0;
  qxObject* instance = item->text->instance;
  qxTextInstance* t = Instance(instance);
  if (t == nullptr) return 0;
  Caret(instance, 1);
  txApplyStyle(instance, 1, 0);
  struct Level {
    std::string bullet;
    LONG left, first, right, number;
  };
  std::vector<Level> levels;
  for (LONG n = kListStyle; n < kListStyle + 4; ++n) {
    tx::Style* style = txGetStyleByNumber(instance, n);
    if (style == nullptr || style->bullet == 0) continue;
    // The style itself is changed, so the search and the style's own bullet both use 149 from here
    // on.
    if (style->bullet == 165) style->bullet = 149;
    std::string bullet;
    if (style->bullet < 256) {
      bullet = std::string(1, static_cast<char>(style->bullet));
    } else {
      // A code above 255 is two bytes of text, high byte first: 0x8145 is searched for as 81 45.
      bullet = {static_cast<char>(style->bullet >> 8), static_cast<char>(style->bullet & 0xFF)};
    }
    levels.push_back({bullet, style->leftIndent, style->firstIndent, style->rightIndent, n});
  }
  // Deleting shortens the text during the scan, so passes are repeated until one finds nothing to
  // change.
  for (bool changed = true; changed;) {
    changed = false;
    for (LONG at = 1; at < t->End(); ++at) {
      // Only a position right after a line break can start a typed bullet.
      if (t->text[static_cast<size_t>(at) - 1] != '\n') continue;
      for (const Level& level : levels) {
        const size_t size = level.bullet.size();
        // The length is compared first, so that memcmp does not read past the end of the text.
        if (static_cast<size_t>(t->End() - at) < size ||
            std::memcmp(&t->text[static_cast<size_t>(at)], level.bullet.data(), size) != 0)
          continue;
        Caret(instance, at);
        // The indents have to match as well; otherwise ordinary text that happens to begin with
        // the bullet character would become a list.
        if (txParagraphAttr(instance, 0, 10 | kGet) != level.left || txParagraphAttr(instance, 0, 11 | kGet) != level.first ||
            txParagraphAttr(instance, 0, 9 | kGet) != level.right)
          continue;
        Select(instance, at, at + static_cast<LONG>(size));
        txDeleteSelection(instance, TRUE);
        txApplyStyle(instance, level.number, 0);
        changed = true;
        // The characters at this position have changed, so the remaining levels are not tried on
        // it in this pass.
        break;
      }
    }
  }
  Caret(instance, 1);
  return 0;
}

}  // extern "C"
