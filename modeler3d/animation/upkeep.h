// Start-state upkeep for structural edits: dissolved groups, deleted models
// and lights are mirrored in the start-state records, so that the next
// evaluated frame does not bring back what the user removed.
#pragma once

#include <cstdint>

extern "C" {

// The current object, a group being dissolved, passes its snapshot
// transform on to its children, which join the top level.
void AnimFoldGroupIntoChildren();
// The current model (and part) was deleted.
void AnimModelDeleted();
void AnimLightDeleted(std::int16_t handle);
// 0, or -1 when the object is not a light.
int AnimRefreshLightSnapshot(std::int16_t handle);
// Every object posed at the frame position with recording held off.
void AnimEvaluateAll(std::int32_t position, double duration, std::int32_t steps, int redraw);
// The reduced view zoom, switched off while camera records are copied:
// answers (and stores in previous) whether it was on.
int AnimSuspendReducedZoom(int* previous);
// Switches it on again when previous says it was; 0.
int AnimRestoreReducedZoom(int previous);

}  // extern "C"
