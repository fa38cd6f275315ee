/*
 * Owns the program's service objects and publishes them through global pointers for code that has
 * no context at hand. Startup goes through Init to InstallServices, then resets the scene by way
 * of the installed steps; Shutdown and the destructor both end in ReleaseServices. The globals are
 * plain pointers into objects the context owns, so they are valid no longer than those objects.
 */
#include "images/scene_context.h"

#include <new>

std::uint8_t AbortState = 0;
SceneContext* g_sceneContext = nullptr;

namespace {

// The direction the root object starts with: 45 degrees in the x-y plane.
constexpr float kRootDiagonal = 0.70710677f;

}  // namespace

SceneContext::SceneContext() { g_sceneContext = this; }

SceneContext::~SceneContext() {
  ReleaseServices();
  // A context built later has taken over the global, and that pointer must survive the end of this
  // one.
  if (g_sceneContext == this) g_sceneContext = nullptr;
}

int SceneContext::Init() {
  // A failed allocation gives a null pointer instead of an exception, so users of a service global
  // must test it. The colour holder starts from SceneColorValue, which carries over a colour set
  // before Init.
  InstallServices(std::unique_ptr<FeatureFlags>(new (std::nothrow) FeatureFlags),
                  std::unique_ptr<ImageServices>(new (std::nothrow) ImageServices),
                  std::unique_ptr<IntHolder>(new (std::nothrow) IntHolder(static_cast<int32_t>(SceneColorValue))),
                  std::unique_ptr<LightRenderOptions>(new (std::nothrow) LightRenderOptions));
  return 0;
}

void SceneContext::InstallServices(std::unique_ptr<FeatureFlags> features, std::unique_ptr<ImageServices> images,
                                   std::unique_ptr<IntHolder> colour, std::unique_ptr<LightRenderOptions> lights) {
  // The old globals are cleared before their objects go, so calling Init again leaves none
  // pointing at a freed service.
  ReleaseServices();
  features_ = std::move(features);
  images_ = std::move(images);
  colour_ = std::move(colour);
  lights_ = std::move(lights);
  g_featureFlags = features_.get();
  g_imageServices = images_.get();
  g_intHolder = colour_.get();
  g_lightRenderOptions = lights_.get();
}

void SceneContext::ReleaseServices() {
  // Each global is cleared if it still points at this context's object; one that was redirected
  // elsewhere is left as it is.
  if (g_featureFlags == features_.get()) g_featureFlags = nullptr;
  if (g_imageServices == images_.get()) g_imageServices = nullptr;
  if (g_intHolder == colour_.get()) g_intHolder = nullptr;
  if (g_lightRenderOptions == lights_.get()) g_lightRenderOptions = nullptr;
  features_.reset();
  images_.reset();
  colour_.reset();
  lights_.reset();
}

std::unique_ptr<FileStream> SceneContext::CreateStream(int) {
  return std::unique_ptr<FileStream>(new (std::nothrow) FileStream);
}

int SceneContext::Startup() {
  if (const int rc = Init()) return rc;
  if (steps_) steps_->SetupExtrusion();
  ResetScene();
  return 0;
}

int SceneContext::Shutdown() {
  if (steps_) steps_->ReleaseRendererArrays();
  ReleaseServices();
  return 0;
}

void SceneContext::ResetScene() {
  // The order below is the contract with SceneResetSteps. The four ClearSceneValue calls sit
  // between other steps, so gathering them in a loop would change what each step finds already
  // cleared.
  if (!steps_) return;
  steps_->ClearSceneValue(0);
  steps_->ResetLightCamera(0);
  steps_->NewScene();
  steps_->ClearDrawingCounts();
  steps_->ReleaseRendererArrays();
  steps_->ClearRotoscopeSources();
  steps_->ResetCameraDefaults();
  steps_->ClearSceneValue(1);
  steps_->SetRootObjectValues(kRootDiagonal, kRootDiagonal, 0.0f);
  steps_->ClearSceneValue(2);
  steps_->CreateAmbientLight();
  steps_->SetRenderFlagsMode(0);
  steps_->EnterNewModelMode();
  steps_->ClearSceneValue(3);
}

int PollContextAbort() { return g_sceneContext != nullptr ? g_sceneContext->PollUserAbort(0) : (AbortState != 0 ? 1 : 0); }
