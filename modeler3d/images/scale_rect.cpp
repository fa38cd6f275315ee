/*
 * Trims two rectangles against each other so that their shapes match or their centres line up.
 * ScaleRect picks the axis to cut by comparing relative size differences, and Split shares the cut
 * between two opposite edges. Widths are multiplied by the pixel aspect for comparing, so a
 * horizontal cut is divided by it again before it reaches an edge. MapScaledRects wraps ScaleRect
 * for rectangles whose top is the smaller coordinate.
 */
#include "images/scale_rect.h"

#include <cmath>
#include <utility>

namespace {

// Takes an amount x off a pair of edges: with n = x rounded, floor(n / 2) is
// added to the first edge and ceil(n / 2) taken from the second.
void Split(double x, int32_t& grow, int32_t& shrink) {
  const long n = static_cast<long>(std::floor(x + 0.5));
  const long half = n >= 0 ? n / 2 : -((-n + 1) / 2);
  grow += static_cast<int32_t>(half);
  shrink -= static_cast<int32_t>(n - half);
}

}  // namespace

void ScaleRect(Rect* a, double fa, Rect* b, double fb, int mode) {
  if (mode == fit_mode::kStretch) return;
  const double wa = (a->right - a->left) * fa, wb = (b->right - b->left) * fb;
  const double ha = a->top - a->bottom, hb = b->top - b->bottom;
  if (wa == 0 || wb == 0 || ha == 0 || hb == 0 || fa == 0 || fb == 0) return;
  const double dW = wb - wa, dH = hb - ha;
  const double rW = dW / wb, rH = dH / hb;
  if (mode == fit_mode::kInside) {
    // Width is the limit here, so b loses height. With a 100 x 50, b 200 x 200 and both aspects 1,
    // rW is 0.5 and rH 0.75; the cut is 200 - 2 * 50 = 100, or 50 from each edge.
    if (rH > rW) {
      Split(hb - (wb / wa) * ha, b->bottom, b->top);
    } else {
      Split((wb - (hb / ha) * wa) / fb, b->left, b->right);
    }
  } else if (mode == fit_mode::kFill) {
    if (rH < rW) {
      Split(ha - (hb / wb) * wa, a->bottom, a->top);
    } else {
      Split((wa - (wb / hb) * ha) / fa, a->left, a->right);
    }
  } else {
    if (wb < wa) {
      const auto m = static_cast<int32_t>((wa - wb) * 0.5 / fa);
      a->left += m;
      a->right -= m;
    } else {
      const auto m = static_cast<int32_t>(dW * 0.5 / fb);
      b->left += m;
      b->right -= m;
    }
    if (hb < ha) {
      const auto m = static_cast<int32_t>((ha - hb) * 0.5);
      a->bottom += m;
      a->top -= m;
    } else {
      const auto m = static_cast<int32_t>(dH * 0.5);
      b->bottom += m;
      b->top -= m;
    }
  }
}

int MapScaledRects(Rect* a, double fa, Rect* b, double fb, int type) {
  const int mode = type == 1 ? fit_mode::kInside : type == 3 ? fit_mode::kStretch : fit_mode::kFill;
  // ScaleRect raises bottom and lowers top, so top must be the larger value on entry; the second
  // pair of swaps restores the caller's order.
  std::swap(a->top, a->bottom);
  std::swap(b->top, b->bottom);
  ScaleRect(a, fa, b, fb, mode);
  std::swap(a->top, a->bottom);
  std::swap(b->top, b->bottom);
  return 0;
}
