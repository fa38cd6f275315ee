#include "images/codec_rows.h"

#include "images/palette.h"

using namespace pixel_code;

bool DeliverColourRow(uint8_t* destination, const uint8_t* bgr, int stride, int count, const PixelFormat* target) {
  const uint16_t code = target->GetCode();
  const bool alpha = stride == 4;
  for (int i = 0; i < count; ++i) {
    const uint8_t* s = bgr + static_cast<size_t>(i) * stride;
    switch (code) {
      case kRgba32: {
        uint8_t* d = destination + static_cast<size_t>(i) * 4;
        d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = alpha ? s[3] : 0;
        break;
      }
      case kRgb24: {
        uint8_t* d = destination + static_cast<size_t>(i) * 3;
        d[0] = s[0], d[1] = s[1], d[2] = s[2];
        break;
      }
      case kGrey8:
        destination[i] = static_cast<uint8_t>((s[2] * 76 >> 8) + (s[1] * 150 >> 8) + (s[0] * 28 >> 8));
        break;
      case kIndexed8:
      case kRawByte: {
        Palette* palette = target->GetPalette();
        destination[i] = palette ? static_cast<uint8_t>(palette->FindNearest(s[2], s[1], s[0], 0))
                                 : static_cast<uint8_t>((s[2] & 0xE0) | (s[1] >> 5) << 2 | s[0] >> 6);
        break;
      }
      default: return false;
    }
  }
  return true;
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
