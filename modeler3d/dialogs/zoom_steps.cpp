/*
 * Looks up presets by percentage or by button, and turns typed text into a percentage within the
 * spin's range.
 */
#include "dialogs/zoom_steps.h"

#include <algorithm>

namespace {

struct ZoomPreset {
  UINT button;
  int percent;
  std::string_view text;
};
constexpr ZoomPreset kZoomPresets[] = {{5406, 1000, "1000%"}, {5407, 500, "500%"}, {5408, 250, "250%"}, {5409, 100, "100%"},
                               {5410, 50, "50%"},     {5411, 25, "25%"},   {5412, 10, "10%"}};

}  // namespace

int ClampToSpinRange(int percent) { return std::clamp(percent, kZoomSpinMinimum, kZoomSpinMaximum); }

UINT ZoomPresetButton(int percent) {
  for (const ZoomPreset& preset : kZoomPresets)
    if (preset.percent == percent) return preset.button;
  // Callers test for 0 to leave the preset buttons unchecked.
  return 0;
}

std::string_view ZoomPresetText(UINT button) {
  for (const ZoomPreset& preset : kZoomPresets)
    if (preset.button == button) return preset.text;
  return {};
}

std::optional<int> ReadZoomField(std::string_view text) {
  // Beyond the range's digits the value only needs to stay above it.
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Capping at 1001 after each digit prevents overflow however long the text is: 99999 runs 9,
    // 99, 999, 1001, 1001 and is then clamped to 1000.
    value = std::min<long long>(value * 10 + (c - '0'), kZoomSpinMaximum + 1);
  }
  return ClampToSpinRange(static_cast<int>(value));
}
