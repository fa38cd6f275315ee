// Writing an object's animation list as the OBJECT section of a script.
#pragma once

#include <cstdint>

#include "animation/script_text.h"

// 0 written, -2 when the object has no effect to write, -1 when a node of its
// list cannot be read. Lengths are written times unitScale; the frame counts
// of the intervals add up to the object's frames, remainders carried on.
int WriteObjectAnimation(ScriptTextWriter& writer, std::int16_t handle, double unitScale);
