// The animated-picture sources of a script's "#ROTOSCOPING" block as the
// script reader meets them.
#pragma once

#include "animation/script_text.h"

extern "C" {

// Reads the block after an IMAGE or BUFFER line for picture index of the
// picture table. Without that picture the block is passed over (1, or 0 when
// the user pressed Escape); with it, 1 when the block names a source, 0 when
// it names none.
int ReadRotoscopeImage(ScriptLineSource& source, int pictureIndex, int version);

}  // extern "C"
