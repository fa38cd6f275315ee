// Bevel layers: the side walls of one outline group built layer by layer
// from the working profile. Each layer moves every edge of the current
// outline by the layer's step, joins it to its moved copy with a triangle or
// quadrilateral face and builds the moved outline, where the next layer starts.
#pragma once

#include <cstdint>

#include "animation/solid_faces.h"
#include "solids/bevel_results.h"

struct BevelProfileEntry {
  float angle;     // radians from the outline plane; -1.5708 a straight extrusion
  float distance;  // the step's length in model units
};

inline constexpr int kBevelMaxLayers = 75;
// Faces and final regions one object may make over all groups and passes.
inline constexpr std::uint32_t kBevelElementLimit = 16383;

// The working profile of the bevel in progress, scaled and mirrored in place.
extern BevelProfileEntry WorkingProfile[kBevelMaxLayers];
extern std::int16_t WorkingLayerCount;

// Bevels the current polygon range of the current object: 0 done (also when
// the group has no plane); -1 cancelled; -3 no outline record memory; -5 too
// many elements or crossing faces; -8 the outline intersects itself; -9 face
// merging failed; -4 the kernel's face limit; -12 a loop of more than 1000
// nodes; -5, -12, -13 or -14 when the moved outline cannot be built in five
// attempts. The first pass records a
// new entry keyed by the group's first polygon; the second fills entry's
// slots 2 and 3.
int BevelOutlineGroup(std::int16_t layerCount, int orientation, BevelResultTable* table, std::uint32_t* counter,
                      int secondPass, BevelResultEntry* entry);
