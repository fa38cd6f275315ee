// Reading and writing a chart's settings by attribute code.
#include <cmath>
#include <cstring>

#include "chart/chart.h"

namespace {

// Every attribute code resolves to a Field, which gives the address of one chart member, its
// stored width and the widths the caller's buffer uses for reading and writing. chtSetAttr and
// chtGetAttr refuse null arguments and unknown codes, then branch on the code's range. The
// selector is a bit mask for titles, number formats, axes and text attributes, an index for series
// and exploded segments, and is ignored for chart-wide codes. Store and Load then move the value
// between buffer and member. Symbols, titles, face names, series types and the update buffer take
// their own paths, because they need length checks, more than one field or a follow-up step.
enum class Width { Byte, Word, Long, Double, Pair };

// How a field is stored and how the caller's buffer holds it.
struct Field {
  // Null marks a code that has no field, and both entry points test it before they call Store or
  // Load.
  void* at = nullptr;
  Width stored = Width::Byte;
  Width read = Width::Byte;
  Width written = Width::Byte;
  bool asBool = false;
};

// This gives the number of bytes a read puts in the caller's buffer. chtGetAttr compares it with
// the caller's size before loading a number format or axis value.
size_t Bytes(Width w) {
  switch (w) {
    case Width::Byte: return 1;
    case Width::Word: return 2;
    case Width::Long: return 4;
    case Width::Double: return 8;
    case Width::Pair: return 8;
  }
  return 0;
}

// The buffer's value, widened to 64 bits (doubles are copied separately).
long long ReadBuffer(const void* buffer, Width w) {
  // Bytes widen without a sign and words and longs with one: a byte 0xFF gives 255, a word 0xFFFF
  // gives -1. Callers that want an unsigned word cast the result back.
  switch (w) {
    case Width::Byte: return *static_cast<const uint8_t*>(buffer);
    case Width::Word: { int16_t v; std::memcpy(&v, buffer, 2); return v; }
    default: { int32_t v; std::memcpy(&v, buffer, 4); return v; }
  }
}

void Store(const Field& f, const void* buffer) {
  // Eight-byte fields have the same layout in the buffer and in the chart, so they are copied
  // whole and skip the integer conversion and asBool.
  if (f.stored == Width::Double || f.stored == Width::Pair) {
    std::memcpy(f.at, buffer, 8);
    return;
  }
  long long v = ReadBuffer(buffer, f.written);
  // The test runs on the full value before it is narrowed. A long of 256 stored into a byte
  // becomes 1 with asBool, but 0 without it, since only the low eight bits are kept.
  if (f.asBool) v = v != 0;
  switch (f.stored) {
    case Width::Byte: *static_cast<uint8_t*>(f.at) = static_cast<uint8_t>(v); break;
    case Width::Word: { auto w = static_cast<int16_t>(v); std::memcpy(f.at, &w, 2); break; }
    default: { auto l = static_cast<int32_t>(v); std::memcpy(f.at, &l, 4); break; }
  }
}

// This is the reverse of Store: the member is widened from its stored width, then narrowed to the
// read width. A switch byte of 1 therefore fills four buffer bytes as the long 1. Stored words
// keep their sign, stored bytes are taken as 0 to 255.
void Load(const Field& f, void* buffer) {
  if (f.stored == Width::Double || f.stored == Width::Pair) {
    std::memcpy(buffer, f.at, 8);
    return;
  }
  long long v = 0;
  switch (f.stored) {
    case Width::Byte: v = *static_cast<const uint8_t*>(f.at); break;
    case Width::Word: { int16_t w; std::memcpy(&w, f.at, 2); v = w; break; }
    default: { int32_t l; std::memcpy(&l, f.at, 4); v = l; break; }
  }
  switch (f.read) {
    case Width::Byte: *static_cast<uint8_t*>(buffer) = static_cast<uint8_t>(v); break;
    case Width::Word: { auto w = static_cast<int16_t>(v); std::memcpy(buffer, &w, 2); break; }
    default: { auto l = static_cast<int32_t>(v); std::memcpy(buffer, &l, 4); break; }
  }
}

// The buffer has exactly the member's own width in both directions, so a byte attribute takes one
// byte from the caller and not a long.
Field Plain(void* at, Width w) { return {at, w, w, w, false}; }
// Read as 32 bits, written from 32 bits into a byte.
Field Switch(uint8_t* at) { return {at, Width::Byte, Width::Long, Width::Long, false}; }
// Laid out like Switch, but every non-zero long is stored as 1, so a later read gives back 0 or 1
// and not the number written.
Field BoolSwitch(uint8_t* at) { return {at, Width::Byte, Width::Long, Width::Long, true}; }

// Chart-wide codes; at == null for codes outside the table.
Field ChartField(chtChart* c, LONG code) {
  // The width chosen in each entry is part of the calling convention as well as of the storage.
  // Changing one changes how many bytes callers must supply and receive for that code.
  switch (code) {
    case 1: return Plain(&c->type, Width::Word);
    case 47: return Plain(c->legend.anchor, Width::Pair);
    case 44: return Switch(&c->legend.show);
    case 45: return Switch(&c->legend.showBox);
    case 46: return Switch(&c->legend.roundedBox);
    case 48: return Plain(&c->legend.position, Width::Byte);
    case 49: return Plain(&c->legend.maxLines, Width::Word);
    case 50: return Plain(&c->segmentDepth, Width::Byte);
    case 51: return Plain(&c->chartDepth, Width::Byte);
    case 52: return Plain(&c->interSeries, Width::Byte);
    case 53: return Plain(&c->interColumnX, Width::Byte);
    case 54: return Plain(&c->interColumnZ, Width::Byte);
    case 55: return Plain(&c->lineThickness, Width::Byte);
    case 56: return Plain(&c->blockSize, Width::Byte);
    case 57: return Plain(&c->bubbleSize, Width::Byte);
    case 58: return Plain(&c->pieStartAngle, Width::Word);
    case 59: return Plain(&c->pieInnerRadius, Width::Byte);
    case 61: return Plain(&c->pieInclination, Width::Byte);
    case 62: return Plain(&c->pieThickness, Width::Byte);
    case 63: return Switch(&c->explodeSegments);
    case 64: return Switch(&c->switch64);
    case 65: return Switch(&c->pieLabelsInside);
    case 66: return Switch(&c->showBackWall);
    case 67: return Switch(&c->showFloor);
    case 68: return Switch(&c->showSideWalls);
    case 69: return Switch(&c->mainTitleShown);
    case 70: return Switch(&c->subtitleShown);
    case 71: return Switch(&c->footnoteShown);
    // Consecutive codes share an array and the offset from the first code is the index: 72, 73 and
    // 74 reach wallThickness[0], [1] and [2]. The rotation and sweep entries work the same way.
    case 72: case 73: case 74: return Plain(&c->wallThickness[code - 72], Width::Long);
    case 75: return Switch(&c->gridOnWallEdges);
    case 76: return Switch(&c->switch76);
    case 77: return Plain(&c->prismCorners, Width::Byte);
    case 78: return Plain(&c->tickLength, Width::Long);
    case 79: return Switch(&c->percent100);
    case 80: return Switch(&c->cumulative);
    case 81: return Switch(&c->labelsInFirstColumn);
    case 82: return Switch(&c->labelsInFirstRow);
    case 83: return Switch(&c->transpose);
    case 84: return Switch(&c->plotEnabled);
    case 85: return Switch(&c->oblique);
    case 86: case 87: case 88: return Plain(&c->rotation[code - 86], Width::Word);
    case 89: return Plain(&c->viewDistance, Width::Long);
    case 90: return Plain(&c->obliqueX, Width::Byte);
    case 91: return Plain(&c->obliqueY, Width::Byte);
    case 92: return Switch(&c->build.firstSweep);
    case 93: return Switch(&c->build.secondSweep);
    case 94: return Plain(&c->build.stepMode, Width::Byte);
    case 95: return Plain(&c->build.firstSweepOrder, Width::Byte);
    case 96: return Plain(&c->build.secondSweepOrder, Width::Byte);
    case 97: case 98: case 99: case 100: return Plain(&c->build.sweep[code - 97], Width::Long);
    case 102: return Switch(&c->table.labelRowLine);
    case 103: return Switch(&c->table.labelColumnLine);
    case 104: return Switch(&c->table.frame);
    case 105: return Switch(&c->table.switch105);
    case 106: return Switch(&c->table.rowLines);
    case 107: return Switch(&c->table.columnLines);
    case 108: return Plain(c->table.pairA, Width::Pair);
    case 109: return Plain(c->table.pairB, Width::Pair);
    case 110: return Switch(&c->gridOnTop);
    case 111: return Plain(&c->attr111, Width::Word);
    case 112: return Plain(&c->areaFill, Width::Word);
    case 113: return Switch(&c->binRound);
    case 114: return Switch(&c->binIncludeBelow);
    case 115: return Switch(&c->binIncludeAbove);
    // The two counts can be written here, but chtAutoscale sets both again from the loaded range,
    // so a written value lasts only until then.
    case 129: return Plain(&c->seriesCount, Width::Long);
    case 130: return Plain(&c->pointCount, Width::Long);
    case 131: return BoolSwitch(&c->alternateLayout);
    case 132: return Plain(&c->heightPercent, Width::Byte);
    case 133: return BoolSwitch(&c->attr133);
    case 134: return Plain(c->attr134, Width::Pair);
    case 135: return BoolSwitch(&c->attr135);
    case 136: return Plain(c->attr136, Width::Pair);
    case 137: return BoolSwitch(&c->ringPerPoint);
    // The member is a byte while callers pass and receive a word, which neither Plain nor Switch
    // describes, so the Field is spelled out.
    case 138: return {&c->pieLabelContent, Width::Byte, Width::Word, Width::Word, false};
    case 139: return BoolSwitch(&c->showMarkers);
    case 140: return BoolSwitch(&c->showSeriesLine);
    case 141: return BoolSwitch(&c->showDropLines);
    case 142: return BoolSwitch(&c->showValueLines);
    case 143: return BoolSwitch(&c->centredPoints);
    case 144: return BoolSwitch(&c->attr144);
    default: return {};
  }
}

// The entries for 116 and 117 serve reads only, because chtSetAttr handles writes of those two
// codes before it gets here. The default stands for 122, the one code left in the range callers
// let through.
Field SeriesField(chtSeries* s, LONG code) {
  switch (code) {
    case 116: return Plain(&s->axis, Width::Byte);
    case 117: return Plain(&s->plotAs, Width::Word);
    case 118: return Switch(&s->optionA);
    case 119: return Switch(&s->optionB);
    case 120: return Plain(&s->value, Width::Double);
    case 121: return Plain(&s->pictograph, Width::Long);
    default: return Plain(&s->optionC, Width::Byte);
  }
}

// The number formats and axes a mask selects, in family order.
template <class F>
void ForFormats(chtChart* c, LONG mask, F f) {
  // Bits 0x10 to 0x80 stand for axes 0 to 3 and 0x100 for the table, so a mask of 0x120 visits
  // axis 1 and then the table. Other bits are ignored, and a mask with none of these visits
  // nothing.
  for (int i = 0; i < 4; ++i)
    if (mask & (0x10 << i)) f(c->axes[i].format);
  if (mask & 0x100) f(c->table.format);
}

// The default stands for 22, since callers pass only 7 to 11 and 15 to 22. The symbol codes 12 to
// 14 go through SetSymbol and GetSymbol instead.
Field FormatField(chtNumberFormat& n, LONG code) {
  switch (code) {
    case 7: return Plain(&n.decimals, Width::Word);
    case 8: return Plain(&n.currencyPosition, Width::Word);
    case 9: return Plain(&n.currencyDecimals, Width::Word);
    case 10: return Switch(&n.isCurrency);
    case 11: return Switch(&n.isPercent);
    case 15: return {&n.negativeCurrencyFormat, Width::Byte, Width::Word, Width::Word, false};
    case 16: return {&n.negativeFormat, Width::Byte, Width::Word, Width::Word, false};
    case 17: return Switch(&n.leadingZero);
    case 18: return Switch(&n.switchA);
    case 19: return Switch(&n.switchB);
    case 20: return Switch(&n.switchC);
    case 21: return Switch(&n.switchD);
    default: return Plain(&n.auxValue, Width::Double);
  }
}

// Only codes 23 to 43 are passed in, so the default is 43. The stored width depends on the code
// alone, which lets callers probe it on any axis, even an empty one.
Field AxisField(chtAxis& a, LONG code) {
  switch (code) {
    case 23: return Switch(&a.titleShown);
    case 24: return Switch(&a.labelsShown);
    case 25: return Switch(&a.labelsPerpendicular);
    case 26: return Switch(&a.ticksInside);
    case 27: return Switch(&a.ticksOutside);
    case 28: return Switch(&a.majorGrid);
    case 29: return Switch(&a.minorGrid);
    case 30: return Plain(&a.divisions, Width::Word);
    case 31: return Plain(&a.minorDivisions, Width::Word);
    case 32: return Switch(&a.autoDivisions);
    case 33: return Switch(&a.autoMinorDivisions);
    case 34: return Switch(&a.goalBand);
    case 35: return Switch(&a.autoGoalMinimum);
    case 36: return Switch(&a.autoGoalMaximum);
    case 37: return Plain(&a.goalMinimum, Width::Double);
    case 38: return Plain(&a.goalMaximum, Width::Double);
    case 39: return Switch(&a.autoMinimum);
    case 40: return Switch(&a.autoMaximum);
    case 41: return Plain(&a.minimum, Width::Double);
    case 42: return Plain(&a.maximum, Width::Double);
    default: return Switch(&a.zeroLine);
  }
}

// The text attribute blocks a mask selects, in family order.
template <class F>
void ForTexts(chtChart* c, LONG mask, F f) {
  // Bits and blocks are paired in a table because they follow no single shift: axis labels begin
  // at 0x200, while 0x100 is the table's cells. When a read selects several blocks, each one
  // overwrites the buffer and the last in this order remains.
  const struct {
    LONG bit;
    chtTextAttrs* attrs;
  } order[] = {{0x1, &c->titleAttrs},          {0x2, &c->subtitleAttrs},        {0x4, &c->footnoteAttrs},
               {0x8, &c->legend.attrs},        {0x10, &c->axes[0].titleAttrs},  {0x20, &c->axes[1].titleAttrs},
               {0x40, &c->axes[2].titleAttrs}, {0x80, &c->axes[3].titleAttrs},  {0x200, &c->axes[0].labelAttrs},
               {0x400, &c->axes[1].labelAttrs}, {0x800, &c->axes[2].labelAttrs}, {0x1000, &c->axes[3].labelAttrs},
               {0x100, &c->table.cellAttrs},   {0x2000, &c->table.rowAttrs},    {0x4000, &c->table.columnAttrs}};
  for (const auto& entry : order)
    if (mask & entry.bit) f(*entry.attrs);
}

template <class F>
void ForTitles(chtChart* c, LONG mask, F f) {
  // The bits agree with those in ForTexts. 0x8 is absent because the legend has text attributes
  // but no title string here, so selecting it alone changes nothing.
  const struct {
    LONG bit;
    char* text;
  } order[] = {{0x1, c->title},          {0x2, c->subtitle},      {0x4, c->footnote},     {0x10, c->axes[0].title},
               {0x20, c->axes[1].title}, {0x40, c->axes[2].title}, {0x80, c->axes[3].title}};
  for (const auto& entry : order)
    if (mask & entry.bit) f(entry.text);
}

// Limits exist only for the digit counts and the format choices. Every other code passes, so
// switches take whatever value the caller gives.
bool InRange(LONG code, long long v) {
  switch (code) {
    case 7: case 9: return v >= 0 && v <= 7;
    case 8: return v >= 0 && v <= 3;
    case 15: return v >= 0 && v <= 10;
    case 16: return v >= 0 && v <= 4;
    default: return true;
  }
}

// Code 12 is the currency symbol of up to seven characters; 13 and 14 keep just the first
// character of the text, so ", " is stored as a comma. A currency symbol that is too long leaves
// the old one in place.
LONG SetSymbol(chtChart* c, LONG code, LONG selector, const void* buffer) {
  const char* text = static_cast<const char*>(buffer);
  LONG result = CHT_OK;
  ForFormats(c, selector, [&](chtNumberFormat& n) {
    if (code == 12) {
      if (std::strlen(text) > 7) result = CHT_TOO_LONG;
      else std::strncpy(n.currencySymbol, text, sizeof n.currencySymbol);
    } else {
      (code == 13 ? n.decimalSymbol : n.groupingSymbol)[0] = text[0];
    }
  });
  // The terminator of every symbol of the chart is kept in place.
  ForFormats(c, 0x1F0, [&](chtNumberFormat& n) {
    // The mask 0x1F0 is the sum of all five format bits, so this pass covers the four axes and the
    // table whatever the selector was.
    if (code == 12) n.currencySymbol[7] = 0;
    else (code == 13 ? n.decimalSymbol : n.groupingSymbol)[1] = 0;
  });
  return result;
}

LONG GetSymbol(chtChart* c, LONG code, LONG selector, void* buffer, LONG size) {
  // Symbols are returned as whole fields with their terminators, so a currency symbol needs 8
  // bytes of room even when it is "$", and the other two need 2.
  if (size < (code == 12 ? 8 : 2)) return CHT_TOO_LONG;
  ForFormats(c, selector, [&](chtNumberFormat& n) {
    if (code == 12) std::memcpy(buffer, n.currencySymbol, 8);
    else std::memcpy(buffer, code == 13 ? n.decimalSymbol : n.groupingSymbol, 2);
  });
  return CHT_OK;
}

// Codes 2 to 5 lie inside the numbering but have no attribute, so they are refused along with
// everything outside 1 to 144.
bool KnownCode(LONG code) { return code == 1 || (code >= 6 && code <= 144); }

}  // namespace

// The last parameter is unnamed and unused: how many bytes are read from the buffer follows from
// the code alone. A mask that selects nothing still returns CHT_OK.
extern "C" LONG chtSetAttr(chtChart* c, LONG code, LONG selector, const void* buffer, LONG) {
  if (c == nullptr || buffer == nullptr || !KnownCode(code)) return CHT_BAD_ARGUMENT;
  if (code == 6) {
    const char* text = static_cast<const char*>(buffer);
    LONG result = CHT_OK;
    ForTitles(c, selector, [&](char* title) {
      // A title of 49 characters is the longest accepted, as its terminator makes 50. A longer one
      // leaves the old title and returns CHT_TOO_LONG.
      if (std::strlen(text) < 50) std::strcpy(title, text);
      else result = CHT_TOO_LONG;
    });
    return result;
  }
  if (code >= 12 && code <= 14) return SetSymbol(c, code, selector, buffer);
  if (code >= 7 && code <= 22) {
    // The width read here has to match the written width in FormatField, or the check would judge
    // a different number from the one stored. Code 22 is a double and has no range. The check
    // comes before the loop, so a refused value changes none of the selected formats.
    if (code != 22 && !InRange(code, ReadBuffer(buffer, (code <= 9 || code == 15 || code == 16) ? Width::Word : Width::Long)))
      return CHT_BAD_ARGUMENT;
    ForFormats(c, selector, [&](chtNumberFormat& n) { Store(FormatField(n, code), buffer); });
    return CHT_OK;
  }
  if (code >= 23 && code <= 43) {
    // Axis limits and goal values are measured into positions: an infinite
    // or undefined one has no position and is refused.
    if (AxisField(c->axes[0], code).stored == Width::Double) {
      double value;
      // The bytes are copied out because the caller's buffer carries no promise of alignment for a
      // double.
      std::memcpy(&value, buffer, sizeof value);
      if (!std::isfinite(value)) return CHT_BAD_ARGUMENT;
    }
    for (int i = 0; i < 4; ++i)
      if (selector & (0x10 << i)) Store(AxisField(c->axes[i], code), buffer);
    return CHT_OK;
  }
  if (code == 60) {
    uint8_t amount = *static_cast<const uint8_t*>(buffer);
    // A selector of -1 sets every current series, at most the 50 entries the array is used for.
    // Any other index outside 0 to 49 is ignored and still returns CHT_OK.
    if (selector == -1) {
      for (LONG i = 0; i < c->seriesCount && i < 50; ++i) c->explode[i] = amount;
    } else if (selector >= 0 && selector < 50) {
      c->explode[selector] = amount;
    }
    return CHT_OK;
  }
  if (code >= 116 && code <= 122) {
    chtSeries* s = chtSeriesAt(c, selector);
    if (s == nullptr) return CHT_BAD_ARGUMENT;
    if (code == 116) {
      uint8_t axis = *static_cast<const uint8_t*>(buffer);
      // Only the two value axes can carry a series. chtAutoscale gathers series extremes for axes
      // 1 and 2, so a series with another number would be measured on neither.
      if (axis != 1 && axis != 2) return CHT_BAD_ARGUMENT;
      s->axis = axis;
      return CHT_OK;
    }
    // A type goes through chtSetSeriesType, whose status is passed on, instead of being stored
    // directly. The cast restores the word: 0x8001 is read as -32767 and becomes 0x8001 again.
    if (code == 117) return chtSetSeriesType(c, s, -1, static_cast<uint16_t>(ReadBuffer(buffer, Width::Word)));
    Store(SeriesField(s, code), buffer);
    return CHT_OK;
  }
  if (code == 123) {
    const char* face = static_cast<const char*>(buffer);
    // A name longer than the field would overrun it: refuse it whole.
    const size_t length = std::strlen(face);
    if (length > 31) return CHT_TOO_LONG;
    ForTexts(c, selector, [&](chtTextAttrs& a) {
      std::memcpy(a.face, face, length);
      // The rest of the field is cleared because chtGetAttr copies it whole, and the tail of a
      // longer earlier name would otherwise go out with it.
      std::memset(a.face + length, 0, sizeof a.face - length);
    });
    return CHT_OK;
  }
  if (code == 124) {
    auto size = static_cast<int16_t>(ReadBuffer(buffer, Width::Word));
    ForTexts(c, selector, [&](chtTextAttrs& a) { a.size = size; });
    return CHT_OK;
  }
  if (code == 125) {
    auto color = static_cast<uint32_t>(ReadBuffer(buffer, Width::Long));
    ForTexts(c, selector, [&](chtTextAttrs& a) { a.color = color; });
    return CHT_OK;
  }
  if (code >= 126 && code <= 128) {
    // Codes 126, 127 and 128 give the masks 1, 2 and 4 in the style word. Only the lowest bit of
    // the caller's long decides, so 1 and 3 switch the style on and 2 switches it off.
    uint32_t bit = 1u << (code - 126);
    bool on = ReadBuffer(buffer, Width::Long) & 1;
    ForTexts(c, selector, [&](chtTextAttrs& a) { a.style = on ? a.style | bit : a.style & ~bit; });
    return CHT_OK;
  }
  if (code == 101) {
    // The buffer's address is pointer-sized on this word size.
    std::memcpy(&c->updateBuffer, buffer, sizeof c->updateBuffer);
    return CHT_OK;
  }
  Field f = ChartField(c, code);
  if (f.at == nullptr) return CHT_BAD_ARGUMENT;
  Store(f, buffer);
  // The new type is already stored when the series are rebuilt, and the rebuild's status becomes
  // the result of the call.
  if (code == 1) return chtRebuildSeries(c);
  // Changing cumulative or transpose marks the loaded data as stale; the other chart-wide codes
  // leave that flag alone.
  if (code == 80 || code == 83) c->dataStale = 1;
  return CHT_OK;
}

extern "C" LONG chtGetAttr(chtChart* c, LONG code, LONG selector, void* buffer, LONG size) {
  if (c == nullptr || buffer == nullptr || !KnownCode(code)) return CHT_BAD_ARGUMENT;
  if (code == 6) {
    LONG result = CHT_OK;
    ForTitles(c, selector, [&](char* title) {
      // The comparison is strict to leave room for the terminator: a title of 10 characters needs
      // a size of 11. When several titles are selected, the last one that fits stays in the
      // buffer.
      if (static_cast<LONG>(std::strlen(title)) < size) std::strcpy(static_cast<char*>(buffer), title);
      else result = CHT_TOO_LONG;
    });
    return result;
  }
  if (code >= 12 && code <= 14) return GetSymbol(c, code, selector, buffer, size);
  if (code >= 7 && code <= 22) {
    // An empty format is enough to learn the width for this code, so the size is checked once and
    // nothing is written when the buffer is too small.
    chtNumberFormat probe{};
    if (size < static_cast<LONG>(Bytes(FormatField(probe, code).read))) return CHT_TOO_LONG;
    ForFormats(c, selector, [&](chtNumberFormat& n) { Load(FormatField(n, code), buffer); });
    return CHT_OK;
  }
  if (code >= 23 && code <= 43) {
    chtAxis probe{};
    if (size < static_cast<LONG>(Bytes(AxisField(probe, code).read))) return CHT_TOO_LONG;
    for (int i = 0; i < 4; ++i)
      if (selector & (0x10 << i)) Load(AxisField(c->axes[i], code), buffer);
    return CHT_OK;
  }
  if (code == 60) {
    // There is no reading of all series at once: -1 or an index past 49 leaves the buffer as it
    // was and still returns CHT_OK.
    if (selector >= 0 && selector < 50) *static_cast<uint8_t*>(buffer) = c->explode[selector];
    return CHT_OK;
  }
  if (code >= 116 && code <= 122) {
    chtSeries* s = chtSeriesAt(c, selector);
    if (s == nullptr) return CHT_BAD_ARGUMENT;
    Load(SeriesField(s, code), buffer);
    return CHT_OK;
  }
  if (code >= 123 && code <= 128) {
    ForTexts(c, selector, [&](chtTextAttrs& a) {
      if (code == 123) std::memcpy(buffer, a.face, sizeof a.face);
      else if (code == 124) std::memcpy(buffer, &a.size, 2);
      else if (code == 125) std::memcpy(buffer, &a.color, 4);
      else {
        // The style bit is moved down to the lowest place, so the caller gets a long of 0 or 1
        // whichever of the three styles was asked for.
        int32_t bit = (a.style >> (code - 126)) & 1;
        std::memcpy(buffer, &bit, 4);
      }
    });
    return CHT_OK;
  }
  if (code == 101) {
    if (size < static_cast<LONG>(sizeof c->updateBuffer)) return CHT_TOO_LONG;
    std::memcpy(buffer, &c->updateBuffer, sizeof c->updateBuffer);
    return CHT_OK;
  }
  Field f = ChartField(c, code);
  if (f.at == nullptr) return CHT_BAD_ARGUMENT;
  Load(f, buffer);
  return CHT_OK;
}
