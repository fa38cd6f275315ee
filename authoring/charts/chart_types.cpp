/*
 * Answers what the chart dialogs need to know about a chart type code: its names, its gallery tab,
 * and the pages, elements and boxes it offers. A code holds the chart's kind in the low byte and
 * variant flags above it, so most rules test the low byte and the flags separately. A few rules
 * compare the whole code where one variant differs from its siblings. Lists come back as pairs of
 * string id and mask in display order. Only the gallery tabs and the current tab keep state
 * between calls; the rest depends on the arguments alone.
 */
#include "charts/chart_types.h"

#include <array>

namespace {

using namespace chart_type;

// Each code is a kind with flags added: 0xA001 is k3D, kXY and kColumn, 0x9004 is k3D, kStepped
// and kLine, and 0x0406 is kBubble and kScatter. A type missing here has no name, because
// LoadChartTypeName searches this table.
constexpr ChartTypeEntry kNames[] = {
    {50000, 0x0001}, {50001, 0x4001}, {50002, 0x0002}, {50003, 0x4002}, {50004, 0x0004}, {50005, 0x0006},
    {50006, 0x0007}, {50007, 0x0005}, {50008, 0x0008}, {50009, 0x0003}, {50010, 0x4003}, {50011, 0x000A},
    {50012, 0x0406}, {50013, 0x8001}, {50014, 0xA001}, {50015, 0xC001}, {50016, 0x8002}, {50017, 0xA002},
    {50018, 0xC002}, {50019, 0x8004}, {50020, 0x9004}, {50021, 0x8006}, {50022, 0x8007}, {50023, 0x8003},
    {50024, 0xC003}, {50025, 0x800A}, {50026, 0x000B}, {50029, 0x000C}, {50027, 0x0201}, {50028, 0x0202},
    {50030, 0x0800}};

// The four tab tables split kNames without overlap, 10 + 12 + 6 + 3 = 31 types. A new type needs
// its entry both in kNames and in one of these.
constexpr ChartTypeEntry k2D[] = {{50000, 0x0001}, {50001, 0x4001}, {50002, 0x0002}, {50003, 0x4002},
                                  {50004, 0x0004}, {50005, 0x0006}, {50006, 0x0007}, {50009, 0x0003},
                                  {50010, 0x4003}, {50012, 0x0406}};
constexpr ChartTypeEntry k3DTypes[] = {{50013, 0x8001}, {50014, 0xA001}, {50015, 0xC001}, {50016, 0x8002},
                                       {50017, 0xA002}, {50018, 0xC002}, {50019, 0x8004}, {50020, 0x9004},
                                       {50021, 0x8006}, {50022, 0x8007}, {50023, 0x8003}, {50024, 0xC003}};
constexpr ChartTypeEntry kTechnical[] = {{50007, 0x0005}, {50008, 0x0008}, {50011, 0x000A},
                                         {50025, 0x800A}, {50026, 0x000B}, {50029, 0x000C}};
constexpr ChartTypeEntry kSpecial[] = {{50027, 0x0201}, {50028, 0x0202}, {50030, 0x0800}};

}  // namespace

std::span<const ChartTypeEntry> ChartTypeNames() { return kNames; }

CString FirstLine(const CString& text) {
  const int feed = text.Find('\n');
  return feed < 0 ? text : text.Left(feed);
}

// For "A\nB\nC\nD" the feeds are at 1 and 5, so Mid(2, 3) gives "B\nC". With a single feed both
// searches meet at the same place and the result is empty.
CString MiddleLines(const CString& text) {
  const int first = text.Find('\n');
  const int last = text.ReverseFind('\n');
  return first < 0 || last <= first ? CString() : text.Mid(first + 1, last - first - 1);
}

CString LastLine(const CString& text) {
  const int last = text.ReverseFind('\n');
  return last < 0 ? CString() : text.Mid(last + 1);
}

// Matches the whole code, flags included. When nothing matches, text keeps what it held.
BOOL LoadChartTypeName(CString& text, int type) {
  for (const ChartTypeEntry& entry : kNames)
    if (entry.type == type) return text.LoadString(entry.nameId);
  return FALSE;
}

// The array is a function static that callers may write to, which is how listPosition and
// selectedType outlast one gallery. The pointer leads to kGalleryTabCount entries.
GalleryTab* GalleryTabs() {
  static GalleryTab tabs[kGalleryTabCount] = {{50510, 275, 0, 0, k2D},
                                              {50511, 276, 0, 0, k3DTypes},
                                              {50512, 277, 0, 0, kTechnical},
                                              {50515, 328, 0, 0, kSpecial}};
  return tabs;
}

// Returned by reference so that the caller can store the new tab index; it starts at 0.
int& CurrentGalleryTab() {
  static int current = 0;
  return current;
}

// Format, Labels and Data have no case of their own and are offered for any type through the
// default.
bool ChartSlotEnabled(int slot, int type) {
  const int low = LowByte(type);
  switch (slot) {
    case chart_slot::kAxes: return low != kTable && low != kPie;
    case chart_slot::kLegend: return low != kTable && low != kHistogram;
    case chart_slot::kPanels: return low != kPie && low != kSpider;
    // The whole code: a 3D area chart keeps its Layout page.
    case chart_slot::kLayout:
      return type != kArea && type != (kStacked | kArea) && type != kHighLowClose && type != kHighLowOpenClose;
    // The 3D flag alone is not enough: 0x8001 gets the page, but the 3D pie 0x8007 does not.
    case chart_slot::k3D: return (type & k3D) != 0 && low != kPie;
    case chart_slot::kAnimate: return low != kTable;
    default: return true;
  }
}

// The order of the tests decides. Pie and spider win over the flags, and the flags win over the
// remaining kinds: 0x0201 takes the pictograph page although its low byte is a column. The
// combination type 0x0800 has a low byte of 0, so only the flag test can find it.
LayoutPageKind LayoutPageFor(int type) {
  const int low = LowByte(type);
  if (low == kPie) return LayoutPageKind::kPie;
  if (low == kSpider) return LayoutPageKind::kPlotFill;
  if ((type & (kPictograph | kCombination)) != 0) return LayoutPageKind::kPictograph;
  if (low == kHistogram) return LayoutPageKind::kHistogram;
  if (low == kTable) return LayoutPageKind::kTable;
  return LayoutPageKind::kGeneric;
}

UINT LayoutTemplate(LayoutPageKind kind) {
  // Indexed by the enum's value, so this order must follow LayoutPageKind: kPictograph is 4 and
  // takes 682.
  static constexpr std::array<UINT, 6> kTemplates = {677, 698, 696, 697, 682, 801};
  return kTemplates[static_cast<size_t>(kind)];
}

FormatPageOffers FormatPageOffersFor(int type, bool seriesAvailable) {
  const int low = LowByte(type);
  FormatPageOffers offers{};
  offers.fillAndBorder = seriesAvailable && (type & kPictograph) == 0 && low != kTable;
  offers.series = seriesAvailable && low != kTable;
  // The axis choice exists just for types with two value axes, the same condition under which
  // DataPageElementsFor lists both 0x20 and 0x40.
  offers.axis = seriesAvailable && (type & kStacked) == 0 && low != kScatter && low != kPie && low != kHistogram &&
                low != kSpider && low != kTable;
  offers.plotAs = seriesAvailable && (type & kCombination) != 0;
  return offers;
}

std::vector<std::pair<UINT, DWORD>> DataPageElementsFor(int type) {
  const int low = LowByte(type);
  const bool stacked = (type & kStacked) != 0;
  const bool oneValueAxis = low == kScatter || low == kPie || low == kHistogram || low == kSpider;
  std::vector<std::pair<UINT, DWORD>> elements;
  if (low == kScatter || low == kHistogram) elements.push_back({50303, 0x10});
  // One value axis gives the single entry 50302, two give 50300 and 50301. A plain scatter chart
  // (0x0006) lists 0x10 and 0x20, a plain column chart 0x20 and 0x40, and a table just 0x800.
  if ((stacked || oneValueAxis) && low != kTable) elements.push_back({50302, 0x20});
  if (!stacked && !oneValueAxis && low != kTable) {
    elements.push_back({50300, 0x20});
    elements.push_back({50301, 0x40});
  }
  if (type == 0x0406 || type == 0x800A || type == 0x8006) elements.push_back({50304, 0x80});
  if (low == kTable) elements.push_back({50305, 0x800});
  return elements;
}

std::vector<std::pair<UINT, DWORD>> AxesPageAxesFor(int type) {
  const int low = LowByte(type);
  std::vector<std::pair<UINT, DWORD>> axes{{50405, 0x10}, {50406, 0x20}};
  const bool noY2 = (type & kStacked) != 0 || low == kScatter || low == kPie || low == kHistogram || low == kSpider ||
                    low == kTable;
  if (!noY2) axes.push_back({50407, 0x40});
  if ((type & (k3D | kBubble)) != 0) axes.push_back({50408, 0x80});
  // 0xF0 is the union of the four axis bits, the entry for all axes at once. It is listed even
  // where the type lacks some of those axes.
  axes.push_back({50404, 0xF0});
  return axes;
}

AxesPageOffers AxesPageOffersFor(int type, DWORD mask) {
  const int low = LowByte(type);
  const bool threeD = (type & k3D) != 0;
  // Everything starts as offered and the branches below switch boxes off.
  AxesPageOffers offers{true, true, true, true, true, true, true};
  if (mask == 0x10) {
    const bool valued = low == kHistogram || low == kScatter;
    offers.minorGrid = offers.goal = offers.minimum = offers.maximum = valued;
  } else if (mask == 0x20 || mask == 0x40) {
    offers.goal = low != kSpider;
  } else if (mask == 0x80) {
    offers.insideTicks = offers.outsideTicks = threeD;
    // These two whole codes keep all boxes on this axis. Others lose most of them: 0x8001 keeps
    // just the tick boxes, while 0x0406, without the 3D flag, loses the ticks but keeps minimum
    // and maximum.
    if (type != 0x800A && type != 0x8006) {
      offers.minorGrid = offers.goal = false;
      offers.minimum = offers.maximum = type == 0x0406;
      offers.majorGrid = type == 0x8003 || type == 0x8004 || type == 0x9004 || type == 0xA001 || type == 0xA002;
    }
  } else {
    // Reached with the combined mask 0xF0: a goal or a range belongs to one axis and cannot be set
    // for all together.
    offers.goal = offers.minimum = offers.maximum = false;
    offers.minorGrid = low != kSpider;
  }
  return offers;
}

std::vector<std::pair<UINT, DWORD>> LabelsPageElementsFor(int type) {
  const int low = LowByte(type);
  const bool stacked = (type & kStacked) != 0;
  const bool pie = low == kPie;
  const bool table = low == kTable;
  const bool oneValueAxis = low == kScatter || pie || low == kHistogram || low == kSpider || table;
  const bool axisTitles = !pie && low != kSpider && !table;
  const bool axisLabels = !pie && !table;
  const bool y2 = !stacked && !oneValueAxis;
  bool z = (type & (k3D | kBubble)) != 0 && !pie && !stacked;
  // Columns and bars have a third axis only in their XY variants: 0xA001 lists its labels, 0x8001
  // does not.
  if (low == kColumn || low == kBar) z = z && (type & kXY) != 0;
  // A bubble chart gets the third axis labels (0x8) but no title (0x80).
  const bool zTitle = z && (type & kBubble) == 0;
  std::vector<std::pair<UINT, DWORD>> elements{{50200, 0x1000}, {50201, 0x2000}, {50202, 0x4000}};
  if (!table && low != kHistogram) elements.push_back({50203, 0x100});
  if (axisTitles) elements.push_back({50204, 0x10});
  if (axisLabels) elements.push_back({50205, 0x1});
  if (axisTitles) elements.push_back({50206, 0x20});
  if (axisLabels) elements.push_back({50207, 0x2});
  if (y2) {
    elements.push_back({50208, 0x40});
    elements.push_back({50209, 0x4});
  }
  if (zTitle) elements.push_back({50210, 0x80});
  if (z) elements.push_back({50211, 0x8});
  if (table) {
    elements.push_back({50212, 0x200});
    elements.push_back({50213, 0x400});
    elements.push_back({50214, 0x800});
  }
  if (pie) elements.push_back({50215, 0x8000});
  return elements;
}
