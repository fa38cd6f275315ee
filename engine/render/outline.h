// The engine's polygon record: points with their bounds and, once rescaled,
// shadow and unscaled copies of both.
#pragma once

#include "model/records.h"

struct qxShapeOutline {
  WORD type;   // type_code::kShapeOutline
  WORD count;  // points in use
  RECT bounds;
  RECT shadowBounds;    // left kUnsetShadow: unset
  RECT unscaledBounds;  // 16.16 inches
  POINT* points;        // memory block; its capacity may exceed the count
  POINT* shadow;        // block of the points' size, or null
  POINT* unscaled;      // block of the points' size, or null
};

// A new outline with room for n points and no shadow or unscaled arrays.
qxShapeOutline* gfxNewOutline(LONG n);
// The same with shadow and unscaled arrays of n points.
qxShapeOutline* gfxNewOutline3(LONG n);
void gfxFreeOutline(qxShapeOutline* outline);
// Points the outline's point block has room for.
LONG gfxOutlineCapacity(const qxShapeOutline* outline);
// A copy with its shadow and unscaled arrays; null for a missing or empty outline.
qxShapeOutline* gfxCopyOutline(const qxShapeOutline* outline);

// The recorder: gfxMoveTo, gfxLineTo and the shape builders add points to
// the current outline while the mode is not 0.
constexpr LONG kRecordOff = 0;
constexpr LONG kRecordMerge = 1;
constexpr LONG kRecordEvery = 2;
constexpr LONG kRecordBezier = 3;
constexpr int kOutlineStackDepth = 63;
qxShapeOutline* gfxCurrentOutline();
LONG gfxRecordingMode();
// Sets the mode of the current recording; returns the previous one.
LONG gfxSetRecordingMode(LONG mode);
// Pushes the current recording and starts one with room for n points; null
// at the stack's limit or without memory. The caller owns the outline.
qxShapeOutline* gfxBeginOutline(LONG n);
// Pops back to the saved recording and returns the finished outline's count.
LONG gfxEndOutline();
LONG gfxRecordPoint(LONG x, LONG y, qxShapeOutline* outline);
BOOL gfxGrowOutline(qxShapeOutline* outline, LONG bytesInUse, LONG newSize);

void gfxOffsetOutline(qxShapeOutline* outline, LONG dx, LONG dy);
// Bounds of the points and of the unscaled points; TRUE when they were empty.
BOOL gfxShapeBounds(qxShapeOutline* outline, BOOL curve);
void gfxFlipOutlineH(qxShapeOutline* outline);
void gfxFlipOutlineV(qxShapeOutline* outline);
void gfxRotateOutline(qxShapeOutline* outline, LONG degrees);
// Three angles in degrees about x, y and z and their flags: a set flag turns in the first pass.
struct gfxAngles3D {
  LONG angles[3];
  BOOL flags[3];
};
// Turns the points in 3D about the centre (the bounds' centre when none) and projects them back.
void gfxRotateOutline3D(qxShapeOutline* outline, const gfxAngles3D& angles, const POINT* centre);
void gfxClipOutlineToRect(qxShapeOutline* outline, const RECT* rect);
// Proportional mapping from a reference span or rectangle to another; a span
// ending at the reference's end keeps ending at the target's end.
void gfxMapSpan(LONG a0, LONG a1, LONG b0, LONG b1, LONG* p, LONG* q);
RECT gfxMapRectBetween(const RECT& rect, const RECT& from, const RECT& to);
// The rectangle with swapped edges exchanged, each swap toggling its flip bit
// (1 across, 2 down): a rectangle given with swapped edges is a flipped one.
RECT gfxOrderedRect(RECT rect, LONG& flips);
// Maps with the flips of both references; returns the flip bits that changed
// (0xFF when the flips were not usable and the mapping was plain).
LONG gfxMapRectFlip(RECT* rect, const RECT* from, const RECT* to, LONG fromFlips, LONG toFlips);
// Maps the x (axis 0) or y (axis 1) coordinate of each point.
void gfxMapCoords(LONG a0, LONG a1, LONG b0, LONG b1, POINT* points, LONG count, LONG axis);
void gfxMapOutlineBetween(qxShapeOutline* outline, const RECT& from, const RECT& to);
