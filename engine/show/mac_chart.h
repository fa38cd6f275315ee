// Charts kept in their Macintosh description and drawn by the show element
// by element: the description, the services the drawing calls, the values,
// scale and shapes, and the build step of an element item.
#pragma once

#include <platform/gdi.h>

#include <cstdint>

#include "model/records.h"

struct qxShapeOutline;

// The pictograph record of a kind-12 chart: the pictures for the axis
// minimum and maximum, and the direction (nonzero: horizontal bars).
struct qxSlidePair {
  DWORD type;  // 1286
  qxPage* minimum;
  qxPage* maximum;
  LONG direction;
};

// The 384-byte chart description a Macintosh chart's group keeps. Its
// blocks come from bxNewPtrN, so their sizes bound every read.
struct shwMacChartInfo {
  qxSlidePair* pictograph;  // shared between copies
  void* data;               // c x S big-endian doubles as stored
  void* colors;             // 4-byte entries: red, green, blue; entry 0 is no series colour
  int32_t base;
  int32_t margins[4];    // left, top, right, bottom
  double limits[4];      // value minimum and maximum, then the second axis's
  uint8_t secondFlags;   // 0x10 minimum fixed, 0x20 maximum fixed
  uint8_t valueFlags;    // the same for the value axis
  int16_t kind;
  int16_t depth;
  int16_t factors[3];
  int16_t buildModes[2];  // entry, exit
  int16_t categories;
  int16_t series;
  qxColor lineColor;
  qxColor fillColor;
  int16_t penWidth;
  int16_t penHeight;
  uint8_t frameMode;
  uint8_t frameFlags;   // bit 0 fill shapes, bit 1 frame them with the pen
  uint8_t valueRules;   // bit 0 cumulative, bit 1 percentages
  int32_t dataLayout;   // 1: cell (i, j) is value j + i x S; 0: i + j x c
  int32_t stackedPictures;
  uint8_t reserved[260];
};
static_assert(sizeof(shwMacChartInfo) == 384);

namespace engine {

// What the Macintosh chart drawing calls outside itself: the group's
// description, the byte-order swap of its values, and the outline, colour
// and item painters of the slide renderer.
class MacChartServices {
 public:
  virtual ~MacChartServices() = default;
  virtual const shwMacChartInfo* MacChartInfo(qxItem* group);
  virtual BOOL spSwapDouble(const void* in, void* out);
  virtual qxShapeOutline* gfxBeginOutline(LONG capacity);
  virtual void gfxMoveTo(LONG x, LONG y);
  virtual void gfxLineTo(LONG x, LONG y);
  virtual LONG gfxEndOutline();
  virtual void gfxFillOutline(qxShapeOutline* outline);
  virtual void gfxFrameOutline(qxShapeOutline* outline);
  virtual void gfxFreeOutline(qxShapeOutline* outline);
  // Records the arc of the rectangle's ellipse from `start` to `end` degrees
  // into the outline being recorded; the arc's last point goes to `out`.
  virtual void gfxArcOutline(const RECT& rect, LONG start, LONG end, LONG flag, POINT* out);
  virtual POINT gfxEllipsePoint(const RECT& rect, LONG degrees);
  virtual void gfxFrameRect(const RECT& rect);
  virtual void gfxPenFrameRect(const RECT& rect);
  virtual void gfxSetPenSize(LONG width, LONG height);
  virtual void gfxSetColors(const qxColor& line, const qxColor& fill, BYTE mode);
  virtual void gfxSetCurrentColor(const qxColor& color);
  virtual void gfxResetDrawState();
  virtual void gfxPaintItem(qxItem* item);
};

MacChartServices& macChartServices();
// Installs the services (null restores the defaults).
void InstallMacChartServices(MacChartServices* services);

}  // namespace engine

extern "C" {

// A copy of the description with its data and colour blocks duplicated and
// the pictograph record shared; null when it is null or a copy fails.
shwMacChartInfo* chtCopyChartInfo(const shwMacChartInfo* info);
void chtFreeChartInfo(shwMacChartInfo* info);

// Makes the drawing copy of the group's description; 1 when ready.
LONG shwPrepareMacChart(qxItem* group);
// The value of cell (category i, series j) by the value rules, and the
// value of the element being built grown by the build step.
void shwMacValue(double* out, LONG category, LONG series);
void shwMacBuildValue(double* out, LONG category, LONG series);
// A cell's value as the build shows it: grown by the build step while the
// element being built is the next piece counted.
void shwMacGrowBuiltValue(double* value);
// Rounds the given limits, applies the fixed ones and insets the plot by
// the margins; any limit may be null.
void shwMacScale(RECT* plot, double* maximum, double* minimum, double* secondMaximum, double* secondMinimum);
void shwMacSeriesColor(LONG series, qxColor* color);
void shwMacFlippedFrame(const RECT* frame, LONG flips, RECT* out);
void shwMacUnionRect(RECT* rect, const RECT* other);

// The pseudo-3D shapes (rectangles as left, top, right, bottom).
void shwMacBlock(const RECT* rect, LONG depth, const qxColor* color);
void shwMacRibbon(const RECT* rect, LONG depth, LONG thickness, const qxColor* color);
void shwMacAreaPanel(const RECT* rect, LONG depth, LONG lowerLeft, LONG lowerRight, const qxColor* color);
void shwMacSurfacePanel(const RECT* rect, LONG h1, LONG h2, LONG h3, LONG h4, const qxColor* color);
void shwMacPyramid(const RECT* square, LONG depth, const qxColor* color);
void shwMacTickBar(const RECT* rect, LONG depth, const qxColor* color);
void shwMacWedge(const RECT* pie, LONG thickness, const qxColor* color, LONG a, LONG b);
void shwMacPlaceWedge(const RECT* pie, LONG move, LONG thickness, const qxColor* color, LONG a, LONG b);

// A pictograph bar: the picture between the pictograph's minimum and
// maximum pictures at value of full, scaled into the bar, drawn and freed.
void shwMacPicture(const RECT* bar, LONG value, LONG full);
// The temporary item of that picture (a copy of the maximum picture whose
// frames lie (full - value) / full of the way to the minimum picture's),
// its frame mapped onto the bar; null without both pictures.
qxItem* shwMacMorphPicture(const RECT* bar, LONG value, LONG full);

// Draws the element item's piece of its group's chart at step n of d; 1
// when it drew.
LONG shwDrawMacChartStep(qxItem* item, LONG n, LONG d, BOOL buildingIn);
LONG shwMacElementIndex(qxItem* item);
LONG shwMacGrowsBackwards(LONG kind, LONG mode);
void shwMacDrawKind(LONG kind, const RECT* rect, LONG factor1, LONG factor2);

}  // extern "C"

// The drawing state the kind routines share while one element is drawn.
struct shwMacDrawing {
  shwMacChartInfo* copy = nullptr;
  LONG categories = 0, series = 0;
  qxSlidePair* pictograph = nullptr;
  qxColor colors[41] = {};
  LONG step = 0, steps = 0, element = 0, counter = 0;
  LONG wedgeStart = 0, wedgeEnd = 0;
  bool growsBackwards = false;
};
shwMacDrawing& shwMacState();
