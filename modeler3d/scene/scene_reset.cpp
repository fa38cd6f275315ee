/*
 * Carries out the single steps of a scene reset, each a thin method that sets shared globals or
 * forwards to a free function; the order of the steps is left to the caller.
 */
#include "scene/scene_reset.h"

#include "animation/rotoscope_sources.h"
#include "geometry/new_scene.h"
#include "geometry/object_store.h"
#include "geometry/polygon_drawing.h"
#include "geometry/scene_state.h"
#include "geometry/services.h"
#include "render/normal_scratch.h"
#include "scene/camera_objects.h"
#include "scene/default_lights.h"
#include "scene/light_records.h"
#include "scene/undo_journal.h"
#include "solids/text_settings.h"

void SceneResetActions::SetupExtrusion() { PrepareExtrusionDefaults(); }

// Values other than 2 and 3 change nothing.
void SceneResetActions::ClearSceneValue(int which) {
  if (which == 2) StoreFullFlag = 0;
  if (which == 3) SceneModifiedFlag = 0;
}

// Only mode 0 resets; -1 marks both handles as holding no object.
void SceneResetActions::ResetLightCamera(int mode) {
  if (mode != 0) return;
  LightCameraHandle = -1;
  ViewLightHandle = -1;
  ViewSource = 0;
}

void SceneResetActions::ReleaseRendererArrays() { ReleaseRenderMemory(); }

void SceneResetActions::ClearRotoscopeSources() { RotoscopeSources.DeleteNodes(); }

void SceneResetActions::NewScene() {
  // Discarded before the scene is replaced, if a journal is installed. The :: on the next call
  // matters: without it the method would call itself.
  if (UndoJournal* journal = InstalledUndoJournal()) journal->Discard();
  ::NewScene();
}

void SceneResetActions::ClearDrawingCounts() {
  DrawingState.drawnVertices = 0;
  DrawingState.drawnEdges = 0;
  DrawingState.polygonIndex = 0;
}

void SceneResetActions::SetRootObjectValues(float a, float b, float c) {
  // Without an object 0 the values are dropped.
  ObjectRecord* root = GetObjectRecord(0);
  if (root != nullptr) root->pointB = {a, b, c};
}

void SceneResetActions::CreateAmbientLight() { ::CreateAmbientLight(); }

void SceneResetActions::SetRenderFlagsMode(int mode) { Services().SetRenderFlagsMode(mode); }

void SceneResetActions::EnterNewModelMode() { ::EnterNewModelMode(); }
