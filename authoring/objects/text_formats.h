// Applying a text format so that only what changes is written, and merging
// a format into the document's current one.
#pragma once

#include <qnden50/text.h>

// The write block of a requested format against the object's: the entries
// the request gives (state 1) whose value differs from the object's or is
// not uniform there, the style entry (written first on its own) left out.
// Measures compare through the engine, the bullet text as text, colours
// byte for byte. FALSE when nothing is to be written.
BOOL TextFormatChanges(const qxTextFormat& current, const qxTextFormat& requested, qxTextFormat& write);
// Writes the requested format's style entry alone when it changes, then the
// differing entries; the engine's status.
LONG ApplyTextFormat(qxObject* object, const qxTextFormat& requested);
// Every entry the format gives becomes given in the current format with its value.
void MergeTextFormat(qxTextFormat& current, const qxTextFormat& format);
