// Sound data embedded in the presentation file.
#pragma once

#include <platform/types.h>

#include <string>

#include "model/records.h"

// The extension of a temporary file for embedded data of the device kind;
// for kind 4177 taken from a name ending in " (XXXX)"; empty for an unknown kind.
std::string spSoundExtension(WORD kind, const char* name);

extern "C" {
// A 32-bit count and that many bytes of the kind's data: a wave in a named
// presentation file stays there; other data goes into a temporary file.
LONG spReadEmbeddedSound(qxSound* sound, WORD kind);
}
