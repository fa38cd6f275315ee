/*
 * Paints raised or sunken button faces and the text on them. gfxPaintButtonItem derives the
 * pressed state, has gfxDrawBevel walk the face and bands from the outside in, then paints the
 * text. Each band passes through gfxDrawBevelBand, which computes two sets of five shades and
 * hands them to the painter for the bevel's shape. The shades reach the drawing calls by being
 * written into the item's own style, so the style is changed while a band is painted and put back
 * at its end. Angles are in degrees clockwise from the top, so 270 or -90 is the left side.
 */
#include "render/button_paint.h"

#include <platform/gdi.h>
#include <qndul50/dcutil.h>

#include <algorithm>
#include <cstdlib>

#include "render/draw_state.h"
#include "render/fill.h"
#include "render/outline.h"
#include "render/paint_state.h"
#include "render/text_item_paint.h"
#include "startup/colors.h"

namespace {

// Floor for the luminance that shades are computed from; without it black would give a step of 0
// and five equal shades.
constexpr LONG kLeast = 0x3333;
constexpr LONG kFull = 0xFFFF;

void Shades(const qxColor& colour, qxColor set[5], LONG divisor, BOOL reversed) {
  // Entry 2 keeps this exact copy; the other four are overwritten below. With luminance 0x3333
  // (13107) and divisor 6 the step is 2184, so entries 0, 1, 3 and 4 get 17475, 15291, 10923 and
  // 8739.
  for (int i = 0; i < 5; ++i) set[i] = colour;
  bxHSL hsl{};
  clrToHSL(&colour, &hsl);
  const LONG l = std::max(hsl.luminance, kLeast);
  const LONG step = l / divisor;
  auto shade = [&](LONG luminance, qxColor* out) {
    bxHSL h = hsl;
    // Needed above all for divisor 1, where the step equals the luminance: entry 3 comes to 0,
    // entry 4 would be negative, and the light entries can pass 0xFFFF.
    h.luminance = std::clamp<LONG>(luminance, 0, kFull);
    clrFromHSL(&h, out);
  };
  // Reversing swaps the light and dark sides, which makes the same geometry look sunken.
  const LONG sign = reversed ? -1 : 1;
  shade(l + sign * step, &set[1]);
  shade(l + sign * 2 * step, &set[0]);
  shade(l - sign * step, &set[3]);
  shade(l - sign * 2 * step, &set[4]);
}

// Writing to the style alone does not change what is drawn; the colours and pattern have to be
// handed to the drawing state again after each change.
void Apply(const qxItemStyle* style) { gfxSetColors(style->colors[0], style->colors[1], style->fillPattern); }

// Paints one part of a band in entry k of both colour sets.
struct BandPainter {
  // Borrowed and modified: Use overwrites its two colours, so whoever builds a BandPainter must
  // restore them.
  qxItemStyle* style;
  const qxColor* set1;
  const qxColor* set2;
  void Use(int k) const {
    style->colors[0] = set1[k];
    style->colors[1] = set2[k];
    Apply(style);
  }
};

RECT Inset(const RECT& r, LONG d) { return {r.left + d, r.top + d, r.right - d, r.bottom - d}; }

// A corner box moved inward by half the pen so that its arc of width w lies inside it.
RECT PenBox(const RECT& r, LONG w) { return {r.left + (w + 1) / 2, r.top + (w + 1) / 2, r.right - w / 2, r.bottom - w / 2}; }

void Trapezoid(std::initializer_list<POINT> corners) {
  // Room for four corners and the repeated first one that closes the shape.
  qxShapeOutline* outline = gfxBeginOutline(5);
  if (outline == nullptr) return;
  bool first = true;
  for (POINT p : corners) {
    if (first) gfxMoveTo(p.x, p.y);
    else gfxLineTo(p.x, p.y);
    first = false;
  }
  gfxLineTo(corners.begin()->x, corners.begin()->y);
  gfxEndOutline();
  gfxFillOutline(outline);
  gfxFreeOutline(outline);
}

// Here c is the side of a corner's box, so the corner radius is c / 2. Face and band are separate
// passes over the same geometry; each corner arc is split at 45 degrees between the shades of the
// two sides that meet there.
void RoundedBevel(const RECT& r, LONG c, LONG w, bool face, bool band, const BandPainter& paint) {
  const RECT tl{r.left, r.top, r.left + c, r.top + c}, tr{r.right - c, r.top, r.right, r.top + c};
  const RECT bl{r.left, r.bottom - c, r.left + c, r.bottom}, br{r.right - c, r.bottom - c, r.right, r.bottom};
  // An odd c is split unevenly, 9 into 4 and 5, so that both parts still add up to c. The band's
  // straight parts are held to the corner radius.
  const LONG g = c / 2, g2 = c - g, m = std::min(w, g);
  if (face) {
    gfxFillArc(Inset(tl, w + 1), -90, 0);
    gfxFillArc(Inset(tr, w + 1), 0, 90);
    gfxFillArc(Inset(br, w + 1), 90, 180);
    gfxFillArc(Inset(bl, w + 1), 180, 270);
    // Together with the four corner pieces, a full-height middle column and two side strips fill
    // the rounded shape without covering the corners.
    gfxFrameRect({r.left + g, r.top + m, r.right - g2, r.bottom - m});
    gfxFrameRect({r.left + m, r.top + g, r.left + g, r.bottom - g2});
    gfxFrameRect({r.right - g2, r.top + g, r.right - m, r.bottom - g2});
  }
  if (!band) return;
  gfxSetPenSize(w, w);
  paint.Use(0);
  // The extra unit at the far end makes the straight part overlap the start of the corner's arc,
  // leaving no gap; the other three sides do likewise.
  gfxFrameRect({r.left + g, r.top, r.right - g2 + 1, r.top + m});
  gfxFrameArc(PenBox(tl, w), -45, 0);
  gfxFrameArc(PenBox(tr, w), 0, 45);
  paint.Use(1);
  gfxFrameRect({r.left, r.top + g, r.left + m, r.bottom - g2 + 1});
  gfxFrameArc(PenBox(tl, w), 270, 315);
  gfxFrameArc(PenBox(bl, w), 225, 270);
  paint.Use(3);
  gfxFrameRect({r.right - m, r.top + g, r.right, r.bottom - g2 + 1});
  gfxFrameArc(PenBox(tr, w), 45, 90);
  gfxFrameArc(PenBox(br, w), 90, 135);
  paint.Use(4);
  gfxFrameRect({r.left + g, r.bottom - m, r.right - g2 + 1, r.bottom});
  gfxFrameArc(PenBox(bl, w), 180, 225);
  gfxFrameArc(PenBox(br, w), 135, 180);
}

void CapsuleBevel(const RECT& r, LONG w, bool face, bool band, const BandPainter& paint) {
  const LONG h = r.bottom - r.top, o = h / 2;
  // Wider than high: the ends are half circles whose diameter is the height. The left end is
  // shared by three shades, top to 315 degrees, left to 225, bottom to 180, and the right end
  // mirrors it.
  if (r.right - r.left > h) {
    const RECT left{r.left, r.top, r.left + h, r.bottom}, right{r.right - h, r.top, r.right, r.bottom};
    if (face) {
      gfxFillArc(Inset(left, w), -180, 0);
      gfxFillArc(Inset(right, w), 0, 180);
      gfxFrameRect({r.left + o + (w + 1) / 2, r.top + w, r.right - o - w / 2, r.bottom - w});
    }
    if (!band) return;
    gfxSetPenSize(w, w);
    paint.Use(0);
    gfxFrameRect({r.left + o, r.top, r.right - o, r.top + w});
    gfxFrameArc(PenBox(left, w), -45, 0);
    gfxFrameArc(PenBox(right, w), 0, 45);
    paint.Use(1);
    gfxFrameArc(PenBox(left, w), 225, 315);
    paint.Use(3);
    gfxFrameArc(PenBox(right, w), 45, 135);
    paint.Use(4);
    gfxFrameRect({r.left + o, r.bottom - w, r.right - o, r.bottom});
    gfxFrameArc(PenBox(left, w), 180, 225);
    gfxFrameArc(PenBox(right, w), 135, 180);
    return;
  }
  // Not wider than high: both end boxes are the whole rectangle, so the bevel is an ellipse's.
  const RECT first{r.left, r.top, r.right, r.top + h}, second{r.left, r.bottom - h, r.right, r.bottom};
  if (face) {
    gfxFillArc(Inset(first, w), -180, 90);
    gfxFillArc(Inset(second, w), 90, 180);
    gfxFrameRect({r.left + w, r.top + (w + 1) / 2 + o, r.right - w, r.bottom - w / 2 - o});
  }
  if (!band) return;
  gfxSetPenSize(w, w);
  paint.Use(0);
  gfxFrameArc(PenBox(first, w), -45, 45);
  paint.Use(1);
  // The height left here is h - 2 * (h / 2): nothing for an even height and one row for an odd
  // one.
  gfxFrameRect({r.left, r.top + o, r.left + w, r.bottom - o});
  gfxFrameArc(PenBox(first, w), 270, 315);
  gfxFrameArc(PenBox(second, w), 225, 270);
  paint.Use(3);
  gfxFrameRect({r.right - w, r.top + o, r.right, r.bottom - o});
  gfxFrameArc(PenBox(first, w), 45, 90);
  gfxFrameArc(PenBox(second, w), 90, 135);
  paint.Use(4);
  gfxFrameArc(PenBox(second, w), 135, 225);
}

// Each side's shade covers a quarter turn centred on that side, so the changes of shade fall on
// the diagonals.
void EllipseBevel(const RECT& r, LONG w, bool face, bool band, const BandPainter& paint) {
  if (face) gfxFillEllipse(Inset(r, w + 1));
  if (!band) return;
  gfxSetPenSize(w, w);
  const RECT box = PenBox(r, w);
  paint.Use(0);
  gfxFrameArc(box, -45, 45);
  paint.Use(1);
  gfxFrameArc(box, 225, 315);
  paint.Use(3);
  gfxFrameArc(box, 45, 135);
  paint.Use(4);
  gfxFrameArc(box, 135, 225);
}

// The four sides are mitred: neighbouring trapezoids share the slanted edge from an outer corner
// to the inner one. For a 100 by 40 rectangle at 0,0 and w = 3 the top runs (100,0), (0,0), (3,3),
// (97,3).
void RectangleBevel(const RECT& r, LONG w, bool face, bool band, const BandPainter& paint) {
  if (face) gfxFrameRect(Inset(r, w));
  if (!band) return;
  const LONG L = r.left, T = r.top, R = r.right, B = r.bottom;
  paint.Use(0);
  Trapezoid({{R, T}, {L, T}, {L + w, T + w}, {R - w, T + w}});
  paint.Use(1);
  Trapezoid({{L, T}, {L, B}, {L + w, B - w}, {L + w, T + w}});
  paint.Use(3);
  Trapezoid({{R, T}, {R, B}, {R - w, B - w}, {R - w, T + w}});
  paint.Use(4);
  Trapezoid({{R, B}, {L, B}, {L + w, B - w}, {R - w, B - w}});
}

// Gives the position after the last non-zero width, not the number of bands: widths 2, 0, 3 give
// 3. The band at n - 1 is therefore non-zero, which gfxDrawBevel relies on to apply its last
// flags.
LONG BandCount(const qxBevel* bevel) {
  LONG n = 0;
  for (LONG i = 0; i < 3; ++i) {
    if (bevel->widths[i].value != 0) n = i + 1;
  }
  return n;
}

}  // namespace

void gfxBevelColors(const qxColor& fill1, const qxColor& fill2, qxColor set1[5], qxColor set2[5], BOOL plain,
                    BOOL reversed) {
  if (plain) {
    std::fill_n(set1, 5, fill1);
    std::fill_n(set2, 5, fill2);
    return;
  }
  Shades(fill1, set1, 6, reversed);
  // Divisor 1 makes the second colour's shades far stronger than the first's: both dark entries
  // come to luminance 0, the light ones to double and triple, capped.
  Shades(fill2, set2, 1, reversed);
}

void gfxDrawBevelBand(const RECT& rect, qxItemStyle* style, const qxBevel* bevel, LONG value, LONG corner,
                      LONG drawFlags, BOOL pressed) {
  gfxSetPenSize(1, 1);
  // Stays 0 for a face drawn alone, which then fills the rectangle to its edge in the unshaded
  // colours.
  LONG w = 0;
  BOOL shading = FALSE;
  if ((drawFlags & kBevelBands) != 0 || (drawFlags & kBevelFace) == 0) {
    // The low 16 bits are a signed width: 0xFFFD is -3, so the band is 3 wide and, through bit 15,
    // has its lighting reversed. Half the rectangle's width is the upper limit.
    w = value == 0 ? 1 : std::min<LONG>(std::abs(static_cast<SHORT>(value)), (rect.right - rect.left) / 2);
    if (!gfxPaintState().shadowMode) {
      shading = TRUE;
      if ((value & 0x8000) != 0) pressed = !pressed;
    }
  }
  qxColor set1[5], set2[5];
  // Must come before the first Use call, because entry 2 of both sets is also the copy from which
  // the style's colours are restored.
  gfxBevelColors(style->colors[0], style->colors[1], set1, set2, !shading, pressed);
  Apply(style);
  const bool face = (drawFlags & kBevelFace) != 0;
  const bool band = (drawFlags & kBevelBands) != 0 && value != 0;
  const BYTE pattern = style->fillPattern;
  const BandPainter paint{style, set1, set2};
  if (face) {
    switch (bevel->kind) {
      case kBevelRounded: RoundedBevel(rect, corner, w, true, false, paint); break;
      case kBevelCapsule: CapsuleBevel(rect, w, true, false, paint); break;
      case kBevelEllipse: EllipseBevel(rect, w, true, false, paint); break;
      default: RectangleBevel(rect, w, true, false, paint); break;
    }
  }
  if (band) {
    // Face and band are drawn in two calls so that the pattern can be dropped between them; the
    // change takes effect at the band's first Use.
    if (bevel->solid != 0) style->fillPattern = 0;
    switch (bevel->kind) {
      case kBevelRounded: RoundedBevel(rect, corner, w, false, true, paint); break;
      case kBevelCapsule: CapsuleBevel(rect, w, false, true, paint); break;
      case kBevelEllipse: EllipseBevel(rect, w, false, true, paint); break;
      default: RectangleBevel(rect, w, false, true, paint); break;
    }
  }
  style->colors[0] = set1[2];
  style->colors[1] = set2[2];
  style->fillPattern = pattern;
  gfxResetDrawState();
}

void gfxDrawBevel(const RECT* rect, qxItemStyle* style, const qxBevel* bevel, BOOL pressed) {
  if (rect == nullptr || style == nullptr || bevel == nullptr) return;
  if ((bevel->flags & (kBevelFace | kBevelBands)) == 0) return;
  RECT r = *rect;
  // Half the shorter side, or a quarter for a rounded bevel: 80 by 40 gives 20 or 10.
  LONG corner = std::min(r.right - r.left, r.bottom - r.top) / 2;
  if (bevel->kind == kBevelRounded) corner /= 2;
  const LONG n = BandCount(bevel);
  // The bands from the outside in; the innermost takes `lastFlags`, so a face flag repaints the face inside it.
  auto bands = [&](LONG lastFlags, LONG cornerStep) {
    for (LONG i = 0; i < n && !IsRectEmpty(&r); ++i) {
      const LONG drawFlags = i == n - 1 ? lastFlags : kBevelBands;
      const SHORT value = bevel->widths[i].value;
      if (value == 0) continue;
      // The cast keeps a negative width's sign in bit 15, where gfxDrawBevelBand looks for it.
      gfxDrawBevelBand(r, style, bevel, static_cast<WORD>(value), corner, drawFlags, pressed);
      const LONG a = std::abs(static_cast<LONG>(value));
      if (bevel->kind == kBevelEllipse) r.top -= 1;
      InflateRect(&r, -a, -a);
      // Moving in by a on both sides takes 2 * a off a corner box, so step 2 keeps the corners
      // concentric: 10 with a band of 3 becomes 4.
      corner = std::max<LONG>(0, corner - cornerStep * a);
    }
  };
  if (!gfxPaintState().shadowMode) {
    if ((bevel->flags & kBevelFace) != 0) gfxDrawBevelBand(r, style, bevel, 0, corner, kBevelFace, pressed);
    if ((bevel->flags & kBevelBands) != 0) bands(bevel->flags, 2);
    return;
  }
  if ((bevel->flags & kBevelInShadow) == 0) return;
  // A shadow needs just the silhouette, and the face covers the full rectangle, so bands inside it
  // would add nothing.
  if ((bevel->flags & kBevelFace) != 0) {
    gfxDrawBevelBand(r, style, bevel, 0, corner, kBevelFace, pressed);
  } else if (n > 0) {
    bands(bevel->flags & ~kBevelInShadow, bevel->kind == kBevelRounded ? 4 : 2);
  } else {
    gfxDrawBevelBand(r, style, bevel, 0, corner, bevel->flags, pressed);
  }
}

void gfxPaintButtonItem(qxItem* item, const RECT& rect) {
  if (item == nullptr) return;
  // Both bits of the mask must be set; one alone leaves the button raised.
  const BOOL pressed = (item->showState & kButtonPressed) == kButtonPressed;
  gfxDrawBevel(&rect, item->style, static_cast<const qxBevel*>(item->button), pressed);
  RECT text = rect;
  if (pressed) OffsetRect(&text, 2, 2);
  // Runs even when the item has no bevel record, since gfxDrawBevel simply returns then.
  if (!gfxPaintState().shadowMode) objPaintItemText(text, item);
}
