// Outlines of the shape kinds: round shapes from ellipse points, the polygon
// shapes drawn through the mirror, and the outline of a kind in a frame.
#pragma once

#include <vector>

#include "render/outline.h"

// Sides of a regular polygon, points of a star and a star's inner size in percent.
struct gfxShapeSettings {
  LONG sides = 5;
  LONG starPoints = 5;
  LONG innerPercent = 50;
};
gfxShapeSettings& gfxShapes();

BOOL objIsShapeKind(LONG kind);
POINT gfxEllipsePoint(const RECT& frame, LONG degrees);
void gfxPolygonOutline(const RECT& frame, LONG sides, LONG startDegrees);
void gfxStarOutline(const RECT& frame, LONG points, LONG startDegrees, LONG innerPercent);
void gfxArcPoints(const RECT& frame, LONG start, LONG end, BOOL moveFirst, POINT* first);
// Rounded corners of c x c squares.
void gfxRoundedOutline(const RECT& frame, LONG corner);
// The quarter-ellipse pie of an arc item.
void gfxPieOutline(const RECT& frame, LONG flips);
void gfxMirrorMoveTo(LONG x, LONG y);
void gfxMirrorLineTo(LONG x, LONG y);
// A line across the frame (corners by the flip bits) with arrowheads of
// type 0 none, 1 at the end, 2 at the start, 3 both, recorded as a new outline.
qxShapeOutline* gfxLineOutline(const RECT& frame, LONG flips, LONG arrowType, LONG headLength, LONG headWidth,
                               LONG notch, LONG penWidth);
// The speech balloon's Bezier chain of 34 points.
std::vector<POINT> gfxBalloonChain(const RECT& frame);
// The Bezier chain of a special shape (the balloon, kind 30, or the
// templates of kinds 35 to 43) in the frame with the flip bits applied;
// empty for other kinds or a template that cannot be read.
std::vector<POINT> gfxSpecialShapeChain(LONG kind, const RECT& frame, LONG flips);
void gfxFrameSpecialShape(LONG kind, const RECT& frame, LONG flips);
void gfxFillSpecialShape(LONG kind, const RECT& frame, LONG flips);
constexpr WORD kShapeTemplateBase = 14000;  // + kind: the template's raw data
void gfxPolygonShape(const RECT& frame, LONG kind, LONG flips);
// A new outline of the kind in the frame (flip bits 1 horizontal, 2
// vertical), or a copy of the given outline fitted to it; null on failure.
qxShapeOutline* gfxShapeOutline(const RECT& frame, LONG kind, const qxShapeOutline* given, LONG flips);
