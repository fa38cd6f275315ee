#include "images/codec_rows.h"

#include "images/palette.h"

using namespace pixel_code;

bool DeliverColourRow(uint8_t* destination, const uint8_t* bgr, int stride, int count, const PixelFormat* target) {
  const bool alpha = stride == 4;
  const size_t n = count > 0 ? static_cast<size_t>(count) : 0;
  // One loop per target, so the pixel loop carries no format test.
  switch (target->GetCode()) {
    case kRgba32:
      for (size_t i = 0; i < n; ++i, bgr += stride, destination += 4) {
        destination[0] = bgr[0], destination[1] = bgr[1], destination[2] = bgr[2];
        destination[3] = alpha ? bgr[3] : 0;
      }
      return true;
    case kRgb24:
      for (size_t i = 0; i < n; ++i, bgr += stride, destination += 3)
        destination[0] = bgr[0], destination[1] = bgr[1], destination[2] = bgr[2];
      return true;
    case kGrey8:
      for (size_t i = 0; i < n; ++i, bgr += stride)
        destination[i] = static_cast<uint8_t>((bgr[2] * 76 >> 8) + (bgr[1] * 150 >> 8) + (bgr[0] * 28 >> 8));
      return true;
    case kIndexed8:
    case kRawByte: {
      Palette* palette = target->GetPalette();
      for (size_t i = 0; i < n; ++i, bgr += stride)
        destination[i] = palette ? static_cast<uint8_t>(palette->FindNearest(bgr[2], bgr[1], bgr[0], 0))
                                 : static_cast<uint8_t>((bgr[2] & 0xE0) | (bgr[1] >> 5) << 2 | bgr[0] >> 6);
      return true;
    }
    default: return false;
  }
}

const uint8_t* TakeColourRow(std::vector<uint8_t>& work, const uint8_t* row, const PixelFormat* format, int count,
                             int y) {
  if (format->GetCode() == kRgba32) return row;
  if (work.size() < static_cast<size_t>(count) * 4) work.resize(static_cast<size_t>(count) * 4);
  if (format->GetCode() == kRgb24) {
    for (int i = 0; i < count; ++i) {
      uint8_t* d = work.data() + static_cast<size_t>(i) * 4;
      const uint8_t* s = row + static_cast<size_t>(i) * 3;
      d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 0;
    }
    return work.data();
  }
  const PixelFormat wide(kRgba32);
  return wide.ConvertRow(work.data(), row, format, count, y);
}
