// The six looks of the outline, chosen with the "OutlinerAppearance"
// preference: colours, font, and whether ruled lines, margin lines and
// icons are drawn.
#pragma once

#include <platform/types.h>

struct bxOutlineAppearance {
  COLORREF background;
  COLORREF titleColor;
  COLORREF bodyColor;
  COLORREF ruleColor;
  COLORREF marginColor;
  char face[64];
  LONG size;  // points
  LONG ruled;
  LONG margin;
  LONG icons;
  LONG fourth;
};

constexpr int kOutlineAppearanceCount = 6;

// The appearance of the index; -1 (or any index out of range) the current one.
const bxOutlineAppearance& bxGetOutlineAppearance(int index);
