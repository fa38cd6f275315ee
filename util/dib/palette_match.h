// Nearest palette entry by squared RGB distance, first of equals.
#pragma once

#include <platform/gdi/records.h>

#include <vector>

namespace qnd::dib {

// An empty list gives 0. With components in 0..255 the largest distance is 3 * 255 * 255 = 195075,
// far below the starting 1 << 30, so the first entry always replaces it.
inline BYTE Nearest(const std::vector<PALETTEENTRY>& entries, int r, int g, int b) {
  int best = 0, best_distance = 1 << 30;
  for (size_t i = 0; i < entries.size(); ++i) {
    const int dr = entries[i].peRed - r, dg = entries[i].peGreen - g, db = entries[i].peBlue - b;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) {
      best_distance = distance;
      best = static_cast<int>(i);
      if (distance == 0) break;
    }
  }
  return static_cast<BYTE>(best);
}

}  // namespace qnd::dib
