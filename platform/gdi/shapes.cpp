/*
 * Paints closed shapes on a device context: boxes with square or rounded corners, ellipses, pies,
 * chords and polygons. Each drawing entry point first asks for a metafile recorder and, if there
 * is one, hands it the call and paints nothing itself; otherwise it goes to one of three shared
 * routines. These convert logical to device coordinates, paint the interior with the brush and
 * then the outline with the pen. Box and ellipse outlines are normally built as regions, while
 * dashed ones and the other shapes are stroked along a path of points.
 */
#include <platform/core.h>
#include "gdi/metafile_recorder.h"
#include <platform/gdi/draw.h>

#include "gdi/curves.h"
#include "gdi/draw_common.h"
#include "gdi/fill.h"
#include "gdi/stroke.h"

#include <algorithm>

using namespace platform::gdi;

namespace {

enum class Figure { Rectangle, RoundRect, Ellipse };

// Half the scan converter's own limit of 1 << 28, which leaves room for the pen. With edges and
// pen width both at 2^27, a centred outer edge reaches 2^27 + 2^26, and ew - 2 * w goes no lower
// than -3 * 2^27, which still fits an int.
constexpr int kCoordinateLimit = 1 << 27;

int ClampedLength(int length) { return std::clamp(length, -kCoordinateLimit, kCoordinateLimit); }

RECT ClampedRect(const RECT& r) {
  return {ClampedLength(r.left), ClampedLength(r.top), ClampedLength(r.right), ClampedLength(r.bottom)};
}

// Nothing stops the result from turning inside out: a box from 0 to 4 deflated by 3 has left 3 and
// right 1.
RECT Deflated(const RECT& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right - dx, r.bottom - dy}; }

// The rows limit the work for the curved figures only; a rectangle ignores them and comes back
// whole.
Region FigureRegion(Figure figure, const RECT& r, int ellipse_width, int ellipse_height, RowRange rows) {
  switch (figure) {
    case Figure::Rectangle: return Region(r);
    case Figure::RoundRect: return Region::FromRoundRect(r, ellipse_width, ellipse_height, rows);
    case Figure::Ellipse: return Region::FromEllipse(r, rows);
  }
  return Region();
}

// The figure's outline path through pixel centres, for dashed pens.
std::vector<POINT> FigurePath(Figure figure, const RECT& r, int ew, int eh) {
  // The corner ellipse may be at most as big as the box. At that limit the four corner boxes
  // coincide and the quarter arcs meet in the middle of each side.
  ew = std::min(ew, static_cast<int>(r.right - r.left));
  eh = std::min(eh, static_cast<int>(r.bottom - r.top));
  // Corners under two pixels, negative sizes included, have no curve to follow and become square.
  // Right and bottom are exclusive, hence the - 1 to reach the last pixel.
  if (figure == Figure::Rectangle || (figure == Figure::RoundRect && (ew < 2 || eh < 2)))
    return {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
  if (figure == Figure::Ellipse) {
    // The same radial as start and end asks for the whole ellipse, as in GDI's arc calls.
    const PointF right{static_cast<double>(r.right), (r.top + r.bottom) / 2.0};
    return ArcPoints(r, right, right, false);
  }
  // Four quarter ellipses counter-clockwise from the top-left corner; the
  // straight sides join them.
  const RECT corners[4] = {{r.left, r.top, r.left + ew, r.top + eh},
                           {r.left, r.bottom - eh, r.left + ew, r.bottom},
                           {r.right - ew, r.bottom - eh, r.right, r.bottom},
                           {r.right - ew, r.top, r.right, r.top + eh}};
  // Radials pointing up, left, down and right from a corner's centre.
  auto radial = [](const RECT& c, int dx, int dy) {
    return PointF{(c.left + c.right) / 2.0 + dx, (c.top + c.bottom) / 2.0 + dy};
  };
  // Corner i sweeps from entry i to entry i + 1, so the order must match that of the corners; the
  // fifth entry repeats the first to close the round.
  const int turns[5][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}, {0, -1}};
  std::vector<POINT> path;
  for (int i = 0; i < 4; ++i)
    for (const POINT& p : ArcPoints(corners[i], radial(corners[i], turns[i][0], turns[i][1]),
                                    radial(corners[i], turns[i + 1][0], turns[i + 1][1]), false))
      AppendPoint(path, p);
  return path;
}

// Rectangle, round rectangle and ellipse: the pen's ring lies in the outer
// bounds (centred on the figure, or inside it for PS_INSIDEFRAME) and the
// brush fills what the ring encloses, each pixel painted once.
BOOL DrawFigure(HDC hdc, Figure figure, const RECT& logical, int ellipse_width, int ellipse_height) {
  DeviceContext* dc = DrawingDc(hdc);
  if (!dc) return FALSE;
  // Device coordinates, corner sizes and the pen width are kept within the
  // 28-bit coordinate space, so the ring arithmetic below cannot overflow.
  const RECT r = ClampedRect(ToDeviceOrdered(*dc, logical));
  const int ew = ClampedLength(LengthToDeviceX(*dc, ellipse_width)), eh = ClampedLength(LengthToDeviceY(*dc, ellipse_height));
  const std::optional<Paint> brush = BrushPaint(*dc);
  const int rop2 = dc->state.rop2;
  const RECT reach = ReachBounds(*dc);
  const RowRange rows{reach.top, reach.bottom};
  Stroker pen(*dc);
  if (!pen.visible()) {
    // Without a pen the filled figure is one pixel smaller.
    if (brush) PaintRegion(*dc, FigureRegion(figure, {r.left, r.top, r.right - 1, r.bottom - 1}, ew, eh, rows), *brush, rop2);
    return TRUE;
  }
  const int w = ClampedLength(pen.width());
  // An even width puts its extra pixel on the left and top: for a box from 10 to 20, width 3 gives
  // 9 to 21 and width 4 gives 8 to 21.
  const RECT outer = pen.inside_frame() || w == 1
                         ? r
                         : RECT{r.left - w / 2, r.top - w / 2, r.right + (w - 1) / 2, r.bottom + (w - 1) / 2};
  const RECT inner = Deflated(outer, w, w);
  // The pen takes w from both ends of each corner ellipse's axes, so the corner sizes shrink by 2
  // * w, just as the box does.
  const Region inside = FigureRegion(figure, inner, ew - 2 * w, eh - 2 * w, rows);
  // The stroker keeps dashes only for pens one pixel wide, so outer equals r here and the path
  // runs along the figure's own edge pixels.
  if (pen.dashed()) {
    if (brush) PaintRegion(*dc, inside, *brush, rop2);
    pen.polyline(FigurePath(figure, outer, ew, eh), true);
    return TRUE;
  }
  // Taking the inside away keeps ring and fill disjoint; under an operation such as R2_XORPEN a
  // shared pixel would mix both colours.
  const Region ring = Region::Combine(FigureRegion(figure, outer, ew, eh, rows), inside, RGN_DIFF);
  if (brush) PaintRegion(*dc, inside, *brush, rop2);
  if (const std::optional<Paint> pen_paint = PenPaint(*dc)) PaintRegion(*dc, ring, *pen_paint, rop2);
  return TRUE;
}

// Pie and chord: the arc closed through the centre or by its chord, filled
// with the brush and outlined with the pen.
BOOL DrawClosedArc(HDC hdc, const RECT& logical, POINT start, POINT end, bool pie) {
  DeviceContext* dc = DrawingDc(hdc);
  if (!dc) return FALSE;
  const RECT bounds = ClampedRect(ToDeviceOrdered(*dc, logical));
  std::vector<POINT> path = ArcPoints(bounds, ToDeviceF(*dc, start.x, start.y), ToDeviceF(*dc, end.x, end.y),
                                      dc->state.arc_direction == AD_CLOCKWISE);
  // The centre becomes the last vertex, so closing the path adds both straight sides. A chord
  // needs no extra point, since closing joins the arc's ends.
  if (pie) AppendPoint(path, Rounded({(bounds.left + bounds.right - 1) / 2.0, (bounds.top + bounds.bottom - 1) / 2.0}));
  if (const std::optional<Paint> brush = BrushPaint(*dc)) {
    const int counts[1] = {static_cast<int>(path.size())};
    // The fill mode set on the context plays no part for pies and chords.
    FillPolygons(*dc, path, counts, ALTERNATE, *brush, dc->state.rop2);
  }
  Stroker(*dc).polyline(path, true);
  return TRUE;
}

BOOL DrawPolygons(HDC hdc, const POINT* points, const INT* counts, int polygons) {
  DeviceContext* dc = DrawingDc(hdc);
  if (!dc) return FALSE;
  if (!points || !counts || polygons <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  size_t total = 0;
  // All counts are checked before anything is converted or painted, so one bad entry rejects the
  // whole call. Two points are enough to pass.
  for (int i = 0; i < polygons; ++i) {
    if (counts[i] < 2) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    total += static_cast<size_t>(counts[i]);
  }
  DevicePointBuffer device;
  DevicePoints(*dc, points, total, device);
  const std::span<const POINT> path = device;
  // While a path is being recorded the polygons are only added to it, in device coordinates, each
  // as a closed figure; neither brush nor pen is used.
  if (dc->path.Recording()) {
    size_t at = 0;
    for (int i = 0; i < polygons; ++i) {
      for (int k = 0; k < counts[i]; ++k, ++at) {
        const PathPoint p{static_cast<double>(path[at].x), static_cast<double>(path[at].y)};
        if (k == 0) dc->path.MoveTo(p);
        else dc->path.LineTo(p);
      }
      dc->path.CloseFigure();
    }
    return TRUE;
  }
  // All polygons are filled in one call so that the fill mode settles their overlaps: of two
  // nested squares drawn in the same direction, ALTERNATE leaves the inner one empty and WINDING
  // fills it.
  if (const std::optional<Paint> brush = BrushPaint(*dc))
    FillPolygons(*dc, path, {counts, static_cast<size_t>(polygons)}, dc->state.poly_fill_mode, *brush,
                 dc->state.rop2);
  // One stroker serves all the outlines: the dash pattern runs on from one polygon to the next,
  // and a wide pen gathers their pieces into one figure.
  Stroker pen(*dc);
  size_t start = 0;
  for (int i = 0; i < polygons; ++i) {
    pen.polyline(path.subspan(start, static_cast<size_t>(counts[i])), true);
    start += static_cast<size_t>(counts[i]);
  }
  return TRUE;
}

}  // namespace

extern "C" {

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) return mf->Rectangle(hdc, RECT{left, top, right, bottom});
  return DrawFigure(hdc, Figure::Rectangle, RECT{left, top, right, bottom}, 0, 0);
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int ellipse_width, int ellipse_height) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) return mf->RoundRect(hdc, RECT{left, top, right, bottom}, ellipse_width, ellipse_height);
  return DrawFigure(hdc, Figure::RoundRect, RECT{left, top, right, bottom}, ellipse_width, ellipse_height);
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) return mf->Ellipse(hdc, RECT{left, top, right, bottom});
  return DrawFigure(hdc, Figure::Ellipse, RECT{left, top, right, bottom}, 0, 0);
}

BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) return mf->ArcShape(hdc, ArcKind::Pie, RECT{left, top, right, bottom}, POINT{x1, y1}, POINT{x2, y2});
  return DrawClosedArc(hdc, RECT{left, top, right, bottom}, POINT{x1, y1}, POINT{x2, y2}, true);
}

BOOL Chord(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) return mf->ArcShape(hdc, ArcKind::Chord, RECT{left, top, right, bottom}, POINT{x1, y1}, POINT{x2, y2});
  return DrawClosedArc(hdc, RECT{left, top, right, bottom}, POINT{x1, y1}, POINT{x2, y2}, false);
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) return mf->Poly(hdc, PolyKind::Polygon, points, count);
  return DrawPolygons(hdc, points, &count, 1);
}

BOOL PolyPolygon(HDC hdc, const POINT* points, const INT* counts, int polygons) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) return mf->PolyPolygon(hdc, points, counts, polygons);
  return DrawPolygons(hdc, points, counts, polygons);
}

// Unlike the drawing calls, this one carries on after telling the recorder, so the context's own
// mode changes too. Zero can only mean failure, as both valid modes are nonzero.
int SetPolyFillMode(HDC hdc, int mode) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) mf->sink().SetPolyFillMode(mode);
  DeviceContext* dc = DrawingDc(hdc);
  if (!dc) return 0;
  if (mode != ALTERNATE && mode != WINDING) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const int previous = dc->state.poly_fill_mode;
  dc->state.poly_fill_mode = mode;
  return previous;
}

int GetPolyFillMode(HDC hdc) {
  DeviceContext* dc = DrawingDc(hdc);
  return dc ? dc->state.poly_fill_mode : 0;
}

}  // extern "C"
