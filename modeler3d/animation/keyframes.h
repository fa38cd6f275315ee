// Keyframe insertion: the current interval split at a scene frame so that
// the motion stays as it was, or the animation lengthened up to the frame.
#pragma once

#include <cstdint>

extern "C" {

// 1 on success (a frame that already ends an interval inserts nothing); 0
// when the object has no current header or a node operation fails, with
// the chain left as it was.
int InsertKeyframe(std::int16_t handle, std::int32_t frame);

}  // extern "C"
