// The library files go only through the engine's load (#30) and save (#31):
// a file of one object, read with the active presentation as its owner.
#pragma once

#include <platform/afx/string.h>
#include <qnden50/objects.h>

// The object the file holds (for operation 1111 put into `owner`); null
// when it does not load. The engine reports nothing itself.
qxObject* LoadLibraryFile(const CString& path, LONG operation, qxObject* owner);
BOOL SaveLibraryFile(CString& path, LONG operation, qxObject* object, qxObject* owner);
