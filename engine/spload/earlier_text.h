// The font table of the earlier version's text records.
#pragma once

#include <platform/types.h>

#include "model/records.h"

extern "C" {
// The text context's font index for a Macintosh font given by name (case
// ignored) or, without a name, by number; "chicago" when neither is known.
// `instance` is a text instance or context.
LONG spMacFontIndex(qxObject* instance, WORD number, LPCSTR name);
}
