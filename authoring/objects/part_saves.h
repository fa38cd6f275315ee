// Saves of one object of a presentation to a file of its own.
#pragma once

#include <qnden50/files.h>

// The object (with its container) as an object file (operation 1107); the
// value goes with the request, the settings to the engine.
LONG SaveObjectToFile(qxObject* object, LPCSTR fileName, LONG_PTR value, const qxPresentationSettings* settings);
// A chart's data as a datasheet file (operation 1110).
LONG SaveDatasheetToFile(qxObject* object, qxObject* container, LPCSTR fileName);
