/*
 * Path operators are read from a stack and become either linked points in the global OutlineStore
 * or finished objects. ReadPaintedPath picks the route by directMode: the stored route opens a
 * path with NewPath and leaves the building to the join code, while the direct route collects each
 * subpath in temporary pools, hands it to BuildPoolPolygon and commits one object. ReadSubpath
 * serves both through Reader, which hides where a point goes. Pools grow as elements are added and
 * may move, so element pointers have to be fetched again after anything that can add to the same
 * pool.
 */
#include "animation/outline_paths.h"

#include <cstring>

#include "animation/outline_join.h"
#include "animation/outline_services.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/scratch_model.h"

PathStore OutlineStore;

namespace {

// Growth steps are counted in elements, not bytes. The last one serves the temporary pools of
// points and segments.
constexpr std::int32_t kPathStep = 10;
constexpr std::int32_t kPointStep = 3200;
constexpr std::int32_t kPoolStep = 256;

struct PoolPoint {
  float x;
  float y;
};
struct PoolSegment {
  std::int16_t from;
  std::int16_t to;
};

// Makes room for one more element of a pool that grows by step.
bool Reserve(PoolHandle* pool, std::int32_t* capacity, std::int32_t count, std::int32_t step, std::uint16_t size) {
  // A handle of -1 means that the pool has not been allocated yet, so the first element also
  // creates it.
  if (*pool == -1) {
    if (PoolAlloc(static_cast<std::uint32_t>(step), 0, size, pool) != 0) return false;
    *capacity = step;
  }
  // One step is enough because callers add one element at a time: a path pool with 10 of 10 in use
  // grows to 20. The capacity changes after the resize has succeeded, so a failure leaves it
  // matching the block.
  if (count < *capacity) return true;
  const std::int32_t grown = *capacity + step;
  if (PoolResize(*pool, static_cast<std::uint32_t>(grown) * size) != 0) return false;
  *capacity = grown;
  return true;
}

// The index is not checked here; callers compare it with their count or capacity first.
template <typename T>
T* Element(PoolHandle pool, std::int32_t index) {
  std::uint8_t* base = PoolBase(pool);
  return base == nullptr ? nullptr : reinterpret_cast<T*>(base) + index;
}

// Appends a point to the store; -1 when the store is full.
std::int16_t NewStorePoint(float x, float y) {
  PathStore& s = OutlineStore;
  // Indices are handed out as 16-bit values with -1 for failure, hence the limit. A new point
  // starts with both links at -1, which JoinStorePaths reads as a loose end.
  if (s.pointCount >= kPathPointLimit ||
      !Reserve(&s.points, &s.pointCapacity, s.pointCount, kPointStep, sizeof(OutlinePoint))) {
    return -1;
  }
  *Element<OutlinePoint>(s.points, s.pointCount) = {x, y, 0, 0, -1, -1};
  return static_cast<std::int16_t>(s.pointCount++);
}

OutlinePath* Current() { return PathAt(OutlineStore.current); }

void FreePools(PathPools& pools) {
  PoolFree(&pools.points);
  PoolFree(&pools.segments);
}

// Gives both pools or neither. The capacities set at the end are what Reserve grows from, so they
// must equal the allocated size.
bool AllocatePools(PathPools& pools) {
  if (PoolAlloc(kPoolStep, 0, sizeof(PoolPoint), &pools.points) != 0 ||
      PoolAlloc(kPoolStep, 0, sizeof(PoolSegment), &pools.segments) != 0) {
    FreePools(pools);
    return false;
  }
  pools.pointCapacity = kPoolStep;
  pools.segmentCapacity = kPoolStep;
  return true;
}

// Keeps the memory and restarts the indices at 0, so the segments of one subpath cannot refer to
// points of the one before.
void EmptyPools(PathPools& pools) {
  pools.pointCount = 0;
  pools.segmentCount = 0;
}

// Adds points either to the current store path or, in direct mode, to the pools together with a
// segment from the previous point. In direct mode last has to follow each point added, since
// segments and curves start from it.
struct Reader {
  PathPools& pools;
  bool direct;
  std::int32_t last = -1;  // direct mode: the point last added to the pool

  void Current(float* x, float* y) const {
    if (!direct) {
      GetCurrentPoint(x, y);
    } else if (const PoolPoint* p = last >= 0 ? Element<PoolPoint>(pools.points, last) : nullptr) {
      *x = p->x;
      *y = p->y;
    } else {
      *x = *y = 0.0f;
    }
  }

  // One point of a line or a curve; false when it cannot be stored.
  bool Add(float x, float y, std::uint8_t corner) {
    if (!direct) return AddPathPoint(x, y, corner) == 1;
    const std::int32_t index = AddPoolPoint(&pools, x, y);
    if (index < 0) return false;
    // The first point has no predecessor and gets no segment. A point that repeats earlier
    // coordinates comes back with its old index, so the segment leads to the existing point.
    if (last >= 0 && AddPoolSegment(&pools, static_cast<std::int16_t>(last), static_cast<std::int16_t>(index)) < 0) {
      return false;
    }
    last = index;
    return true;
  }

  // Rewrites the cubic Bezier curve as a polynomial in t and adds 12 points at equal steps of t.
  // With x values 0, 4, 8 and 12, bx is 12 while cx and dx are 0, so step 6 has t = 0.5 and x = 6.
  bool Curve(float x1, float y1, float x2, float y2, float x3, float y3) {
    float x0, y0;
    Current(&x0, &y0);
    const float bx = 3 * (x1 - x0), by = 3 * (y1 - y0);
    const float cx = 3 * (x2 - x1) - bx, cy = 3 * (y2 - y1) - by;
    const float dx = x3 - x0 - bx - cx, dy = y3 - y0 - by - cy;
    for (int k = 1; k <= 12; ++k) {
      const float t = k / 12.0f;
      float x = ((dx * t + cx) * t + bx) * t + x0;
      float y = ((dy * t + cy) * t + by) * t + y0;
      // The last point takes the given end exactly. A rounding error here could defeat the exact
      // comparison by which AddPathPoint recognises the return to the first point.
      if (k == 12) {
        x = x3;
        y = y3;
      }
      if (!Add(x, y, 0)) return false;
    }
    return true;
  }
};

}  // namespace

OutlinePath* PathAt(std::int32_t index) {
  // The bound is the capacity, not the number of paths in use, so code that needs a live path also
  // looks at pathCount.
  if (index < 0 || index >= OutlineStore.pathCapacity) return nullptr;
  return Element<OutlinePath>(OutlineStore.paths, index);
}

OutlinePoint* PathPointAt(std::int32_t index) {
  if (index < 0 || index >= OutlineStore.pointCount) return nullptr;
  return Element<OutlinePoint>(OutlineStore.points, index);
}

std::uint8_t* PathColorAt(std::int32_t index) {
  // Colours take four bytes a path and are found by the path's own index.
  if (index < 0 || index >= OutlineStore.pathCapacity) return nullptr;
  return Element<std::uint8_t>(OutlineStore.colors, index * 4);
}

extern "C" {

void ResetPathStore() {
  PathStore& s = OutlineStore;
  PoolFree(&s.paths);
  PoolFree(&s.colors);
  PoolFree(&s.points);
  // With counts and capacities at zero, the lookups answer null until something is added again.
  s.pathCapacity = s.pathCount = s.pointCapacity = s.pointCount = 0;
  s.current = 0;
  s.lastPoint = -1;
  s.joined = false;
}

void NewPath() {
  PathStore& s = OutlineStore;
  // Once joined, the links no longer describe separate paths, so a new path starts a fresh store.
  if (s.joined) {
    const bool takeColor = s.takeColor;
    const bool direct = s.directMode;
    ResetPathStore();
    s.takeColor = takeColor;
    s.directMode = direct;
  }
  // An empty current path is used again with the new colour, so repeated calls do not pile up
  // empty paths.
  if (s.pathCount != 0 && Current() != nullptr && Current()->pointCount == 0) {
    std::memcpy(PathColorAt(s.current), s.color, 4);
    return;
  }
  // The colour pool grows with the path pool, element for element.
  std::int32_t colorCapacity = s.pathCapacity;
  if (!Reserve(&s.paths, &s.pathCapacity, s.pathCount, kPathStep, sizeof(OutlinePath)) ||
      !Reserve(&s.colors, &colorCapacity, s.pathCount, kPathStep, 4)) {
    return;
  }
  // The count rises after both pools have room, so a failed call leaves the number of paths
  // unchanged.
  s.current = s.pathCount++;
  OutlinePath* path = Current();
  std::memset(static_cast<void*>(path), 0, sizeof *path);
  // Zero is a valid path or point index, so these fields need -1 to say none.
  path->parent = -1;
  path->holeStart[0] = path->holeStart[1] = -1;
  std::memcpy(PathColorAt(s.current), s.color, 4);
}

// The new point is not linked to earlier ones. It becomes firstPoint, the point that AddPathPoint
// compares with and links back to when the outline closes.
int StartSubpath(float x, float y, std::uint8_t corner) {
  OutlinePath* path = Current();
  if (path == nullptr || OutlineStore.pathCount == 0 || path->pointCount >= kPathMaxPoints) return 0;
  const std::int16_t point = NewStorePoint(x, y);
  if (point < 0) return 0;
  path->corner[path->pointCount] = corner;
  path->points[path->pointCount] = point;
  path->firstPoint = point;
  ++path->pointCount;
  OutlineStore.lastPoint = point;
  return 1;
}

int AddPathPoint(float x, float y, std::uint8_t corner) {
  OutlinePath* path = Current();
  if (path == nullptr || OutlineStore.pathCount == 0 || path->pointCount == 0) return 0;
  OutlinePoint* first = PathPointAt(path->firstPoint);
  OutlinePoint* last = PathPointAt(OutlineStore.lastPoint);
  if (first == nullptr || last == nullptr) return 0;
  // Returning exactly to the first point closes the loop instead of adding a duplicate. A square
  // drawn through (0,0), (10,0), (10,10), (0,10) and (0,0) holds four points, the last linked to
  // the first. Closing again sets the same links and does no harm.
  if (x == first->x && y == first->y) {
    first->previous = OutlineStore.lastPoint;
    last->next = path->firstPoint;
    return 1;
  }
  // Tested after the closing case, so a path that is full can still be closed.
  if (path->pointCount >= kPathMaxPoints) return 0;
  const std::int16_t point = NewStorePoint(x, y);
  if (point < 0) return 0;
  // The pool may have moved.
  PathPointAt(OutlineStore.lastPoint)->next = point;
  PathPointAt(point)->previous = OutlineStore.lastPoint;
  path->corner[path->pointCount] = corner;
  path->points[path->pointCount] = point;
  ++path->pointCount;
  OutlineStore.lastPoint = point;
  return 1;
}

void GetCurrentPoint(float* x, float* y) {
  const OutlinePath* path = Current();
  const OutlinePoint* point =
      path != nullptr && path->pointCount > 0 ? PathPointAt(path->points[path->pointCount - 1]) : nullptr;
  *x = point != nullptr ? point->x : 0.0f;
  *y = point != nullptr ? point->y : 0.0f;
}

// Curve points are added as non-corners; this turns the end of a curve into a corner, where
// JoinStorePaths may look for a shared edge.
void MarkLastPointCorner() {
  OutlinePath* path = Current();
  if (path != nullptr && path->pointCount > 0) path->corner[path->pointCount - 1] = 1;
}

// Exactly equal coordinates give back the existing index, which keeps vertices shared within a
// subpath. That case returns early and starts no subpath in the store.
std::int32_t AddPoolPoint(PathPools* pools, float x, float y) {
  for (std::int32_t i = 0; i < pools->pointCount; ++i) {
    const PoolPoint* p = Element<PoolPoint>(pools->points, i);
    if (p->x == x && p->y == y) return i;
  }
  if (pools->pointCount >= kPathPointLimit ||
      !Reserve(&pools->points, &pools->pointCapacity, pools->pointCount, kPoolStep, sizeof(PoolPoint))) {
    return -1;
  }
  *Element<PoolPoint>(pools->points, pools->pointCount) = {x, y};
  // On the stored route a new pool point also opens the subpath in the store. The pool count rises
  // afterwards, so a failure here leaves the point uncounted.
  if (!OutlineStore.directMode && StartSubpath(x, y, OutlineStore.cornerFlag) == 0) return -1;
  return pools->pointCount++;
}

std::int32_t AddPoolSegment(PathPools* pools, std::int16_t from, std::int16_t to) {
  // A segment of no length is dropped but still answers a non-negative value, which callers take
  // as success. This happens when a subpath that has already returned to its start is closed.
  if (from == to) return pools->segmentCount;
  if (pools->segmentCount >= kPathPointLimit ||
      !Reserve(&pools->segments, &pools->segmentCapacity, pools->segmentCount, kPoolStep, sizeof(PoolSegment))) {
    return -1;
  }
  *Element<PoolSegment>(pools->segments, pools->segmentCount) = {from, to};
  return pools->segmentCount++;
}

std::uint16_t ReadSubpath(PathPools* pools) {
  OutlineImportServices& stack = OutlineServices();
  Reader reader{*pools, OutlineStore.directMode};
  bool started = false;
  std::int32_t start = -1;
  float startX = 0, startY = 0;
  for (;;) {
    int op = 0;
    std::int32_t at = pools->stackIndex;
    std::int32_t next = at;
    if (stack.ReadPathOperator(at, &op, &next) == 0) {
      pools->end = true;
      break;
    }
    float v[6];
    // The number of points that follow each operator, at most three, which is why v has six
    // floats. The close operator has none, and unknown ones are rejected in the switch.
    const int operands = op == 'm' || op == 'l' || op == 'L' ? 1
                         : op == 'c' || op == 'C'             ? 3
                         : op == 'v' || op == 'V' || op == 'y' || op == 'Y' ? 2
                                                                             : 0;
    if (op == 'm' && started) break;  // a second m ends the subpath; it is read again next time
    bool readable = true;
    for (int k = 0; k < operands && readable; ++k) readable = stack.ReadPathPoint(next, &v[2 * k], &v[2 * k + 1], &next) == 1;
    if (!readable) {
      pools->end = true;
      break;
    }
    // The position moves on after the operator and all its points have been read. Leaving the loop
    // earlier, as for a second m, keeps it at that operator.
    pools->stackIndex = next;
    bool ok = true;
    switch (op) {
      case 'm':
        started = true;
        OutlineStore.cornerFlag = 1;
        start = AddPoolPoint(pools, v[0], v[1]);
        ok = start >= 0;
        startX = v[0];
        startY = v[1];
        reader.last = start;
        break;
      case 'l':
      case 'L':
        ok = reader.Add(v[0], v[1], op == 'L' ? 1 : 0);
        break;
      case 'c':
      case 'C':
      case 'v':
      case 'V':
      case 'y':
      case 'Y': {
        float x0, y0;
        reader.Current(&x0, &y0);
        if (op == 'c' || op == 'C') {
          ok = reader.Curve(v[0], v[1], v[2], v[3], v[4], v[5]);
        } else if (op == 'v' || op == 'V') {
          // The v forms take the current point as first control point; the y forms below use the
          // end point as second control point.
          ok = reader.Curve(x0, y0, v[0], v[1], v[2], v[3]);
        } else {
          ok = reader.Curve(v[0], v[1], v[2], v[3], v[2], v[3]);
        }
        // Corner flags belong to store paths; the pools have no place for them.
        if (ok && !reader.direct && (op == 'C' || op == 'V' || op == 'Y')) MarkLastPointCorner();
        break;
      }
      case kPathCloseOperator:
        if (reader.direct) {
          ok = reader.last < 0 || start < 0 ||
               AddPoolSegment(pools, static_cast<std::int16_t>(reader.last), static_cast<std::int16_t>(start)) >= 0;
          pools->end = true;
        } else {
          // These are the coordinates the subpath began with, so AddPathPoint sees an exact match
          // and links the ends.
          ok = AddPathPoint(startX, startY, 1) == 1;
        }
        break;
      default:
        return kPathUnknownOperator;
    }
    if (!ok) return kPathPoolFailure;
    if (op == kPathCloseOperator) break;
  }
  // Fewer than three points enclose no area; the direct route skips such a subpath and goes on.
  return pools->pointCount < 3 ? 1 : 0;
}

// Answers 0 with handle set when an object was built. The stored route builds none and answers 1
// even when reading went well; there handle is left alone. On the direct route color may be
// changed in place, when it equals the default object colour.
std::uint16_t ReadPaintedPath(std::int16_t* handle, std::uint8_t color[4]) {
  PathPools pools;
  if (!OutlineStore.directMode) {
    std::memcpy(OutlineStore.color, color, 4);
    NewPath();
    if (!AllocatePools(pools)) return kPathPoolFailure;
    std::uint16_t result = 0;
    while (result == 0 && !pools.end) {
      result = ReadSubpath(&pools);
      EmptyPools(pools);
    }
    FreePools(pools);
    return result == kPathPoolFailure ? kPathPoolFailure : 1;
  }

  std::uint16_t v, e, p;
  if (BeginScratchModel(&v, &e, &p) != kScratchIndex) return 1;
  if (!AllocatePools(pools)) {
    EndScratchModel();
    return kPathPoolFailure;
  }
  // Kept across subpaths, so that their polygons follow one another in a single model.
  BuilderCounters counters;
  bool ok = true;
  while (ok && !pools.end) {
    const std::uint16_t result = ReadSubpath(&pools);
    if (result == 0) {
      const auto* segments = Element<PoolSegment>(pools.segments, 0);
      // An open subpath gets a closing segment, because BuildPoolPolygon needs a closed chain.
      // Segments 0-1 and 1-2 gain 2-0. The call may move the pool, so segments must not be used
      // after it.
      if (pools.segmentCount > 0 && segments[0].from != segments[pools.segmentCount - 1].to) {
        ok = AddPoolSegment(&pools, segments[pools.segmentCount - 1].to, segments[0].from) >= 0;
      }
      ok = ok && BuildPoolPolygon(&pools, &counters) == 0;
    } else if (result != 1) {
      ok = false;
    }
    EmptyPools(pools);
  }
  FreePools(pools);
  ModelRecord* scratch = GetModelRecord(kScratchIndex);
  // A drawing with nothing but skipped subpaths leaves an empty model, which is ended and not
  // committed.
  if (!ok || counters.polygon == 0) {
    EndScratchModel();
    return 1;
  }
  scratch->polygonCount = static_cast<std::uint16_t>(counters.polygon);
  scratch->edgeCount = static_cast<std::uint16_t>(counters.edge);
  scratch->vertexCount = static_cast<std::uint16_t>(counters.vertex);
  std::int16_t model = kScratchIndex;
  std::int16_t object = -1;
  if (CommitScratchModel(&model, &object, 0) != 0) {
    EndScratchModel();
    return 1;
  }
  std::uint8_t rgb[3];
  OutlineServices().DefaultObjectColor(rgb);
  if (std::memcmp(rgb, color, 3) == 0) {
    TakeConfiguredColor(color);
  }
  std::memcpy(GetObjectRecord(object)->color, color, 4);
  OutlineServices().ReselectCurrentObject(object);
  *handle = object;
  return 0;
}

}  // extern "C"
