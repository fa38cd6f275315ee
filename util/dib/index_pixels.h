// Pixel indices of 4- and 8-bit rows, and rewriting a picture's colour
// table in place (pixel rows moved when the table shrinks).
#pragma once

#include "dib/dib_block.h"

namespace qnd::dib {

inline int IndexAt(const Layout& l, const BYTE* row, LONG x) {
  return l.bpp == 8 ? row[x] : ((x % 2 ? row[x / 2] : row[x / 2] >> 4) & 15);
}

inline void SetIndex(const Layout& l, BYTE* row, LONG x, int index) {
  if (l.bpp == 8) {
    row[x] = static_cast<BYTE>(index);
  } else if (x % 2) {
    row[x / 2] = static_cast<BYTE>((row[x / 2] & 0xF0) | (index & 15));
  } else {
    row[x / 2] = static_cast<BYTE>((row[x / 2] & 0x0F) | ((index & 15) << 4));
  }
}

// Writes the table and the two colour counts; false (nothing changed) when
// the new table needs more room than the old one had.
bool ReplaceTable(bxPackedDib dib, const Layout& l, const std::vector<RGBQUAD>& table, DWORD used, DWORD important);

}  // namespace qnd::dib
