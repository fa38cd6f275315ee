/*
 * Puts the program back to an empty document: stores, then view and camera, then the lens, which
 * has to follow the camera setup. Reduced zoom is switched off around the reset and put back.
 */
#include "geometry/new_scene.h"

#include <cstring>

#include "geometry/camera_view.h"
#include "geometry/model_reset.h"
#include "geometry/services.h"

char SceneName[16] = "Untitled";
int NewSceneCount = 0;

namespace {

constexpr double kNewSceneLens = 0.2886;

}  // namespace

int NewScene() {
  GeometryServices& services = Services();
  const bool reduced = services.IsReducedZoomOn() != 0;
  if (reduced) services.SetReducedZoomAndRedraw(0);
  ResetModelStore();
  InitViewAndCamera();
  SetCameraLens(kNewSceneLens);
  services.ClearRenderStateFlag();
  if (reduced) services.SetReducedZoomAndRedraw(1);
  // The counter still excludes this call.
  if ((NewSceneCount > 0 || reduced) && services.RenderDeviceIsReady() == 0) services.RedrawScene();
  ++NewSceneCount;
  services.SetBackgroundPicture(ImageHandle());
  UpdateCameraMatrix();
  std::strcpy(SceneName, "UNTITLED");
  return 1;
}
