#include "animation/anim_services.h"

namespace {

// Until the later Parts are installed nothing is drawn, recorded or retimed.
class InertServices final : public AnimationServices {
 public:
  void SetRenderOutputBaseName(const char*) override {}
  void ReleaseMorphRecords(int) override {}
  void AnimClearPaths() override {}
  void RotoscopeSceneSteps(int, int) override {}
  void RotoscopeRetime(float) override {}
  int AnimSameAxis(const float[6], const float[6], double) override { return 0; }
};

InertServices inert;
AnimationServices* installed = &inert;

}  // namespace

AnimationServices& AnimServices() { return *installed; }

void InstallAnimationServices(AnimationServices* services) { installed = services != nullptr ? services : &inert; }
