/*
 * Pure conversions with no shared state: a zoom exponent, a byte count and a format code go in,
 * and the text, number or string id for a status pane comes out.
 */
#include "views/image_frame_panes.h"

#include <algorithm>

namespace {

constexpr int kLargestZoom = 1000;

std::string PowerOfTwo(int exponent) {
  // The view's exponents stay far below 31; the largest is the marker above.
  return std::to_string(1LL << std::min(exponent, 62));
}

}  // namespace

std::pair<std::string, std::string> ZoomFactorParts(int exponent) {
  // Tested first, because as an ordinary exponent 1000 would be capped at 62 and shown as 1 :
  // 2^62.
  if (exponent == kLargestZoom) return {"MAX", ""};
  if (exponent >= 0) return {"1", PowerOfTwo(exponent)};
  return {PowerOfTwo(-exponent), "1"};
}

unsigned FileKilobytes(std::uint64_t bytes) { return static_cast<unsigned>(bytes / 1024); }

UINT PixelFormatNameId(int formatCode) {
  switch (formatCode) {
    case 1:
    case 17:
      return 9407;
    case 4:
      return 9409;
    case 33:
      return 9406;
    case 66:
      return 9408;
    case 68:
      return 9410;
    default:
      return 0;
  }
}
