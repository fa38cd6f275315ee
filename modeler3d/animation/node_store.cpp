/*
 * Keeps animation nodes in fixed-size pool blocks and links them into one chain per object,
 * starting at the object's animFirst. Nodes are named by index, and index 0 means none, so it ends
 * chains and the free list and also reports a failed allocation. Effects are built on top: a value
 * too long for one node runs on into continuation nodes directly after it. Access that may write
 * goes through AnimNodeAt, which bumps a generation counter, while AnimNodesForReading leaves the
 * counter alone. Releasing the store does not touch the objects, so their chain heads have to be
 * cleared as well, as AnimReset does.
 */
#include "animation/node_store.h"

#include <bit>
#include <cstring>
#include <vector>

#include "animation/anim_services.h"
#include "animation/anim_state.h"
#include "animation/chain_memo.h"
#include "animation/replay_cache.h"
#include "animation/shape_snapshots.h"
#include "animation/snapshots.h"
#include "animation/timing.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"

AnimState Animation;

double AnimTimeScale() {
  if (Animation.timeScale < 0.0001) Animation.timeScale = 0.0001;
  return Animation.timeScale;
}

namespace {

// An index splits into a block number, index >> 11, and a slot, index & 2047. Index 5000 is slot
// 904 of block 2. The assertion below keeps the shift and the block size in step.
constexpr int kBlockShift = 11;
constexpr std::int32_t kSlotMask = kNodesPerBlock - 1;
constexpr int kBlockTableStep = 64;
static_assert(kNodesPerBlock == 1 << kBlockShift);

AnimNodeStore& Store() { return Animation.nodes; }

// Bumped whenever a node may have changed; kept outside AnimState, which
// rollbacks copy whole.
std::uint64_t nodeGeneration = 1;

// The block table's address, looked up again whenever the table is made,
// grown or freed (or the store's table is another one).
struct BlockTableAddress {
  PoolHandle handle = -1;
  AnimNodeStore::Block* blocks = nullptr;
};
BlockTableAddress blockTableAddress;

void ForgetBlockTableAddress() { blockTableAddress = {}; }

AnimNodeStore::Block* Blocks() {
  BlockTableAddress& a = blockTableAddress;
  // Comparing handles catches the case where the whole animation state was replaced by a copy that
  // has a different table.
  if (a.blocks == nullptr || a.handle != Store().blockTable) {
    a.handle = Store().blockTable;
    a.blocks = reinterpret_cast<AnimNodeStore::Block*>(PoolBase(a.handle));
  }
  return a.blocks;
}

// Makes room in the block table for one more block.
bool ReserveBlockEntry() {
  AnimNodeStore& s = Store();
  ForgetBlockTableAddress();
  if (s.blockTable == -1) {
    if (PoolAlloc(kBlockTableStep, 0, sizeof(AnimNodeStore::Block), &s.blockTable) != 0) return false;
    s.blockCapacity = kBlockTableStep;
  }
  if (s.blockCount < s.blockCapacity) return true;
  const std::int32_t capacity = s.blockCapacity + kBlockTableStep;
  // The new size is in bytes. The capacity is updated only after the resize succeeds, so a failure
  // leaves the store usable as it was.
  if (PoolResize(s.blockTable, static_cast<std::uint32_t>(capacity * sizeof(AnimNodeStore::Block))) != 0) return false;
  s.blockCapacity = capacity;
  return true;
}

// Called only with an empty free list, so overwriting freeHead loses no nodes. On failure the
// block count and the free list are unchanged.
bool AddBlock() {
  AnimNodeStore& s = Store();
  if (!ReserveBlockEntry()) return false;
  PoolHandle pool = -1;
  if (PoolAlloc(kNodesPerBlock, 0, sizeof(AnimNode), &pool) != 0) return false;
  auto* nodes = reinterpret_cast<AnimNode*>(PoolBase(pool));
  const std::int32_t base = s.blockCount * kNodesPerBlock;
  for (std::int32_t slot = 0; slot < kNodesPerBlock; ++slot) {
    // Chains the new slots in rising order and ends with 0. The second block links 2048 through
    // 4095.
    nodes[slot].next = slot + 1 < kNodesPerBlock ? base + slot + 1 : 0;
  }
  Blocks()[s.blockCount] = {pool, nodes};
  // Slot 0 of the first block would be index 0, which means no node, so it is never handed out.
  s.freeHead = base == 0 ? 1 : base;
  ++s.blockCount;
  return true;
}

ObjectRecord* Object(std::int16_t handle) { return GetObjectRecord(handle); }

// The link fields in the image do not matter, as AnimInsertNode overwrites them.
bool InsertWords(std::int16_t handle, std::int32_t position, const AnimNode& image, std::int32_t* index) {
  std::int32_t words[10];
  std::memcpy(words, &image, sizeof words);
  return AnimInsertNode(handle, position, words, index) == 1;
}

}  // namespace

AnimNodeReader AnimNodesForReading() { return AnimNodeReader(Blocks(), Store().highest); }

std::uint64_t AnimNodeGeneration() { return nodeGeneration; }

void AnimNodesChanged() { ++nodeGeneration; }

extern "C" {

// Returns the index of a zero-filled node that is not yet in a chain, or 0 when no block can be
// added.
std::int32_t AnimNodeAlloc() {
  AnimNodeStore& s = Store();
  if (s.freeHead == 0 && !AddBlock()) return 0;
  // This has to come before AnimNodeAt, which refuses indexes above highest.
  if (s.freeHead > s.highest) s.highest = s.freeHead;
  const std::int32_t index = s.freeHead;
  AnimNode* node = AnimNodeAt(index);
  if (node == nullptr) return 0;
  // The next free index is stored in the node itself, so it is taken out before the node is
  // zeroed.
  s.freeHead = node->next;
  std::memset(static_cast<void*>(node), 0, sizeof *node);
  return index;
}

void AnimNodeFree(std::int32_t index) {
  AnimNode* node = AnimNodeAt(index);
  if (node == nullptr) return;
  AnimNodeStore& s = Store();
  node->next = s.freeHead;
  s.freeHead = index;
  // Lowers the limit by one at most, so highest is a bound and not a count of live nodes: freeing
  // 9 and then 10 leaves it at 9, although 9 is free too. AnimNodeAlloc raises it again when such
  // a node is reused.
  if (index == s.highest) --s.highest;
}

AnimNode* AnimNodeAt(std::int32_t index) {
  // The caller may write through the pointer.
  AnimNodesChanged();
  // Index 0 gives a null pointer, which the link code uses to detect either end of a chain.
  if (index < 1 || index > Store().highest) return nullptr;
  AnimNodeStore::Block* blocks = Blocks();
  return blocks == nullptr ? nullptr : blocks[index >> kBlockShift].nodes + (index & kSlotMask);
}

int AnimNodeRead(AnimNode* image, std::int32_t index) {
  const AnimNode* node = AnimNodesForReading().At(index);
  if (node == nullptr) return 0;
  *image = *node;
  return 1;
}

int AnimNodeWrite(const AnimNode* image, std::int32_t index) {
  // The comparison uses the reader, so an unchanged write does not advance the generation counter.
  const AnimNode* present = AnimNodesForReading().At(index);
  if (present == nullptr) return 0;
  // Writing a node's own bytes back changes nothing.
  if (std::memcmp(present, image, sizeof *image) == 0) return 1;
  *AnimNodeAt(index) = *image;
  return 1;
}

AnimNode* AnimNodeClear(AnimNode* image) {
  std::memset(static_cast<void*>(image), 0, sizeof *image);
  return image;
}

// One past the highest index, for loops that run from 1 while the index is below it.
std::int32_t AnimNodeLimit() { return Store().highest + 1; }

int AnimNodeStoreRelease() {
  AnimNodeStore& s = Store();
  // The blocks go first, because their pool handles are kept inside the table that is freed next.
  if (AnimNodeStore::Block* blocks = Blocks()) {
    for (std::int32_t b = 0; b < s.blockCount; ++b) PoolFree(&blocks[b].pool);
  }
  PoolFree(&s.blockTable);
  ForgetBlockTableAddress();
  s = AnimNodeStore{};
  AnimNodesChanged();
  return 1;
}

// Position 0 inserts at the front of the object's chain. Inserting node 9 after 5 in 5, 8 sets 5's
// next and 8's previous to 9, and 9 gets previous 5 and next 8. The position is checked before a
// node is allocated, so a bad one costs nothing.
int AnimInsertNode(std::int16_t handle, std::int32_t position, const std::int32_t words[10], std::int32_t* newIndex) {
  if (position != 0 && AnimNodeAt(position) == nullptr) return 0;
  const std::int32_t n = AnimNodeAlloc();
  if (n == 0) return 0;
  ObjectRecord* object = Object(handle);
  std::int32_t next;
  if (position != 0) {
    AnimNode* before = AnimNodeAt(position);
    next = before->next;
    before->next = n;
  } else {
    next = object->animFirst;
  }
  if (AnimNode* after = AnimNodeAt(next)) after->previous = n;
  AnimNode* node = AnimNodeAt(n);
  std::memcpy(static_cast<void*>(node), words, sizeof *node);
  // The links are set after the copy, which has just overwritten them with the caller's words.
  node->next = next;
  node->previous = position;
  if (position == 0) object->animFirst = n;
  *newIndex = n;
  return 1;
}

// A 28-byte value takes three nodes, holding 4, 20 and 4 bytes. On success *position moves to the
// last node written, so repeated calls append in order; on failure it is left alone.
int AnimAppendEffect(std::int16_t handle, std::int32_t* position, std::int32_t code, const void* value,
                     std::int32_t size, std::uint32_t flags, const EaseRecord* ease) {
  if (size < 0) return 0;
  const auto* bytes = static_cast<const std::uint8_t*>(value);
  AnimNode image{};
  image.type = code;
  image.size = size;
  image.flags = flags;
  if (size > 0) std::memcpy(image.payload, bytes, static_cast<std::size_t>(size < kEffectValueBytes ? size : kEffectValueBytes));
  if (ease != nullptr) image.SetEase(*ease);
  std::int32_t effect = 0;
  if (!InsertWords(handle, *position, image, &effect)) return 0;
  std::int32_t last = effect;
  for (std::int32_t offset = kEffectValueBytes; offset < size; offset += kContinuationValueBytes) {
    AnimNode more{};
    more.type = code;
    // Continuations carry the size of the whole value, which lets AnimReadEffect work out the node
    // count when it starts from the last node. The ease is set only on the first node.
    more.size = size;
    more.flags = flags;
    const std::int32_t n = size - offset < kContinuationValueBytes ? size - offset : kContinuationValueBytes;
    std::memcpy(more.payload, bytes + offset, static_cast<std::size_t>(n));
    std::int32_t written = 0;
    if (!InsertWords(handle, last, more, &written)) {
      // Take back this effect's nodes so the list is as it was.
      while (last != *position) {
        const std::int32_t previous = AnimNodeAt(last)->previous;
        AnimRemoveNode(handle, last);
        last = previous;
      }
      return 0;
    }
    last = written;
  }
  *position = last;
  return 1;
}

int AnimAppendEffectRec(const AnimEffectRec* record) {
  return AnimAppendEffect(record->handle, record->position, record->code, record->value, record->size, record->flags,
                          record->ease);
}

// Packs seven floats, 28 bytes, in the order that AnimReadAxisEffect unpacks: the angle, then the
// two triples.
int AnimAppendAxisEffect(std::int16_t handle, std::int32_t code, std::int32_t* position, double angle,
                         const float first[3], const float second[3], const EaseRecord* ease) {
  float value[7] = {static_cast<float>(angle), first[0], first[1], first[2], second[0], second[1], second[2]};
  return AnimAppendEffect(handle, position, code, value, sizeof value, 0, ease);
}

int AnimAppendEffect28(std::int16_t handle, std::int32_t code, std::int32_t* position, const void* value,
                       const EaseRecord* ease) {
  return AnimAppendEffect(handle, position, code, value, 28, 0, ease);
}

// Searches back from node to the nearest header for a one-float effect with this code and adds to
// it, so 10 plus a delta of 5 becomes 15; the ease argument is then unused. Without a match a new
// effect goes in after node.
int AnimAddToEffect(std::int16_t handle, std::int32_t code, std::int32_t node, double delta, const EaseRecord* ease) {
  // Only one-float effects are accumulated, so a match is always an effect node.
  for (std::int32_t i = node; i != 0;) {
    AnimNode* n = AnimNodeAt(i);
    if (n == nullptr) return 0;
    if (n->IsHeader()) break;
    if (n->type == code && n->size == kEffectValueBytes) {
      n->SetFloat(5, static_cast<float>(n->Float(5) + delta));
      return 1;
    }
    i = n->previous;
  }
  const float value = static_cast<float>(delta);
  std::int32_t position = node;
  return AnimAppendEffect(handle, &position, code, &value, sizeof value, 0, ease);
}

int AnimRemoveNode(std::int16_t handle, std::int32_t index) {
  AnimNode* node = AnimNodeAt(index);
  if (node == nullptr) return 0;
  // A node with no predecessor is the first one, so the object's head moves on instead.
  if (AnimNode* before = AnimNodeAt(node->previous)) {
    before->next = node->next;
  } else {
    Object(handle)->animFirst = node->next;
  }
  if (AnimNode* after = AnimNodeAt(node->next)) after->previous = node->previous;
  AnimNodeFree(index);
  return 1;
}

int AnimRemoveEffect(std::int16_t handle, std::int32_t index) {
  const AnimNode* node = AnimNodeAt(index);
  if (node == nullptr) return 0;
  // Expects the effect's first node. For 28 bytes this is 24, then 4, then -16, which removes two
  // continuations.
  std::int32_t remaining = node->size - kEffectValueBytes;
  std::int32_t next = node->next;
  if (AnimRemoveNode(handle, index) == 0) return 0;
  for (; remaining >= 1; remaining -= kContinuationValueBytes) {
    const AnimNode* more = AnimNodeAt(next);
    if (more == nullptr) return 0;
    // The link is read before removal, since freeing reuses the next field for the free list.
    const std::int32_t after = more->next;
    if (AnimRemoveNode(handle, next) == 0) return 0;
    next = after;
  }
  return 1;
}

// Keeps the stored size and node count, so value must supply as many bytes as the effect was
// created with.
int AnimWriteEffectValue(std::int32_t index, const void* value) {
  AnimNode* node = AnimNodeAt(index);
  if (node == nullptr) return 0;
  const auto* bytes = static_cast<const std::uint8_t*>(value);
  const std::int32_t size = node->size;
  std::memcpy(node->payload, bytes, static_cast<std::size_t>(size < kEffectValueBytes ? (size > 0 ? size : 0) : kEffectValueBytes));
  for (std::int32_t offset = kEffectValueBytes; offset < size; offset += kContinuationValueBytes) {
    node = AnimNodeAt(node->next);
    if (node == nullptr) return 0;
    const std::int32_t n = size - offset < kContinuationValueBytes ? size - offset : kContinuationValueBytes;
    std::memcpy(node->payload, bytes + offset, static_cast<std::size_t>(n));
  }
  return 1;
}

// Going forward, *index names the effect's first node and ends on its last; going backward it is
// the reverse, so the caller can step on in the same direction.
int AnimReadEffect(std::int32_t* index, void* value, EaseRecord* ease, int backward) {
  const AnimNodeReader nodes = AnimNodesForReading();
  const AnimNode* node = nodes.At(*index);
  if (node == nullptr) return 0;
  // The number of continuation nodes, rounded up: 28 gives 43 / 20 = 2, and 4 or less gives none.
  const int k = node->size >= 5 ? (node->size + 15) / 20 : 0;
  std::int32_t effect = *index;
  if (backward != 0) {
    for (int j = 0; j < k; ++j) {
      effect = node->previous;
      node = nodes.At(effect);
      if (node == nullptr) return 0;
    }
  }
  auto* bytes = static_cast<std::uint8_t*>(value);
  std::memcpy(bytes, node->payload, kEffectValueBytes);
  if (ease != nullptr) *ease = node->Ease();
  std::int32_t last = effect;
  for (int j = 0; j < k; ++j) {
    last = node->next;
    node = nodes.At(last);
    if (node == nullptr) return 0;
    // Copies full nodes even for a partly filled last one, so a 28-byte effect writes 44 bytes and
    // the buffer must have room for them.
    std::memcpy(bytes + kEffectValueBytes + kContinuationValueBytes * j, node->payload, kContinuationValueBytes);
  }
  *index = backward != 0 ? effect : last;
  return 1;
}

int AnimReadEffect28(std::int32_t* index, void* value, EaseRecord* ease, int backward) {
  const AnimNode* node = AnimNodeAt(*index);
  if (node == nullptr) return 0;
  const int k = node->size >= 5 ? (node->size + 15) / 20 : 0;
  // Room for at least two continuations keeps the 28-byte copy below within the buffer. A shorter
  // effect leaves zeros in the rest.
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(kEffectValueBytes + kContinuationValueBytes * (k > 2 ? k : 2)));
  if (AnimReadEffect(index, buffer.data(), ease, backward) == 0) return 0;
  std::memcpy(value, buffer.data(), 28);
  return 1;
}

int AnimReadAxisEffect(std::int32_t* index, float* angle, float first[3], float second[3], EaseRecord* ease,
                       int backward) {
  float value[7];
  if (AnimReadEffect28(index, value, ease, backward) == 0) return 0;
  *angle = value[0];
  for (int c = 0; c < 3; ++c) {
    first[c] = value[1 + c];
    second[c] = value[4 + c];
  }
  return 1;
}

// Returns 0 on success and -1 on failure, unlike the 1 and 0 of the node functions. The interval
// lasts as long as the scene in animation mode, and the default duration otherwise.
int AnimCreateFirstInterval(std::int16_t handle, AnimNode* work, std::int32_t* index) {
  float duration = Animation.defaultIntervalDuration;
  if (AnimationModeFlag != 0) {
    std::int32_t frames = 0;
    AnimGetSceneLength(&duration, &frames);
  }
  AnimNodeClear(work);
  work->type = kNodeLastInterval;
  work->SetFloat(5, duration);
  work->SetFloat(7, -1.0f);
  work->SetFloat(8, -1.0f);
  work->SetFloat(9, -1.0f);
  std::int32_t n = 0;
  if (!InsertWords(handle, 0, *work, &n)) return -1;
  ObjectRecord* object = Object(handle);
  object->animFirst = n;
  object->animCursor = n;
  *index = n;
  return 0;
}

void AnimReset() {
  AnimationModeFlag = 0;
  Animation.timeScale = 1.0;
  Animation.intervalCount = 0;
  Animation.currentFrame = 0;
  AnimServices().SetRenderOutputBaseName("UNTITLED");
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    ObjectRecord* object = GetObjectRecordRaw(static_cast<std::int16_t>(h));
    // The heads are cleared before the nodes are released, so that no object is left with an index
    // into the freed store.
    object->animFirst = 0;
    object->flags &= ~(kObjectAnimState24 | kObjectAnimState25);
  }
  AnimNodeStoreRelease();
  AnimSnapshotFreeAll();
  Animation.pendingEase = {};
  Animation.defaultIntervalDuration = 100.0f;
  FreeSnapshotStore();
  AnimServices().ReleaseMorphRecords(0);
  AnimServices().AnimClearPaths();
  ClearReplayCache();
  ClearChainMemos();
}

}  // extern "C"
