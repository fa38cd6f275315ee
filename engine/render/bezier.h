// Cubic Bezier chains of 3n + 1 points: building them for ellipses, rounded
// rectangles and arcs, flattening them by forward differences, and drawing
// them through GDI or into the outline being recorded.
#pragma once

#include <vector>

#include "model/records.h"

using gfxBezierOutput = BOOL (*)(HDC dc, const POINT* points, int count);

// Points the shared flattening buffer holds.
constexpr LONG kSharedFlatPoints = 3172;

BOOL gfxFlattenBezier(const POINT* chain, LONG count, LONG steps, POINT** out, LONG* outCount);
BOOL gfxSubdivideBezier(const POINT* chain, LONG count, LONG levels, POINT** out, LONG* outCount);
LONG gfxFlattenAuto(HDC dc, const POINT* chain, LONG count, POINT** out);
LONG gfxDrawFlattened(HDC dc, const POINT* chain, LONG count);
gfxBezierOutput gfxSetBezierOutput(gfxBezierOutput callback);
LONG gfxSetBezierResolution(LONG steps);
void gfxFreeFlattened(POINT* points);

// The distance of the control points from the ends of an axis of length w.
LONG gfxControlDistance(LONG w);
std::vector<POINT> gfxRoundRectChain(const RECT& rect, LONG cornerWidth, LONG cornerHeight);
// Arc (fill FALSE) or pie (fill TRUE) from angle a to b, whole octants.
std::vector<POINT> gfxArcChain(const RECT& rect, LONG a, LONG b, BOOL fill);

constexpr LONG kBezierEllipse = 0;
constexpr LONG kBezierRoundRect = 1;
constexpr LONG kBezierArc = 2;
constexpr LONG kBezierChain = 3;
constexpr LONG kBezierFrame = 1;
constexpr LONG kBezierFill = 2;

struct gfxShapeCache {
  LONG width = -1;
  LONG height = -1;
  LONG kx = 0;
  LONG ky = 0;
};

// The cache keeps the control distances of the last size it saw.
std::vector<POINT> gfxEllipseChain(const RECT& rect, gfxShapeCache* cache = nullptr);

struct gfxFillSpec;
// The fill of the item being painted, used where a PostScript path clips it;
// returns the previous one (none: the clip is filled with the brush).
const gfxFillSpec* gfxSetBezierFill(const gfxFillSpec* fill);

// Draws, or records while an outline records, a shape of the kind; a and b
// are the corner size, the arc's angles or the given chain's count.
BOOL gfxDrawBezierShape(LONG kind, LONG mode, const POINT* chain, const RECT& rect, LONG a, LONG b,
                        gfxShapeCache* cache);
