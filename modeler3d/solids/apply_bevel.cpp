/*
 * Bevels the selected mesh objects: it checks the style, loads it into the shared working profile,
 * has the outline groups of each object walled, and then assembles the result in place or as
 * separate parts. The working profile and its layer count are globals that scaling and the second
 * side's pass change in place, so they are reloaded from the style before each attempt. An object
 * that fails for most reasons is tried again at smaller sizes down to zero. Status texts and
 * questions go through an installable view, and undo records of one run are enclosed in one group.
 */
#include "solids/apply_bevel.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "geometry/object_hierarchy.h"
#include "geometry/object_store.h"
#include "geometry/polygon_drawing.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "geometry/services.h"
#include "images/scene_context.h"
#include "images/view_messages.h"
#include "scene/current_object.h"
#include "scene/selection_filters.h"
#include "solids/bevel_parts.h"
#include "solids/edge_smoothing.h"
#include "solids/flatness.h"
#include "solids/work_monitor.h"

namespace {

// Compared for exact equality, so a layer counts as vertical only if its angle holds this very
// float; a more precise quarter turn does not match.
constexpr float kVertical = 1.5708f;
constexpr int kUndoGroupOpen = 46;
constexpr int kUndoGroupClose = 47;
constexpr int kUndoObject = 24;
constexpr int kApplyBevelCommand = 1021;
constexpr int kStatusBevelling = 7;
constexpr std::uint32_t kBevelledSurface = 0x80;
constexpr std::uint32_t kReversed = 0x100;

// Stands in when no view is installed. Its answer 0 means continue, so a run without a user skips
// failed objects and goes on.
class QuietView final : public BevelView {
 public:
  void PostStatus(int, const char*) override {}
  int AskUser(int, const char*) override { return 0; }
};
QuietView quiet;
BevelView* installedView = &quiet;

bool IsVertical(float angle) { return angle == -kVertical || angle == kVertical; }

int AnyObject(const ObjectRecord*) { return 1; }

// Returns a copy, so later changes to the selection do not disturb a loop over it. An empty
// selection or a missing list gives an empty vector.
std::vector<std::int16_t> Listed(ObjectFilter filter) {
  SelectionManager& selection = TheSelectionManager();
  const int count = selection.Count(filter);
  const std::unique_ptr<std::int16_t[]> list = count > 0 ? selection.List(filter) : nullptr;
  if (!list) return {};
  return {list.get(), list.get() + count};
}

bool Finite(float v) { return std::isfinite(v); }

// The layer count is checked first because it bounds the loop here and the copy into the working
// profile. A bevel size of zero is allowed and means straight walls.
bool StyleRefused(const BevelStyle& style) {
  if (style.bevel_numLayers < 1 || style.bevel_numLayers > kBevelMaxLayers) return true;
  if (!Finite(style.depth) || !(style.depth > 0.0f) || !Finite(style.bevelSize)) return true;
  for (int i = 0; i < style.bevel_numLayers; ++i) {
    if (!Finite(style.bevel_outlinePt[i].angle) || !Finite(style.bevel_outlinePt[i].distance)) return true;
  }
  return false;
}

// The layer count must be set before scaling, which loops over it, and must be reset each time
// because a zero size cuts it to one.
void RestoreProfile(const BevelStyle& style, float size) {
  for (int i = 0; i < style.bevel_numLayers; ++i) WorkingProfile[i] = style.bevel_outlinePt[i];
  WorkingLayerCount = static_cast<std::int16_t>(style.bevel_numLayers);
  ScaleBevelProfile(style, size);
}

// The next smaller size of a retry: 1.0 gives 0.8, 2.0 gives 1.7, 0 ends.
// The product is taken in double precision, so that 1.0 x 0.9 x 10 stays
// just below 9 instead of rounding up to it in single precision.
float SmallerSize(float size) {
  // Zero is still tried once as a size; the negative value returned after it ends the caller's
  // loop. Starting at 1.0 the sizes are 0.8, 0.7 and so on to 0.1, then 0, then -1.
  if (size == 0.0f) return -1.0f;
  const int n = static_cast<int>(static_cast<double>(size) * static_cast<double>(0.9f) * 10.0);
  return static_cast<float>(n) * 0.1f;
}

// Both passes over the object's groups; 0 or the first failing status.
int BevelGroups(std::int16_t handle, int flip, BevelResultTable& table, std::uint32_t* counter, int bothSides,
                const std::vector<std::pair<std::int32_t, std::int32_t>>& groups) {
  // The second pass looks up the entry that the first pass left in the table for the same first
  // polygon, so the passes cannot be swapped or share a loop.
  const auto pass = [&](int second) {
    for (const auto& range : groups) {
      SetCurrentObject(handle);
      RedrawEdit();
      CurrentEditCursor.polygonFirst = static_cast<std::uint16_t>(range.first);
      CurrentEditCursor.polygonLast = static_cast<std::uint16_t>(range.second);
      BevelResultEntry* entry = second != 0 ? table.FindBevelResultEntry(static_cast<std::int16_t>(range.first)) : nullptr;
      if (second != 0 && entry == nullptr) continue;  // a group without a plane has no walls
      if (const int status = BevelOutlineGroup(WorkingLayerCount, flip, &table, counter, second, entry)) return status;
    }
    return 0;
  };
  int status = pass(0);
  if (status == 0 && bothSides != 0) {
    // Turning the angles round builds the opposite side. The profile stays negated on return, and
    // the caller has to reload it before the next use.
    for (int i = 0; i < WorkingLayerCount; ++i) WorkingProfile[i].angle = -WorkingProfile[i].angle;
    status = pass(1);
  }
  return status;
}

}  // namespace

// The view is not owned, so it must outlive its installation; null brings back the quiet one,
// which keeps the pointer valid at all times.
void InstallBevelView(BevelView* view) { installedView = view != nullptr ? view : &quiet; }

BevelView& InstalledBevelView() { return *installedView; }

const char* BevelMessageFormat(int code) {
  switch (code) {
    case kStatusBevelling:
      return "Beveling selection...";
    case kViewMessageSelfIntersecting:
      return "The object [ %1 ] was self intersecting and could not be beveled.\n\nPress OK to continue, Press CANCEL to stop";
    case kViewMessageNotBevelled:
      return "The object [ %1 ] could not be beveled.  Try scaling the object up before beveling.\n\nPress OK to continue, "
             "Press CANCEL to stop.";
    default:
      return "";
  }
}

// Fits the working profile in two steps: all distances are scaled so that the furthest sideways
// reach equals the size, then vertical layers are stretched to fill the depth that sloped layers
// leave. For example, a 45 degree layer of length 2 reaches 1.414; size 0.5 shortens it to 0.707,
// which rises 0.5. With depth 3 and a vertical layer measuring 1 after scaling, that layer becomes
// 2.5.
void ScaleBevelProfile(const BevelStyle& style, float size) {
  const float depth = style.depth;
  if (size == 0.0f && depth == 0.0f) return;
  if (size == 0.0f) {
    WorkingProfile[0] = {-kVertical, depth};
    WorkingLayerCount = 1;
    return;
  }
  float x = 0.0f, largest = 0.0f, smallest = 0.0f;
  for (int i = 0; i < WorkingLayerCount; ++i) {
    const BevelProfileEntry& e = WorkingProfile[i];
    if (IsVertical(e.angle)) continue;
    x += std::cos(-e.angle) * e.distance;
    if (x > largest) {
      largest = x;
    } else if (x < smallest) {
      smallest = x;
    }
  }
  const float extent = largest > -smallest ? largest : -smallest;
  float k = (size * 0.025f) / (extent * 0.025f);
  // A profile without sideways reach would divide by zero, so its distances are left as they are.
  if (size * 0.025f == 0.0f || extent == 0.0f) k = 1.0f;
  for (int i = 0; i < WorkingLayerCount; ++i) WorkingProfile[i].distance *= k;
  float rise = 0.0f, sideways = 0.0f;
  for (int i = 0; i < WorkingLayerCount; ++i) {
    const BevelProfileEntry& e = WorkingProfile[i];
    const float up = std::sin(-e.angle) * e.distance;
    if (e.angle == -kVertical) {
      rise += up;
    } else if (up > 0.0f) {
      sideways += up;
    }
  }
  // Without a vertical layer there is nothing to stretch, and the division below would fail.
  if (rise == 0.0f) return;
  float r = (depth - sideways) / rise;
  if (style.bothSides != 0) r *= 0.5f;
  for (int i = 0; i < WorkingLayerCount; ++i) {
    BevelProfileEntry& e = WorkingProfile[i];
    if (!IsVertical(e.angle)) continue;
    e.distance *= r;
    // Sloped layers may already rise more than the depth: depth 1 with a rise of 1.5 gives a
    // negative factor, and the vertical layer then shrinks to nothing.
    if (e.distance < 0.0f) e.distance = 0.0f;
  }
}

// Returns 0 only for a refused style, before any state is touched; otherwise 1, even if some
// objects could not be bevelled.
int BevelSelectedObjects(const BevelStyle& style, int redraw, int withUndo) {
  if (StyleRefused(style)) return 0;
  WorkMonitor.busy = 1;
  RestoreProfile(style, style.bevelSize);
  GeometryServices& services = Services();
  if (withUndo != 0) services.RecordUndo(kUndoGroupOpen, -1, {});
  const std::vector<std::int16_t> undoList = withUndo != 0 ? Listed(AnyObject) : std::vector<std::int16_t>{};
  const std::vector<std::int16_t> bevelList = Listed(IsNotGroupObject);
  // Starts as the input list, so an object that is skipped or fails keeps its place and is
  // selected again at the end.
  std::vector<std::int16_t> results = bevelList;

  for (std::size_t i = 0; i < bevelList.size() && AbortState == 0; ++i) {
    const std::int16_t handle = bevelList[i];
    SetCurrentObject(handle);
    char name[sizeof ObjectRecord{}.name];
    std::memcpy(name, GetObjectRecord(handle)->name, sizeof name);
    name[sizeof name - 1] = 0;
    if (ObjectOrSelectionNotFlat(FlatnessTest(handle)) != 0) {
      installedView->AskUser(kViewMessageBevelQuiet, name);
      continue;
    }
    installedView->PostStatus(kStatusBevelling, name);

    int status = 0;
    bool built = false;
    std::int16_t made = handle;
    // The sign is tested so that size 0 still gets its attempt and only a negative size stops.
    for (float size = style.bevelSize; !std::signbit(size);) {
      SetCurrentObject(handle);
      // A new table and counter for each attempt keep entries of a failed size out of the next
      // one.
      BevelResultTable table;
      std::uint32_t counter = 0;
      const ObjectRecord* record = GetObjectRecord(handle);
      if (ObjectKind(*record) != kKindMesh || record->dataIndex < 0) {
        status = 0;
        break;
      }
      const int flip = (record->flags & kReversed) != 0 ? 1 : 0;
      const std::int16_t model = record->dataIndex;
      if (withUndo != 0) {
        const double withModel[1] = {1.0};
        services.RecordUndo(kUndoObject, handle, withModel);
        services.SetLastCommandId(kApplyBevelCommand);
      }
      BevelAssembly assembly;
      assembly.groups = OutlineGroupRanges(model);
      status = BevelGroups(handle, flip, table, &counter, style.bothSides, assembly.groups);
      if (status == 0) {
        assembly.bothSides = style.bothSides;
        assembly.flip = flip;
        assembly.redraw = redraw;
        assembly.withUndo = withUndo;
        assembly.invertSideColor = style.invertSideColor;
        // Taken from the style, because the working angles are already negated after a two-sided
        // pass.
        assembly.a0 = style.bevel_outlinePt[0].angle;
        assembly.lastOfList = i + 1 == bevelList.size();
        assembly.undoList = undoList;
        SetCurrentObject(handle);
        if (style.partMode == 3) {
          AssembleBevelParts(table, assembly);
          // The parts become a different object, which the assembly leaves as the current one;
          // in-place work keeps the original handle.
          made = CurrentObjectHandle;
          built = true;
        } else if (style.partMode == 1) {
          status = AssembleInPlace(table, assembly);
          built = status == 0;
        } else {
          built = true;
        }
      }
      FreeSolidPools();
      // Success, -1 and -8 are final; any other status is retried at a smaller size.
      if (status == 0 || status == -1 || status == -8) break;
      size = SmallerSize(size);
      RestoreProfile(style, size);
    }
    // Failed attempts leave a reduced profile behind, so the full size is restored for the next
    // object.
    RestoreProfile(style, style.bevelSize);
    if (status == -1) continue;
    if (status != 0) {
      // A nonzero answer ends the run, but leaving by break still closes the undo group and
      // restores the selection below.
      if (installedView->AskUser(status == -8 ? kViewMessageSelfIntersecting : kViewMessageNotBevelled, name) != 0) break;
      continue;
    }
    if (!built) continue;
    SetCurrentObject(made);
    ObjectRecord* result = GetObjectRecord(made);
    if (ObjectKind(*result) == kKindMesh) ClassifyMeshEdges(0);
    // The reversal was already read into the flip value before building, so the finished object no
    // longer carries it.
    result->flags = (result->flags | kBevelledSurface) & ~kReversed;
    if (redraw != 0) services.RenderDeviceUpdateObject(made, 1);
    results[i] = made;
  }

  if (withUndo != 0) services.RecordUndo(kUndoGroupClose, -1, {});
  if (redraw != 0 && style.partMode == 3) {
    services.RenderDeviceUpdateObject(results.empty() || results[0] < 0 ? -1 : GetParentHandle(results[0]), 1);
  }
  SelectionManager& selection = TheSelectionManager();
  selection.Reset();
  if (!results.empty()) {
    selection.SelectOnly(results[0], 0);
    for (std::size_t i = 1; i < results.size(); ++i) selection.Select(results[i], 0);
  }
  WorkMonitor.busy = 0;
  return 1;
}

int ApplyBevelToSelection(const BevelStyle& style, int redraw, int withUndo) {
  return BevelSelectedObjects(style, redraw, withUndo);
}

int BevelsGalleryCommand(BevelStyle style, float depth, float size, int twoSided, int separateParts) {
  // A two-sided bevel gets half the depth for each side: 2.0 becomes 1.0.
  style.depth = twoSided != 0 ? depth * 0.5f : depth;
  style.bevelSize = size;
  style.bothSides = twoSided != 0 ? 1 : 0;
  style.partMode = separateParts != 0 ? 3 : 1;
  style.invertSideColor = 0;
  const int result = ApplyBevelToSelection(style, 1, 1);
  // Cleared after the run, so a stop requested during this command does not end the next one
  // before its first object.
  AbortState = 0;
  return result;
}
