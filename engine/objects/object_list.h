// Object lists: live views of selections and walks, and owned pointer lists
// that never keep a member that has been freed.
#pragma once

#include <vector>

#include "model/records.h"

qxObjectList* objListNew();
void objListDestroy(qxObjectList* list);
qxObject* objListFirst(qxObjectList* list);
qxObject* objListLast(qxObjectList* list);
qxObject* objListNext(qxObjectList* list, qxObject* member);
qxObject* objListPrev(qxObjectList* list, qxObject* member);
// 1-based place of the member, 0 when absent.
LONG objListFind(qxObjectList* list, qxObject* member);
// Pointer lists only: 0, 4 for another kind, 19 without memory.
LONG objListAddHead(qxObjectList* list, qxObject* member);
LONG objListAddTail(qxObjectList* list, qxObject* member);
// Inserts before the member at a 1-based place; 0 = front, -1 = after the last.
LONG objListInsertBefore(qxObjectList* list, LONG place, qxObject* member);
// Removes the member; 8 when it is not one.
LONG objListRemove(qxObjectList* list, qxObject* member);
// A copy: with `snapshot` a pointer list of the members, else the same kind.
qxObjectList* objListCopy(qxObjectList* source, bool snapshot);
// Calls back for each member in order; the first non-zero result stops.
using ListCallback = LONG (*)(LONG index, qxObject* member, void* user);
LONG objListForEach(qxObjectList* list, ListCallback callback, void* user);
LONG objListForEachOfType(qxObjectList* list, ListCallback callback, DWORD type, bool byClass, void* user);
// A kind 1 list's stored walk: container and iterator.
void objListSetWalk(qxObjectList* list, qxObject* container, const qxIterator& walk);
// The objects a handle names: none, the object itself, or a list's members in order.
std::vector<qxObject*> objListMembers(qxObject* object);
