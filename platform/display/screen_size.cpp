// The headless screen's size, set by tests and benchmarks that need a
// particular display.
#include "gdi/dc.h"

#include <platform/display.h>

namespace platform::display {

bool SetHeadlessScreenSize(int width, int height) {
  if (width < 1 || height < 1) return false;
  return gdi::SetScreenFormat(width, height, 32);
}

bool SetHeadlessScreenFormat(int width, int height, int bitsPerPixel) {
  if (width < 1 || height < 1) return false;
  if (bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32) return false;
  return gdi::SetScreenFormat(width, height, bitsPerPixel);
}

}  // namespace platform::display
