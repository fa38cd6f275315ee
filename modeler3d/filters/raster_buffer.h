// The pixel store of one imported raster: rows of a stride rounded up to
// 32 bits, bottom row first, in a locked movable memory block.
#pragma once

#include <cstdint>

#include <platform/types.h>

class RasterBuffer {
 public:
  // Row stride in bytes of bpp bits per pixel; 0 when it cannot be had.
  static int64_t Stride(int64_t bitsPerPixel, int64_t columns);

  RasterBuffer(int64_t stride, int64_t rows);
  RasterBuffer(const RasterBuffer&) = delete;
  RasterBuffer& operator=(const RasterBuffer&) = delete;
  ~RasterBuffer();

  bool IsValid() const { return valid_ != 0; }
  void SetBitsPerPixel(int32_t bits) { bitsPerPixel_ = bits; }
  int32_t BitsPerPixel() const { return bitsPerPixel_; }
  void SetFirstCorner(double x, double y) {
    firstX_ = static_cast<float>(x);
    firstY_ = static_cast<float>(y);
  }
  void SetSecondCorner(double x, double y) {
    secondX_ = static_cast<float>(x);
    secondY_ = static_cast<float>(y);
  }
  float FirstX() const { return firstX_; }
  float FirstY() const { return firstY_; }
  float SecondX() const { return secondX_; }
  float SecondY() const { return secondY_; }
  uint8_t* RowAddress(int32_t row, int32_t column) const {
    return data_ + static_cast<int64_t>(stride_) * row + column;
  }
  int32_t RowStride() const { return stride_; }
  int32_t Rows() const { return rows_; }
  void SetWidth(int32_t width) { width_ = width; }
  int32_t Width() const { return width_; }
  void SetHeight(int32_t height) { height_ = height; }
  int32_t Height() const { return height_; }

 private:
  HGLOBAL block_ = 0;
  uint8_t* data_ = nullptr;
  int32_t valid_ = 0;
  int32_t stride_ = 0;
  int32_t rows_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t bitsPerPixel_ = 0;
  float firstX_ = -1.0f, firstY_ = -1.0f, secondX_ = -1.0f, secondY_ = -1.0f;
};
