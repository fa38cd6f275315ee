// The link table's entry points: checking the web addresses a presentation
// links to, and the object-set names of pages.
#pragma once

#include <platform/types.h>
#include <qnden50/objects.h>

// Called before each address is checked (index from 0, total) and once more
// with "" and the total twice; 0 cancels the check.
typedef LONG(CALLBACK* qxLinkCheckCallback)(LONG_PTR data, LPCSTR address, LONG index, LONG total);

extern "C" {

// Engine entry point 401: reserved, always 22.
QNDEN_API LONG qxLinkCheckReserved(LONG_PTR, LONG_PTR, LONG_PTR);
// Engine entry point 402. Mode 0 looks an address up: 0 good, 24 bad, 23
// never checked (2 without presentation or address). Another mode checks
// the address, or every address of the presentation when none is given:
// 0, 24 when the callback cancelled, 19 when no internet session opened.
QNDEN_API LONG qxCheckPageLinks(qxObject* presentation, LPCSTR address, LONG mode, qxLinkCheckCallback callback,
                                     LONG_PTR data);
// Engine entry point 403: the 64 names of 31 bytes of the object's page
// (entry 0 "[Default]"), made on first use; null for other objects.
QNDEN_API LPSTR qxGetSetNames(qxObject* object);
// Engine entry point 404: the index of the name (case ignored), else the
// first empty entry made to hold it; 0 for a name over 30 characters, a full
// table, no table and "[Default]".
QNDEN_API LONG qxAddSetName(qxObject* object, LPCSTR name);

}  // extern "C"
