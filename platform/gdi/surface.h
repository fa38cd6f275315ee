// A block of pixels in one of the device formats: 1, 4 and 8 bits with a
// colour table, 16 bits in 5-5-5 or 5-6-5, 24 and 32 bits. Rows are
// DWORD-aligned. Bottom-up surfaces (the default layout of device-independent
// bitmaps) keep row 0 at the end of the block; row(y) hides the difference,
// y counting from the top.
#pragma once

#include <platform/gdi/records.h>

#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

namespace platform::gdi {

class Surface {
 public:
  Surface() = default;
  // A zeroed surface; false from valid() when the size is absurd or memory
  // runs out.
  Surface(int width, int height, int bits_per_pixel, bool bottom_up = false);
  // A surface over pixels owned elsewhere (a caller's DIB bits); copies of
  // it share those pixels. An empty surface when the size is absurd.
  static Surface View(uint8_t* bits, int width, int height, int bits_per_pixel, bool bottom_up);

  Surface(const Surface& other);
  Surface(Surface&& other) noexcept;
  Surface& operator=(const Surface& other);
  Surface& operator=(Surface&& other) noexcept;
  ~Surface() = default;

  bool valid() const { return width_ > 0 && height_ > 0 && data_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  int bits_per_pixel() const { return bpp_; }
  int stride() const { return stride_; }
  bool bottom_up() const { return bottom_up_; }

  uint8_t* row(int y) { return data_ + static_cast<size_t>(bottom_up_ ? height_ - 1 - y : y) * stride_; }
  const uint8_t* row(int y) const {
    return data_ + static_cast<size_t>(bottom_up_ ? height_ - 1 - y : y) * stride_;
  }
  // The block in its memory order, as a DIB section exposes it.
  std::span<uint8_t> bits() { return {data_, size_}; }
  std::span<const uint8_t> bits() const { return {data_, size_}; }

  // Colour table of a 1-, 4- or 8-bit surface.
  std::vector<RGBQUAD>& colors() { return colors_; }
  const std::vector<RGBQUAD>& colors() const { return colors_; }

  // For a palette-index DIB shown on a palette device: the system palette
  // slot of each colour-table entry (-1: by colour), so that pixels take
  // the slots of animated entries rather than equal colours elsewhere.
  std::vector<int16_t>& palette_slots() { return slots_; }
  const std::vector<int16_t>& palette_slots() const { return slots_; }

  // Channel masks of a 16- or 32-bit surface (5-5-5 and 8-8-8 by default).
  void set_masks(DWORD red, DWORD green, DWORD blue);
  DWORD red_mask() const { return masks_[0]; }
  DWORD green_mask() const { return masks_[1]; }
  DWORD blue_mask() const { return masks_[2]; }
  // A 32-bit surface whose channels are whole bytes (8-8-8).
  bool plain_masks() const {
    return bpp_ == 32 && masks_[0] == 0xFF0000 && masks_[1] == 0xFF00 && masks_[2] == 0xFF;
  }

  // Raw pixel value (an index, or the packed bits) at x, y from the top.
  uint32_t pixel(int x, int y) const;
  void set_pixel(int x, int y, uint32_t value);

  // Colour of a raw value and the raw value nearest to a colour.
  COLORREF color_of(uint32_t value) const;
  uint32_t value_of(COLORREF color) const;

  static int stride_for(int width, int bits_per_pixel) { return ((width * bits_per_pixel + 31) / 32) * 4; }
  // Whether a format and size make a surface this layer accepts.
  static bool acceptable(int width, int height, int bits_per_pixel);

 private:
  int width_ = 0;
  int height_ = 0;
  int bpp_ = 0;
  int stride_ = 0;
  bool bottom_up_ = false;
  bool owned_ = true;
  // Owned pixels come zeroed from calloc: a large block's pages are mapped
  // only where something is drawn, so a window nobody paints (a hidden
  // parent the size of several screens) costs no memory.
  struct FreeBlock {
    void operator()(uint8_t* block) const { std::free(block); }
  };
  std::unique_ptr<uint8_t[], FreeBlock> bits_;
  uint8_t* data_ = nullptr;  // bits_.get(), or the outside pixels of a view
  size_t size_ = 0;
  std::vector<RGBQUAD> colors_;
  std::vector<int16_t> slots_;
  DWORD masks_[3] = {0, 0, 0};
};

}  // namespace platform::gdi
