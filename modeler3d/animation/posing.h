// Posing an animated object at a scene frame: the object is brought to the
// start of the interval that holds the frame from its start state (or back
// from its end state), and that interval's effects are applied at the
// elapsed fraction. Operations answer 1 on success and 0 on failure.
#pragma once

#include <cstdint>

extern "C" {

int AnimPoseObjectAtFrame(std::int16_t handle, std::int32_t position, double sceneDuration, std::int32_t sceneSteps);
int AnimReplayToInterval(std::int16_t handle, std::int32_t target, int backward, int* meshChanged);
// The object must be the current object; meshChanged is set to 1 when a
// texture morph was applied.
int ApplyIntervalEffects(std::int16_t handle, double t, std::int32_t first, int* meshChanged);

}  // extern "C"
