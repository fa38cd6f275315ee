#include "shell/services/animation_services.h"

#include "animation/compile.h"
#include "animation/motion_paths.h"
#include "animation/rotoscope_sources.h"

void ProgramAnimationServices::AnimClearPaths() { ::AnimClearPaths(); }

void ProgramAnimationServices::RotoscopeSceneSteps(int oldSteps, int newSteps) {
  RotoscopeSources.Rescale(newSteps, oldSteps);
}

void ProgramAnimationServices::RotoscopeRetime(float seconds) { RotoscopeSources.SetStillDuration(seconds); }

int ProgramAnimationServices::AnimSameAxis(const float first[6], const float second[6], double toleranceDegrees) {
  return ::AnimSameAxis(first, second, toleranceDegrees);
}
