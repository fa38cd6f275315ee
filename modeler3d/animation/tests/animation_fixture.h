// A fixture for the animation tests: a freshly reset model store and
// animation state, recording animation services, and list helpers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "animation/anim_node.h"
#include "animation/anim_services.h"
#include "recording_services.h"

// An ease that applies an effect in proportion to the elapsed fraction.
inline constexpr EaseRecord kLinearEase{kEaseAccelerate, {0.0f, 0.0f, 0.0f}};

class RecordingAnimationServices : public AnimationServices {
 public:
  void SetRenderOutputBaseName(const char* name) override { calls.push_back(std::string("BaseName ") + name); }
  void ReleaseMorphRecords(int start) override { calls.push_back("ReleaseMorphRecords " + std::to_string(start)); }
  void AnimClearPaths() override { calls.push_back("AnimClearPaths"); }
  void RotoscopeSceneSteps(int oldSteps, int newSteps) override {
    calls.push_back("RotoscopeSceneSteps " + std::to_string(oldSteps) + " " + std::to_string(newSteps));
  }
  void RotoscopeRetime(float seconds) override { calls.push_back("RotoscopeRetime " + std::to_string(seconds)); }
  int AnimSameAxis(const float[6], const float[6], double) override { return sameAxis; }

  std::vector<std::string> calls;
  int sameAxis = 0;
};

class AnimationFixture : public GeometryFixture {
 public:
  // A new in-use mesh object.
  static std::int16_t NewObject();
  // Appends interval headers of the given durations to the object's list
  // (the last one of type -2); answers their indices.
  static std::vector<std::int32_t> AddIntervals(std::int16_t handle, const std::vector<float>& durations);
  // The object's list, node by node, as raw bytes.
  static std::vector<AnimNode> Dump(std::int16_t handle);

 protected:
  void SetUp() override;
  void TearDown() override;

  RecordingAnimationServices animation;
};
