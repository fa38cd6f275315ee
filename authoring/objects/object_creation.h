// Creating, inserting, moving, duplicating and hit-testing engine objects
// with the insert requests the program fills, and the capability queries.
#pragma once

#include <qnden50/objects.h>
#include <qnden50/views.h>

// Page kinds of AddNewPage: the walk kinds of their lists.
constexpr LONG kPageKindSlide = 7;
constexpr LONG kPageKindMaster = 8;
constexpr LONG kPageKindPrintMaster = 9;

LONG AddNewObject(qxObject* container, DWORD type, qxObject** out);
LONG AddNewObjectAt(qxObject* container, DWORD type, LONG placement, qxObject* reference, qxObject** out);
LONG AddNewObjectPlacement(qxObject* container, DWORD type, LONG placement, qxObject** out);
// A slide, master page or print master by page kind (7, 8, 9), named when a
// name is given; 3 for any other kind, without asking the engine.
LONG AddNewPage(qxObject* presentation, LONG pageKind, LONG placement, qxObject* reference, qxObject** out,
                LPCSTR name);
// A text item (264) goes into the container's text context (relation
// 1032); anything else into the container.
LONG AddNewRelatedObject(qxObject* container, DWORD type, LONG placement, qxObject* reference, qxObject** out);
LONG AddNotesPage(qxObject* page);
LONG AddSharedRecord(qxObject* container, qxObject** out);
// A pictograph made from the source object, inserted into the container.
LONG CreatePictograph(qxObject* container, qxObject** out, qxObject* source);
LONG InsertObjectMode0(qxObject* container, qxObject* object);
LONG InsertObjectMode2(qxObject* container, qxObject* object);
LONG InsertObjectAt(qxObject* container, qxObject* object, LONG placement, qxObject* reference);
LONG MoveObjectAt(qxObject* object, LONG placement, qxObject* reference);
LONG MoveObjectPlacement(qxObject* object, LONG placement, qxObject* reference);
// A copy of the object in the container (engine #10 with an empty name).
LONG DuplicateInto(qxObject* container, qxObject* object, qxObject** out);

// The items of the page at the point (x, y) of a page drawn in `pageRect`:
// masters (a), inner items (c) and masters only (b) as the engine's request
// takes them.
LONG HitTestItems(qxObject* page, qxObject* viewPort, const RECT& pageRect, LONG x, LONG y, LONG modeA, LONG modeB,
                  qxObject** out, LONG modeC);
// The same with an area of the caller's (a point when right is 0x7FFFFFFF).
LONG HitTestItemsAt(qxObject* page, qxObject* viewPort, const RECT& pageRect, const RECT& area, LONG modeA,
                    qxObject** out);

// The mask narrowed to what the object, or every member of a list, can do; 0 when the engine fails.
DWORD QueryCapabilities(qxObject* object, LONG query, DWORD mask);
BOOL SupportsAll(qxObject* object, LONG query, DWORD mask);
