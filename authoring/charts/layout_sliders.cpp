/*
 * Tables decide which percentage fields a chart type offers on its sliders, in what order and
 * under which label. The layout page gets its slots from LayoutSlidersFor, names each through
 * LayoutSliderLabel and converts values with LayoutSliderPosition.
 */
#include "charts/layout_sliders.h"

#include <utility>

namespace {

// The percentage fields the sliders show.
constexpr int kChartDepth = 4;
constexpr int kSegmentDepth = 5;
constexpr int kSeriesGap = 6;
constexpr int kColumnGapX = 7;
constexpr int kColumnGapZ = 8;
constexpr int kLineThickness = 9;
constexpr int kBlockSize = 10;
constexpr int kBubbleSize = 11;

// The gaps are inverted, so moving towards 100 narrows them; thicknesses, sizes and depths run
// straight.
constexpr LayoutSlider kGapX{kColumnGapX, true};
constexpr LayoutSlider kGapSeries{kSeriesGap, true};
constexpr LayoutSlider kGapZ{kColumnGapZ, true};
constexpr LayoutSlider kLine{kLineThickness, false};
constexpr LayoutSlider kBlock{kBlockSize, false};
constexpr LayoutSlider kBubble{kBubbleSize, false};
constexpr LayoutSlider kSegment{kSegmentDepth, false};
constexpr LayoutSlider kDepth{kChartDepth, false};
// Fills up rows that use fewer than four sliders.
constexpr LayoutSlider kNone{};

struct TypeSliders {
  int type;
  LayoutSliders sliders;
};

// Rows are matched on the whole type value, so a variant needs its own row: 0x0006 offers kBlock
// but 0x0406 offers kBubble.
constexpr TypeSliders kTypeSliders[] = {
    {0x0001, {kGapX, kGapSeries, kNone, kNone}},    {0x0002, {kGapX, kGapSeries, kNone, kNone}},
    {0x0201, {kGapX, kGapSeries, kNone, kNone}},    {0x0202, {kGapX, kGapSeries, kNone, kNone}},
    {0x000A, {kGapX, kNone, kNone, kNone}},         {0x4001, {kGapX, kNone, kNone, kNone}},
    {0x4002, {kGapX, kNone, kNone, kNone}},         {0x0004, {kLine, kNone, kNone, kNone}},
    {0x0006, {kBlock, kNone, kNone, kNone}},        {0x0406, {kBubble, kNone, kNone, kNone}},
    {0x0800, {kGapX, kGapSeries, kLine, kNone}},    {0x8001, {kGapX, kGapSeries, kSegment, kDepth}},
    {0x8002, {kGapX, kGapSeries, kSegment, kDepth}}, {0xC001, {kGapX, kSegment, kDepth, kNone}},
    {0xC002, {kGapX, kSegment, kDepth, kNone}},     {0xA001, {kGapX, kGapZ, kDepth, kNone}},
    {0xA002, {kGapX, kGapZ, kDepth, kNone}},        {0x800A, {kGapX, kGapZ, kDepth, kNone}},
    {0x8003, {kGapZ, kDepth, kNone, kNone}},        {0xC003, {kSegment, kDepth, kNone, kNone}},
    {0x8004, {kLine, kGapZ, kDepth, kNone}},        {0x9004, {kLine, kGapZ, kDepth, kNone}},
    {0x8006, {kBlock, kDepth, kNone, kNone}},
};

// Every field used by a slider above needs an entry here, or the page hides that slider.
constexpr std::pair<int, UINT> kLabels[] = {{kColumnGapX, 50450}, {kSeriesGap, 50451},    {kColumnGapZ, 50452},
                                            {kLineThickness, 50453}, {kBlockSize, 50454}, {kBubbleSize, 50455},
                                            {kSegmentDepth, 50456}, {kChartDepth, 50457}};

}  // namespace

// A type without a row gets empty slots.
LayoutSliders LayoutSlidersFor(int type) {
  for (const TypeSliders& row : kTypeSliders)
    if (row.type == type) return row.sliders;
  return {};
}

// Returns 0 for a field without a label, which the page takes as the sign to hide the slider.
UINT LayoutSliderLabel(int field) {
  for (const auto& [labelled, id] : kLabels)
    if (labelled == field) return id;
  return 0;
}

// Its own inverse, so it turns values into positions and back: 30 becomes 70, and 70 becomes 30.
// The result lies within 0 to 100 when the value does.
LONG LayoutSliderPosition(const LayoutSlider& slider, LONG value) { return slider.inverted ? 100 - value : value; }
