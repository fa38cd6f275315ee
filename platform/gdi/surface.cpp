#include "gdi/surface.h"

#include <algorithm>
#include <iterator>
#include <cstring>
#include <limits>

namespace platform::gdi {

namespace {

// Largest block a surface may take; beyond it the size came from damaged
// input or a caller's mistake.
constexpr size_t kMaxSurfaceBytes = size_t{1} << 31;

int mask_shift(DWORD mask) {
  if (!mask) return 0;
  int shift = 0;
  while (!(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

int mask_width(DWORD mask) {
  mask >>= mask_shift(mask);
  int width = 0;
  while (mask & 1) {
    mask >>= 1;
    ++width;
  }
  return width;
}

// Expands a channel of `width` bits to 8 bits by repeating its high bits.
BYTE expand_channel(uint32_t value, int width) {
  if (width <= 0) return 0;
  if (width >= 8) return static_cast<BYTE>(value >> (width - 8));
  uint32_t out = value << (8 - width);
  for (int filled = width; filled < 8; filled += width) out |= out >> width;
  return static_cast<BYTE>(out);
}

uint32_t pack_channel(BYTE value, DWORD mask) {
  int width = mask_width(mask);
  if (width == 0) return 0;
  uint32_t v = width >= 8 ? static_cast<uint32_t>(value) << (width - 8) : value >> (8 - width);
  return (v << mask_shift(mask)) & mask;
}

}  // namespace

bool Surface::acceptable(int width, int height, int bits_per_pixel) {
  switch (bits_per_pixel) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  if (width <= 0 || height <= 0 || width > std::numeric_limits<int>::max() / 32) return false;
  return static_cast<size_t>(stride_for(width, bits_per_pixel)) * static_cast<size_t>(height) <= kMaxSurfaceBytes;
}

Surface::Surface(int width, int height, int bits_per_pixel, bool bottom_up) {
  if (!acceptable(width, height, bits_per_pixel)) return;
  int stride = stride_for(width, bits_per_pixel);
  const size_t size = static_cast<size_t>(stride) * height;
  bits_.reset(static_cast<uint8_t*>(std::calloc(size, 1)));
  if (!bits_) return;
  data_ = bits_.get();
  size_ = size;
  width_ = width;
  height_ = height;
  bpp_ = bits_per_pixel;
  stride_ = stride;
  bottom_up_ = bottom_up;
  if (bpp_ == 16) set_masks(0x7C00, 0x03E0, 0x001F);
  if (bpp_ == 32) set_masks(0xFF0000, 0xFF00, 0xFF);
}

Surface Surface::View(uint8_t* bits, int width, int height, int bits_per_pixel, bool bottom_up) {
  Surface view;
  if (!bits || !acceptable(width, height, bits_per_pixel)) return view;
  view.owned_ = false;
  view.stride_ = stride_for(width, bits_per_pixel);
  view.data_ = bits;
  view.size_ = static_cast<size_t>(view.stride_) * height;
  view.width_ = width;
  view.height_ = height;
  view.bpp_ = bits_per_pixel;
  view.bottom_up_ = bottom_up;
  if (bits_per_pixel == 16) view.set_masks(0x7C00, 0x03E0, 0x001F);
  if (bits_per_pixel == 32) view.set_masks(0xFF0000, 0xFF00, 0xFF);
  return view;
}

Surface::Surface(const Surface& other)
    : width_(other.width_),
      height_(other.height_),
      bpp_(other.bpp_),
      stride_(other.stride_),
      bottom_up_(other.bottom_up_),
      owned_(other.owned_),
      data_(other.owned_ ? nullptr : other.data_),
      size_(other.size_),
      colors_(other.colors_),
      slots_(other.slots_) {
  std::copy(std::begin(other.masks_), std::end(other.masks_), masks_);
  if (!owned_ || !other.bits_) return;
  bits_.reset(static_cast<uint8_t*>(std::malloc(size_)));
  if (!bits_) {
    // Out of memory: an empty surface, as the sized constructor leaves one.
    width_ = height_ = bpp_ = stride_ = 0;
    size_ = 0;
    return;
  }
  std::memcpy(bits_.get(), other.bits_.get(), size_);
  data_ = bits_.get();
}

Surface::Surface(Surface&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      bpp_(other.bpp_),
      stride_(other.stride_),
      bottom_up_(other.bottom_up_),
      owned_(other.owned_),
      bits_(std::move(other.bits_)),
      data_(other.data_),
      size_(other.size_),
      colors_(std::move(other.colors_)),
      slots_(std::move(other.slots_)) {
  std::copy(std::begin(other.masks_), std::end(other.masks_), masks_);
  other.width_ = other.height_ = 0;
  other.data_ = nullptr;
  other.size_ = 0;
}

Surface& Surface::operator=(const Surface& other) {
  if (this != &other) *this = Surface(other);
  return *this;
}

Surface& Surface::operator=(Surface&& other) noexcept {
  if (this == &other) return *this;
  width_ = other.width_;
  height_ = other.height_;
  bpp_ = other.bpp_;
  stride_ = other.stride_;
  bottom_up_ = other.bottom_up_;
  owned_ = other.owned_;
  bits_ = std::move(other.bits_);
  data_ = other.data_;
  size_ = other.size_;
  colors_ = std::move(other.colors_);
  slots_ = std::move(other.slots_);
  std::copy(std::begin(other.masks_), std::end(other.masks_), masks_);
  other.width_ = other.height_ = 0;
  other.data_ = nullptr;
  other.size_ = 0;
  return *this;
}

void Surface::set_masks(DWORD red, DWORD green, DWORD blue) {
  masks_[0] = red;
  masks_[1] = green;
  masks_[2] = blue;
}

uint32_t Surface::pixel(int x, int y) const {
  const uint8_t* p = row(y);
  switch (bpp_) {
    case 1: return (p[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (x & 1) ? p[x >> 1] & 0x0F : p[x >> 1] >> 4;
    case 8: return p[x];
    case 16: return p[2 * x] | (p[2 * x + 1] << 8);
    case 24: return p[3 * x] | (p[3 * x + 1] << 8) | (p[3 * x + 2] << 16);
    case 32: return p[4 * x] | (p[4 * x + 1] << 8) | (p[4 * x + 2] << 16) | (static_cast<uint32_t>(p[4 * x + 3]) << 24);
  }
  return 0;
}

void Surface::set_pixel(int x, int y, uint32_t value) {
  uint8_t* p = row(y);
  switch (bpp_) {
    case 1: {
      uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
      p[x >> 3] = (value & 1) ? (p[x >> 3] | bit) : (p[x >> 3] & ~bit);
      break;
    }
    case 4:
      p[x >> 1] = (x & 1) ? ((p[x >> 1] & 0xF0) | (value & 0x0F)) : ((p[x >> 1] & 0x0F) | ((value & 0x0F) << 4));
      break;
    case 8: p[x] = static_cast<uint8_t>(value); break;
    case 16:
      p[2 * x] = static_cast<uint8_t>(value);
      p[2 * x + 1] = static_cast<uint8_t>(value >> 8);
      break;
    case 24:
      p[3 * x] = static_cast<uint8_t>(value);
      p[3 * x + 1] = static_cast<uint8_t>(value >> 8);
      p[3 * x + 2] = static_cast<uint8_t>(value >> 16);
      break;
    case 32:
      p[4 * x] = static_cast<uint8_t>(value);
      p[4 * x + 1] = static_cast<uint8_t>(value >> 8);
      p[4 * x + 2] = static_cast<uint8_t>(value >> 16);
      p[4 * x + 3] = static_cast<uint8_t>(value >> 24);
      break;
  }
}

COLORREF Surface::color_of(uint32_t value) const {
  if (bpp_ <= 8) {
    if (value < colors_.size()) {
      const RGBQUAD& q = colors_[value];
      return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    // A monochrome surface without a table is black and white.
    if (bpp_ == 1) return value ? RGB(255, 255, 255) : RGB(0, 0, 0);
    return RGB(0, 0, 0);
  }
  if (bpp_ == 24 || plain_masks()) return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
  BYTE r = expand_channel((value & masks_[0]) >> mask_shift(masks_[0]), mask_width(masks_[0]));
  BYTE g = expand_channel((value & masks_[1]) >> mask_shift(masks_[1]), mask_width(masks_[1]));
  BYTE b = expand_channel((value & masks_[2]) >> mask_shift(masks_[2]), mask_width(masks_[2]));
  return RGB(r, g, b);
}

uint32_t Surface::value_of(COLORREF color) const {
  BYTE r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
  if (bpp_ <= 8) {
    if (colors_.empty()) {
      // Monochrome without a table: white-ish colours are 1.
      return (r + g + b) / 3 > 127 ? 1 : 0;
    }
    uint32_t best = 0;
    int best_distance = std::numeric_limits<int>::max();
    for (uint32_t i = 0; i < colors_.size(); ++i) {
      int dr = colors_[i].rgbRed - r, dg = colors_[i].rgbGreen - g, db = colors_[i].rgbBlue - b;
      int distance = dr * dr + dg * dg + db * db;
      if (distance < best_distance) {
        best_distance = distance;
        best = i;
        if (distance == 0) break;
      }
    }
    return best;
  }
  if (bpp_ == 24 || plain_masks()) return (static_cast<uint32_t>(r) << 16) | (g << 8) | b;
  return pack_channel(r, masks_[0]) | pack_channel(g, masks_[1]) | pack_channel(b, masks_[2]);
}

}  // namespace platform::gdi
