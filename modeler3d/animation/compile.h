// Compiling an object's animation into its normal form: repeated effects of
// one channel folded into one, the rotations of an interval re-keyed as one,
// colour, highlight and cone-angle changes held to their ranges, and the
// state after the last interval stored as the object's end state. The live
// scene is left exactly as it was found.
#pragma once

#include <cstdint>

#include "animation/anim_node.h"
#include "geometry/matrix4.h"

extern "C" {

int AnimCompileAllObjects();
// 1 when compiled or nothing to do, 0 when a node could not be read (the
// changed bit then stays set).
int AnimCompileObject(std::int16_t handle);
int AnimApplyChannelValue(std::int16_t handle, std::int32_t id, double value, Matrix4* working);
int AnimMergeChannelEffects(std::int16_t handle, std::int32_t id, std::int32_t node, Matrix4* working);
// value must hold the effect's size rounded up to whole continuation nodes.
int AnimTakeEffect(std::int16_t handle, std::int32_t* index, void* value, EaseRecord* ease);
int AnimCollapsePageEffects(std::int16_t handle, std::int32_t* position);
void Mat4SetIdentity(float* m);

}  // extern "C"

// Compares the line a->b with c->d: 0 different lines, 1 the same line and
// direction, 2 the same line reversed; directions within the tolerance in
// degrees count as parallel.
int AnimSameAxis(const float first[6], const float second[6], double toleranceDegrees);
