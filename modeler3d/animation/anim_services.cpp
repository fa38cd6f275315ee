/*
 * Holds the one pointer through which callers reach the animation services; it starts at a
 * built-in object and is never null, since installing nullptr puts that object back.
 */
#include "animation/anim_services.h"

#include "animation/compile.h"
#include "animation/motion_paths.h"

namespace {

// Until the program installs its own, nothing is drawn, recorded or retimed.
class InertServices final : public AnimationServices {
 public:
  void SetRenderOutputBaseName(const char*) override {}
  void ReleaseMorphRecords(int) override {}
  // The leading :: is needed: an unqualified call would find this member and recurse without end.
  void AnimClearPaths() override { ::AnimClearPaths(); }
  void RotoscopeSceneSteps(int, int) override {}
  void RotoscopeRetime(float) override {}
  int AnimSameAxis(const float first[6], const float second[6], double toleranceDegrees) override {
    return ::AnimSameAxis(first, second, toleranceDegrees);
  }
};

InertServices inert;
AnimationServices* installed = &inert;

}  // namespace

AnimationServices& AnimServices() { return *installed; }

void InstallAnimationServices(AnimationServices* services) { installed = services != nullptr ? services : &inert; }
