/*
 * Feeds single edits to the animation recorder and compares the object's node chain, its stored
 * end states and its live record with the expected result. A typical test builds an object with
 * Animated, puts the scene on a frame with AtFrame, reports a change through Record or
 * AnimRecordEffect, and reads the chain back with Chain or Dump. That order matters: the end
 * states are taken from the untouched object, and the current interval must be located before the
 * recorder is called. The scene settings, the mode flag and the node store are globals that the
 * tests share.
 */
#include "animation/recording.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "animation/anim_scene.h"
#include "animation/anim_state.h"
#include "animation/node_store.h"
#include "animation/snapshots.h"
#include "animation/timing.h"
#include "animation_fixture.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "images/file_path.h"
#include "model_builder.h"
#include "recording_scene.h"

namespace {

class RecordingTest : public AnimationFixture {
 protected:
  void SetUp() override {
    AnimationFixture::SetUp();
    AnimationModeFlag = 1;
    Animation.timeScale = 100.0 / 30.0;  // a duration unit a frame
    // A second object makes the scene 60 frames long.
    const std::int16_t longest = NewObject();
    AddIntervals(longest, {60.0f, 0.0f});
  }
  // Gives the object intervals, an entry in both end states and an entry in buffer A. The checks
  // are EXPECT because the fatal ASSERT macros cannot be used in a function that returns a value.
  std::int16_t Animated(const std::vector<float>& durations) {
    const std::int16_t h = NewObject();
    headers = AddIntervals(h, durations);
    EXPECT_EQ(AnimSnapshotCreateObjects(kSnapshotA), 1);
    EXPECT_EQ(AnimSnapshotCreateObjects(kSnapshotB), 1);
    EXPECT_EQ(AnimBufferAppendA(GetObjectRecord(h), h), 1);
    return h;
  }
  // Frames count from 1, while the locating call gets them from 0: frame 31 passes 30, the very
  // end of a 30 unit first interval.
  static void AtFrame(int frame) {
    Animation.currentFrame = frame;
    float d = 0;
    std::int32_t frames = 0;
    AnimGetSceneLength(&d, &frames);
    AnimLocateAll(frame - 1, d, frames - 1);
  }
  static void Record(int code, std::int16_t h, double v) {
    // Only the first value is given; the rest of the array is filled with zeros.
    const double values[kRecordValues] = {v};
    AnimRecordChange(code, h, values);
  }
  struct Listed {
    std::int32_t type;
    float value;
    // Floats are compared exactly here, so expected values must be ones the recorder reproduces
    // without rounding.
    bool operator==(const Listed&) const = default;
  };
  static std::vector<Listed> Chain(std::int16_t h) {
    std::vector<Listed> list;
    // Slot 5 of a header holds its duration, so headers are listed with 0 and the expected lists
    // need only name types and effect values.
    for (const AnimNode& node : Dump(h)) list.push_back({node.type, node.IsHeader() ? 0.0f : node.Float(5)});
    return list;
  }
  std::vector<std::int32_t> headers;
};

// The start moves from 0 to 3 and the first interval carries -3, so the object is back at 0 when
// that interval ends and later intervals are undisturbed.
TEST_F(RecordingTest, AtTheFirstFrameAMoveChangesTheStartStateAndOpensTheFirstIntervalWithItsOpposite) {
  const std::int16_t h = Animated({30.0f, 30.0f, 0.0f});
  AtFrame(1);
  GetObjectRecord(h)->transform.m[3] = 3.0f;  // the editor has moved the object
  Record(35, h, 3.0);
  ObjectRecord start;
  ASSERT_EQ(AnimSnapshotGetObject(kSnapshotA, h, &start), 1);
  EXPECT_EQ(start.transform.m[3], 3.0f);
  EXPECT_EQ(Chain(h), (std::vector<Listed>{{-1, 0}, {35, -3.0f}, {-1, 0}, {-2, 0}}));
}

TEST_F(RecordingTest, AMoveAtAnInteriorFrameSplitsTheInterval) {
  struct Case {
    std::vector<float> durations;
    std::vector<Listed> expected;
  };
  const Case cases[] = {
      // Only a closing interval after the new keyframe: no inverse.
      {{60.0f}, {{-1, 0}, {35, 3.0f}, {-2, 0}}},
      // A later keyframe keeps its place through the inverse.
      {{60.0f, 0.0f}, {{-1, 0}, {35, 3.0f}, {-1, 0}, {35, -3.0f}, {-2, 0}}},
  };
  for (const Case& c : cases) {
    const std::int16_t h = Animated(c.durations);
    AtFrame(31);
    Record(35, h, 3.0);
    EXPECT_EQ(Chain(h), c.expected);
    // Frame 31 cuts the 60 units in half, so the first header must now last 30.
    EXPECT_NEAR(AnimNodeAt(GetObjectRecord(h)->animFirst)->Float(5), 30.0f, 1e-4);
    EXPECT_NE(GetObjectRecord(h)->flags & kObjectAnimState25, 0u);
  }
}

TEST_F(RecordingTest, CodesThatRecordNothing) {
  const std::int16_t h = Animated({30.0f, 30.0f, 0.0f});
  AtFrame(31);
  const std::vector<AnimNode> before = Dump(h);
  // Code 51 is ignored through this entry point, although AnimRecordEffect records it when it is
  // given a file path.
  for (int code : {4, 5, 6, 9, 10, 15, 16, 21, 22, 24, 25, 26, 27, 28, 29, 31, 33, 51, 59, 61, 100}) {
    Record(code, h, 2.0);
    const std::vector<AnimNode> after = Dump(h);
    // The sizes must agree before memcmp runs, since it reads as many nodes from the second list
    // as the first one has.
    ASSERT_EQ(after.size(), before.size()) << code;
    EXPECT_EQ(std::memcmp(after.data(), before.data(), before.size() * sizeof(AnimNode)), 0) << code;
  }
}

TEST_F(RecordingTest, HideOverAShowIsReplacedInPlace) {
  const std::int16_t h = Animated({30.0f, 30.0f, 0.0f});
  std::int32_t at = headers[0];
  ASSERT_EQ(AnimAppendEffect(h, &at, 18, nullptr, 0, 0, nullptr), 1);
  AtFrame(31);
  Record(19, h, 0.0);
  // Type 19 has taken the place of 18 in the first interval, and 18 now opens the second one, so
  // the object shows again from there.
  EXPECT_EQ(Chain(h), (std::vector<Listed>{{-1, 0}, {19, 0}, {-1, 0}, {18, 0}, {-2, 0}}));
}

TEST_F(RecordingTest, ASecondTextureMorphInOneIntervalIsRefused) {
  const std::int16_t h = Animated({60.0f});
  AtFrame(31);
  FilePath target;
  std::strcpy(target.name, "GRANITE");
  EXPECT_EQ(AnimRecordEffect(51, h, &target, sizeof target, 0), 0);
  EXPECT_EQ(AnimRecordEffect(51, h, &target, sizeof target, 0), -2);
  int morphs = 0;
  // Counts runs of type 51, not nodes: a node that follows another 51 is not counted, so an effect
  // spread over several nodes counts once. Index 0 means there is no previous node.
  for (const AnimNode& node : Dump(h)) morphs += node.type == 51 && node.previous != 0 && AnimNodeAt(node.previous)->type != 51;
  EXPECT_EQ(morphs, 1);
}

// For code 38 the neutral value is 1. A value of 1.000001 is treated as no change, while 2.0 is
// recorded and turns the same node from a last interval into an ordinary one.
TEST_F(RecordingTest, NegligibleChangesLeaveALastIntervalLast) {
  const std::int16_t h = Animated({30.0f, 30.0f});
  AtFrame(61);
  const std::int32_t last = GetObjectRecord(h)->animCursor;
  ASSERT_EQ(AnimNodeAt(last)->type, kNodeLastInterval);
  Record(38, h, 1.000001);
  EXPECT_EQ(AnimNodeAt(last)->type, kNodeLastInterval);
  Record(38, h, 2.0);
  EXPECT_EQ(AnimNodeAt(last)->type, kNodeInterval);
}

// The live record is changed first and the value passed is a dummy 0; the recorder has to carry
// the name and the link from the record into the start state, even at frame 10.
TEST_F(RecordingTest, StructuralChangesGoIntoTheStartState) {
  const std::int16_t h = Animated({30.0f, 0.0f});
  AtFrame(10);
  std::strcpy(GetObjectRecord(h)->name, "Wheel");
  Record(32, h, 0.0);
  GetObjectRecord(h)->nextSibling = 7;
  Record(23, h, 0.0);
  ObjectRecord start;
  ASSERT_EQ(AnimSnapshotGetObject(kSnapshotA, h, &start), 1);
  EXPECT_STREQ(start.name, "Wheel");
  EXPECT_EQ(start.nextSibling, 7);
  // Outside animation mode nothing is recorded.
  AnimationModeFlag = 0;
  const std::size_t nodes = Dump(h).size();
  Record(35, h, 1.0);
  EXPECT_EQ(Dump(h).size(), nodes);
}

TEST_F(RecordingTest, AttributeValuesHoldInBothEndStatesAndLeaveTheLiveRecord) {
  const std::int16_t h = Animated({30.0f, 0.0f});
  // Animated enters the object in buffer A only; this test looks at both end states, so B gets its
  // entry too.
  ASSERT_EQ(AnimBufferAppendB(GetObjectRecord(h), h), 1);
  // Replaces the low 12 bits of the state and keeps the others; the loop below looks for 0x123 in
  // those bits.
  GetObjectRecord(h)->state = (GetObjectRecord(h)->state & ~0xFFFu) | 0x123u;
  const ObjectRecord live = *GetObjectRecord(h);
  const float level = 0.25f;
  EXPECT_EQ(AnimRecordObjectValue(h, 7, &level, 0), 0);
  EXPECT_EQ(AnimRecordObjectFlags(h), 1);
  EXPECT_EQ(std::memcmp(&live, GetObjectRecord(h), sizeof live), 0);
  for (SnapshotSet set : {kSnapshotA, kSnapshotB}) {
    ObjectRecord stored;
    ASSERT_EQ(AnimSnapshotGetObject(set, h, &stored), 1);
    EXPECT_EQ(stored.surfaceLevel, 0.25f);
    EXPECT_EQ(stored.state & 0xFFFu, 0x123u);
  }
}

TEST_F(RecordingTest, AMetamorphosisOpensTheNextIntervalWithItsReverseRecord) {
  RecordingScene scene;
  InstallAnimScene(&scene);
  struct Case {
    int reverse;
    std::vector<Listed> expected;
  };
  const Case cases[] = {
      {9, {{-1, 0}, {20, 4.0f}, {-1, 0}, {20, 9.0f}, {-2, 0}}},
      // No reverse record: no way back is written.
      {0, {{-1, 0}, {20, 4.0f}, {-1, 0}, {-2, 0}}},
  };
  for (const Case& c : cases) {
    scene.reverseRecord = c.reverse;
    // Without clearing, the second case would also see the ReverseMorph call of the first.
    scene.calls.clear();
    const std::int16_t h = Animated({30.0f, 30.0f, 0.0f});
    AtFrame(31);
    Record(20, h, 4.0);
    EXPECT_EQ(Chain(h), c.expected) << c.reverse;
    EXPECT_EQ(scene.Only({"ReverseMorph"}), std::vector<std::string>{"ReverseMorph 4.000"});
  }
  // The scene is a local object, so the global pointer to it must be dropped before the test
  // returns.
  InstallAnimScene(nullptr);
}

// A change that altered the geometry keeps the model as the first shape
// copy: at frame 1 always, later only while there is none.
TEST_F(RecordingTest, AGeometryChangeKeepsTheFirstShapeCopy) {
  struct Case {
    int frame;
    std::uint32_t flags;
    bool copied;
  };
  const Case cases[] = {{1, 1, true}, {31, 1, true}, {31, 0, false}, {1, 0, false}};
  for (const Case& c : cases) {
    const std::int16_t h = BuildModel({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}).object;
    headers = AddIntervals(h, {30.0f, 30.0f, 0.0f});
    // Slot 7 of the first header refers to the shape copy; a negative value means there is none.
    AnimNodeAt(headers[0])->SetFloat(7, -1.0f);
    ASSERT_EQ(AnimSnapshotCreateObjects(kSnapshotA), 1);
    ASSERT_EQ(AnimBufferAppendA(GetObjectRecord(h), h), 1);
    AtFrame(c.frame);
    const float move = 1.0f;
    ASSERT_EQ(AnimRecordEffect(35, h, &move, sizeof move, c.flags), 0) << c.frame;
    const float copy = AnimNodeAt(headers[0])->Float(7);
    EXPECT_EQ(copy >= 0.0f, c.copied) << c.frame << " " << c.flags;
    if (!c.copied) continue;
    // A later change keeps the copy it finds.
    AtFrame(31);
    ASSERT_EQ(AnimRecordEffect(35, h, &move, sizeof move, 1), 0);
    // An unchanged slot shows that the second change, made with the same flag, did not store a new
    // copy.
    EXPECT_EQ(AnimNodeAt(headers[0])->Float(7), copy);
  }
}

}  // namespace
