/*
 * Turns stored raster rows into pixels of a caller's format in two steps. ReadRow copies one row
 * out of the raster, and ConvertRow has the subclass expand it to its native format and then asks
 * the caller's format to convert that. Subclasses differ in row size, native format and expansion.
 * The raster, colour table and orientation are set from outside, and without a raster the size
 * reads as 0 and no row is produced.
 */
#include "filters/cell_array_image.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// One bit a pixel, expanded to a grey byte of 255 or 0 without a colour table.
class CellArrayImage0 final : public CellArrayImage {
 public:
  using CellArrayImage::CellArrayImage;
  int SourceFormat() override { return 1; }
  void NativeFormat(PixelFormat* format) const override { *format = PixelFormat(pixel_code::kGrey8); }
  // Rounded up to whole bytes: 10 pixels take 2.
  int64_t RowBytes(int width) const override { return (int64_t{width} + 7) / 8; }
  void Expand(uint8_t* d, const uint8_t* s, int count) const override {
    // The leftmost pixel is the highest bit, so pixel 10 is tested with 0x20 in byte 1.
    for (int x = 0; x < count; ++x) d[x] = (s[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
  }
};

// Paletted rows are kept as they are; the caller's format converts them
// through the colour table.
class CellArrayImagePaletted : public CellArrayImage {
 public:
  CellArrayImagePaletted(const char* name, int bits, uint16_t code, int source)
      : CellArrayImage(name), bits_(bits), code_(code), source_(source) {}
  int SourceFormat() override { return source_; }
  // The colour table travels with the format, because Expand leaves the pixels as indices.
  void NativeFormat(PixelFormat* format) const override { *format = PixelFormat(code_, palette_.get()); }
  // Five pixels of 4 bits are 20 bits and take 3 bytes.
  int64_t RowBytes(int width) const override { return (int64_t{width} * bits_ + 7) / 8; }
  void Expand(uint8_t* d, const uint8_t* s, int count) const override {
    std::memcpy(d, s, static_cast<size_t>(RowBytes(count)));
  }

 private:
  int bits_;
  uint16_t code_;
  int source_;
};

class CellArrayImage24 final : public CellArrayImage {
 public:
  using CellArrayImage::CellArrayImage;
  int SourceFormat() override { return 3; }
  // Pixels become blue, green, red and a fourth byte; the header names them 24-bit.
  void NativeFormat(PixelFormat* format) const override { *format = PixelFormat(pixel_code::kRgba32); }
  uint16_t HeaderCode() const override { return pixel_code::kRgb24; }
  int64_t RowBytes(int width) const override { return int64_t{width} * 3; }
  void Expand(uint8_t* d, const uint8_t* s, int count) const override {
    // The stored pixels have no fourth byte, so the orientation flag chooses one value for the
    // whole row.
    const uint8_t alpha = orientation_ ? 255 : 0;
    for (int x = 0; x < count; ++x, s += 3, d += 4) {
      // Stored red first, written blue first.
      d[0] = s[2];
      d[1] = s[1];
      d[2] = s[0];
      d[3] = alpha;
    }
  }
};

class CellArrayImage32 final : public CellArrayImage {
 public:
  using CellArrayImage::CellArrayImage;
  int SourceFormat() override { return 4; }
  void NativeFormat(PixelFormat* format) const override { *format = PixelFormat(pixel_code::kRgba32); }
  int64_t RowBytes(int width) const override { return int64_t{width} * 4; }
  void Expand(uint8_t* d, const uint8_t* s, int count) const override {
    for (int x = 0; x < count; ++x, s += 4, d += 4) {
      d[0] = s[2];
      d[1] = s[1];
      d[2] = s[0];
      d[3] = s[3];
    }
  }
};

}  // namespace

// 0 selects the grey one-bit class and 1 the paletted one; both read one bit a pixel.
std::unique_ptr<CellArrayImage> CreateCellArrayImage(int bitsPerPixel, const char* sourceName) {
  switch (bitsPerPixel) {
    case 0: return std::make_unique<CellArrayImage0>(sourceName);
    case 1: return std::make_unique<CellArrayImagePaletted>(sourceName, 1, pixel_code::kIndexed1, 257);
    case 4: return std::make_unique<CellArrayImagePaletted>(sourceName, 4, pixel_code::kIndexed4, 259);
    case 8: return std::make_unique<CellArrayImagePaletted>(sourceName, 8, pixel_code::kIndexed8, 1);
    case 24: return std::make_unique<CellArrayImage24>(sourceName);
    case 32: return std::make_unique<CellArrayImage32>(sourceName);
    default: return nullptr;
  }
}

// Each output pointer may be null and is then skipped.
int CellArrayImage::GetImageInfo(int* width, int* height, double* aspect, PixelFormat* format) {
  if (width) *width = raster_ ? raster_->Width() : 0;
  if (height) *height = raster_ ? raster_->Height() : 0;
  if (aspect) *aspect = 1.0;
  if (format) {
    PixelFormat native;
    NativeFormat(&native);
    if (const uint16_t code = HeaderCode()) native.SetCode(code);
    *format = native;
  }
  return 0;
}

const uint8_t* CellArrayImage::ConvertRow(uint8_t* destination, const uint8_t* source, int count,
                                          const PixelFormat* format, int row) {
  // Four bytes a pixel is the widest native format, and the extra four keep the buffer from being
  // empty when count is 0.
  std::vector<uint8_t> native(static_cast<size_t>(count) * 4 + 4);
  Expand(native.data(), source, count);
  PixelFormat nativeFormat;
  NativeFormat(&nativeFormat);
  const uint8_t* converted = format->ConvertRow(destination, native.data(), &nativeFormat, count, row);
  // The direct formats of four bytes a pixel share one layout.
  const auto direct = [](uint16_t code) { return code == pixel_code::kRgb24 || code == pixel_code::kRgba32; };
  // When no conversion is offered between two direct formats, the native pixels are taken
  // unchanged.
  if (!converted && direct(format->GetCode()) && direct(nativeFormat.GetCode())) converted = native.data();
  if (!converted) return nullptr;
  // The result may point into the local buffer, which dies on return, so the pixels are copied to
  // the caller's memory.
  if (converted == native.data())
    std::memcpy(destination, native.data(), static_cast<size_t>(count) * static_cast<size_t>(format->BytesPerPixel()));
  return destination;
}

int CellArrayImage::ReadRow(int row, int, uint8_t* destination, const PixelFormat* format) {
  if (!raster_ || !format || !destination) return 0;
  // The declared height may exceed the rows the raster has, so the smaller one bounds the access.
  const int height = std::min(raster_->Height(), raster_->Rows());
  const int width = raster_->Width();
  // A row outside the image returns 0 and leaves the destination untouched.
  if (row < 0 || row >= height || width <= 0) return 0;
  std::vector<uint8_t> scratch(static_cast<size_t>(width) * 4 + 4);
  // The copy stays within the stored stride; pixels beyond it read as the zeros the scratch buffer
  // starts with.
  const int64_t bytes = std::min<int64_t>(RowBytes(width), raster_->RowStride());
  // Rows are asked for from the top but stored from the bottom: with 100 rows, row 0 is stored row
  // 99.
  std::memcpy(scratch.data(), raster_->RowAddress(height - 1 - row, 0), static_cast<size_t>(bytes));
  return ConvertRow(destination, scratch.data(), width, format, row) ? 0 : codec_error::kFormatNotSupported;
}
