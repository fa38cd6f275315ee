// What the records and the media loader ask of the show a presentation's
// show link names. Both lie below the show engine, so the show registers
// these calls as it starts a show; a link is only ever set by such a start.
#pragma once

#include "model/records.h"

struct ShowLinkCalls {
  void (*endShow)(void* show);
  // Whether the show counts the slides each medium is used on (full-screen shows do).
  BOOL (*countsMediaUse)(void* show);
  // Whether the show has gone past the item: its slide lies behind, or its exit is over.
  BOOL (*itemPassed)(void* show, const qxItem* item);
};

// Null restores the calls of no show: nothing to end, count or pass.
void objSetShowLinkCalls(const ShowLinkCalls* calls);
const ShowLinkCalls& objShowLinkCalls();
