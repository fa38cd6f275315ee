/*
 * Maps between logical and device coordinates and keeps the map mode, origins and extents that
 * define the mapping. A point has the source origin subtracted, is scaled by the ratio of the
 * extents and has the target origin added; MM_TEXT skips the scaling. The setters keep the extents
 * nonzero because each of them serves as a divisor in one direction. Setting an extent takes
 * effect only in the two scalable modes, and in MM_ISOTROPIC the viewport is then adjusted to
 * match.
 */
#include "gdi/coords.h"
#include "gdi/metafile_recorder.h"

#include <platform/core.h>
#include <platform/gdi/coords.h>

#include <cstdlib>

namespace platform::gdi {

namespace {

// Every device of the layer has 96 pixels per inch (GetDeviceCaps LOGPIXELSX).
constexpr int kDpi = 96;

// value * num / den rounded to the nearest integer, halves upwards.
LONG Scale(int64_t value, int64_t num, int64_t den) {
  using Wide = __int128;
  // The floor step below relies on a positive divisor, so the sign moves to the numerator.
  if (den < 0) {
    num = -num;
    den = -den;
  }
  // Computes floor((2 * value * num + den) / (2 * den)), which adds one half without fractions.
  // For 5 * 1 / 2 this is 12 / 4 = 3, and for -5 * 1 / 2 it is -8 / 4 = -2, so both halves go up.
  // The 128-bit type holds the doubled product.
  const Wide n = Wide{2} * value * num + den;
  const Wide d = Wide{2} * den;
  Wide q = n / d;
  // C++ division truncates towards zero, so a negative inexact quotient is one too high: -7 * 1 /
  // 4 gives -10 / 8 = -1, corrected to -2.
  if (n % d != 0 && n < 0) --q;  // floor
  return static_cast<LONG>(q);
}

// Units per inch of the fixed map modes.
int UnitsPerInch(int mode) {
  switch (mode) {
    case MM_LOMETRIC: return 254;
    case MM_HIMETRIC: return 2540;
    case MM_LOENGLISH: return 100;
    case MM_HIENGLISH: return 1000;
    case MM_TWIPS: return 1440;
    // Zero tells SetFixedExtents that the mode has no physical unit.
    default: return 0;
  }
}

bool ScalableMode(int mode) { return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC; }

// Shrinks the viewport extent on one axis so both axes scale alike.
void FixIsotropic(DcState& s) {
  if (s.map_mode != MM_ISOTROPIC) return;
  // 64 bits hold the absolute value of the lowest LONG as well as the cross products compared
  // below.
  const int64_t wx = std::abs(static_cast<int64_t>(s.window_extent.cx));
  const int64_t wy = std::abs(static_cast<int64_t>(s.window_extent.cy));
  const int64_t vx = std::abs(static_cast<int64_t>(s.viewport_extent.cx));
  const int64_t vy = std::abs(static_cast<int64_t>(s.viewport_extent.cy));
  const int sx = s.viewport_extent.cx < 0 ? -1 : 1;
  const int sy = s.viewport_extent.cy < 0 ? -1 : 1;
  // Compare vx / wx with vy / wy.
  if (vx * wy > vy * wx) {
    // The x axis has the larger scale and is reduced: window 100x100 with viewport 300x200 gives
    // 100 * 200 / 100 = 200, so the viewport becomes 200x200. A result rounded to 0 becomes 1,
    // since ToLogical divides by it, and the sign saved above keeps the axis direction.
    const LONG x = Scale(wx, vy, wy);
    s.viewport_extent.cx = sx * (x ? x : 1);
  } else if (vx * wy < vy * wx) {
    const LONG y = Scale(wy, vx, wx);
    s.viewport_extent.cy = sy * (y ? y : 1);
  }
}

void SetFixedExtents(DcState& s, int mode) {
  // MM_ISOTROPIC starts out with the extents of MM_LOMETRIC, which the caller may then change.
  const int units = mode == MM_ISOTROPIC ? UnitsPerInch(MM_LOMETRIC) : UnitsPerInch(mode);
  if (units) {
    s.window_extent = {units, units};
    // The negative height makes logical y grow upwards while device y grows downwards.
    s.viewport_extent = {kDpi, -kDpi};
  } else if (mode == MM_TEXT) {
    s.window_extent = {1, 1};
    s.viewport_extent = {1, 1};
  }
}

}  // namespace

POINT ToDevice(const DeviceContext& dc, POINT p) {
  const DcState& s = dc.state;
  if (s.map_mode == MM_TEXT)
    return {p.x - s.window_origin.x + s.viewport_origin.x, p.y - s.window_origin.y + s.viewport_origin.y};
  // In MM_LOMETRIC with zero origins, the point (254, 254) becomes (96, -96). The difference is
  // taken in 64 bits so that distant origins do not overflow before scaling.
  return {Scale(int64_t{p.x} - s.window_origin.x, s.viewport_extent.cx, s.window_extent.cx) + s.viewport_origin.x,
          Scale(int64_t{p.y} - s.window_origin.y, s.viewport_extent.cy, s.window_extent.cy) + s.viewport_origin.y};
}

PointF ToDeviceF(const DeviceContext& dc, double x, double y) {
  const DcState& s = dc.state;
  if (s.map_mode == MM_TEXT)
    return {x - s.window_origin.x + s.viewport_origin.x, y - s.window_origin.y + s.viewport_origin.y};
  // Same mapping as ToDevice but without rounding, so fractions of a pixel survive.
  return {(x - s.window_origin.x) * s.viewport_extent.cx / s.window_extent.cx + s.viewport_origin.x,
          (y - s.window_origin.y) * s.viewport_extent.cy / s.window_extent.cy + s.viewport_origin.y};
}

POINT ToLogical(const DeviceContext& dc, POINT p) {
  const DcState& s = dc.state;
  if (s.map_mode == MM_TEXT)
    return {p.x - s.viewport_origin.x + s.window_origin.x, p.y - s.viewport_origin.y + s.window_origin.y};
  // The extents swap roles here. Rounding means a round trip need not return the same point: in
  // MM_LOMETRIC, logical 1 maps to device 0 and back to 0.
  return {Scale(int64_t{p.x} - s.viewport_origin.x, s.window_extent.cx, s.viewport_extent.cx) + s.window_origin.x,
          Scale(int64_t{p.y} - s.viewport_origin.y, s.window_extent.cy, s.viewport_extent.cy) + s.window_origin.y};
}

// Corners are mapped as given, so an axis that flips leaves right below left or bottom below top;
// use ToDeviceOrdered where a normal rectangle is needed.
RECT ToDevice(const DeviceContext& dc, const RECT& r) {
  const POINT a = ToDevice(dc, POINT{r.left, r.top});
  const POINT b = ToDevice(dc, POINT{r.right, r.bottom});
  return {a.x, a.y, b.x, b.y};
}

RECT ToDeviceOrdered(const DeviceContext& dc, const RECT& r) { return OrderedRect(ToDevice(dc, r)); }

RECT ToLogicalOrdered(const DeviceContext& dc, const RECT& r) {
  const POINT a = ToLogical(dc, POINT{r.left, r.top});
  const POINT b = ToLogical(dc, POINT{r.right, r.bottom});
  return OrderedRect(RECT{a.x, a.y, b.x, b.y});
}

// A length has no position, so the origins play no part, and a flipped axis still yields a
// positive result.
int LengthToDeviceX(const DeviceContext& dc, int length) {
  const DcState& s = dc.state;
  const LONG v = s.map_mode == MM_TEXT ? length : Scale(length, s.viewport_extent.cx, s.window_extent.cx);
  return v < 0 ? -v : v;
}

int LengthToDeviceY(const DeviceContext& dc, int length) {
  const DcState& s = dc.state;
  const LONG v = s.map_mode == MM_TEXT ? length : Scale(length, s.viewport_extent.cy, s.window_extent.cy);
  return v < 0 ? -v : v;
}

bool IsTranslationOnly(const DeviceContext& dc) {
  const DcState& s = dc.state;
  // Equal extents scale by exactly one, in any map mode.
  return s.map_mode == MM_TEXT ||
         (s.window_extent.cx == s.viewport_extent.cx && s.window_extent.cy == s.viewport_extent.cy);
}

Region RegionToDevice(const DeviceContext& dc, const Region& region) {
  if (IsTranslationOnly(dc)) {
    Region moved = region;
    // With no scaling, the image of (0, 0) is the shift for the whole region.
    const POINT origin = ToDevice(dc, POINT{0, 0});
    moved.offset(origin.x, origin.y);
    return moved;
  }
  std::vector<RECT> rects;
  rects.reserve(region.rects().size());
  // Rectangles must be ordered again because a negative extent swaps their edges.
  for (const RECT& r : region.rects()) rects.push_back(ToDeviceOrdered(dc, r));
  return Region::FromRects(rects);
}

}  // namespace platform::gdi

using namespace platform::gdi;

namespace {

DeviceContext* Dc(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) SetLastError(ERROR_INVALID_HANDLE);
  return dc;
}

// One routine serves both origins through the member pointer; the old value is stored before the
// change, so the caller gets the origin from before the call.
BOOL SetOrigin(HDC hdc, POINT DcState::*field, int x, int y, bool relative, LPPOINT previous) {
  DeviceContext* dc = Dc(hdc);
  if (!dc) return FALSE;
  POINT& origin = dc->state.*field;
  if (previous) *previous = origin;
  origin = relative ? POINT{origin.x + x, origin.y + y} : POINT{x, y};
  return TRUE;
}

BOOL GetPoint(HDC hdc, POINT DcState::*field, LPPOINT out) {
  DeviceContext* dc = Dc(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->state.*field;
  return TRUE;
}

BOOL GetSize(HDC hdc, SIZE DcState::*field, LPSIZE out) {
  DeviceContext* dc = Dc(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->state.*field;
  return TRUE;
}

BOOL SetExtent(HDC hdc, SIZE DcState::*field, int cx, int cy, LPSIZE previous) {
  DeviceContext* dc = Dc(hdc);
  if (!dc) return FALSE;
  SIZE& extent = dc->state.*field;
  // The old extent is reported even when the call then changes nothing or fails.
  if (previous) *previous = extent;
  // Modes with fixed extents ignore the request but still report success.
  if (!ScalableMode(dc->state.map_mode)) return TRUE;
  if (cx == 0 || cy == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  extent = {cx, cy};
  // In MM_ISOTROPIC this may alter the viewport extent even when the window extent was the one
  // set, so the stored viewport can differ from what the caller last asked for.
  FixIsotropic(dc->state);
  return TRUE;
}

BOOL ScaleExtent(HDC hdc, SIZE DcState::*field, int x_num, int x_denom, int y_num, int y_denom, LPSIZE previous) {
  DeviceContext* dc = Dc(hdc);
  if (!dc) return FALSE;
  SIZE& extent = dc->state.*field;
  if (previous) *previous = extent;
  if (!ScalableMode(dc->state.map_mode)) return TRUE;
  if (x_denom == 0 || y_denom == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Multiplying before dividing keeps precision, and the quotient is truncated: 100 * 2 / 3 gives
  // 66. The 64-bit product of two 32-bit factors cannot overflow.
  const int64_t cx = int64_t{extent.cx} * x_num / x_denom;
  const int64_t cy = int64_t{extent.cy} * y_num / y_denom;
  // Rejects an extent that shrank to zero, which would later be a divisor, and one that no longer
  // fits a LONG. Both axes are checked before either is stored, so a failure leaves the extent as
  // it was.
  if (cx == 0 || cy == 0 || cx != static_cast<LONG>(cx) || cy != static_cast<LONG>(cy)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  extent = {static_cast<LONG>(cx), static_cast<LONG>(cy)};
  FixIsotropic(dc->state);
  return TRUE;
}

}  // namespace

extern "C" {

int SetMapMode(HDC hdc, int mode) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) mf->sink().SetMapMode(mode);
  DeviceContext* dc = Dc(hdc);
  if (!dc) return 0;
  if (mode < MM_MIN || mode > MM_MAX) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const int previous = dc->state.map_mode;
  // Selecting the current mode again changes nothing, except that MM_ISOTROPIC goes on to reset
  // its extents to the defaults.
  if (mode == previous && mode != MM_ISOTROPIC) return previous;
  dc->state.map_mode = mode;
  // MM_ANISOTROPIC keeps the extents of the previous mode as its starting point. Origins are kept
  // in every mode.
  if (mode != MM_ANISOTROPIC) SetFixedExtents(dc->state, mode);
  return previous;
}

int GetMapMode(HDC hdc) {
  DeviceContext* dc = Dc(hdc);
  return dc ? dc->state.map_mode : 0;
}

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) mf->sink().SetWindowOrg(POINT{x, y});
  return SetOrigin(hdc, &DcState::window_origin, x, y, false, previous);
}
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT previous) {
  return SetOrigin(hdc, &DcState::window_origin, dx, dy, true, previous);
}
BOOL GetWindowOrgEx(HDC hdc, LPPOINT origin) { return GetPoint(hdc, &DcState::window_origin, origin); }
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) mf->sink().SetViewportOrg(POINT{x, y});
  return SetOrigin(hdc, &DcState::viewport_origin, x, y, false, previous);
}
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT previous) {
  return SetOrigin(hdc, &DcState::viewport_origin, dx, dy, true, previous);
}
BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin) { return GetPoint(hdc, &DcState::viewport_origin, origin); }

BOOL SetWindowExtEx(HDC hdc, int cx, int cy, LPSIZE previous) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) mf->sink().SetWindowExt(SIZE{cx, cy});
  return SetExtent(hdc, &DcState::window_extent, cx, cy, previous);
}
BOOL GetWindowExtEx(HDC hdc, LPSIZE extent) { return GetSize(hdc, &DcState::window_extent, extent); }
BOOL SetViewportExtEx(HDC hdc, int cx, int cy, LPSIZE previous) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) mf->sink().SetViewportExt(SIZE{cx, cy});
  return SetExtent(hdc, &DcState::viewport_extent, cx, cy, previous);
}
BOOL GetViewportExtEx(HDC hdc, LPSIZE extent) { return GetSize(hdc, &DcState::viewport_extent, extent); }

BOOL ScaleViewportExtEx(HDC hdc, int x_num, int x_denom, int y_num, int y_denom, LPSIZE previous) {
  return ScaleExtent(hdc, &DcState::viewport_extent, x_num, x_denom, y_num, y_denom, previous);
}
BOOL ScaleWindowExtEx(HDC hdc, int x_num, int x_denom, int y_num, int y_denom, LPSIZE previous) {
  return ScaleExtent(hdc, &DcState::window_extent, x_num, x_denom, y_num, y_denom, previous);
}

BOOL LPtoDP(HDC hdc, LPPOINT points, int count) {
  DeviceContext* dc = Dc(hdc);
  // A null array is accepted when count is 0. The points are converted in place, so the originals
  // are overwritten.
  if (!dc || count < 0 || (count > 0 && !points)) return FALSE;
  for (int i = 0; i < count; ++i) points[i] = ToDevice(*dc, points[i]);
  return TRUE;
}

BOOL DPtoLP(HDC hdc, LPPOINT points, int count) {
  DeviceContext* dc = Dc(hdc);
  if (!dc || count < 0 || (count > 0 && !points)) return FALSE;
  for (int i = 0; i < count; ++i) points[i] = ToLogical(*dc, points[i]);
  return TRUE;
}

}  // extern "C"
