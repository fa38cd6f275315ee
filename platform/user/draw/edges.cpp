// DrawEdge: the two 1-pixel lines of a 3-D edge. A raised outer line is
// light at the top and left and darkest at the bottom and right; a sunken
// one the reverse. The bottom and right lines own the corners they meet.
#include "user/draw/classic_paint.h"
#include "gdi/dc.h"

#include <platform/core.h>
#include <platform/user/draw_utils.h>
#include <platform/user/metrics.h>

#include <algorithm>
#include <optional>

using namespace platform::gdi;
namespace classic = platform::user::classic;

namespace {

struct LineColors {
  COLORREF top_left;
  COLORREF bottom_right;
};

// The colours of the outer (inner = false) or inner line of an edge kind,
// none when that line is not part of the edge.
std::optional<LineColors> ColorsOf(UINT edge, UINT flags, bool inner) {
  const UINT bits = inner ? (edge & BDR_INNER) >> 2 : edge & BDR_OUTER;
  if (!bits) return std::nullopt;
  if (flags & BF_MONO) {
    const COLORREF c = classic::Sys(inner ? COLOR_WINDOW : COLOR_WINDOWFRAME);
    return LineColors{c, c};
  }
  if (flags & BF_FLAT) {
    const COLORREF c = classic::Sys(inner ? COLOR_3DFACE : COLOR_3DSHADOW);
    return LineColors{c, c};
  }
  const bool sunken = bits & 2;
  const bool soft = flags & BF_SOFT;
  if (!inner) {
    if (sunken) return LineColors{classic::Sys(soft ? COLOR_3DDKSHADOW : COLOR_3DSHADOW), classic::Sys(COLOR_3DHILIGHT)};
    return LineColors{classic::Sys(soft ? COLOR_3DHILIGHT : COLOR_3DLIGHT), classic::Sys(COLOR_3DDKSHADOW)};
  }
  if (sunken) return LineColors{classic::Sys(soft ? COLOR_3DSHADOW : COLOR_3DDKSHADOW), classic::Sys(COLOR_3DLIGHT)};
  return LineColors{classic::Sys(soft ? COLOR_3DLIGHT : COLOR_3DHILIGHT), classic::Sys(COLOR_3DSHADOW)};
}

// One line around the sides named by `flags`; returns the rectangle inside it.
RECT FrameLine(HDC hdc, RECT r, UINT flags, const LineColors& colors) {
  if (r.left >= r.right || r.top >= r.bottom) return r;
  const bool left = flags & BF_LEFT, top = flags & BF_TOP, right = flags & BF_RIGHT, bottom = flags & BF_BOTTOM;
  if (top) classic::Fill(hdc, {r.left, r.top, right ? r.right - 1 : r.right, r.top + 1}, colors.top_left);
  if (left) classic::Fill(hdc, {r.left, r.top, r.left + 1, bottom ? r.bottom - 1 : r.bottom}, colors.top_left);
  if (bottom) classic::Fill(hdc, {r.left, r.bottom - 1, r.right, r.bottom}, colors.bottom_right);
  if (right) classic::Fill(hdc, {r.right - 1, r.top, r.right, r.bottom}, colors.bottom_right);
  return RECT{r.left + (left ? 1 : 0), r.top + (top ? 1 : 0), r.right - (right ? 1 : 0), r.bottom - (bottom ? 1 : 0)};
}

// A 45-degree line across the rectangle: "/" for the ends at top right or
// bottom left, "\" otherwise; the inner line lies beside it, one pixel
// towards the bottom.
void DiagonalLines(HDC hdc, const RECT& r, UINT flags, const std::optional<LineColors>& outer,
                   const std::optional<LineColors>& inner) {
  const int n = std::min(r.right - r.left, r.bottom - r.top);
  const bool rising = (flags & (BF_TOP | BF_RIGHT)) == (BF_TOP | BF_RIGHT) ||
                      (flags & (BF_BOTTOM | BF_LEFT)) == (BF_BOTTOM | BF_LEFT);
  auto line = [&](int count, int shift, COLORREF color) {
    for (int i = 0; i < count; ++i) {
      const int y = r.bottom - 1 - i;
      const int x = rising ? r.left + shift + i : r.right - 1 - shift - i;
      classic::Dot(hdc, x, y, color);
    }
  };
  if (outer) line(n, 0, rising ? outer->top_left : outer->bottom_right);
  if (inner) line(n - 1, 1, rising ? inner->top_left : inner->bottom_right);
}

}  // namespace

extern "C" {

BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags) {
  if (!rect || !DcOf(hdc)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto outer = ColorsOf(edge, flags, false);
  const auto inner = ColorsOf(edge, flags, true);
  if (flags & BF_DIAGONAL) {
    DiagonalLines(hdc, *rect, flags, outer, inner);
    return TRUE;
  }
  RECT inside = *rect;
  if (outer) inside = FrameLine(hdc, inside, flags, *outer);
  if (inner) inside = FrameLine(hdc, inside, flags, *inner);
  if (flags & BF_MIDDLE)
    classic::Fill(hdc, inside, classic::Sys(flags & BF_MONO ? COLOR_WINDOW : COLOR_3DFACE));
  if (flags & BF_ADJUST) *rect = inside;
  return TRUE;
}

}  // extern "C"
