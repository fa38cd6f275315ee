// The interactions of a text item's text ranges: an array of interaction
// records in the item's text record, each found by the link identifier
// that the text engine keeps on its range.
#pragma once

#include <span>

#include "model/records.h"

// The range interactions' slots; empty when the text has none.
std::span<qxInteraction*> objRangeInteractions(const qxTextRecord* text);
// The last empty slot, or one more at the end; null without memory.
qxInteraction** objNewRangeSlot(qxTextRecord* text);
void objFreeRangeInteractions(qxTextRecord* text);

// A text item whose text instance has an editor window.
bool objTextEditedInPlace(const qxItem* item);

// The slot an interaction entry point addresses (see qxGetInteraction): the
// item's own, or for a text item with a text instance (edited in place when
// needEditor is set) the one of the selected range; null without one and
// without a create or remove request, or when memory runs out.
qxInteraction** objInteractionSlot(qxItem* item, BOOL create, BOOL needEditor, BOOL remove);
