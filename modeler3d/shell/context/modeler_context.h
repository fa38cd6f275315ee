// The 3D program's one context: the scene context with this program's
// service settings, the gallery library paths, the hand-off state from the
// presentation program, and the poll that long loops call to keep the
// windows alive and to notice Escape. AbortState is its abort flag.
#pragma once

#include <cstdint>
#include <memory>

#include "images/file_path.h"
#include "images/scene_context.h"
#include "images/simple_string.h"

class ProgramServices;
class SceneSystem;

class ModelerContext : public SceneContext {
 public:
  // Bits of the message filter: hold back mouse buttons and moves, key-ups.
  static constexpr int kHoldMouse = 0x1;
  static constexpr int kHoldKeyUp = 0x2;
  // Launch flag: started through the hand-off file.
  static constexpr std::uint8_t kLaunchedByHandoff = 0x1;

  ModelerContext();
  ~ModelerContext() override;

  // The base's four service objects with this program's settings.
  int Init() override;
  // The library paths, the speed calibration, the symbols, then the base's
  // start-up (services and the first new scene).
  int Startup() override;
  // The geometry core's scratch buffers, then the base's shut-down.
  int Shutdown() override;
  // Dispatches the waiting messages through the message filter; Escape sets
  // AbortState. 1 means stop.
  int PollUserAbort(int) override;
  // The base's refresh, then the active render device's textures.
  void RefreshPictures() override;
  // The profile's "Settings" switches "NoOpenGL" and "NoBoundsTest".
  bool OpenGLDisabled() const override;
  bool BoundsTestDisabled() const override;

  void SetMessageFilter(int value) { messageFilter_ = value; }
  int MessageFilter() const { return messageFilter_; }
  void AddLaunchFlags(std::uint8_t bits) { launchFlags_ |= bits; }
  std::uint8_t TestLaunchFlags(std::uint8_t bits) const { return launchFlags_ & bits; }
  void SetHandoffPath(const FilePath& path) { handoffPath_ = path; }
  const FilePath* GetHandoffPath() const { return &handoffPath_; }
  void SetOutputPending(int value) { outputPending_ = value; }
  int IsOutputPending() const { return outputPending_; }

  // The gallery library paths in the program folder (path 0); start-up
  // forms them, and again once the program knows its install folder.
  void FormLibraryPaths();
  const SimpleString& BevelLibraryPath() const { return bevelLibrary_; }
  const SimpleString& MaterialLibraryPath() const { return materialLibrary_; }
  const SimpleString& MaterialDefaultsPath() const { return materialDefaults_; }
  const SimpleString& MotionLibraryPath() const { return motionLibrary_; }

  SceneSystem& Scene() { return *system_; }
  ProgramServices& Services() { return *services_; }

 private:

  int messageFilter_ = kHoldMouse | kHoldKeyUp;
  std::uint8_t launchFlags_ = 0;
  FilePath handoffPath_{};
  int outputPending_ = 1;
  SimpleString bevelLibrary_;
  SimpleString materialLibrary_;
  SimpleString materialDefaults_;
  SimpleString motionLibrary_;
  // The program's services, installed while the context lives, and the
  // scene system whose reset steps and journal the context runs.
  std::unique_ptr<ProgramServices> services_;
  std::unique_ptr<SceneSystem> system_;
};
