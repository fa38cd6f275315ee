// 16.16 fixed point, a whole-degree sine table and integer geometry.
//
// Sines and cosines are scaled by 1,000,000. Points and rectangles are the
// platform's POINT and RECT; right and bottom of a bounds rectangle are the
// largest coordinates themselves.
#pragma once

#include <platform/types.h>
#include <qndul50/export.h>

extern "C" {

// a x b in 16.16 fixed point, rounded half away from zero; -1 for a result beyond 32 bits.
QNDUL_API LONG bxFixMul(LONG a, LONG b);
// a / b in 16.16 fixed point, rounded half away from zero; -1 for a zero divisor or a result beyond 32 bits.
QNDUL_API LONG bxFixDiv(LONG a, LONG b);

// The sine of a whole number of degrees times 1,000,000, from the library's table.
QNDUL_API LONG bxSIN(LONG degrees);
// The cosine of a whole number of degrees times 1,000,000.
QNDUL_API LONG bxCOS(LONG degrees);

// floor(sqrt(x^2 + y^2 + z^2)) of the low 16 bits of each, taken as signed.
QNDUL_API WORD bxHypotenuse_3D(LONG x, LONG y, LONG z);

// Rotates the point in place about the centre; a positive angle turns
// counter-clockwise on a screen whose y grows downwards. Returns the new y.
QNDUL_API LONG bxRotatePoint(LONG degrees, POINT* point, LONG centerX, LONG centerY);
// Rotates `count` points about the centre into `target` (which may be `source`), as bxRotatePoint does.
QNDUL_API void bxRotatePoints(LONG degrees, const POINT* source, POINT* target, LONG count, LONG centerX,
                              LONG centerY);
// FALSE for a missing rectangle or point array; no points give an empty
// rectangle.
QNDUL_API BOOL bxBoundsOfPoints(RECT* bounds, const POINT* points, LONG count);
// Replaces the rectangle by the bounds of its corners rotated about the
// centre (its middle when null). `outline`, when given, receives the four
// rotated corners and the first again.
QNDUL_API void bxRotateRect(LONG degrees, RECT* rect, POINT* outline, const POINT* center);
// The content's size fitted into the frame, keeping its proportions, and
// centred there; TRUE when the result is not empty.
QNDUL_API BOOL bxScaleCenterRect(RECT* target, const RECT* frame, const RECT* content);
// Moves the rectangle so that its left and top are 0.
QNDUL_API void bxRectAtZero(RECT* rect);

}  // extern "C"
