// Paths of device contexts: recording figures, flattening them, reading
// them back and filling them.
#include "gdi/coords.h"
#include "gdi/curves.h"
#include "gdi/draw_common.h"
#include "gdi/fill.h"
#include "gdi/metafile_recorder.h"
#include "gdi/raster.h"
#include "gdi/region_handle.h"
#include "gdi/stroke.h"

#include <platform/core.h>
#include <platform/gdi.h>

#include <cmath>

namespace platform::gdi {

void Path::MoveTo(PathPoint p) {
  points.push_back(p);
  types.push_back(PT_MOVETO);
}

// On an empty path there is no point to draw from, so the first call starts a figure at p instead.
// Later code can therefore count on the first entry being a PT_MOVETO.
void Path::LineTo(PathPoint p) {
  if (points.empty()) return MoveTo(p);
  points.push_back(p);
  types.push_back(PT_LINETO);
}

// Adds three entries of PT_BEZIERTO, and the curve starts at whatever point came before them. On
// an empty path c1 stands in as the start, which gives four entries: c1 as the move, then c1, c2
// and p.
void Path::BezierTo(PathPoint c1, PathPoint c2, PathPoint p) {
  if (points.empty()) MoveTo(c1);
  for (PathPoint q : {c1, c2, p}) {
    points.push_back(q);
    types.push_back(PT_BEZIERTO);
  }
}

// The flag is added to the last entry's type, so PT_LINETO becomes PT_LINETO | PT_CLOSEFIGURE and
// no point is added. An empty path or a lone move stays as it is, and a second call changes
// nothing.
void Path::CloseFigure() {
  if (!types.empty() && types.back() != PT_MOVETO) types.back() |= PT_CLOSEFIGURE;
}

namespace {

// Gate for the calls that need a finished path. A non-null result also means that DcOf(hdc) found
// a DC, which is why callers dereference it again unchecked.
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
    // The close flag can sit on any line or curve end, so it is masked off before types are
    // compared.
    const BYTE type = path.types[i] & ~PT_CLOSEFIGURE;
    // A curve needs the point before it and two more after it. An incomplete group fails this test
    // and its points become plain lines.
    if (type == PT_BEZIERTO && i + 2 < path.points.size() && i > 0) {
      std::vector<POINT> line;
      FlattenBezier(F(path.points[i - 1]), F(path.points[i]), F(path.points[i + 1]), F(path.points[i + 2]), line);
      for (const POINT& p : line) out.LineTo({static_cast<double>(p.x), static_cast<double>(p.y)});
      // Moves to the curve's end point, the entry that can carry the close flag; the loop then
      // steps past it. A curve at entries 1 to 3 is entered with i = 1 and left with i = 3.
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

// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
POINT Rounded(PathPoint p) { return {static_cast<LONG>(std::lround(p.x)), static_cast<LONG>(std::lround(p.y))}; }

// The flattened figures of a path in device pixels: their points one after
// another, the count of each, and whether each was closed.
struct Figures {
  std::vector<POINT> points;
  std::vector<int> counts;
  std::vector<bool> closed;
};

// Splits the flattened path at its moves. Move, line, closed line, move, line gives counts {3, 2}
// and closed {true, false}; the counts add up to the number of points.
Figures FiguresOf(const Path& path) {
  const Path flat = Flattened(path);
  Figures out;
  for (size_t i = 0; i < flat.points.size(); ++i) {
    // The test for empty counts opens a figure even if the first entry is not a move, so that
    // back() below has an element.
    if ((flat.types[i] & ~PT_CLOSEFIGURE) == PT_MOVETO || out.counts.empty()) {
      out.counts.push_back(0);
      out.closed.push_back(false);
    }
    out.points.push_back(Rounded(flat.points[i]));
    ++out.counts.back();
    if (flat.types[i] & PT_CLOSEFIGURE) out.closed.back() = true;
  }
  return out;
}

// A metafile DC writes the call as a record and draws nothing itself.
bool Record(HDC hdc, PathStep step, int mode = 0) {
  MetafileRecorder* mf = RecorderOf(hdc);
  if (mf) mf->PathCall(step, mode);
  return mf != nullptr;
}

// Uses up the closed path.
void Discard(Path& path) {
  // Reset leaves the stage alone, so it is set separately. After that ClosedPath refuses the DC
  // until a new BeginPath and EndPath.
  path.Reset();
  path.stage = Path::Stage::None;
}

// All figures go to the filler in one call, so the fill mode decides about overlaps between them
// too. Whether a figure was closed plays no part, and without a brush nothing is painted.
void Fill(DeviceContext& dc, const Figures& figures) {
  if (figures.points.empty()) return;
  if (const std::optional<Paint> brush = BrushPaint(dc))
    FillPolygons(dc, figures.points, figures.counts, dc.state.poly_fill_mode, *brush, dc.state.rop2);
}

void Stroke(DeviceContext& dc, const Figures& figures) {
  Stroker stroker(dc);
  if (!stroker.visible()) return;
  size_t at = 0;
  for (size_t f = 0; f < figures.counts.size(); ++f) {
    const auto n = static_cast<size_t>(figures.counts[f]);
    // Each figure is its own slice of the shared point array, starting where the last one ended,
    // so no line joins two figures.
    stroker.polyline(std::span<const POINT>(figures.points).subspan(at, n), figures.closed[f]);
    at += n;
  }
}

}  // namespace
}  // namespace platform::gdi

using namespace platform::gdi;

extern "C" {

// Works from any stage: an open or closed path that was not used is dropped and recording starts
// empty.
BOOL BeginPath(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  Record(hdc, PathStep::Begin);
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
  // The stage changes on a metafile DC as well, so that the stage checks of later calls hold there
  // too.
  Record(hdc, PathStep::End);
  dc->path.stage = Path::Stage::Closed;
  return TRUE;
}

// Succeeds in any stage, even if no path was begun.
BOOL AbortPath(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  Record(hdc, PathStep::Abort);
  Discard(dc->path);
  return TRUE;
}

BOOL CloseFigure(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || dc->path.stage != Path::Stage::Open) {
    SetLastError(ERROR_CAN_NOT_COMPLETE);
    return FALSE;
  }
  Record(hdc, PathStep::CloseFigure);
  dc->path.CloseFigure();
  return TRUE;
}

// Flattened copies the stage, so the path stays closed and can still be filled, stroked or read.
BOOL FlattenPath(HDC hdc) {
  Path* path = ClosedPath(hdc);
  if (!path) return FALSE;
  Record(hdc, PathStep::Flatten);
  *path = Flattened(*path);
  return TRUE;
}

// Reading does not use up the path. A size of 0 asks only for the number of points and ignores
// both arrays; otherwise the arrays must hold the whole path, as nothing is copied in part.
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
  const bool recorded = Record(hdc, PathStep::Fill);
  // The figures are copied out before Discard empties the path they come from. The path is used up
  // on a metafile DC as well.
  const Figures figures = FiguresOf(*path);
  Discard(*path);
  if (recorded) return TRUE;
  Fill(*DcOf(hdc), figures);
  return TRUE;
}

BOOL StrokePath(HDC hdc) {
  Path* path = ClosedPath(hdc);
  if (!path) return FALSE;
  const bool recorded = Record(hdc, PathStep::Stroke);
  const Figures figures = FiguresOf(*path);
  Discard(*path);
  if (recorded) return TRUE;
  Stroke(*DcOf(hdc), figures);
  return TRUE;
}

BOOL StrokeAndFillPath(HDC hdc) {
  Path* path = ClosedPath(hdc);
  if (!path) return FALSE;
  const bool recorded = Record(hdc, PathStep::StrokeAndFill);
  const Figures figures = FiguresOf(*path);
  Discard(*path);
  if (recorded) return TRUE;
  // The fill comes first so that the outline lies on top of it.
  Fill(*DcOf(hdc), figures);
  Stroke(*DcOf(hdc), figures);
  return TRUE;
}

BOOL SelectClipPath(HDC hdc, int mode) {
  // Checked before the path is touched, so a bad mode leaves the path ready for another call.
  if (mode < RGN_AND || mode > RGN_COPY) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Path* path = ClosedPath(hdc);
  if (!path) return FALSE;
  const Figures figures = FiguresOf(*path);
  Discard(*path);
  if (Record(hdc, PathStep::SelectClip, mode)) return TRUE;
  DeviceContext& dc = *DcOf(hdc);
  // Only the surface's rows can be clipped, so a path far taller than the
  // surface is scanned no further than the surface reaches.
  RowRange rows;
  // With device_origin.y at 100 and a surface 600 high, the rows are -100 to 500 in the DC's own
  // coordinates.
  if (Surface* surface = dc.surface(); surface && surface->valid())
    rows = {-dc.device_origin.y, surface->height() - dc.device_origin.y};
  // An empty path still takes part, as an empty region: RGN_COPY or RGN_AND with it leaves nothing
  // to draw on.
  HRGN region = figures.points.empty() ? CreateRectRgn(0, 0, 0, 0)
                                       : NewPolyPolygonRegion(figures.points.data(), figures.counts.data(),
                                                              static_cast<int>(figures.counts.size()),
                                                              dc.state.poly_fill_mode, rows);
  const int result = ExtSelectClipRgn(hdc, region, mode);
  DeleteObject(region);
  return result != ERROR;
}

}  // extern "C"
