#include "geometry/object_hierarchy.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "geometry/element_table.h"
#include "geometry/object_store.h"

std::int16_t WorldReferenceObject = -1;

std::int16_t LastTopLevelObject() {
  std::int16_t last = FirstRootObject;
  for (std::uint32_t steps = 0; last != -1 && steps <= ObjectTable.count; ++steps) {
    const std::int16_t next = GetObjectRecord(last)->nextSibling;
    if (next == -1) break;
    last = next;
  }
  return last;
}

std::int16_t GetParentHandle(std::int16_t handle) {
  std::int16_t node = handle;
  // Bounded by the object count so that a damaged chain cannot loop forever.
  for (std::uint32_t steps = 0; steps <= ObjectTable.count; ++steps) {
    const std::int16_t back = GetObjectRecord(node)->backLink;
    if (back == -1) return -1;
    if (GetObjectRecord(back)->firstChild == node) return back;
    node = back;
  }
  return -1;
}

std::int16_t GetParentHandle(const ObjectRecord* record) {
  const std::int16_t back = record->backLink;
  if (back == -1) return -1;
  const ObjectRecord* predecessor = GetObjectRecord(back);
  if (predecessor->firstChild != -1 && GetObjectRecord(predecessor->firstChild) == record) return back;
  return GetParentHandle(back);
}

namespace {

// The records of the object table, addressed without a look-up per step;
// handles outside it take the store's own answer (the scratch object, or the
// empty record).
class RecordWalk {
 public:
  RecordWalk() : base_(TableElement<ObjectRecord>(ObjectTable, 0)), count_(ObjectTable.count) {}
  const ObjectRecord* operator()(std::int16_t handle) const {
    if (base_ != nullptr && handle >= 0 && static_cast<std::uint32_t>(handle) < count_) return base_ + handle;
    return GetObjectRecord(handle);
  }

 private:
  const ObjectRecord* base_;
  std::uint32_t count_;
};

// The parents of a fixed hierarchy: the handle, -1 for a top-level object, or
// kUnknown where the back links leave the table or run in a circle (those
// objects take the walk).
constexpr std::int16_t kUnknown = -3;
// Back links a walk outside a fixed hierarchy follows before the table answers.
constexpr std::uint32_t kShortWalk = 16;
constexpr std::int16_t kPending = -4;
constexpr std::int16_t kVisiting = -5;

struct FixedParents {
  int depth = 0;
  int changing = 0;  // open ChangingLinksScopes
  const ObjectRecord* base = nullptr;
  std::uint32_t count = 0;
  // Kept between scopes, so that opening one allocates nothing once the table has grown.
  std::vector<std::int16_t> parent;
  std::vector<std::int16_t> path;
  // Each record's back link, next sibling and first child when the table was made.
  std::vector<std::uint64_t> links;
  // The first record of the run of records, each the back link of the next, that ends at each record.
  std::vector<std::uint32_t> runStart;

  static std::uint64_t Links(const ObjectRecord& record) {
    static_assert(offsetof(ObjectRecord, nextSibling) == offsetof(ObjectRecord, backLink) + 2);
    static_assert(offsetof(ObjectRecord, firstChild) == offsetof(ObjectRecord, backLink) + 4);
    std::uint32_t backAndNext;
    std::memcpy(&backAndNext, &record.backLink, sizeof backAndNext);
    return backAndNext | std::uint64_t{static_cast<std::uint16_t>(record.firstChild)} << 32;
  }

  // The walk's first parent for every object: an object's previous sibling has its parent.
  void Build() {
    base = TableElement<ObjectRecord>(ObjectTable, 0);
    count = base != nullptr ? ObjectTable.count : 0;
    links.resize(count);
    runStart.resize(count);
    for (std::uint32_t h = 0; h < count; ++h) {
      links[h] = Links(base[h]);
      runStart[h] = h > 0 && base[h].backLink == static_cast<std::int16_t>(h - 1) ? runStart[h - 1] : h;
    }
    parent.assign(count, kPending);
    for (std::uint32_t h = 0; h < count; ++h) {
      if (parent[h] != kPending) continue;
      path.clear();
      std::int16_t result = kUnknown;
      for (auto x = static_cast<std::int16_t>(h);;) {
        parent[static_cast<std::size_t>(x)] = kVisiting;
        path.push_back(x);
        const std::int16_t b = base[x].backLink;
        if (b == -1) {
          result = -1;
          break;
        }
        if (b < 0 || static_cast<std::uint32_t>(b) >= count) break;
        if (base[b].firstChild == x) {
          result = b;
          break;
        }
        const std::int16_t known = parent[static_cast<std::size_t>(b)];
        if (known == kVisiting) break;
        if (known != kPending) {
          result = known;
          break;
        }
        x = b;
      }
      for (const std::int16_t x : path) parent[static_cast<std::size_t>(x)] = result;
    }
  }

  bool Holds(std::int16_t object, bool scoped = true) const {
    return (!scoped || (depth > 0 && changing == 0)) && object >= 0 && static_cast<std::uint32_t>(object) < count &&
           count == ObjectTable.count && base == TableElement<ObjectRecord>(ObjectTable, 0);
  }

  // Whether the table was made from the present table's links.
  bool Current() const {
    if (base == nullptr || base != TableElement<ObjectRecord>(ObjectTable, 0) || count != ObjectTable.count) return false;
    for (std::uint32_t h = 0; h < count; ++h) {
      if (links[h] != Links(base[h])) return false;
    }
    return true;
  }

  // Whether the records the walk from an object reads (it, and each record
  // back from it to the end of the back links) have the links the table was
  // made from: then the walk goes as the table's. Runs of consecutive records
  // are compared side by side.
  bool PathCurrent(std::int16_t object) const {
    if (base == nullptr || base != TableElement<ObjectRecord>(ObjectTable, 0) || count != ObjectTable.count) return false;
    std::uint32_t x = static_cast<std::uint16_t>(object);
    for (std::uint32_t compared = 0; x < count;) {
      const std::uint32_t start = runStart[x];
      for (std::uint32_t h = start; h <= x; ++h) {
        if (links[h] != Links(base[h])) return false;
      }
      compared += x - start + 1;
      const std::int16_t back = base[start].backLink;
      if (back == -1) return true;
      // A back link out of the table, or a circle: the table has no answer.
      if (back < 0 || compared > count) return false;
      x = static_cast<std::uint32_t>(back);
    }
    return false;
  }

  // A long walk outside any scope: the table answers, made again first when
  // a link the walk reads changed since it was made; false when it cannot answer.
  bool LongWalk(std::int16_t object, Matrix4* m) {
    if (depth > 0 || changing > 0 || object < 0 || static_cast<std::uint32_t>(object) >= ObjectTable.count) {
      return false;
    }
    if (!PathCurrent(object) && !Current()) Build();
    return Holds(object, false) && Ancestors(object, m);
  }

  // The ancestors' product as the walk makes it; false when the table cannot answer.
  bool Ancestors(std::int16_t object, Matrix4* m) const {
    m->SetIdentity();
    std::int16_t p = parent[static_cast<std::size_t>(object)];
    for (std::uint32_t steps = 0; p >= 0; ++steps) {
      if (steps > count) return false;
      Mat4Multiply(m->m, base[p].transform.m, m->m);
      p = parent[static_cast<std::size_t>(p)];
    }
    return p == -1;
  }
};

FixedParents fixed;

}  // namespace

FixedHierarchyScope::FixedHierarchyScope() {
  if (fixed.depth++ == 0) fixed.Build();
}

FixedHierarchyScope::~FixedHierarchyScope() { --fixed.depth; }

ChangingLinksScope::ChangingLinksScope() { ++fixed.changing; }

ChangingLinksScope::~ChangingLinksScope() { --fixed.changing; }

void ComputeObjectWorldMatrix(std::int16_t object, int flag, Matrix4* out) {
  if (flag == 0 && fixed.Holds(object)) {
    Matrix4 m;
    if (fixed.Ancestors(object, &m)) {
      *out = m;
      return;
    }
  }
  const RecordWalk record;
  Matrix4 m;
  if (flag == 1 && object != WorldReferenceObject) {
    m = record(object)->transform;
  } else {
    m.SetIdentity();
  }
  auto stops = [&](std::int16_t b) { return b == -1 || (flag == 1 && b == WorldReferenceObject); };
  std::int16_t walker = object;
  std::int16_t b = record(object)->backLink;
  for (std::uint32_t steps = 0; !stops(b) && steps <= ObjectTable.count; ++steps) {
    // Past a few back links, the parents table answers while no link changed.
    if (steps == kShortWalk && flag == 0 && fixed.LongWalk(object, out)) return;
    const ObjectRecord* above = record(b);
    if (above->firstChild == walker) Mat4Multiply(m.m, above->transform.m, m.m);
    walker = b;
    b = above->backLink;
  }
  *out = m;
}

void GetObjectWorldMatrix(std::int16_t object, int flag, Matrix4* out) { ComputeObjectWorldMatrix(object, flag, out); }
