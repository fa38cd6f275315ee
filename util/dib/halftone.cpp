// The halftone palette, dithered brushes and the ordered-dither and pattern
// remaps that draw 8-bit pictures on a palette display.
#include "dib/dib_block.h"
#include "dib/palette_match.h"

#include <qndul50/halftone.h>

#include <platform/core.h>
#include <platform/gdi/drawing_objects.h>
#include <platform/gdi/palettes.h>

#include <algorithm>
#include <array>
#include <cstdlib>

using namespace qnd::dib;

namespace {

// Thresholds run from 0 to 50, matching the remainders that dividing a colour value by 51 can
// leave.
constexpr int kMatrix4[4][4] = {{41, 3, 9, 28}, {35, 15, 22, 47}, {6, 25, 38, 0}, {19, 44, 31, 12}};
constexpr int kMatrix8[8][8] = {{0, 38, 9, 47, 2, 40, 11, 50},  {25, 12, 35, 22, 27, 15, 37, 24},
                                {6, 44, 3, 41, 8, 47, 5, 43},   {31, 19, 28, 15, 34, 21, 31, 18},
                                {1, 39, 11, 49, 0, 39, 10, 48}, {27, 14, 36, 23, 26, 13, 35, 23},
                                {7, 46, 4, 43, 7, 45, 3, 42},   {33, 20, 30, 17, 32, 19, 29, 16}};

// Splits a value into one of six steps of 51 and rounds up where the remainder beats the
// threshold. The value 100 is step 1 with remainder 49, so it becomes 2 at threshold 41 but stays
// 1 at 50. 255 leaves no remainder, so the result never exceeds 5.
int Level(int v, int threshold) { return v / 51 + (threshold < v % 51 ? 1 : 0); }

int CubeIndex(int r, int g, int b, int threshold) {
  return Level(r, threshold) + 6 * Level(g, threshold) + 36 * Level(b, threshold);
}

// Reverses CubeIndex, where red counts 1, green 6 and blue 36; the quad stores blue first. Pure
// red has index 5 and comes back as (255, 0, 0).
RGBQUAD CubeColor(int index) {
  return RGBQUAD{static_cast<BYTE>(51 * (index / 36)), static_cast<BYTE>(51 * ((index / 6) % 6)),
                 static_cast<BYTE>(51 * (index % 6)), 0};
}

int Threshold(bool small, int row, int column) {
  return small ? kMatrix4[row % 4][column % 4] : kMatrix8[row % 8][column % 8];
}

// The order and number of entries matter: 10 default colours, 24 greys, 8 extra colours, 204 from
// the cube and the other 10 default colours make exactly 256. Adding or dropping a colour shifts
// the closing ten away from the last slots.
std::vector<PALETTEENTRY> HalftoneEntries() {
  std::vector<PALETTEENTRY> defaults(20);
  GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 20, defaults.data());
  std::vector<PALETTEENTRY> e(defaults.begin(), defaults.begin() + 10);
  const auto add = [&e](int r, int g, int b) {
    e.push_back(PALETTEENTRY{static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b), PC_NOCOLLAPSE});
  };
  for (int v : {4, 8, 12, 17, 22, 28, 34, 41, 85, 77, 66, 57, 95, 119, 134, 150, 178, 203, 215, 221, 227, 234, 241, 248})
    add(v, v, v);
  for (auto [r, g, b] : {std::array{255, 124, 128}, {255, 80, 80}, {214, 0, 147}, {204, 236, 255}, {239, 214, 198},
                         {231, 231, 214}, {173, 169, 144}, {165, 0, 33}})
    add(r, g, b);
  for (int b = 0; b < 6; ++b)
    for (int g = 0; g < 6; ++g)
      for (int r = 0; r < 6; ++r) {
        // The eight cube corners are pure colours that the default palette already supplies.
        // Leaving out four more brings the 216 cube colours down to 204.
        const bool corner = (r == 0 || r == 5) && (g == 0 || g == 5) && (b == 0 || b == 5);
        const bool left_out = (r == 0 && g == 1 && b == 5) || (r == 0 && g == 5 && b == 1) || (r == 1 && g == 0 && b == 5) ||
                              (r == 1 && g == 5 && b == 0);
        if (!corner && !left_out) add(51 * r, 51 * g, 51 * b);
      }
  e.insert(e.end(), defaults.begin() + 10, defaults.end());
  for (size_t i = 0; i < e.size(); ++i)
    if (i < 10 || i >= 246) e[i].peFlags = 0;
  return e;
}

// An 8-bit picture of the size with room for 256 colours; null on failure.
bxPackedDib New8(LONG width, LONG height) { return bxCreateDib(8, width, height); }

}  // namespace

extern "C" HPALETTE bxCreateHalftonePalette() { return NewPalette(HalftoneEntries()); }

extern "C" COLORREF bxGetNearestHalftoneColor(COLORREF color) {
  // Rounds to the nearest multiple of 51: 76 becomes 51 and 77 becomes 102. 255 stays 255, so the
  // result fits a byte.
  const auto snap = [](int v) { return (v + 25) / 51 * 51; };
  return RGB(snap(GetRValue(color)), snap(GetGValue(color)), snap(GetBValue(color)));
}

extern "C" HBRUSH bxCreateHalftoneBrush(COLORREF color) {
  bxPackedDib pattern = New8(8, 8);
  if (!pattern) return 0;
  const Layout l = *LayoutOf(pattern);
  Write<DWORD>(pattern, field::kClrUsed, 64);
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 8; ++column) {
      const int index = row * 8 + column;
      // Rows are stored bottom-up, so the matrix row is flipped to come out at the same place from
      // the top. Each of the 64 pixels gets an index, and so a colour, of its own.
      l.row(7 - row)[column] = static_cast<BYTE>(index);
      const RGBQUAD c = CubeColor(CubeIndex(GetRValue(color), GetGValue(color), GetBValue(color), kMatrix8[row][column]));
      std::memcpy(l.table + 4 * index, &c, 4);
    }
  const HBRUSH brush = CreateDIBPatternBrushPt(pattern, DIB_RGB_COLORS);
  bxFreeDibBlock(pattern);
  return brush;
}

extern "C" BOOL dib8SizeOk(LONG width, LONG height) { return width >= 1 && width <= 2047 && height >= 1 && height <= 2047; }

// Picks the nearest lower source pixel without blending, because averaging indices would give
// unrelated colours. The result is a new block even when the size is unchanged, and the caller
// frees it.
extern "C" bxPackedDib dib8Resample(bxPackedDib dib, LONG width, LONG height) {
  const std::optional<Layout> s = bxDIBAccessPTR(dib, FALSE) ? LayoutOf(dib) : std::nullopt;
  if (!s || s->bpp != 8 || s->rle() || s->core()) return nullptr;
  bxPackedDib out = s->ref() ? New8(width, height) : bxCreateCompatibleDIB(dib, width, height);
  // Both creators refuse sides below 1, so the divisions that follow cannot meet a zero.
  if (!out) return nullptr;
  const Layout t = *LayoutOf(out);
  if (s->ref() && s->table) std::memcpy(t.table, s->table, std::min<size_t>(t.table_bytes, s->table_bytes));
  // Steps are fixed-point numbers with 20 fraction bits, rounded down so that the last position
  // stays inside the source. Going from 3 to 7 columns the step is 449389, and column 6 reads
  // 2696334 >> 20 = 2.
  const int64_t fx = (static_cast<int64_t>(s->width) << 20) / width, fy = (static_cast<int64_t>(s->height) << 20) / height;
  std::vector<LONG> columns(static_cast<size_t>(width));
  for (LONG x = 0; x < width; ++x) columns[x] = static_cast<LONG>((x * fx) >> 20);
  for (LONG y = 0; y < height; ++y) {
    const BYTE* in = s->row(static_cast<LONG>((y * fy) >> 20));
    BYTE* row = t.row(y);
    for (LONG x = 0; x < width; ++x) row[x] = in[columns[x]];
  }
  return out;
}

// Maps each pixel to a cube colour chosen by its own colour and its place in the threshold matrix.
// The table then holds real colours, or palette indices when a palette is given, and the caller
// must draw with the usage reported.
extern "C" bxPackedDib dib8DitherToHalftone(bxPackedDib dib, HPALETTE palette, LONG width, LONG height, UINT* usage) {
  const std::optional<Layout> s = bxDIBAccessPTR(dib, FALSE) ? LayoutOf(dib) : std::nullopt;
  if (!s || s->bpp != 8 || !dib8SizeOk(s->width, s->height) || !dib8SizeOk(width, height)) return nullptr;
  // With a palette the table holds indices, which a caller without a usage pointer could not
  // learn.
  if (palette && !usage) return nullptr;
  const bool small = width <= 256 && height <= 256;
  const std::vector<RGBQUAD> colors = ColorsOf(*s);
  // One result for each source index at each of 64 positions, so the pixel loop needs just a
  // lookup. The 4 by 4 matrix simply repeats within the 8 by 8 grid. Indices beyond the colour
  // table keep row 0 values, which is black.
  std::vector<std::array<BYTE, 64>> rows(256);
  for (size_t i = 0; i < colors.size(); ++i)
    for (int p = 0; p < 64; ++p)
      rows[i][p] = static_cast<BYTE>(CubeIndex(colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue, Threshold(small, p / 8, p % 8)));
  // Scaling comes before dithering, so the pattern is laid on output pixels and is not stretched
  // itself.
  bxPackedDib out = dib8Resample(dib, width, height);
  if (!out) return nullptr;
  const Layout t = *LayoutOf(out);
  for (LONG y = 0; y < height; ++y) {
    BYTE* row = t.row(y);
    // Counting from the top anchors the pattern to the upper left corner whatever the height: with
    // 10 rows, stored row 9 is top row 0.
    const int top = height - 1 - y;
    for (LONG x = 0; x < width; ++x) row[x] = rows[row[x]][(top % 8) * 8 + x % 8];
  }
  std::fill_n(t.table, t.table_bytes, BYTE{0});
  Write<DWORD>(out, field::kClrUsed, 216);
  Write<DWORD>(out, field::kClrImportant, 0);
  if (palette) {
    const std::vector<PALETTEENTRY> entries = PaletteEntries(palette);
    for (int i = 0; i < 216; ++i) {
      const RGBQUAD c = CubeColor(i);
      Write<WORD>(t.table, 2 * i, Nearest(entries, c.rgbRed, c.rgbGreen, c.rgbBlue));
    }
    *usage = DIB_PAL_COLORS;
  } else {
    for (int i = 0; i < 216; ++i) {
      const RGBQUAD c = CubeColor(i);
      std::memcpy(t.table + 4 * i, &c, 4);
    }
    if (usage) *usage = DIB_RGB_COLORS;
  }
  return out;
}

// Counts how many colours the palette meets well and picks one of three ways: return the source
// itself, mix pairs of palette colours, or fall back to the halftone dither. The source comes back
// at its old size, so callers must compare pointers before freeing and still do the scaling.
extern "C" bxPackedDib dib8FitToPalette(bxPackedDib dib, HPALETTE palette, LONG width, LONG height, UINT* usage) {
  const std::optional<Layout> s = bxDIBAccessPTR(dib, FALSE) ? LayoutOf(dib) : std::nullopt;
  const std::vector<PALETTEENTRY> entries = PaletteEntries(palette);
  if (!s || s->bpp != 8 || entries.empty() || !usage) return nullptr;
  const std::vector<RGBQUAD> colors = ColorsOf(*s);
  DWORD n = static_cast<DWORD>(colors.size());
  const DWORD important = s->ref() ? 0 : Read<DWORD>(dib, field::kClrImportant);
  if (important && important < n) n = important;
  std::vector<std::array<BYTE, 4>> cells(256);
  int close = 0;
  // Limits scale with the colour count. For 256 colours the source is returned once 201 are close,
  // and fewer than 100 close ones lead to the halftone; for 16 colours these limits are 13 and 6.
  const int enough = MulDiv(200, static_cast<int>(n), 256);
  for (DWORD i = 0; i < n; ++i) {
    const int r = colors[i].rgbRed, g = colors[i].rgbGreen, b = colors[i].rgbBlue;
    const BYTE m = Nearest(entries, r, g, b);
    const PALETTEENTRY& p = entries[m];
    if ((r | g | b) == 0 || (p.peRed == r && p.peGreen == g && p.peBlue == b)) {
      cells[i].fill(m);
      ++close;
    } else {
      // A colour within 7 on each channel counts as close but is still mixed, since it is not
      // exact.
      if (std::abs(p.peRed - r) <= 7 && std::abs(p.peGreen - g) <= 7 && std::abs(p.peBlue - b) <= 7) ++close;
      // Aims as far past the wanted value as the match fell short: for 100 matched by 90 it looks
      // for 110, and the two average to 100. Clamping keeps the target within a byte.
      const BYTE pushed = Nearest(entries, std::clamp(2 * r - p.peRed, 0, 255), std::clamp(2 * g - p.peGreen, 0, 255),
                                  std::clamp(2 * b - p.peBlue, 0, 255));
      // The four cells form a 2 by 2 checkerboard of the match and its counterpart.
      cells[i] = {m, pushed, pushed, m};
    }
    if (close > enough) {
      *usage = DIB_RGB_COLORS;
      return dib;
    }
  }
  if (close < MulDiv(100, static_cast<int>(n), 256)) return dib8DitherToHalftone(dib, palette, width, height, usage);
  bxPackedDib out = dib8Resample(dib, width, height);
  if (!out) return nullptr;
  const Layout t = *LayoutOf(out);
  for (LONG y = 0; y < height; ++y) {
    BYTE* row = t.row(y);
    const int top = height - 1 - y;
    // Moves every other pair of rows by one column, so rows 0 to 3 start with the match, the
    // counterpart, the counterpart and the match.
    const int shift = (top / 2) % 2;
    for (LONG x = 0; x < width; ++x) row[x] = cells[row[x]][(top % 2) * 2 + (x + shift) % 2];
  }
  std::fill_n(t.table, t.table_bytes, BYTE{0});
  // The pixels already hold palette indices, so each table entry simply names its own number.
  for (DWORD i = 0; i < t.colors; ++i) Write<WORD>(t.table, 2 * i, static_cast<WORD>(i));
  *usage = DIB_PAL_COLORS;
  return out;
}
