/*
 * Turns the line, polyline, Bézier and arc calls into device-space point lists and hands them to a
 * Stroker, which paints them. Most shapes follow one path: find the DC, check the arguments, map
 * or flatten the points, stroke. The current position and arc direction live in the DC's state,
 * the position in logical coordinates; the calls that draw from it also move it, after the stroke
 * has used the old value. Where a metafile recorder is attached, several calls pass their
 * arguments to it before any checking here.
 */
#include <platform/core.h>
#include "gdi/metafile_recorder.h"
#include <platform/gdi/draw.h>

#include "gdi/curves.h"
#include "gdi/draw_common.h"
#include "gdi/stroke.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace platform::gdi {

// Sets the error itself, so callers just return their failure value on null.
DeviceContext* DrawingDc(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) SetLastError(ERROR_INVALID_HANDLE);
  return dc;
}

std::vector<POINT> DevicePoints(const DeviceContext& dc, const POINT* points, size_t count) {
  std::vector<POINT> out(count);
  for (size_t i = 0; i < count; ++i) out[i] = ToDevice(dc, points[i]);
  return out;
}

// Fills a buffer the caller supplies, replacing its contents, where the overload above returns a
// new vector.
void DevicePoints(const DeviceContext& dc, const POINT* points, size_t count, DevicePointBuffer& out) {
  out.resize(count);
  for (size_t i = 0; i < count; ++i) out[i] = ToDevice(dc, points[i]);
}

}  // namespace platform::gdi

using namespace platform::gdi;

namespace {

// Draws an elliptic arc; the line from the current position first when
// line_to is set. Returns the arc's end point in logical coordinates.
bool DrawArc(HDC hdc, const RECT& logical, POINT start, POINT end, bool line_to) {
  DeviceContext* dc = DrawingDc(hdc);
  if (!dc) return false;
  // The corners may come in any order or be swapped by the mapping, so they are put in order after
  // conversion.
  const RECT bounds = ToDeviceOrdered(*dc, logical);
  const bool clockwise = dc->state.arc_direction == AD_CLOCKWISE;
  std::vector<POINT> points =
      ArcPoints(bounds, ToDeviceF(*dc, start.x, start.y), ToDeviceF(*dc, end.x, end.y), clockwise);
  // Joined to the arc's points as one polyline, so the connecting line and the arc are stroked as
  // a single figure.
  if (line_to) points.insert(points.begin(), ToDevice(*dc, dc->state.position));
  Stroker(*dc).polyline(points);
  // Taken from the last point drawn, on the ellipse, and not from the caller's end point.
  if (line_to) dc->state.position = ToLogical(*dc, points.back());
  return true;
}

BOOL DrawBeziers(HDC hdc, const POINT* points, DWORD count, bool from_position) {
  DeviceContext* dc = DrawingDc(hdc);
  if (!dc) return FALSE;
  // Each curve adds three points to a shared start. With the current position as the start the
  // count must be a multiple of 3, otherwise one more than that. Zero needs its own test, since it
  // is a multiple of 3.
  if (!points || count % 3 != (from_position ? 0u : 1u) || count == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<PointF> control;
  if (from_position) control.push_back(ToDeviceF(*dc, dc->state.position.x, dc->state.position.y));
  for (DWORD i = 0; i < count; ++i) control.push_back(ToDeviceF(*dc, points[i].x, points[i].y));
  std::vector<POINT> path{Rounded(control[0])};
  // Neighbouring curves share an end point: seven control points give curves 0 to 3 and 3 to 6.
  for (size_t i = 0; i + 3 < control.size(); i += 3)
    FlattenBezier(control[i], control[i + 1], control[i + 2], control[i + 3], path);
  Stroker(*dc).polyline(path);
  // The caller's own logical point is stored, so no rounding to device pixels creeps into the
  // position.
  if (from_position) dc->state.position = points[count - 1];
  return TRUE;
}

}  // namespace

extern "C" {

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous) {
  // Unlike the drawing calls, a move is recorded and then also carried out on the DC.
  if (MetafileRecorder* mf = RecorderOf(hdc)) mf->MoveTo(x, y);
  DeviceContext* dc = DrawingDc(hdc);
  if (!dc) return FALSE;
  // Must come before the position is overwritten.
  if (previous) *previous = dc->state.position;
  dc->state.position = {x, y};
  if (dc->path.Recording()) {
    // The path being recorded holds device coordinates, so the point is mapped now, under the
    // transform in force at this moment.
    const POINT p = ToDevice(*dc, POINT{x, y});
    dc->path.MoveTo({static_cast<double>(p.x), static_cast<double>(p.y)});
  }
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT position) {
  DeviceContext* dc = DrawingDc(hdc);
  if (!dc || !position) return FALSE;
  *position = dc->state.position;
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) return mf->LineTo(hdc, x, y);
  DeviceContext* dc = DrawingDc(hdc);
  if (!dc) return FALSE;
  const POINT points[2] = {ToDevice(*dc, dc->state.position), ToDevice(*dc, POINT{x, y})};
  if (dc->path.Recording()) {
    // A path with no points yet has no start, so the figure begins at the current position.
    if (dc->path.points.empty()) dc->path.MoveTo({static_cast<double>(points[0].x), static_cast<double>(points[0].y)});
    // While a path is recorded the line is only added to it; nothing is painted.
    dc->path.LineTo({static_cast<double>(points[1].x), static_cast<double>(points[1].y)});
  } else {
    Stroker(*dc).polyline(points);
  }
  dc->state.position = {x, y};
  return TRUE;
}

BOOL LineDDA(int x1, int y1, int x2, int y2, LINEDDAPROC proc, LPARAM data) {
  if (!proc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Widened before subtracting, as the difference of two ints may not fit in an int.
  const int64_t dx = int64_t{x2} - x1, dy = int64_t{y2} - y1;
  // One call for each step along the longer axis. The end point is left out, and a line of zero
  // length makes no calls.
  const int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
  // The same steps a one-pixel pen paints: the minor coordinate rounded to
  // nearest, halves towards +infinity.
  for (int64_t i = 0; i < steps; ++i) {
    const auto minor = [&](int64_t delta) {
      // Rounds delta * i / steps by taking the floor of (2 * delta * i + steps) / (2 * steps).
      // Division truncates towards zero, so a negative inexact quotient is lowered by one. With
      // steps 4 and delta -2, i = 1, 2, 3 give 0, -1, -1, the exact values being -0.5, -1 and
      // -1.5.
      const int64_t num = 2 * delta * i + steps;
      int64_t offset = num / (2 * steps);
      if (num % (2 * steps) != 0 && num < 0) --offset;
      return offset;
    };
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    const int64_t x = x_major ? x1 + (dx < 0 ? -i : i) : x1 + minor(dx);
    const int64_t y = x_major ? y1 + minor(dy) : y1 + (dy < 0 ? -i : i);
    proc(static_cast<int>(x), static_cast<int>(y), data);
  }
  return TRUE;
}

// Draws only between the given points, so it needs two of them and neither reads nor moves the
// current position.
BOOL Polyline(HDC hdc, const POINT* points, int count) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) return mf->Poly(hdc, PolyKind::Polyline, points, count);
  DeviceContext* dc = DrawingDc(hdc);
  if (!dc) return FALSE;
  if (!points || count < 2) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DevicePointBuffer device;
  DevicePoints(*dc, points, static_cast<size_t>(count), device);
  Stroker(*dc).polyline(device);
  return TRUE;
}

BOOL PolylineTo(HDC hdc, const POINT* points, DWORD count) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) return mf->Poly(hdc, PolyKind::PolylineTo, points, static_cast<int>(count));
  DeviceContext* dc = DrawingDc(hdc);
  if (!dc) return FALSE;
  if (!points || count == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The current position is the first vertex, so a single point is enough for a line.
  std::vector<POINT> path{ToDevice(*dc, dc->state.position)};
  for (DWORD i = 0; i < count; ++i) path.push_back(ToDevice(*dc, points[i]));
  Stroker(*dc).polyline(path);
  dc->state.position = points[count - 1];
  return TRUE;
}

BOOL PolyPolyline(HDC hdc, const POINT* points, const DWORD* counts, DWORD polylines) {
  DeviceContext* dc = DrawingDc(hdc);
  if (!dc) return FALSE;
  if (!points || !counts || polylines == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // All counts are checked before anything is drawn, so a bad one late in the list leaves no
  // partial picture.
  for (DWORD i = 0; i < polylines; ++i)
    if (counts[i] < 2) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
  // One stroker: a wide pen's figure is painted once for all the lines.
  Stroker stroker(*dc);
  size_t start = 0;
  for (DWORD i = 0; i < polylines; ++i) {
    stroker.polyline(DevicePoints(*dc, points + start, counts[i]));
    // The polylines lie end to end in one array: counts of 3 and 2 use points 0 to 2 and 3 to 4.
    start += counts[i];
  }
  return TRUE;
}

BOOL PolyBezier(HDC hdc, const POINT* points, DWORD count) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) return mf->Poly(hdc, PolyKind::PolyBezier, points, static_cast<int>(count));
  return DrawBeziers(hdc, points, count, false);
}

BOOL PolyBezierTo(HDC hdc, const POINT* points, DWORD count) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) return mf->Poly(hdc, PolyKind::PolyBezierTo, points, static_cast<int>(count));
  return DrawBeziers(hdc, points, count, true);
}

BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) return mf->ArcShape(hdc, ArcKind::Arc, RECT{left, top, right, bottom}, POINT{x1, y1}, POINT{x2, y2});
  return DrawArc(hdc, RECT{left, top, right, bottom}, POINT{x1, y1}, POINT{x2, y2}, false);
}

BOOL ArcTo(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  return DrawArc(hdc, RECT{left, top, right, bottom}, POINT{x1, y1}, POINT{x2, y2}, true);
}

BOOL AngleArc(HDC hdc, int x, int y, DWORD radius, FLOAT start_angle, FLOAT sweep_angle) {
  DeviceContext* dc = DrawingDc(hdc);
  if (!dc) return FALSE;
  if (radius > 0x7FFFFFFu) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const double start = start_angle * std::numbers::pi / 180, sweep = sweep_angle * std::numbers::pi / 180;
  const PointF centre = ToDeviceF(*dc, x, y);
  const PointF rim = ToDeviceF(*dc, x + static_cast<double>(radius), y + static_cast<double>(radius));
  // The mapping may scale the axes differently; the larger device extent decides how finely the
  // arc is divided.
  const double device_radius = std::max(std::abs(rim.x - centre.x), std::abs(rim.y - centre.y));
  // Chords of about 1.5 device pixels: a full circle of radius 100 takes 419. The limits keep tiny
  // arcs from collapsing and huge sweeps from growing without bound.
  const int n = static_cast<int>(std::clamp(std::ceil(std::abs(sweep) * device_radius / 1.5), 4.0, 20000.0));
  // Angles grow counter-clockwise with y pointing up in logical space.
  std::vector<POINT> path{ToDevice(*dc, dc->state.position)};
  // Runs to n inclusive, so both ends of the arc are on the path; the first is joined to the
  // current position by a line.
  for (int k = 0; k <= n; ++k) {
    const double a = start + sweep * k / n;
    AppendPoint(path, Rounded(ToDeviceF(*dc, x + radius * std::cos(a), y - radius * std::sin(a))));
  }
  Stroker(*dc).polyline(path);
  const double a = start + sweep;
  // Computed afresh in logical units. Centre (50, 50), radius 20, start 0 and sweep 90 end at (50,
  // 30), above the centre because y is subtracted.
  dc->state.position = {static_cast<LONG>(std::lround(x + radius * std::cos(a))),
                        static_cast<LONG>(std::lround(y - radius * std::sin(a)))};
  return TRUE;
}

// Returns the direction it replaces; 0 is neither direction and so marks failure. DrawArc reads
// the setting with each arc, so a change affects later arcs only.
int SetArcDirection(HDC hdc, int direction) {
  DeviceContext* dc = DrawingDc(hdc);
  if (!dc) return 0;
  if (direction != AD_COUNTERCLOCKWISE && direction != AD_CLOCKWISE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const int previous = dc->state.arc_direction;
  dc->state.arc_direction = direction;
  return previous;
}

int GetArcDirection(HDC hdc) {
  DeviceContext* dc = DrawingDc(hdc);
  return dc ? dc->state.arc_direction : 0;
}

}  // extern "C"
