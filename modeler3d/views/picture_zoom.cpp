/*
 * Sizes use integer shifts, so shrinking drops the remainder: 101 pixels wide become 50 at step 1
 * and 202 at step -1.
 */
#include "views/picture_zoom.h"

#include <cstdint>

namespace views {

SIZE ZoomedSize(int width, int height, double aspect, int zoom, SIZE fitSize) {
  if (aspect != 1.0) width = static_cast<int>(aspect * width);
  if (zoom == kFitZoom) return fitSize;
  if (zoom > 0) return SIZE{width >> zoom, height >> zoom};
  if (zoom < 0) return SIZE{width << -zoom, height << -zoom};
  return SIZE{width, height};
}

int ScaledScrollPosition(int position, int oldMaximum, int newMaximum) {
  if (oldMaximum == 0) return 0;
  // The product is 64-bit because 50000 * 50000 would overflow an int.
  return static_cast<int>(int64_t{newMaximum} * position / oldMaximum);
}

}  // namespace views
