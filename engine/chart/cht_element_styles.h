// The drawing styles of chart elements: every element the chart engine
// draws takes its fill, line and shadow from a style slot of the chart
// record, made with the element's defaults on first use.
#pragma once

#include <platform/types.h>

#include "model/records.h"

struct chtChart;

// A segment's visibility request: a point and its neighbour (x, y, z), the
// direction code and the two switches.
struct chtSegmentTest {
  int32_t p[3];
  int32_t q[3];
  LONG code;
  LONG compareAll;
  LONG always;
};

constexpr int kChartDefaultColors = 10;

extern "C" {

// Fills the process-wide table of ten default chart colours.
void chtFillDefaultColors();
qxColor chtDefaultColor(int entry);
// The style slot of an element code, or -1 for a code without one (the
// temporary element 0x100000 has none either: it is made anew every time).
int chtElementSlot(DWORD code);
// A new style with the defaults of the code; null for a code without
// defaults or when memory is short.
qxItemStyle* chtNewElementStyle(qxChart* chart, DWORD code);
// The record's style for the code as the element is drawn (series variants
// changed as their codes say), made first when the slot is empty; a copy
// the caller frees with chtFreeElementStyle. Null without a slot.
qxItemStyle* chtRecordElementStyle(qxChart* chart, DWORD code);
// The same through a chart: its record's style, null when the chart belongs
// to no record.
qxItemStyle* chtGetElementStyle(chtChart* chart, DWORD code);
void chtFreeElementStyle(qxItemStyle* style);
qxItemStyle* chtCopyElementStyle(const qxItemStyle* style);
// The element's shadow offsets when its style's shadow is on, else 0 and 0;
// 1, or 0 when no style can be had.
LONG chtGetElementShadow(chtChart* chart, DWORD code, LONG* out);
// Whether a segment is drawn (chtDrawClippedSegment).
BOOL chtSegmentVisible(const chtSegmentTest* test);
// The DrawText flags of a chart text's alignment code.
UINT chtTextDrawFlags(LONG alignment, const char* text, LONG wordWrap);
// Whether a series' pictograph reference can serve (slot 41): 0 for none or
// a number no pictograph has; 1 for an unresolved id (at most 0xFFFF);
// otherwise 1 exactly when one of the flag and the pictograph's switch is set.
LONG chtIsChartUsable(LONG flag, uint32_t* reference);

}  // extern "C"

// Gives the chart record a fresh default style for every chart element,
// freeing the previous ones; FALSE when memory runs out (the record keeps
// what it had).
BOOL chtResetElementStyles(qxChart* chart);
