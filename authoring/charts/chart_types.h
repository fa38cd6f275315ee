// The chart type codes as the chart dialogs see them: their names (three
// lines: the gallery name, the short name and the pattern of stored
// formats), the gallery's four tabs of types, and which pages of Chart
// Properties a type offers and which Layout page it takes.
#pragma once

#include <platform/afx/string.h>
#include <platform/types.h>

#include <span>
#include <utility>
#include <vector>

namespace chart_type {
constexpr int k3D = 0x8000;
constexpr int kStacked = 0x4000;
constexpr int kXY = 0x2000;
constexpr int kStepped = 0x1000;
constexpr int kCombination = 0x0800;
constexpr int kBubble = 0x0400;
constexpr int kPictograph = 0x0200;
constexpr int kColumn = 1;
constexpr int kBar = 2;
constexpr int kArea = 3;
constexpr int kLine = 4;
constexpr int kHighLowClose = 5;
constexpr int kScatter = 6;
constexpr int kPie = 7;
constexpr int kHighLowOpenClose = 8;
constexpr int kHistogram = 10;
constexpr int kSpider = 11;
constexpr int kTable = 12;
constexpr int LowByte(int type) { return type & 0xFF; }
}  // namespace chart_type

// A chart type with the string that names it.
struct ChartTypeEntry {
  UINT nameId;
  int type;
};

// The 31 types that have a name, strings 50000-50030.
std::span<const ChartTypeEntry> ChartTypeNames();

// The text up to the first line feed (all of it without one); what lies
// between the first and the last; what follows the last (empty without one).
CString FirstLine(const CString& text);
CString MiddleLines(const CString& text);
CString LastLine(const CString& text);
// The three-line name of the type; FALSE for a type without a name.
BOOL LoadChartTypeName(CString& text, int type);

// A tab of the gallery's type page; the positions last chosen survive from
// one gallery to the next within a run of the program.
struct GalleryTab {
  UINT captionId;
  UINT stripId;
  int listPosition;
  int selectedType;
  std::span<const ChartTypeEntry> types;
};
constexpr int kGalleryTabCount = 4;
GalleryTab* GalleryTabs();
int& CurrentGalleryTab();

// The slots of the Chart Properties sheet.
namespace chart_slot {
constexpr int kFormat = 0;
constexpr int kAxes = 1;
constexpr int kLabels = 2;
constexpr int kData = 3;
constexpr int kLegend = 4;
constexpr int kPanels = 5;
constexpr int kLayout = 6;
constexpr int k3D = 7;
constexpr int kAnimate = 8;
constexpr int kCount = 9;
}  // namespace chart_slot

// Whether the sheet offers the slot for the chart type.
bool ChartSlotEnabled(int slot, int type);

// The Layout slot's alternatives, in the order the sheet creates them.
enum class LayoutPageKind { kGeneric, kPlotFill, kPie, kHistogram, kPictograph, kTable };
LayoutPageKind LayoutPageFor(int type);
// The template of each alternative.
UINT LayoutTemplate(LayoutPageKind kind);

// What the Format page offers for a chart type: fill and border, the
// series box, the axis choice, "&Plot As:".
struct FormatPageOffers {
  bool fillAndBorder;
  bool series;
  bool axis;
  bool plotAs;
  bool operator==(const FormatPageOffers&) const = default;
};
FormatPageOffers FormatPageOffersFor(int type, bool seriesAvailable);

// The elements whose numbers the Data page formats for a chart type:
// (name string, element mask) in the order listed.
std::vector<std::pair<UINT, DWORD>> DataPageElementsFor(int type);

// The axes the Axes page lists for a chart type: (name string, axis mask).
std::vector<std::pair<UINT, DWORD>> AxesPageAxesFor(int type);
// The check boxes the Axes page offers for an axis mask of a chart type.
struct AxesPageOffers {
  bool majorGrid;
  bool minorGrid;
  bool insideTicks;
  bool outsideTicks;
  bool minimum;
  bool maximum;
  bool goal;
  bool operator==(const AxesPageOffers&) const = default;
};
AxesPageOffers AxesPageOffersFor(int type, DWORD mask);

// The text elements the Labels page lists for a chart type: (name string,
// element bit) in list order.
std::vector<std::pair<UINT, DWORD>> LabelsPageElementsFor(int type);
