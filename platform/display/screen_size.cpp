// The headless screen's size, set by tests and benchmarks that need a
// particular display.
#include "gdi/dc.h"

#include <platform/display.h>

namespace platform::display {

bool SetHeadlessScreenSize(int width, int height) {
  if (width < 1 || height < 1) return false;
  return gdi::SetScreenFormat(width, height, 32);
}

}  // namespace platform::display
