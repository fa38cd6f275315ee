// The animation styles of the Animation Wizard: entry transitions given to a
// page's items by category, and their entries laid out one after another.
#pragma once

#include "model/records.h"

// The optimizer's notice batch: a record still carrying this mark is unchanged.
constexpr LONG kBatchUnchanged = 13567;

// Style 1 copies the master items' transitions; 2 to 18 take rows of the style table.
constexpr LONG kFirstAnimationStyle = 1;
constexpr LONG kLastAnimationStyle = 18;

// Option bits of the style (the optimize record's word 23).
namespace anim_option {
constexpr LONG kTextPauses = 0x1;
constexpr LONG kChartPauses = 0x2;
constexpr LONG kAnimateCharts = 0x4;
constexpr LONG kOptimizeTimelines = 0x8;
}  // namespace anim_option

// Whether the item's entry or exit effect moves it on the timeline.
inline bool objItemAnimates(const qxItem* item) {
  return (item->entry.pattern != nullptr && item->entry.start != item->entry.end) ||
         (item->exit.pattern != nullptr && item->exit.end != item->exit.start);
}

extern "C" {

// With an item, only that item is styled. TRUE when the page changed.
BOOL optApplyAnimationStyle(qxPresentation* presentation, qxPage* page, qxItem* item, LONG style, BOOL textPauses,
                            BOOL animateCharts, BOOL chartPauses, BOOL optimizeTimelines);

}  // extern "C"
