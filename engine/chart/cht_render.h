// The renderers of the chart types: each fills the series plot group from
// the chart's values inside the inner plot box.
#pragma once

#include <platform/types.h>

#include "chart/cht_model.h"

class chtGroup;

typedef LONG (*chtRenderer)(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);

// 2D Column and Column Pictograph (also the column series of a combination).
LONG chtRenderColumns(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
// 2D Bar and Bar Pictograph.
LONG chtRenderBars(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
// 2D Column Stacked and 2D Bar Stacked.
LONG chtRenderStacked(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
// 2D Area: one polygon per series down to the baseline, later series over earlier ones.
LONG chtRenderAreas(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
// 2D Area Stacked: series stacked against Y1, optionally with drop lines.
LONG chtRenderStackedAreas(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
// Combination: areas, columns, high-low charts, then lines, each over the series plotted so.
LONG chtRenderCombination(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
// 2D Scatter: markers at (x, y) pairs, with an optional series line.
LONG chtRenderScatter(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
// 2D High Low Close and High Low Open Close, by the chart's type word.
LONG chtRenderHighLow(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
// The same for the given type (5 or 8), as a combination chart draws it.
LONG chtRenderHighLowOf(chtChart* chart, const chtBox& box, LONG position, chtGroup* group, LONG type);
// Table: the datasheet's cells as a grid of texts.
LONG chtRenderTable(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
// 2D Bubble: a circle per (x, y, size) triple, its area growing with the size.
LONG chtRenderBubbles(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
// Spider Plot: one outline per series around the centre, a spoke per point.
LONG chtRenderSpider(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
// 2D Histogram: a bar per bin, as high as its count.
LONG chtRenderHistogram(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
// 2D Pie: a slice per series, exploded, with a hole, or one ring per point.
LONG chtRenderPie(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
// 2D Line.
LONG chtRenderLines(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);

// 3D Column (0x8001), 3D Bar (0x8002), their XY forms (0xA001, 0xA002) and
// 3D Line Stepped (0x9004): one prism per value.
LONG chtRender3DColumns(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
LONG chtRender3DBars(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
LONG chtRender3DColumnsXY(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
LONG chtRender3DBarsXY(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
LONG chtRender3DSteps(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
// 3D Column Stacked and 3D Bar Stacked: a group of stacked prisms per category.
LONG chtRender3DStacked(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
// 3D Scatter: a cube per (x, y, z) triple; 3D Histogram: a prism per bin.
LONG chtRender3DScatter(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
LONG chtRender3DHistogram(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
// 3D Line, 3D Area and 3D Area Stacked: slabs of faces joined by walls.
LONG chtRender3DLines(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
LONG chtRender3DAreas(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
LONG chtRender3DStackedAreas(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);
// 3D Pie: top faces on a disc with its visible rims and cut faces.
LONG chtRender3DPie(chtChart* chart, const chtBox& box, LONG position, chtGroup* group);

class chtElement;
class chtFace;
extern "C" {
// A wall face sweeping the edge B-C to D's depth (points of 3 values).
LONG chtAddWallQuad(chtChart* chart, chtGroup* group, LONG series, const int32_t* b, const int32_t* c,
                    const int32_t* d, LONG lineWall, LONG endWall);
// The walls joining a front face's outline to the back face, in a new group of `parent`.
LONG chtBuildWalls(chtChart* chart, chtFace* front, chtFace* back, chtGroup* parent, chtGroup** out, LONG series,
                   LONG lineWalls);
// The depth-sort keys of a pie wall from its edge angles in whole degrees.
void chtSetAngleKeys(chtElement* face, LONG a, LONG b);
// A pie's cut face at an angle, and its rim piece from b0 to b1 degrees
// (radii as x, y pairs; p the slice centre x, y, z).
LONG chtAddPieCut(chtChart* chart, chtGroup* group, LONG angle, const int32_t* p, const LONG* outer,
                  const LONG* inner, LONG hd, LONG series);
LONG chtAddPieRim(chtChart* chart, chtGroup* group, LONG b0, LONG b1, const int32_t* p, const LONG* inner,
                  const LONG* outer, LONG hd, LONG series, LONG useInner);
}

extern "C" {
// A datasheet column's width, or row's height, as a 16.16 share of the default.
LONG chtColumnWidthRatio(const chtChart* chart, LONG* out, LONG column);
LONG chtRowHeightRatio(const chtChart* chart, LONG* out, LONG row);
// A cell's alignment (0 left, 1 right, 2 centre), number switch, text and value.
LONG chtGetCellInfo(const chtChart* chart, LONG column, LONG row, LONG* alignOut, LONG* numericOut, LPSTR textOut,
                    LONG textSize, double* valueOut);
// A cell's text as the table shows it: numbers in the table's format.
LONG chtGetCellText(const chtChart* chart, LPSTR buffer, LONG size, LONG column, LONG row, LONG* alignOut);
}

class chtPolyline;
class chtPolygon;
extern "C" {
// A marker of the given shape code and half size at (x, y).
LONG chtAddMarker(chtChart* chart, chtGroup* group, LONG series, LONG x, LONG y, LONG shape, LONG half);
// Shortens a line to the coverage of cell (row, 0) of a step-by-step build.
void chtTruncatePolyline(chtChart* chart, chtPolyline* line, LONG row);
// Wraps the line and its markers in a new group; the line is owned by the group or freed.
LONG chtLineWithMarkers(chtChart* chart, chtPolyline* line, chtGroup** out, LONG series);
// The crossing of two lines given by a point and a direction each (8 values).
void chtIntersectLines(const int32_t* record, POINT* out);
// The filled outline of a line drawn at the chart's line thickness.
LONG chtThickLineOutline(chtChart* chart, const chtPolyline* line, LONG series, chtPolygon** out);
}
