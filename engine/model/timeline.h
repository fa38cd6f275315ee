// An item's span on its slide's timeline (0 to 32000) and the spans of the
// groups around it.
#pragma once

#include "model/records.h"

constexpr LONG kTimelineEnd = 32000;

// The page's duration in milliseconds: its own, else its master's, else 15000.
LONG objPageDuration(const qxPage* page);

struct qxSpan {
  LONG entryStart;
  LONG entryEnd;
  LONG exitStart;
  LONG exitEnd;
};

qxSpan objGetItemSpan(const qxItem* item);
// Sets the item's span, carrying a group's members along, then recomputes
// its enclosing groups; returns the outermost group reached (or the item).
qxItem* objSetItemFrame(qxItem* item, LONG entryStart, LONG entryEnd, LONG exitStart, LONG exitEnd);
// Recomputes the span of each group enclosing the item from its members;
// returns the outermost group reached, or null at top level.
qxItem* objUpdateGroupBounds(qxItem* item);
