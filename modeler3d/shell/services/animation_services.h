// The program's animation services: the render output's base name, the
// picture sources' re-timing and the engine's paths and axis test.
#pragma once

#include <string>

#include "animation/anim_services.h"

class ProgramAnimationServices final : public AnimationServices {
 public:
  void SetRenderOutputBaseName(const char* name) override { baseName_ = name != nullptr ? name : ""; }
  const std::string& RenderOutputBaseName() const { return baseName_; }
  // Nothing to release: the scene's morph stores are made only by opening a
  // morph file, which no command of the program does.
  void ReleaseMorphRecords(int) override {}
  void AnimClearPaths() override;
  void RotoscopeSceneSteps(int oldSteps, int newSteps) override;
  void RotoscopeRetime(float seconds) override;
  int AnimSameAxis(const float first[6], const float second[6], double toleranceDegrees) override;

 private:
  std::string baseName_ = "UNTITLED";
};
