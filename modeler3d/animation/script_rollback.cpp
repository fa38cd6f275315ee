/*
 * Keeps a flat copy of the node store, the animation state and the list fields by object handle,
 * and later writes them back. Capture joins the blocks in table order, and Restore relies on that
 * order to find where each block's nodes begin. Restore needs an earlier Capture, since block
 * count, nodes and fields all come from it.
 */
#include "animation/script_rollback.h"

#include <algorithm>

#include "animation/node_store.h"
#include "geometry/object_store.h"

namespace {

// The flag bits that belong to an object's list; Restore leaves the object's other flags as they
// are.
constexpr std::uint32_t kListFlags = kObjectAnimState24 | kObjectAnimState25 | kObjectAnimState27;

AnimNodeStore::Block* Blocks(const AnimNodeStore& store) {
  return store.blockTable == -1 ? nullptr : reinterpret_cast<AnimNodeStore::Block*>(PoolBase(store.blockTable));
}

}  // namespace

void KeptAnimation::Capture() {
  state_ = Animation;
  nodes_.clear();
  const AnimNodeStore& store = Animation.nodes;
  if (AnimNodeStore::Block* blocks = Blocks(store)) {
    for (std::int32_t b = 0; b < store.blockCount; ++b)
      nodes_.insert(nodes_.end(), blocks[b].nodes, blocks[b].nodes + kNodesPerBlock);
  }
  objects_.clear();
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord* o = GetObjectRecordRaw(static_cast<std::int16_t>(h));
    objects_.push_back(o == nullptr ? ObjectFields{}
                                    : ObjectFields{o->animFirst, o->animCursor, o->animValue, o->animIndexA,
                                                   o->animIndexB, o->flags & kListFlags});
  }
}

void KeptAnimation::Restore() {
  AnimNodesChanged();
  AnimNodeStore& store = Animation.nodes;
  const AnimNodeStore& kept = state_.nodes;
  if (AnimNodeStore::Block* blocks = Blocks(store)) {
    // Added blocks are freed while the live count still tells how many there are: with 2 kept and
    // 5 live, blocks 2, 3 and 4 go.
    for (std::int32_t b = kept.blockCount; b < store.blockCount; ++b) PoolFree(&blocks[b].pool);
    for (std::int32_t b = 0; b < kept.blockCount && b < store.blockCount; ++b)
      std::copy(nodes_.begin() + b * kNodesPerBlock, nodes_.begin() + (b + 1) * kNodesPerBlock, blocks[b].nodes);
  }
  // The block table keeps the size it grew to.
  const std::int32_t capacity = store.blockCapacity;
  const PoolHandle table = store.blockTable;
  Animation = state_;
  // Without a table at capture the present one goes entirely; otherwise the kept capacity would
  // understate a table that has grown since.
  if (kept.blockTable == -1 && table != -1) {
    PoolHandle unused = table;
    PoolFree(&unused);
  } else {
    Animation.nodes.blockCapacity = capacity;
  }
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    ObjectRecord* o = GetObjectRecordRaw(static_cast<std::int16_t>(h));
    if (o == nullptr) continue;
    const ObjectFields f = h < objects_.size() ? objects_[h] : ObjectFields{};
    o->animFirst = f.first;
    o->animCursor = f.cursor;
    o->animValue = f.value;
    o->animIndexA = f.indexA;
    o->animIndexB = f.indexB;
    o->flags = (o->flags & ~kListFlags) | f.animFlags;
  }
}
