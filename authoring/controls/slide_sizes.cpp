#include "controls/slide_sizes.h"

#include <platform/user.h>

namespace {

constexpr LONG kInch = 65536;

}  // namespace

bxSlideSizeTable& bxSlideSizePresets() {
  static bxSlideSizeTable table{{
      {0, 49316, 1, 6 * kInch, 9 * kInch},
      {1, 49315, 1, 480597, 11 * kInch},
      {2, 49304, 1, 17 * kInch / 2, 11 * kInch},
      {3, 49305, 1, 17 * kInch / 2, 14 * kInch},
      {4, 49306, 1, 541833, 766307},
      {5, 49307, 1, 469589, 663100},
      {6, 49308, 1, 11 * kInch, 17 * kInch},
      {7, 49317, 3, 0, 0},
      {8, 49312, 3, 0, 0},
      {9, 49309, 3, 640, 480},
      {10, 49310, 3, 800, 600},
      {11, 49311, 3, 1024, 768},
      {12, 49313, 3, 634, 328},
      {13, 49314, 3, 634, 372},
  }};
  return table;
}

void bxFillScreenSizePreset() {
  bxSlideSizePreset& screen = bxSlideSizePresets()[kSlideSizeScreen];
  screen.width = ::GetSystemMetrics(SM_CXSCREEN);
  screen.height = ::GetSystemMetrics(SM_CYSCREEN);
}

BOOL bxSlideSizePresetName(LONG code, CString& name) {
  for (const bxSlideSizePreset& row : bxSlideSizePresets()) {
    if (row.code != code) continue;
    name.LoadString(row.nameId);
    return TRUE;
  }
  return FALSE;
}
