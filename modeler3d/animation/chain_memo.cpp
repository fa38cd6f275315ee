/*
 * Caches, by object handle, results worked out from an object's animation list. The Kept and Keep
 * functions all go through MemoFor, which compares the node store's generation and the object's
 * first node with those the memo was filled under and empties it on a mismatch, so no entry
 * outlives a change of either. Returned pointers lead into the memo's own storage and should be
 * used before the next call into this cache.
 */
#include "animation/chain_memo.h"

#include <bit>
#include <utility>

#include "animation/node_store.h"

namespace {

// Kept walks per object; the oldest gives way beyond this.
constexpr std::size_t kWalksPerObject = 64;

struct WalkEntry {
  std::int32_t target = 0;
  int backward = 0;
  std::int32_t start = 0;
  GatheredWalk walk;
};

struct StateScan {
  std::int32_t target = 0;
  bool none = false;
};

struct PlanEntry {
  std::int32_t effect = 0;
  IntervalPlan plan;
};

struct ObjectMemo {
  std::uint64_t generation = 0;
  std::int32_t first = 0;
  bool haveIntervals = false;
  std::uint64_t duration = 0;  // the scene duration's bits
  std::int32_t steps = 0;
  std::vector<LocatedInterval> intervals;
  std::vector<WalkEntry> walks;
  std::size_t nextVictim = 0;
  std::vector<StateScan> scans;
  std::vector<PlanEntry> plans;
};

std::vector<ObjectMemo> memos;
std::uint64_t lastStamp = 0;

// The object's memo, emptied first when the store or the list changed; nullptr for a bad handle.
ObjectMemo* MemoFor(std::int16_t handle, std::int32_t first) {
  if (handle < 0) return nullptr;
  const auto h = static_cast<std::size_t>(handle);
  // Growing the outer vector moves the ObjectMemo entries, so a pointer to a memo's intervals does
  // not survive the first lookup of a higher handle, not even a Kept one.
  if (memos.size() <= h) memos.resize(h + 1);
  ObjectMemo& m = memos[h];
  const std::uint64_t generation = AnimNodeGeneration();
  if (m.generation != generation || m.first != first) {
    m.generation = generation;
    m.first = first;
    m.haveIntervals = false;
    m.intervals.clear();
    m.walks.clear();
    m.nextVictim = 0;
    m.scans.clear();
    m.plans.clear();
  }
  return &m;
}

}  // namespace

const std::vector<LocatedInterval>* KeptIntervals(std::int16_t handle, std::int32_t first, double duration,
                                                  std::int32_t steps) {
  const ObjectMemo* m = MemoFor(handle, first);
  // The duration is compared bit by bit, so only exactly the same double matches; 0.0 and -0.0
  // count as different.
  if (m == nullptr || !m->haveIntervals || m->duration != std::bit_cast<std::uint64_t>(duration) || m->steps != steps) {
    return nullptr;
  }
  return &m->intervals;
}

const std::vector<LocatedInterval>* KeepIntervals(std::int16_t handle, std::int32_t first, double duration,
                                                  std::int32_t steps, std::vector<LocatedInterval>&& rows) {
  ObjectMemo* m = MemoFor(handle, first);
  if (m == nullptr) return nullptr;
  m->haveIntervals = true;
  m->duration = std::bit_cast<std::uint64_t>(duration);
  m->steps = steps;
  m->intervals = std::move(rows);
  return &m->intervals;
}

const GatheredWalk* KeptWalk(std::int16_t handle, std::int32_t first, std::int32_t target, int backward,
                             std::int32_t start) {
  const ObjectMemo* m = MemoFor(handle, first);
  if (m == nullptr) return nullptr;
  for (const WalkEntry& e : m->walks) {
    if (e.target == target && e.backward == backward && e.start == start) return &e.walk;
  }
  return nullptr;
}

const GatheredWalk* KeepWalk(std::int16_t handle, std::int32_t first, std::int32_t target, int backward,
                             std::int32_t start, const GatheredWalk& walk) {
  ObjectMemo* m = MemoFor(handle, first);
  if (m == nullptr) return nullptr;
  WalkEntry* e;
  if (m->walks.size() < kWalksPerObject) {
    e = &m->walks.emplace_back();
  } else {
    // With 64 walks kept, the next one overwrites entry 0, the one after that entry 1, and so on
    // round the list.
    e = &m->walks[m->nextVictim];
    m->nextVictim = (m->nextVictim + 1) % kWalksPerObject;
  }
  e->target = target;
  e->backward = backward;
  e->start = start;
  e->walk = walk;
  // Replaces the stamp copied from the caller's walk. The counter is not reset when memos are
  // cleared, and its first value is 1, so 0 remains the mark of a walk that was not kept.
  e->walk.stamp = ++lastStamp;
  return &e->walk;
}

int KeptNoStateNodesBefore(std::int16_t handle, std::int32_t first, std::int32_t target) {
  const ObjectMemo* m = MemoFor(handle, first);
  if (m == nullptr) return -1;
  for (const StateScan& s : m->scans) {
    if (s.target == target) return s.none ? 1 : 0;
  }
  return -1;
}

void KeepNoStateNodesBefore(std::int16_t handle, std::int32_t first, std::int32_t target, bool none) {
  ObjectMemo* m = MemoFor(handle, first);
  if (m == nullptr || m->scans.size() >= kWalksPerObject) return;
  m->scans.push_back({target, none});
}

const IntervalPlan* KeptIntervalPlan(std::int16_t handle, std::int32_t first, std::int32_t effect) {
  const ObjectMemo* m = MemoFor(handle, first);
  if (m == nullptr) return nullptr;
  for (const PlanEntry& e : m->plans) {
    if (e.effect == effect) return &e.plan;
  }
  return nullptr;
}

const IntervalPlan* KeepIntervalPlan(std::int16_t handle, std::int32_t first, std::int32_t effect,
                                     IntervalPlan&& plan) {
  ObjectMemo* m = MemoFor(handle, first);
  // Unlike walks, plans do not replace older ones: past 64 the result is nullptr, and the caller's
  // plan has not been moved from.
  if (m == nullptr || m->plans.size() >= kWalksPerObject) return nullptr;
  PlanEntry& e = m->plans.emplace_back();
  e.effect = effect;
  e.plan = std::move(plan);
  return &e.plan;
}

// The swap also releases the storage, which clear() would keep.
void ClearChainMemos() { std::vector<ObjectMemo>().swap(memos); }
