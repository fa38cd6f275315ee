// The chart document stream: block markers around charts and datasheets,
// each chart a field stream (16-bit id, 16-bit length, payload) ended by
// 0xFFFF 0xFFFF, nested records being fields whose payload is a field
// stream. One schema per record drives both the writer and the reader.
#include "chart/cht_stream.h"

#include <qndsh50/datasheet.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <new>
#include <span>
#include <vector>

#include "chart/chart.h"
#include "chart/cht_datasheet.h"
#include "chart/cht_records.h"

namespace {

// Saves and loads chart documents as a stream of blocks, each enclosed by a pair of equal marks,
// with the stream mark at both ends. Static field tables describe every record. Saving compiles
// them into byte images that are filled from each chart and gathered in a buffer, while loading
// looks up each field by id and stores it through the same tables. Datasheets pass between the
// datasheet library and the stream handle directly, so the position must be exact whenever the
// library takes over. Charts come before the sheets and carry a sheet id, so they are bound to
// sheets only after all blocks are read.
constexpr uint32_t kStreamMark = 0x88008800;
// The stream mark with its bytes swapped. Finding it first means that the stream holds its numbers
// most significant byte first.
constexpr uint32_t kReversedStreamMark = 0x00880088;
// A data chart is written in full and a format chart in the style-only form; the same mark closes
// the block.
constexpr uint32_t kDataChartMark = 0x44444444;
constexpr uint32_t kFormatChartMark = 0x22222222;
constexpr uint32_t kSheetMark = 0xCCCCCCCC;
// Ends a field stream when it stands as both id and length.
constexpr uint16_t kEndId = 0xFFFF;
// Handed to the chart creation so that it makes no datasheet of its own.
constexpr uint32_t kNoSheet = 0xFFFFFFFF;

// A new kind needs a case in Width, in Compile and in FieldReader::Apply; their defaults give it
// no width, write nothing and store nothing.
enum class Kind : uint8_t {
  Byte,        // 1 byte
  Word,        // 2 bytes
  Long,        // 4 bytes
  Double,      // 8 bytes
  Longs,       // `count` 32-bit values
  Words,       // `count` 16-bit values
  Chars,       // `count` bytes, never reversed
  Text,        // `count` bytes of a zero-terminated text
  ByteToWord,  // 1 byte in the file, a 16-bit member
  Bit,         // 1 byte 0 or 1 in the file, bit `count` of a 32-bit member
  Nested,      // a field stream of `nested`
  Series,      // the chart's series, one nested record each
  NoValue,     // a value the core does not keep: written as 0, read and dropped
  TwoLongs,    // two 32-bit members, the second through `second`
};

struct Schema;

// One row of a record's table. The const tables are shared by all records of a type, which works
// because a member has the same distance from the start in each of them.
struct Field {
  uint16_t id;
  Kind kind;
  uint8_t count;
  bool written;        // false: read but never written
  bool keptStyleOnly;  // the style-only form keeps it
  // Null for Series and NoValue, which have no member of their own to reach.
  void* (*at)(void* record);
  // The payload's schema for Nested and Series, null for the other kinds.
  const Schema* nested;
  void* (*second)(void* record) = nullptr;
  // The member's distance from its record, learnt on first use: the reader
  // then reaches members without calling `at`.
  mutable ptrdiff_t offset = -1;
};

// -1 marks a distance not learnt yet, so a member at the very start of its record, at distance 0,
// is cached too.
void* At(const Field& f, void* record) {
  if (f.offset < 0) f.offset = static_cast<char*>(f.at(record)) - static_cast<char*>(record);
  return static_cast<char*>(record) + f.offset;
}

// The settle step may be null. Apply runs it on a nested record once its end mark is reached, and
// ReadChart settles the chart itself; series have none.
struct Schema {
  std::span<const Field> fields;  // in writing order
  void (*settle)(void* record);   // after reading: values back into their ranges
};

// Payload bytes in the file, not the member's size: a ByteToWord takes 1. For Chars and Text it is
// also the most that is copied into the member. Nested and Series give 0, since their length
// follows from their content.
size_t Width(const Field& f) {
  switch (f.kind) {
    case Kind::Byte: case Kind::ByteToWord: case Kind::Bit: return 1;
    case Kind::Word: return 2;
    case Kind::Long: return 4;
    case Kind::Double: case Kind::NoValue: case Kind::TwoLongs: return 8;
    case Kind::Longs: return 4u * f.count;
    case Kind::Words: return 2u * f.count;
    case Kind::Chars: case Kind::Text: return f.count;
    default: return 0;
  }
}

// The lambda captures nothing, so it converts to the plain function pointer in Field. Taking an
// address also allows paths such as legend.anchor or axes[0].
#define CHT_AT(T, member) [](void* r) -> void* { return &static_cast<T*>(r)->member; }
#define CHT_F(id, kind, count, kept, T, member) \
  Field { id, Kind::kind, count, true, kept, CHT_AT(T, member), nullptr }
#define CHT_N(id, kept, T, member, schema) \
  Field { id, Kind::Nested, 0, true, kept, CHT_AT(T, member), &schema }

// The file may fill all 32 bytes of the face name, so the last one is forced to zero to end the
// text.
void SettleFont(void* record) {
  auto* font = static_cast<chtTextAttrs*>(record);
  font->face[sizeof font->face - 1] = 0;
}

// Brings values from the stream into the ranges kept here. A decimals byte of 200, for example, is
// widened to 200 on reading and ends as 7. The two separators are cut to one character and the
// currency symbol to seven.
void SettleFormat(void* record) {
  auto* n = static_cast<chtNumberFormat*>(record);
  n->decimals = static_cast<int16_t>(std::clamp<int>(n->decimals, 0, 7));
  n->currencyDecimals = static_cast<int16_t>(std::clamp<int>(n->currencyDecimals, 0, 7));
  n->currencyPosition = static_cast<int16_t>(std::clamp<int>(n->currencyPosition, 0, 3));
  n->negativeCurrencyFormat = std::min<uint8_t>(n->negativeCurrencyFormat, 10);
  n->negativeFormat = std::min<uint8_t>(n->negativeFormat, 4);
  n->decimalSymbol[1] = n->groupingSymbol[1] = n->currencySymbol[7] = 0;
}

// The title field carries up to 50 bytes, so its last one is made the terminator.
void SettleAxis(void* record) { static_cast<chtAxis*>(record)->title[49] = 0; }

void SettleChart(void* record) {
  auto* c = static_cast<chtChart*>(record);
  c->title[49] = c->subtitle[49] = c->footnote[49] = 0;
}

// Fields 4 to 6 share one 32-bit member; each has its own byte in the file and its own bit in
// style.
const Field kFontFields[] = {
    CHT_F(1, Long, 0, true, chtTextAttrs, color),  CHT_F(2, Word, 0, true, chtTextAttrs, size),
    CHT_F(3, Text, 32, true, chtTextAttrs, face),  CHT_F(4, Bit, 0, true, chtTextAttrs, style),
    CHT_F(5, Bit, 1, true, chtTextAttrs, style),   CHT_F(6, Bit, 2, true, chtTextAttrs, style),
};
const Schema kFont{kFontFields, SettleFont};

const Field kFormatFields[] = {
    CHT_F(1, ByteToWord, 0, true, chtNumberFormat, decimals),
    CHT_F(2, ByteToWord, 0, true, chtNumberFormat, currencyDecimals),
    CHT_F(3, ByteToWord, 0, true, chtNumberFormat, currencyPosition),
    CHT_F(4, Byte, 0, true, chtNumberFormat, negativeCurrencyFormat),
    CHT_F(5, Byte, 0, true, chtNumberFormat, leadingZero),
    CHT_F(6, Byte, 0, true, chtNumberFormat, switchA),
    CHT_F(7, Byte, 0, true, chtNumberFormat, switchB),
    CHT_F(8, Byte, 0, true, chtNumberFormat, switchC),
    CHT_F(9, Byte, 0, true, chtNumberFormat, switchD),
    CHT_F(10, Byte, 0, true, chtNumberFormat, isCurrency),
    CHT_F(11, Byte, 0, true, chtNumberFormat, isPercent),
    CHT_F(12, Double, 0, true, chtNumberFormat, auxValue),
    CHT_F(13, Chars, 2, true, chtNumberFormat, decimalSymbol),
    CHT_F(14, Chars, 2, true, chtNumberFormat, groupingSymbol),
    CHT_F(15, Chars, 8, true, chtNumberFormat, currencySymbol),
    CHT_F(16, Byte, 0, true, chtNumberFormat, negativeFormat),
};
const Schema kFormat{kFormatFields, SettleFormat};

// The fifth column drops divisions, limits and automatic switches from the style-only form, so a
// format carries the look of an axis without its range. Field 31 is still accepted on reading but
// not written.
const Field kAxisFields[] = {
    CHT_F(1, Word, 0, false, chtAxis, divisions),
    CHT_F(2, Word, 0, false, chtAxis, minorDivisions),
    CHT_F(3, Byte, 0, true, chtAxis, titleShown),
    CHT_F(4, Byte, 0, true, chtAxis, labelsShown),
    CHT_F(6, Byte, 0, true, chtAxis, ticksInside),
    CHT_F(7, Byte, 0, true, chtAxis, ticksOutside),
    CHT_F(8, Byte, 0, true, chtAxis, majorGrid),
    CHT_F(9, Byte, 0, true, chtAxis, minorGrid),
    CHT_F(10, Byte, 0, false, chtAxis, autoMinimum),
    CHT_F(11, Byte, 0, false, chtAxis, autoMaximum),
    CHT_F(12, Byte, 0, false, chtAxis, autoDivisions),
    CHT_F(13, Byte, 0, false, chtAxis, autoMinorDivisions),
    CHT_F(14, Byte, 0, true, chtAxis, goalBand),
    CHT_F(15, Byte, 0, false, chtAxis, autoGoalMinimum),
    CHT_F(16, Byte, 0, false, chtAxis, autoGoalMaximum),
    CHT_F(17, Double, 0, false, chtAxis, minimum),
    CHT_F(18, Double, 0, false, chtAxis, maximum),
    CHT_F(19, Double, 0, false, chtAxis, scaleMinimum),
    CHT_F(20, Double, 0, false, chtAxis, scaleMaximum),
    CHT_F(21, Double, 0, false, chtAxis, goalMinimum),
    CHT_F(22, Double, 0, false, chtAxis, goalMaximum),
    CHT_N(23, true, chtAxis, format, kFormat),
    CHT_F(24, Text, 50, true, chtAxis, title),
    CHT_F(25, Byte, 0, true, chtAxis, labelsPerpendicular),
    CHT_F(26, Double, 0, false, chtAxis, range),
    CHT_F(27, Double, 0, false, chtAxis, scaleRange),
    CHT_F(28, Double, 0, false, chtAxis, goalRange),
    CHT_N(29, true, chtAxis, titleAttrs, kFont),
    CHT_N(30, true, chtAxis, labelAttrs, kFont),
    Field{31, Kind::Byte, 0, false, true, CHT_AT(chtAxis, zeroLine), nullptr},
};
const Schema kAxis{kAxisFields, SettleAxis};

const Field kTableFields[] = {
    CHT_N(1, true, chtTableBlock, format, kFormat),
    CHT_F(2, Byte, 0, true, chtTableBlock, switch105),
    CHT_F(3, Byte, 0, true, chtTableBlock, labelRowLine),
    CHT_F(4, Byte, 0, true, chtTableBlock, rowLines),
    CHT_F(5, Byte, 0, true, chtTableBlock, labelColumnLine),
    CHT_F(6, Byte, 0, true, chtTableBlock, columnLines),
    CHT_F(7, Byte, 0, false, chtTableBlock, frame),
    CHT_F(8, Longs, 2, true, chtTableBlock, pairA),
    CHT_F(9, Longs, 2, true, chtTableBlock, pairB),
    CHT_N(10, true, chtTableBlock, rowAttrs, kFont),
    CHT_N(11, true, chtTableBlock, columnAttrs, kFont),
    CHT_N(12, true, chtTableBlock, cellAttrs, kFont),
};
const Schema kTable{kTableFields, nullptr};

const Field kPanelFields[] = {
    CHT_F(1, Byte, 0, true, chtBuildSettings, firstSweep),
    CHT_F(2, Byte, 0, true, chtBuildSettings, secondSweep),
    CHT_F(3, Byte, 0, true, chtBuildSettings, stepMode),
    CHT_F(4, Byte, 0, true, chtBuildSettings, firstSweepOrder),
    CHT_F(5, Byte, 0, true, chtBuildSettings, secondSweepOrder),
    CHT_F(6, Long, 0, true, chtBuildSettings, sweep[0]),
    CHT_F(7, Long, 0, true, chtBuildSettings, sweep[1]),
    CHT_F(8, Long, 0, true, chtBuildSettings, sweep[2]),
    CHT_F(9, Long, 0, true, chtBuildSettings, sweep[3]),
};
const Schema kPanel{kPanelFields, nullptr};

// Field 6 is written as eight zero bytes and ignored on reading. Field 13 is read when present and
// never written.
const Field kSeriesFields[] = {
    CHT_F(1, Long, 0, true, chtSeries, number),
    CHT_F(2, Word, 0, true, chtSeries, plotAs),
    CHT_F(3, Byte, 0, true, chtSeries, axis),
    CHT_F(4, Double, 0, false, chtSeries, minimum),
    CHT_F(5, Double, 0, false, chtSeries, maximum),
    Field{6, Kind::NoValue, 0, true, false, nullptr, nullptr},
    CHT_F(7, Byte, 0, true, chtSeries, optionA),
    CHT_F(8, Byte, 0, true, chtSeries, optionB),
    CHT_F(9, Double, 0, true, chtSeries, value),
    CHT_F(10, Word, 0, true, chtSeries, pictTop),
    CHT_F(11, Word, 0, true, chtSeries, pictScale),
    CHT_F(12, Long, 0, true, chtSeries, pictograph),
    Field{13, Kind::Byte, 0, false, true, CHT_AT(chtSeries, optionC), nullptr},
};
const Schema kSeries{kSeriesFields, nullptr};

// The rows are in writing order, which need not follow the ids: 77 stands between 59 and 60. Ids
// must be unique within a table and below 128, the size of the lookup in FieldOf. The series row
// splits the compiled image, so what follows it is written after all series.
const Field kChartFields[] = {
    CHT_F(1, Word, 0, true, chtChart, type),
    CHT_F(2, Long, 0, true, chtChart, tickLength),
    CHT_F(3, Long, 0, false, chtChart, build.gridRows),
    CHT_F(4, Long, 0, false, chtChart, build.gridColumns),
    CHT_F(5, Longs, 6, false, chtChart, frameBox),
    CHT_F(6, Words, 4, false, chtChart, plotRange),
    CHT_F(7, Byte, 0, true, chtChart, segmentDepth),
    CHT_F(8, Byte, 0, true, chtChart, interSeries),
    CHT_F(9, Byte, 0, true, chtChart, interColumnX),
    CHT_F(10, Byte, 0, true, chtChart, interColumnZ),
    CHT_F(11, Byte, 0, true, chtChart, lineThickness),
    CHT_F(12, Byte, 0, true, chtChart, blockSize),
    CHT_F(13, Byte, 0, true, chtChart, bubbleSize),
    CHT_F(14, Word, 0, true, chtChart, pieStartAngle),
    CHT_F(15, Byte, 0, true, chtChart, pieInnerRadius),
    CHT_F(16, Byte, 0, true, chtChart, pieInclination),
    CHT_F(17, Byte, 0, true, chtChart, pieThickness),
    CHT_F(18, Byte, 0, true, chtChart, cumulative),
    CHT_F(19, Byte, 0, true, chtChart, percent100),
    CHT_F(20, Byte, 0, false, chtChart, plotEnabled),
    CHT_F(21, Byte, 0, false, chtChart, transpose),
    CHT_F(22, Byte, 0, true, chtChart, oblique),
    CHT_F(23, Byte, 0, true, chtChart, showBackWall),
    CHT_F(24, Byte, 0, true, chtChart, showFloor),
    CHT_F(25, Byte, 0, true, chtChart, showSideWalls),
    CHT_F(26, Byte, 0, true, chtChart, gridOnWallEdges),
    CHT_F(27, Byte, 0, true, chtChart, switch76),
    CHT_F(28, Byte, 0, true, chtChart, mainTitleShown),
    CHT_F(29, Byte, 0, true, chtChart, subtitleShown),
    CHT_F(30, Byte, 0, true, chtChart, footnoteShown),
    CHT_F(31, Byte, 0, false, chtChart, labelsInFirstRow),
    CHT_F(32, Byte, 0, false, chtChart, labelsInFirstColumn),
    CHT_F(33, Byte, 0, true, chtChart, gridOnTop),
    CHT_F(34, Byte, 0, true, chtChart, pieLabelsInside),
    CHT_F(35, Byte, 0, true, chtChart, explodeSegments),
    CHT_F(36, Byte, 0, true, chtChart, switch64),
    CHT_F(37, Word, 0, true, chtChart, areaFill),
    CHT_F(38, Byte, 0, true, chtChart, binRound),
    CHT_F(39, Byte, 0, true, chtChart, binIncludeBelow),
    CHT_F(40, Byte, 0, true, chtChart, binIncludeAbove),
    CHT_F(43, Long, 0, true, chtChart, wallThickness[0]),
    CHT_F(44, Long, 0, true, chtChart, wallThickness[1]),
    CHT_F(45, Long, 0, true, chtChart, wallThickness[2]),
    CHT_F(46, Word, 0, true, chtChart, rotation[0]),
    CHT_F(47, Word, 0, true, chtChart, rotation[1]),
    CHT_F(48, Word, 0, true, chtChart, rotation[2]),
    CHT_F(49, Long, 0, true, chtChart, viewDistance),
    CHT_F(50, Byte, 0, true, chtChart, obliqueX),
    CHT_F(51, Byte, 0, true, chtChart, obliqueY),
    CHT_F(52, Byte, 0, true, chtChart, prismCorners),
    CHT_F(53, Byte, 0, true, chtChart, legend.show),
    CHT_F(54, Byte, 0, true, chtChart, legend.showBox),
    CHT_F(55, Byte, 0, true, chtChart, legend.roundedBox),
    CHT_F(58, Longs, 2, true, chtChart, legend.anchor),
    CHT_F(59, Byte, 0, true, chtChart, legend.position),
    CHT_N(77, true, chtChart, legend.attrs, kFont),
    CHT_N(60, true, chtChart, axes[0], kAxis),
    CHT_N(61, true, chtChart, axes[1], kAxis),
    CHT_N(62, true, chtChart, axes[2], kAxis),
    CHT_N(63, true, chtChart, axes[3], kAxis),
    CHT_F(64, Text, 50, false, chtChart, title),
    CHT_F(65, Text, 50, false, chtChart, subtitle),
    CHT_F(66, Text, 50, false, chtChart, footnote),
    CHT_N(68, true, chtChart, build, kPanel),
    CHT_N(69, true, chtChart, table, kTable),
    CHT_F(70, Word, 0, false, chtChart, sheetId),
    CHT_F(71, Word, 0, true, chtChart, chartId),
    Field{72, Kind::Series, 0, true, true, nullptr, &kSeries},
    CHT_F(73, Long, 0, false, chtChart, rangeSeries),
    CHT_F(74, Long, 0, false, chtChart, rangePoints),
    CHT_F(75, Long, 0, false, chtChart, seriesCount),
    CHT_F(76, Long, 0, false, chtChart, pointCount),
    CHT_N(78, true, chtChart, titleAttrs, kFont),
    CHT_N(79, true, chtChart, subtitleAttrs, kFont),
    CHT_N(80, true, chtChart, footnoteAttrs, kFont),
    CHT_F(81, Byte, 0, true, chtChart, chartDepth),
    CHT_F(82, Longs, 6, false, chtChart, workBox),
    CHT_F(83, Longs, 6, false, chtChart, innerPlotBox),
    Field{84, Kind::TwoLongs, 0, true, false, CHT_AT(chtChart, projectScaleX), nullptr, CHT_AT(chtChart, projectScaleY)},
    CHT_F(85, Longs, 3, false, chtChart, origin),
    CHT_F(86, Chars, 50, true, chtChart, explode),
    CHT_F(87, Byte, 0, true, chtChart, pieLabelContent),
    CHT_F(88, Byte, 0, true, chtChart, showMarkers),
    CHT_F(89, Byte, 0, true, chtChart, alternateLayout),
    CHT_F(90, Byte, 0, true, chtChart, heightPercent),
    CHT_F(91, Byte, 0, true, chtChart, ringPerPoint),
    CHT_F(92, Byte, 0, true, chtChart, showSeriesLine),
    CHT_F(93, Byte, 0, true, chtChart, showDropLines),
    CHT_F(94, Byte, 0, true, chtChart, showValueLines),
    CHT_F(95, Byte, 0, true, chtChart, centredPoints),
    CHT_F(96, Byte, 0, true, chtChart, attr144),
};
const Schema kChart{kChartFields, SettleChart};

#undef CHT_F
#undef CHT_N
#undef CHT_AT

// The field of an id, found through a table built once per schema.
const Field* FieldOf(const Schema& schema, uint16_t id) {
  // Lookup tables are told apart by the address of their schema. There is room for eight schemas;
  // one more would find no free entry and all its ids would be treated as unknown.
  struct Index {
    const Schema* schema;
    std::array<const Field*, 128> byId;
  };
  static std::array<Index, 8> indexes{};
  for (Index& index : indexes) {
    // Entries fill from the front, so reaching an empty one proves that this schema has no table
    // yet. It is built here and used by the next test in the same pass.
    if (index.schema == nullptr) {
      index.schema = &schema;
      index.byId.fill(nullptr);
      for (const Field& f : schema.fields) index.byId[f.id] = &f;
    }
    // An id outside the table gives null like any unknown id, and the reader passes over such a
    // field.
    if (index.schema == &schema) return id < index.byId.size() ? index.byId[id] : nullptr;
  }
  return nullptr;
}

// `N` bytes of one value, least significant first.
template <size_t N>
uint8_t* PutLittle(uint8_t* out, const uint8_t* value) {
  // On a little-endian machine the bytes are already in file order; elsewhere they are copied in
  // reverse.
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, value, N);
  } else {
    for (size_t i = 0; i < N; ++i) out[i] = value[N - 1 - i];
  }
  return out + N;
}

// Returns the position after the value, so calls can be chained along a buffer; the bytes need no
// alignment.
template <class T>
uint8_t* PutValue(uint8_t* out, T v) {
  uint8_t b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));
  return PutLittle<sizeof(T)>(out, b);
}

// A record's field stream as a fixed image (every header in place, every
// value 0) and the copies that fill the values in from the record, kept by
// kind so that each kind runs in a loop of its own. Nested records other
// than the series have fixed lengths, so their headers are in the image too.
struct Image {
  std::vector<uint8_t> bytes;
  std::vector<std::array<uint32_t, 2>> copies[4];  // (image offset, record offset) of 1, 2, 4 and 8 bytes
  std::vector<std::array<uint32_t, 3>> spans;      // bytes taken as they are: image offset, record offset, count
  std::vector<std::array<uint32_t, 2>> lowBytes;   // the low byte of a 16-bit member
  std::vector<std::array<uint32_t, 3>> bits;       // one bit of a 32-bit member: image offset, record offset, bit
};

// A chart in one form: its fields before the series, one series, the rest.
struct ChartImage {
  Image head, series, tail;
  // The id in the low half and the length in the high half, written before each series.
  uint32_t seriesHeader = 0;
};

// The member must not lie before the record, since the result is unsigned.
uint32_t Distance(const void* record, const void* member) {
  return static_cast<uint32_t>(static_cast<const char*>(member) - static_cast<const char*>(record));
}

// Takes id and length as one 32-bit number. Written low byte first, the id comes out as the first
// two bytes and the length as the next two.
void PutHeader(std::vector<uint8_t>& bytes, uint32_t header) {
  uint8_t b[4];
  PutValue(b, header);
  bytes.insert(bytes.end(), b, b + 4);
}

// Appends a record lying `base` bytes into the record the image is filled
// from; the chart's series field moves the rest of the chart to `tail`.
void Compile(const Schema& schema, void* record, uint32_t base, bool styleOnly, Image*& image, Image* tail) {
  for (const Field& f : schema.fields) {
    // The style-only form leaves a field out completely, header included, so a reader keeps what
    // the member already held.
    if (!f.written || (styleOnly && !f.keptStyleOnly)) continue;
    if (f.kind == Kind::Series) {
      // The image pointer is passed by reference, so this switch also holds for the rows after the
      // series and for the end mark.
      image = tail;
      continue;
    }
    std::vector<uint8_t>& bytes = image->bytes;
    if (f.kind == Kind::Nested) {
      void* sub = f.at(record);
      PutHeader(bytes, f.id);
      // Kept as an index and not a pointer, because the nested call grows the vector and may move
      // its storage.
      const size_t start = bytes.size();
      Compile(*f.nested, sub, base + Distance(record, sub), styleOnly, image, tail);
      // Patches the upper half of the header once the length is known; the nested end mark counts.
      // A font gives 6 headers of 4 bytes, 41 bytes of values and the mark, so 69.
      PutValue(bytes.data() + start - 2, static_cast<uint16_t>(bytes.size() - start));
      continue;
    }
    PutHeader(bytes, static_cast<uint32_t>(f.id) | static_cast<uint32_t>(Width(f)) << 16);
    const auto at = static_cast<uint32_t>(bytes.size());
    bytes.resize(bytes.size() + Width(f));
    // A NoValue row has no member; its 0 is not used, as the switch below adds no copy for it.
    const uint32_t from = f.at != nullptr ? base + Distance(record, f.at(record)) : 0;
    // Arrays become one copy per element, so each element is put into file order by itself.
    auto elements = [&](int width, int count) {
      const int slot = width == 1 ? 0 : width == 2 ? 1 : width == 4 ? 2 : 3;
      for (int i = 0; i < count; ++i)
        image->copies[slot].push_back({at + static_cast<uint32_t>(width * i), from + static_cast<uint32_t>(width * i)});
    };
    switch (f.kind) {
      case Kind::Byte: elements(1, 1); break;
      case Kind::Word: elements(2, 1); break;
      case Kind::Long: elements(4, 1); break;
      case Kind::Double: elements(8, 1); break;
      case Kind::Words: elements(2, f.count); break;
      case Kind::Longs: elements(4, f.count); break;
      case Kind::Chars: case Kind::Text: image->spans.push_back({at, from, f.count}); break;
      case Kind::ByteToWord: image->lowBytes.push_back({at, from}); break;
      case Kind::Bit: image->bits.push_back({at, from, f.count}); break;
      case Kind::TwoLongs:
        // The two members need not lie side by side, so each half of the payload gets an offset of
        // its own.
        image->copies[2].push_back({at, from});
        image->copies[2].push_back({at + 4, base + Distance(record, f.second(record))});
        break;
      default: break;  // a value the core does not keep stays 0
    }
  }
  // Sets id and length both to 0xFFFF, the end mark. In a chart it lands in the tail, after the
  // last field.
  PutHeader(image->bytes, 0xFFFFFFFF);
}

// Only addresses are taken from the chart, never values, so the images suit any chart. The sample
// series likewise serves just to measure distances.
ChartImage MakeImage(chtChart* chart, bool styleOnly) {
  ChartImage c;
  Image* image = &c.head;
  Compile(kChart, chart, 0, styleOnly, image, &c.tail);
  chtSeries sample;
  image = &c.series;
  Compile(kSeries, &sample, 0, styleOnly, image, nullptr);
  c.seriesHeader = 72u | static_cast<uint32_t>(c.series.bytes.size()) << 16;
  return c;
}

// Copies the whole image first, headers and zeros, then overwrites the value bytes. Values without
// a copy stay zero. Returns the position after the record.
uint8_t* Fill(const Image& image, const uint8_t* record, uint8_t* out) {
  std::memcpy(out, image.bytes.data(), image.bytes.size());
  for (const auto& [at, from] : image.copies[0]) out[at] = record[from];
  for (const auto& [at, from] : image.copies[1]) PutLittle<2>(out + at, record + from);
  for (const auto& [at, from] : image.copies[2]) PutLittle<4>(out + at, record + from);
  for (const auto& [at, from] : image.copies[3]) PutLittle<8>(out + at, record + from);
  for (const auto& [at, from, count] : image.spans) std::memcpy(out + at, record + from, count);
  // The member is loaded as a number before it is narrowed, so the low byte is the right one in
  // either byte order.
  for (const auto& [at, from] : image.lowBytes) {
    int16_t v;
    std::memcpy(&v, record + from, 2);
    out[at] = static_cast<uint8_t>(v);
  }
  for (const auto& [at, from, bit] : image.bits) {
    uint32_t v;
    std::memcpy(&v, record + from, 4);
    out[at] = static_cast<uint8_t>((v >> bit) & 1);
  }
  return out + image.bytes.size();
}

// Little-endian field streams of charts, gathered in one buffer: a chart's
// room is made once, and its images are filled straight into it.
class FieldWriter {
 public:
  const uint8_t* data() const { return buffer_.data(); }
  size_t size() const { return used_; }
  // Keeps the storage, so the next round can fill it without allocating again.
  void Clear() { used_ = 0; }

  template <class T>
  void Value(T v) {
    Reserve(sizeof(T));
    used_ = static_cast<size_t>(PutValue(buffer_.data() + used_, v) - buffer_.data());
  }

  // The chart's field stream between two of its block markers.
  void Chart(chtChart* chart, uint32_t mark, bool styleOnly) {
    // Built once, from the first chart ever written, and reused for all later charts in either
    // form.
    static const ChartImage images[2] = {MakeImage(chart, false), MakeImage(chart, true)};
    const ChartImage& image = images[styleOnly ? 1 : 0];
    size_t count = 0;
    for (const chtSeries* s = chart->series; s != nullptr; s = s->next) ++count;
    // Room for both marks, head, tail and all series, each with its 4-byte header. It has to be
    // made before the first write, since growing may move the buffer and Fill writes through a raw
    // pointer without checks.
    Reserve(8 + image.head.bytes.size() + image.tail.bytes.size() + count * (4 + image.series.bytes.size()));
    const auto* record = reinterpret_cast<const uint8_t*>(chart);
    uint8_t* out = PutValue(buffer_.data() + used_, mark);
    out = Fill(image.head, record, out);
    for (const chtSeries* s = chart->series; s != nullptr; s = s->next) {
      out = PutValue(out, image.seriesHeader);
      out = Fill(image.series, reinterpret_cast<const uint8_t*>(s), out);
    }
    out = Fill(image.tail, record, out);
    out = PutValue(out, mark);
    used_ = static_cast<size_t>(out - buffer_.data());
  }

 private:
  void Reserve(size_t n) {
    // The vector's size is the room and used_ the part filled. Growth is to double the size or the
    // need plus 4096, whichever is larger, so many small values cause few moves.
    if (buffer_.size() - used_ < n) [[unlikely]] buffer_.resize(std::max(buffer_.size() * 2, used_ + n + 4096));
  }

  std::vector<uint8_t> buffer_;
  size_t used_ = 0;
};

// Bytes of one field stream in memory, in the stream's byte order.
class FieldReader {
 public:
  // Only views the bytes, so they must outlive the reader.
  FieldReader(std::span<const uint8_t> bytes, bool reversed) : bytes_(bytes), reversed_(reversed) {}

  template <class T>
  T Value(size_t at) const {
    uint8_t b[sizeof(T)];
    std::memcpy(b, bytes_.data() + at, sizeof(T));
    // A reversed stream is big-endian. Bytes are turned only when stream and machine differ: a
    // reversed stream on a little-endian machine is, one on a big-endian machine is not. There is
    // no bounds check here; the callers make sure that enough bytes are left.
    if (reversed_ != (std::endian::native == std::endian::big)) std::reverse(b, b + sizeof(T));
    T v;
    std::memcpy(&v, b, sizeof v);
    return v;
  }

  // One field whose payload is the whole of the reader's bytes.
  LONG ApplyField(const Schema& schema, uint16_t id, void* record, chtSeries*** seriesTail) const {
    const Field* f = FieldOf(schema, id);
    return f != nullptr ? Apply(*f, record, 0, bytes_.size(), seriesTail) : CHT_OK;
  }

  // Applies every field up to the end mark; 9 when the bytes end first.
  LONG Record(const Schema& schema, void* record, chtSeries*** seriesTail) const {
    size_t at = 0;
    for (;;) {
      // The position never passes the end, because each step was checked first, so the subtraction
      // cannot wrap around.
      if (bytes_.size() - at < 4) return CHT_SAVE_FAILED;
      const auto id = Value<uint16_t>(at);
      const auto length = Value<uint16_t>(at + 2);
      at += 4;
      if (id == kEndId && length == kEndId) return CHT_OK;
      // A length reaching beyond the record is refused before anything is read from the payload.
      if (bytes_.size() - at < length) return CHT_SAVE_FAILED;
      // Unknown ids are skipped by their length, so a stream with additional fields still loads.
      if (const Field* f = FieldOf(schema, id)) {
        if (const LONG r = Apply(*f, record, at, length, seriesTail); r != CHT_OK) return r;
      }
      at += length;
    }
  }

 private:
  // Stores one field into its member. Nested records and series recurse with a reader over just
  // their payload, so a bad length inside cannot reach the bytes of the following field.
  LONG Apply(const Field& f, void* record, size_t at, size_t length, chtSeries*** seriesTail) const {
    if (f.kind == Kind::Nested || f.kind == Kind::Series) {
      const FieldReader inner(bytes_.subspan(at, length), reversed_);
      if (f.kind == Kind::Nested) {
        void* sub = At(f, record);
        if (const LONG r = inner.Record(*f.nested, sub, nullptr); r != CHT_OK) return r;
        if (f.nested->settle != nullptr) f.nested->settle(sub);
        return CHT_OK;
      }
      // Only the chart's own fields come with a tail; a series field met inside another record is
      // ignored.
      if (seriesTail == nullptr) return CHT_OK;
      chtSeries* s = nullptr;
      // Turns a failed allocation into an error code, so that no exception leaves through the
      // extern "C" functions.
      try {
        s = new chtSeries();
      } catch (const std::bad_alloc&) {
        return CHT_NO_MEMORY;
      }
      **seriesTail = s;
      *seriesTail = &s->next;
      // The series was linked before its fields are read, so after an error it can still be
      // reached through the chart's list. The tail now points at its next link, which keeps the
      // order of the stream.
      return inner.Record(*f.nested, s, nullptr);
    }
    const size_t width = Width(f);
    void* to = f.at != nullptr ? At(f, record) : nullptr;
    switch (f.kind) {
      // Text may be shorter or longer than its member. What does not fit is dropped, and a shorter
      // one leaves the remaining bytes as they were; the settle functions put the terminator at
      // the end.
      case Kind::Chars:
      case Kind::Text:
        // An empty text has no bytes to copy (and an empty block no storage).
        if (const size_t n = std::min(width, length); n != 0 && to != nullptr) std::memcpy(to, bytes_.data() + at, n);
        return CHT_OK;
      default: break;
    }
    // Scalars are read at exactly their width; a field of another length is passed over.
    if (length != width) return CHT_OK;
    switch (f.kind) {
      case Kind::Byte: std::memcpy(to, bytes_.data() + at, 1); break;
      case Kind::Word: Store(to, Value<uint16_t>(at)); break;
      case Kind::Long: Store(to, Value<uint32_t>(at)); break;
      case Kind::Double: Store(to, Value<double>(at)); break;
      case Kind::Longs:
        // Each element is converted by itself, since reversing the block as a whole would also
        // reverse the order of the elements.
        for (int i = 0; i < f.count; ++i) Store(static_cast<uint8_t*>(to) + 4 * i, Value<uint32_t>(at + 4 * i));
        break;
      case Kind::Words:
        for (int i = 0; i < f.count; ++i) Store(static_cast<uint8_t*>(to) + 2 * i, Value<uint16_t>(at + 2 * i));
        break;
      // The byte is widened without a sign, so 255 becomes 255 and not -1.
      case Kind::ByteToWord: Store(to, static_cast<int16_t>(bytes_[at])); break;
      case Kind::TwoLongs:
        Store(to, Value<uint32_t>(at));
        Store(f.second(record), Value<uint32_t>(at + 4));
        break;
      // Changes one bit and keeps the others, since several fields share the word. Any byte other
      // than 0 sets it.
      case Kind::Bit: {
        uint32_t word;
        std::memcpy(&word, to, 4);
        const uint32_t bit = 1u << f.count;
        word = bytes_[at] != 0 ? word | bit : word & ~bit;
        Store(to, word);
        break;
      }
      default: break;
    }
    return CHT_OK;
  }

  template <class T>
  static void Store(void* to, T v) {
    std::memcpy(to, &v, sizeof v);
  }

  std::span<const uint8_t> bytes_;
  bool reversed_;
};

// The stream being read or written, with the byte order its first marker
// gave; reads deliver exactly what they ask or fail with 9.
class Channel {
 public:
  // Keeps a reference, so the caller's operations must outlive the channel.
  explicit Channel(const chtStreamOps& ops) : ops_(ops) {}
  bool reversed = false;

  LONG Read(void* buffer, LONG n) {
    // A read that reports success but delivers fewer bytes still counts as failed.
    LONG got = 0;
    return ops_.read(ops_.context, buffer, n, &got) == 0 && got == n ? CHT_OK : CHT_SAVE_FAILED;
  }
  LONG Write(const void* data, LONG n) { return ops_.write(ops_.context, data, n) == 0 ? CHT_OK : CHT_SAVE_FAILED; }
  // Uses the byte order known so far. For the first mark that is little-endian, which is how a
  // swapped one shows up as kReversedStreamMark.
  LONG ReadMark(uint32_t* mark) {
    uint8_t b[4];
    if (Read(b, 4) != CHT_OK) return CHT_SAVE_FAILED;
    *mark = FieldReader(b, reversed).Value<uint32_t>(0);
    return CHT_OK;
  }
  // For the datasheet library, which works on the handle itself and not through these operations.
  LONG handle() const { return ops_.handle; }

  // One chart's field stream. A header is always followed by its payload
  // and one more header (the next field's or the end mark), so each read
  // takes a payload with the header after it.
  LONG ReadChart(chtChart* chart) {
    // Series the new chart may already have are dropped first, so the list ends up with just those
    // from the stream.
    chtFreeSeriesList(chart->series);
    chart->series = nullptr;
    chtSeries** tail = &chart->series;
    std::vector<uint8_t> payload;
    uint8_t head[4];
    if (Read(head, 4) != CHT_OK) return CHT_SAVE_FAILED;
    for (;;) {
      const FieldReader header(head, reversed);
      const auto id = header.Value<uint16_t>(0);
      const auto length = header.Value<uint16_t>(2);
      if (id == kEndId && length == kEndId) break;
      // The buffer only grows, so a long field is followed by shorter ones without further
      // allocation. A length is at most 65535, which bounds it.
      if (payload.size() < length + 4u) payload.resize(length + 4u);
      // A field of 2 bytes reads 6: its payload and the next header. After the last field that
      // header is the end mark, so nothing beyond the chart is consumed and the closing block mark
      // is still to come.
      if (Read(payload.data(), length + 4) != CHT_OK) return CHT_SAVE_FAILED;
      // The view ends with the payload, so the header behind it is never taken for data.
      const FieldReader field(std::span<const uint8_t>(payload.data(), length), reversed);
      if (const LONG r = field.ApplyField(kChart, id, chart, &tail); r != CHT_OK) return r;
      std::memcpy(head, payload.data() + length, 4);
    }
    // The outermost record does not pass through Apply, so its texts are ended here, once the
    // whole chart is read.
    SettleChart(chart);
    return CHT_OK;
  }

 private:
  const chtStreamOps& ops_;
};

// Sends one command to the library in an otherwise zeroed record. A return of 0 means not
// answered; the record is copied out either way, so callers test the return before they trust the
// result.
LONG Request(LONG command, uint32_t sheet, LONG stream, dshRequestRecord* out = nullptr) {
  dshRequestRecord request{};
  request.tag = DSH_REQUEST_TAG;
  request.size = DSH_REQUEST_SIZE;
  request.command = command;
  request.sheet = sheet;
  request.stream = stream;
  const LONG answered = chtDatasheetLibrary().Request(request);
  if (out != nullptr) *out = request;
  return answered;
}

// A sheet read by the library from the stream joins the document's array.
LONG LoadSheet(chtDocument* document, Channel& channel, uint32_t* outSheet) {
  dshRequestRecord request{};
  // The library continues reading right after the opening sheet mark, which works because the
  // channel never reads ahead. An answer without a sheet counts as a failure.
  if (Request(DSH_LOAD_STREAM, 0, channel.handle(), &request) == 0 || request.sheet == 0) return CHT_SAVE_FAILED;
  if (const LONG r = chtRegisterDatasheet(document, request.sheet); r != CHT_OK) {
    // A sheet that could not join the array would have no owner, so it is deleted again.
    Request(DSH_DELETE, request.sheet, -1);
    return r;
  }
  *outSheet = request.sheet;
  return CHT_OK;
}

// A library that does not answer request 9, 10 or 11 leaves the links as
// they are; the load goes on.
void UpdateSheetLinks(chtDocument* document) {
  bool stale = false;
  // Stops at the first sheet with stale links; one is enough to ask the question.
  for (LONG i = 0; i < document->datasheets.GetSize() && !stale; ++i) {
    dshRequestRecord answer{};
    stale = Request(DSH_HAS_STALE_LINKS, document->datasheets[i].sheet, -1, &answer) != 0 && answer.result != 0;
  }
  if (!stale) return;
  dshRequestRecord answer{};
  // Asked once for the whole document. Without a clear yes no sheet is updated.
  if (Request(DSH_ASK_UPDATE_LINKS, 0, -1, &answer) == 0 || answer.result == 0) return;
  for (LONG i = 0; i < document->datasheets.GetSize(); ++i) Request(DSH_UPDATE_LINKS, document->datasheets[i].sheet, -1);
}

void BindCharts(chtDocument* document) {
  for (chtChart* chart = document->charts; chart != nullptr; chart = chart->next) {
    // Charts that already have a sheet are left alone, so loading into a document with bound
    // charts does not rebind them.
    if (chart->datasheet == 0 && chart->sheetId != 0) {
      if (const uint32_t sheet = chtFindDatasheetById(document, chart->sheetId)) {
        chart->datasheet = sheet;
        chtLoadDatasheetData(chart);
        // Copied first, so that the box handed to chtSetFrame is not part of the chart being
        // changed.
        const chtBox frame = chart->frameBox;
        chtSetFrame(chart, &frame);
      }
    }
    // The id has served its purpose and is cleared even when no sheet was found, so a later load
    // cannot match it to a sheet from another stream.
    chart->sheetId = 0;
  }
}

// Compares each sheet with all later ones and keeps the earlier of two that are the same.
void MergeSameSheets(chtDocument* document) {
  chtDatasheet& library = chtDatasheetLibrary();
  for (LONG i = 0; i + 1 < document->datasheets.GetSize(); ++i) {
    const uint32_t kept = document->datasheets[i].sheet;
    for (LONG j = i + 1; j < document->datasheets.GetSize();) {
      const uint32_t later = document->datasheets[j].sheet;
      if (!library.IsSameSheet(kept, later)) {
        ++j;
        continue;
      }
      // Charts move to the kept sheet before the other is deleted, so none is left pointing at a
      // deleted one.
      for (chtChart* chart = document->charts; chart != nullptr; chart = chart->next)
        if (chart->datasheet == later) chart->datasheet = kept;
      chtDeleteDatasheet(document, later);
      // Deleting changes the array under the loop, so the comparison starts again right behind the
      // kept sheet.
      j = i + 1;
    }
  }
}

// Reads blocks until the closing stream mark. Charts and sheets completed before an error stay in
// the document; the caller gets the code.
LONG ReadBlocks(chtDocument* document, Channel& channel, bool* sheetLoaded) {
  for (;;) {
    uint32_t mark = 0;
    if (channel.ReadMark(&mark) != CHT_OK) return CHT_SAVE_FAILED;
    if (mark == kStreamMark) return CHT_OK;
    if (mark == kSheetMark) {
      uint32_t sheet = 0;
      if (const LONG r = LoadSheet(document, channel, &sheet); r != CHT_OK) return r;
      *sheetLoaded = true;
      // The closing mark also checks that the library stopped exactly at the end of its sheet.
      if (channel.ReadMark(&mark) != CHT_OK || mark != kSheetMark) return CHT_SAVE_FAILED;
      continue;
    }
    if (mark != kDataChartMark && mark != kFormatChartMark) return CHT_SAVE_FAILED;
    const bool format = mark == kFormatChartMark;
    chtChart* chart = nullptr;
    LONG r = format ? chtNewFormat(document, &chart) : chtNewChart(document, &chart, kNoSheet);
    if (r != CHT_OK) return r;
    // A new chart starts with no sheet, so that BindCharts sees it as unbound and looks up its
    // sheet id.
    if (!format) chart->datasheet = 0;
    r = channel.ReadChart(chart);
    uint32_t closing = 0;
    // The block must close with the mark that opened it; a data chart ended by a format mark is
    // refused.
    if (r == CHT_OK && (channel.ReadMark(&closing) != CHT_OK || closing != mark)) r = CHT_SAVE_FAILED;
    if (r != CHT_OK) {
      // A chart read in part is taken out of the list it was added to.
      if (format) chtDeleteFormat(document, chart);
      else chtDelete(document, chart);
      return r;
    }
  }
}

// Markers and charts gather in one buffer and reach the stream in large
// writes; the datasheet library writes its sheets to the stream itself, so
// what was gathered goes out before it.
class BlockWriter {
 public:
  explicit BlockWriter(Channel& channel) : channel_(channel) {}

  LONG Mark(uint32_t mark) {
    writer_.Value(mark);
    return Spill();
  }
  LONG Chart(chtChart* chart, uint32_t mark, bool styleOnly) {
    writer_.Chart(chart, mark, styleOnly);
    return Spill();
  }
  // The buffer is emptied even when the write fails, so the same bytes are not sent twice.
  LONG Flush() {
    if (writer_.size() == 0) return CHT_OK;
    const LONG r = channel_.Write(writer_.data(), static_cast<LONG>(writer_.size()));
    writer_.Clear();
    return r;
  }

 private:
  // 64 KiB. The limit is tested after a block is added, so a single write can be larger than this.
  static constexpr size_t kSpill = size_t{1} << 16;
  LONG Spill() { return writer_.size() >= kSpill ? Flush() : CHT_OK; }

  Channel& channel_;
  FieldWriter writer_;
};

// The context pointer carries the handle's number and is never followed. An error value below 0 is
// reported as 0 bytes read.
LONG HandleRead(void* context, void* buffer, LONG n, LONG* read) {
  const LONG got = bxLread(static_cast<LONG>(reinterpret_cast<intptr_t>(context)), buffer, n);
  if (read != nullptr) *read = std::max<LONG>(got, 0);
  return got == n ? CHT_OK : CHT_SAVE_FAILED;
}

LONG HandleWrite(void* context, const void* data, LONG n) {
  return bxLwrite(static_cast<LONG>(reinterpret_cast<intptr_t>(context)), data, n) == n ? CHT_OK : CHT_SAVE_FAILED;
}

LONG HandleSeek(void* context, LONG offset, LONG origin, LONG* position) {
  const LONG at = bxSetPos(static_cast<LONG>(reinterpret_cast<intptr_t>(context)), offset, static_cast<int>(origin));
  if (position != nullptr) *position = at;
  return at == -1 ? CHT_SAVE_FAILED : CHT_OK;
}

}  // namespace

// The handle goes in twice: in the context for the three functions here, and by itself for the
// library's sheet requests.
chtStreamOps chtHandleStream(LONG handle) {
  return {HandleRead, HandleWrite, HandleSeek, reinterpret_cast<void*>(static_cast<intptr_t>(handle)), handle};
}

extern "C" LONG chtLoadChartDocument(chtDocument* document, const chtStreamOps* stream) {
  if (document == nullptr || stream == nullptr) return CHT_BAD_ARGUMENT;
  // Done before the first read, so it happens even if the stream then turns out to be unusable.
  chtClearChartIds(document);
  Channel channel(*stream);
  uint32_t first = 0;
  if (channel.ReadMark(&first) != CHT_OK) return CHT_SAVE_FAILED;
  if (first == kReversedStreamMark) channel.reversed = true;
  else if (first != kStreamMark) return CHT_SAVE_FAILED;
  bool sheetLoaded = false;
  if (const LONG r = ReadBlocks(document, channel, &sheetLoaded); r != CHT_OK) return r;
  // The order matters: links are updated first, so that the data charts load while being bound
  // comes after the update, and equal sheets are merged last, when charts already refer to them.
  if (sheetLoaded) UpdateSheetLinks(document);
  BindCharts(document);
  MergeSameSheets(document);
  return CHT_OK;
}

// Writes marked charts, then marked formats, then the sheets in use, between two stream marks. An
// error may leave part of the stream written.
extern "C" LONG chtSaveChartDocument(chtDocument* document, const chtStreamOps* stream) {
  if (document == nullptr || stream == nullptr) return CHT_BAD_ARGUMENT;
  Channel channel(*stream);
  BlockWriter out(channel);
  if (const LONG r = out.Mark(kStreamMark); r != CHT_OK) return r;
  for (chtChart* chart = document->charts; chart != nullptr; chart = chart->next) {
    if (!chart->saveMark) continue;
    // The id is asked from the library at each save, because it is what ties the chart to its
    // sheet when the stream is loaded.
    if (chart->datasheet != 0) chart->sheetId = chtDatasheetLibrary().GetSheetId(chart->datasheet);
    if (const LONG r = out.Chart(chart, kDataChartMark, false); r != CHT_OK) return r;
  }
  for (chtChart* chart = document->formatCharts; chart != nullptr; chart = chart->next) {
    if (!chart->saveMark) continue;
    if (const LONG r = out.Chart(chart, kFormatChartMark, true); r != CHT_OK) return r;
  }
  for (LONG i = 0; i < document->datasheets.GetSize(); ++i) {
    if (document->datasheets[i].value == 0) continue;
    if (const LONG r = out.Mark(kSheetMark); r != CHT_OK) return r;
    // The opening mark may still be in the buffer, while the library writes to the handle
    // directly. Without this the sheet would come before its own mark.
    if (const LONG r = out.Flush(); r != CHT_OK) return r;
    if (Request(DSH_SAVE_STREAM, document->datasheets[i].sheet, channel.handle()) == 0) return CHT_SAVE_FAILED;
    if (const LONG r = out.Mark(kSheetMark); r != CHT_OK) return r;
  }
  if (const LONG r = out.Mark(kStreamMark); r != CHT_OK) return r;
  // Sends what is still below the spill limit; until then a small document has not reached the
  // stream at all.
  return out.Flush();
}

// Reads a bare sheet without any marks around it. It joins the document's array, but no links are
// updated and no charts are bound.
extern "C" LONG chtLoadDatasheetStandalone(chtDocument* document, uint32_t* outSheet, const chtStreamOps* stream) {
  // Cleared before the arguments are tested, so the caller finds 0 after any failure.
  if (outSheet != nullptr) *outSheet = 0;
  if (document == nullptr || stream == nullptr) return CHT_BAD_ARGUMENT;
  Channel channel(*stream);
  uint32_t sheet = 0;
  if (const LONG r = LoadSheet(document, channel, &sheet); r != CHT_OK) return r;
  if (outSheet != nullptr) *outSheet = sheet;
  return CHT_OK;
}
