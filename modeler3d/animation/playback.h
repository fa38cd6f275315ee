// Playback preparation, the end state and the interval cursors: objects go
// back to their start state for forward rendering, their present state
// becomes the interval base for backward rendering, and after playback
// they return to the state after their last interval.
#pragma once

#include <cstdint>

extern "C" {

void RetimeFirstIntervals(double total, std::int32_t count);
void PlaceCursorsAtEnd(double multiplier);
int LocateTextureMorphFiles();
int PrepareScenePlayback();
int PrepareObjectPlayback(std::int16_t handle);
int CaptureIntervalBases();
int RestoreObjectEndState(std::int16_t handle);

}  // extern "C"
