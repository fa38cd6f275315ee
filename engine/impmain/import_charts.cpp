// Charts an import plug-in hands over as one chart record: the record's
// defaults, the datasheets it plots, and the chart item made from it.
#include <platform/core.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "chart/chart.h"
#include "chart/cht_element_styles.h"
#include "impmain/impmain.h"
#include "model/model.h"
#include "chart/chart_service.h"
#include "chart/cht_items.h"

// The record is filled in by separately built plug-ins, so its layout is a binary contract.
// Offsets such as 1849 are odd, so fields are packed without alignment gaps. Inserting or resizing
// a field before one of these stops the build here.
static_assert(offsetof(qxImportChart, legendFont) == 82 && offsetof(qxImportChart, titles) == 282);
static_assert(offsetof(qxImportChart, axes) == 432 && offsetof(qxImportChart, styles2) == 1700);
static_assert(offsetof(qxImportChart, fonts) == 1849 && offsetof(qxImportChart, value108) == 2169);
static_assert(offsetof(qxImportChart, series) == 2177 && offsetof(qxImportChart, datasheet) == 3617);

namespace {

constexpr LONG kOneLine = 910;  // one point in 16.16 inches
// Bit 9 is set in this default, so SetAttributes reads the angles as two signed bytes unless the
// plug-in clears it.
constexpr DWORD kSwitchA = 0xFA3E00;
// The four words share bits 8 to 11, 13 and 14, the ones that hold back an axis's explicit values
// in SetAttributes. A plug-in must clear such a bit for its own value to be sent.
constexpr WORD kAxisSwitches[4] = {0x6F20, 0x6F26, 0x6F24, 0x6F24};
// Indexed by the record's kindIndex; the default index 5 gives 5, while index 0 gives 10.
constexpr BYTE kKinds48[9] = {10, 0, 2, 1, 9, 5, 6, 4, 8};
// The position is the bit number in the switch word and the entry is the attribute code, so bit 9
// sets attribute 85. Reordering the list would redirect switches without any build error.
constexpr LONG kSwitchACodes[32] = {81, 82,  63,  64,  65,  137, 83,  79,  80,  85, 84,
                                    66, 67,  68,  69,  70,  71,  75,  76,  102, 106, 103,
                                    107, 104, 110, 113, 114, 115, 44, 45,  46,  139};
constexpr LONG kSwitchBCodes[6] = {140, 131, 141, 142, 143, 144};
constexpr LONG kAxisSwitchCodes[15] = {23, 24, 25, 26, 27, 28, 29, 43, 39, 40, 32, 33, 34, 35, 36};

// Style slots of the chart record: the numbered element styles are the
// plot, the three titles and the five legend and frame elements; an axis's
// three styles are its first and second lines and its grid.
constexpr int kNumberedSlots[10] = {-1,
                                    kChartPlotStyle,
                                    kChartTextStyles,
                                    kChartTextStyles + 1,
                                    kChartTextStyles + 2,
                                    kChartLegendStyles + 4,
                                    kChartLegendStyles,
                                    kChartLegendStyles + 1,
                                    kChartLegendStyles + 2,
                                    kChartLegendStyles + 3};
// Parts 0, 1 and 2 are the first line, second line and grid. For axis 2 they give
// kChartSeriesStyles + 6, + 10 and + 2.
int AxisSlot(int axis, int part) {
  return part == 0 ? kChartSeriesStyles + 4 + axis : part == 1 ? kChartSeriesStyles + 8 + axis : kChartSeriesStyles + axis;
}

// Six bytes are the five letters and the terminator.
void DefaultFont(qxImportChartFont& f) {
  std::memcpy(f.face, "Arial", 6);
  f.size = 8;
}
void DefaultStyle(qxImportChartStyle& s, BYTE flags) {
  s.lineWidth = kOneLine;
  s.flags = flags;
}
void DefaultScale(qxImportChartScale& s, BYTE flags) {
  s.flags = flags;
  s.decimalPoint[0] = '.';
  s.thousands[0] = ',';
  s.currency[0] = '$';
}

// Plug-ins call this through the service table before they fill a record in, so a field they leave
// alone keeps the value given here. The record is zeroed first, hence only nonzero defaults are
// listed.
void InitChartRecord(qxImportChart* r) {
  if (r == nullptr) return;
  std::memset(r, 0, sizeof *r);
  r->type = 1;
  r->value78 = 64;
  r->value51 = 100;
  r->value50 = 25;
  const BYTE values52[6] = {90, 90, 90, 10, 30, 30};
  std::memcpy(r->values52, values52, sizeof values52);
  r->value61 = 30;
  r->value62 = 75;
  r->switchesA = kSwitchA;
  // The pair overlays the first bytes of angles[0]. Read back as signed bytes they are 25 and -25,
  // and SetAttributes sends them negated as -25 and 25.
  const BYTE angle[2] = {25, 231};
  std::memcpy(&r->angles[0], angle, sizeof angle);
  r->value77 = 4;
  r->kindIndex = 5;
  DefaultFont(r->legendFont);
  DefaultStyle(r->chartStyle, 7);
  // In 16.16 inches 0x2000 is an eighth of an inch.
  r->chartStyle.shadowX = r->chartStyle.shadowY = 0x2000;
  for (qxImportChartFont& f : r->titleFonts) DefaultFont(f);
  for (int i = 0; i < 4; ++i) {
    qxImportChartAxis& a = r->axes[i];
    DefaultFont(a.labelFont);
    DefaultFont(a.titleFont);
    DefaultStyle(a.styles[0], 2);
    DefaultStyle(a.styles[1], 2);
    DefaultStyle(a.styles[2], 1);
    a.switches = kAxisSwitches[i];
    DefaultScale(a.scale, 1);
  }
  for (qxImportChartStyle& s : r->styles2) DefaultStyle(s, 0);
  DefaultScale(r->scale, 0);
  for (qxImportChartFont& f : r->fonts) DefaultFont(f);
  const BYTE flags5[5] = {1, 2, 2, 2, 2};
  for (int i = 0; i < 5; ++i) DefaultStyle(r->styles5[i], flags5[i]);
  r->value108 = 0x4000;
  r->value109 = 64;
  for (qxImportChartSeries& s : r->series) DefaultStyle(s.style, 1);
}

// Sets the attributes of one chart; a refused attribute is skipped. Values
// go in eight zeroed bytes, sign-extended where signed, so that the chart
// reads its own width of them.
class ChartAttrs {
 public:
  explicit ChartAttrs(chtChart* chart) : chart_(chart) {}
  // The platform stores the low byte first, so a chart that reads only one, two or four of the
  // eight bytes still gets the value. -1 fills the buffer with 0xFF and stays -1 at each width.
  LONG Value(LONG code, LONG target, int64_t value) {
    BYTE buffer[8];
    std::memcpy(buffer, &value, sizeof buffer);
    return ::chtSetAttr(chart_, code, target, buffer, sizeof buffer);
  }
  void Bytes(LONG code, LONG target, const BYTE (&value)[8]) { ::chtSetAttr(chart_, code, target, value, 8); }
  void Text(LONG code, LONG target, const CHAR* text, size_t width) {
    // Record texts need not end in a zero within their width. At most 63 characters are copied
    // into the zeroed buffer, so it is always terminated, and the length sent covers the text up
    // to its first zero plus the terminator.
    CHAR buffer[64] = {};
    std::memcpy(buffer, text, std::min(width, sizeof buffer - 1));
    ::chtSetAttr(chart_, code, target, buffer, static_cast<LONG>(std::strlen(buffer) + 1));
  }
  void Font(LONG target, const qxImportChartFont& f) {
    Text(123, target, f.face, sizeof f.face);
    Value(124, target, f.size);
    Value(125, target, f.color);
    // Bits 0, 1 and 2 of the style go to attributes 128, 127 and 126, so a style of 5 turns on 128
    // and 126 and turns off 127.
    Value(128, target, f.style & 1);
    Value(126, target, f.style >> 2 & 1);
    Value(127, target, f.style >> 1 & 1);
  }
  void Scale(LONG target, const qxImportChartScale& s) {
    const LONG codes[4] = {7, 9, 8, 15};
    for (int i = 0; i < 4; ++i) Value(codes[i], target, s.values[i]);
    // The codes are not consecutive: bits 0 to 4 go to 17 to 21, bits 5 and 6 to 10 and 11.
    for (int bit = 0; bit < 7; ++bit) Value(bit < 5 ? 17 + bit : 5 + bit, target, s.flags >> bit & 1);
    Bytes(22, target, s.value);
    Text(13, target, s.decimalPoint, 2);
    Text(14, target, s.thousands, 2);
    Text(12, target, s.currency, 2);
  }
  void Switches(LONG target, DWORD word, const LONG* codes, int count) {
    for (int bit = 0; bit < count; ++bit) Value(codes[bit], target, word >> bit & 1);
  }

 private:
  chtChart* chart_;
};

// Overwrites an existing element style of the chart with the record's. A slot without a style is
// skipped, so nothing is created here.
void CopyStyle(qxChart* chart, int slot, const qxImportChartStyle& s) {
  qxItemStyle* style = chart->styles[slot];
  if (style == nullptr) return;
  for (int i = 0; i < 6; ++i) style->colors[i] = impColorOf(s.colors[i]);
  // The record has a single line width, which two of the style's groups take.
  impStyleLength(style->groups[1], s.lineWidth);
  impStyleLength(style->groups[2], s.lineWidth);
  impStyleLength(style->groups[3], s.shadowX);
  impStyleLength(style->groups[4], s.shadowY);
  style->fillPattern = s.fillPattern;
  style->linePattern = s.linePattern;
  style->shadowPattern = s.shadowPattern;
  // Spreads three adjacent bits to bits 0, 2 and 4: flags of 7 become 21, and 2 becomes 4.
  style->flags = static_cast<WORD>((s.flags & 1) | (s.flags & 2) << 1 | (s.flags & 4) << 2);
}

// Reverses the direction and brings the result into 0 to 359: 30 becomes 330, -90 becomes 90 and
// 720 becomes 0. C++ keeps the sign of the dividend in a remainder, hence the correction for
// negative ones.
LONG Angle(SHORT value) {
  LONG a = -static_cast<LONG>(value) % 360;
  return a < 0 ? a + 360 : a;
}

// Copies the whole record into the chart the item keeps. Targets are single bits: 1, 2 and 4 for
// the titles, 8 for the legend, 0x10 to 0x80 for the axes and 0x200 to 0x1000 for their label
// fonts. For series the target is a plain index.
void SetAttributes(qxChart* record, const qxImportChart& r, LONG mostDivisions) {
  ChartAttrs set(static_cast<chtChart*>(record->instance));
  for (int n = 2; n <= 4; ++n) CopyStyle(record, kNumberedSlots[n], r.styles2[n - 2]);
  // The record keeps these styles in an order of its own: styles5[1] is numbered style 8, which
  // kNumberedSlots places at kChartLegendStyles + 2.
  const int order5[5] = {5, 8, 9, 6, 7};
  for (int n = 5; n <= 9; ++n)
    for (int i = 0; i < 5; ++i)
      if (order5[i] == n) CopyStyle(record, kNumberedSlots[n], r.styles5[i]);
  set.Scale(256, r.scale);
  for (int i = 0; i < 4; ++i) {
    for (int part = 0; part < 3; ++part) CopyStyle(record, AxisSlot(i, part), r.axes[i].styles[part]);
    set.Scale(0x10 << i, r.axes[i].scale);
  }
  for (int i = 0; i < 32; ++i) CopyStyle(record, i, r.series[i].style);
  set.Value(133, 0, r.value133);
  set.Bytes(134, 0, r.value134);
  set.Value(135, 0, r.value135);
  set.Bytes(136, 0, r.value136);
  set.Value(1, 0, r.type);
  set.Value(51, 0, r.value51);
  set.Value(132, 0, r.value132);
  set.Value(50, 0, r.value50);
  for (int i = 0; i < 6; ++i) set.Value(52 + i, 0, r.values52[i]);
  set.Value(58, 0, r.value58);
  set.Value(59, 0, r.value59);
  set.Value(61, 0, r.value61);
  set.Value(62, 0, r.value62);
  for (int i = 0; i < 3; ++i) set.Font(1 << i, r.titleFonts[i]);
  CopyStyle(record, kNumberedSlots[1], r.chartStyle);
  set.Font(8, r.legendFont);
  for (int i = 0; i < 4; ++i) {
    const qxImportChartAxis& a = r.axes[i];
    const LONG target = 0x10 << i;
    set.Font(0x200 << i, a.labelFont);
    set.Font(target, a.titleFont);
    set.Switches(target, a.switches, kAxisSwitchCodes, 15);
    // The switches go in first, then only those values whose switch bit is clear. This one is also
    // capped by the chart's size, so a plug-in cannot ask for more divisions than there is room
    // for.
    if ((a.switches & 1 << 10) == 0) set.Value(30, target, std::min<LONG>(a.value30, mostDivisions));
    if ((a.switches & 1 << 11) == 0) set.Value(31, target, a.value31);
    if ((a.switches & 1 << 8) == 0) set.Bytes(41, target, a.value41);
    if ((a.switches & 1 << 9) == 0) set.Bytes(42, target, a.value42);
    if ((a.switches & 1 << 13) == 0) set.Bytes(37, target, a.value37);
    if ((a.switches & 1 << 14) == 0) set.Bytes(38, target, a.value38);
    set.Text(6, target, a.title, sizeof a.title);
  }
  for (int i = 0; i < 3; ++i) set.Text(6, 1 << i, r.titles[i], sizeof r.titles[i]);
  set.Switches(0, r.switchesA, kSwitchACodes, 32);
  set.Switches(0, r.switchesB, kSwitchBCodes, 6);
  set.Value(49, 0, r.value49);
  // An index past the table's nine entries leaves the attribute as the chart has it.
  if (r.kindIndex < std::size(kKinds48)) set.Value(48, 0, kKinds48[r.kindIndex]);
  set.Value(78, 0, r.value78);
  for (int i = 0; i < 3; ++i) set.Value(72 + i, 0, r.values72[i]);
  // Bit 9 picks one of two readings of the same storage: two signed bytes, or three angles in
  // degrees with a perspective.
  if ((r.switchesA & 1 << 9) != 0) {
    signed char tilt[2];
    std::memcpy(tilt, &r.angles[0], sizeof tilt);
    set.Value(90, 0, -tilt[0]);
    set.Value(91, 0, -tilt[1]);
  } else {
    for (int i = 0; i < 3; ++i) set.Value(86 + i, 0, Angle(r.angles[i]));
    // Perspective 0 gives -0x40000 and 100 gives -0x230000, with a straight line between. MulDiv
    // forms the product in 64 bits, so it doesn't overflow before the division.
    set.Value(89, 0, -static_cast<int64_t>(MulDiv(0x1F0000, r.perspective, 100)) - 0x40000);
  }
  set.Value(77, 0, r.value77);
  set.Value(111, 0, r.value111);
  set.Value(112, 0, r.value112);
  set.Value(138, 0, r.value138);
  set.Value(108, 0, r.value108);
  set.Value(109, 0, r.value109);
  const LONG fontTargets[3] = {0x2000, 0x4000, 0x100};
  for (int i = 0; i < 3; ++i) set.Font(fontTargets[i], r.fonts[i]);
  for (int i = 0; i < 32; ++i) {
    // Ends at the first series index the chart refuses.
    if (set.Value(122, i, r.series[i].value122) != CHT_OK) break;
    set.Value(60, i, r.series[i].value60);
  }
}

// Null while no import has a target or the target has no chart engine. Callers treat that as a
// refusal.
chtDocument* TargetDocument() {
  qxPresentation* p = impState().target;
  return p != nullptr ? static_cast<chtDocument*>(p->chartEngine) : nullptr;
}

// Returns 0 for failure, a number OwnSheet never accepts, so a plug-in that ignores the failure
// writes no cells.
DWORD NewDatasheet() {
  uint32_t sheet = 0;
  chtDocument* document = TargetDocument();
  if (document == nullptr || ::chtNewDatasheet(document, &sheet) != CHT_OK) return 0;
  return sheet;
}

// Only the target's own datasheets take cells.
bool OwnSheet(DWORD sheet) { return sheet != 0 && TargetDocument() != nullptr && ::chtDatasheetOwner(sheet) == TargetDocument(); }

// Infinite and undefined numbers are refused: they have no place on a scale.
void SetCellValue(DWORD sheet, LONG a, LONG b, const double* value) {
  // The chart call takes the two cell coordinates in the opposite order to the service.
  // SetCellText swaps them in the same way.
  if (value != nullptr && std::isfinite(*value) && OwnSheet(sheet)) ::chtSetCell(sheet, b, a, *value, nullptr);
}

void SetCellText(DWORD sheet, LONG a, LONG b, LPCSTR text) {
  if (text != nullptr && OwnSheet(sheet)) ::chtSetCell(sheet, b, a, 0, text);
}

}  // namespace

// On false the item may already hold the chart record in item->chart, because the record is
// attached before the later checks. Freeing the item is left to the caller.
bool impBuildChartItem(qxItem* item, const qxImportChart* r) {
  chtDocument* document = TargetDocument();
  // Datasheet 0 is allowed and means the chart starts without one; any other number must belong to
  // the target's chart document.
  if (document == nullptr || r == nullptr || (r->datasheet != 0 && !OwnSheet(r->datasheet))) return false;
  chtChart* made = nullptr;
  if (::chtNewChart(document, &made, r->datasheet) != CHT_OK) return false;
  qxObject* record = chtNewChartData(reinterpret_cast<qxObject*>(made));
  // The record holds its own duplicate of the chart made for it.
  ::chtDelete(document, made);
  if (record == nullptr) return false;
  // Attached at once, so that from here on the record goes with the item on each failure path.
  item->chart = record;
  auto* chart = reinterpret_cast<qxChart*>(record);
  // The styles are reset before SetAttributes copies the record's into them; done afterwards, the
  // reset would discard what was copied.
  if (engine::chart().chtSetUserData(record, item) != CHT_OK || !chtResetElementStyles(chart)) return false;
  // A chart narrower or lower than a point has no room for its plot: laid
  // out anyway, its scale runs to thousands of inches and its labels with it.
  const RECT& frame = item->frame.reference;
  // The differences are taken in 64 bits, since two far-apart 32-bit edges could overflow, and abs
  // accepts a frame whose edges are reversed.
  const int64_t width = std::abs(int64_t{frame.right} - frame.left), height = std::abs(int64_t{frame.bottom} - frame.top);
  if (std::min(width, height) < kOneLine) return false;
  // An axis shows no more divisions than the chart's longer side has points:
  // beyond that their labels cannot stand apart, and each costs a text.
  const int64_t side = std::max(width, height);
  // 65536 units are an inch and an inch has 72 points, so a side of 393216 units, six inches,
  // allows 432 divisions. The clamp keeps at least one and stays within a signed 16-bit number.
  SetAttributes(chart, *r, static_cast<LONG>(std::clamp<int64_t>(side * 72 / 65536, 1, SHRT_MAX)));
  auto* instance = static_cast<chtChart*>(chart->instance);
  const LONG range[4] = {r->range[0], r->range[1], r->range[2], r->range[3]};
  ::chtSetDataRange(instance, range);
  ::chtLoadDatasheetData(instance);
  // Set only when nothing can fail any more, so a refused item never carries the chart type. The
  // rebuild follows once attributes, range and data are in place.
  item->type = type_code::kItemClass | item_kind::kChart;
  engine::chart().chtRebuildChartItem(item, 0);
  return true;
}

// These four functions are local to this file, and the table is the way plug-ins reach them.
void impFillChartServices(qxImportServices* table) {
  table->impInitChartRecord = InitChartRecord;
  table->impNewDatasheet = NewDatasheet;
  table->impSetCellValue = SetCellValue;
  table->impSetCellText = SetCellText;
}
