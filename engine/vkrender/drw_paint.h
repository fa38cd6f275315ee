// Painting drawings into a device context: the mapping from drawing units
// to pixels, the paths each object type makes, and the painter that fills
// and strokes them.
#pragma once

#include <platform/gdi.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "vkrender/drw_model.h"

// Coordinates from a file can be anything: results saturate at the ends of
// the 32-bit range instead of wrapping.
inline int32_t drwSaturate(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
inline int32_t drwSaturate(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int32_t>(std::clamp<double>(std::round(v), INT32_MIN, INT32_MAX));
}

// Output modes of one call.
enum : int { kOutputRaster = 0, kOutputPrinter = 1, kOutputPostScript = 2 };

// Units to pixels: device = deviceOrigin + (unit - origin + offset) x scale,
// rounded, the scale a 32.32 number of pixels per unit.
struct drwMapping {
  int32_t originX = 0;
  int32_t originY = 0;
  int32_t deviceX = 0;
  int32_t deviceY = 0;
  int64_t scale = int64_t{1} << 32;
  int32_t offset = 0;
};

struct drwRenderState {
  drwMapping mapping;
  int output = kOutputRaster;
  bool outline = false;
  bool printer = false;
  bool palette = false;
  int depth = 24;
  // A gradient is being composited with the XOR mix: nothing may be painted
  // twice or with a raster operation that ignores the mix.
  bool xorPass = false;
};

drwRenderState& drwRender();

// Sets the mapping that fits the extent into the destination, anchored at
// its top-left corner; false when nothing can be drawn.
bool drwSetMapping(const RECT& dest, const drwRect& extent);
POINT drwToDevice(drwPoint p);
RECT drwRectToDevice(const drwRect& r);
drwRect drwRectToUnits(const RECT& r);
int32_t drwLengthToPixels(int64_t units);
// Units per pixel, at least 1.
int32_t drwUnitsPerPixel();
COLORREF drwDeviceColor(uint32_t cmyk);

// A path in drawing units: subpaths of the point array, and the indices of
// the corners it had before flattening (where per-segment line ends go).
struct drwPathSubpath {
  size_t first = 0;
  size_t count = 0;
  bool closed = false;
};

struct drwPath {
  std::vector<drwPoint> points;
  std::vector<drwPathSubpath> subpaths;
  std::vector<size_t> vertices;
  bool closed = false;
  void addSubpath(size_t first, bool closedSubpath) {
    subpaths.push_back({first, points.size() - first, closedSubpath});
  }
};

// Line-end placement of one object's path.
enum : uint32_t {
  kCtxOutline = 1,
  kCtxMayShorten = 2,
  kCtxEndsPerPoint = 4,
  kCtxEndsAtPathEnds = 8,
  kCtxAlreadyCut = 16,
};

struct drwPaintContext {
  uint32_t flags = 0;
  bool hasStart = false;
  bool hasEnd = false;
  drwPoint start;  // the uncut ends, when the path was cut
  drwPoint end;
  int32_t startInset = 0;
  int32_t endInset = 0;
};

// Drops the points of a device path that lie, with both their neighbours,
// beyond one edge of the box: what the path covers inside the box stays.
void drwCullOutside(std::vector<POINT>& points, const RECT& box);

// The object walk.
HDC drwPaintLayer(HDC dc, drwList& list, const drwRect& clipUnits, bool markDrawn);
void drwPaintObject(HDC dc, drwObject& object, const drwRect& clipUnits);
void drwPaintPath(HDC dc, const drwObject& object, drwPaintContext& context, drwPath& path);

// Paths of the object types.
void drwEllipsePath(const drwFrame& frame, drwPath& path);
void drwRoundRectPath(const drwFrame& frame, int32_t radius, drwPath& path);
void drwArcPath(const drwObject& arc, drwPath& path);
// Appends one flattened Bezier chain (3n + 1 control points).
void drwFlattenBezier(const std::vector<drwPoint>& controls, drwPath& path);

// Gradients.
int drwGradientSteps(const drwNode& node, const drwObject& object);
uint32_t drwGradientColor(const drwGradient& gradient, int step, int steps);
void drwPaintGradient(HDC dc, const drwObject& object, const drwNode& node);

// Outlines and line ends (drw_stroke.cpp).
int32_t drwLineWidthPixels(const drwStyle& style);
void drwStrokeThick(HDC dc, int widthPixels, uint8_t styleByte, const std::vector<POINT>& points,
                    const std::vector<size_t>& vertices, bool closed);
void drwStrokeDashedThin(HDC dc, int widthPixels, const std::vector<drwPoint>& points, const drwDashPattern& dash);
void drwStrokeDashedThick(HDC dc, int widthPixels, uint8_t styleByte, const drwDashPattern& dash,
                          const std::vector<drwPoint>& points);
void drwLineEndInsets(const drwObject& object, const drwPaintContext& context, int32_t* start, int32_t* end);
// Cuts an open path back by the two insets along its length.
void drwCutPath(std::vector<drwPoint>& points, int32_t start, int32_t end);
void drwPaintLineEnds(HDC dc, const drwObject& object, const drwPaintContext& context,
                      const std::vector<drwPoint>& points, const std::vector<size_t>& vertices);
// Approximate length of a vector: (2 max(|dx|, |dy|) + |dx| + |dy| + 1) / 3.
int64_t drwApproxLength(int64_t dx, int64_t dy);

// Connectors (drw_connector.cpp).
void drwConnectorPath(const drwObject& connector, drwPath& path);
void drwPaintConnector(HDC dc, drwObject& connector);
