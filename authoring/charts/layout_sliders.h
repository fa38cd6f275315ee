// The spacing sliders of the Layout pages: which chart field each of the
// four sliders shows for a chart type, whether it shows the field turned
// round (a gap shown as closeness), and the label that names the field.
#pragma once

#include <platform/types.h>

#include <array>

// One slider: the chart field it shows (-1 for none) and whether it shows
// 100 minus the field.
struct LayoutSlider {
  int field = -1;
  bool inverted = false;
  bool operator==(const LayoutSlider&) const = default;
};
using LayoutSliders = std::array<LayoutSlider, 4>;

// The four sliders of a chart type, compared whole: a type not listed has none.
LayoutSliders LayoutSlidersFor(int type);
// The string naming a slider's field, 0 for a slider without one.
UINT LayoutSliderLabel(int field);
// The slider's position for a field value; the same turns a position back
// into the value, as turning round twice gives the value again.
LONG LayoutSliderPosition(const LayoutSlider& slider, LONG value);
