/*
 * Resets the global animation state around each test, with the recorder installed in between, and
 * lets tests build an object's linked node list and copy it out for comparison.
 */
#include "animation_fixture.h"

#include <cstring>

#include "animation/anim_state.h"
#include "animation/frame_rate.h"
#include "animation/node_store.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"

void AnimationFixture::SetUp() {
  GeometryFixture::SetUp();
  AnimReset();
  Animation = AnimState{};
  InstallAnimationServices(&animation);
}

void AnimationFixture::TearDown() {
  AnimReset();
  Animation = AnimState{};
  InstallAnimationServices(nullptr);
  // SetUp leaves this override and the mode flag alone, so clearing them here keeps one test's
  // values from reaching the next.
  SetFrameRateOverride(0);
  AnimationModeFlag = 0;
  GeometryFixture::TearDown();
}

std::int16_t AnimationFixture::NewObject() { return CreateObjectRecord(0x1 | 0x8 | 0x10, 0); }

std::vector<std::int32_t> AnimationFixture::AddIntervals(std::int16_t handle, const std::vector<float>& durations) {
  std::vector<std::int32_t> indices;
  std::int32_t last = 0;
  // Walks to the tail; last stays 0 when the list is empty.
  for (std::int32_t i = GetObjectRecord(handle)->animFirst; i != 0; i = AnimNodeAt(i)->next) last = i;
  for (std::size_t k = 0; k < durations.size(); ++k) {
    AnimNode header{};
    // Durations {1, 2, 3} give two kNodeInterval headers, then one kNodeLastInterval.
    header.type = k + 1 == durations.size() ? kNodeLastInterval : kNodeInterval;
    header.SetFloat(5, durations[k]);
    std::int32_t words[10];
    std::memcpy(words, &header, sizeof words);
    std::int32_t index = 0;
    EXPECT_EQ(AnimInsertNode(handle, last, words, &index), 1);
    indices.push_back(index);
    last = index;
  }
  return indices;
}

std::vector<AnimNode> AnimationFixture::Dump(std::int16_t handle) {
  std::vector<AnimNode> nodes;
  for (std::int32_t i = GetObjectRecord(handle)->animFirst; i != 0; i = AnimNodeAt(i)->next) nodes.push_back(*AnimNodeAt(i));
  return nodes;
}
