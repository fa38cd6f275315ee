#include "render/scene_redraw.h"

#include "geometry/camera_view.h"
#include "geometry/selection_manager.h"
#include "images/image_base.h"
#include "images/message_records.h"
#include "images/view_messages.h"
#include "render/frame_execution.h"
#include "render/pass_state.h"
#include "render/render_job.h"
#include "render/render_services.h"
#include "render/render_state.h"
#include "render/view_panes.h"
#include "scene/camera_objects.h"

namespace {

constexpr int kProgressClose = 0;

void SetViewportToDisplay() { SetViewport(0, 0, DisplayProducerWidth() - 1, DisplayProducerHeight() - 1); }

}  // namespace

int RedrawScene() {
  SetViewportToDisplay();
  ComputeViewPaneLayout();
  CurrentViewKind = 1;
  RenderFrame();
  if (!RoundAtConversion) Renderer().DrawSpotConeOverlay();
  if (RenderStatus == 0) Renderer().AnimDrawMotionPaths();
  SetRenderFlagsMode(0);
  return 0;
}

int RenderEnvironmentPrePass() {
  int count = 0;
  ImageBase* surface = nullptr;
  if ((RenderOptions & kOptionEnvironmentMaps) && (RenderOptions & kOptionMapPassA) && RenderPurpose == 0) {
    surface = Renderer().GetActiveViewSurface();
    Renderer().PrepareEnvironmentLinks();
    count = Renderer().CountEnvironmentMapsToBuild();
  }
  const bool shown = count > 0 && surface;
  if (shown) {
    PointerArray status(kViewStatusStep2, 0);
    surface->HandleMessage(&status);
  }
  const int total = 2 * count;
  int counter = 0;
  int saved[4];
  GetViewport(&saved[0], &saved[1], &saved[2], &saved[3]);
  SetViewportToDisplay();
  TheSelectionManager().PushState(0);
  const int passA = Renderer().RunEnvironmentPassA(total, &counter);
  RestoreRenderStageText();
  TheSelectionManager().PopState();
  if (passA == 0) {
    SetRenderFlagsMode(0);
    FinishRenderJob();
  } else {
    ComputeViewPaneLayout();
    CurrentViewKind = 1;
    RunTimedScenePass(total, &counter);
  }
  SetViewport(saved[0], saved[1], saved[2], saved[3]);
  if (shown) {
    PointerArray3 progress(kProgressClose, 0);
    surface->ShowProgress(&progress);
    PointerArray status(kViewStatusClear, 0);
    surface->HandleMessage(&status);
  }
  return 0;
}
