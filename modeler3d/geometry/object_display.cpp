/*
 * Draws edit outlines by object kind, for one object or for a whole subtree. Drawing depends on
 * shared state: an object is made current and its view matrix refreshed before DrawObjectOutline
 * uses ViewMatrix. Group drawing recurses through the children, while the tree walk uses its own
 * stack and selects the starting object again at the end.
 */
#include "geometry/object_display.h"

#include <vector>

#include "geometry/object_matrices.h"
#include "geometry/object_store.h"
#include "geometry/polygon_drawing.h"
#include "geometry/scene_state.h"
#include "geometry/scratch_model.h"
#include "geometry/selection_manager.h"
#include "geometry/services.h"
#include "scene/camera_records.h"
#include "scene/current_object.h"
#include "scene/light_records.h"
#include "scene/light_symbols.h"

namespace {

// Bounds the handles waiting on the stack, not the number visited; handles beyond it are dropped.
constexpr std::size_t kWalkLimit = 2047;

// Groups are left out because the walk reaches their children anyway, and drawing the group as
// well would draw them twice.
bool DrawnInTree(const ObjectRecord& record) {
  const std::uint32_t kind = ObjectKind(record);
  return kind == kKindMesh || (kind == kKindLight && LightsVisible != 0);
}

// The object must already be the current one, since the matrix is computed for the current object.
void DrawAsCurrent(std::int16_t handle) {
  UpdateCurrentObjectViewMatrix();
  CurrentModelIndex = GetObjectRecord(handle)->dataIndex;
  DrawObjectOutline(handle);
}

}  // namespace

void DrawObjectOutline(std::int16_t object) {
  ObjectRecord record;
  if (object == -1 || GetObjectRecordCopy(object, &record) != 0 || (record.flags & kObjectDrawn) == 0) return;
  const std::uint32_t kind = ObjectKind(record);
  if (kind > kKindGroup) return;
  GeometryServices& services = Services();
  services.SetRenderFlagsMode(0);
  switch (kind) {
    case kKindLight:
      if (services.RenderDeviceIsReady() == 0) DrawLightSymbol(object, ViewMatrix, 0);
      break;
    case kKindCamera:
      DrawCameraSymbol(object, ViewMatrix, 0);
      // Cameras and groups return without invalidating a rectangle here; a group's children pass
      // through this function themselves.
      return;
    case kKindGroup:
      for (std::int16_t child = record.firstChild; child != -1; child = GetObjectRecord(child)->nextSibling) {
        SelectOnlyObject(child);
        UpdateCurrentObjectViewMatrix();
        DrawObjectOutline(child);
      }
      return;
    default:
      if (services.RenderDeviceIsReady() == 0) services.DrawObjectWithMatrix(object, ViewMatrix);
      break;
  }
  TheSelectionManager().InvalidateScreenRect(object);
}

void DrawCurrentObjectOutline() { DrawObjectOutline(CurrentObjectHandle); }

void ReselectCurrentObject() {
  const std::int16_t current = CurrentObjectHandle;
  SelectOnlyObject(current);
  UpdateCurrentObjectViewMatrix();
  DrawObjectOutline(current);
}

int DrawCurrentObjectTree() {
  const std::int16_t start = CurrentObjectHandle;
  ObjectRecord record;
  if (start == -1 || GetObjectRecordCopy(start, &record) != 0) return 0;
  SelectOnlyObject(start);
  int drawn = 0;
  const std::uint32_t kind = ObjectKind(record);
  // A camera is drawn only as the starting object, and not when it is the active one; cameras
  // further down are skipped.
  if (DrawnInTree(record) || (kind == kKindCamera && start != ActiveCameraHandle)) {
    DrawAsCurrent(start);
    drawn = 1;
  }
  if (HierarchySwitch != 0) {
    // Depth first; a sibling is pushed after the first child, so it comes out first.
    std::vector<std::int16_t> stack;
    auto push = [&stack](std::int16_t h) {
      if (h != -1 && stack.size() < kWalkLimit) stack.push_back(h);
    };
    // Only the first child is pushed, never the start's own sibling, so the walk stays inside the
    // subtree.
    push(record.firstChild);
    while (!stack.empty()) {
      const std::int16_t h = stack.back();
      stack.pop_back();
      ObjectRecord visited;
      if (GetObjectRecordCopy(h, &visited) != 0) continue;
      SelectOnlyObject(h);
      if (DrawnInTree(visited)) {
        DrawAsCurrent(h);
        drawn = 1;
      }
      push(visited.firstChild);
      push(visited.nextSibling);
    }
    SelectOnlyObject(start);
  }
  return drawn;
}

void RedrawAfterPolygonEdit() {
  if (DrawingState.keepScratch != 0) {
    EndScratchModel();
  } else {
    DrawCurrentObjectOutline();
  }
  DrawingState.keepScratch = 0;
}

int DeselectObjectTree(std::int16_t object) {
  TheSelectionManager().DeselectTree(object, 1);
  return 1;
}
