// Paths of device contexts: recording figures, flattening them, reading
// them back and filling them.
#include "gdi/coords.h"
#include "gdi/curves.h"
#include "gdi/draw_common.h"
#include "gdi/fill.h"
#include "gdi/raster.h"

#include <platform/core.h>
#include <platform/gdi/paths.h>

#include <cmath>

namespace platform::gdi {

void Path::MoveTo(PathPoint p) {
  points.push_back(p);
  types.push_back(PT_MOVETO);
}

void Path::LineTo(PathPoint p) {
  if (points.empty()) return MoveTo(p);
  points.push_back(p);
  types.push_back(PT_LINETO);
}

void Path::BezierTo(PathPoint c1, PathPoint c2, PathPoint p) {
  if (points.empty()) MoveTo(c1);
  for (PathPoint q : {c1, c2, p}) {
    points.push_back(q);
    types.push_back(PT_BEZIERTO);
  }
}

void Path::CloseFigure() {
  if (!types.empty() && types.back() != PT_MOVETO) types.back() |= PT_CLOSEFIGURE;
}

namespace {

Path* ClosedPath(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || dc->path.stage != Path::Stage::Closed) {
    SetLastError(ERROR_CAN_NOT_COMPLETE);
    return nullptr;
  }
  return &dc->path;
}

PointF F(PathPoint p) { return {p.x, p.y}; }

// The path with its Beziers as lines.
Path Flattened(const Path& path) {
  Path out;
  out.stage = path.stage;
  for (size_t i = 0; i < path.points.size(); ++i) {
    const BYTE type = path.types[i] & ~PT_CLOSEFIGURE;
    if (type == PT_BEZIERTO && i + 2 < path.points.size() && i > 0) {
      std::vector<POINT> line;
      FlattenBezier(F(path.points[i - 1]), F(path.points[i]), F(path.points[i + 1]), F(path.points[i + 2]), line);
      for (const POINT& p : line) out.LineTo({static_cast<double>(p.x), static_cast<double>(p.y)});
      i += 2;
      if (path.types[i] & PT_CLOSEFIGURE) out.CloseFigure();
      continue;
    }
    if (type == PT_MOVETO) out.MoveTo(path.points[i]);
    else out.LineTo(path.points[i]);
    if (path.types[i] & PT_CLOSEFIGURE) out.CloseFigure();
  }
  return out;
}

POINT Rounded(PathPoint p) { return {static_cast<LONG>(std::lround(p.x)), static_cast<LONG>(std::lround(p.y))}; }

}  // namespace
}  // namespace platform::gdi

using namespace platform::gdi;

extern "C" {

BOOL BeginPath(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  dc->path.Reset();
  dc->path.stage = Path::Stage::Open;
  return TRUE;
}

BOOL EndPath(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || dc->path.stage != Path::Stage::Open) {
    SetLastError(ERROR_CAN_NOT_COMPLETE);
    return FALSE;
  }
  dc->path.stage = Path::Stage::Closed;
  return TRUE;
}

BOOL AbortPath(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  dc->path.Reset();
  dc->path.stage = Path::Stage::None;
  return TRUE;
}

BOOL CloseFigure(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || dc->path.stage != Path::Stage::Open) {
    SetLastError(ERROR_CAN_NOT_COMPLETE);
    return FALSE;
  }
  dc->path.CloseFigure();
  return TRUE;
}

BOOL FlattenPath(HDC hdc) {
  Path* path = ClosedPath(hdc);
  if (!path) return FALSE;
  *path = Flattened(*path);
  return TRUE;
}

int GetPath(HDC hdc, LPPOINT points, LPBYTE types, int size) {
  Path* path = ClosedPath(hdc);
  if (!path) return -1;
  const int count = static_cast<int>(path->points.size());
  if (size == 0) return count;
  if (size < count || !points || !types) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  const DeviceContext& dc = *DcOf(hdc);
  for (int i = 0; i < count; ++i) {
    points[i] = ToLogical(dc, Rounded(path->points[static_cast<size_t>(i)]));
    types[i] = path->types[static_cast<size_t>(i)];
  }
  return count;
}

BOOL FillPath(HDC hdc) {
  Path* path = ClosedPath(hdc);
  if (!path) return FALSE;
  DeviceContext& dc = *DcOf(hdc);
  const Path flat = Flattened(*path);
  std::vector<POINT> points;
  std::vector<int> counts;
  for (size_t i = 0; i < flat.points.size(); ++i) {
    if ((flat.types[i] & ~PT_CLOSEFIGURE) == PT_MOVETO || counts.empty()) counts.push_back(0);
    points.push_back(Rounded(flat.points[i]));
    ++counts.back();
  }
  path->Reset();
  path->stage = Path::Stage::None;
  if (points.empty()) return TRUE;
  if (const std::optional<Paint> brush = BrushPaint(dc))
    FillPolygons(dc, points, counts, dc.state.poly_fill_mode, *brush, dc.state.rop2);
  return TRUE;
}

}  // extern "C"
