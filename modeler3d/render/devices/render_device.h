// The render devices of the interactive model views: the interface every
// device offers, its motion paths, the factory and the free functions the
// modelling and animation code tells the active view's device through.
#pragma once

#include <platform/rect.h>
#include <platform/types.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "geometry/vector3.h"
#include "images/image_registry.h"

class ImageBase;

// RenderFlags bits.
inline constexpr std::uint32_t kRenderAccelerated = 0x1;
inline constexpr std::uint32_t kRenderCapabilities = 0x1FE;  // 0x2 .. 0x100
inline constexpr std::uint32_t kRenderShadeWhileDragging = 0x200;
inline constexpr std::uint32_t kRenderTextures = 0x400;
inline constexpr std::uint32_t kRenderLinearFilter = 0x1800;
inline constexpr std::uint32_t kRenderBackgroundPicture = 0x2000;
inline constexpr std::uint32_t kRenderSmooth = 0x4000;
inline constexpr std::uint32_t kRenderPolygonSmooth = 0x8000;
inline constexpr std::uint32_t kRenderTransparentPass = 0x10000;
inline constexpr std::uint32_t kRenderCullSolids = 0x20000;
inline constexpr std::uint32_t kRenderCullAll = 0x40000;
// The bits SetRenderFlags takes from its argument.
inline constexpr std::uint32_t kRenderEditableFlags = 0x200 | 0x400 | 0x1800 | 0x2000 | 0x4000 | 0x8000 | 0x10000 |
                                                      0x60000;
// What both OpenGL devices start with.
inline constexpr std::uint32_t kRenderDefaultFlags = 0x7FE | 0x2000 | 0x4000 | 0x10000 | 0x20000;

// DeviceOptions bits.
inline constexpr std::uint32_t kDeviceBoundsTest = 0x1;
inline constexpr std::uint32_t kDeviceFrameOverlay = 0x4;
inline constexpr std::uint32_t kDeviceGridOverlay = 0x8;
inline constexpr std::uint32_t kDeviceLightGlyphs = 0x10;

// Result codes of the device operations.
inline constexpr int kDeviceOk = 0;
inline constexpr int kDeviceFailed = 1;
inline constexpr int kDeviceOutOfMemory = 2;
inline constexpr int kDeviceNoTarget = 7;
inline constexpr int kDeviceSameImage = 9;
inline constexpr int kDeviceStopped = 12;

struct MotionPath {
  std::int32_t reserved[6] = {};
  std::vector<Vector3> points;
};

class RenderDevice {
 public:
  RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  virtual bool UseTexture(const ImageHandle& picture) = 0;
  virtual int DrawMotionPath(std::int16_t handle);
  virtual bool RemoveMotionPath(std::int16_t handle);
  virtual void RemoveAllMotionPaths();
  virtual ~RenderDevice();
  virtual bool ShadesWhileDragging();
  virtual bool CheckMemory(std::int16_t handle) = 0;
  virtual int SetRenderFlags(const int* flags);
  virtual int* GetRenderFlags(int* out);
  virtual void SetEnabled(int on);
  virtual int IsEnabled();
  virtual void ClearDrawnMark();
  virtual int IsDrawn();
  virtual int SetOptions(const int* options);
  virtual bool SetOutputWindow(double x0, double x1, double y0, double y1);
  virtual int AttachToImage(ImageBase* image) = 0;
  virtual int Detach() = 0;
  virtual int UpdateObject(std::int16_t handle);
  virtual int ObjectRemoved(std::int16_t handle);
  virtual int ObjectsRemoved(const std::uint16_t* handles, int count);
  virtual int SetMotionPath(std::int16_t handle, const Vector3* points, int count);
  virtual int RebuildAll() = 0;
  virtual int ReleaseAll();
  virtual int RedrawRect(const RECT* rect) = 0;
  virtual int RedrawWindow() = 0;
  virtual int RenderToImage() = 0;
  virtual int DrawToImage(const RECT* rect) = 0;

  // A change of the selection drawn as one: Begin remembers the selection's
  // window rectangle (margin 1); End redraws it united with the new one, or
  // the whole view when that is empty, a light is selected or the motion
  // paths are shown.
  void BeginSelectionChange();
  void EndSelectionChange();
  // Redraws the moved objects while they are dragged.
  bool CanDragLive() { return ShadesWhileDragging(); }

  const MotionPath* FindMotionPath(std::int16_t handle) const;
  std::uint32_t Options() const { return options; }
  std::uint32_t Flags() const { return renderFlags; }

 protected:
  std::uint32_t renderFlags = 0;
  std::uint32_t options = 0;
  double outputWindow[4] = {0, 1, 0, 1};  // x0, x1, y0, y1
  std::map<std::int16_t, std::unique_ptr<MotionPath>> motionPaths;
  std::uint32_t drawn = 1;
  std::uint32_t enabled = 1;
  RECT selectionBefore{0, 0, 0, 0};
};

// Kind 1 a GLSceneDevice, 2 a GLEmptyDevice; NULL for any other kind. The
// kind is recorded either way.
RenderDevice* CreateRenderDevice(int kind);
int GetRenderDeviceKind();
bool RenderDeviceIsReady();
void RenderDeviceUpdateObject(std::int16_t handle, int invalidate);
void InvalidateObjectInView(std::int16_t handle);
void RedrawActiveView();

// What the views give the devices: the active view's device (set by the
// views; NULL when none is shown or it is switched off) and the animation
// mode's motion-path display.
extern RenderDevice* ActiveRenderDevice;
RenderDevice* GetActiveRenderDevice();
// The pivot height of the standard view, about which it turns the scene.
extern float StandardViewPivotHeight;
struct AnimationDisplay {
  std::uint8_t animationMode = 0;
  std::uint8_t showMotionPaths = 0;
};
extern AnimationDisplay AnimationDisplayFlags;
inline bool MotionPathsShown() {
  return AnimationDisplayFlags.animationMode && AnimationDisplayFlags.showMotionPaths;
}
