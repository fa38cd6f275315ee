// The steps of a new scene that the scene context runs, bound to the stores,
// the default lights and the undo journal. Steps that belong to the
// renderer and the animation engine go through the geometry services,
// or are the renderer's and the engine's own.
#pragma once

#include "images/scene_context.h"

class SceneResetActions final : public SceneResetSteps {
 public:
  // The default text, extrusion and bevel settings.
  void SetupExtrusion() override;
  // Value 2 is the store-full flag, value 3 the scene-modified flag.
  void ClearSceneValue(int which) override;
  // Mode 0: the view looks through the scene camera again and the light
  // camera, whose object the new scene frees, is made afresh when next needed.
  void ResetLightCamera(int mode) override;
  // Fresh stores and view; the undo journal's step is discarded.
  void NewScene() override;
  void ClearDrawingCounts() override;
  // The renderer's per-scene work arrays.
  void ReleaseRendererArrays() override;
  void ClearRotoscopeSources() override;
  void ResetCameraDefaults() override {}
  // The second camera point of the root object.
  void SetRootObjectValues(float a, float b, float c) override;
  void CreateAmbientLight() override;
  void SetRenderFlagsMode(int mode) override;
  void EnterNewModelMode() override;
};
