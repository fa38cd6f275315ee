#include "webexport/layout_tidy.h"

#include <qnden50/webexport.h>

#include <array>
#include <cmath>

int expItemsRelation(const RECT& a, const RECT& b) {
  if (a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top) return 0;
  if (a.left < b.left || a.right > b.right) {
    bool contains = a.left <= b.left && a.right >= b.right && a.top <= b.top && a.bottom >= b.bottom;
    return contains ? 1 : 3;
  }
  return a.top >= b.top && a.bottom <= b.bottom ? 2 : 3;
}

BOOL expTrimRect(RECT& trimmed, const RECT& other) {
  const RECT& t = trimmed;
  const std::array<RECT, 4> candidates = {{
      {other.right, t.top, t.right, t.bottom},
      {t.left, t.top, other.left, t.bottom},
      {t.left, other.bottom, t.right, t.bottom},
      {t.left, t.top, t.right, other.top},
  }};
  long long best = 0;
  const RECT* chosen = nullptr;
  for (const RECT& c : candidates) {
    long long width = c.right - c.left, height = c.bottom - c.top;
    if (width <= 0 || height <= 0) continue;
    if (width * height > best) {
      best = width * height;
      chosen = &c;
    }
  }
  if (!chosen) return FALSE;
  trimmed = *chosen;
  return TRUE;
}

extern "C" void qxComputeGridDivisions(LONG width, LONG height, LONG suggestedAcross, LONG suggestedDown,
                                       LONG* across, LONG* down) {
  LONG c = suggestedAcross, d = suggestedDown;
  bool keep = c != 0 && d != 0 && static_cast<long long>(width / c) * height / d < 5000;
  if (!keep) {
    double side = std::ceil(std::sqrt(static_cast<double>(width) * static_cast<double>(height) / 5000.0));
    c = d = static_cast<LONG>(side);
  }
  if (across) *across = c < 4 ? 4 : c;
  if (down) *down = d < 4 ? 4 : d;
}
