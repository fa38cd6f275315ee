// How far an item draws outside its bounds (pen, shadow, group members),
// and the framed label shown for media that cannot be drawn.
#include <platform/core.h>
#include <platform/gdi.h>

#include <algorithm>
#include <cstring>

#include "render/draw_state.h"
#include "render/outline.h"
#include "render/paint.h"

namespace {

constexpr WORD kFrameFlag = 0x0002;
constexpr WORD kShadowFlag = 0x0004;

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

// Distances at the bounds' size scaled to the rectangle's, an axis without
// extent borrowing the other axis's ratio.
struct AxisScale {
  LONG num[2];
  LONG den[2];
  // An axis where either extent is zero takes both numbers from the other axis: bounds 200 by 0 in
  // a rectangle 100 by 0 scale a vertical distance of 10 to 5 too. Whatever is still zero becomes
  // 1, so the divisor is never zero.
  AxisScale(const RECT& rect, const RECT& bounds) {
    num[0] = Width(rect);
    den[0] = Width(bounds);
    num[1] = Height(rect);
    den[1] = Height(bounds);
    for (int a = 0; a < 2; ++a) {
      if (num[a] == 0 || den[a] == 0) {
        num[a] = num[1 - a];
        den[a] = den[1 - a];
      }
      if (num[a] == 0) num[a] = 1;
      if (den[a] == 0) den[a] = 1;
    }
  }
  LONG operator()(LONG d, int axis) const { return num[axis] == den[axis] ? d : MulDiv(d, num[axis], den[axis]); }
};

}  // namespace

// The rectangle comes in as the place where the item's bounds land and is widened in place by the
// pen, the shadow and, through recursion, the members.
void gfxItemExtentInRect(const qxItem* item, RECT* rect) {
  if (item == nullptr || rect == nullptr) return;
  const RECT bounds = item->bounds.unscaled;
  const AxisScale scale(*rect, bounds);
  // Members are mapped against the rectangle as it came in; the one already widened by pen and
  // shadow would shift or stretch them.
  const RECT given = *rect;
  if (const qxItemStyle* style = item->style) {
    if ((style->flags & kFrameFlag) != 0) {
      // Half the pen lies outside the edge, rounded up, and a width below 1 counts as 1: width 1
      // gives 1, 4 gives 2, 5 gives 3.
      const LONG halfW = (std::max<LONG>(1, style->groups[1].value) + 1) / 2;
      const LONG halfH = (std::max<LONG>(1, style->groups[2].value) + 1) / 2;
      InflateRect(rect, scale(halfW, 0), scale(halfH, 1));
    }
    if ((style->flags & kShadowFlag) != 0) {
      // The sign picks the side that moves: at equal size an offset of -6 pushes the left edge out
      // by 6, while 6 pushes the right edge.
      const LONG dx = scale(style->groups[3].value, 0);
      const LONG dy = scale(style->groups[4].value, 1);
      (dx < 1 ? rect->left : rect->right) += dx;
      (dy < 1 ? rect->top : rect->bottom) += dy;
    }
  }
  if (item->groupContents == nullptr) return;
  const bool sameSize = Width(given) == Width(bounds) && Height(given) == Height(bounds);
  for (const qxItem* member = item->groupContents->firstItem; member != nullptr; member = member->next) {
    RECT r = member->bounds.unscaled;
    if (sameSize) {
      OffsetRect(&r, given.left - bounds.left, given.top - bounds.top);
    } else {
      r = gfxMapRectBetween(r, bounds, given);
    }
    gfxItemExtentInRect(member, &r);
    UnionRect(rect, rect, &r);
  }
}

void gfxDrawLabel(LPCSTR text, const RECT& rect) {
  gfxResetDrawState();
  HDC dc = gfxState().dc;
  if (dc == 0) return;
  const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RECT r = rect;
  FrameRect(dc, &r, black);
  InflateRect(&r, -3, -3);
  FrameRect(dc, &r, black);
  InflateRect(&r, -2, -2);
  // A small rectangle can be used up by the two insets; it keeps its frames but gets no text.
  if (text == nullptr || r.right <= r.left || r.bottom <= r.top) return;
  const HFONT font = CreateFontA(-9, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  const HGDIOBJ oldFont = SelectObject(dc, font);
  const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
  const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
  const int oldMode = SetBkMode(dc, OPAQUE);
  DrawTextA(dc, text, static_cast<int>(std::strlen(text)), &r, DT_WORDBREAK | DT_NOPREFIX);
  SetBkMode(dc, oldMode);
  SetBkColor(dc, oldBack);
  SetTextColor(dc, oldText);
  SelectObject(dc, oldFont);
  DeleteObject(font);
}
