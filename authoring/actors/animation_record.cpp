/*
 * Packs the wizard's choices into the optimizer record and lists the style numbers on offer.
 */
#include "actors/animation_record.h"

qxOptimizeRecord bxMakeAnimationRecord(LONG style, const bxAnimationOptions& options) {
  qxOptimizeRecord record{};
  record.size = kAnimationRecordSize;
  record.animationStyle = style;
  LONG flags = 0;
  if (options.textPauses) flags |= bxAnimationTextPauses;
  if (options.segmentPauses) flags |= bxAnimationSegmentPauses;
  if (options.animateCharts) flags |= bxAnimationCharts;
  if (options.optimize) flags |= bxAnimationOptimize;
  // The default options give 0x1 + 0x4 + 0x8 = 0xD.
  record.animationFlags = flags;
  return record;
}

std::vector<LONG> bxOfferedAnimationStyles(BOOL hasMasters) {
  std::vector<LONG> styles;
  // With masters the list holds styles 1 to 18; without them it starts at 2 and holds 17.
  for (LONG style = hasMasters ? kMasterDefaultsStyle : kMasterDefaultsStyle + 1; style <= kAnimationStyleCount;
       ++style)
    styles.push_back(style);
  return styles;
}
