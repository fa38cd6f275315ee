// The animation as it stood before a merging script read: the node store
// node for node, the animation state and every object's list fields, so that
// a failed or cancelled read can put all of it back.
#pragma once

#include <cstdint>
#include <vector>

#include "animation/anim_state.h"

class KeptAnimation {
 public:
  // Takes the present animation.
  void Capture();
  // Puts the captured animation back: blocks the read added are freed, nodes
  // and free list are as they were, and objects added since have no list.
  void Restore();

 private:
  struct ObjectFields {
    std::int32_t first;
    std::int32_t cursor;
    float value;
    std::int16_t indexA;
    std::int16_t indexB;
    std::uint32_t animFlags;
  };
  AnimState state_;
  std::vector<AnimNode> nodes_;
  std::vector<ObjectFields> objects_;
};
