// Housekeeping of one object's animation: removing it whole, asking whether
// an object or the scene is animated, and axis points relative to the
// selection's centre.
#pragma once

#include <cstdint>

extern "C" {

// Frees the object's whole list and clears its animation fields; its record
// goes into every snapshot that holds it. undo != 0 records the object for
// undo first.
void ClearObjectAnimation(std::int16_t handle, int undo);
// The same for the current object (or the given one), its motion path erased; 1.
int AnimRebuildCurrentObject(int undo);
int AnimRebuildObject(std::int16_t handle, int undo);
// 1 when the object has a current interval or a first node.
int ObjectHasAnimation(std::int16_t handle);
// 1 when some object in use with a motion is drawn.
int HasVisibleAnimatedObject();
// The selection's centre taken from (added to) both points.
void SubtractSelectionCenter(std::int16_t handle, float first[3], float second[3]);
void AddSelectionCenter(std::int16_t handle, float first[3], float second[3]);

}  // extern "C"
