// Memory DCs over top-down DIB sections whose pixels the tests read and
// write directly through the section's bits.
#pragma once

#include <platform/gdi.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace gdi_test {

// Laid out like BITMAPINFO but with room for 256 colours, so a pointer to it can be cast to
// BITMAPINFO for CreateDIBSection.
struct DibInfo256 {
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];
};

// The sign of the height is kept: negative gives top-down rows, positive bottom-up. Without
// colours biClrUsed stays 0, which for depths up to 8 bits means a full table.
inline DibInfo256 MakeInfo(int width, int height, int bpp, const std::vector<RGBQUAD>& colors = {}) {
  DibInfo256 info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = width;
  info.header.biHeight = height;
  info.header.biPlanes = 1;
  info.header.biBitCount = static_cast<WORD>(bpp);
  info.header.biCompression = BI_RGB;
  info.header.biClrUsed = static_cast<DWORD>(colors.size());
  for (size_t i = 0; i < colors.size() && i < 256; ++i) info.colors[i] = colors[i];
  return info;
}

// A gray ramp table: index i is (i, i, i) scaled over the depth's range.
inline std::vector<RGBQUAD> GrayTable(int bpp) {
  std::vector<RGBQUAD> table;
  if (bpp > 8) return table;
  const int n = 1 << bpp;
  for (int i = 0; i < n; ++i) {
    // The ends land exactly on 0 and 255: at 4 bits index 1 gives 255 / 15 = 17 and index 15 gives
    // 255. The test for n == 1 keeps a depth of 0 from dividing by zero.
    const BYTE v = static_cast<BYTE>(n == 1 ? 0 : i * 255 / (n - 1));
    table.push_back(RGBQUAD{v, v, v, 0});
  }
  return table;
}

// Owns the DC and the section for its lifetime; the handles it lends out die with it. Pixel access
// checks no bounds, so x and y must lie inside the bitmap.
class DibDC {
 public:
  DibDC(int width, int height, int bpp, const std::vector<RGBQUAD>& colors = {})
      : DibDC(MakeInfo(width, -height, bpp, colors.empty() ? GrayTable(bpp) : colors)) {}
  // A section of the caller's header (bottom-up, bit fields after it).
  explicit DibDC(const DibInfo256& info)
      : width_(info.header.biWidth), height_(std::abs(info.header.biHeight)), bpp_(info.header.biBitCount),
        stride_(((width_ * bpp_ + 31) / 32) * 4) {
    dc_ = CreateCompatibleDC(0);
    bitmap_ = CreateDIBSection(dc_, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits_, 0, 0);
    // The bitmap the DC came with is kept, as it has to go back before the section can be deleted.
    old_ = SelectObject(dc_, bitmap_);
  }
  ~DibDC() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  // A copy would release the same handles a second time.
  DibDC(const DibDC&) = delete;
  DibDC& operator=(const DibDC&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  // Row y in memory order (from the bottom in a bottom-up section).
  uint8_t* row(int y) const { return static_cast<uint8_t*>(bits_) + static_cast<size_t>(y) * stride_; }
  size_t bytes() const { return static_cast<size_t>(stride_) * height_; }
  // CreateDIBSection fills in the bits pointer; null means there is no section and no pixel may be
  // touched.
  bool ok() const { return bits_ != nullptr; }

  // Returns the stored value: a table index up to 8 bits, the raw colour above. At 32 bits the
  // unused top byte comes along, which is why the tests mask with 0xFFFFFF.
  uint32_t get(int x, int y) const {
    const uint8_t* p = row(y);
    switch (bpp_) {
      // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
      case 1: return (p[x / 8] >> (7 - x % 8)) & 1;
      case 4: return x % 2 ? p[x / 2] & 15 : p[x / 2] >> 4;
      case 8: return p[x];
      case 16: return p[2 * x] | (p[2 * x + 1] << 8);
      case 24: return p[3 * x] | (p[3 * x + 1] << 8) | (p[3 * x + 2] << 16);
      default: {
        uint32_t v;
        std::memcpy(&v, p + 4 * x, 4);
        return v;
      }
    }
  }
  void set(int x, int y, uint32_t v) const {
    uint8_t* p = row(y);
    switch (bpp_) {
      case 1: p[x / 8] = static_cast<uint8_t>((p[x / 8] & ~(0x80 >> (x % 8))) | ((v & 1) << (7 - x % 8))); break;
      case 4: p[x / 2] = static_cast<uint8_t>(x % 2 ? (p[x / 2] & 0xF0) | (v & 15) : (p[x / 2] & 0x0F) | ((v & 15) << 4)); break;
      case 8: p[x] = static_cast<uint8_t>(v); break;
      case 16: p[2 * x] = static_cast<uint8_t>(v); p[2 * x + 1] = static_cast<uint8_t>(v >> 8); break;
      case 24: p[3 * x] = static_cast<uint8_t>(v); p[3 * x + 1] = static_cast<uint8_t>(v >> 8); p[3 * x + 2] = static_cast<uint8_t>(v >> 16); break;
      default: std::memcpy(p + 4 * x, &v, 4);
    }
  }

 private:
  // The order matters: the stride is initialised from the width and depth before it. 5 pixels of
  // 24 bits make 120 bits, rounded up to 16 bytes.
  int width_, height_, bpp_, stride_;
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
  void* bits_ = nullptr;
};

}  // namespace gdi_test
