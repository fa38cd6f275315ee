// Animation timing: interval durations (in duration units) turned into
// seconds and frames through the frame rate and the time scale, the scene
// length, and the interval that holds a frame.
#pragma once

#include <cstdint>

extern "C" {

// 0 with the longest object duration and the scene's frame count; 1 (outputs
// untouched) outside animation mode.
int AnimGetSceneLength(float* duration, std::int32_t* frames);
float AnimObjectDuration(std::int16_t handle, std::int32_t* frames, float* duration);
void AnimCountIntervals();
int AnimLocateInterval(std::int16_t handle, std::int32_t position, double sceneDuration, std::int32_t sceneSteps);
int AnimLocateAll(std::int32_t position, double sceneDuration, std::int32_t sceneSteps);
int AnimRecomputeTiming(float seconds);
double AnimDurationToFramesF(double duration);
int AnimFramesToDuration(std::int32_t frames, float* duration);
int AnimSecondsToFrameNumber(double seconds, std::int32_t* frame, int addOne);
int AnimFrameToSeconds(std::int32_t frames, double* seconds, int oneDecimal);
int AnimFitObjectToFrames(std::int16_t handle, int unused, std::int32_t frames);

}  // extern "C"
