// The picture import builder shared by the PICT and CGM readers: reads the
// picture's bytes with error bookkeeping, keeps the current drawing style,
// records paths and emits shapes, pictures and groups into a container page.
#pragma once

#include <platform/types.h>
#include <qndul50/dib.h>
#include <qndul50/memory.h>
#include <qnden50/export.h>

#include "model/records.h"

struct qxShapeOutline;

namespace engine_module {
constexpr DWORD kPictimp = 13;
constexpr DWORD kSpcgm = 15;
}  // namespace engine_module

// Colours of the import in CMYK, each component 0..1.
struct impCmyk {
  float c;
  float m;
  float y;
  float k;
};

// What impEmit makes.
namespace imp_emit {
constexpr LONG kRectangle = 1;
constexpr LONG kEllipse = 3;
constexpr LONG kOpenGroup = 10;
constexpr LONG kCloseGroup = 11;
constexpr LONG kRoundRect = 15;
constexpr LONG kPath = 17;
}  // namespace imp_emit

struct impBuilder {
  qxPage* contents;
  qxPresentation* presentation;
  qxItem* lastItem;
  qxItem* currentGroup;
  qxItemStyle* style;
  BOOL lengthGiven;
  LONG stream;
  LONG start;
  LONG length;
  BOOL evenAlignment;
  LONG error;
  qxShapeOutline* path;  // the outline being recorded, or none
};

extern "C" {

// From a colour word (red in the low byte) and back; the round trip is exact.
impCmyk impCmykFromColor(COLORREF color);
COLORREF impColorFromCmyk(const impCmyk& color);

LONG impBuilderBegin(impBuilder** out, qxPresentation* presentation, LONG stream, LONG length);
// Hands the container to `out` when the import succeeded with at least one
// item in the outer group; frees it otherwise. Frees the builder.
LONG impBuilderEnd(impBuilder* builder, qxPage** out);
LONG impBuilderError(const impBuilder* builder);
// Records the first error; returns the error recorded.
LONG impBuilderFail(impBuilder* builder, LONG id, DWORD where);

LONG impBuilderRead(impBuilder* builder, LONG count, void* buffer);
LONG impBuilderSkip(impBuilder* builder, LONG count);
LONG impBuilderSkipAligned(impBuilder* builder, LONG count);
// Bytes left before the data's end.
LONG impBuilderRemaining(const impBuilder* builder);
void impSwap16(void* value);
void impSwap32(void* value);
void* impBuilderAlloc(impBuilder* builder, LONG size);

void impSetLineColor(impBuilder* builder, const impCmyk& color);
void impSetLineWidth(impBuilder* builder, float width);
void impNoLine(impBuilder* builder);
void impSetFillColor(impBuilder* builder, const impCmyk& color);
void impNoFill(impBuilder* builder);
LONG impSetLastLineColor(impBuilder* builder, const impCmyk& color);
LONG impSetLastLineWidth(impBuilder* builder, float width);

void impNewPath(impBuilder* builder);
LONG impMoveTo(impBuilder* builder, const float* point);
LONG impLineTo(impBuilder* builder, const float* point);
LONG impClosePath(impBuilder* builder);
// Points recorded in the path being recorded (0 without one).
LONG impPathPoints(const impBuilder* builder);

// Geometry: kinds 1, 3 and 15 take centre x, centre y, width and height;
// kind 17 takes the curve flag (null or 0: a polygon or polyline).
LONG impEmit(impBuilder* builder, LONG kind, const float* geometry);
// An arc item (kind 12) for the quarter of the ellipse (centre, radii) that
// holds the direction (dx, dy) in page coordinates (y down).
LONG impEmitArc(impBuilder* builder, float cx, float cy, float rx, float ry, float dx, float dy);
// A picture item owning the DIB at the rectangle; the DIB is freed on failure.
LONG impEmitPicture(impBuilder* builder, bxPackedDib dib, const RECT* rect);

// The readers: the container with one outer group holding the picture's items.
LONG impReadPict(LONG stream, qxPresentation* presentation, qxPage** out);
LONG impReadCgm(LONG stream, qxPresentation* presentation, qxPage** out);

// The ruler marks of a text instance as {value, kind} pairs in a new array:
// the left indent (kind 5), the first-line indent (6), the caret line's
// left edge (7), then each tab stop with its kind bits; the count, or 0 with
// the array freed.
QNDEN_API LONG txGetRulerList(qxObject* instance, arrArray* out);

}  // extern "C"
