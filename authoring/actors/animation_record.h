// The Animation Wizard's choice as the engine's optimizer record: one of
// eighteen ready-made animation styles for the whole presentation and four
// option flags; no optimisation switch is set.
#pragma once

#include <qnden50/editing.h>

#include <vector>

inline constexpr LONG kAnimationRecordSize = 92;
// Style n is named by string kAnimationStyleStrings + n - 1.
inline constexpr UINT kAnimationStyleStrings = 52006;
inline constexpr LONG kMasterDefaultsStyle = 1;
inline constexpr LONG kAnimationStyleCount = 18;

enum bxAnimationFlag : LONG {
  bxAnimationTextPauses = 0x1,
  bxAnimationSegmentPauses = 0x2,
  bxAnimationCharts = 0x4,
  bxAnimationOptimize = 0x8,
};

struct bxAnimationOptions {
  BOOL textPauses = TRUE;
  BOOL animateCharts = TRUE;
  BOOL segmentPauses = FALSE;
  BOOL optimize = TRUE;
};

qxOptimizeRecord bxMakeAnimationRecord(LONG style, const bxAnimationOptions& options);
// The styles the list offers, in order: the master defaults (1) only for a
// presentation with masters, then 2 to 18.
std::vector<LONG> bxOfferedAnimationStyles(BOOL hasMasters);
