// The animation engine's global state and its node store. Animation mode
// itself is the geometry core's AnimationModeFlag.
#pragma once

#include <cstdint>

#include "animation/anim_node.h"
#include "geometry/pools.h"

struct AnimNodeStore {
  struct Block {
    PoolHandle pool;
    AnimNode* nodes;
  };
  PoolHandle blockTable = -1;  // pool of Block entries
  std::int32_t blockCapacity = 0;
  std::int32_t blockCount = 0;
  std::int32_t highest = 0;   // valid indices are 1..highest
  std::int32_t freeHead = 0;  // free list linked through AnimNode::next
};

struct AnimState {
  double timeScale = 1.0;  // percentage factor between duration units and seconds
  std::int32_t intervalCount = 0;
  bool evaluationValid = true;
  std::int32_t currentFrame = 1;
  std::uint8_t editMode = 0;  // 0: a change holds for the current interval; 1: it carries on
  float defaultIntervalDuration = 100.0f;
  EaseRecord pendingEase{};
  bool showPaths = true;
  bool textureMorphFilesLocated = false;
  bool pathsCancelled = false;  // the views' interruption of a motion-path computation
  std::int16_t snapshotFirstObject = -1;  // the first top-level object as the snapshots see it
  AnimNodeStore nodes;
};

extern AnimState Animation;

// The time scale, raised to 0.0001 (and stored back) when below it.
double AnimTimeScale();
