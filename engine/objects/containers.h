// Shared steps of the container entry points.
#pragma once

#include "model/records.h"

// The object's container, or null.
qxObject* objGetContainer(qxObject* object);
// The page of an item, a page itself, else null.
qxPage* objGetPage(qxObject* object);
// The presentation above an object, climbing containers; null when none.
qxPresentation* objFindPresentation(qxObject* object);
// Turns a placement into an insertion mode and anchor; 0 or 4.
LONG objPlacementToMode(qxObject* container, const qxPlacement* placement, DWORD expected, bool classOnly,
                        LONG* mode, qxObject** anchor);
