// Allocation and release of engine records.
#pragma once

#include "model/records.h"

// A zero-filled record of the type's size with the code in its first word;
// null for a code the allocator does not know or when memory runs out.
void* objAlloc(DWORD type);
// Releases a record's block after every holder of a reference to it (object
// lists, previews, weak links) has let go of it. Null is ignored.
void objFreeRecord(void* record);

// Someone who keeps references to records and must drop them when one goes.
using DisposeObserver = void (*)(const void* record);
void objAddDisposeObserver(DisposeObserver observer);
// Tells the observers that a record inside a larger block is going.
void objNotifyDisposed(const void* record);
