// Shape: a growing or moving shape is drawn black into a monochrome mask
// and the new picture shows where the mask is black; Pixelate and Charge
// Card draw straight onto the destination.
#include <platform/clock.h>
#include <platform/core.h>
#include <platform/rect.h>

#include <algorithm>

#include "render/patterns.h"
#include "show/effects.h"
#include "transitions/transition.h"

namespace {

// Turns a progress value p into one frame of the chosen shape. Step works out p from the clock or
// the target, sizes one tile, clears it to white in the mask and derives from it a box and a
// surrounding ellipse, which DrawShape uses to draw in black. CopyThroughMask then puts the new
// picture on the destination through that tile, while shapes 11 and 12 skip the mask. The
// handler's prepare call must come first, because Step divides by the tile counts it corrects and
// goes on from the effect code it resets.
constexpr LONG kTileMinimum = 20;
constexpr LONG kUntiledMinimum = 10;
constexpr LONG kSquare = 3;

bool Tiled(LONG shape) {
  return (shape >= 1 && shape <= 5) || (shape >= 7 && shape <= 9) || shape == 13;
}

void Inflate(RECT& r, LONG dx, LONG dy) { InflateRect(&r, dx, dy); }

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Draws with one brush selected for the call, deleting it afterwards.
template <typename Draw>
void WithBrush(HDC dc, HBRUSH brush, Draw draw) {
  HGDIOBJ old = SelectObject(dc, brush);
  draw();
  // The old brush goes back first, because a brush still selected into a DC must not be deleted.
  // Stock brushes can be passed too, as deleting a stock object has no effect.
  SelectObject(dc, old);
  DeleteObject(brush);
}

// The level fades with the square of what is left: level 15 gives 15 at q 10000, 4 at q 5000 and 0
// at the end. q * q is at most 100000000, which fits in 32 bits.
HBRUSH LevelBrush(LONG level, LONG q) { return gfxPatternBrush(MulDiv(level, q * q, 100000000), 15); }

struct Geometry {
  RECT area;
  RECT tile;  // T
  RECT box;   // B
  RECT ellipse;  // X
  LONG tw;
  LONG th;
  LONG p;
  LONG q;
};

// The points move outward from the box's sides by up to half its size. At p 10000 the slanted
// edges pass through the box's corners, so the diamond covers the whole box.
void Diamond(HDC dc, const RECT& b, LONG p) {
  const LONG dx = MulDiv(p, trn::Width(b), 20000), dy = MulDiv(p, trn::Height(b), 20000);
  const LONG cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
  const POINT points[4] = {{cx, b.top - dy}, {b.right + dx, cy}, {cx, b.bottom + dy}, {b.left - dx, cy}};
  Polygon(dc, points, 4);
}

// One radial stays at the box's top-left while the end point of the other goes down, right, up and
// back left, a quarter of the time for each leg. At p 3750, for example, a is half of w and b is
// h. At p 10000 both offsets are 0 again, the radials coincide, and Pie fills the whole ellipse.
void DrawClock(HDC mask, const Geometry& g) {
  const RECT& x = g.ellipse;
  const LONG w = trn::Width(x), h = trn::Height(x), p = g.p;
  LONG a = 0, b = 0;
  if (p < 2500) {
    b = MulDiv(h, p, 2500);
  } else if (p < 5000) {
    a = MulDiv(w, p - 2500, 2500);
    b = h;
  } else if (p < 7500) {
    a = w;
    b = h - MulDiv(h, p - 5000, 2500);
  } else {
    a = w - MulDiv(w, p - 7500, 2500);
  }
  // Before the hand has moved its two radials coincide, which would draw the
  // whole ellipse: nothing is open yet.
  if (p < 2500 && b == 0) return;
  Pie(mask, x.left, x.top, x.right, x.bottom, g.box.left, g.box.top, g.box.left + a, g.box.top + b);
}

void DrawKaleidoscope(HDC mask, const Geometry& g, bool rectangles) {
  const RECT& x = g.ellipse;
  if (rectangles) PatBlt(mask, g.box.left, g.box.top, trn::Width(g.box), trn::Height(g.box), PATCOPY);
  else Ellipse(mask, x.left, x.top, x.right, x.bottom);
  const LONG xw = trn::Width(x), xh = trn::Height(x);
  // Four copies close in on the centre from above, right, below and left. At q 10000 each lies
  // just outside the tile; at q 0 all four lie on the centre figure, where an even number of
  // inversions cancels out and leaves it solid black.
  const POINT offsets[4] = {{0, MulDiv(g.th + xh, g.q, -20000)},
                            {MulDiv(g.tw + xw, g.q, 20000), 0},
                            {0, MulDiv(g.th + xh, g.q, 20000)},
                            {MulDiv(g.tw + xw, g.q, -20000), 0}};
  WithBrush(mask, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), [&] {
    // XOR with a white brush inverts what it covers. The raster mode does not apply to PatBlt, so
    // the rectangles use DSTINVERT for the same result.
    const int rop = SetROP2(mask, R2_XORPEN);
    for (const POINT& o : offsets) {
      const LONG left = g.tile.left + (g.tw - xw) / 2 + o.x, top = g.tile.top + (g.th - xh) / 2 + o.y;
      if (rectangles) PatBlt(mask, left, top, xw, xh, DSTINVERT);
      else Ellipse(mask, left, top, left + xw, top + xh);
    }
    SetROP2(mask, rop);
  });
}

void DrawWeb(HDC mask, const Geometry& g) {
  const LONG p = g.p, m = p <= 5000 ? p : g.q;
  const LONG k = MulDiv(g.tw, m, 5000), q = MulDiv(g.th, m, 5000);
  const RECT& b = g.box;
  // The tile starts black and five polygons invert parts of it. At p 0 each covers the whole box,
  // and the odd count leaves it white, so nothing shows; at p 10000 they have collapsed to a line
  // and the black remains. An even number of polygons would break the start.
  PatBlt(mask, g.tile.left, g.tile.top, g.tw, g.th, PATCOPY);
  WithBrush(mask, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), [&] {
    const int rop = SetROP2(mask, R2_XORPEN);
    for (LONG j = 0; j < 5; ++j) {
      if (p <= 5000) {
        const POINT points[5] = {{b.left + MulDiv(k, j, 5), b.top},
                                 {b.right, b.top + MulDiv(q, j, 5)},
                                 {b.right - MulDiv(k, j, 5), b.bottom},
                                 {b.left, b.bottom - MulDiv(q, j, 5)},
                                 {b.left, b.bottom - MulDiv(q, j + 1, 5)}};
        Polygon(mask, points, 5);
      } else {
        const LONG z = k - MulDiv(k, j, 5), z2 = k - MulDiv(k, j + 1, 5);
        const POINT points[5] = {{b.right, b.bottom - MulDiv(q, j, 5)},
                                 {b.left + z, b.top},
                                 {b.left, b.top + MulDiv(q, j, 5)},
                                 {b.right - z, b.bottom},
                                 {b.right - z2, b.bottom}};
        Polygon(mask, points, 5);
      }
    }
    SetROP2(mask, rop);
  });
}

void DrawPixelate(HDC dest, HDC source, const RECT& area, const RECT& sourceRect, const Geometry& g) {
  const LONG pp = g.p * g.p;
  // The reduced size grows from 16 pixels to the full width with the square of p: for a width of
  // 400, p 5000 gives v = 192 / 4 = 48 and kw = 112.
  const LONG v = MulDiv(g.tw / 2 - 8, pp, 100000000), u = MulDiv(g.th / 2 - 8, pp, 100000000);
  const LONG kw = 2 * v + 16, kh = 2 * u + 16;
  const LONG kx = area.left + (trn::Width(area) - kw) / 2, ky = area.top + (trn::Height(area) - kh) / 2;
  const int destMode = SetStretchBltMode(dest, COLORONCOLOR), sourceMode = SetStretchBltMode(source, COLORONCOLOR);
  const int sw = trn::Width(sourceRect), sh = trn::Height(sourceRect);
  StretchBlt(dest, kx, ky, kw, kh, source, sourceRect.left, sourceRect.top, sw, sh, SRCCOPY);
  // The picture is shrunk into the middle of the destination and stretched back over the source,
  // which serves as the work surface. The source DC therefore holds the coarse picture afterwards,
  // and the final BitBlt covers the small copy.
  StretchBlt(source, sourceRect.left, sourceRect.top, sw, sh, dest, kx, ky, kw, kh, SRCCOPY);
  SetStretchBltMode(dest, destMode);
  SetStretchBltMode(source, sourceMode);
  BitBlt(dest, area.left, area.top, trn::Width(area), trn::Height(area), source, sourceRect.left, sourceRect.top,
         SRCCOPY);
}

void DrawChargeCard(DWORD op, HDC dest, HDC source, const RECT& area, const RECT& sourceRect, LONG code,
                    const Geometry& g) {
  const LONG direction = code & 0xFF;
  const bool horizontal = direction == 0 || direction == 1 || direction == 7;
  BYTE bits[16] = {};
  // Rows of a monochrome bitmap are padded to 16 bits, so row r starts at byte 2 * r and the odd
  // bytes are padding. The stripes are two pixels wide, across for directions 0, 1 and 7, upright
  // otherwise.
  for (int r = 0; r < 8; ++r) bits[2 * r] = horizontal ? ((r % 4) < 2 ? 0xFF : 0x00) : 0xCC;
  // In the first half the striped part grows over the area; in the second it shrinks back while
  // the rest fills in solid. In a height of 400, p 2500 stripes the top 200, and p 7500 stripes
  // the top 200 with the lower 200 solid.
  const LONG m = g.p <= 5000 ? g.p : g.q;
  RECT w = area, rest = area;
  if (horizontal) {
    w.bottom = area.top + MulDiv(trn::Height(area), m, 5000);
    rest.top = w.bottom;
  } else {
    w.right = area.left + MulDiv(trn::Width(area), m, 5000);
    rest.left = w.right;
  }
  HBITMAP pattern = CreateBitmap(8, 8, 1, 1, bits);
  HBRUSH brush = pattern != 0 ? CreatePatternBrush(pattern) : 0;
  if (brush != 0) {
    trnBlitPart(op & trn::kNoSource, dest, &w, &area, source, &sourceRect, w.left - area.left, w.top - area.top, brush);
  }
  if (pattern != 0) DeleteObject(pattern);
  if (g.p >= 5000)
    trnBlitPart(op & trn::kNoSource, dest, &rest, &area, source, &sourceRect, rest.left - area.left,
                rest.top - area.top, 0);
}

void DrawDots(trnInstance* t, HDC mask, const Geometry& g) {
  trnShapeState& s = t->shape;
  // The random places and start times are drawn once and kept in the instance, so the dots grow
  // where they are instead of jumping at each step.
  if (s.dotsReady == 0) {
    qnd::dib::CrtRand& rand = t->random();
    for (size_t i = 0; i < s.dots.size(); ++i) {
      trnDot& d = s.dots[i];
      d.start = MulDiv(2000, rand.next(), 0x7FFF);
      d.x = MulDiv(g.tw, rand.next(), 0x7FFF);
      d.y = MulDiv(g.th, rand.next(), 0x7FFF);
      // The last two dots are the inverting ones. They must follow the others in the array,
      // because they invert what those have already drawn.
      d.xorDot = i >= s.dots.size() - 2 ? 1 : 0;
    }
    s.dotsReady = 1;
  }
  for (const trnDot& d : s.dots) {
    if (d.start >= g.p) continue;
    // A normal dot grows from its own start to the full size at p 10000: with start 2000 and p
    // 6000 it is 4000 / 8000, half the tile, plus 16 pixels. An inverting dot shrinks with q
    // instead.
    const LONG size = d.xorDot != 0 ? g.q / 2 : g.p - d.start;
    const LONG w = MulDiv(g.tw, size, 10000 - d.start) + 16, h = MulDiv(g.th, size, 10000 - d.start) + 16;
    RECT e{0, 0, w, h};
    OffsetRect(&e, g.tile.left + d.x - w / 2, g.tile.top + d.y - h / 2);
    if (d.xorDot == 0) {
      Ellipse(mask, e.left, e.top, e.right, e.bottom);
      continue;
    }
    WithBrush(mask, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), [&] {
      const int rop = SetROP2(mask, R2_XORPEN);
      Ellipse(mask, e.left, e.top, e.right, e.bottom);
      SetROP2(mask, rop);
    });
  }
}

void DrawShape(trnInstance* t, LONG shape, HDC mask, const Geometry& g) {
  const trnShapeState& s = t->shape;
  RECT x = g.ellipse, b = g.box;
  const LONG p = g.p, q = g.q, tw = g.tw, th = g.th;
  switch (shape) {
    case 1: {
      // Two white rings, each k pixels wide, surround the solid ellipse. At p 5000 k is 3, and the
      // ellipses lie 12, 9, 6, 3 and 0 pixels outside it, black and white in turn.
      const LONG k = p / 2500 + 1;
      Inflate(x, 4 * k, 4 * k);
      Ellipse(mask, x.left, x.top, x.right, x.bottom);
      for (int i = 0; i < 4; ++i) {
        Inflate(x, -k, -k);
        SelectObject(mask, GetStockObject(i % 2 == 0 ? WHITE_BRUSH : BLACK_BRUSH));
        Ellipse(mask, x.left, x.top, x.right, x.bottom);
      }
      // The shapes rely on black being selected on entry, and the loop has replaced it.
      SelectObject(mask, GetStockObject(BLACK_BRUSH));
      break;
    }
    case 2:
      if (s.softEdges == 0) {
        Ellipse(mask, x.left, x.top, x.right, x.bottom);
        break;
      }
      // Up to 16 nested figures, 8 pixels further in each time, form the soft edge, from level 15
      // outside to 0 inside. A small figure runs out early: a 100-pixel circle gets levels 15 to 9
      // only.
      for (LONG level = 15; level >= 0 && !Empty(x); --level) {
        WithBrush(mask, LevelBrush(level, q), [&] { Ellipse(mask, x.left, x.top, x.right, x.bottom); });
        Inflate(x, -8, -8);
      }
      break;
    case 3:
      if (s.softEdges == 0) {
        PatBlt(mask, b.left, b.top, trn::Width(b), trn::Height(b), PATCOPY);
        break;
      }
      for (LONG level = 15; level >= 0 && !Empty(b); --level) {
        WithBrush(mask, LevelBrush(level, q), [&] { PatBlt(mask, b.left, b.top, trn::Width(b), trn::Height(b), PATCOPY); });
        Inflate(b, -8, -8);
      }
      break;
    case 4:
      if (s.softEdges == 0) {
        Diamond(mask, b, p);
        break;
      }
      for (LONG level = 15; level >= 0 && !Empty(b); --level) {
        WithBrush(mask, LevelBrush(level, q), [&] { Diamond(mask, b, p); });
        Inflate(b, -8, -8);
      }
      break;
    case 5:
    case 6: DrawClock(mask, g); break;
    case 7: {
      // Each quarter fills in its own direction: top left downward, top right leftward, bottom
      // left rightward and bottom right upward. At p 5000 each is half covered.
      const LONG gq = MulDiv(tw, q, 20000), f = MulDiv(th, q, 20000);
      PatBlt(mask, b.left, b.top, tw / 2, MulDiv(th, p, 20000), PATCOPY);
      PatBlt(mask, b.left + tw / 2 + gq, b.top, tw - gq, th / 2, PATCOPY);
      PatBlt(mask, b.left, b.top + th / 2, MulDiv(tw, p, 20000), th / 2, PATCOPY);
      PatBlt(mask, b.left + tw / 2, b.top + th / 2 + f, tw / 2, th - f, PATCOPY);
      break;
    }
    case 8:
    case 9: DrawKaleidoscope(mask, g, shape == 9); break;
    case 10: DrawWeb(mask, g); break;
    case 13: {
      const LONG cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
      const LONG hw = trn::Width(b) / 2, hh = trn::Height(b) / 2;
      const POINT corner{g.tile.left, g.tile.top};
      // A four-pointed star whose tips stay at the middles of the edges while the inner corners
      // follow the box outward. The last point repeats the first.
      POINT points[9] = {{tw / 2, 0},           {cx - hw, cy - hh}, {0, th / 2},        {cx - hw, cy + hh}, {tw / 2, th},
                         {cx + hw, cy + hh},    {tw, th / 2},       {cx + hw, cy - hh}, {tw / 2, 0}};
      // The outer points are tile-relative, the box corners already placed.
      for (int i : {0, 2, 4, 6, 8}) {
        points[i].x += corner.x;
        points[i].y += corner.y;
      }
      Polygon(mask, points, 9);
      break;
    }
    case 14: DrawDots(t, mask, g); break;
    case 15: {
      // The whole tile switches between white and black. With across 2, p 2500 gives 1 and black,
      // 5000 gives 2 and white. The end value is even, so the test above 9900 is what makes the
      // effect finish on black.
      const bool black = p > 9900 || (MulDiv(2 * s.across, p, 10000) % 2) != 0;
      PatBlt(mask, g.tile.left, g.tile.top, tw, th, black ? BLACKNESS : WHITENESS);
      break;
    }
    default: break;
  }
}

LONG Step(DWORD op, trnInstance* t, LONG start, LONG target, HDC dest, const RECT* destRect, HDC source,
          const RECT* sourceRect) {
  trnShapeState& s = t->shape;
  if (destRect == nullptr || sourceRect == nullptr) return 0;
  const bool progressMode = (op & trn::kProgress) != 0;
  LONG p = 0;
  if (progressMode) {
    t->startTime = 0;
    if ((op & trn::kContinue) != 0) {
      if (target == 0) return 1;
    } else {
      t->unitsDone = 0;
      if (target == 0 || start >= target) return 1;
    }
    p = std::min(target, trn::kFull);
  } else {
    t->lastStepTime = timeGetTime();
    p = t->duration > 0 ? static_cast<LONG>(static_cast<int64_t>(t->lastStepTime - t->startTime) * trn::kFull / t->duration)
                        : trn::kFull + 1;
    // Once the time is up the whole shape is drawn, so that the effect ends
    // on the new picture whatever the last step's time was.
    if (p > trn::kFull) {
      if (t->unitsDone >= trn::kFull) return 0;
      p = trn::kFull;
    }
  }

  const RECT area = *destRect;
  const LONG aw = trn::Width(area), ah = trn::Height(area);
  LONG shape = s.shape;
  HDC mask = t->scratchDC;
  Geometry g{area, {}, {}, {}, aw, ah, p, trn::kFull - p};
  LONG grow = trn::kFull;
  // A shape 11 replaced by the square keeps its mask, which is why dropping the mask is the else
  // branch. The replacement has to precede the tile test, since the square is itself tiled.
  if ((shape == 10 || shape == 11 || shape == 14) && (aw < kUntiledMinimum || ah < kUntiledMinimum)) shape = kSquare;
  else if (shape == 11 || shape == 12) mask = 0;
  if (Tiled(shape)) {
    g.tw = aw / s.across;
    g.th = ah / s.down;
    // If either side is too small, both are reset: an area of 100 x 60 cut 8 x 2 gives tiles of 12
    // x 30, which become 20 x 20. The square is used only when the area itself is under 20 both
    // ways.
    if (g.tw < kTileMinimum || g.th < kTileMinimum) {
      if (aw < kTileMinimum && ah < kTileMinimum) {
        shape = kSquare;
      } else {
        g.tw = std::min(kTileMinimum, aw);
        g.th = std::min(kTileMinimum, ah);
      }
    }
    grow = p;
  }
  g.tile = RECT{area.left, area.top, area.left + g.tw, area.top + g.th};
  // g.tw and g.th may be changed to the box's size below, but the copy at the end needs the tile's
  // own size.
  const LONG tileWidth = g.tw, tileHeight = g.th;

  HGDIOBJ oldPen = 0, oldBrush = 0;
  COLORREF destText = 0, destBack = 0;
  if (mask != 0) {
    // Without a pen the figures have no outline, so just their filled area enters the mask.
    oldPen = SelectObject(mask, GetStockObject(NULL_PEN));
    oldBrush = SelectObject(mask, GetStockObject(BLACK_BRUSH));
    PatBlt(mask, g.tile.left, g.tile.top, g.tw, g.th, WHITENESS);
  }
  // GDI turns 0 bits of a monochrome bitmap into the text colour and 1 bits into the background
  // colour. Black and white keep the mask's values unchanged.
  destText = SetTextColor(dest, RGB(0, 0, 0));
  destBack = SetBkColor(dest, RGB(255, 255, 255));

  if (s.currentCode == 8 || s.currentCode == 9) {
    // The box is centred and scaled by grow: a tile 200 wide at grow 5000 spans 50 to 150. Untiled
    // shapes have the full grow and so get the whole tile from the start.
    g.box = RECT{g.tile.left + MulDiv(g.tw, trn::kFull - grow, 20000), g.tile.top + MulDiv(g.th, trn::kFull - grow, 20000),
                 g.tile.left + MulDiv(g.tw, trn::kFull + grow, 20000), g.tile.top + MulDiv(g.th, trn::kFull + grow, 20000)};
  } else {
    RECT from = g.tile, at = g.tile;
    shwEffectRects(s.currentCode, 0, trn::kFull, &from, &area, t->random());
    s.currentCode = shwEffectRects(s.currentCode, p, trn::kFull, &at, &area, t->random());
    // The box spans the effect's rectangle at progress 0 and at p, then its shorter side is
    // widened to make it square. From here the shapes are measured by this box instead of the
    // tile.
    UnionRect(&g.box, &at, &from);
    const LONG bw = trn::Width(g.box), bh = trn::Height(g.box);
    if (bw < bh) Inflate(g.box, (bh - bw) / 2, 0);
    else if (bh < bw) Inflate(g.box, 0, (bw - bh) / 2);
    g.tw = trn::Width(g.box);
    g.th = trn::Height(g.box);
  }
  g.ellipse = g.box;
  // A quarter more on each side makes the ellipse 1.5 times the box, enough to enclose its
  // corners, which takes about 1.42. A circle fitted to the box would leave the corners uncovered
  // at the end.
  Inflate(g.ellipse, trn::Width(g.box) / 4, trn::Height(g.box) / 4);

  if (shape == 11) {
    if (source != 0) DrawPixelate(dest, source, area, *sourceRect, g);
  } else if (shape == 12) {
    DrawChargeCard(op, dest, source, area, *sourceRect, s.currentCode, g);
  } else if (mask != 0) {
    DrawShape(t, shape, mask, g);
  }

  if (mask != 0 && source != 0) {
    const RECT tile{g.tile.left, g.tile.top, g.tile.left + tileWidth, g.tile.top + tileHeight};
    trn::CopyThroughMask(dest, area, source, *sourceRect, static_cast<HBITMAP>(GetCurrentObject(mask, OBJ_BITMAP)), tile);
  }
  if (mask != 0) {
    SelectObject(mask, oldBrush);
    SelectObject(mask, oldPen);
  }
  SetTextColor(dest, destText);
  SetBkColor(dest, destBack);
  // The clock branch reads this on the next call to tell that the full shape has been drawn.
  t->unitsDone = p;
  return p >= trn::kFull ? 0 : 1;
}

}  // namespace

LONG trnShapeHandler(DWORD op, trnInstance* t, LONG start, LONG target, HDC dest, const RECT* destRect, HDC source,
                     const RECT* sourceRect) {
  switch (op & trn::kOpMask) {
    case trn::kPrepare:
      if (destRect == nullptr || sourceRect == nullptr) return 0;
      // Step divides the area by these counts, so neither may be zero.
      t->shape.across = std::max<LONG>(t->shape.across, 1);
      t->shape.down = std::max<LONG>(t->shape.down, 1);
      // Step overwrites the current code, so each run starts again from the initial one.
      t->shape.currentCode = t->shape.initialCode;
      t->startTime = t->lastStepTime = timeGetTime();
      return 1;
    case trn::kStep: return Step(op, t, start, target, dest, destRect, source, sourceRect);
    case trn::kFinish:
      if (destRect != nullptr)
        trnBlitPart(op & trn::kNoSource, dest, destRect, destRect, source, sourceRect, 0, 0, 0);
      return 1;
    case trn::kEnd: return 1;
    default: return 0;
  }
}
