// The motion paths' own services: the display's drawing through the active
// camera and the active view's render device, with no cancel. The program
// derives its services from them.
#pragma once

#include "animation/anim_state.h"
#include "animation/motion_paths.h"
#include "geometry/camera_view.h"
#include "render/devices/render_device.h"
#include "scene/camera_records.h"
#include "scene/display_producer.h"

// The display's own drawing through the active camera, and the active
// view's render device.
class DisplayPathServices : public MotionPathServices {
 public:
  bool WireframeDisplay() override { return true; }
  bool ThreeViews() override { return false; }
  bool ViewsCancelled() override { return Animation.pathsCancelled; }
  void ClearViewsCancel() override { Animation.pathsCancelled = false; }
  void SetViewsCancel() override { Animation.pathsCancelled = true; }
  int CheckCancel() override { return 0; }
  bool DeviceReady() override { return RenderDeviceIsReady(); }
  void SetDevicePath(std::int16_t handle, const Vector3* points, int count) override {
    RenderDevice* device = GetActiveRenderDevice();
    if (device == nullptr) return;
    if (points == nullptr) {
      device->RemoveMotionPath(handle);
    } else {
      device->SetMotionPath(handle, points, count);
    }
  }
  void BeginDrawing() override {}
  void EndDrawing() override {}
  void Project(int, const Vector3& world, float* x, float* y, float* depth) override {
    Vector3 p = world;
    ApplyCameraTransform(&p);
    TransformToActiveCamera(&p);
    ViewPointToScreenF(p.x, p.y, p.z, x, y);
    *depth = p.z;
  }
  void SetLineColor(std::uint16_t r, std::uint16_t g, std::uint16_t b, std::uint16_t f) override {
    ::SetLineColor(r, g, b, f);
  }
  void MoveTo(int x, int y) override { DisplayMoveTo(x, y); }
  void LineTo(int x, int y) override { DisplayLineTo(x, y); }
};
