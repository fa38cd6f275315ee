#include "shell/placement/dialog_location.h"

#include <platform/afx/profile.h>
#include <platform/user.h>

#include "shell/placement/placement_text.h"

namespace {

constexpr const char* kLocation = "Location";
constexpr int kFallback = 100;

}  // namespace

DialogLocation ReadDialogLocation(LPCSTR section) {
  const CString text = AfxGetProfileString(section, kLocation);
  DialogLocation place{kFallback, kFallback, !text.IsEmpty()};
  if (place.stored) {
    const std::string_view stored(text, static_cast<size_t>(text.GetLength()));
    place.x = CoordinateAt(stored, 0);
    place.y = CoordinateAt(stored, 5);
  }
  if (place.x >= GetSystemMetrics(SM_CXSCREEN)) place.x = kFallback;
  if (place.y >= GetSystemMetrics(SM_CYSCREEN)) place.y = kFallback;
  return place;
}

void WriteDialogLocation(LPCSTR section, int x, int y) {
  AfxWriteProfileString(section, kLocation, FormatCoordinates({x, y}).c_str());
}
