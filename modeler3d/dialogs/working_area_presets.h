// The Working Area dialog's arithmetic: its standard sizes, which of them a
// size matches, and the range the two fields hold their values to.
#pragma once

#include <platform/types.h>

#include <span>

struct WorkingAreaPreset {
  UINT stringId;
  int width;
  int height;
};

// The list's entries in their order; "Custom" (string 20030, item code 0)
// follows them.
std::span<const WorkingAreaPreset> WorkingAreaPresets();
inline constexpr UINT kCustomPresetString = 20030;
inline constexpr int kWorkingAreaMaximum = 32767;

// The list's item code of a size: width in the high word, height in the low.
constexpr DWORD PresetItemCode(int width, int height) {
  return (static_cast<DWORD>(width) << 16) | static_cast<DWORD>(height & 0xFFFF);
}
// The list position of the first preset of exactly that size, else the
// position of "Custom" (the preset count).
int MatchingPresetPosition(int width, int height);
// The smallest size: 16 while the model view is the working display
// (display mode 1), otherwise 1.
int WorkingAreaMinimum(int displayMode);
