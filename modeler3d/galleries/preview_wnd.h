// Preview swatches: small bordered child windows that show, live, what a
// choice does to copies of the user's own objects. A preview works on the
// program's one scene: it shows the objects selected when it is prepared
// and borrows the scene's view state (viewport, zoom, turned view,
// background picture, animation switch) until it is released. It draws
// through a render device of its own or through the software renderer into
// a picture the size of the window.
#pragma once

#include <platform/afx/msg_map.h>
#include <platform/afx/wnd.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "galleries/preview_flags.h"
#include "galleries/preview_framing.h"
#include "geometry/object_settings.h"
#include "render/devices/dib_image.h"
#include "galleries/bevel_library.h"

class RenderDevice;

inline constexpr UINT kPreviewWindowId = 6000;

class ZTPreviewWnd : public CWnd {
 public:
  explicit ZTPreviewWnd(int flags);
  ~ZTPreviewWnd() override;

  // Over the parent's control `controlId`, which is hidden, or at `rect`
  // of the parent's client area. FALSE when the window, its device or its
  // picture cannot be made: the caller still owns the object then and
  // deletes it; once created, the window deletes itself when destroyed.
  BOOL CreateOverControl(CWnd* parent, int controlId);
  BOOL CreateInRect(CWnd* parent, const RECT& rect);

  RenderDevice* GetDevice() const { return device_.get(); }
  DibImage& GetPicture() { return picture_; }
  int IsBusy() const { return busy_; }
  int Flags() const { return flags_; }
  int IsSceneReady() const { return sceneReady_; }

  // Makes the picture of a picture preview; a test hook replaces it to show
  // a preview whose picture cannot be made.
  using PictureMaker = bool (*)(DibImage& picture, CDC* reference, const SIZE& size, std::uint32_t colour);
  static void SetPictureMaker(PictureMaker maker);

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void PostNcDestroy() override;
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  void SaveViewState();
  void RestoreViewState();
  SIZE ClientSize() const;
  // The scene background's colour as a COLORREF.
  static COLORREF BackgroundColour();

  std::unique_ptr<RenderDevice> device_;
  DibImage picture_;
  int flags_;
  RECT savedViewport_{0, 0, 0, 0};
  std::uint8_t savedBackgroundMode_ = 0;
  int savedTurnedView_ = 0;
  int busy_ = 0;
  int sceneReady_ = 0;
  double savedZoom_ = 0;
  // The working display's mode, 0 while the preview borrows the view.
  int savedDisplayMode_ = 1;

 private:
  bool created_ = false;
};

class ZTScenePreviewWnd : public ZTPreviewWnd {
 public:
  ZTScenePreviewWnd(int flags, int forward);
  ~ZTScenePreviewWnd() override;

  virtual void RenderToPicture();
  // Gives the preview objects the library's spin; the motion and wizard
  // previews leave their objects' motions alone.
  virtual void ApplyDefaultMotion();
  virtual void SetFrame(int frame);
  virtual void SetObjectFrame(int frame, std::int16_t handle);
  virtual void StepFrame();
  // Builds the preview scene once from the selection; 1 when ready, 0 when
  // the render device refused the objects.
  virtual int PrepareScene();
  virtual void ReleaseScene();
  virtual void StartTimer();
  virtual void StopTimer();

  // The frame of the preview objects in the view's units; false without a
  // framing flag or bounds.
  bool GetObjectFrame(PreviewFrame& frame) const;
  // Their bounds as they stand, before the frame grows and squares them.
  bool GetObjectBounds(PreviewFrame& bounds) const;

  const std::vector<std::int16_t>& Objects() const { return handles_; }
  int Frame() const { return frame_; }
  int FrameCount() const { return frameCount_; }
  int IsForward() const { return forward_; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

  void FitDeviceToObjects();
  // The device framed to the objects over their whole motion.
  void FitDeviceToMotion();
  void ReleaseObjects();
  // The base PrepareScene, busy and with the wait cursor.
  int PrepareSceneBusy();

  std::vector<std::int16_t> handles_;
  int frame_ = 0;
  int frameCount_ = 0;
  float sceneLength_ = 0;
  int forward_ = 1;
  int savedAnimationMode_ = 0;
};

// The bevels gallery's preview: the first flat object bevelled, turning.
class ZTBevelPreviewWnd : public ZTScenePreviewWnd {
 public:
  ZTBevelPreviewWnd();
  int ShowBevel(const BevelSettings& bevel);

 private:
  bool CopyFirstObjectWithBevel(std::int16_t handle, const BevelSettings& bevel);
};

// The motions gallery's preview: the gallery gives the copies their motion.
class ZTMotionPreviewWnd : public ZTScenePreviewWnd {
 public:
  ZTMotionPreviewWnd();
  void ApplyDefaultMotion() override {}
  int PrepareScene() override;
  void StartTimer() override;
};

// The materials gallery's preview: copies with the material, rendered once.
class ZTMaterialPreviewWnd : public ZTScenePreviewWnd {
 public:
  ZTMaterialPreviewWnd();
  int ApplyMaterial(const ObjectTextSettings& material);
};

// The text wizard's preview of the text it builds, with a busy cursor of
// its own around the wizard's long steps.
class ZTWizardPreviewWnd : public ZTScenePreviewWnd {
 public:
  ZTWizardPreviewWnd();
  void ApplyDefaultMotion() override {}
  int PrepareScene() override;
  void StartTimer() override;
  void BeginBusy();
  void EndBusy();

 protected:
  afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  DECLARE_MESSAGE_MAP()

 private:
  int wizardBusy_ = 0;
  HCURSOR before_ = 0;
};
