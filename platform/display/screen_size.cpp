// The headless screen's size, set by tests and benchmarks that need a
// particular display.
#include "gdi/dc.h"

#include <platform/display.h>
#include <platform/user/display_backend.h>

namespace platform::display {

namespace {

// The new screen shows the desktop at once, before anything draws on it.
bool Composed(bool made) {
  if (made) Current().compose_screen();
  return made;
}

}  // namespace

bool SetHeadlessScreenSize(int width, int height) {
  if (width < 1 || height < 1) return false;
  return Composed(gdi::SetScreenFormat(width, height, 32));
}

bool SetHeadlessScreenFormat(int width, int height, int bitsPerPixel) {
  if (width < 1 || height < 1) return false;
  if (bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32) return false;
  return Composed(gdi::SetScreenFormat(width, height, bitsPerPixel));
}

}  // namespace platform::display
