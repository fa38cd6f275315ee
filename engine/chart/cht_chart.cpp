// Construction, destruction and accessors of charts and their parts.
#include <platform/profile.h>

#include <qndul50/memory.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "chart/chart.h"
#include "chart/cht_elements.h"
#include "errors/message_box.h"

namespace {

// Builds a chart with its defaults, hands out its series, text attributes and build values, and
// frees what it owns. The constructor zeroes the members first and then sets those whose default
// is not zero. Axes are set up in two passes that must keep their order: InitAxis clears an axis
// and gives it common values, then chtAxisSetDefaults adjusts it by index. The destructor releases
// groups, values, series and grids before it turns to the owning document.
void CopyText(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

void InitAttrs(chtTextAttrs& attrs, int16_t size) {
  attrs = {};
  CopyText(attrs.face, sizeof attrs.face, engString(2433));
  attrs.size = size;
}

int IntlInt(const char* key, int fallback, int maximum) {
  int value = static_cast<int>(GetProfileIntA("Intl", key, fallback));
  // A value outside 0 to maximum becomes the maximum, not the fallback: iDigits=9 gives 7
  // decimals. The fallback serves only when the key is absent.
  return value < 0 || value > maximum ? maximum : value;
}

void IntlChars(const char* key, const char* fallback, char* field, int count) {
  char text[16] = {};
  GetProfileStringA("Intl", key, fallback, text, sizeof text);
  // The field gets exactly count characters and no terminator. The zeroed buffer supplies zeros
  // when the setting is shorter, so "$" read with count 2 gives '$' and 0.
  for (int i = 0; i < count; ++i) field[i] = text[i];
}

}  // namespace

void chtInitNumberFormat(chtNumberFormat& format) {
  format = {};
  format.decimals = static_cast<int16_t>(IntlInt("iDigits", 2, 7));
  format.currencyDecimals = static_cast<int16_t>(IntlInt("iCurrDigits", 2, 7));
  format.currencyPosition = static_cast<int16_t>(IntlInt("iCurrency", 0, 3));
  format.negativeFormat = static_cast<uint8_t>(IntlInt("iNegNumber", 0, 4));
  format.negativeCurrencyFormat = static_cast<uint8_t>(IntlInt("iNegCurr", 1, 10));
  // Only the value 1 turns the leading zero on; other numbers count as off.
  format.leadingZero = GetProfileIntA("Intl", "iLzero", 0) == 1 ? 1 : 0;
  IntlChars("sDecimal", ".", format.decimalSymbol, 1);
  IntlChars("sThousand", ",", format.groupingSymbol, 1);
  IntlChars("sCurrency", "$", format.currencySymbol, 2);
  if (format.currencySymbol[0] == 0) format.currencySymbol[1] = 0;
}

// Index runs from 0 to 3. Axis 3 starts with its labels hidden, axis 0 is the one whose labels are
// not perpendicular, and the title comes from string 2437 + index, so 2440 for axis 3.
void chtAxisSetDefaults(chtAxis& axis, int index) {
  axis.labelsShown = index != 3;
  axis.labelsPerpendicular = index != 0;
  CopyText(axis.title, sizeof axis.title, engString(static_cast<UINT>(2437 + index)));
}

namespace {

void InitAxis(chtAxis& axis, const chtNumberFormat& format) {
  // Clearing comes first, since it would wipe the format and the attributes set below.
  axis = {};
  axis.format = format;
  InitAttrs(axis.titleAttrs, 8);
  InitAttrs(axis.labelAttrs, 8);
  axis.divisions = 1;
  axis.labelsShown = 1;
  axis.labelsPerpendicular = 1;
  axis.majorGrid = 1;
  axis.autoMinimum = axis.autoMaximum = axis.autoDivisions = axis.autoMinorDivisions = 1;
}

void InitLegend(chtLegend& legend) {
  legend = {};
  legend.showBox = 1;
  legend.roundedBox = 1;
  legend.position = 0x21;
  InitAttrs(legend.attrs, 8);
}

void InitTable(chtTableBlock& table, const chtNumberFormat& format) {
  table = {};
  table.format = format;
  table.labelRowLine = table.rowLines = table.labelColumnLine = table.columnLines = table.frame = 1;
  table.pairA[0] = table.pairA[1] = 0x4000;
  table.pairB[0] = table.pairB[1] = 4096;
  InitAttrs(table.rowAttrs, 10);
  InitAttrs(table.columnAttrs, 10);
  InitAttrs(table.cellAttrs, 8);
}

}  // namespace

// Series and charts come from two separate pools. Each delete must return its block to the pool
// its new took it from, so these operators change in pairs.
void* chtSeries::operator new(size_t size) { return chtPoolAlloc9(size); }
void chtSeries::operator delete(void* block) { chtPoolFree9(block); }
void* chtChart::operator new(size_t size) { return chtPoolAlloc10(size); }
void chtChart::operator delete(void* block) { chtPoolFree10(block); }

// Deleting needs the complete chtGroup type; where it is merely declared, the group's destructor
// would not run.
void chtGroupDeleter::operator()(chtGroup* group) const { delete group; }

chtChart::chtChart(chtDocument* document, bool withSeries)
    : chtChartHead{}, chtChartSettings{}, axes{}, legend{}, viewMatrix{}, baseMatrix{}, rangeSeries(0), rangePoints(0),
      seriesCount(0), pointCount(0), series(nullptr), title{}, titleAttrs{}, subtitle{}, subtitleAttrs{}, footnote{},
      footnoteAttrs{}, otherAttrs{}, transpose(0), labelsInFirstRow(0), labelsInFirstColumn(0), visibleWalls{},
      build{}, values(nullptr), labelCount(0), bins(nullptr), binColumns(0), binRows(0), origin{}, projectScaleX(0),
      projectScaleY(0), workBox{}, innerPlotBox{}, pictTop(0), pictScale(0), datasheet(0), hostValue(0),
      plotRange{}, table{}, valueMapping{} {
  // One reading of the [Intl] settings serves the chart's five number formats.
  chtNumberFormat format;
  chtInitNumberFormat(format);
  for (chtAxis& axis : axes) InitAxis(axis, format);
  InitLegend(legend);
  InitTable(table, format);
  owner = document;
  type = 0x8001;
  tickLength = 8192;
  for (int32_t& wall : wallThickness) wall = 8192;
  prismCorners = 4;
  chartDepth = segmentDepth = interSeries = interColumnX = interColumnZ = lineThickness = blockSize = bubbleSize = 75;
  pieInclination = 45;
  pieThickness = 37;
  viewDistance = -770048;
  showBackWall = showFloor = showSideWalls = mainTitleShown = gridOnTop = 1;
  obliqueX = -25;
  obliqueY = 25;
  plotEnabled = 1;
  InitAttrs(titleAttrs, 16);
  InitAttrs(subtitleAttrs, 10);
  InitAttrs(footnoteAttrs, 8);
  // These attributes are also what chtTextAttrsOf hands out for an id it does not know.
  InitAttrs(otherAttrs, -14);
  CopyText(title, sizeof title, engString(2434));
  CopyText(subtitle, sizeof subtitle, engString(2435));
  CopyText(footnote, sizeof footnote, engString(2436));
  // Must follow InitAxis, which clears the axis and would undo the titles and label flags set
  // here.
  for (int i = 0; i < 4; ++i) chtAxisSetDefaults(axes[i], i);
  // The first sweep runs from 0 to 21845, a third of the build. The second starts and ends at
  // 65536, so cells stay at full coverage once they have grown in, up to the end of the build.
  build.sweep[1] = 21845;
  build.sweep[2] = build.sweep[3] = 65536;
  // Entries 0, 4 and 8 are the diagonal of a 3 by 3 matrix, and 65536 is 1.0 in 16.16 fixed point,
  // so this is the identity.
  baseMatrix[0] = baseMatrix[4] = baseMatrix[8] = 65536;
  if (withSeries) {
    // Both counts must match the list, which holds this one series. The point count stays 0, so
    // the column, bar and stacked renderers answer CHT_NOT_ENOUGH_DATA until points are added.
    series = new chtSeries();
    seriesCount = rangeSeries = 1;
  }
}

void chtFreeSeriesList(chtSeries* first) {
  while (first != nullptr) {
    // The link is read before the delete, because the series holding it is gone afterwards.
    chtSeries* next = first->next;
    delete first;
    first = next;
  }
}

void chtFreeGroups(chtChart* chart) {
  // The update state goes first, while the groups still exist. Each reset leaves its pointer null,
  // so the chart can be given new groups or freed again.
  chtFreeUpdateState(chart);
  chart->titles.reset();
  chart->legendGroup.reset();
  chart->backdrop.reset();
  chart->labels.reset();
  chart->plot.reset();
}

chtChart::~chtChart() {
  chtFreeGroups(this);
  bxDisposPtr(values);
  values = nullptr;
  labelCount = 0;
  chtFreeSeriesList(series);
  series = nullptr;
  bxDisposPtr(build.grid);
  bxDisposPtr(bins);
  // The owner is called last, when the groups, values and series are already gone, so RemoveChart
  // must not count on them.
  if (owner != nullptr) owner->RemoveChart(this, 0);
}

extern "C" chtSeries* chtSeriesAt(chtChart* chart, LONG index) {
  if (chart == nullptr || index < 0) return nullptr;
  // The index is a position in the linked list, not the series' number member. An index past the
  // end runs off the list and gives null.
  chtSeries* series = chart->series;
  while (series != nullptr && index-- > 0) series = series->next;
  return series;
}

extern "C" chtTextAttrs* chtTextAttrsOf(chtChart* chart, uint32_t id) {
  switch (id) {
    case 0x80000001: return &chart->titleAttrs;
    case 0x80000002: return &chart->subtitleAttrs;
    case 0x80000003: return &chart->footnoteAttrs;
    case 0x80000004: case 0x80000005: case 0x80000006: case 0x80000007:
      // The subtraction turns an id into an axis index: 0x80000006 gives axes[2].
      return &chart->axes[id - 0x80000004].titleAttrs;
    case 0x20000000: case 0x20000001: case 0x20000002: case 0x20000003:
      return &chart->axes[id - 0x20000000].labelAttrs;
    case 0x40000000: return &chart->legend.attrs;
    case 0x10000001: return &chart->table.rowAttrs;
    case 0x10000002: return &chart->table.columnAttrs;
    case 0x10000003: return &chart->table.cellAttrs;
    default: return &chart->otherAttrs;
  }
}

// The out array needs room for four values: start and end of the first sweep, then of the second.
extern "C" void chtGetBuildValues(const chtChart* chart, int32_t* out) {
  std::copy(chart->build.sweep, chart->build.sweep + 4, out);
}

extern "C" void chtGetPlotRange(const chtChart* chart, LONG* out) {
  for (int i = 0; i < 4; ++i) out[i] = chart->plotRange[i];
}
