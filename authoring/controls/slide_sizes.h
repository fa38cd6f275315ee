// The slide size presets of the page setups: fourteen rows in the order
// the size lists show them, each with its name, unit and size. Row 8, the
// current screen size, takes the screen's size when it is filled.
#pragma once

#include <platform/afx/string.h>
#include <platform/types.h>

#include <array>

struct bxSlideSizePreset {
  LONG code;
  UINT nameId;
  LONG unit;    // 1 inches in 16.16 fixed point, 3 numerators of base 1000
  LONG width;
  LONG height;
};

constexpr LONG kSlideSizeCustom = 7;
constexpr LONG kSlideSizeScreen = 8;

using bxSlideSizeTable = std::array<bxSlideSizePreset, 14>;

// The process's table.
bxSlideSizeTable& bxSlideSizePresets();
// Row 8 takes the screen's width and height in pixels.
void bxFillScreenSizePreset();
// The preset's name; FALSE for a code outside the table.
BOOL bxSlideSizePresetName(LONG code, CString& name);
