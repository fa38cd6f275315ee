#include "scene/scene_system.h"

SceneSystem::SceneSystem(SceneContext& context) : context_(context) { context_.SetResetSteps(&steps_); }

SceneSystem::~SceneSystem() { context_.SetResetSteps(nullptr); }
