// A model view filling a popup frame on the headless screen, as the 3D
// program's benchmarks drive it: the scene context and the default working
// area of 640 x 480, the view created, first updated and, unless the
// requests switch OpenGL off, shaded through its OpenGL device.
#pragma once

#include <platform/afx.h>
#include <platform/afx/control_bars.h>
#include <platform/afx/frame_wnd.h>
#include <platform/display.h>

#include "geometry/camera_view.h"
#include "geometry/model_reset.h"
#include "images/scene_context.h"
#include "render/offscreen_buffer.h"
#include "views/model_view.h"

// An empty scene under the default camera, on a headless screen of the size
// given; false when the screen refuses the size.
inline bool EmptySceneOnScreen(int width, int height) {
  if (!platform::display::SetHeadlessScreenFormat(width, height, 32)) return false;
  ResetModelStore();
  InitViewAndCamera();
  UpdateViewMatrix();
  UpdateCameraMatrix();
  return true;
}

class ModelViewWindow {
 public:
  ModelViewWindow(int width, int height) {
    OutputWidth = 640;
    OutputHeight = 480;
    frame.Create(nullptr, "frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, width, height});
    view = new ZTModelView;
    view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, width, height}, &frame, AFX_IDW_PANE_FIRST);
    view->m_bAutoDelete = TRUE;
    frame.SetActiveView(view);
    frame.RecalcLayout();
    view->OnInitialUpdate();
    view->ActivateRenderDevice();
    view->UpdateWindow();
  }
  ~ModelViewWindow() { frame.DestroyWindow(); }
  ModelViewWindow(const ModelViewWindow&) = delete;
  ModelViewWindow& operator=(const ModelViewWindow&) = delete;

  SceneContext context;
  CFrameWnd frame;
  // Owned by its window, which deletes it.
  ZTModelView* view = nullptr;
};
