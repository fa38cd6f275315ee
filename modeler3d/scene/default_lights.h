// The scene's default lighting: the ambient object (handle 0) and one bulb
// light at a fixed place; and the world-space copies of every light's
// position and target.
#pragma once

#include <cstdint>

// Red, green and blue level of the ambient light, in percent.
extern std::uint16_t AmbientLevels[3];

// Creates the default bulb light and turns object 0 into the ambient object;
// 0, or the failure of CreateLight (-1) with nothing changed.
int CreateAmbientLight();
// Recomputes every light's world position and target from the objects' matrices.
void UpdateLightTransforms();
