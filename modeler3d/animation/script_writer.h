// Writing an object's animation list as the OBJECT section of a script.
#pragma once

#include <cstdint>

#include "animation/script_text.h"

// 0 written, -2 when the object has no effect to write, -1 when a node of its
// list cannot be read. Lengths are written times unitScale; the frame counts
// of the intervals add up to the object's frames, remainders carried on.
int WriteObjectAnimation(ScriptTextWriter& writer, std::int16_t handle, double unitScale);

// The whole script text: the header lines, and in animation mode the IntTime
// line, the movie settings, the UNITS block of the current unit and the
// OBJECT sections of handle 0 and of every in-use object in hierarchy order.
// 1 written, 0 when an object's list cannot be read.
int ComposeAnimationScript(ScriptTextWriter& writer, const char* modelPath, const MovieSettingsRecord& movie);
