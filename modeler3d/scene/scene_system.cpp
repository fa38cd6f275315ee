/*
 * Binds the reset steps to the context for this object's lifetime; symbols are built before the
 * context starts.
 */
#include "scene/scene_system.h"

#include "scene/symbol_shapes.h"

SceneSystem::SceneSystem(SceneContext& context) : context_(context) { context_.SetResetSteps(&steps_); }

SceneSystem::~SceneSystem() { context_.SetResetSteps(nullptr); }

int SceneSystem::Startup() {
  BuildSymbolShapes();
  return context_.Startup();
}
