/*
 * These functions keep no state and cut fractions off toward zero, so a very thin preview can come
 * out with a side of 0.
 */
#include "wizards/page_arithmetic.h"

#include <algorithm>

int AtLeastOnePixel(int side) { return std::max(side, 1); }

RECT LayOutPreview(int w0, int h0, const RECT& area, int areaWidth, int areaHeight) {
  const double a = static_cast<double>(AtLeastOnePixel(areaWidth)) / AtLeastOnePixel(areaHeight);
  const double c = static_cast<double>(w0) / AtLeastOnePixel(h0);
  int width = 0, height = 0;
  // The wider proportion fills the width, the other the height. For w0 x h0 = 400 x 300 and a
  // working area of 300 x 600, a is 0.5 and c 1.33, giving 150 x 300.
  if (a >= c) {
    width = w0;
    height = static_cast<int>(w0 / a);
  } else {
    height = h0;
    width = static_cast<int>(h0 * a);
  }
  const int left = area.left + (area.right - area.left - width) / 2;
  const int top = area.top + (area.bottom - area.top - height) / 2;
  return RECT{left, top, left + width, top + height};
}

double PreviewScale(int previewHeight, int areaHeight) {
  return static_cast<double>(previewHeight) / AtLeastOnePixel(areaHeight);
}

int PreviewFontHeight(int pointSize, double scale) { return static_cast<int>(pointSize * scale * 1.47); }

int VisibleLines(int clientHeight, int characterHeight) {
  return characterHeight > 0 ? clientHeight / characterHeight : 0;
}

int TargetLine(BlockPlacement placement, int visibleLines) {
  const int n = visibleLines;
  switch (placement) {
    case BlockPlacement::kTop: return n / 3 - (n % 3 == 0 ? 1 : 0);
    case BlockPlacement::kMiddle: return n / 2;
    // For n = 1 this gives 1, one past the only line; BlankLines brings it back to 0.
    case BlockPlacement::kBottom: return static_cast<int>(2.0 * n / 3.0 + 0.5);
  }
  return 0;
}

int BlankLines(int targetLine, int returns, int visibleLines) {
  int b = targetLine - returns / 2;
  if (b >= visibleLines) b = visibleLines - 1;
  // The lower limit comes last, so no visible lines gives 0 and not -1.
  return std::max(b, 0);
}

int ShrinkToFit(int stored, const std::function<int(int)>& linesFor) {
  for (int s = stored; s > 0; s -= 10)
    if (linesFor(s) >= 1) return s;
  return 0;
}
