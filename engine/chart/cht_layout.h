// The layout steps of a build around the series plot: label measuring,
// titles and legend, the 3D box, the plot background and the axis labels.
#pragma once

#include <platform/types.h>

#include <cstdint>
#include <vector>

#include "chart/cht_model.h"

LONG chtLayoutTitles(chtChart* chart);
LONG chtLayoutLegend(chtChart* chart);
// The plot box after the label margins: the 3D box, its projection scales and origin.
LONG chtFitPlotBox(chtChart* chart);
LONG chtBuildBackdrop(chtChart* chart);
// The Spider Plot's spokes, ticks and rings as its backdrop group.
LONG chtSpiderWeb(chtChart* chart);
// The label group anew: none for tables, the Spider Plot's own, else the 2D
// or 3D labels when an axis shows its labels.
LONG chtBuildLabels(chtChart* chart);
LONG chtSpiderLabels(chtChart* chart);
LONG chtBuildLabels2D(chtChart* chart);
// The axis labels and titles of a 3D chart as its label group.
LONG chtBuildLabels3D(chtChart* chart);

class chtGroup;
class chtFace;
extern "C" {
// Folds a text angle (tenths of a degree) into -850 ... 950.
LONG chtReadableAngle(LONG angle);
// Turns the labels and title to the projected axis (points 2 and 3 of the
// label face) and moves their points outwards; `labelAngle` comes in as the
// unturned label angle.
void chtLabelAngles3D(chtChart* chart, LONG axis, POINT* points, LONG count, LONG extentAlong, LONG extentAcross,
                      LONG* labelAngle, LONG* titleAngle, LONG flags);
// Places an axis's labels (flags bit 0) and title (bit 1) from its label
// face in a new container of `group`.
LONG chtPlaceAxisLabels3D(chtChart* chart, chtGroup* group, LONG axis, chtFace* face, LONG count, LONG flags);
}
// Scales the projection so that `box`, projected through `face`, fills `area`.
extern "C" LONG chtFitProjection(chtChart* chart, chtFace* face, const chtBox* box, const chtBox* area);
// The grid lines, zero lines and tick marks of a 2D chart, added to `group`.
LONG chtGrid2D(chtChart* chart, chtGroup* group);

struct chtGridLine {
  LONG position;
  uint32_t id;
};
// The major lines of an axis's divisions over `length` from `start` and,
// `withMinor`, its minor lines; cut to the scale of axis `scaleAxis` (none
// when negative; from the top when `fromTop`); no lines for a zero range.
std::vector<chtGridLine> chtGridPositions(const chtChart* chart, int axis, LONG start, LONG length, int scaleAxis,
                                          bool fromTop, bool withMinor);
// A container of lines at the run's positions (each line's own identifier,
// or `id` when not 0): vertical from y = ya to yb, or horizontal from x = xa to xb.
LONG chtGridRunX2D(chtChart* chart, chtGroup* group, const std::vector<chtGridLine>& lines, LONG ya, LONG yb,
                   uint32_t id = 0);
LONG chtGridRunY2D(chtChart* chart, chtGroup* group, const std::vector<chtGridLine>& lines, LONG xa, LONG xb,
                   uint32_t id = 0);
// A container holding the axis's zero line between the two points, when the
// axis shows one.
LONG chtZeroLine2D(chtChart* chart, chtGroup* group, int axis, LONG xa, LONG ya, LONG xb, LONG yb);
// The axis's zero line from a to b (x, y, z) added to `container`, when the axis shows one.
LONG chtZeroLine3D(chtChart* chart, chtGroup* container, int axis, const LONG a[3], const LONG b[3]);
// The positions of an axis's 3D run along x (0), y (1) or z (2) of the inner plot box.
std::vector<chtGridLine> chtGridRun3D(const chtChart* chart, int axis, int along, bool withMinor);
// The 3D grids of the vertical types and of 3D bars, and the wall outlines
// of charts with `alternateLayout`, added to `group`.
LONG chtGrid3D(chtChart* chart, chtGroup* group);
LONG chtGrid3DBar(chtChart* chart, chtGroup* group);
LONG chtWallOutlines(chtChart* chart, chtGroup* group, bool barVariant);
// The span of an axis's goal band laid from `start` over `length` (downwards
// from `start` when `downwards`); false when the axis has no band.
bool chtGoalBandSpan(const chtAxis& axis, LONG start, LONG length, bool downwards, LONG* from, LONG* to);
// The walls, floor, their edges and bands, and the grid of a 3D chart.
LONG chtBackdrop3D(chtChart* chart, chtGroup* group);
