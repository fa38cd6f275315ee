/*
 * Draws a shape item in two passes, the fill and then the frame, both using one outline fitted to
 * the target rectangle. gfxDrawShapeItem does the fitting, sets colours and pen size in the shared
 * drawing state, and undoes the fitting at the end. The helpers choose by kind number between
 * ellipse, rounded rectangle, Bezier chain, outline and plain rectangle. A fill from drawing
 * options is first turned into a gfxFillSpec and then limited to the shape by an outline, a
 * PostScript path or an XOR sequence.
 */
#include "render/shape_item.h"

#include <platform/gdi.h>

#include <algorithm>

#include "render/bezier.h"
#include "render/draw_state.h"
#include "render/pen_state.h"
#include "render/postscript.h"
#include "render/shapes.h"

namespace {

bool IsOutlineKind(LONG kind) {
  return kind == 5 || kind == 6 || kind == 11 || kind == 13 || (kind >= 21 && kind <= 29) || (kind >= 44 && kind <= 47);
}

bool IsSpecialKind(LONG kind) { return kind == 30 || (kind >= 35 && kind <= 43); }

// Kinds whose fill is recorded as an outline before the options fill it.
bool IsRoundKind(LONG kind) { return kind == 2 || kind == 4 || kind == 12 || kind == 31 || kind == 60 || IsSpecialKind(kind); }

// Taken from the shorter side: a 200 by 80 rectangle gives 80 / 4 = 20 for kind 4 and the full 80
// for kind 31, which makes its short ends round.
LONG Corner(LONG kind, const RECT& r) {
  const LONG side = std::min(r.right - r.left, r.bottom - r.top);
  return kind == 31 ? side : side / 4;
}

// The outline a kind's frame and fill use: the item's own, or the kind's shape.
qxShapeOutline* OutlineFor(LONG kind, const RECT& rect, const qxShapeOutline* given, LONG flips) {
  // Kinds other than 5, 6 and 60 are built from the rectangle even when an outline is given. The
  // caller frees the result.
  return gfxShapeOutline(rect, kind, (kind == 5 || kind == 6 || kind == 60) ? given : nullptr, flips);
}

void PlainFill(LONG kind, const RECT& rect, const qxShapeOutline* shape, LONG flips, const qxItemStyle* style) {
  gfxSetColors(style->colors[0], style->colors[1], style->fillPattern);
  switch (kind) {
    case 2: gfxFillEllipse(rect); return;
    case 4:
    case 31: gfxFillRoundRect(rect, Corner(kind, rect), Corner(kind, rect)); return;
    case 3: return;
    case 60:
      if (shape != nullptr) {
        // Zeroed because gfxEndPenState below receives it even when there is no device context and
        // gfxSetPenState was skipped.
        gfxPenState state{};
        if (gfxState().dc != 0) gfxSetPenState(gfxState().dc, gfxState().lineMode, &state, kWantBrush | kSelectBrush);
        gfxDrawBezierShape(kBezierChain, kBezierFill, shape->points, rect, shape->count, 0, nullptr);
        gfxEndPenState(&state);
      }
      return;
    default: break;
  }
  if (IsSpecialKind(kind)) {
    gfxFillSpecialShape(kind, rect, flips);
  } else if (kind == 12 || IsOutlineKind(kind)) {
    // own is set just when an outline is built here, so the free below never touches the caller's
    // shape. Kind 12 is rebuilt from the rectangle even if a shape was passed.
    qxShapeOutline* own = shape == nullptr || kind == 12 ? OutlineFor(kind, rect, shape, flips) : nullptr;
    gfxFillOutline(own != nullptr ? own : shape);
    gfxFreeOutline(own);
  } else {
    gfxFrameRect(rect);
  }
}

void Frame(LONG kind, const RECT& rect, const qxShapeOutline* shape, LONG flips, const qxItemStyle* style) {
  switch (kind) {
    case 2: gfxFrameEllipse(rect); return;
    case 3:
      // A line is drawn as a filled polygon whose thickness comes from gfxState().penWidth, so the
      // pen size must be set before Frame runs. Without a style the arrow values are 0, which
      // gives a bare shaft.
      if (qxShapeOutline* arrow = gfxLineOutline(rect, flips, style != nullptr ? style->arrowKind : 0,
                                                 style != nullptr ? style->lateGroups[0].value : 0,
                                                 style != nullptr ? style->lateGroups[1].value : 0,
                                                 style != nullptr ? style->lateGroups[2].value : 0, gfxState().penWidth)) {
        gfxFillOutline(arrow);
        gfxFreeOutline(arrow);
      }
      gfxSetPenSize(1, 1);
      return;
    case 4:
    case 31: gfxFrameRoundRect(rect, Corner(kind, rect), Corner(kind, rect)); return;
    case 60:
      if (shape != nullptr) gfxDrawBezierShape(kBezierChain, kBezierFrame, shape->points, rect, shape->count, 0, nullptr);
      return;
    default: break;
  }
  if (IsSpecialKind(kind)) {
    gfxFrameSpecialShape(kind, rect, flips);
  } else if (kind == 12 || IsOutlineKind(kind)) {
    qxShapeOutline* own = shape == nullptr || kind == 12 ? OutlineFor(kind, rect, shape, flips) : nullptr;
    gfxFrameOutline(own != nullptr ? own : shape);
    gfxFreeOutline(own);
  } else {
    gfxPenFrameRect(rect);
  }
}

// Fills the shape by the drawing options: round shapes are recorded as an
// outline first (on PostScript printers their path clips the fill instead).
void OptionsFill(LONG kind, const RECT& rect, const qxShapeOutline* shape, LONG flips, const qxItemStyle* style,
                 const qxDrawOptions& options) {
  gfxGradient held{};
  const gfxFillSpec spec = gfxFillSpecOfOptions(options, held, rect);
  HDC dc = gfxState().dc;
  if (IsOutlineKind(kind)) {
    qxShapeOutline* own = shape == nullptr ? OutlineFor(kind, rect, shape, flips) : nullptr;
    gfxFillOutlineWithOptions(own != nullptr ? own : shape, style, &options);
    gfxFreeOutline(own);
    return;
  }
  if (!IsRoundKind(kind)) {
    gfxFillShape(dc, rect, nullptr, spec, FALSE);
    return;
  }
  if (gfxIsPostScriptDC(dc)) {
    // The spec is a local, so the previous pointer must be put back before this function returns.
    const gfxFillSpec* previous = gfxSetBezierFill(&spec);
    PlainFill(kind, rect, shape, flips, style);
    gfxSetBezierFill(previous);
    return;
  }
  // PlainFill runs between begin and end so that its shape is captured; the recording is closed
  // before gfxFillShape uses it. A null result leads to the XOR method below.
  qxShapeOutline* recorded = gfxBeginOutline(1);
  if (recorded != nullptr) {
    PlainFill(kind, rect, shape, flips, style);
    gfxEndOutline();
    gfxFillShape(dc, rect, recorded, spec, FALSE);
    gfxFreeOutline(recorded);
    return;
  }
  // No outline to clip with: the fill XORed over the rectangle, the shape
  // solid black, the fill XORed again leaves the fill inside the shape only.
  qxShapeOutline* box = gfxNewOutline(5);
  if (box != nullptr) {
    for (POINT p : {POINT{rect.left, rect.top}, POINT{rect.right, rect.top}, POINT{rect.right, rect.bottom},
                    POINT{rect.left, rect.bottom}, POINT{rect.left, rect.top}}) {
      gfxRecordPoint(p.x, p.y, box);
    }
    gfxShapeBounds(box, FALSE);
  }
  // For a background byte 0x0F and a fill byte 0x3C, the first XOR gives 0x33. Outside the shape
  // the second XOR brings back 0x0F; inside, black has left 0x00, so it gives 0x3C. Both passes
  // must therefore use the same box and spec.
  qxItemStyle black = *style;
  black.flags = kStyleFills;
  black.fillPattern = 0;
  black.colors[0] = black.colors[1] = {0, 0, 0, 0};
  black.dataPair = nullptr;
  black.picture = nullptr;
  gfxFillShape(dc, rect, box, spec, TRUE);
  PlainFill(kind, rect, shape, flips, &black);
  gfxFillShape(dc, rect, box, spec, TRUE);
  gfxFreeOutline(box);
}

}  // namespace

// The first source that applies wins: solid colour, picture, background item, data gradient, then
// the screened colours. If gfxGradientOfPair fails, the screened colours still get their turn.
// With none of them set, the spec carries just the page.
gfxFillSpec gfxFillSpecOfOptions(const qxDrawOptions& options, gfxGradient& held, const RECT& area) {
  gfxFillSpec spec;
  spec.page = options.dataPage;
  if (options.solid) {
    spec.solid = TRUE;
    spec.solidColor = options.solidColour;
    spec.solidRect = area;
  } else if (options.picture != nullptr) {
    spec.picture = options.picture;
    spec.pictureMode = options.placement;
  } else if (options.backgroundItem != nullptr) {
    spec.fillItem = options.backgroundItem;
    spec.background = TRUE;
  } else if (options.dataFill != nullptr && gfxGradientOfPair(*options.dataFill, &held)) {
    spec.gradient = &held;
  } else if (options.gradient) {
    // The style's semi-transparent bit: its fill colours and mode byte on
    // every other pixel, the background showing between them.
    spec.screened = TRUE;
    spec.screenColors[0] = options.colour1;
    spec.screenColors[1] = options.colour2;
    spec.screenMode = static_cast<BYTE>(options.pattern);
  }
  return spec;
}

LONG gfxDrawShapeItem(const RECT& rect, LONG kind, qxShapeOutline* outline, LONG flips, const qxItemStyle* style,
                      BOOL preview, const qxDrawOptions* options) {
  // A line with its own outline is handled as kind 5, so it can be filled and skips the arrow
  // drawing in Frame. This must come before line is worked out.
  if (kind == 3 && outline != nullptr) kind = 5;
  const bool line = kind == 3;
  const bool fill = style != nullptr && !preview && !line && (style->flags & kStyleFills) != 0;
  const bool frame = style == nullptr || preview || line || (style->flags & kStyleFrames) != 0;
  const LONG penWidth = style != nullptr ? std::max<LONG>(1, style->groups[1].value) : 1;
  const LONG penHeight = style != nullptr ? std::max<LONG>(1, style->groups[2].value) : 1;
  // The outline fitted to the rectangle: a mapped copy, or the outline itself moved there.
  qxShapeOutline* fitted = nullptr;
  POINT moved{0, 0};
  if (outline != nullptr) {
    const RECT& b = outline->bounds;
    const bool sameSize = b.right - b.left == rect.right - rect.left && b.bottom - b.top == rect.bottom - rect.top;
    // A flip or size change works on a copy, so the caller's points are not altered by rounding.
    // Otherwise the outline itself is shifted: bounds starting at (0, 0) and a rectangle starting
    // at (10, 20) give moved = (10, 20).
    if (flips != 0 || !sameSize) {
      fitted = gfxCopyOutline(outline);
      if (fitted == nullptr) return kShapeNoMemory;
      gfxMapOutlineBetween(fitted, b, rect);
      if ((flips & 1) != 0) gfxFlipOutlineH(fitted);
      if ((flips & 2) != 0) gfxFlipOutlineV(fitted);
    } else {
      moved = {rect.left - b.left, rect.top - b.top};
      gfxOffsetOutline(outline, moved.x, moved.y);
    }
  }
  // shape already carries the flips; the flips passed on matter just to kinds built from the
  // rectangle.
  const qxShapeOutline* shape = fitted != nullptr ? fitted : outline;
  if (fill) {
    if (options != nullptr && options->hasFill) {
      OptionsFill(kind, rect, shape, flips, style, *options);
    } else {
      PlainFill(kind, rect, shape, flips, style);
    }
  }
  if (frame) {
    if (style == nullptr || preview) {
      gfxSetColors({255, 255, 255, 0}, gfxState().fill, 0);
    } else {
      gfxSetColors(style->colors[2], style->colors[3], style->linePattern);
    }
    const bool stylePen = style != nullptr && (line || (style->flags & kStyleFrames) != 0);
    gfxSetPenSize(stylePen ? penWidth : 1, stylePen ? penHeight : 1);
    Frame(kind, rect, shape, flips, style);
    gfxSetPenSize(1, 1);
  }
  if (fitted != nullptr) gfxFreeOutline(fitted);
  // Puts the caller's outline back where it was. After a copy, moved is still (0, 0) and nothing
  // happens.
  if (moved.x != 0 || moved.y != 0) gfxOffsetOutline(outline, -moved.x, -moved.y);
  return 0;
}

void gfxFillOutlineWithOptions(const qxShapeOutline* outline, const qxItemStyle* style, const qxDrawOptions* options) {
  if (outline == nullptr || style == nullptr) return;
  HDC dc = gfxState().dc;
  if ((style->flags & kStyleFills) != 0) {
    if (options != nullptr && options->hasFill) {
      gfxGradient held{};
      const gfxFillSpec spec = gfxFillSpecOfOptions(*options, held, outline->bounds);
      if (gfxIsPostScriptDC(dc)) {
        const int oldFill = SetPolyFillMode(dc, ALTERNATE);
        const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
        if (psGSave(dc)) {
          // Each step must succeed before the fill runs, since filling without the clip would
          // paint the whole bounds. psGRestore ends the clip in either case.
          if (psNewPath(dc) && psPolygonPath(dc, outline->points, outline->count) && psClipPath(dc, TRUE, FALSE, 0, 0)) {
            gfxFillShape(dc, outline->bounds, nullptr, spec, FALSE);
          }
          psGRestore(dc);
        }
        SelectObject(dc, oldPen);
        SetPolyFillMode(dc, oldFill);
      } else {
        gfxFillShape(dc, outline->bounds, outline, spec, FALSE);
      }
    } else if (style->dataPair == nullptr && style->picture == nullptr) {
      // Reached when the options give no fill. A style with a data pair or a picture is left
      // unfilled rather than painted in its plain colours.
      gfxSetColors(style->colors[0], style->colors[1], style->fillPattern);
      gfxFillOutline(outline);
    }
  }
  if ((style->flags & kStyleFrames) != 0) {
    gfxSetColors(style->colors[2], style->colors[3], style->linePattern);
    gfxFrameOutline(outline);
  }
}
