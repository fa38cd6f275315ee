// What the program sets up once at start-up for its scenes: the scene
// context's reset steps over the real stores and the undo journal, which
// RecordUndo and SetLastCommandId reach while it lives.
#pragma once

#include "images/scene_context.h"
#include "scene/scene_reset.h"
#include "scene/undo_scene.h"

class SceneSystem {
 public:
  explicit SceneSystem(SceneContext& context);
  ~SceneSystem();
  SceneSystem(const SceneSystem&) = delete;
  SceneSystem& operator=(const SceneSystem&) = delete;

  // The light and camera symbols, then the context's start-up: its services
  // and the first new scene. A failed symbol build leaves lights without symbols.
  int Startup();
  UndoJournal& Journal() { return undo_.Journal(); }

 private:
  SceneContext& context_;
  SceneResetActions steps_;
  SceneUndo undo_;
};
