// The application context of the 3D program: its service objects, the
// shared image registry, the program's folders, the new-scene reset and the
// cancel poll of long loops. Exactly one exists; g_sceneContext reaches it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "images/directory_path.h"
#include "images/file_stream.h"
#include "images/image_registry.h"
#include "images/scene_services.h"

// The global cancel state: 0 running, 1 cancelled by the user, 2 failed.
extern std::uint8_t AbortState;

// The steps of a new scene and of start-up and shut-down that other parts
// of the program own, called in the order the context gives them. The
// program installs one implementation; without one those steps are left out.
class SceneResetSteps {
 public:
  virtual ~SceneResetSteps() = default;
  virtual void SetupExtrusion() = 0;
  // The scene-wide values the reset zeroes, numbered in reset order (0 to 3).
  virtual void ClearSceneValue(int which) = 0;
  virtual void ResetLightCamera(int argument) = 0;
  virtual void NewScene() = 0;
  virtual void ClearDrawingCounts() = 0;
  virtual void ReleaseRendererArrays() = 0;
  virtual void ClearRotoscopeSources() = 0;
  virtual void ResetCameraDefaults() = 0;
  // The three values of the first object record (the root, handle 0).
  virtual void SetRootObjectValues(float a, float b, float c) = 0;
  virtual void CreateAmbientLight() = 0;
  virtual void SetRenderFlagsMode(int mode) = 0;
  virtual void EnterNewModelMode() = 0;
};

class SceneContext {
 public:
  static constexpr int kPathCount = 8;

  SceneContext();
  SceneContext(const SceneContext&) = delete;
  SceneContext& operator=(const SceneContext&) = delete;
  virtual ~SceneContext();

  // Creates the four service objects and points their globals at them (a
  // global stays NULL when its object cannot be made). Answers 0.
  virtual int Init();
  // Init, then the extrusion set-up and a new scene; Init's error, else 0.
  virtual int Startup();
  // Releases the renderer's scene arrays and the service objects. 0.
  virtual int Shutdown();
  // Drops the pictures nothing uses any more.
  virtual int PurgeImages() { return registry_.Purge(); }
  // Brings the pictures up to date after maps changed: drops those nothing
  // uses any more; the program also gives the active render device the rest.
  virtual void RefreshPictures() { PurgeImages(); }
  // Identical factories of a new file stream with no file open; NULL when
  // memory runs out. The argument is not used. The model-file loader takes
  // the first, the animation script loader the second.
  virtual std::unique_ptr<FileStream> CreateStream(int);
  virtual std::unique_ptr<FileStream> CreateFileStream(int argument) { return CreateStream(argument); }
  // 1 when AbortState is set. The application pumps its messages first.
  virtual int PollUserAbort(int) { return AbortState != 0 ? 1 : 0; }
  // The program's switches that keep the OpenGL devices off, or their
  // bounds testing; without a program both stay on.
  virtual bool OpenGLDisabled() const { return false; }
  virtual bool BoundsTestDisabled() const { return false; }

  // Resets the scene-wide state for a new scene.
  void ResetScene();

  void SetResetSteps(SceneResetSteps* steps) { steps_ = steps; }
  SceneResetSteps* ResetSteps() const { return steps_; }
  ImageRegistry& Registry() { return registry_; }
  DirectoryPath& Path(int i) { return paths_.at(static_cast<size_t>(i)); }

  int rendererFlag = 0;
  int lowColourDesktop = 0;
  std::uint32_t word = 0;

 protected:
  // Keeps the service objects and sets their globals; the application's
  // Init passes its own subclasses.
  void InstallServices(std::unique_ptr<FeatureFlags> features, std::unique_ptr<ImageServices> images,
                       std::unique_ptr<IntHolder> colour, std::unique_ptr<LightRenderOptions> lights);

 private:
  void ReleaseServices();

  ImageRegistry registry_;
  std::array<DirectoryPath, kPathCount> paths_;
  SceneResetSteps* steps_ = nullptr;
  std::unique_ptr<FeatureFlags> features_;
  std::unique_ptr<ImageServices> images_;
  std::unique_ptr<IntHolder> colour_;
  std::unique_ptr<LightRenderOptions> lights_;
};

extern SceneContext* g_sceneContext;

// The context's PollUserAbort; without a context, whether AbortState is set.
int PollContextAbort();
