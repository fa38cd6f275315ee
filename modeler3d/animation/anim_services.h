// What the animation Parts built so far need of later animation Parts and of
// the renderer and scene objects. The program installs one implementation;
// tests install recording fakes.
#pragma once

#include <cstdint>

class AnimationServices {
 public:
  virtual ~AnimationServices() = default;

  // The render output's base name ("UNTITLED" after a reset).
  virtual void SetRenderOutputBaseName(const char* name) = 0;
  // Releases the scene's metamorphosis records from number start (0: all).
  virtual void ReleaseMorphRecords(int start) = 0;
  // Erases every motion path and frees the path stores.
  virtual void AnimClearPaths() = 0;
  // The rotoscoping source list: the scene goes from oldSteps to newSteps
  // frame steps; or, outside animation mode, is re-timed to seconds.
  virtual void RotoscopeSceneSteps(int oldSteps, int newSteps) = 0;
  virtual void RotoscopeRetime(float seconds) = 0;
  // Compares two axis lines within a tolerance in degrees: 0 different, 1 the
  // same line and direction, 2 the same line reversed.
  virtual int AnimSameAxis(const float first[6], const float second[6], double toleranceDegrees) = 0;
};

AnimationServices& AnimServices();
// Installs the services (nullptr: the built-in ones that do nothing).
void InstallAnimationServices(AnimationServices* services);
