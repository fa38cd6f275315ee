/*
 * Sizes, allocates and frees the locked block behind a raster; construction reports failure only
 * by leaving valid_ at 0.
 */
#include "filters/raster_buffer.h"

#include <platform/memory.h>

namespace {
// A raster larger than this is refused as if memory had run out.
constexpr int64_t kMaxRasterBytes = int64_t{1} << 31;
}  // namespace

int64_t RasterBuffer::Stride(int64_t bitsPerPixel, int64_t columns) {
  if (bitsPerPixel < 0 || columns <= 0 || columns > 0xFFFFFF || bitsPerPixel > 64) return 0;
  // Rounds up to whole 32-bit words: 10 columns of 1 bit give 41 / 32 * 4 = 4 bytes.
  return (bitsPerPixel * columns + 31) / 32 * 4;
}

RasterBuffer::RasterBuffer(int64_t stride, int64_t rows) {
  // Dividing the limit by the rows keeps the size check itself from overflowing.
  if (stride <= 0 || rows <= 0 || stride > kMaxRasterBytes / rows) return;
  block_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(stride * rows));
  if (!block_) return;
  data_ = static_cast<uint8_t*>(GlobalLock(block_));
  if (!data_) return;
  valid_ = 1;
  stride_ = static_cast<int32_t>(stride);
  rows_ = static_cast<int32_t>(rows);
}

RasterBuffer::~RasterBuffer() {
  if (!block_) return;
  if (data_) GlobalUnlock(block_);
  GlobalFree(block_);
}
