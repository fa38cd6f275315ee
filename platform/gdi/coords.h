// Logical to device coordinates for the drawing calls: every call that
// takes logical coordinates maps them here before it rasterises.
#pragma once

#include "gdi/dc.h"

#include <utility>

namespace platform::gdi {

POINT ToDevice(const DeviceContext& dc, POINT p);
// The same mapping without rounding, for curves computed in fractions.
struct PointF {
  double x, y;
};
PointF ToDeviceF(const DeviceContext& dc, double x, double y);
// Maps both corners; the result may be inverted when an axis is flipped.
RECT ToDevice(const DeviceContext& dc, const RECT& r);
// Maps both corners and orders them so left <= right and top <= bottom.
RECT ToDeviceOrdered(const DeviceContext& dc, const RECT& r);
POINT ToLogical(const DeviceContext& dc, POINT p);
RECT ToLogicalOrdered(const DeviceContext& dc, const RECT& r);

// Device length of a logical length along x or along y (always >= 0).
int LengthToDeviceX(const DeviceContext& dc, int length);
int LengthToDeviceY(const DeviceContext& dc, int length);

// Whether logical and device units are the same size (only the origins
// may differ), so shapes map by translation alone.
bool IsTranslationOnly(const DeviceContext& dc);

// A region in logical coordinates moved (and scaled when units differ) to
// device coordinates.
Region RegionToDevice(const DeviceContext& dc, const Region& region);

// Rectangle helpers shared by the drawing calls.
inline RECT OrderedRect(RECT r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

}  // namespace platform::gdi
