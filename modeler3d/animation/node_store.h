// The global store of animation nodes and the list operations on an object's
// animation list. Node indices are 32-bit, 0 none; operations answer 1 for
// success and 0 for failure unless said otherwise.
#pragma once

#include <cstdint>

#include "animation/anim_node.h"
#include "animation/anim_state.h"

// One effect to append, for callers that build it as a record.
struct AnimEffectRec {
  std::int16_t handle;
  std::int32_t* position;
  std::int32_t code;
  const void* value;
  std::int32_t size;
  std::uint32_t flags;
  const EaseRecord* ease;
};

// The store as walks that only read see it: the same answers as AnimNodeAt,
// without a call a node; good until a node is allocated or freed or the
// store is released.
class AnimNodeReader {
 public:
  AnimNodeReader(const AnimNodeStore::Block* blocks, std::int32_t highest) : blocks_(blocks), highest_(highest) {}
  const AnimNode* At(std::int32_t index) const {
    if (index < 1 || index > highest_ || blocks_ == nullptr) return nullptr;
    return blocks_[index / kNodesPerBlock].nodes + index % kNodesPerBlock;
  }

 private:
  const AnimNodeStore::Block* blocks_;
  std::int32_t highest_;
};

AnimNodeReader AnimNodesForReading();
// Changes whenever a node may have changed (AnimNodeAt hands out a writable
// node, so it counts as a change; its pointer is written through before the
// next pose, never kept past one): what is derived from the nodes is good
// while it stays the same.
std::uint64_t AnimNodeGeneration();
// For code that writes the store's blocks other than through its operations.
void AnimNodesChanged();

extern "C" {

std::int32_t AnimNodeAlloc();
void AnimNodeFree(std::int32_t index);
AnimNode* AnimNodeAt(std::int32_t index);
int AnimNodeRead(AnimNode* image, std::int32_t index);
int AnimNodeWrite(const AnimNode* image, std::int32_t index);
AnimNode* AnimNodeClear(AnimNode* image);
std::int32_t AnimNodeLimit();
int AnimNodeStoreRelease();

int AnimInsertNode(std::int16_t handle, std::int32_t position, const std::int32_t words[10], std::int32_t* newIndex);
int AnimAppendEffect(std::int16_t handle, std::int32_t* position, std::int32_t code, const void* value,
                     std::int32_t size, std::uint32_t flags, const EaseRecord* ease);
int AnimAppendEffectRec(const AnimEffectRec* record);
int AnimAppendAxisEffect(std::int16_t handle, std::int32_t code, std::int32_t* position, double angle,
                         const float first[3], const float second[3], const EaseRecord* ease);
int AnimAppendEffect28(std::int16_t handle, std::int32_t code, std::int32_t* position, const void* value,
                       const EaseRecord* ease);
int AnimAddToEffect(std::int16_t handle, std::int32_t code, std::int32_t node, double delta, const EaseRecord* ease);
int AnimRemoveNode(std::int16_t handle, std::int32_t index);
int AnimRemoveEffect(std::int16_t handle, std::int32_t index);
int AnimWriteEffectValue(std::int32_t index, const void* value);
// value must hold 4 + 20 x (continuations) bytes.
int AnimReadEffect(std::int32_t* index, void* value, EaseRecord* ease, int backward);
int AnimReadAxisEffect(std::int32_t* index, float* angle, float first[3], float second[3], EaseRecord* ease,
                       int backward);
int AnimReadEffect28(std::int32_t* index, void* value, EaseRecord* ease, int backward);
// 0, or -1 on failure.
int AnimCreateFirstInterval(std::int16_t handle, AnimNode* work, std::int32_t* index);
void AnimReset();

}  // extern "C"
