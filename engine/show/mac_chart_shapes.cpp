// The pseudo-3D shapes of Macintosh charts: fronts in the series colour,
// side faces shaded darker and top faces lighter.
#include <platform/core.h>

#include <qndul50/dcutil.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "show/mac_chart.h"
#include "startup/colors.h"

namespace {

// Draws solid-looking chart shapes from flat polygons. Depth is a shift to the right and up by
// equal amounts, so a face is a front edge joined to its shifted copy. Most shapes go through
// Polygon, which records an outline, sets the colour, then fills and frames it as the chart's
// frameFlags say; rectangular fronts use shwMacFrame. There is no depth sorting within a shape, so
// the order of the calls decides what covers what. The chart data comes from shwMacState(), and
// its copy must be set for anything to be filled or framed.
engine::MacChartServices& Gfx() { return engine::macChartServices(); }

void shwMacUseColor(const qxColor& color) { Gfx().gfxSetCurrentColor(color); }

void SetPen(const shwMacChartInfo& info) {
  Gfx().gfxSetPenSize(info.penWidth, info.penHeight);
  Gfx().gfxSetColors(info.lineColor, info.fillColor, info.frameMode);
}

// Bit 1 fills and bit 2 draws the border. The fill comes first because SetPen changes the colours,
// so callers set the current colour just before calling. r is a copy, so widening it by the pen
// size does not reach the caller.
void shwMacFrame(RECT r) {
  const shwMacChartInfo* info = shwMacState().copy;
  if (info == nullptr) return;
  if (info->frameFlags & 1) Gfx().gfxFrameRect(r);
  if (info->frameFlags & 2) {
    SetPen(*info);
    r.right += info->penWidth;
    r.bottom += info->penHeight;
    Gfx().gfxPenFrameRect(r);
  }
}

// The counterpart of shwMacFrame for recorded outlines, with the same order of fill before border.
void shwMacFinishOutline(qxShapeOutline* outline) {
  const shwMacChartInfo* info = shwMacState().copy;
  if (info == nullptr) return;
  if (info->frameFlags & 1) Gfx().gfxFillOutline(outline);
  if (info->frameFlags & 2) {
    SetPen(*info);
    Gfx().gfxFrameOutline(outline);
  }
}

qxColor Shaded(const qxColor& color, LONG amount) {
  bxHSL hsl{};
  clrToHSL(&color, &hsl);
  // Luminance is held within 0 to 65535, so very light or dark colours lose contrast between
  // faces: 60000 + 9200 becomes 65535.
  hsl.luminance = std::clamp<LONG>(hsl.luminance + amount, 0, 65535);
  qxColor out = color;
  clrFromHSL(&hsl, &out);
  return out;
}

// Records the polygon through the points and draws it in the colour.
void Polygon(std::initializer_list<POINT> points, const qxColor& color) {
  // If no outline can be had, the polygon is left out and the rest of the shape is still drawn.
  qxShapeOutline* outline = Gfx().gfxBeginOutline(static_cast<LONG>(points.size()) + 1);
  if (outline == nullptr) return;
  bool first = true;
  for (const POINT& p : points) {
    if (first) Gfx().gfxMoveTo(p.x, p.y);
    else Gfx().gfxLineTo(p.x, p.y);
    first = false;
  }
  Gfx().gfxEndOutline();
  shwMacUseColor(color);
  shwMacFinishOutline(outline);
  Gfx().gfxFreeOutline(outline);
}

// Amounts added to the luminance by Shaded, about a seventh of its range either way.
constexpr LONG kSide = -9200, kTop = 9200;

}  // namespace

// A front rectangle with a right side and a top. For a rectangle from (10, 20) to (30, 60) and a =
// 5, the side runs through (30, 20), (35, 15), (35, 55) and (30, 60).
extern "C" void shwMacBlock(const RECT* r, LONG a, const qxColor* color) {
  shwMacUseColor(*color);
  shwMacFrame(*r);
  if (a == 0) return;
  const LONG l = r->left, t = r->top, rt = r->right, b = r->bottom;
  Polygon({{rt, t}, {rt + a, t - a}, {rt + a, b - a}, {rt, b}}, Shaded(*color, kSide));
  Polygon({{rt, t}, {rt + a, t - a}, {l + a, t - a}, {l, t}}, Shaded(*color, kTop));
}

// A sloping band from the left end at r's bottom to the right end at r's top, w thick upwards and
// a deep. The rectangle may be upside down: bottom is less than top when the band falls.
extern "C" void shwMacRibbon(const RECT* r, LONG a, LONG w, const qxColor* color) {
  if (a == 0 && w == 0) return;
  const LONG l = r->left, t = r->top, rt = r->right, b = r->bottom;
  if (w != 0) {
    Polygon({{l, b}, {rt, t}, {rt, t - w}, {l, b - w}}, *color);
    if (a != 0) Polygon({{rt, t}, {rt + a, t - a}, {rt + a, t - a - w}, {rt, t - w}}, Shaded(*color, kSide));
  }
  // Depth climbs at 45 degrees, so a band that rises more than its width hides its top and shows
  // its underside. The long face is then drawn from the lower edge instead of the upper one.
  const bool steepUp = rt - l < b - t;
  const LONG b2 = steepUp ? b : b - w, t2 = steepUp ? t : t - w;
  LONG shade;
  // A falling band shows its top, darker when it drops by more than its width.
  if (b < t) shade = rt - l < t - b ? -4600 : 4600;
  else shade = steepUp ? -13800 : kTop;
  Polygon({{l, b2}, {l + a, b2 - a}, {rt + a, t2 - a}, {rt, t2}}, Shaded(*color, shade));
}

// p and q are the y positions of the lower edge at the left and right ends; r's bottom and top are
// those of the upper edge.
extern "C" void shwMacAreaPanel(const RECT* r, LONG a, LONG p, LONG q, const qxColor* color) {
  const LONG l = r->left, t = r->top, rt = r->right, b = r->bottom;
  Polygon({{l, b}, {rt, t}, {rt, q}, {l, p}}, *color);
  if (a == 0) return;
  Polygon({{rt, t}, {rt + a, t - a}, {rt + a, q - a}, {rt, q}}, Shaded(*color, kSide));
  // The underside shows when the lower edge rises by more than the panel's width, the same test
  // that StackedAreas uses to order its panels.
  if (rt - l < p - q) Polygon({{l, p}, {l + a, p - a}, {rt + a, q - a}, {rt, q}}, Shaded(*color, -13800));
  // An upper edge this steep turns its top face away from view, so none is drawn.
  if (rt - l < b - t) return;
  const LONG shade = b >= t ? kTop : rt - l < t - b ? -4600 : 4600;
  Polygon({{l, b}, {l + a, b - a}, {rt + a, t - a}, {rt, t}}, Shaded(*color, shade));
}

// h1 to h4 are heights above the base at back left, back right, front left and front right. The
// sheet over them is drawn first, then the front and right walls over it.
extern "C" void shwMacSurfacePanel(const RECT* r, LONG h1, LONG h2, LONG h3, LONG h4, const qxColor* color) {
  const LONG l = r->left, t = r->top, rt = r->right, b = r->bottom, g = b - t;
  if (g != 0) {
    // The shade depends on whether the sheet falls to the right, and then on whether the front
    // corner of the lower side lies below the back one.
    const LONG shade = h2 + h4 < h1 + h3 ? (h3 < h1 ? -4600 : kSide) : (h4 < h2 ? 4600 : kTop);
    Polygon({{l, b - h3}, {l + g, t - h1}, {rt, t - h2}, {rt - g, b - h4}}, Shaded(*color, shade));
  }
  Polygon({{l, b}, {l, b - h3}, {rt - g, b - h4}, {rt - g, b}}, *color);
  if (g != 0) Polygon({{rt - g, b}, {rt - g, b - h4}, {rt, t - h2}, {rt, t}}, Shaded(*color, kSide));
}

extern "C" void shwMacPyramid(const RECT* r, LONG a, const qxColor* color) {
  if (a == 0) return;
  const LONG l = r->left, t = r->top, rt = r->right, b = r->bottom;
  // The tip is the centre of the square moved by a to the right and up. A square from (0, 0) to
  // (10, 10) with a = 4 has it at (9, 1).
  const LONG X = l + a + ((rt - l) >> 1), Y = t + ((b - t) >> 1) - a;
  Polygon({{rt, t}, {X, Y}, {X, Y + 1}, {rt, b}}, Shaded(*color, kSide));
  Polygon({{l, t}, {X - 1, Y}, {X, Y}, {rt, t}}, Shaded(*color, kTop));
  // The front goes on last and covers the parts of the two faces that reach behind it.
  shwMacUseColor(*color);
  shwMacFrame(*r);
}

extern "C" void shwMacTickBar(const RECT* r, LONG a, const qxColor* color) {
  if (a == 0) return;
  const LONG l = r->left, t = r->top, rt = r->right, b = r->bottom;
  // The bar narrows to a ridge at the back, at half its height raised by a: top 10, bottom 14 and
  // a = 6 give y 6.
  const LONG Y = t + ((b - t) >> 1) - a;
  Polygon({{rt, t}, {rt + a, Y}, {rt + a, Y + 1}, {rt, b}}, Shaded(*color, kSide));
  Polygon({{l, t}, {l + a, Y}, {rt + a, Y}, {rt, t}}, Shaded(*color, kTop));
  shwMacUseColor(*color);
  shwMacFrame(*r);
}

// Draws a wedge from angle a to b, with a no greater than b. The pie rectangle holds the top
// ellipse and, w lower, the bottom one: a height of 100 and w 20 give a top from 0 to 80 and a
// bottom from 20 to 100.
extern "C" void shwMacWedge(const RECT* pie, LONG w, const qxColor* color, LONG a, LONG b) {
  engine::MacChartServices& gfx = Gfx();
  const shwMacDrawing& s = shwMacState();
  RECT top = *pie, bottom = *pie;
  if (w != 0) {
    top.bottom -= w;
    bottom.top += w;
  }
  // Draws an outline recorded by `record` in the colour.
  auto shape = [&](const qxColor& c, auto record) {
    qxShapeOutline* outline = gfx.gfxBeginOutline(400);
    if (outline == nullptr) return;
    record();
    gfx.gfxEndOutline();
    shwMacUseColor(c);
    shwMacFinishOutline(outline);
    gfx.gfxFreeOutline(outline);
  };
  if (w != 0) {
    // The outer wall is drawn just for the part between 90 and 270 degrees, so a wedge from 60 to
    // 120 gets a wall from 90 to 120.
    if (b > 90 && a < 270) {
      const LONG a1 = std::max<LONG>(a, 90), b1 = std::min<LONG>(b, 270);
      shape(Shaded(*color, kSide), [&] {
        const POINT start = gfx.gfxEllipsePoint(bottom, a1);
        gfx.gfxMoveTo(start.x, start.y);
        POINT end{};
        // Follows the bottom edge forwards and the top edge back, which makes the wall one closed
        // band.
        gfx.gfxArcOutline(bottom, a1, b1, 0, &end);
        gfx.gfxArcOutline(top, b1, a1, 0, &end);
        gfx.gfxLineTo(start.x, start.y);
      });
    }
    RECT grown = top;
    grown.left -= 1, grown.top -= 1, grown.right += 1, grown.bottom += 1;
    const POINT A = gfx.gfxEllipsePoint(grown, a), B = gfx.gfxEllipsePoint(grown, b);
    const POINT centre{top.left + (top.right - top.left) / 2, top.top + (top.bottom - top.top) / 2};
    auto face = [&](POINT p, LONG shade) {
      shape(Shaded(*color, shade), [&] {
        gfx.gfxMoveTo(p.x, p.y);
        gfx.gfxLineTo(centre.x, centre.y);
        gfx.gfxLineTo(centre.x, centre.y + w);
        gfx.gfxLineTo(p.x, p.y + w);
        gfx.gfxLineTo(p.x, p.y);
      });
    };
    // A cut face is drawn at the end angle below 180 and at the start angle above 180. Its shade
    // comes from the full wedge's angles, so it does not change while the wedge grows.
    if (b < 180) face(B, s.wedgeEnd > 89 ? 4600 : kSide);
    if (a > 180) face(A, s.wedgeStart > 269 ? -4600 : -13800);
  }
  const RECT& face = w != 0 ? top : *pie;
  // The top face is drawn last, over the upper edges of the wall and the cut faces.
  shape(*color, [&] {
    const POINT centre{face.left + (face.right - face.left) / 2, face.top + (face.bottom - face.top) / 2};
    gfx.gfxMoveTo(centre.x, centre.y);
    POINT end{};
    gfx.gfxArcOutline(face, a, b, 0, &end);
    gfx.gfxLineTo(centre.x, centre.y);
  });
}

extern "C" void shwMacPlaceWedge(const RECT* pie, LONG e, LONG w, const qxColor* color, LONG a, LONG b) {
  RECT moved = *pie;
  const shwMacDrawing& s = shwMacState();
  if (e != 0) {
    // The direction of the move is the middle of the full wedge, not of the part drawn, so a
    // growing wedge stays in place.
    const POINT p = engine::macChartServices().gfxEllipsePoint(*pie, s.wedgeStart + ((s.wedgeEnd - s.wedgeStart) >> 1));
    const LONG dx = p.x - (pie->left + ((pie->right - pie->left) >> 1));
    const LONG dy = p.y - (pie->top + ((pie->bottom - pie->top) >> 1));
    const auto m = static_cast<LONG>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
    // A length of 0 means there is no direction to move in, and it is the divisor below. For dx
    // 60, dy 80 and e 25 the length is 100 and the move is 15 by 20.
    if (m != 0) {
      const LONG mx = static_cast<LONG>(static_cast<int64_t>(dx) * e / m);
      const LONG my = static_cast<LONG>(static_cast<int64_t>(dy) * e / m);
      moved.left += mx, moved.right += mx, moved.top += my, moved.bottom += my;
    }
  }
  // The angles are sorted here because shwMacWedge takes the smaller one first.
  shwMacWedge(&moved, w, color, std::min(a, b), std::max(a, b));
}
