// The strip method of gradients on raster devices: the colours along the
// gradient become one strip of positions (on palette devices a table of
// palette bands dithered with an 8 x 8 ordered matrix), and every pixel of
// the rectangle takes the strip position its place in the gradient gives.
#include <platform/core.h>
#include <platform/gdi.h>

#include <qndul50/fixed.h>

#include <algorithm>
#include <vector>

#include "render/fill.h"

namespace {

constexpr BYTE kBayer[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                               {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                               {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                               {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

DWORD Pixel32(COLORREF c) { return static_cast<DWORD>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c); }

// The colours of positions 0..total. Dithered on palette devices: positions
// 0, 4, 8 ... are matched to the palette, each index is anchored in the middle
// of the samples nearest to it (the first at 0, the last at the end), and
// between two anchors a pixel takes the next index where its fraction (0..64)
// exceeds the matrix threshold at its place.
class StripColours {
 public:
  StripColours(const gfxGradientState& s, LONG total, bool reverse, bool dither)
      : total_(std::max<LONG>(total, 1)), reverse_(reverse), dither_(dither) {
    std::vector<COLORREF> plain(static_cast<size_t>(total_) + 1);
    for (LONG i = 0; i <= total_; ++i) plain[static_cast<size_t>(i)] = gfxGradientRGB(s, FALSE, i, total_);
    if (!dither_) {
      for (COLORREF c : plain) pixels_.push_back(Pixel32(c));
      return;
    }
    const auto nearest = [&](LONG p) {
      return static_cast<BYTE>(GetNearestPaletteIndex(s.palette, plain[static_cast<size_t>(p)]));
    };
    std::vector<LONG> anchors;
    std::vector<BYTE> indexes{nearest(0)};
    LONG first = 0, last = 0;
    for (LONG p = 4; p <= total_ + 3; p += 4) {
      const LONG at = std::min(p, total_);
      const BYTE index = nearest(at);
      if (index == indexes.back()) {
        last = at;
        continue;
      }
      anchors.push_back(anchors.empty() ? 0 : (first + last) / 2);
      indexes.push_back(index);
      first = last = at;
    }
    anchors.push_back(anchors.empty() ? 0 : total_);
    size_t band = 0;
    for (LONG i = 0; i <= total_; ++i) {
      while (band + 1 < anchors.size() && i >= anchors[band + 1]) ++band;
      const bool end = band + 1 >= anchors.size();
      const LONG span = end ? 1 : std::max<LONG>(1, anchors[band + 1] - anchors[band]);
      steps_.push_back({indexes[band], end ? indexes[band] : indexes[band + 1],
                        static_cast<BYTE>(end ? 0 : 64 * (i - anchors[band]) / span)});
    }
  }

  DWORD At(LONG i, LONG x, LONG y) const {
    i = std::clamp<LONG>(i, 0, total_);
    if (reverse_) i = total_ - i;
    if (!dither_) return pixels_[static_cast<size_t>(i)];
    const Step& step = steps_[static_cast<size_t>(i)];
    return step.fraction > kBayer[y & 7][x & 7] ? step.next : step.index;
  }

 private:
  struct Step {
    BYTE index;
    BYTE next;
    BYTE fraction;
  };
  LONG total_;
  bool reverse_;
  bool dither_;
  std::vector<DWORD> pixels_;
  std::vector<Step> steps_;
};

// A DIB section of the rectangle's size: 32-bit colours, or indexes into the
// DC's palette when dithering; shown with one block transfer.
class StripSurface {
 public:
  StripSurface(const gfxGradientState& s, bool indexed)
      : width_(s.target.right - s.target.left), height_(s.target.bottom - s.target.top), memory_(CreateCompatibleDC(s.dc)) {
    struct {
      BITMAPINFOHEADER header;
      RGBQUAD colours[256];
    } info{};
    info.header = {sizeof(BITMAPINFOHEADER), width_, -height_, 1, static_cast<WORD>(indexed ? 8 : 32), BI_RGB, 0, 0, 0, 0, 0};
    if (indexed) {
      PALETTEENTRY entries[256]{};
      const UINT count = GetPaletteEntries(s.palette, 0, 256, entries);
      for (UINT i = 0; i < count; ++i) info.colours[i] = {entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
      info.header.biClrUsed = count;
    }
    if (memory_ != 0 && width_ > 0 && height_ > 0) {
      bitmap_ = CreateDIBSection(memory_, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits_, 0, 0);
    }
    stride_ = indexed ? (width_ + 3) & ~3 : width_ * 4;
    indexed_ = indexed;
  }
  ~StripSurface() {
    if (bitmap_ != 0) DeleteObject(bitmap_);
    if (memory_ != 0) DeleteDC(memory_);
  }
  StripSurface(const StripSurface&) = delete;
  StripSurface& operator=(const StripSurface&) = delete;

  bool ok() const { return bitmap_ != 0 && bits_ != nullptr; }
  LONG width() const { return width_; }
  LONG height() const { return height_; }
  void Put(LONG x, LONG y, DWORD value) {
    BYTE* row = static_cast<BYTE*>(bits_) + static_cast<size_t>(y) * static_cast<size_t>(stride_);
    if (indexed_) {
      row[x] = static_cast<BYTE>(value);
    } else {
      reinterpret_cast<DWORD*>(row)[x] = value;
    }
  }
  void Show(const gfxGradientState& s) {
    const HGDIOBJ old = SelectObject(memory_, bitmap_);
    BitBlt(s.dc, s.target.left, s.target.top, width_, height_, memory_, 0, 0, s.invert ? SRCINVERT : SRCCOPY);
    SelectObject(memory_, old);
  }

 private:
  LONG width_;
  LONG height_;
  HDC memory_;
  HBITMAP bitmap_ = 0;
  void* bits_ = nullptr;
  LONG stride_ = 0;
  bool indexed_ = false;
};

bool Dithers(const gfxGradientState& s) { return s.palette != 0 && !s.halftone; }

// Iso-colour lines slanted by s pixels over the rectangle: position i of a
// pixel is its distance along the main axis plus its sideways share of s.
void DrawLinear(const gfxGradientState& s, StripSurface& out) {
  const LONG w = out.width(), h = out.height();
  LONG dx = s.vector[2] - s.vector[0], dy = s.vector[3] - s.vector[1];
  if (dx == 0 && dy == 0) dy = 1;
  const bool vertical = std::abs(dx) < std::abs(dy);
  const LONG along = vertical ? h : w, across = vertical ? w : h;
  const LONG slope = vertical ? MulDiv(dx, w, dy) : MulDiv(dy, h, dx);
  const bool slanted = vertical ? dx != 0 : dy != 0;
  const LONG margin = slanted ? 8 : 0;
  const LONG length = std::abs(slope) + along + 2 * margin;
  const StripColours colours(s, vertical ? length : length - 2, vertical ? dy < 0 : dx < 0, Dithers(s));
  for (LONG y = 0; y < h; ++y) {
    for (LONG x = 0; x < w; ++x) {
      const LONG main = vertical ? y : x, side = vertical ? x : y;
      const LONG i = main - std::min<LONG>(slope, 0) + margin + (slanted ? MulDiv(slope, side - 8, across) : 0);
      out.Put(x, y, colours.At(i, x, y));
    }
  }
}

// L-shaped iso-colour lines: the farther (corners 0, 3) or nearer (1, 2) of
// the pixel's shares across and down, each counted from the corner's sides.
void DrawCorner(const gfxGradientState& s, const StripColours& colours, LONG total, StripSurface& out) {
  const LONG w = out.width(), h = out.height(), corner = s.vector[0];
  const bool fromRight = corner == 2 || corner == 3, fromBottom = corner == 1 || corner == 3;
  const bool farther = corner == 0 || corner == 3;
  for (LONG y = 0; y < h; ++y) {
    const LONG down = MulDiv(fromBottom ? h - 1 - y : y, total, std::max<LONG>(1, h - 1));
    for (LONG x = 0; x < w; ++x) {
      const LONG across = MulDiv(fromRight ? w - 1 - x : x, total, std::max<LONG>(1, w - 1));
      out.Put(x, y, colours.At(farther ? std::max(across, down) : std::min(across, down), x, y));
    }
  }
}

// Four sides from the outer edge to the inner rectangle, mitred where they
// meet: each pixel takes the nearest side's share of its depth.
void DrawRectangular(const gfxGradientState& s, const StripColours& colours, LONG total, StripSurface& out) {
  const LONG w = out.width(), h = out.height();
  const LONG il = MulDiv(w, s.perMille.left, 1000), it = MulDiv(h, s.perMille.top, 1000);
  const LONG ir = MulDiv(w, s.perMille.right, 1000), ib = MulDiv(h, s.perMille.bottom, 1000);
  for (LONG y = 0; y < h; ++y) {
    for (LONG x = 0; x < w; ++x) {
      LONG share = total;
      if (x < il) share = std::min(share, MulDiv(x, total, il));
      if (y < it) share = std::min(share, MulDiv(y, total, it));
      if (x >= ir && w > ir) share = std::min(share, MulDiv(w - 1 - x, total, w - ir));
      if (y >= ib && h > ib) share = std::min(share, MulDiv(h - 1 - y, total, h - ib));
      out.Put(x, y, colours.At(share, x, y));
    }
  }
}

// Radial: the colours along the top-left quarter's diagonal, laid in tiles
// at each tile's distance from the centre and mirrored into the other quarters.
void DrawRadial(const gfxGradientState& s, StripSurface& out) {
  const LONG w = out.width(), h = out.height();
  const LONG qw = (w + 1) / 2, qh = (h + 1) / 2;
  const LONG length = std::max<LONG>(1, bxHypotenuse_3D(qw, qh, 0));
  const StripColours colours(s, length, false, Dithers(s));
  const LONG tile = length > 400 ? 8 : length > 200 ? 6 : length > 100 ? 4 : 2;
  const auto put = [&](LONG x, LONG y, LONG at) {
    if (x >= 0 && x < w && y >= 0 && y < h) out.Put(x, y, colours.At(at, x, y));
  };
  for (LONG ty = 0; ty < qh; ty += tile) {
    for (LONG tx = 0; tx < qw; tx += tile) {
      const LONG dx = qw - std::min(qw, tx + tile / 2), dy = qh - std::min(qh, ty + tile / 2);
      const LONG at = std::min<LONG>(length, bxHypotenuse_3D(dx, dy, 0));
      for (LONG y = ty; y < std::min(qh, ty + tile); ++y) {
        for (LONG x = tx; x < std::min(qw, tx + tile); ++x) {
          put(x, y, at);
          put(w - 1 - x, y, at);
          put(x, h - 1 - y, at);
          put(w - 1 - x, h - 1 - y, at);
        }
      }
    }
  }
}

}  // namespace

BOOL gfxDrawGradientStrip(const gfxGradientState& s) {
  StripSurface out(s, Dithers(s));
  if (!out.ok()) return FALSE;
  const LONG total = std::max(out.width(), out.height());
  switch (s.kind) {
    case kGradientCorner: {
      const StripColours colours(s, total, false, Dithers(s));
      DrawCorner(s, colours, total, out);
      break;
    }
    case kGradientRectangular: {
      const StripColours colours(s, total, false, Dithers(s));
      DrawRectangular(s, colours, total, out);
      break;
    }
    case kGradientRadial: DrawRadial(s, out); break;
    default: DrawLinear(s, out); break;
  }
  out.Show(s);
  return TRUE;
}
