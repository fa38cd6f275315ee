// Integer rotation of points and rectangles, bounds and fitting.
#include <qndul50/fixed.h>

#include "fixed/rotation.h"

#include <platform/core.h>

#include <algorithm>
#include <cstdint>

namespace {

// Differences wrap like the 32-bit arithmetic they stand for, never overflow.
int32_t wrappingSub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int32_t wrappingAdd(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

enum class Rounding { kUpward, kNearest };

// A quarter-scale product back at full scale: + 2 then / 4 (truncating)
// rounds to nearest only at or above zero; the nearest rounding subtracts 2
// below zero.
int32_t unquarter(int64_t v, Rounding rounding) {
  return static_cast<int32_t>((v + (rounding == Rounding::kNearest && v < 0 ? -2 : 2)) / 4);
}

void rotate(LONG degrees, POINT& point, int32_t centerX, int32_t centerY, Rounding rounding) {
  const LONG turn = degrees == INT32_MIN ? 0 : -degrees;  // -2^31 is a whole number of turns
  const int32_t sine = bxSIN(turn), cosine = bxCOS(turn);
  const int32_t dx = wrappingSub(point.x, centerX);
  const int32_t dy = wrappingSub(point.y, centerY);
  // Quarter-scale products keep precision.
  const int64_t x = int64_t{MulDiv(dx, cosine, 250000)} - MulDiv(dy, sine, 250000);
  const int64_t y = int64_t{MulDiv(dy, cosine, 250000)} + MulDiv(dx, sine, 250000);
  point.x = wrappingAdd(centerX, unquarter(x, rounding));
  point.y = wrappingAdd(centerY, unquarter(y, rounding));
}

bool isEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

extern "C" {

LONG bxRotatePoint(LONG degrees, POINT* point, LONG centerX, LONG centerY) {
  if (!point) return 0;
  rotate(degrees, *point, centerX, centerY, Rounding::kUpward);
  return point->y;
}

void bxRotatePoints(LONG degrees, const POINT* source, POINT* target, LONG count, LONG centerX, LONG centerY) {
  if (!source || !target) return;
  for (LONG i = 0; i < count; ++i) {
    target[i] = source[i];
    bxRotatePoint(degrees, &target[i], centerX, centerY);
  }
}

BOOL bxBoundsOfPoints(RECT* bounds, const POINT* points, LONG count) {
  if (!bounds || !points) return FALSE;
  if (count <= 0) {
    *bounds = {};
    return TRUE;
  }
  *bounds = {points[0].x, points[0].y, points[0].x, points[0].y};
  for (LONG i = 1; i < count; ++i) {
    bounds->left = std::min(bounds->left, points[i].x);
    bounds->top = std::min(bounds->top, points[i].y);
    bounds->right = std::max(bounds->right, points[i].x);
    bounds->bottom = std::max(bounds->bottom, points[i].y);
  }
  return TRUE;
}

void bxRotateRect(LONG degrees, RECT* rect, POINT* outline, const POINT* center) {
  if (!rect) return;
  const POINT middle = center ? *center
                              : POINT{wrappingAdd(rect->left, wrappingSub(rect->right, rect->left) / 2),
                                      wrappingAdd(rect->top, wrappingSub(rect->bottom, rect->top) / 2)};
  POINT corners[5] = {{rect->left, rect->bottom}, {rect->right, rect->bottom}, {rect->right, rect->top},
                      {rect->left, rect->top}, {}};
  for (int i = 0; i < 4; ++i) bxRotatePoint(degrees, &corners[i], middle.x, middle.y);
  corners[4] = corners[0];
  if (outline) std::copy(corners, corners + 5, outline);
  bxBoundsOfPoints(rect, corners, 4);
}

BOOL bxScaleCenterRect(RECT* target, const RECT* frame, const RECT* content) {
  if (!target || !frame || !content) return FALSE;
  const int32_t frameW = frame->right - frame->left, frameH = frame->bottom - frame->top;
  const int32_t w = content->right - content->left, h = content->bottom - content->top;
  RECT fitted;
  if (w <= frameW && h <= frameH) {
    const int32_t left = (frameW - w) / 2, top = (frameH - h) / 2;
    fitted = {left, top, left + w, top + h};
  } else {
    const bool contentTall = h > w;
    const bool fitHeight = frameW >= frameH
                               ? contentTall || MulDiv(1000, w, h) < MulDiv(1000, frameW, frameH)
                               : contentTall && MulDiv(1000, frameH, frameW) < MulDiv(1000, h, w);
    if (fitHeight) {
      const int32_t width = MulDiv(w, frameH, h);
      const int32_t left = (frameW - width) / 2;
      fitted = {left, 0, left + width, frameH};
    } else {
      const int32_t height = MulDiv(h, frameW, w);
      const int32_t top = (frameH - height) / 2;
      fitted = {0, top, frameW, top + height};
    }
  }
  fitted = {std::max(fitted.left + frame->left, frame->left), std::max(fitted.top + frame->top, frame->top),
            std::min(fitted.right + frame->left, frame->right), std::min(fitted.bottom + frame->top, frame->bottom)};
  if (isEmpty(fitted)) fitted = {};
  *target = fitted;
  return isEmpty(fitted) ? FALSE : TRUE;
}

void bxRectAtZero(RECT* rect) {
  if (!rect) return;
  rect->right -= rect->left;
  rect->bottom -= rect->top;
  rect->left = 0;
  rect->top = 0;
}

}  // extern "C"

void qnd::fixed::RotateToNearest(LONG degrees, POINT& point, LONG centerX, LONG centerY) {
  rotate(degrees, point, centerX, centerY, Rounding::kNearest);
}
