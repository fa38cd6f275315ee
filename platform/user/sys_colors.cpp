// The system colours of the classic desktop and their brushes.
#include "gdi/objects.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user/metrics.h>
#include <platform/user/queue.h>
#include <platform/user/windows.h>

#include <array>
#include <mutex>

namespace {

constexpr int kColors = 31;

struct Colors {
  std::array<COLORREF, kColors> values{
      RGB(192, 192, 192), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(128, 128, 128), RGB(192, 192, 192),
      RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
      RGB(192, 192, 192), RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255),
      RGB(192, 192, 192), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(192, 192, 192),
      RGB(255, 255, 255), RGB(0, 0, 0),       RGB(223, 223, 223), RGB(0, 0, 0),       RGB(255, 255, 225),
      RGB(180, 180, 180), RGB(0, 0, 255),     RGB(16, 132, 208),  RGB(181, 181, 181), RGB(0, 0, 128),
      RGB(192, 192, 192)};
  std::array<HBRUSH, kColors> brushes{};
};

Colors& colors() {
  static Colors c;
  return c;
}

bool Valid(int index) { return index >= 0 && index < kColors; }

// A brush of the system: marked stock so that DeleteObject leaves it alone.
HBRUSH Brush(int index) {
  Colors& c = colors();
  HBRUSH& brush = c.brushes[static_cast<size_t>(index)];
  if (!brush) {
    brush = CreateSolidBrush(c.values[static_cast<size_t>(index)]);
    if (auto* object = platform::gdi::Objects().get(brush)) object->stock = true;
  }
  return brush;
}

}  // namespace

extern "C" {

DWORD GetSysColor(int index) { return Valid(index) ? colors().values[static_cast<size_t>(index)] : 0; }

HBRUSH GetSysColorBrush(int index) { return Valid(index) ? Brush(index) : 0; }

BOOL SetSysColors(int count, const INT* indexes, const COLORREF* values) {
  if (count < 0 || (count > 0 && (!indexes || !values))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  for (int i = 0; i < count; ++i) {
    if (!Valid(indexes[i])) continue;
    const auto at = static_cast<size_t>(indexes[i]);
    colors().values[at] = values[i];
    if (auto* brush = platform::gdi::ObjectAs<platform::gdi::Brush>(Brush(indexes[i]), OBJ_BRUSH))
      brush->logbrush.lbColor = values[i];
  }
  SendMessageA(HWND_BROADCAST, WM_SYSCOLORCHANGE, 0, 0);
  return TRUE;
}

}  // extern "C"
