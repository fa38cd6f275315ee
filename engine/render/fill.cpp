/*
 * Fills a rectangle or an outline with a screened colour, a picture, a gradient, another item or a
 * solid colour. gfxFillShape chooses the route: Dispatch paints the whole rectangle by kind, while
 * the shape comes from an XOR mask built through an off-screen DC or, failing that, from clip
 * regions made band by band. A gradient is first reduced to a gfxGradientState; the drawing
 * functions then take each step's colour from gfxGradientColor and its brush from gfxBrushForFill,
 * which has to be deleted after use. The current DC, the draw mode and the nesting flag are shared
 * state and are put back after drawing.
 */
#include "render/fill.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/rect.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <qndul50/dcutil.h>
#include <qndul50/fixed.h>
#include <qndul50/halftone.h>
#include <qndul50/warp.h>

#include <vector>

#include "loader/flburst.h"
#include "model/color_records.h"
#include "render/draw_state.h"
#include "render/palettes.h"
#include "render/patterns.h"
#include "render/pen_state.h"
#include "render/picture_paint.h"
#include "render/item_painter.h"

namespace {

// Most rows one clip region covers on a printer; taller fills are split by gfxForClipBands.
constexpr LONG kPrinterBandRows = 600;
// A band whose region cannot be made is halved while it is taller than this
// or has been halved no more than four times.
constexpr LONG kSmallestRetriedBand = 4;
constexpr int kMostHalvings = 4;

COLORREF ColorRefOf(const qxColor& c) { return RGB(c.red, c.green, c.blue); }

// Raster printers count as raster here. gfxFillShape takes them out again when it sets s.raster,
// but its 1-bit test relies on them being included.
bool IsRaster(HDC dc) {
  const int technology = GetDeviceCaps(dc, TECHNOLOGY);
  return technology == DT_RASDISPLAY || technology == DT_RASPRINTER || technology == DT_RASCAMERA;
}

// Bits per pixel of the bitmap a memory DC draws on, else of the device.
int DepthOf(HDC dc) {
  BITMAP bitmap{};
  const HGDIOBJ selected = GetCurrentObject(dc, OBJ_BITMAP);
  if (selected != 0 && GetObjectA(selected, sizeof bitmap, &bitmap) != 0) return bitmap.bmBitsPixel * bitmap.bmPlanes;
  return GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
}

// Kind and vector by gradient type; subtypes choose among corner and rectangular kinds.
void ChooseKind(gfxGradientState& s, const gfxGradient& g, LONG& degenerate) {
  // Vector ends are percentages of the target's width and height, so (100, 0, 0, 100) runs from
  // the top right to the bottom left corner whatever the proportions.
  auto linear = [&](LONG x0, LONG y0, LONG x1, LONG y1) {
    s.kind = kGradientLinear;
    s.vector[0] = x0;
    s.vector[1] = y0;
    s.vector[2] = x1;
    s.vector[3] = y1;
  };
  switch (g.type) {
    case 0:
      // Bit 1 of degenerate means too narrow and bit 2 too low. A radial gradient in a narrow
      // target turns into a vertical one, whose bit 1 is cleared below, so it still shows its
      // colours. If both bits are set, bit 2 survives and the caller paints one flat colour.
      if ((degenerate & 1) != 0) {
        linear(0, 0, 0, 100);
      } else if ((degenerate & 2) != 0) {
        linear(0, 0, 100, 0);
      } else {
        s.kind = kGradientRadial;
      }
      break;
    case 1:
    case 2: linear(0, 0, 0, 100); break;
    case 4:
    case 8: linear(0, 0, 100, 0); break;
    case 5:
    case 10: linear(0, 0, 100, 100); break;
    case 6:
    case 9: linear(100, 0, 0, 100); break;
    default:
      switch (g.subtype) {
        // With all four at 500 the inner rectangle shrinks to the middle point of the target.
        case 0: s.kind = kGradientRectangular; s.perMille = {500, 500, 500, 500}; break;
        // For a corner gradient vector[0] holds the corner, not a percentage: 0 top left, 1 top
        // right, 2 bottom left, 3 bottom right, as DrawCorner reads it.
        case 5: s.kind = kGradientCorner; s.vector[0] = 0; break;
        case 9: s.kind = kGradientCorner; s.vector[0] = 1; break;
        case 6: s.kind = kGradientCorner; s.vector[0] = 2; break;
        case 10: s.kind = kGradientCorner; s.vector[0] = 3; break;
        default: s.kind = kGradientRectangular; s.perMille = g.perMille; break;
      }
      break;
  }
  if (s.kind == kGradientLinear && s.vector[0] == s.vector[2]) degenerate &= ~1;  // vertical: width does not matter
  if (s.kind == kGradientLinear && s.vector[1] == s.vector[3]) degenerate &= ~2;  // horizontal: height does not matter
}

// The mask drops the high byte, where a COLORREF carries its palette flags.
HBRUSH SolidBrush(COLORREF colour) { return CreateSolidBrush(colour & 0xFFFFFF); }

// Takes over the brush and deletes it, so each call needs a fresh one. The old brush is selected
// back first because a brush should not be deleted while a DC still holds it.
void FillPolygon(HDC dc, const POINT* points, int count, HBRUSH brush) {
  const HGDIOBJ oldBrush = SelectObject(dc, brush);
  const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  Polygon(dc, points, count);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
}

void FillEllipse(HDC dc, const RECT& r, HBRUSH brush) {
  const HGDIOBJ oldBrush = SelectObject(dc, brush);
  const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  // With a null pen the figure ends one unit short on the right and at the bottom, hence the extra
  // 1. The brush is consumed as in FillPolygon.
  Ellipse(dc, r.left, r.top, r.right + 1, r.bottom + 1);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
}

// Band size across and down for the band method.
SIZE BandSize(const gfxGradientState& s) {
  const LONG w = s.target.right - s.target.left, h = s.target.bottom - s.target.top;
  if (s.raster && s.halftone) {
    const LONG band = std::max(w, h) > 256 ? 8 : 4;
    return {band, band};
  }
  if (s.raster) return {2, 2};
  const LONG dpiX = std::max(1, GetDeviceCaps(s.dc, LOGPIXELSX));
  const LONG dpiY = std::max(1, GetDeviceCaps(s.dc, LOGPIXELSY));
  // d is the longer side in lengths of 2 * dpi, and longer fills get coarser bands. At 600 dpi a
  // side of 1000 gives d = 0 and 600 / 150 = 4, raised to 8; 2400 gives d = 2 and bands of 10;
  // 3600 gives d = 3 and bands of 20.
  const LONG d = std::max(w, h) / (2 * std::max(dpiX, dpiY));
  const LONG e = d == 0 ? 150 : (d <= 2 ? 60 : 30);
  return {std::max<LONG>(8, dpiX / e), std::max<LONG>(8, dpiY / e)};
}

void DrawLinear(const gfxGradientState& s) {
  const RECT& r = s.target;
  const LONG w = r.right - r.left, h = r.bottom - r.top;
  const SIZE band = BandSize(s);
  const LONG dx = s.vector[2] - s.vector[0], dy = s.vector[3] - s.vector[1];
  // A vector along one axis needs only plain rectangles, each coloured by its middle. Past this
  // branch dx and dy are both nonzero, so the length divided by below is not zero for a target
  // that is not empty.
  if (dx == 0 || dy == 0) {
    const bool down = dx == 0;
    const LONG length = down ? h : w;
    const LONG step = down ? band.cy : band.cx;
    const bool reverse = down ? dy < 0 : dx < 0;
    for (LONG at = 0; at < length; at += step) {
      const LONG end = std::min(length, at + step);
      const COLORREF c = gfxGradientColor(s, reverse, (at + end) / 2, length);
      const RECT piece = down ? RECT{r.left, r.top + at, r.right, r.top + end} : RECT{r.left + at, r.top, r.left + end, r.bottom};
      gfxFillBand(s, piece, c);
    }
    return;
  }
  // Bands between lines perpendicular to the vector, clipped to the rectangle.
  const double x0 = r.left + s.vector[0] * w / 100.0, y0 = r.top + s.vector[1] * h / 100.0;
  // The vector scaled to the target, then its unit direction. Corner to corner on 300 by 400 the
  // length is 500 and (ux, uy) is (0.6, 0.8). The band edges run along (-uy, ux), and reach
  // exceeds the diagonal, so each edge crosses the whole target.
  const double vx = dx * w / 100.0, vy = dy * h / 100.0;
  const double length = std::hypot(vx, vy);
  const double ux = vx / length, uy = vy / length;
  const double reach = std::hypot(w, h) + 2;
  const LONG step = std::max(band.cx, band.cy);
  const auto total = static_cast<LONG>(length);
  const int saved = SaveDC(s.dc);
  IntersectClipRect(s.dc, r.left, r.top, r.right, r.bottom);
  // One extra band before the start and one past the end cover what rounding to whole units would
  // leave open at the corners; clamping gives them the end colours.
  for (LONG at = -step; at < total + step; at += step) {
    const double a = at, b = at + step;
    const POINT quad[4] = {
        {static_cast<LONG>(x0 + ux * a - uy * reach), static_cast<LONG>(y0 + uy * a + ux * reach)},
        {static_cast<LONG>(x0 + ux * a + uy * reach), static_cast<LONG>(y0 + uy * a - ux * reach)},
        {static_cast<LONG>(x0 + ux * b + uy * reach), static_cast<LONG>(y0 + uy * b - ux * reach)},
        {static_cast<LONG>(x0 + ux * b - uy * reach), static_cast<LONG>(y0 + uy * b + ux * reach)}};
    FillPolygon(s.dc, quad, 4, gfxBrushForFill(s, gfxGradientColor(s, FALSE, std::clamp<LONG>(at + step / 2, 0, total), total)));
  }
  RestoreDC(s.dc, saved);
}

// Rectangles anchored at the corner, from the far edges in: iso-colour lines bend around the corner.
void DrawCorner(const gfxGradientState& s) {
  const RECT& r = s.target;
  const LONG corner = s.vector[0];
  const LONG w = r.right - r.left, h = r.bottom - r.top;
  const LONG size = std::max(w, h);
  const LONG step = std::max(BandSize(s).cx, BandSize(s).cy);
  const bool reverse = corner == 1 || corner == 2;
  // Largest first, since each smaller rectangle paints over the previous one and leaves only its
  // far edges visible. Both sides shrink in proportion: on 200 by 100, at = 100 covers 100 by 50
  // at the corner. With reverse, the corner gets the last stop instead of the first.
  for (LONG at = size; at > 0; at -= step) {
    const LONG cw = MulDiv(w, at, size), ch = MulDiv(h, at, size);
    const LONG left = (corner == 0 || corner == 2) ? r.left : r.right - cw;
    const LONG top = (corner == 0 || corner == 1) ? r.top : r.bottom - ch;
    gfxFillBand(s, {left, top, left + cw, top + ch}, gfxGradientColor(s, reverse, at - step / 2, size));
  }
}

void DrawRadial(const gfxGradientState& s) {
  const RECT& r = s.target;
  const LONG w = r.right - r.left, h = r.bottom - r.top;
  gfxFillBand(s, r, gfxGradientColor(s, FALSE, 0, 1));
  const int saved = SaveDC(s.dc);
  IntersectClipRect(s.dc, r.left, r.top, r.right, r.bottom);
  const LONG side = std::max(w, h);
  // side + grow is the diagonal of a square on the longer side, so the first circle covers the
  // target's corners. For 200 by 100 that is 283, and the radius is 141.
  const auto grow = static_cast<LONG>(std::lround(side * std::sqrt(2.0))) - side;
  const LONG cx = r.left + w / 2, cy = r.top + h / 2;
  const LONG radius = (side + grow) / 2;
  const LONG half = std::max<LONG>(1, std::min(w, h) / 2);
  const LONG step = std::max(BandSize(s).cx, BandSize(s).cy);
  LONG inset = 0;
  COLORREF colour = gfxGradientColor(s, FALSE, 1, 1);
  // From the outermost circle in, each painting over the last. The colour runs from the last stop
  // back to the first, and the max holds it at the first once inset passes half.
  for (; radius - inset >= 3; inset += step) {
    colour = gfxGradientColor(s, FALSE, std::max<LONG>(0, half - inset), half);
    const LONG rr = radius - inset;
    FillEllipse(s.dc, {cx - rr, cy - rr, cx + rr, cy + rr}, gfxBrushForFill(s, colour));
  }
  const LONG rr = radius - inset + 2;
  FillEllipse(s.dc, {cx - rr, cy - rr, cx + rr, cy + rr}, gfxBrushForFill(s, colour));
  RestoreDC(s.dc, saved);
}

void DrawRectangular(const gfxGradientState& s) {
  const RECT& r = s.target;
  const LONG w = r.right - r.left, h = r.bottom - r.top;
  const RECT inner{r.left + MulDiv(w, s.perMille.left, 1000), r.top + MulDiv(h, s.perMille.top, 1000),
                   r.left + MulDiv(w, s.perMille.right, 1000), r.top + MulDiv(h, s.perMille.bottom, 1000)};
  // All four edges move by the same fraction at / depth, so they reach the inner rectangle
  // together however unequal their distances. With distances of 50 left and 200 right, depth is
  // 200, and at = 100 has moved the edges by 25 and 100. The final 1 keeps MulDiv from dividing by
  // zero when inner and outer coincide.
  const LONG depth = std::max<LONG>({inner.left - r.left, inner.top - r.top, r.right - inner.right, r.bottom - inner.bottom, 1});
  const LONG step = std::max(BandSize(s).cx, BandSize(s).cy);
  // Rectangles from the outer edge in, mitred at the corners.
  for (LONG at = 0; at < depth; at += step) {
    const RECT band{r.left + MulDiv(inner.left - r.left, at, depth), r.top + MulDiv(inner.top - r.top, at, depth),
                    r.right - MulDiv(r.right - inner.right, at, depth),
                    r.bottom - MulDiv(r.bottom - inner.bottom, at, depth)};
    gfxFillBand(s, band, gfxGradientColor(s, FALSE, at + step / 2, depth));
  }
  // An inner rectangle without area still gets one unit of the last stop.
  gfxFillBand(s, inner.right > inner.left && inner.bottom > inner.top ? inner : RECT{inner.left, inner.top, inner.left + 1, inner.top + 1},
              gfxGradientColor(s, FALSE, 1, 1));
}

// Printers and metafiles always use bands; palette DCs outside halftone mode
// always strips; otherwise radial and slanted linear gradients use strips.
bool UsesStrips(const gfxGradientState& s) {
  if (!s.raster) return false;
  if (s.palette != 0 && !s.halftone) return true;
  const bool slanted = s.kind == kGradientLinear && s.vector[0] != s.vector[2] && s.vector[1] != s.vector[3];
  return s.kind == kGradientRadial || slanted;
}

void DrawGradient(const gfxGradientState& s) {
  // This mode reaches Polygon and Ellipse only. gfxFillBand draws with PatBlt, which ignores it,
  // and so looks at s.invert itself.
  const int oldRop = SetROP2(s.dc, s.invert ? R2_XORPEN : R2_COPYPEN);
  if (!UsesStrips(s) || !gfxDrawGradientStrip(s)) {
    switch (s.kind) {
      case kGradientCorner: DrawCorner(s); break;
      case kGradientRadial: DrawRadial(s); break;
      case kGradientRectangular: DrawRectangular(s); break;
      default: DrawLinear(s); break;
    }
  }
  SetROP2(s.dc, oldRop);
}

// 50 % of the fill colour: one 96-dpi cell in four on printers; on screens
// the grey pattern clears every other pixel to black and then ORs the colour
// into those pixels alone.
void DrawScreened(HDC dc, const RECT& r, const gfxFillSpec& fill) {
  gfxSetColors(fill.screenColors[0], fill.screenColors[1], fill.screenMode);
  gfxPenState state{};
  gfxSetPenState(dc, fill.screenMode, &state, kWantBrush | kSelectBrush | kInvertBlock);
  const LONG w = r.right - r.left, h = r.bottom - r.top;
  if (GetDeviceCaps(dc, TECHNOLOGY) == DT_RASPRINTER) {
    // At 600 dpi a cell is 6 by 6, repeated every 12 units both ways. The lower bound of 1 matters
    // below 96 dpi, where a zero step would never end the loops.
    const LONG cx = std::max(1, GetDeviceCaps(dc, LOGPIXELSX) / 96), cy = std::max(1, GetDeviceCaps(dc, LOGPIXELSY) / 96);
    for (LONG y = r.top; y < r.bottom; y += 2 * cy) {
      for (LONG x = r.left; x < r.right; x += 2 * cx) PatBlt(dc, x, y, cx, cy, PATCOPY);
    }
    gfxEndPenState(&state);
    return;
  }
  const COLORREF colour = state.solid ? state.colour : clrToColorRef(&fill.screenColors[0], 0);
  HBRUSH grey = gfxPatternBrush(50, 100);
  const bool pattern = grey != 0 && grey != GetStockObject(BLACK_BRUSH) && grey != GetStockObject(WHITE_BRUSH);
  // A monochrome pattern shows its 0 bits in the text colour and its 1 bits in the background
  // colour. Black and white make the AND clear the 0 bits and keep the rest; the OR then needs the
  // fill colour for the 0 bits and black, which changes nothing, for the others.
  const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
  const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
  // With a stock brush the colour is brought in by XOR, AND, XOR, using the brush selected before
  // grey. Where grey is white, the two XORs cancel and the old pixel returns; where it is black,
  // the AND leaves 0 and the second XOR leaves the brush colour.
  if (!pattern) PatBlt(dc, r.left, r.top, w, h, PATINVERT);
  const HGDIOBJ previous = SelectObject(dc, grey);
  PatBlt(dc, r.left, r.top, w, h, 0x00A000C9);  // destination AND pattern
  if (pattern) {
    SetTextColor(dc, colour);
    SetBkColor(dc, RGB(0, 0, 0));
    PatBlt(dc, r.left, r.top, w, h, 0x00FA0089);  // destination OR pattern
    SelectObject(dc, previous);
  } else {
    SelectObject(dc, previous);
    PatBlt(dc, r.left, r.top, w, h, PATINVERT);
  }
  SetBkColor(dc, oldBack);
  SetTextColor(dc, oldText);
  if (pattern) DeleteObject(grey);
  gfxEndPenState(&state);
}

// The four corners of an outline of four points, or five closing on the first.
bool FourCorners(const qxShapeOutline* outline, POINT corners[4]) {
  if (outline == nullptr || outline->points == nullptr) return false;
  const POINT* p = outline->points;
  if (outline->count != 4 && !(outline->count == 5 && p[4].x == p[0].x && p[4].y == p[0].y)) return false;
  std::copy(p, p + 4, corners);
  return true;
}

void DrawPicture(HDC dc, const RECT& r, const qxShapeOutline* outline, const gfxFillSpec& fill) {
  if (flbMediaForDC(fill.picture, dc) == 0) return;
  const HDC previous = gfxSetCurrentDC(dc);
  bxPackedDib warped = nullptr;
  POINT corners[4];
  if (fill.pictureMode == kPictureFourCorners && FourCorners(outline, corners) &&
      TypeOf(fill.picture) == type_code::kPicture) {
    HGLOBAL own = reinterpret_cast<qxPicture*>(fill.picture)->dib;
    bxWarpParams params{};
    params.picture = own != 0 ? GlobalLock(own) : nullptr;
    params.flags = BXWARP_IN_PICTURE | BXWARP_OUT_PICTURE;
    params.mode = BXWARP_PERSPECTIVE;
    // The corners are given relative to the rectangle: a corner at (120, 80) in a rectangle
    // starting at (100, 50) becomes 20, 30.
    for (int i = 0; i < 4; ++i) {
      params.parameters[2 * i] = corners[i].x - r.left;
      params.parameters[2 * i + 1] = corners[i].y - r.top;
    }
    // The result is read back from params.picture, so the unlock below goes by the handle. The
    // warped block belongs to this function and is freed after drawing; it stays null when nothing
    // was warped, and the picture is then drawn without it.
    if (params.picture != nullptr && warpImageWithMask(&params)) warped = params.picture;
    if (own != 0) GlobalUnlock(own);
  }
  gfxDrawPictureOrDib(dc, fill.picture, warped, r, fill.pictureMode);
  bxFreeDibBlock(warped);
  gfxSetCurrentDC(previous);
}

void DrawFillItem(HDC dc, const RECT& r, const gfxFillSpec& fill) {
  gfxDrawState& state = gfxState();
  // The old flag is kept rather than cleared afterwards, because a fill item may itself be filled
  // with an item: the inner call must hand TRUE back to the outer one.
  const BOOL nested = state.nestedDrawing;
  state.nestedDrawing = TRUE;
  const HDC previous = gfxSetCurrentDC(dc);
  const RECT& source = fill.fillItem->frame.cached;
  engine::itemPainter().gfxPaintItemMapped(fill.fillItem, source, r, FALSE);
  gfxSetCurrentDC(previous);
  state.nestedDrawing = nested;
}

// Runs the fill itself on the whole rectangle, by the first kind the request
// holds; the caller has set the clip.
void Dispatch(const gfxGradientState& s, const gfxFillSpec& fill, const qxShapeOutline* outline) {
  // Drawing goes to s.dc, not to a DC of its own choice, which lets MaskedFill redirect a fill by
  // swapping that one member.
  if (fill.screened) {
    DrawScreened(s.dc, s.target, fill);
  } else if (fill.picture != nullptr) {
    DrawPicture(s.dc, s.target, outline, fill);
  } else if (fill.gradient != nullptr) {
    DrawGradient(s);
  } else if (fill.fillItem != nullptr) {
    DrawFillItem(s.dc, s.target, fill);
  } else if (fill.solid) {
    gfxFillBand(s, fill.solidRect, fill.solidColor);
  }
}

// A picture whose own pixels cannot cover the area alone needs what lies beneath it.
bool NeedsBackground(const gfxFillSpec& fill) {
  // A needless true costs one copy; a wrong false would let old off-screen pixels show through the
  // gaps.
  if (fill.fillItem != nullptr || fill.background) return true;
  if (fill.picture == nullptr) return false;
  if ((fill.pictureMode & 1) != 0 || TypeOf(fill.picture) != type_code::kPicture) return true;
  const auto* picture = reinterpret_cast<const qxPicture*>(fill.picture);
  return (picture->state.flags & media_flag::kLoaded) == 0 || picture->dib == 0 || picture->mask != 0;
}

void FillPolygonBlack(HDC dc, const qxShapeOutline* outline, const RECT& rect) {
  const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  if (outline != nullptr && outline->count >= 3) {
    Polygon(dc, outline->points, outline->count);
  } else {
    Rectangle(dc, rect.left, rect.top, rect.right + 1, rect.bottom + 1);
  }
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
}

// The fill drawn whole into the off-screen DC and XORed onto the target
// around a black outline: it shows inside the outline only.
bool MaskedFill(gfxGradientState s, const RECT& rect, const qxShapeOutline* outline, const gfxFillSpec& fill) {
  HDC off = fill.offscreen;
  SIZE extent{};
  // The off-screen DC is used at the target's own coordinates, so it must reach rect.right and
  // rect.bottom, not merely match the size: a rectangle 50 wide at left 1000 needs 1050 columns.
  // Failing here happens before anything is changed, so the caller can go on to clipping.
  if (off == 0 || off == gfxState().dc || !bxExtentOfDC(off, &extent) || extent.cx < rect.right ||
      extent.cy < rect.bottom) {
    return false;
  }
  POINT origin{};
  SetWindowOrgEx(off, 0, 0, &origin);
  const HPALETTE palette = gfxSelectEnginePalette(off, nullptr);
  const HDC target = s.dc;
  const LONG w = rect.right - rect.left, h = rect.bottom - rect.top;
  if (NeedsBackground(fill)) BitBlt(off, rect.left, rect.top, w, h, target, rect.left, rect.top, SRCCOPY);
  // s is a copy, so the caller keeps its own DC.
  s.dc = off;
  Dispatch(s, fill, outline);
  // Inside the outline the black polygon turns target XOR fill into 0, and the second XOR leaves
  // the fill. Outside, the two XORs cancel: target 0x12 and fill 0x34 give 0x26, and 0x26 XOR 0x34
  // is 0x12 again. The off-screen pixels must not change between the two blits.
  BitBlt(target, rect.left, rect.top, w, h, off, rect.left, rect.top, SRCINVERT);
  FillPolygonBlack(target, outline, rect);
  BitBlt(target, rect.left, rect.top, w, h, off, rect.left, rect.top, SRCINVERT);
  SelectPalette(off, palette, TRUE);
  SetWindowOrgEx(off, origin.x, origin.y, nullptr);
  return true;
}

std::vector<POINT> PolygonOf(const qxShapeOutline* outline) {
  return {outline->points, outline->points + outline->count};
}

}  // namespace

// The result borrows the pair's colour and position arrays, so the pair's data has to outlive it.
BOOL gfxGradientOfPair(const qxDataPair& pair, gfxGradient* out) {
  if (pair.values == nullptr || pair.kind <= 0) return FALSE;
  *out = {pair.kind, reinterpret_cast<const qxColor*>(pair.values), static_cast<const WORD*>(pair.first),
          pair.reference, pair.value, pair.rect};
  return TRUE;
}

void gfxSetupGradient(gfxGradientState& s, const gfxGradient& g, const RECT& rect, LONG& degenerate) {
  s.target = rect;
  ChooseKind(s, g, degenerate);
  s.stops.clear();
  s.positions.clear();
  for (LONG i = 0; i < g.stopCount; ++i) {
    s.stops.push_back(ColorRefOf(g.colors[i]));
    if (g.positions != nullptr) s.positions.push_back(g.positions[i]);
    const size_t n = s.stops.size();
    // Three equal colours in a row keep only the outer two.
    if (n >= 3 && s.stops[n - 1] == s.stops[n - 2] && s.stops[n - 2] == s.stops[n - 3]) {
      // Erases the middle one: of equal stops at 0, 8192 and 16384, those at 0 and 16384 stay and
      // the flat stretch keeps its ends. Positions, when present, lose the same entry, since both
      // arrays are read by one index.
      s.stops.erase(s.stops.end() - 2);
      if (!s.positions.empty()) s.positions.erase(s.positions.end() - 2);
    }
  }
  if (s.stops.size() == 2 && s.stops[0] == s.stops[1]) {
    s.stops.pop_back();
    if (!s.positions.empty()) s.positions.pop_back();
  }
  // Bit 1 now also stands for a single colour. This must come after ChooseKind, which clears the
  // bit for a vertical vector.
  if (s.stops.size() <= 1) degenerate |= 1;
}

// Returns a plain RGB, a PALETTERGB or a PALETTEINDEX, depending on the state. gfxBrushForFill
// tests the same members, so colour and brush have to come from the same state.
COLORREF gfxGradientColor(const gfxGradientState& s, BOOL reverse, LONG n, LONG total) {
  const COLORREF plain = gfxGradientRGB(s, reverse, n, total);
  if (s.palette == 0) return plain;
  if (s.halftone) {
    const COLORREF near = bxGetNearestHalftoneColor(plain);
    return PALETTERGB(GetRValue(near), GetGValue(near), GetBValue(near));
  }
  return PALETTEINDEX(GetNearestPaletteIndex(s.palette, plain));
}

HBRUSH gfxBrushForFill(const gfxGradientState& s, COLORREF colour) {
  // Tested before the palette, because a halftone state has a palette as well.
  if (s.halftone) return bxCreateHalftoneBrush(colour & 0xFFFFFF);
  if (s.palette != 0) return gfxBrushForColor(s.palette, colour);
  return SolidBrush(colour);
}

COLORREF gfxGradientRGB(const gfxGradientState& s, BOOL reverse, LONG n, LONG total) {
  if (s.stops.empty()) return 0;
  const LONG stops = static_cast<LONG>(s.stops.size());
  if (stops == 1) return s.stops.front();
  n = std::clamp<LONG>(n, 0, std::max<LONG>(total, 0));
  // Short ranges are scaled up so that the whole-number divisions below lose less. A total of 0 or
  // less becomes 128 with n at 0, which gives the first stop, or the last one when reversed.
  if (total < 128) {
    n *= 128;
    total = total <= 0 ? 128 : total * 128;
  }
  if (reverse) n = total - n;
  LONG a = 0, b = 0, num = 0, den = 1;
  if (!s.positions.empty()) {
    auto pos = [&](LONG i) { return MulDiv(total, s.positions[static_cast<size_t>(i)], 32768); };
    // Positions run from 0 to 32768 over the whole length. b is the first stop beyond n and a the
    // one before it. With total 200 and stops at 0, 16384 and 32768, n = 150 lies between 100 and
    // 200, so num / den is 50 / 100. Before the first stop or past the last, a equals b and the
    // colour is flat.
    b = stops - 1;
    for (LONG i = 0; i < stops; ++i) {
      if (pos(i) > n) {
        b = i;
        break;
      }
    }
    a = std::max<LONG>(0, b - 1);
    if (pos(b) <= n) a = b;
    num = n - pos(a);
    den = pos(b) - pos(a);
    if (den == 0) den = 1;
  } else {
    // Without positions the stops are evenly spaced: three stops, total 200 and n = 150 give a =
    // 1, num = 50 and den = 100. The products are taken in 64 bits because they can exceed a LONG.
    a = static_cast<LONG>(int64_t{n} * (stops - 1) / total);
    b = std::min(a + 1, stops - 1);
    num = n - static_cast<LONG>(int64_t{total} * a / (stops - 1));
    den = std::max<LONG>(1, total / (stops - 1));
  }
  const COLORREF ca = s.stops[static_cast<size_t>(a)], cb = s.stops[static_cast<size_t>(b)];
  auto mix = [&](int shift) {
    const LONG x = (ca >> shift) & 0xFF, y = (cb >> shift) & 0xFF;
    // den is rounded down, so num can pass it: four stops over 200 at n = 133 give 67 / 66, and a
    // channel going from 0 to 255 would reach 259. The clamp keeps it from spilling into the next
    // channel.
    return static_cast<DWORD>(std::clamp<LONG>(x + MulDiv(y - x, num, den), 0, 255)) << shift;
  };
  return mix(0) | mix(8) | mix(16);
}

BOOL gfxFillBand(const gfxGradientState& s, const RECT& rect, COLORREF colour) {
  RECT r = rect;
  // On printers each band grows by one unit, so that neighbours overlap; the intersection then
  // keeps the growth inside the target.
  if (s.printer) {
    ++r.right;
    ++r.bottom;
  }
  RECT inside{};
  if (!IntersectRect(&inside, &r, &s.target)) return FALSE;
  HBRUSH brush = gfxBrushForFill(s, colour);
  if (brush == 0) return FALSE;
  const HGDIOBJ old = SelectObject(s.dc, brush);
  PatBlt(s.dc, inside.left, inside.top, inside.right - inside.left, inside.bottom - inside.top,
         s.invert ? PATINVERT : PATCOPY);
  SelectObject(s.dc, old);
  DeleteObject(brush);
  return TRUE;
}

void gfxForClipBands(LONG top, LONG bottom, bool printer, const std::function<gfxBandResult(LONG, LONG)>& band) {
  // Elsewhere than on printers the first try takes the full height, and splitting starts only when
  // a region fails.
  LONG rows = printer && bottom - top > kPrinterBandRows ? kPrinterBandRows : bottom - top;
  int halvings = 0;
  for (LONG at = top; rows > 0;) {
    const LONG end = std::min(bottom, at + rows);
    if (band(at, end) == gfxBandResult::kNoRegion) {
      // A smaller region may still be made; a band of no rows ends the fill.
      if (rows > kSmallestRetriedBand || halvings <= kMostHalvings) {
        // The smaller height and the count hold for the rest of the fill. From 600 rows, repeated
        // failures go through 300, 150, 75, 37, 18 and 9 to 4; a band failing at 4 is passed over
        // and the next one tried.
        rows /= 2;
        ++halvings;
        continue;
      }
    }
    if (end >= bottom) break;
    // Bands overlap by one row: 0 to 1500 on a printer runs 0-600, 599-1199, 1198-1500. The at + 1
    // keeps one-row bands moving forward.
    at = std::max(at + 1, end - 1);
  }
}

BOOL gfxFillShape(HDC dc, const RECT& rect, const qxShapeOutline* outline, const gfxFillSpec& fill, BOOL invert) {
  // With a colour array the call only computes a table of gradient colours and does not touch dc.
  const bool computeOnly = fill.colors != nullptr;
  const bool anything =
      fill.gradient != nullptr || fill.solid || fill.picture != nullptr || fill.fillItem != nullptr || fill.screened;
  if (!anything || IsRectEmpty(&rect) || (!computeOnly && !RectVisible(dc, &rect))) return FALSE;
  gfxGradientState s;
  s.dc = dc;
  s.target = rect;
  s.invert = invert != FALSE;
  s.printer = !computeOnly && GetDeviceCaps(dc, TECHNOLOGY) == DT_RASPRINTER;
  s.raster = computeOnly || (IsRaster(dc) && !s.printer);
  LONG degenerate = (rect.right - rect.left < 4 ? 1 : 0) | (rect.bottom - rect.top < 4 ? 2 : 0);
  // A 1-bit raster device shows no fill but white.
  if (!computeOnly && IsRaster(dc) && DepthOf(dc) == 1) {
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
    if (outline != nullptr && outline->count >= 3) {
      Polygon(dc, outline->points, outline->count);
    } else {
      Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    return TRUE;
  }
  if (fill.gradient != nullptr) {
    if (!computeOnly && bxIs256PaletteDC(dc)) {
      s.palette = static_cast<HPALETTE>(GetCurrentObject(dc, OBJ_PAL));
      s.halftone = fill.offscreen == 0;
    }
    gfxSetupGradient(s, *fill.gradient, rect, degenerate);
  }
  if (computeOnly) {
    // Five colours sample the gradient at 0/4 to 4/4, both ends included. With fewer than two, the
    // array is left as it was and the call still succeeds.
    if (fill.gradient == nullptr || fill.colorCount < 2) return TRUE;
    for (LONG i = 0; i < fill.colorCount; ++i) {
      fill.colors[i] = gfxGradientColor(s, FALSE, i, fill.colorCount - 1) & 0xFFFFFF;
    }
    return TRUE;
  }
  // Without a picture a missing outline stands for the rectangle, so that a
  // rectangle (a page background above all) shows its gradient.
  qxShapeOutline* temporary = nullptr;
  // From here on each return has to free temporary. If it cannot be made, outline stays null and
  // the fill goes unclipped onto the rectangle.
  if (fill.picture == nullptr) {
    if (fill.gradient == nullptr) degenerate = 0;
    if (outline == nullptr && (temporary = gfxNewOutline(5)) != nullptr) {
      for (POINT p : {POINT{rect.left, rect.top}, POINT{rect.right, rect.top}, POINT{rect.right, rect.bottom},
                      POINT{rect.left, rect.bottom}, POINT{rect.left, rect.top}}) {
        gfxRecordPoint(p.x, p.y, temporary);
      }
      gfxShapeBounds(temporary, FALSE);
      outline = temporary;
    }
  }
  // Too small or single-coloured gradients are painted flat in their first stop.
  if (outline == nullptr || degenerate != 0) {
    if (fill.gradient != nullptr) {
      if (outline != nullptr && outline->count >= 3) {
        FillPolygon(dc, outline->points, outline->count, gfxBrushForFill(s, gfxGradientColor(s, FALSE, 0, 1)));
      } else {
        gfxFillBand(s, rect, gfxGradientColor(s, FALSE, 0, 1));
      }
    } else {
      Dispatch(s, fill, outline);
    }
    gfxFreeOutline(temporary);
    return TRUE;
  }
  if (MaskedFill(s, rect, outline, fill)) {
    gfxFreeOutline(temporary);
    return TRUE;
  }
  // Printers: the picture XORed on, the outline black, XORed again.
  if (fill.picture != nullptr && !fill.background && s.printer && fill.printerFlags == 0 && !fill.screened) {
    const LONG previous = gfxSetDrawMode(6);
    Dispatch(s, fill, outline);
    FillPolygonBlack(dc, outline, rect);
    Dispatch(s, fill, outline);
    gfxSetDrawMode(previous);
    gfxFreeOutline(temporary);
    return TRUE;
  }
  // Clip regions are in device units, so the points are moved by viewport minus window origin: x =
  // 100 with window 20 and viewport 5 becomes 85. Only origins are counted, which presumes one
  // logical unit per pixel.
  POINT window{}, viewport{};
  GetWindowOrgEx(dc, &window);
  GetViewportOrgEx(dc, &viewport);
  gfxForClipBands(rect.top, rect.bottom, s.printer, [&](LONG top, LONG bottom) {
    // Each band cuts its own copy, as the next one needs the full outline again.
    qxShapeOutline* piece = gfxCopyOutline(outline);
    if (piece == nullptr) return gfxBandResult::kDone;
    if (s.printer && (top != rect.top || bottom != rect.bottom)) {
      const RECT band{rect.left, top, rect.right, bottom};
      gfxClipOutlineToRect(piece, &band);
    }
    gfxBandResult result = gfxBandResult::kDone;
    if (piece->count >= 3) {
      std::vector<POINT> polygon = PolygonOf(piece);
      for (POINT& p : polygon) {
        p.x += viewport.x - window.x;
        p.y += viewport.y - window.y;
      }
      HRGN region = CreatePolygonRgn(polygon.data(), static_cast<int>(polygon.size()), ALTERNATE);
      if (region != 0) {
        const int saved = SaveDC(dc);
        ExtSelectClipRgn(dc, region, RGN_AND);
        // The fill is run whole for each band with only the clip narrowed, so colours carry on
        // across band edges. The clip must be restored before the next band, or the regions would
        // be ANDed together.
        Dispatch(s, fill, outline);
        RestoreDC(dc, saved);
        DeleteObject(region);
      } else {
        result = gfxBandResult::kNoRegion;
      }
    }
    gfxFreeOutline(piece);
    return result;
  });
  gfxFreeOutline(temporary);
  return TRUE;
}

// The four strips tile the frame without overlap: 0 takes the full top, 1 and 2 the sides down to
// the bottom corners, 3 the bottom between them. Any other side leaves out untouched.
BOOL gfxSideRect(const RECT& outer, const RECT& inner, RECT* out, LONG side) {
  switch (side) {
    case 0: *out = {outer.left, outer.top, outer.right, inner.top}; return TRUE;
    case 1: *out = {outer.left, inner.top, inner.left, outer.bottom}; return TRUE;
    case 2: *out = {inner.right, inner.top, outer.right, outer.bottom}; return TRUE;
    case 3: *out = {inner.left, inner.bottom, inner.right, outer.bottom}; return TRUE;
    default: return FALSE;
  }
}

// Both the fill and line modes take the one mode; blockMode is left alone.
void gfxSetColors(const qxColor& line, const qxColor& fill, BYTE mode) {
  gfxDrawState& s = gfxState();
  s.line = line;
  s.fill = fill;
  s.fillMode = mode;
  s.lineMode = mode;
}
