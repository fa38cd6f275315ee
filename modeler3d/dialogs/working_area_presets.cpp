/*
 * Holds the table of standard sizes and answers lookups in it by position.
 */
#include "dialogs/working_area_presets.h"

namespace {

// The order is the list's order, and a position here is also a list position.
constexpr WorkingAreaPreset kAreaPresets[] = {
    {20016, 40, 40},   {20017, 80, 60},   {20018, 80, 80},   {20020, 120, 90},
    {20019, 468, 60},  {20021, 160, 120}, {20022, 320, 240}, {20013, 640, 480},
    {20011, 756, 486}, {20012, 720, 576}, {20014, 800, 600}, {20015, 1024, 768},
};

}  // namespace

std::span<const WorkingAreaPreset> WorkingAreaPresets() { return kAreaPresets; }

int MatchingPresetPosition(int width, int height) {
  int position = 0;
  for (const WorkingAreaPreset& preset : kAreaPresets) {
    if (preset.width == width && preset.height == height) return position;
    ++position;
  }
  // After a full pass this is 12, the preset count; 640 by 480 would have returned 7.
  return position;
}

int WorkingAreaMinimum(int displayMode) { return displayMode == 1 ? 16 : 1; }
