/*
 * Poses an object frame by frame, takes one reference point per frame, projects it into one or
 * three views and keeps the results in a shared store that later erasing reads back. The store is
 * a directory plus a flat list of points laid end to end in the same order, so a path is located
 * by summing the entries before it, and both lists have to change together. Erasing repaints
 * stored points in the background colour, which is why an old path is erased before its
 * replacement is computed. Drawing, projection and cancelling go through one installed service
 * object.
 */
#include "animation/motion_paths.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "animation/anim_scene.h"
#include "animation/anim_state.h"
#include "animation/compile.h"
#include "animation/display_paths.h"
#include "animation/posing.h"
#include "animation/snapshots.h"
#include "animation/timing.h"
#include "geometry/camera_view.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_matrices.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "geometry/services.h"
#include "scene/camera_records.h"
#include "render/devices/render_device.h"
#include "scene/display_producer.h"

MotionPathStore MotionPaths;

namespace {

constexpr std::uint32_t kMotion = kObjectAnimState27;
constexpr int kAncestorLevels = 4;
constexpr int kMarkerReach = 3;

DisplayPathServices display;
MotionPathServices* installed = &display;

int ViewCount() { return PathServices().ThreeViews() ? 3 : 1; }

int FindEntry(std::int16_t h) {
  for (std::size_t k = 0; k < MotionPaths.directory.size(); ++k) {
    if (MotionPaths.directory[k].handle == h) return static_cast<int>(k);
  }
  return -1;
}

// No offset is stored, so this sum is the only link from an entry to its points. With a first
// entry of 100 points in 3 views, the second entry starts at point 300.
std::size_t FirstPointOf(int entry) {
  std::size_t first = 0;
  for (int k = 0; k < entry; ++k) {
    const PathEntry& e = MotionPaths.directory[k];
    first += static_cast<std::size_t>(e.points) * (e.flags & kPathViewsMask);
  }
  return first;
}

// Three vertical strokes side by side, from y - 3 to y + 3. This moves the pen, so a path segment
// drawn afterwards has to begin with its own MoveTo.
void Marker(MotionPathServices& s, int x, int y) {
  for (int dx = -1; dx <= 1; ++dx) {
    s.MoveTo(x + dx, y - kMarkerReach);
    s.LineTo(x + dx, y + kMarkerReach);
  }
}

// Widens each 0..255 component to 16 bits by multiplying by 256, so 255 becomes 65280. The
// complement is taken before widening, and it covers the fourth component as well.
void ObjectColor(MotionPathServices& s, std::int16_t h, bool complement = false) {
  const ObjectRecord* o = GetObjectRecordRaw(h);
  const auto value = [&](int c) {
    return static_cast<std::uint16_t>((complement ? 255 - o->color[c] : o->color[c]) * 256);
  };
  s.SetLineColor(value(0), value(1), value(2), value(3));
}

// Whether 1-based frame n falls on a tenth of a second: n / fps to one
// decimal place, made a 1-based frame number again, gives n.
bool OnTenth(std::int32_t n) {
  double seconds = 0.0;
  std::int32_t back = 0;
  AnimFrameToSeconds(n, &seconds, 1);
  AnimSecondsToFrameNumber(seconds, &back, 1);
  return back == n;
}

void BackgroundColor(MotionPathServices& s, bool complement) {
  std::uint16_t values[4];
  Services().GetBackgroundValues(values);
  if (complement) {
    s.SetLineColor(static_cast<std::uint16_t>(~values[0]), static_cast<std::uint16_t>(~values[1]),
                   static_cast<std::uint16_t>(~values[2]), 0);
  } else {
    s.SetLineColor(values[0], values[1], values[2], values[3]);
  }
}

// The object and its ancestors as they were, put back after a computation.
struct Kept {
  std::int16_t handle;
  ObjectRecord record;
  CameraRecord camera;
  bool hasCamera;
};

// Runs from the object upwards and stops at the root or after the object and kAncestorLevels
// ancestors, five records at most. The object itself comes first, which AnimComputePath relies on
// when it reads kept.front().
std::vector<Kept> KeepChain(std::int16_t h) {
  std::vector<Kept> kept;
  for (std::int16_t k = h; k >= 0 && kept.size() <= kAncestorLevels; k = ParentOf(k)) {
    Kept entry{k, *GetObjectRecordRaw(k), {}, false};
    // A camera's reference point is read from its camera record after posing, so that record has
    // to be kept along with the object record. A failed copy leaves hasCamera false, and PutBack
    // then skips it.
    if (ObjectKind(entry.record) == kKindCamera) {
      entry.hasCamera = GetCameraRecordCopy(static_cast<std::uint16_t>(entry.record.dataIndex), &entry.camera) == 0;
    }
    kept.push_back(entry);
  }
  return kept;
}

void PutBack(const std::vector<Kept>& kept) {
  for (const Kept& k : kept) {
    SetObjectRecord(k.handle, &k.record);
    if (k.hasCamera) SetCameraRecord(static_cast<std::uint16_t>(k.record.dataIndex), &k.camera);
  }
}

// The reference point of the posed object in world coordinates.
Vector3 ReferencePoint(std::int16_t h) {
  const ObjectRecord* o = GetObjectRecordRaw(h);
  if (ObjectKind(*o) == kKindCamera) return GetCameraRecord(static_cast<std::uint16_t>(o->dataIndex))->position;
  // The centre is asked for with h as the current object, then carried into world space by h's
  // matrix. This changes the current object, so AnimComputePath saves it and the selection and
  // puts them back at the end.
  AnimSceneOps().SetCurrentObject(h);
  Vector3 centre{};
  GetSelectionCenter(&centre.x, &centre.y, &centre.z);
  Matrix4 world;
  GetObjectWorldMatrix(h, 1, &world);
  Vector3 p;
  world.TransformPoint(p, centre);
  return p;
}

}  // namespace

MotionPathServices& PathServices() { return *installed; }
void InstallMotionPathServices(MotionPathServices* services) { installed = services != nullptr ? services : &display; }

const char* TogglePathsText() { return Animation.showPaths ? kHidePathsText : kShowPathsText; }

extern "C" {

// Claims room for one more entry and frames * views more points up front, so that the resize and
// push_back for a new path of that size in AnimComputePath need no allocation. On -1 the stored
// paths are unchanged.
int AnimReservePath(std::int32_t frames, int views) {
  try {
    MotionPaths.directory.reserve(MotionPaths.directory.size() + 1);
    MotionPaths.points.reserve(MotionPaths.points.size() + static_cast<std::size_t>(frames) * views);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return 0;
}

int AnimFindPath(std::int16_t h, int* entry, std::int32_t* firstPoint, std::int32_t* lastPoint) {
  const int k = FindEntry(h);
  if (entry != nullptr) *entry = k;
  if (k < 0) return -1;
  // Both indexes count into the shared point list from 0, and the last one is inclusive: a path of
  // 50 points in one view that starts at 300 gives 300 and 349.
  const PathEntry& e = MotionPaths.directory[k];
  const std::size_t first = FirstPointOf(k);
  if (firstPoint != nullptr) *firstPoint = static_cast<std::int32_t>(first);
  if (lastPoint != nullptr) {
    *lastPoint = static_cast<std::int32_t>(first + static_cast<std::size_t>(e.points) * (e.flags & kPathViewsMask)) - 1;
  }
  return static_cast<int>(e.flags & kPathViewsMask);
}

// With keyframes at 1, 20, 40, 60, 80 and 100 in a path of 100 frames, frame 70 meets 60, 40 and
// 20 going back, so first is 20; going forward it meets only 80 and 100, so last stays 100. An
// object without a stored path gets the full range 1 to count.
void AnimPathRange(std::int16_t h, std::int32_t frame, std::int32_t count, std::int32_t* first,
                   std::int32_t* last) {
  *first = 1;
  *last = count;
  const int k = FindEntry(h);
  if (k < 0) return;
  const std::size_t base = FirstPointOf(k);
  const std::int32_t n = std::min<std::int32_t>(count, MotionPaths.directory[k].points);
  const auto keyframe = [&](std::int32_t i) {
    return (MotionPaths.points[base + static_cast<std::size_t>(i - 1)].flags & kPathKeyframe) != 0;
  };
  // A frame past the stored points starts its search at the last stored one. With keyframes at 1,
  // 40 and 100 and frame 130, the second marker back is 40, so the range is 40 to 130.
  const bool beyond = frame > n;
  const int back = beyond ? 2 : 3;
  int found = 0;
  for (std::int32_t i = std::min(frame, n); i >= 1; --i) {
    if (keyframe(i) && ++found == back) {
      *first = i;
      break;
    }
  }
  if (beyond) {
    *last = frame;
  } else {
    found = 0;
    for (std::int32_t i = frame; i <= n; ++i) {
      if (keyframe(i) && ++found == 3) {
        *last = i;
        break;
      }
    }
  }
  if (Animation.editMode == 1 && Animation.currentFrame != 0) *last = count;
}

// Frames b to c are 1-based and inclusive. Returns 0, or kPathCancelled after an interruption; the
// live records are restored in either case. With keepDirectory non-zero a new path's points are
// stored but no directory entry is added.
int AnimComputePath(std::int16_t h, std::int32_t b, std::int32_t c, int keepDirectory, int work) {
  MotionPathServices& s = PathServices();
  const bool device = s.DeviceReady();
  std::vector<Vector3> list;
  SavedSelection selection;
  TheSelectionManager().SaveSelection(selection, 0);
  s.ClearViewsCancel();
  float duration = 0.0f;
  std::int32_t frames = 0;
  AnimGetSceneLength(&duration, &frames);
  const std::int32_t steps = frames - 1;
  const int views = ViewCount();
  const std::int32_t savedFrame = Animation.currentFrame;
  const std::int16_t savedCurrent = CurrentObjectHandle;
  const std::vector<Kept> kept = KeepChain(h);
  const bool camera = ObjectKind(kept.front().record) == kKindCamera;

  const int existing = FindEntry(h);
  // The distance between one view's points and the next's. A stored path keeps its own length here
  // even if the scene length has changed, since the paths after it begin where it ends.
  const std::size_t stride = existing >= 0 ? static_cast<std::size_t>(MotionPaths.directory[existing].points)
                                           : static_cast<std::size_t>(frames);
  std::size_t base = existing >= 0 ? FirstPointOf(existing) : MotionPaths.points.size();
  if (existing < 0) MotionPaths.points.resize(base + stride * views, PathPoint{});
  // A stored path is recomputed within its own points only.
  c = std::min<std::int32_t>(c, static_cast<std::int32_t>(stride));

  bool cancelled = false;
  for (std::int32_t i = b; i <= c && i >= 1; ++i) {
    const std::int32_t position = i - 1;
    // Ancestors are posed at the same position too, because the reference point is taken in world
    // coordinates and depends on them.
    for (const Kept& k : kept) AnimPoseObjectAtFrame(k.handle, position, frames > 0 ? duration : 0.0, steps);
    const ObjectRecord* o = GetObjectRecordRaw(h);
    const std::int32_t end = o->animIndexB;
    // These fields are read after posing, for the frame just posed. An interval ending at 30 with
    // length 10 starts at 20; the first frame computed is compared with the start, later ones with
    // the end.
    const std::int32_t start = end - o->animIndexA;
    std::uint32_t flags;
    if (i == b) {
      flags = (b == 1 ? kPathFirst : 0) | (position == start ? kPathKeyframe : 0);
      if (flags == 0) flags = kPathPoint;
    } else {
      flags = position == end ? kPathKeyframe : kPathPoint;
    }
    const Vector3 p = ReferencePoint(h);
    if (camera) {
      BackgroundColor(s, true);
    } else {
      ObjectColor(s, h);
    }
    if (device) list.push_back(p);
    for (int w = 1; w <= views; ++w) {
      PathPoint point{};
      s.Project(w, p, &point.x, &point.y, &point.depth);
      point.flags = flags;
      // Views are numbered from 1 and frames from 1, so with a stride of 100, frame 5 in view 2
      // lands at base + 104.
      const std::size_t at = base + (w - 1) * stride + static_cast<std::size_t>(i - 1);
      if (!device) {
        const int x = static_cast<int>(std::lround(point.x));
        const int y = static_cast<int>(std::lround(point.y));
        if ((flags & kPathKeyframe) != 0) Marker(s, x, y);
        // A recomputation that begins mid-path joins on to the stored point of the frame before
        // it, so that point must still be in the store.
        if ((flags & kPathFirst) == 0 && i > 1) {
          const PathPoint& previous = MotionPaths.points[at - 1];
          const int px = static_cast<int>(std::lround(previous.x)), py = static_cast<int>(std::lround(previous.y));
          s.MoveTo(px, py);
          s.LineTo(x, y);
          if (s.MarkTenths() && OnTenth(i)) {
            // One pixel at the previous point in the line colour's complement.
            if (camera) {
              BackgroundColor(s, false);
            } else {
              ObjectColor(s, h, true);
            }
            s.MoveTo(px, py);
            s.LineTo(px + 1, py);
            // The line colour is set once per frame, before the loop over the views, so it has to
            // be put back here for the next view's marker and line.
            if (camera) {
              BackgroundColor(s, true);
            } else {
              ObjectColor(s, h);
            }
          }
        }
      }
      // Stores the world point in place of the screen one. The kPathWorld flag tells AnimDrawPath
      // to project it at drawing time.
      if (work != 0) {
        point.x = p.x;
        point.y = p.y;
        point.depth = p.z;
        point.flags |= kPathWorld;
      }
      if (at < MotionPaths.points.size()) MotionPaths.points[at] = point;
    }
    if (!device && s.CheckCancel() != 0) s.SetViewsCancel();
    if (s.ViewsCancelled()) {
      cancelled = true;
      break;
    }
  }
  // Reached by cancelled runs as well, so the posed object and its ancestors do not stay at the
  // last computed frame.
  PutBack(kept);
  Animation.currentFrame = savedFrame;
  AnimSceneOps().SetCurrentObject(savedCurrent);
  TheSelectionManager().RestoreSelection(selection);
  // A cancelled new path still gets its entry, because AnimDrawPath finds points through the
  // directory and the callers use it to erase and forget the partial path. The incomplete bit, 4,
  // lies outside the view count mask, 3.
  if (keepDirectory == 0 && existing < 0) {
    PathEntry entry{h, static_cast<std::int16_t>(stride), static_cast<std::uint32_t>(views)};
    if (cancelled) entry.flags |= kPathIncomplete;
    MotionPaths.directory.push_back(entry);
  }
  if (list.size() > 1) s.SetDevicePath(h, list.data(), static_cast<int>(list.size()));
  if (cancelled) {
    s.ClearViewsCancel();
    return kPathCancelled;
  }
  return 0;
}

// A negative first takes the whole path and ignores count; otherwise first is a 1-based frame, so
// 20 with a count of 61 covers frames 20 to 80. An object without an entry draws nothing. Modes
// other than kPathDraw paint in the background colour.
void AnimDrawPath(std::int16_t h, std::int32_t first, std::int32_t count, int mode) {
  const int entry = FindEntry(h);
  if (entry < 0) return;
  MotionPathServices& s = PathServices();
  // A copy, since the entry itself is removed at the end in kPathEraseAndForget mode.
  const PathEntry e = MotionPaths.directory[entry];
  const int views = static_cast<int>(e.flags & kPathViewsMask);
  if (mode == kPathDraw) {
    ObjectColor(s, h);
  } else {
    BackgroundColor(s, false);
  }
  const std::size_t base = FirstPointOf(entry);
  const std::int32_t from = first < 0 ? 0 : std::max(first - 1, 0);
  const std::int32_t to = first < 0 ? e.points : std::min<std::int32_t>(from + count, e.points);
  for (int w = 0; w < views; ++w) {
    for (std::int32_t i = from; i < to; ++i) {
      PathPoint point = MotionPaths.points[base + static_cast<std::size_t>(w) * e.points + i];
      // The braces make a temporary copy of the world point, so the screen values can be written
      // over the same fields.
      if ((point.flags & kPathWorld) != 0) s.Project(w + 1, {point.x, point.y, point.depth}, &point.x, &point.y, &point.depth);
      const int x = static_cast<int>(std::lround(point.x));
      const int y = static_cast<int>(std::lround(point.y));
      if ((point.flags & kPathKeyframe) != 0) Marker(s, x, y);
      if (i == from || (point.flags & kPathFirst) != 0) {
        s.MoveTo(x, y);
      } else if ((point.flags & kPathLift) != 0) {
        s.MoveTo(x, y);
        s.LineTo(x, y);
      } else {
        // The previous point is read and, if needed, projected again rather than taken from the
        // pen position, which Marker may have moved.
        const PathPoint& previous = MotionPaths.points[base + static_cast<std::size_t>(w) * e.points + i - 1];
        PathPoint p = previous;
        if ((p.flags & kPathWorld) != 0) s.Project(w + 1, {p.x, p.y, p.depth}, &p.x, &p.y, &p.depth);
        s.MoveTo(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
        s.LineTo(x, y);
      }
    }
  }
  // Points and entry go together. Dropping one alone would shift the start that FirstPointOf
  // computes for the paths after it.
  if (mode == kPathEraseAndForget) {
    const auto begin = MotionPaths.points.begin() + static_cast<std::ptrdiff_t>(base);
    MotionPaths.points.erase(begin, begin + static_cast<std::ptrdiff_t>(e.points) * views);
    MotionPaths.directory.erase(MotionPaths.directory.begin() + entry);
  }
}

// Rebuilds the store from nothing. Old paths are dropped without being erased on screen. Objects
// need the motion flag and the drawn flag, and the active camera is left out.
void AnimDrawMotionPaths() {
  MotionPathServices& s = PathServices();
  if (AnimationModeFlag == 0 || !s.WireframeDisplay() || !Animation.showPaths) return;
  float duration = 0.0f;
  std::int32_t frames = 0;
  AnimGetSceneLength(&duration, &frames);
  const int views = ViewCount();
  MotionPaths.directory.clear();
  MotionPaths.points.clear();
  const std::int16_t activeCamera = AnimSceneOps().ActiveCamera();
  bool cancelled = false;
  for (std::uint32_t k = 0; k < ObjectTable.count && !cancelled; ++k) {
    const auto h = static_cast<std::int16_t>(k);
    const ObjectRecord* o = GetObjectRecordRaw(h);
    if (o == nullptr || !ObjectInUse(*o) || (o->flags & kMotion) == 0 || (o->flags & kObjectDrawn) == 0 ||
        h == activeCamera) {
      continue;
    }
    AnimSceneOps().SetCurrentObject(h);
    // Running out of memory ends the loop, and the paths finished so far stay stored and drawn.
    if (AnimReservePath(frames, views) != 0) break;
    s.BeginDrawing();
    const int result = AnimComputePath(h, 1, frames, 0, 0);
    if (result == kPathCancelled) {
      AnimDrawPath(h, -1, 0, kPathEraseAndForget);
      cancelled = true;
    }
    s.EndDrawing();
  }
  // AnimComputePath clears the views' flag before returning a cancel, so it is raised again here
  // for whoever called for the drawing.
  if (cancelled) s.SetViewsCancel();
}

// Returns 0 when done or when there is nothing to do, -1 when room for a full path cannot be
// reserved, and kPathCancelled after an interruption, in which case the path is forgotten.
int AnimUpdateObject(std::int16_t h) {
  if (AnimationModeFlag == 0 || !Animation.showPaths || RendererBusyFlag != 0) return 0;
  MotionPathServices& s = PathServices();
  const ObjectRecord* o = GetObjectRecordRaw(h);
  if (o == nullptr) return 0;
  if ((o->flags & kMotion) == 0 || (o->flags & kObjectDrawn) == 0 || h == AnimSceneOps().ActiveCamera()) {
    if (s.DeviceReady()) s.SetDevicePath(h, nullptr, 0);
    return 0;
  }
  float duration = 0.0f;
  std::int32_t frames = 0;
  AnimGetSceneLength(&duration, &frames);
  const int entry = FindEntry(h);
  // A partial update reuses the stored slots, so it needs the same number of frames and views and
  // a path that was finished. Otherwise the path is rebuilt from frame 1.
  const bool sameSize = entry >= 0 && MotionPaths.directory[entry].points == frames &&
                        static_cast<int>(MotionPaths.directory[entry].flags & kPathViewsMask) == ViewCount() &&
                        (MotionPaths.directory[entry].flags & kPathIncomplete) == 0;
  std::int32_t first = 1, last = frames;
  if (sameSize) {
    // Only the span between the keyframes around the edited frame changes.
    AnimPathRange(h, Animation.currentFrame != 0 ? Animation.currentFrame : frames, frames, &first, &last);
    s.BeginDrawing();
    AnimDrawPath(h, first, last - first + 1, kPathErase);
  } else {
    // Reserving comes before erasing, so a failure leaves the old path stored and on screen.
    if (AnimReservePath(frames, ViewCount()) != 0) return -1;
    s.BeginDrawing();
    AnimDrawPath(h, -1, 0, kPathEraseAndForget);
  }
  // Compiling waits until the old track has been erased from its stored points, and comes before
  // AnimComputePath poses the object.
  if ((GetObjectRecordRaw(h)->flags & kObjectAnimState25) != 0) AnimCompileObject(h);
  int result = AnimComputePath(h, first, last, 0, 0);
  if (result == kPathCancelled) AnimDrawPath(h, -1, 0, kPathEraseAndForget);
  s.EndDrawing();
  return result;
}

// Walks the descendants with an explicit stack. Only h's first child is pushed at the start, so
// h's own siblings are not visited.
void AnimUpdateObjectTree(std::int16_t h, int withAncestors) {
  AnimUpdateObject(h);
  const ObjectRecord* o = GetObjectRecordRaw(h);
  if (o == nullptr) return;
  std::vector<std::int16_t> pending;
  if (o->firstChild >= 0) pending.push_back(o->firstChild);
  while (!pending.empty()) {
    const std::int16_t k = pending.back();
    pending.pop_back();
    const ObjectRecord* r = GetObjectRecordRaw(k);
    if (r == nullptr) continue;
    if ((r->flags & kMotion) != 0 && (r->flags & kObjectDrawn) != 0) AnimUpdateObject(k);
    // The sibling is pushed before the child, so the child is popped first. For children A and B,
    // where A has a child C, the order is A, C, B.
    if (r->nextSibling >= 0) pending.push_back(r->nextSibling);
    if (r->firstChild >= 0) pending.push_back(r->firstChild);
  }
  if (withAncestors != 0) {
    for (std::int16_t p = ParentOf(h); p >= 0; p = ParentOf(p)) AnimUpdateObject(p);
  }
}

// Hiding erases the lines but keeps the entries; showing recomputes the paths rather than
// redrawing them. The flag has to be set before AnimDrawMotionPaths, which returns at once while
// it is false.
void AnimTogglePaths() {
  MotionPathServices& s = PathServices();
  if (Animation.showPaths) {
    Animation.showPaths = false;
    AnimationDisplayFlags.showMotionPaths = 0;
    s.BeginDrawing();
    const std::int16_t activeCamera = AnimSceneOps().ActiveCamera();
    for (const PathEntry entry : std::vector<PathEntry>(MotionPaths.directory)) {
      const ObjectRecord* o = GetObjectRecordRaw(entry.handle);
      if (o != nullptr && (o->flags & kObjectDrawn) != 0 && entry.handle != activeCamera) {
        AnimDrawPath(entry.handle, -1, 0, kPathErase);
      }
    }
    s.EndDrawing();
  } else {
    Animation.showPaths = true;
    AnimationDisplayFlags.showMotionPaths = 1;
    AnimDrawMotionPaths();
  }
}

void AnimErasePath(std::int16_t h) {
  ObjectRecord* o = GetObjectRecordRaw(h);
  if (o == nullptr) return;
  MotionPathServices& s = PathServices();
  if ((o->flags & kMotion) != 0 && Animation.showPaths) {
    s.BeginDrawing();
    AnimDrawPath(h, -1, 0, kPathEraseAndForget);
    s.EndDrawing();
  }
  // Without this flag AnimUpdateObject and AnimDrawMotionPaths pass the object over. It is cleared
  // even when the paths are hidden and nothing was erased.
  GetObjectRecordRaw(h)->flags &= ~kMotion;
  if (s.DeviceReady()) s.SetDevicePath(h, nullptr, 0);
}

void AnimClearPaths() {
  MotionPathServices& s = PathServices();
  s.BeginDrawing();
  // kPathErase leaves the directory alone while the loop runs; both lists are emptied in one go
  // afterwards.
  for (const PathEntry entry : std::vector<PathEntry>(MotionPaths.directory)) {
    AnimDrawPath(entry.handle, -1, 0, kPathErase);
    if (ObjectRecord* o = GetObjectRecordRaw(entry.handle)) o->flags &= ~kMotion;
    // The flag is cleared in the stored copies too, so that an object restored from either
    // snapshot does not come back with it.
    for (SnapshotSet set : {kSnapshotA, kSnapshotB}) {
      ObjectRecord stored;
      if (AnimSnapshotGetObject(set, entry.handle, &stored) == 0) continue;
      stored.flags &= ~kMotion;
      AnimSnapshotSetObject(set, &stored, entry.handle);
    }
  }
  s.EndDrawing();
  MotionPaths.directory.clear();
  MotionPaths.directory.shrink_to_fit();
  MotionPaths.points.clear();
  MotionPaths.points.shrink_to_fit();
}

}  // extern "C"
