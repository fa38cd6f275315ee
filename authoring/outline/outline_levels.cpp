/*
 * Turns style numbers into outline levels and back; the old style picks between title pairs, so
 * level 1 from style 2 gives 3, otherwise 5.
 */
#include "outline/outline_levels.h"

namespace {
constexpr int kLevels[11] = {0, 1, 0, 1, 0, 1, 2, 3, 4, 5, 6};
}

int bxLevelOfStyle(int style, bool inTitleItem) {
  if (inTitleItem) return 0;
  return style >= 0 && style <= 10 ? kLevels[style] : 1;
}

WORD bxStyleForLevel(int level, int oldStyle) {
  if (level <= 0) return oldStyle == kStyleSubtitle ? kStylePresentationTitle : kStyleSlideTitle;
  if (level == 1) return oldStyle == kStylePresentationTitle ? kStyleSubtitle : kStyleBodyText;
  return static_cast<WORD>((level > kDeepestLevel ? kDeepestLevel : level) + 4);
}
