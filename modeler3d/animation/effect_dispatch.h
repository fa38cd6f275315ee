// Applying one effect's value to the current object or the active camera
// through the installed scene.
#pragma once

#include <cstdint>

class AnimScene;

// Effects with a value (moves, factors, angles, colour and highlight
// amounts, the cone angle); points holds point1 and point2 of the axis ones.
bool IsFullyAppliedEffect(std::int32_t kind);
void ApplyEffectValue(AnimScene& scene, std::int16_t handle, std::int32_t kind, double v, const float* points);
