/*
 * Holds what the devices share: option and flag words, the motion-path table, the factory, and the
 * free functions that pass model changes on to the active device. An object change goes through
 * RenderDeviceUpdateObject, which updates the device first and then, if asked, redraws the
 * object's rectangle or the whole view. A selection change is bracketed by BeginSelectionChange
 * and EndSelectionChange, in that order, because the second needs the rectangle the first saved.
 */
#include "render/devices/render_device.h"

#include <algorithm>

#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "render/devices/gl_scene_device.h"

RenderDevice* ActiveRenderDevice = nullptr;
float StandardViewPivotHeight = 0;
AnimationDisplay AnimationDisplayFlags;

namespace {

int LastDeviceKind = 0;

}  // namespace

RenderDevice::RenderDevice() = default;

RenderDevice::~RenderDevice() = default;

int RenderDevice::DrawMotionPath(std::int16_t) { return 0; }

bool RenderDevice::RemoveMotionPath(std::int16_t handle) { return motionPaths.erase(handle) != 0; }

void RenderDevice::RemoveAllMotionPaths() { motionPaths.clear(); }

bool RenderDevice::ShadesWhileDragging() { return (renderFlags & kRenderShadeWhileDragging) != 0; }

int RenderDevice::SetRenderFlags(const int* flags) {
  const auto wanted = static_cast<std::uint32_t>(*flags);
  // Bits outside the mask keep their value: 0x367FE with a request of 0 becomes 0x1FE, so the
  // capability bits can't be switched off here.
  renderFlags = (renderFlags & ~kRenderEditableFlags) | (wanted & kRenderEditableFlags);
  return 0;
}

int* RenderDevice::GetRenderFlags(int* out) {
  *out = static_cast<int>(renderFlags);
  return out;
}

void RenderDevice::SetEnabled(int on) { enabled = static_cast<std::uint32_t>(on); }

int RenderDevice::IsEnabled() { return static_cast<int>(enabled); }

void RenderDevice::ClearDrawnMark() { drawn = 0; }

int RenderDevice::IsDrawn() { return static_cast<int>(drawn); }

int RenderDevice::SetOptions(const int* value) {
  options = static_cast<std::uint32_t>(*value);
  return 1;
}

bool RenderDevice::SetOutputWindow(double x0, double x1, double y0, double y1) {
  // Written as negated comparisons so that NaN is refused along with empty and reversed ranges;
  // the old window then stays.
  if (!(x0 < x1) || !(y1 > y0)) return false;
  outputWindow[0] = x0;
  outputWindow[1] = x1;
  outputWindow[2] = y0;
  outputWindow[3] = y1;
  return true;
}

int RenderDevice::UpdateObject(std::int16_t) {
  drawn = 1;
  return 0;
}

int RenderDevice::ObjectRemoved(std::int16_t handle) {
  RemoveMotionPath(handle);
  return 0;
}

int RenderDevice::ObjectsRemoved(const std::uint16_t* handles, int count) {
  // The cast turns 0xFFFF into -1, the signed form the path table is keyed by. A null list removes
  // nothing.
  for (int i = 0; handles && i < count; ++i) RemoveMotionPath(static_cast<std::int16_t>(handles[i]));
  return 0;
}

int RenderDevice::SetMotionPath(std::int16_t, const Vector3*, int) { return 0; }

int RenderDevice::ReleaseAll() {
  RemoveAllMotionPaths();
  return 0;
}

// The path still belongs to the device; the pointer is good only until that path is removed.
const MotionPath* RenderDevice::FindMotionPath(std::int16_t handle) const {
  auto it = motionPaths.find(handle);
  return it == motionPaths.end() ? nullptr : it->second.get();
}

RenderDevice* CreateRenderDevice(int kind) {
  LastDeviceKind = kind;
  // A failed allocation gives null instead of an exception, so callers must test the result.
  if (kind == 1) return new (std::nothrow) GLSceneDevice();
  if (kind == 2) return new (std::nothrow) GLEmptyDevice();
  return nullptr;
}

int GetRenderDeviceKind() { return LastDeviceKind; }

RenderDevice* GetActiveRenderDevice() { return ActiveRenderDevice; }

bool RenderDeviceIsReady() {
  RenderDevice* device = GetActiveRenderDevice();
  return device && device->IsEnabled();
}

void RenderDeviceUpdateObject(std::int16_t handle, int invalidate) {
  RenderDevice* device = GetActiveRenderDevice();
  if (!device || handle == -1) return;
  device->UpdateObject(handle);
  if (invalidate) InvalidateObjectInView(handle);
}

void InvalidateObjectInView(std::int16_t handle) {
  RenderDevice* device = GetActiveRenderDevice();
  if (!device || handle == -1) return;
  const ObjectRecord* object = GetObjectRecordRaw(handle);
  if (!object) return;
  // A light changes how other objects look, and a motion path can reach outside the object's
  // rectangle, so a partial redraw could leave old pixels.
  if (ObjectKind(*object) == kKindLight || MotionPathsShown()) {
    device->RedrawWindow();
    return;
  }
  const WindowRect r = TheSelectionManager().GetObjectScreenRect(handle, 1);
  const RECT rect{r.left, r.top, r.right, r.bottom};
  device->RedrawRect(&rect);
}

namespace {

// The selection's window rectangle with a margin of 1; empty without a selection.
RECT SelectionRect() {
  SelectionManager& selection = TheSelectionManager();
  if (!selection.HasSelection()) return RECT{0, 0, 0, 0};
  const WindowRect r = selection.GetBoundsRect(1);
  return RECT{r.left, r.top, r.right, r.bottom};
}

}  // namespace

void RenderDevice::BeginSelectionChange() { selectionBefore = SelectionRect(); }

void RenderDevice::EndSelectionChange() {
  const RECT after = SelectionRect();
  const auto empty = [](const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; };
  RECT both = after;
  // An empty rectangle is left out of the union, since its zeros would stretch the result to the
  // window's corner. Otherwise (10, 10, 50, 40) and (30, 20, 90, 60) give (10, 10, 90, 60), which
  // covers the old place and the new.
  if (empty(both)) {
    both = selectionBefore;
  } else if (!empty(selectionBefore)) {
    both = RECT{std::min(after.left, selectionBefore.left), std::min(after.top, selectionBefore.top),
                std::max(after.right, selectionBefore.right), std::max(after.bottom, selectionBefore.bottom)};
  }
  const auto isLight = [](const ObjectRecord* record) { return ObjectKind(*record) == kKindLight ? 1 : 0; };
  if (empty(both) || TheSelectionManager().Count(isLight) > 0 || MotionPathsShown()) {
    RedrawWindow();
    return;
  }
  RedrawRect(&both);
}

void RedrawActiveView() {
  if (RenderDevice* device = GetActiveRenderDevice()) device->RedrawWindow();
}
