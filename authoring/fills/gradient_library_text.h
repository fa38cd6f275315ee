// The value text of a gradient in the user library: the number of
// interior stops, the two end colours, then each interior stop's position
// and colour ("n,c0,c1{,pos,col}"), colours as red + 256 × green + 65536 × blue.
#pragma once

#include "fills/gradient_stops.h"

#include <platform/afx/string.h>

#include <optional>
#include <vector>

// The text of the stops, first and last being the ends.
CString FormatGradientLibraryValue(const std::vector<bxGradientStop>& stops);

// What a value text gives, as far as it reads: each end colour once it is
// read, and the interior stops before the first bad separator.
struct bxGradientLibraryValue {
  std::optional<DWORD> startColor;
  std::optional<DWORD> endColor;
  std::vector<bxGradientStop> interior;
  bool complete = false;  // every announced stop was read
};
bxGradientLibraryValue ParseGradientLibraryValue(LPCSTR text);
