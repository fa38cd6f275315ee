// What the sound module's units share: error boxes, the data source and
// the parsed format's transfer into an object.
#pragma once

#include "sndport/sndport.h"

// Shows the module's message `code` (511-524) while error boxes are enabled.
void sndShowError(HWND owner, LONG code);
// TRUE while the object still has the module's default name (or none).
BOOL sndHasDefaultName(const sndObject* object);
void sndApplyParsed(sndObject* object, const sndParsedSound& parsed);
void CloseSource(sndObject* object, HMMIO mmio);
// The data source through which drivers read a sound's bytes from its file.
LONG sndDataSource(LONG user, LONG operation, sndObject* object, void* argument);
