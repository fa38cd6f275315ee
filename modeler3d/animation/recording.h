// Recording interactive changes made in animation mode: each change becomes
// an effect of the interval that ends at the current frame, and in edit
// mode 0 its inverse opens the next interval so later keyframes keep their
// values. Structural changes go into the start-state records.
#pragma once

#include <cstdint>

#include "animation/anim_node.h"
#include "images/file_path.h"

inline constexpr int kRecordValues = 7;

extern "C" {

// values holds seven numbers (0 where the code needs fewer).
void AnimRecordChange(int code, std::int16_t handle, const double values[kRecordValues]);
// 0 done, -1 failure or no current frame, -2 a target metamorphosis is
// already in the interval.
int AnimRecordEffect(int code, std::int16_t handle, const void* value, std::int32_t size, std::uint32_t flags);
int AnimAppendInverse(std::int16_t handle, std::int32_t header, int code, const void* value, std::int32_t size,
                      std::uint32_t flags, const EaseRecord* ease);
void AnimDefaultEase(int code, EaseRecord* ease);
int AnimEnsureFirstInterval(std::int16_t handle);
int AnimPropagateEffect(std::int16_t handle, std::int32_t node, int code);
// The value of the way back from a target metamorphosis whose inverse opens
// the interval of header next: the last target before it, else the file the
// object's first shape copy is named for, else (with the object-file option)
// the object saved as a new file in the program's "models\\" folder, never
// over an existing one. value is the new target in, the way back out; size
// becomes its size. 1, or 0 when there is none or a step fails.
int AnimTargetMorphInverse(std::int16_t handle, std::int32_t next, FilePath* value, std::int32_t* size);
// Stores a geometry change left pending (flag 0x1000000): at frame 1 as the
// first shape copy, at a later frame as the file of the current interval's
// target metamorphosis, which is written only inside the program's models
// folder (none: it stays pending). 1, or 0 when it cannot be stored; the
// second form does it for every object in use.
int AnimCapturePendingGeometry(std::int16_t handle);
int AnimCaptureAllPendingGeometry();
int AnimSnapshotObject(std::int16_t handle);
int AnimNearZero(double x);
// Sets an object attribute (codes of SetObjectAttr) in both end states, so
// that it holds at every frame; 0.
int AnimRecordObjectValue(std::int16_t handle, int code, const void* value, int extra);
// Records attribute 37, the low 12 bits of the object's state word; 1.
int AnimRecordObjectFlags(std::int16_t handle);

}  // extern "C"
