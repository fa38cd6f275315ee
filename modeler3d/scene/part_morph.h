// The part morph: an object's surface part blended towards the part stored in
// an object file, as the keyframe engine's metamorph verb asks. The morph
// stores of vertex morphs are created only by opening a morph file, which
// nothing does, so their entry points find no morphs.
#pragma once

#include <cstdint>

#include "images/file_path.h"

// Blends the object's part entries a fraction t of the way to the file's; 1
// on success, 0 when the file cannot be read or the parts do not match.
int MorphPartFromFile(std::int16_t object, double t, FilePath path);
// The blend of a part value on one of two fixed non-linear scales (1 falling,
// 2 rising); 1 with out written, 0 when a value lies off the scale.
int InterpolateOnScale(float from, float to, float t, float* out, int scale);
// Without morph stores no morph record is written or found: 0.
int WriteMorphRecord(std::int16_t object, std::int32_t morph);
int ReadMorphRecord(std::int32_t storedIndex, std::int16_t object);
// 1 when a morph file was open, which never happens: 0.
int MorphFileClose();
