// Reading the chart descriptions of earlier versions and converting them
// into charts. Every count and block is checked against what was read: a
// description whose values or labels do not fit fails its conversion and
// stays with its item.
#include "chart/cht_older.h"

#include <platform/core.h>

#include <qndul50/memory.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <utility>

#include "chart/chart.h"
#include "chart/cht_datasheet.h"
#include "chart/cht_element_styles.h"
#include "chart/cht_records.h"
#include "errors/error_state.h"
#include "model/alloc.h"
#include "model/color_records.h"
#include "model/model.h"
#include "model/pictographs.h"
#include "chart/cht_items.h"
#include "spfileio/spfileio.h"
#include "spload/readers.h"

// This has to be a macro, because __LINE__ must expand at the place of the failure. Its value is
// the result of engSetError, so a reader can return it directly as its own error.
#define CHT_FAIL(id) engSetError((id), EngWhere(engine_module::kChtfnx04, __LINE__))

namespace {

// The array parameter accepts exactly four characters and their terminator, so a tag literal that
// is too short or too long does not compile.
constexpr DWORD Tag(const char (&text)[5]) { return spTag(text); }

// Reads a description list: a 32-bit count (0: absent), tags, "END ".
template <class F>
LONG ReadList(LONG file, F&& field) {
  bool empty = false;
  if (LONG r = spBeginCompound(file, &empty)) return r;
  if (empty) return 0;
  // The callback must take in the whole payload of its tag, since the next pass reads a new tag
  // from wherever the stream then stands. Its first nonzero result ends the list and goes to the
  // caller. Each caller hands tags it does not know to spTagPayloadSize and returns what that
  // gives.
  for (;;) {
    DWORD tag = 0;
    bool end = false;
    if (LONG r = spNextField(file, &tag, &end)) return r;
    if (end) return 0;
    if (LONG r = field(tag)) return r;
  }
}

// The output is written even when the read fails, so it may hold the local's 0. Callers must go by
// the result, not by the value.
LONG ReadByte(LONG file, uint8_t* out) {
  BYTE b = 0;
  const LONG r = spReadChar(file, &b);
  *out = b;
  return r;
}

// The stream gives an unsigned word and the cast restores its sign: 0xFFFF arrives as -1.
// ReadUShort is the counterpart for flag words and ids.
LONG ReadShort(LONG file, int16_t* out) {
  WORD w = 0;
  const LONG r = spReadWord(file, &w);
  *out = static_cast<int16_t>(w);
  return r;
}

LONG ReadUShort(LONG file, uint16_t* out) { return spReadWord(file, out); }

LONG ReadLong(LONG file, int32_t* out) {
  LONG v = 0;
  const LONG r = spReadDword(file, &v);
  *out = v;
  return r;
}

// The size counts characters without the terminator, so a limit of 32 makes a 33-byte buffer. The
// buffer starts as zeros and the string ends at its first zero byte, which also gives an empty
// string when nothing was read.
LONG ReadText(LONG file, std::string* out, LONG size) {
  std::vector<char> buffer(static_cast<size_t>(size) + 1, 0);
  const LONG r = spReadStringMax(file, buffer.data(), size + 1);
  *out = buffer.data();
  return r;
}

LONG ReadBlock(LONG file, std::vector<uint8_t>* out) {
  void* block = nullptr;
  LONG size = 0;
  const LONG r = spReadBlock(file, &block, &size);
  // An absent or empty block leaves the vector as it was. The bytes are copied because the block
  // itself is released on the next line, whether or not the read succeeded.
  if (r == 0 && block != nullptr && size > 0) out->assign(static_cast<uint8_t*>(block), static_cast<uint8_t*>(block) + size);
  bxDisposPtr(block);
  return r;
}

// "TS": a 32-bit count, a 16-bit value, the style byte, a byte, the size, a colour.
LONG ReadTextStyle(LONG file, chtOlderTextStyle* out) {
  // The count is tested for zero and not used as a length; the fields after it have a fixed order.
  // A zero count leaves the given mark untouched, and ApplyMac then keeps the chart's own text
  // settings. The 16-bit value and the other byte are read just to reach the fields behind them.
  LONG count = 0;
  if (LONG r = spReadDword(file, &count)) return r;
  if (count == 0) return 0;
  int16_t value = 0;
  uint8_t other = 0;
  if (LONG r = ReadShort(file, &value)) return r;
  if (LONG r = ReadByte(file, &out->style)) return r;
  if (LONG r = ReadByte(file, &other)) return r;
  if (LONG r = ReadShort(file, &out->size)) return r;
  out->given = true;
  return spReadRGB(file, &out->color);
}

LONG ReadNumberFormat(LONG file, chtOlderNumberFormat* out) {
  return ReadList(file, [&](DWORD tag) -> LONG {
    uint8_t b = 0;
    if (tag == Tag("BYNF")) return ReadByte(file, &out->kind);
    if (tag == Tag("BYDP")) return ReadByte(file, &out->places);
    if (tag == Tag("BLDN") || tag == Tag("BLCF")) {
      const LONG r = ReadByte(file, &b);
      (tag == Tag("BLDN") ? out->negative : out->currencyFirst) = b != 0;
      return r;
    }
    return spTagPayloadSize(file, tag);
  });
}

// "TP": "STFF" face, "SHPS" size, "SHST" style bits, "CLCL" colour.
LONG ReadTextStyleList(LONG file, chtOlderTextStyle* out) {
  out->given = true;
  return ReadList(file, [&](DWORD tag) -> LONG {
    int16_t v = 0;
    if (tag == Tag("STFF")) return ReadText(file, &out->face, 32);
    if (tag == Tag("SHPS")) return ReadShort(file, &out->size);
    if (tag == Tag("SHST")) {
      // The file stores 16 bits here but the description keeps the low byte; the converters look
      // at bits 0 to 2.
      const LONG r = ReadShort(file, &v);
      out->style = static_cast<uint8_t>(v);
      return r;
    }
    if (tag == Tag("CLCL")) return spReadRGB(file, &out->color);
    return spTagPayloadSize(file, tag);
  });
}

// The Windows chart's table of 41 colours.
void DefaultColors(std::array<COLORREF, 41>& colors) {
  static constexpr COLORREF kTail[26] = {128,      0x8000,   0x800000, 0x808000, 0x8080,   0x808080, 0x80FF00,
                                         0x80FFFF, 0xFF00FF, 0xFFFF00, 0xFF,     0xFF00,   0xFFFF,   0xFF0000,
                                         0xFFFF00, 0xFF00FF, 128,      0x8000,   0x800000, 0x808000, 0x8080,
                                         0x808080, 0x80FF00, 0x80FFFF, 0xFF00FF, 0xFFFF00};
  colors.fill(0);
  colors[0] = RGB(192, 192, 192);
  // The 26 tail colours fill slots 15 to 40, the exact end of the 41 entries, so one more in the
  // tail would write past the array. Slots 1 to 14 stay black from the fill above.
  std::copy(std::begin(kTail), std::end(kTail), colors.begin() + 15);
}

// Moves past a payload of length bytes that began at start; a payload that
// would end beyond the stream's positions is damage.
LONG SkipPayload(LONG file, LONG start, LONG length) {
  // The sum is formed in 64 bits because two valid 32-bit numbers can pass the limit together:
  // 2147483000 + 1000 is 2147484000, above 2147483647. Callers have already refused negative
  // lengths.
  const std::int64_t end = std::int64_t{start} + length;
  if (end > std::numeric_limits<LONG>::max()) return CHT_FAIL(engine_message::kBadData);
  return spSetPos(file, 0, static_cast<LONG>(end));
}

// "TBCL": the payload's 32-bit length, a 16-bit count and the colours.
// Entries past 40 are read and dropped. A count beyond the payload reads
// nothing and marks the description damaged, so that its conversion fails.
LONG ReadColorTable(LONG file, std::array<COLORREF, 41>& colors, bool* damaged) {
  LONG length = 0;
  if (LONG r = spReadDword(file, &length)) return r;
  if (length < 0) return CHT_FAIL(engine_message::kBadData);
  LONG start = 0;
  if (LONG r = spGetPos(file, &start)) return r;
  int16_t count = 0;
  // Each colour takes 6 bytes after the 2-byte count, so 40 colours need a length of at least 242.
  // The length is tested first, so that no count is read from a payload too short to hold one.
  // Damage is marked and the payload passed over, which lets the rest of the list still be read.
  if (length < 2 || ReadShort(file, &count) != 0 || count < 0 || static_cast<LONG>(count) * 6 > length - 2) {
    *damaged = true;
    return SkipPayload(file, start, length);
  }
  for (LONG i = 0; i < count; ++i) {
    COLORREF c = 0;
    if (LONG r = spReadRGB(file, &c)) return r;
    // Slot 40 keeps its default colour whatever the count says.
    if (i < 40) colors[static_cast<size_t>(i)] = c;
  }
  // The skip is measured from the payload's start, not from the current position, so bytes behind
  // the last colour are passed too. A length of 250 with 40 colours leaves 8 such bytes.
  return SkipPayload(file, start, length);
}

// "TBPX": the payload's 32-bit length, a 16-bit count (0 to 4000) and the bytes.
LONG ReadPixelTable(LONG file, std::vector<uint8_t>* pixels) {
  LONG length = 0;
  if (LONG r = spReadDword(file, &length)) return r;
  if (length < 0) return CHT_FAIL(engine_message::kBadData);
  LONG start = 0;
  if (LONG r = spGetPos(file, &start)) return r;
  int16_t count = 0;
  if (LONG r = ReadShort(file, &count)) return r;
  // The last test also refuses lengths below 2: a length of 0 gives -2, which even a count of 0
  // exceeds. Unlike a bad colour count, this fails the read of the whole description.
  if (count < 0 || count > 4000 || count > length - 2) return CHT_FAIL(engine_message::kBadData);
  pixels->resize(static_cast<size_t>(count));
  if (count > 0) {
    if (LONG r = spReadBytes(file, count, pixels->data())) return r;
  }
  return SkipPayload(file, start, length);
}

LONG ReadGrpc(LONG file, chtGrpcDescription* d) {
  // The defaults go in before the list is read, because each tag is optional and replaces just its
  // own value.
  DefaultColors(d->colors);
  for (LOGFONTA& font : d->fonts) {
    font.lfHeight = 8;
    font.lfWeight = 400;
    std::strcpy(font.lfFaceName, "Arial");
  }
  return ReadList(file, [&](DWORD tag) -> LONG {
    // The order of both tables is fixed by ApplyGrpc, which pairs them by index. Fonts 0 to 2
    // belong to titles 0 to 2, font 3 has no title, and fonts 4 to 6 belong to titles 3 to 5.
    static constexpr DWORD kTitles[6] = {Tag("STTI"), Tag("STST"), Tag("STFN"), Tag("STXA"), Tag("STYA"), Tag("STZA")};
    static constexpr DWORD kFonts[7] = {Tag("LFTI"), Tag("LFST"), Tag("LFFN"), Tag("LFLG"),
                                        Tag("LFXA"), Tag("LFYA"), Tag("LFZA")};
    for (size_t i = 0; i < 6; ++i)
      if (tag == kTitles[i]) return ReadText(file, &d->titles[i], 255);
    for (size_t i = 0; i < 7; ++i) {
      if (tag == kFonts[i]) {
        d->fontGiven[i] = true;
        return spReadLogFont(file, &d->fonts[i]);
      }
    }
    if (tag == Tag("STNM")) return ReadText(file, &d->name, 33);
    if (tag == Tag("SHCT")) return ReadUShort(file, &d->type);
    if (tag == Tag("BYGD")) return ReadByte(file, &d->gd);
    if (tag == Tag("BYGW")) return ReadByte(file, &d->gw);
    if (tag == Tag("BYSW")) return ReadByte(file, &d->sw);
    if (tag == Tag("BYSD")) return ReadByte(file, &d->sd);
    if (tag == Tag("BYPR")) return ReadByte(file, &d->pr);
    if (tag == Tag("BYLT")) return ReadByte(file, &d->lt);
    if (tag == Tag("SHGX")) return ReadShort(file, &d->rotation[0]);
    if (tag == Tag("SHGY")) return ReadShort(file, &d->rotation[1]);
    if (tag == Tag("SHGZ")) return ReadShort(file, &d->rotation[2]);
    if (tag == Tag("SHPS")) return ReadShort(file, &d->pieStart);
    if (tag == Tag("BLCW") || tag == Tag("BLCS") || tag == Tag("BLCC")) {
      uint8_t b = 0;
      const LONG r = ReadByte(file, &b);
      (tag == Tag("BLCW") ? d->cw : tag == Tag("BLCS") ? d->cs : d->cc) = b != 0;
      return r;
    }
    if (tag == Tag("DOSU")) return spReadDouble(file, &d->unitsPerImage);
    if (tag == Tag("SHSS")) return ReadUShort(file, &d->sheetId);
    if (tag == Tag("RESL")) return spReadRect(file, &d->range);
    if (tag == Tag("SHGF")) return ReadUShort(file, &d->flags);
    if (tag == Tag("SHXF")) return ReadUShort(file, &d->axisFlags[0]);
    if (tag == Tag("SHYF")) return ReadUShort(file, &d->axisFlags[1]);
    if (tag == Tag("SHZF")) return ReadUShort(file, &d->axisFlags[2]);
    if (tag == Tag("SHXG")) return ReadShort(file, &d->low[0]);
    if (tag == Tag("SHYG")) return ReadShort(file, &d->low[1]);
    if (tag == Tag("SHZG")) return ReadShort(file, &d->low[2]);
    if (tag == Tag("SHXH")) return ReadShort(file, &d->high[0]);
    if (tag == Tag("SHYH")) return ReadShort(file, &d->high[1]);
    if (tag == Tag("SHZH")) return ReadShort(file, &d->high[2]);
    if (tag == Tag("DOLX")) return spReadDouble(file, &d->minimum[0]);
    if (tag == Tag("DOLY")) return spReadDouble(file, &d->minimum[1]);
    if (tag == Tag("DOLZ")) return spReadDouble(file, &d->minimum[2]);
    if (tag == Tag("DOHX")) return spReadDouble(file, &d->maximum[0]);
    if (tag == Tag("DOHY")) return spReadDouble(file, &d->maximum[1]);
    if (tag == Tag("DOHZ")) return spReadDouble(file, &d->maximum[2]);
    if (tag == Tag("SHMI")) return ReadShort(file, &d->margins[0]);
    if (tag == Tag("SHTI")) return ReadShort(file, &d->margins[1]);
    if (tag == Tag("SHTO")) return ReadShort(file, &d->margins[2]);
    if (tag == Tag("SHMO")) return ReadShort(file, &d->margins[3]);
    if (tag == Tag("SHOI")) return ReadShort(file, &d->panelSwitches[0]);
    if (tag == Tag("SHOO")) return ReadShort(file, &d->panelSwitches[1]);
    if (tag == Tag("SHPA")) return ReadShort(file, &d->panelValues[0]);
    if (tag == Tag("SHDI")) return ReadShort(file, &d->panelValues[1]);
    if (tag == Tag("SHDO")) return ReadShort(file, &d->panelValues[2]);
    if (tag == Tag("BYLL")) return ReadByte(file, &d->legendLines);
    if (tag == Tag("BYLP")) return ReadByte(file, &d->legendPosition);
    if (tag == Tag("PTOR")) {
      POINT pt{};
      const LONG r = spReadPoint16(file, &pt);
      d->perspective[0] = static_cast<int16_t>(pt.x);
      d->perspective[1] = static_cast<int16_t>(pt.y);
      return r;
    }
    // The description owns the pictograph from here until it joins a presentation; the destructor
    // decides by that.
    if (tag == Tag("CUST")) return spReadPictograph(file, &d->pictograph);
    if (tag == Tag("TBCL")) return ReadColorTable(file, d->colors, &d->damaged);
    if (tag == Tag("TBPX")) return ReadPixelTable(file, &d->pixels);
    return spTagPayloadSize(file, tag);
  });
}

LONG ReadTable(LONG file, chtTableDescription* d) {
  return ReadList(file, [&](DWORD tag) -> LONG {
    uint8_t b = 0;
    if (tag == Tag("STNM")) return ReadText(file, &d->name, 31);
    if (tag == Tag("SHSS")) return ReadUShort(file, &d->sheetId);
    if (tag == Tag("RESL")) return spReadRect(file, &d->range);
    if (tag == Tag("BLAS")) return ReadByte(file, &d->flags);
    if (tag == Tag("CLBF")) return spReadRGB(file, &d->backgroundFill);
    if (tag == Tag("CLBB")) return spReadRGB(file, &d->backgroundFrame);
    // The index ties a line's colour and width together. chtConvertTableItem puts line i on
    // element style kChartLegendStyles + i, so reordering the tags would recolour the wrong lines.
    const DWORD lines[4] = {Tag("CLJR"), Tag("CLNR"), Tag("CLJC"), Tag("CLNC")};
    const DWORD widths[4] = {Tag("LOJR"), Tag("LONR"), Tag("LOJC"), Tag("LONC")};
    for (int i = 0; i < 4; ++i) {
      if (tag == lines[i]) return spReadRGB(file, &d->lines[i]);
      if (tag == widths[i]) return ReadLong(file, &d->lineWidths[i]);
    }
    if (tag == Tag("LOBS")) return ReadLong(file, &d->frameWidth);
    if (tag == Tag("LOMG")) return ReadLong(file, &d->margin);
    bool* switches[5] = {&d->transpose, &d->frameSwitch, &d->plotEnabled, &d->columnLabels, &d->rowLabels};
    const DWORD switchTags[5] = {Tag("BLAX"), Tag("BLBS"), Tag("BLAR"), Tag("BLCT"), Tag("BLRT")};
    for (int i = 0; i < 5; ++i) {
      if (tag == switchTags[i]) {
        const LONG r = ReadByte(file, &b);
        *switches[i] = b != 0;
        return r;
      }
    }
    if (tag == Tag("NFNF")) return ReadNumberFormat(file, &d->format);
    // These positions match kIndexes in chtConvertTableItem, which gives text i to selector
    // kIndexes[i].
    const DWORD styles[4] = {Tag("TPRW"), Tag("TPCL"), Tag("TPNO"), Tag("TPTL")};
    for (int i = 0; i < 4; ++i)
      if (tag == styles[i]) return ReadTextStyleList(file, &d->texts[static_cast<size_t>(i)]);
    return spTagPayloadSize(file, tag);
  });
}

LONG ReadMac(LONG file, chtMacDescription* d) {
  return ReadList(file, [&](DWORD tag) -> LONG {
    uint8_t b = 0;
    struct ShortTag {
      DWORD tag;
      int16_t* to;
    };
    // The table is rebuilt for each tag because it holds the addresses of this description's
    // fields. The four panel entries feed attributes 92, 93, 95 and 96 in ApplyMac.
    const ShortTag shorts[] = {{Tag("SHKD"), &d->kind},       {Tag("SHDP"), &d->depth},     {Tag("SHSP"), &d->spacing},
                               {Tag("SHS2"), &d->spacing2},   {Tag("SHXN"), &d->columns},   {Tag("SHYN"), &d->rows},
                               {Tag("SHOR"), &d->panel[0]},   {Tag("SHOO"), &d->panel[1]},  {Tag("SHBU"), &d->panel[2]},
                               {Tag("SHBO"), &d->panel[3]}};
    for (const ShortTag& s : shorts)
      if (tag == s.tag) return ReadShort(file, s.to);
    if (tag == Tag("SHCA")) return ReadUShort(file, &d->categoryFlags);
    if (tag == Tag("SHVA")) return ReadUShort(file, &d->valueFlags);
    if (tag == Tag("SHSE")) return ReadUShort(file, &d->chartFlags);
    if (tag == Tag("BYWC")) return ReadByte(file, &d->panelByte);
    if (tag == Tag("BYGV")) return ReadByte(file, &d->cumulative);
    bool* switches[4] = {&d->notTransposed, &d->plotEnabled, &d->stacked, &d->cropped};
    const DWORD switchTags[4] = {Tag("BLAX"), Tag("BLAR"), Tag("BLSC"), Tag("BLCR")};
    for (int i = 0; i < 4; ++i) {
      if (tag == switchTags[i]) {
        const LONG r = ReadByte(file, &b);
        *switches[i] = b != 0;
        return r;
      }
    }
    const DWORD limitTags[4] = {Tag("LOM2"), Tag("LOX2"), Tag("LOMN"), Tag("LOMX")};
    for (int i = 0; i < 4; ++i)
      if (tag == limitTags[i]) return ReadLong(file, &d->limits[i]);
    if (tag == Tag("DOSU")) return spReadDouble(file, &d->unitsPerImage);
    if (tag == Tag("HACA") || tag == Tag("HACO")) {
      std::vector<uint8_t> block;
      if (LONG r = ReadBlock(file, &block)) return r;
      // Entries of 14 or 6 bytes, each led by its colour's three 16-bit components.
      const size_t entry = tag == Tag("HACA") ? 14 : 6;
      // A later colour block replaces an earlier one instead of adding to it, whichever of the two
      // tags it carries.
      d->colors.clear();
      // Bytes 0, 2 and 4 are the first bytes of the three components and become red, green and
      // blue. An incomplete entry at the end is ignored: 30 bytes of 14-byte entries give two
      // colours and leave 2 bytes.
      for (size_t at = 0; at + entry <= block.size(); at += entry)
        d->colors.push_back(RGB(block[at], block[at + 2], block[at + 4]));
      return 0;
    }
    if (tag == Tag("HANO")) {
      // The mark records that the tag was there, even if its block is empty or its read fails.
      // chtConvertMacChartItem later holds the block's size against the counts.
      d->hasValues = true;
      return ReadBlock(file, &d->values);
    }
    if (tag == Tag("HAXT")) {
      d->hasXLabels = true;
      return ReadBlock(file, &d->xLabels);
    }
    if (tag == Tag("HAYT")) {
      d->hasYLabels = true;
      return ReadBlock(file, &d->yLabels);
    }
    if (tag == Tag("NFF1")) return ReadNumberFormat(file, &d->formats[0]);
    if (tag == Tag("NFF2")) return ReadNumberFormat(file, &d->formats[1]);
    // These positions match kStyleIndexes in ApplyMac, which gives text i to selector
    // kStyleIndexes[i].
    const DWORD styles[4] = {Tag("TSTL"), Tag("TSNO"), Tag("TSHD"), Tag("TSLG")};
    for (int i = 0; i < 4; ++i)
      if (tag == styles[i]) return ReadTextStyle(file, &d->texts[static_cast<size_t>(i)]);
    if (tag == Tag("STNM")) return ReadText(file, &d->name, 32);
    return spTagPayloadSize(file, tag);
  });
}

// The item's chart record, made with fresh element styles when it has none.
qxChart* RecordOf(qxItem* item) {
  if (item->chart == nullptr) {
    auto* chart = static_cast<qxChart*>(objAlloc(type_code::kChart));
    if (chart == nullptr) return nullptr;
    // The record is linked to the item after its styles are in place. If they cannot be made, the
    // record is freed and the item still has no chart.
    if (!chtResetElementStyles(chart)) {
      chtFreeChartRecord(chart);
      return nullptr;
    }
    item->chart = reinterpret_cast<qxObject*>(chart);
  }
  return reinterpret_cast<qxChart*>(item->chart);
}

// Shared by the three item readers. The description is read into a local owner first, so a failed
// read frees it and leaves the item, its record and any earlier description unchanged. Reading
// just stores the description in its slot; one of the converters makes the chart from it later.
template <class Description>
LONG ReadItemDescription(LONG file, qxItem* item, int slot, LONG (*reader)(LONG, Description*)) {
  if (item == nullptr) return CHT_FAIL(engine_message::kDataMissing);
  std::unique_ptr<Description> description(new (std::nothrow) Description);
  if (description == nullptr) return CHT_FAIL(engine_message::kNoMemory);
  if (LONG r = reader(file, description.get())) return r;
  qxChart* chart = RecordOf(item);
  if (chart == nullptr) return CHT_FAIL(engine_message::kNoMemory);
  // A second description of the same kind replaces the first, which the record owns.
  delete chart->older[slot];
  chart->older[slot] = description.release();
  // The item's kind is the low byte of its type; the bits above it are kept.
  item->type = (item->type & ~DWORD{0xFF}) | item_kind::kChart;
  return 0;
}

// Attributes through the chart's attribute switch; integers of every width
// come from the low bytes of one 64-bit value.
void Set(chtChart* c, LONG code, LONG selector, long long value) {
  ::chtSetAttr(c, code, selector, &value, sizeof value);
}
// The eight bytes must be those of a double. Passing the number through Set would turn it into an
// integer first, so 2.5 would arrive as 2.
void SetDouble(chtChart* c, LONG code, LONG selector, double value) {
  ::chtSetAttr(c, code, selector, &value, sizeof value);
}

bool Bit(unsigned word, int bit) { return ((word >> bit) & 1) != 0; }

qxColor Color(COLORREF rgb) {
  qxColor c{};
  clrSetRGB(&c, rgb);
  return c;
}

void FillAndLine(qxItemStyle* style, COLORREF rgb) {
  // A record may lack a style, and that element is then left alone. Colour 0 is the fill and
  // colour 2 the line.
  if (style == nullptr) return;
  style->colors[0] = style->colors[2] = Color(rgb);
}

// The table works mostly as a filter: the listed types stay as they are, except 256, which becomes
// 513, that is 0x0201 or CHT_COLUMN with CHT_PICTOGRAPH. An unlisted number gives the chart's
// current type instead of reaching the chart.
uint16_t ConvertedType(uint16_t old, uint16_t current) {
  static constexpr uint16_t kTable[24][2] = {
      {1, 1},           {2, 2},           {0x4001, 0x4001}, {0x4002, 0x4002}, {5, 5},           {8, 8},
      {6, 6},           {4, 4},           {7, 7},           {3, 3},           {0x4003, 0x4003}, {0x8006, 0x8006},
      {0x8007, 0x8007}, {0xC003, 0xC003}, {0x9004, 0x9004}, {0x8001, 0x8001}, {0xA001, 0xA001}, {0x8003, 0x8003},
      {0x8004, 0x8004}, {0xC001, 0xC001}, {0x8002, 0x8002}, {0xC002, 0xC002}, {0xA002, 0xA002}, {256, 513}};
  for (const auto& row : kTable)
    if (row[0] == old) return row[1];
  return current;
}

// Brings an angle into 0 to 359. A description's rotation of 30 is passed in as -30 and comes out
// as 330.
int Wrapped(int degrees) {
  while (degrees < 0) degrees += 360;
  while (degrees >= 360) degrees -= 360;
  return degrees;
}

// Applying a "GRPC" description to a chart and its record's element styles.
void ApplyGrpc(chtChart* c, qxChart* record, const chtGrpcDescription& d) {
  // The colour table is used by position: 0 for one text element, 1 for eight series styles, 2 to
  // 8 for the seven texts further down, and 9 onwards for the styles before kChartSeriesStyles.
  // That constant must not exceed 32, as the table ends at index 40.
  FillAndLine(record->styles[kChartTextStyles + 1], d.colors[0]);
  for (int i = 0; i < 8; ++i) FillAndLine(record->styles[kChartSeriesStyles + i], d.colors[1]);
  for (int i = 0; i < kChartSeriesStyles; ++i) FillAndLine(record->styles[i], d.colors[static_cast<size_t>(9 + i)]);
  const uint16_t type = ConvertedType(d.type, c->type);
  Set(c, 1, 0, type);
  // The converted type decides, and just its low byte, so a pie with the CHT_3D flag (0x8007)
  // counts as a pie too.
  const bool pie = (type & 0xFF) == 7;
  if (pie) {
    // The sign of the second perspective value does not matter here: 40 and -40 both give (100 -
    // 40) / 2 = 30.
    Set(c, 61, 0, (100 - std::abs(d.perspective[1])) / 2);
    Set(c, 62, 0, d.gd);
    Set(c, 59, 0, 100 - d.pr);
    Set(c, 58, 0, d.pieStart % 360);
    Set(c, 64, 0, d.cw);
  } else {
    Set(c, 51, 0, d.gd);
    Set(c, 52, 0, d.gw);
    Set(c, 53, 0, d.sw);
    Set(c, 54, 0, d.sd);
    // The byte can reach 255, so it is capped before it is turned round: 30 gives 70, and 150
    // gives 0 instead of -50. One stored value serves all three attributes.
    for (LONG code : {55, 56, 57}) Set(c, code, 0, 100 - std::min<int>(d.lt, 100));
  }
  Set(c, 68, 0, Bit(d.axisFlags[0], 1));
  Set(c, 67, 0, Bit(d.axisFlags[1], 1));
  Set(c, 66, 0, Bit(d.axisFlags[2], 1));
  Set(c, 69, 0, Bit(d.flags, 5));
  Set(c, 70, 0, Bit(d.flags, 6));
  Set(c, 71, 0, Bit(d.flags, 11));
  // Entry i of both tables goes with fonts[i] of ReadGrpc. Entry 3 has a font but no title, hence
  // the -1.
  static constexpr LONG kTextIndexes[7] = {1, 2, 4, 8, 528, 1056, 128};
  static constexpr int kTitleOf[7] = {0, 1, 2, -1, 3, 4, 5};
  for (int i = 0; i < 7; ++i) {
    if (kTitleOf[i] >= 0) {
      char text[50] = {};
      // Titles were read with up to 255 characters but the chart holds 50 bytes, so at most 49
      // characters and a terminator are kept. An empty title is written as well and clears the
      // chart's text.
      lstrcpynA(text, d.titles[static_cast<size_t>(kTitleOf[i])].c_str(), sizeof text);
      ::chtSetAttr(c, 6, kTextIndexes[i], text, sizeof text);
    }
    // Without a font tag the text keeps the chart's own face, size, colour and style. The colours
    // read from the file therefore reach just those texts whose font was given.
    if (!d.fontGiven[static_cast<size_t>(i)]) continue;
    const LOGFONTA& f = d.fonts[static_cast<size_t>(i)];
    char face[32] = {};
    lstrcpynA(face, f.lfFaceName, sizeof face);
    ::chtSetAttr(c, 123, kTextIndexes[i], face, sizeof face);
    // A LOGFONT height can be negative when it means character height, and the chart wants the
    // size alone: -12 becomes 12.
    Set(c, 124, kTextIndexes[i], std::abs(f.lfHeight));
    Set(c, 125, kTextIndexes[i], static_cast<long long>(d.colors[static_cast<size_t>(2 + i)]));
    // 400 is the normal weight, so anything heavier, such as 700, counts as bold.
    Set(c, 128, kTextIndexes[i], f.lfWeight > 400);
    Set(c, 127, kTextIndexes[i], f.lfItalic != 0);
    Set(c, 126, kTextIndexes[i], f.lfUnderline != 0);
  }
  if (pie) {
    Set(c, 85, 0, 0);
  } else {
    Set(c, 85, 0, Bit(d.flags, 4));
    if (Bit(d.flags, 4)) {
      Set(c, 90, 0, static_cast<int8_t>(-d.perspective[0]));
      Set(c, 91, 0, static_cast<int8_t>(-d.perspective[1]));
    } else {
      // The description turns the other way from the chart, so each angle is negated and then
      // brought back into range.
      for (int i = 0; i < 3; ++i) Set(c, 86 + i, 0, Wrapped(-d.rotation[i]));
    }
  }
  // 0x840 shares no bit with the three axis selectors below (0x210, 0x420 and 0x80), so the loop
  // does not undo these two switches.
  Set(c, 23, 0x840, 0);
  Set(c, 24, 0x840, 0);
  static constexpr LONG kAxes[3] = {528, 1056, 128};
  for (int a = 0; a < 3; ++a) {
    const unsigned f = d.axisFlags[a];
    const LONG axis = kAxes[a];
    // Flag bits 2 to 5 line up with attributes 26 to 29, which is why the code is 24 + bit.
    for (int bit = 2; bit <= 5; ++bit) Set(c, 24 + bit, axis, Bit(f, bit));
    Set(c, 23, axis, Bit(f, 9));
    Set(c, 24, axis, Bit(f, 0));
    if (a == 0 && (type & 0xFF) == 2) Set(c, 25, axis, 1);
    // Four pairs follow, ruled by bits 7, 8, 11 and 12. A set bit turns the automatic choice on
    // and the stored number is not written; a clear bit turns it off and writes the number. With
    // flags of 0x0180 both limits stay automatic while the low and high values are applied.
    Set(c, 39, axis, Bit(f, 7));
    if (!Bit(f, 7)) SetDouble(c, 41, axis, d.minimum[a]);
    Set(c, 40, axis, Bit(f, 8));
    if (!Bit(f, 8)) SetDouble(c, 42, axis, d.maximum[a]);
    Set(c, 32, axis, Bit(f, 11));
    if (!Bit(f, 11)) Set(c, 30, axis, d.low[a]);
    Set(c, 33, axis, Bit(f, 12));
    if (!Bit(f, 12)) Set(c, 31, axis, d.high[a]);
  }
  Set(c, 80, 0, Bit(d.flags, 0));
  Set(c, 79, 0, Bit(d.flags, 1));
  // Attributes 83 and 65 are the inverse of their bits, unlike their neighbours: a flags word of 0
  // switches both on.
  Set(c, 83, 0, !Bit(d.flags, 2));
  Set(c, 65, 0, !Bit(d.flags, 3));
  Set(c, 81, 0, Bit(d.flags, 13));
  Set(c, 82, 0, Bit(d.flags, 12));
  Set(c, 84, 0, Bit(d.flags, 15));
  Set(c, 44, 0, Bit(d.flags, 7));
  Set(c, 45, 0, Bit(d.flags, 8));
  Set(c, 46, 0, Bit(d.flags, 10));
  Set(c, 49, 0, d.legendLines);
  // Translates the description's legend position into the chart's. The mask keeps the index inside
  // the eight entries: position 3 gives 9, and so does 11, since 11 & 7 is 3.
  static constexpr uint8_t kPositions[8] = {0, 2, 1, 9, 5, 6, 4, 8};
  Set(c, 48, 0, kPositions[d.legendPosition & 7]);
  Set(c, 92, 0, d.panelSwitches[0] != 0);
  Set(c, 93, 0, d.panelSwitches[1] != 0);
  for (int i = 0; i < 3; ++i) Set(c, 94 + i, 0, d.panelValues[i] & 0xFF);
}

// The description's pictograph joins the presentation and serves every
// series of the plot range; a set switch makes the chart a pictograph chart
// of the cut kind.
void ApplyGrpcPictograph(chtChart* c, const chtGrpcDescription& d, qxPresentation* presentation) {
  qxPictograph* pictograph = d.pictograph;
  if (pictograph == nullptr || presentation == nullptr) return;
  // Joining the presentation also passes on ownership, as the description's destructor frees a
  // pictograph that has no presentation. One that already belongs to a presentation is not added
  // twice.
  if (pictograph->presentation == nullptr) objAddSlidePair(presentation, pictograph);
  // 514 is 0x0202, CHT_BAR with CHT_PICTOGRAPH. It replaces the type ApplyGrpc has set, so this
  // function must run after that one.
  if (pictograph->zero != 0) Set(c, 1, 0, 514);
  // The range includes both its ends, hence the + 1: columns 0 to 4 are five. The larger side is
  // used, so the loop covers the series whether they lie in rows or in columns, up to 50.
  const LONG columns = d.range.right - d.range.left + 1, rows = d.range.bottom - d.range.top + 1;
  const DWORD number = objPictographNumber(pictograph);
  for (LONG i = 0; i < std::min<LONG>(std::max(columns, rows), 50); ++i) {
    Set(c, 121, i, number);
    Set(c, 118, i, d.cs);
    Set(c, 119, i, d.cc);
    SetDouble(c, 120, i, d.unitsPerImage);
  }
}

// Applying a "GRAF" description; false for a kind that gives no chart.
bool ApplyMac(chtChart* c, qxChart* record, const chtMacDescription& d) {
  // The description measures on a scale of 0 to 15 and the chart in percent. For 5, sp gives 100 -
  // 33 = 67 and pc gives 33; the division drops fractions.
  const auto sp = [](int v) { return 100 - v * 100 / 15; };
  const auto pc = [](int v) { return v * 100 / 15; };
  const bool depth = d.depth != 0;
  // Slot i becomes attribute 52 + i, and what a kind does not set stays at 100.
  int spacing[6] = {100, 100, 100, 100, 100, 100};  // attributes 52 .. 57
  uint16_t type = 0;
  // A nonzero depth picks the variant with the CHT_3D bit: kind 1 gives 1 or 0x8001. Kinds 3 and 6
  // carry that bit and CHT_DEPTH_SERIES at any depth, while 12, 18, 19 and 20 ignore depth.
  switch (d.kind) {
    case 1: case 4:
      type = d.kind == 1 ? (depth ? 0x8001 : 1) : (depth ? 0x8002 : 2);
      spacing[1] = sp(d.spacing2);
      spacing[0] = sp(d.spacing);
      break;
    case 2: case 5:
      type = d.kind == 2 ? (depth ? 0xC001 : 0x4001) : (depth ? 0xC002 : 0x4002);
      spacing[1] = sp(d.spacing);
      break;
    case 3: case 6:
      type = d.kind == 3 ? 0xA001 : 0xA002;
      spacing[1] = sp(d.spacing);
      spacing[2] = sp(d.spacing2);
      break;
    case 7: type = depth ? 0x8004 : 4; spacing[3] = pc(d.spacing); break;
    case 8: type = depth ? 0xC003 : 0x4003; break;
    case 9: case 10: type = depth ? 0x8007 : 7; break;
    case 12: type = 513; spacing[1] = sp(d.spacing2); break;
    case 18: case 20: type = 6; spacing[4] = spacing[5] = pc(d.spacing); break;
    case 19: type = 5; break;
    // Nothing has been written to the chart or the record yet, so the caller just has to remove
    // the chart it made.
    default: return false;
  }
  Set(c, 1, 0, type);
  for (int i = 0; i < 6; ++i) Set(c, 52 + i, 0, spacing[i]);
  if ((type & 0xFF) == 7) {
    if (depth) {
      // Depth runs on the same scale of 15, so 5 gives 15 for attribute 61 and 30 for 62. A flat
      // pie leaves both as they were.
      Set(c, 61, 0, d.depth * 45 / 15);
      Set(c, 62, 0, d.depth * 90 / 15);
    }
    Set(c, 65, 0, 1);
    Set(c, 85, 0, 0);
  } else {
    Set(c, 85, 0, 1);
  }
  Set(c, 80, 0, Bit(d.cumulative, 0));
  Set(c, 79, 0, Bit(d.cumulative, 1));
  Set(c, 84, 0, d.plotEnabled);
  // 176 is 16 + 32 + 128, the selectors used singly below. This must come before the loop over the
  // axes, which sets 39 and 40 again for 16 and 32 from the description's flags.
  for (LONG code : {39, 40, 32, 33}) Set(c, code, 176, 1);
  const bool xLabels = d.hasXLabels;
  struct Axis {
    LONG index;
    unsigned flags;
    LONG wide;
    int32_t minimum, maximum;
    bool labels;
  };
  // The limits were read in the order LOM2, LOX2, LOMN, LOMX, so the category axis takes the first
  // two and the value axis the last two. Category labels also need a label block to have been
  // present.
  const Axis axes[2] = {{16, d.categoryFlags, 68, d.limits[0], d.limits[1], xLabels},
                        {32, d.valueFlags, 67, d.limits[2], d.limits[3], true}};
  for (const Axis& a : axes) {
    Set(c, 28, a.index, Bit(a.flags, 0));
    Set(c, 29, a.index, Bit(a.flags, 1));
    Set(c, 26, a.index, Bit(a.flags, 2));
    Set(c, 27, a.index, Bit(a.flags, 3));
    Set(c, a.wide, 0, Bit(a.flags, 6));
    Set(c, 24, a.index, a.labels && Bit(a.flags, 7));
    // These bits mean the opposite of those in ApplyGrpc: a set bit 4 or 5 says the description
    // has its own limit, which turns the automatic choice off and writes the number.
    Set(c, 39, a.index, !Bit(a.flags, 4));
    if (Bit(a.flags, 4)) SetDouble(c, 41, a.index, a.minimum);
    Set(c, 40, a.index, !Bit(a.flags, 5));
    if (Bit(a.flags, 5)) SetDouble(c, 42, a.index, a.maximum);
  }
  Set(c, 66, 0, Bit(d.chartFlags, 6));
  // The flag alone is not enough: the kind must not be 12 and there must be category labels.
  // Otherwise the three attributes keep the chart's values.
  if (Bit(d.chartFlags, 7) && d.kind != 12 && xLabels) {
    for (LONG code : {44, 48, 49}) Set(c, code, 0, 1);
  }
  Set(c, 24, 128, 0);
  Set(c, 23, 128, 0);
  Set(c, 70, 0, 0);
  Set(c, 71, 0, 0);
  // Without a name both the title text and its switch, attribute 69, stay as the chart has them.
  if (!d.name.empty()) {
    char title[50] = {};
    lstrcpynA(title, d.name.c_str(), sizeof title);
    ::chtSetAttr(c, 6, 1, title, sizeof title);
    Set(c, 69, 0, 1);
  }
  static constexpr LONG kStyleIndexes[4] = {1, 1056, 528, 8};
  for (size_t i = 0; i < 4; ++i) {
    const chtOlderTextStyle& t = d.texts[i];
    if (!t.given) continue;
    Set(c, 124, kStyleIndexes[i], t.size);
    Set(c, 125, kStyleIndexes[i], static_cast<long long>(t.color));
    // Bits 0, 1 and 2 are bold, italic and underline, the reverse of chtTextAttrs::style, so the
    // byte cannot be copied whole. A style of 5 gives bold and underline. The table descriptions
    // use the same order.
    Set(c, 128, kStyleIndexes[i], Bit(t.style, 0));
    Set(c, 127, kStyleIndexes[i], Bit(t.style, 1));
    Set(c, 126, kStyleIndexes[i], Bit(t.style, 2));
  }
  // Format 0 goes to selector 96, which is 32 + 64, and format 1 to selector 16, the category axis
  // above.
  const LONG formatIndexes[2] = {96, 16};
  for (int i = 0; i < 2; ++i) {
    const chtOlderNumberFormat& f = d.formats[i];
    // At most 7 places are taken over, so a stored 12 becomes 7. The same number serves attributes
    // 7 and 9.
    Set(c, 7, formatIndexes[i], std::min<int>(f.places, 7));
    Set(c, 9, formatIndexes[i], std::min<int>(f.places, 7));
    Set(c, 17, formatIndexes[i], 1);
    Set(c, 11, formatIndexes[i], f.kind == 1);
    Set(c, 10, formatIndexes[i], f.kind == 2);
    Set(c, 15, formatIndexes[i], f.negative);
    Set(c, 8, formatIndexes[i], !f.currencyFirst);
  }
  Set(c, 50, 0, 100);
  Set(c, 51, 0, 100);
  for (LONG code : {72, 73, 74}) Set(c, code, 0, 0);
  // Four steps for each unit of depth, in opposite directions: a depth of 10 gives 40 here and -40
  // for attribute 90.
  Set(c, 91, 0, d.depth * 60 / 15);
  Set(c, 90, 0, -(d.depth * 60 / 15));
  Set(c, 92, 0, d.panel[0] != 0);
  Set(c, 93, 0, d.panel[1] != 0);
  Set(c, 95, 0, d.panel[2] & 0xFF);
  Set(c, 96, 0, d.panel[3] & 0xFF);
  Set(c, 94, 0, d.panelByte);
  if (!d.colors.empty()) {
    FillAndLine(record->styles[kChartTextStyles + 1], d.colors[0]);
    const size_t series = std::min<size_t>(d.colors.size(), 32);
    // Colour 0 has been used above, so colour i belongs to style i - 1: five colours reach styles
    // 0 to 3. The cap of 32 stops at style 30. Just the fill changes here, not the line.
    for (size_t i = 1; i < series; ++i) {
      if (qxItemStyle* style = record->styles[i - 1]) style->colors[0] = Color(d.colors[i]);
    }
  }
  return true;
}

// Gives null when any link from the item through its page to the presentation is absent, or when
// the presentation has no chart engine. The converters treat that as nothing to convert.
chtDocument* DocumentOfItem(qxItem* item) {
  qxPresentation* p = item != nullptr && item->page != nullptr ? item->page->presentation : nullptr;
  return p != nullptr ? static_cast<chtDocument*>(p->chartEngine) : nullptr;
}

// A data chart of the document bound to the sheet, owned by the record.
chtChart* NewBoundChart(chtDocument* document, uint32_t sheet, qxChart* record, qxItem* item) {
  chtChart* chart = nullptr;
  // The new chart is made before the old one goes, so a failure here leaves the record with the
  // chart it had.
  if (document == nullptr || ::chtNewChart(document, &chart, sheet) != CHT_OK) return nullptr;
  chtSetItemOwned(chart, 1);
  // A chart the record held before goes; the converted one takes its place.
  if (auto* previous = static_cast<chtChart*>(record->instance)) {
    chtDocument* owner = chtOwner(previous);
    // A chart with an owner is removed through its document, which keeps the document's list in
    // step. Direct deletion is for a chart without an owner or one the document did not delete.
    if (owner == nullptr || ::chtDelete(owner, previous) != CHT_OK) delete previous;
  }
  record->instance = chart;
  record->item = item;
  // The link runs both ways: the record holds the chart as its instance, and the chart finds its
  // element styles through the record.
  chart->hostRecord = record;
  return chart;
}

void SetRange(chtChart* c, const RECT& r) {
  const LONG range[4] = {r.left, r.top, r.right, r.bottom};
  // The range must be set before the load that follows it. The converters call this after their
  // attributes, so the data is read with settings such as attribute 83 already in place.
  chtSetDataRange(c, range);
  chtLoadDatasheetData(c);
}

void MakeChartItem(qxItem* item) { item->type = (item->type & ~DWORD{0xFF}) | item_kind::kChart; }

template <class Description>
Description* DescriptionOf(qxItem* item, int slot) {
  // The cast checks the real type, so an empty slot and a slot with another kind of description
  // both give null.
  auto* record = item != nullptr ? reinterpret_cast<qxChart*>(item->chart) : nullptr;
  return record != nullptr ? dynamic_cast<Description*>(record->older[slot]) : nullptr;
}

// The converters call this last, because their own pointer leads to the object deleted here.
// Clearing the slot means a later conversion finds nothing to do.
void DropDescription(qxChart* record, int slot) {
  delete record->older[slot];
  record->older[slot] = nullptr;
}

// The length-prefixed labels of a "HAXT" or "HAYT" block, zero bytes between
// them skipped; false when one runs past the block.
bool Labels(std::span<const uint8_t> block, std::vector<std::string>* out) {
  size_t at = 0;
  while (at < block.size()) {
    if (block[at] == 0) {
      ++at;
      continue;
    }
    // Each label is a length byte followed by its characters: 3 a b c 0 2 d e gives "abc" and
    // "de". The length is compared with what is left, so a 5 with four bytes behind it returns
    // false. Labels found before that stay in the vector.
    const size_t length = block[at++];
    if (length > block.size() - at) return false;
    out->emplace_back(reinterpret_cast<const char*>(block.data() + at), length);
    at += length;
  }
  return true;
}

}  // namespace

extern "C" LONG spReadItemChartInfo(LONG file, qxItem* item) {
  return ReadItemDescription<chtGrpcDescription>(file, item, older_chart::kGrpc, ReadGrpc);
}

extern "C" LONG spReadItemMacChart(LONG file, qxItem* item) {
  const LONG r = ReadItemDescription<chtMacDescription>(file, item, older_chart::kGraf, ReadMac);
  // A failed read passes null, so the mark is not put on an older description that still sits in
  // the slot.
  if (auto* d = DescriptionOf<chtMacDescription>(r == 0 ? item : nullptr, older_chart::kGraf)) d->onItem = true;
  return r;
}

extern "C" LONG spReadItemTableInfo(LONG file, qxItem* item) {
  return ReadItemDescription<chtTableDescription>(file, item, older_chart::kTable, ReadTable);
}

extern "C" LONG chtConvertGrpcItem(qxItem* item) {
  auto* d = DescriptionOf<chtGrpcDescription>(item, older_chart::kGrpc);
  chtDocument* document = DocumentOfItem(item);
  // The one status covers each cause of refusal. The description stays in its slot, and the item
  // is unchanged.
  if (d == nullptr || d->damaged || document == nullptr) return CHT_NO_MEMORY;
  auto* record = reinterpret_cast<qxChart*>(item->chart);
  const uint32_t sheet = chtFindDatasheetById(document, d->sheetId);
  chtChart* chart = NewBoundChart(document, sheet, record, item);
  if (chart == nullptr) return CHT_NO_MEMORY;
  ApplyGrpc(chart, record, *d);
  ApplyGrpcPictograph(chart, *d, item->page->presentation);
  SetRange(chart, d->range);
  if (d->pictograph != nullptr) chtSetMissingPictographs(chart, objPictographNumber(d->pictograph));
  // The pointer is cleared before the slide is freed, so the item does not keep an address that is
  // gone.
  if (item->groupContents != nullptr) objFreeSlide(std::exchange(item->groupContents, nullptr));
  MakeChartItem(item);
  DropDescription(record, older_chart::kGrpc);
  return CHT_OK;
}

extern "C" LONG chtConvertTableItem(qxItem* item) {
  auto* d = DescriptionOf<chtTableDescription>(item, older_chart::kTable);
  chtDocument* document = DocumentOfItem(item);
  if (d == nullptr || document == nullptr) return CHT_NO_MEMORY;
  auto* record = reinterpret_cast<qxChart*>(item->chart);
  const uint32_t sheet = chtFindDatasheetById(document, d->sheetId);
  if (sheet == 0) {
    // A table without its datasheet shows no chart.
    chtFreeChartData(std::exchange(item->chart, nullptr));
    return CHT_OK;
  }
  chtChart* chart = NewBoundChart(document, sheet, record, item);
  if (chart == nullptr) return CHT_NO_MEMORY;
  Set(chart, 1, 0, CHT_TABLE);
  qxItemStyle* background = record->styles[kChartLegendStyles + 4];
  if (background != nullptr) {
    background->colors[0] = Color(d->backgroundFill);
    background->colors[2] = Color(d->backgroundFrame);
  }
  for (int i = 0; i < 4; ++i) FillAndLine(record->styles[kChartLegendStyles + i], d->lines[i]);
  // The one stored margin serves both directions, and the attribute takes the two numbers together
  // as 8 bytes.
  const int32_t margin[2] = {d->margin, d->margin};
  ::chtSetAttr(chart, 108, 0, margin, sizeof margin);
  Set(chart, 105, 0, d->frameSwitch);
  Set(chart, 84, 0, d->plotEnabled);
  Set(chart, 83, 0, d->transpose);
  Set(chart, 81, 0, d->columnLabels);
  Set(chart, 82, 0, d->rowLabels);
  // One flag bit switches four attributes together; bit 1 rules attribute 104 alone.
  for (LONG code : {102, 106, 103, 107}) Set(chart, code, 0, Bit(d->flags, 0));
  Set(chart, 104, 0, Bit(d->flags, 1));
  char title[50] = {};
  lstrcpynA(title, d->name.c_str(), sizeof title);
  ::chtSetAttr(chart, 6, 1, title, sizeof title);
  Set(chart, 69, 0, !d->name.empty());
  for (LONG code : {70, 71, 44}) Set(chart, code, 0, 0);
  static constexpr LONG kIndexes[4] = {0x2000, 0x4000, 0x100, 1};
  for (size_t i = 0; i < 4; ++i) {
    const chtOlderTextStyle& t = d->texts[i];
    char face[32] = {};
    lstrcpynA(face, t.face.c_str(), sizeof face);
    ::chtSetAttr(chart, 123, kIndexes[i], face, sizeof face);
    Set(chart, 124, kIndexes[i], t.size);
    Set(chart, 125, kIndexes[i], static_cast<long long>(t.color));
    Set(chart, 128, kIndexes[i], Bit(t.style, 0));
    Set(chart, 127, kIndexes[i], Bit(t.style, 1));
    Set(chart, 126, kIndexes[i], Bit(t.style, 2));
  }
  SetRange(chart, d->range);
  if (item->groupContents != nullptr) objFreeSlide(std::exchange(item->groupContents, nullptr));
  MakeChartItem(item);
  DropDescription(record, older_chart::kTable);
  return CHT_OK;
}

extern "C" LONG chtConvertMacChartItem(qxItem* item) {
  auto* d = DescriptionOf<chtMacDescription>(item, older_chart::kGraf);
  chtDocument* document = DocumentOfItem(item);
  // This converter answers 1 for success and 0 for failure, unlike the other two, which return a
  // chart status.
  if (d == nullptr || !d->hasValues || document == nullptr) return 0;
  // Counts and blocks from the file must hold what they claim.
  if (d->columns < 0 || d->rows < 0) return 0;
  const size_t count = static_cast<size_t>(d->columns) * static_cast<size_t>(d->rows);
  // Each value takes 8 bytes, so 3 columns by 4 rows need at least 96. Extra bytes are ignored.
  if (d->values.size() < count * 8) return 0;
  std::vector<std::string> xLabels, yLabels;
  // The labels are taken apart before the datasheet is made, so a bad label block leaves nothing
  // to remove.
  if (!Labels(d->xLabels, &xLabels) || !Labels(d->yLabels, &yLabels)) return 0;

  auto* record = reinterpret_cast<qxChart*>(item->chart);
  uint32_t sheet = 0;
  if (chtNewDatasheet(document, &sheet) != CHT_OK) return 0;
  const bool transposed = !d->notTransposed;
  // In the sheet m is the number of columns and n the number of rows. The values keep their order
  // in the block either way; transposing changes how many go into one sheet row, and the two label
  // sets change places with it.
  const LONG m = transposed ? d->columns : d->rows;
  const LONG n = transposed ? d->rows : d->columns;
  const std::vector<std::string>& rowLabels = transposed ? yLabels : xLabels;
  const std::vector<std::string>& columnLabels = transposed ? xLabels : yLabels;
  // Row 0 and column 0 are kept for labels, so values start at 1. With m of 4, value 5 goes to row
  // 2, column 2. If either count is 0 the loop does not run, and nothing is divided by zero.
  for (LONG k = 0; k < m * n; ++k) {
    uint64_t bits = 0;
    // The first byte is the most significant, whatever the machine's own order. The bytes 3F F0
    // and six zeros become 1.0 once the bits are copied into the double.
    for (int b = 0; b < 8; ++b) bits = bits << 8 | d->values[static_cast<size_t>(k) * 8 + b];
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    chtSetCell(sheet, 1 + k / m, 1 + k % m, value, nullptr);
  }
  for (size_t i = 0; i < rowLabels.size(); ++i) chtSetCell(sheet, static_cast<LONG>(i + 1), 0, 0, rowLabels[i].c_str());
  for (size_t i = 0; i < columnLabels.size(); ++i)
    chtSetCell(sheet, 0, static_cast<LONG>(i + 1), 0, columnLabels[i].c_str());
  chtChart* chart = NewBoundChart(document, sheet, record, item);
  if (chart == nullptr) {
    // The sheet was made for this chart alone, so it goes when the chart cannot be made.
    chtDeleteDatasheet(document, sheet);
    return 0;
  }
  Set(chart, 83, 0, transposed);
  Set(chart, 81, 0, !rowLabels.empty());
  Set(chart, 82, 0, !columnLabels.empty());
  // The range takes in column 0 or row 0 just when there are labels to go there. Both label sets
  // with m of 4 and n of 3 give 0, 0, 4, 3; without labels it starts at 1, 1.
  const RECT range{rowLabels.empty() ? 1 : 0, columnLabels.empty() ? 1 : 0, m, n};
  Set(chart, 80, 0, Bit(d->cumulative, 0));
  Set(chart, 79, 0, Bit(d->cumulative, 1));
  Set(chart, 84, 0, d->plotEnabled);
  if (!ApplyMac(chart, record, *d)) {
    // The record lets go of the chart before it is deleted, and the chart goes before the sheet it
    // is bound to. The description stays in its slot.
    record->instance = nullptr;
    ::chtDelete(document, chart);
    chtDeleteDatasheet(document, sheet);
    return 0;
  }
  SetRange(chart, range);
  if (d->kind == 9 || d->kind == 10) {
    Set(chart, 58, 0, 270);
    // The scale of 15 becomes one of 30, so a spacing of 7 gives 14. This follows SetRange because
    // the loop below needs the chart's series count, and it stops at 50, the size of the chart's
    // explode array.
    const long long explode = d->spacing * 30 / 15;
    for (LONG i = 0; i < std::min<LONG>(chart->rangeSeries, 50); ++i) Set(chart, 60, i, explode);
    if (explode != 0) Set(chart, 63, 0, 1);
  }
  if (item->groupContents != nullptr) objFreeSlide(std::exchange(item->groupContents, nullptr));
  MakeChartItem(item);
  DropDescription(record, older_chart::kGraf);
  return 1;
}

extern "C" LONG spReadDocumentChartInfo(LONG file, DWORD tag, qxPresentation* presentation) {
  const bool grpc = tag == Tag("GRPC");
  // Just the two chart tags are handled here; the payload of another tag is left to
  // spTagPayloadSize.
  if (!grpc && tag != Tag("GRAF")) return spTagPayloadSize(file, tag);
  chtGrpcDescription windows;
  chtMacDescription mac;
  // The list is read in full before the document is looked at, so the stream stands behind it even
  // if there is nowhere to put the chart. Both descriptions are locals, and leaving the function
  // frees a pictograph that joined no presentation.
  if (LONG r = grpc ? ReadGrpc(file, &windows) : ReadMac(file, &mac)) return r;
  if (windows.damaged) return chtStatusToEngineError(CHT_NO_MEMORY);
  chtDocument* document = presentation != nullptr ? static_cast<chtDocument*>(presentation->chartEngine) : nullptr;
  if (document == nullptr) return CHT_FAIL(engine_message::kDataMissing);
  auto* record = static_cast<qxChart*>(objAlloc(type_code::kChart));
  if (record == nullptr || !chtResetElementStyles(record)) {
    chtFreeChartRecord(record);
    return CHT_FAIL(engine_message::kNoMemory);
  }
  chtChart* format = nullptr;
  // The result is a format chart, not one bound to a datasheet, so neither a range nor data is set
  // further down.
  if (const LONG status = chtNewFormat(document, &format); status != CHT_OK) {
    chtFreeChartRecord(record);
    return chtStatusToEngineError(status);
  }
  chtSetItemOwned(format, 1);
  record->instance = format;
  format->hostRecord = record;
  if (grpc) {
    ApplyGrpc(format, record, windows);
    // "SHMI", "SHTI", "SHTO", "SHMO" from 32000ths to 16.16.
    for (int i = 0; i < 4; ++i) Set(format, 97 + i, 0, static_cast<long long>(windows.margins[i]) * 65536 / 32000);
    ApplyGrpcPictograph(format, windows, presentation);
    if (windows.pictograph != nullptr) chtSetMissingPictographs(format, objPictographNumber(windows.pictograph));
  } else if (!ApplyMac(format, record, mac)) {
    // A Macintosh kind that draws no chart leaves no format chart behind.
    chtFreeChartData(reinterpret_cast<qxObject*>(record));
    // A kind without a chart is not a read error, so loading goes on.
    return 0;
  }
  const std::string& name = grpc ? windows.name : mac.name;
  // At most the size of the field is copied, and no terminator with it. Code that reads a name
  // filling the whole field must stop at the field's size.
  std::memcpy(record->name, name.data(), std::min(name.size(), sizeof record->name));
  if (!objAttachClient(record, presentation)) chtFreeChartData(reinterpret_cast<qxObject*>(record));
  return 0;
}

chtGrpcDescription::~chtGrpcDescription() {
  // A pictograph with a presentation belongs to that presentation and must outlive the
  // description.
  if (pictograph != nullptr && pictograph->presentation == nullptr) objFreeSlidePair(pictograph);
}

extern "C" BOOL chtAdoptMacChart(qxItem* member) {
  auto* record = member != nullptr ? reinterpret_cast<qxChart*>(member->chart) : nullptr;
  qxItem* group = member != nullptr ? member->parent : nullptr;
  // The record moves up just when the member holds a "GRAF" description, is the first item of its
  // group, and the group has no chart record yet. In any other case nothing changes.
  if (record == nullptr || record->older[older_chart::kGraf] == nullptr || group == nullptr || group->chart != nullptr ||
      group->groupContents == nullptr || group->groupContents->firstItem != member) {
    return FALSE;
  }
  // The record must hang from the group before conversion, because the converter frees the group's
  // contents, and this member is among them. The exchange leaves a single owner, and the record's
  // item link follows.
  group->chart = std::exchange(member->chart, nullptr);
  record->item = group;
  MakeChartItem(group);
  // The member gives up the chart kind it received when the description was read, so that just the
  // group counts as the chart.
  member->type = (member->type & ~DWORD{0xFF}) | item_kind::kGroup2;
  return TRUE;
}
