/*
 * Compiles the effect lists of keyed objects and cameras, then checks the shortened list, the end
 * state kept in snapshot B and the live record, which must not change. The helpers build the input
 * in a fixed order: intervals and effects, then the start state in snapshot A, then the
 * kObjectAnimState25 flag that makes AnimCompileObject take the object on. Effects reads the first
 * interval back as type and first value for comparison. The camera fixture does the same with the
 * scene camera and adds camera snapshots.
 */
#include "animation/compile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "animation/anim_state.h"
#include "animation/node_store.h"
#include "animation/posing.h"
#include "animation/snapshots.h"
#include "animation_fixture.h"
#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "scene/camera_moves.h"
#include "scene/camera_objects.h"
#include "scene/camera_records.h"

namespace {


struct Added {
  std::int32_t code;
  std::vector<float> value;  // one float, or the seven of an axis effect
};

struct Listed {
  std::int32_t type;
  float value;
  bool operator==(const Listed&) const = default;
};

class CompileTest : public AnimationFixture {
 protected:
  // Two intervals for the object, the first holding the effects.
  void Key(std::int16_t h, const std::vector<Added>& effects) {
    // The second interval has no length; its header ends the first list and serves as the replay
    // target in headers[1].
    headers = AddIntervals(h, {30.0f, 0.0f});
    std::int32_t at = headers[0];
    for (const Added& e : effects) {
      // The append moves the position on, so effects land in the order given. An effect without
      // values passes a size of 0 bytes, one with seven floats 28.
      EXPECT_EQ(AnimAppendEffect(h, &at, e.code, e.value.data(), static_cast<std::int32_t>(e.value.size() * 4), 0,
                                 &kLinearEase),
                1);
    }
  }
  // An object of two intervals whose first holds the effects, its start
  // state stored and its list marked changed.
  std::int16_t Compiled(const std::vector<Added>& effects, std::uint8_t red = 128) {
    const std::int16_t h = NewObject();
    Key(h, effects);
    ObjectRecord* o = GetObjectRecord(h);
    // Colour and pivot have to be in place before AnimBufferAppendA stores the record, because the
    // limits on colour effects are worked out from that start state.
    o->color[0] = red;
    o->pivot = {0.5f, 0.5f, 0.5f};
    EXPECT_EQ(AnimSnapshotCreateObjects(kSnapshotA), 1);
    EXPECT_EQ(AnimBufferAppendA(o, h), 1);
    o->flags |= kObjectAnimState25;
    return h;
  }
  // The first interval's effects: kind and first value.
  static std::vector<Listed> Effects(std::int16_t h) {
    std::vector<Listed> list;
    for (std::int32_t i = AnimNodeAt(GetObjectRecord(h)->animFirst)->next; i != 0;) {
      const AnimNode* node = AnimNodeAt(i);
      if (node->IsHeader()) break;
      float value[32] = {};
      // The index is passed by address and may be moved along an effect, so the type comes from
      // the node fetched before the call and next from wherever the index ends up.
      EXPECT_EQ(AnimReadEffect(&i, value, nullptr, 0), 1);
      list.push_back({node->type, value[0]});
      i = AnimNodeAt(i)->next;
    }
    return list;
  }
  std::vector<std::int32_t> headers;
};

TEST_F(CompileTest, EffectsOfOneChannelFoldAndRangedOnesAreHeldToTheirBytes) {
  struct Case {
    const char* name;
    std::vector<Added> effects;
    std::uint8_t red;
    std::vector<Listed> expected;
  };
  const Case cases[] = {
      {"moves add", {{35, {2.0f}}, {35, {3.0f}}}, 128, {{35, 5.0f}}},
      {"scales multiply", {{38, {2.0f}}, {38, {1.5f}}}, 128, {{38, 3.0f}}},
      {"red past 255", {{42, {100.0f}}}, 200, {{42, 55.0f}}},
      {"red below 0", {{42, {-300.0f}}}, 200, {{42, -200.0f}}},
      {"show stays", {{18, {}}, {35, {1.0f}}, {35, {1.0f}}}, 128, {{18, 0.0f}, {35, 2.0f}}},
      {"other channels apart", {{35, {1.0f}}, {36, {4.0f}}, {35, {1.0f}}}, 128, {{35, 2.0f}, {36, 4.0f}}},
      {"the last texture morph stays, first", {{51, {1.0f}}, {35, {1.0f}}, {51, {2.0f}}}, 128, {{51, 2.0f}, {35, 1.0f}}},
      {"a lone texture morph", {{51, {3.0f}}}, 128, {{51, 3.0f}}},
  };
  // Red starts at 200 in the two range cases: 200 + 100 would be 300, so 55 is kept to reach 255,
  // and 200 - 300 would be -100, so -200 is kept to reach 0.
  for (const Case& c : cases) {
    const std::int16_t h = Compiled(c.effects, c.red);
    ASSERT_EQ(AnimCompileObject(h), 1) << c.name;
    EXPECT_EQ(Effects(h), c.expected) << c.name;
    EXPECT_EQ(GetObjectRecord(h)->flags & kObjectAnimState25, 0u) << c.name;
  }
}

TEST_F(CompileTest, RotationsAboutOneLineBecomeOneRot) {
  // Both axes run from (0, 1, 0) to (0, 1, 1), so the angles simply add: 30 + 60 = 90.
  const std::int16_t h = Compiled({{3, {30.0f, 0, 1, 0, 0, 1, 1}}, {3, {60.0f, 0, 1, 0, 0, 1, 1}}});
  ASSERT_EQ(AnimCompileObject(h), 1);
  const std::vector<Listed> effects = Effects(h);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].type, 3);
  EXPECT_NEAR(effects[0].value, 90.0f, 1e-3);
}

TEST_F(CompileTest, TheLiveSceneIsLeftAsItWasAndTheEndStateIsTheLastPose) {
  const std::int16_t h = Compiled({{35, {2.0f}}, {3, {45.0f, 1, 0, 0, 1, 0, 1}}, {36, {-1.0f}}, {38, {1.5f}},
                                   {43, {20.0f}}, {3, {20.0f, 0, 0, 0, 1, 0, 0}}});
  // The live record differs from the start state: it shows the end state.
  GetObjectRecord(h)->transform.m[3] = 9.0f;
  GetObjectRecord(h)->color[1] = 77;
  ObjectRecord before = *GetObjectRecord(h);
  ASSERT_EQ(AnimCompileObject(h), 1);
  // The cleared flag is the one permitted difference; the rest of the record must match byte for
  // byte, including the edits that set it apart from the start state.
  before.flags &= ~kObjectAnimState25;
  EXPECT_EQ(std::memcmp(&before, GetObjectRecord(h), sizeof before), 0);

  ObjectRecord end;
  ASSERT_EQ(AnimSnapshotGetObject(kSnapshotB, h, &end), 1);
  int mesh = 0;
  // Replay poses the live record, so it has to come after the comparison above. It gives a second
  // result to hold the compiled end state against.
  ASSERT_EQ(AnimReplayToInterval(h, headers[1], 0, &mesh), 1);
  const ObjectRecord& posed = *GetObjectRecord(h);
  for (int e = 0; e < 16; ++e) EXPECT_NEAR(end.transform.m[e], posed.transform.m[e], 1e-4) << e;
  EXPECT_EQ(std::memcmp(end.color, posed.color, 4), 0);
}

TEST_F(CompileTest, ObjectsThatNeedNoCompilingAreLeftAlone) {
  const std::int16_t clear = Compiled({{35, {2.0f}}, {35, {3.0f}}});
  GetObjectRecord(clear)->flags &= ~kObjectAnimState25;
  const std::int16_t camera = Compiled({{35, {2.0f}}, {35, {3.0f}}});
  // The flag stays set here, so the kind alone must keep the list from being compiled. Both
  // objects still return 1.
  SetObjectKind(*GetObjectRecord(camera), kKindSystemCamera);
  for (std::int16_t h : {clear, camera}) {
    const std::vector<AnimNode> list = Dump(h);
    ASSERT_EQ(AnimCompileObject(h), 1);
    const std::vector<AnimNode> after = Dump(h);
    ASSERT_EQ(after.size(), list.size());
    EXPECT_EQ(std::memcmp(after.data(), list.data(), list.size() * sizeof(AnimNode)), 0);
  }
}

TEST_F(CompileTest, ADamagedListLeavesTheLiveRecordAsItWasAndTheObjectMarked) {
  const std::int16_t h = Compiled({{35, {2.0f}}, {42, {100.0f}}, {35, {3.0f}}});
  // This edit makes the live record unlike the stored start state, so a failure that left the
  // start state in place would show.
  GetObjectRecord(h)->transform.m[7] = 4.0f;
  const ObjectRecord before = *GetObjectRecord(h);
  // The second effect leads nowhere.
  AnimNodeAt(AnimNodeAt(AnimNodeAt(headers[0])->next)->next)->next = 0x7FFFFFF;
  EXPECT_EQ(AnimCompileObject(h), 0);
  EXPECT_EQ(std::memcmp(&before, GetObjectRecord(h), sizeof before), 0);
  EXPECT_NE(GetObjectRecord(h)->flags & kObjectAnimState25, 0u);
}

TEST(AxisLines, SameLineSameOrReversedOrDifferent) {
  struct Case {
    float first[6];
    float second[6];
    int expected;
  };
  // An axis is two points. Reversing the direction, z 3 to 2 instead of 0 to 1, gives 2; a
  // parallel line one unit away exceeds the 0.1 passed in and gives 0, as do two lines that merely
  // cross at the origin.
  const Case cases[] = {
      {{0, 1, 0, 0, 1, 1}, {0, 1, 0, 0, 1, 5}, 1},
      {{0, 1, 0, 0, 1, 1}, {0, 1, 3, 0, 1, 2}, 2},
      {{0, 1, 0, 0, 1, 1}, {0, 2, 0, 0, 2, 1}, 0},
      {{0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 1, 0}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(AnimSameAxis(c.first, c.second, 0.1), c.expected);
}

class CameraCompileTest : public CompileTest {
 protected:
  void SetUp() override {
    CompileTest::SetUp();
    ASSERT_EQ(InitViewAndCamera(), 0);
    SetCameraLookAt({0, 0, 0}, {0, 0, 300});
  }
  void TearDown() override {
    ResetCameraSlots();
    ActiveCameraHandle = -1;
    SceneCameraHandle = -1;
    CompileTest::TearDown();
  }
  // The scene camera with one keyed interval holding the effects, its
  // start camera stored.
  std::int16_t KeyedCamera(const std::vector<Added>& effects) {
    const std::int16_t h = ActiveCameraHandle;
    Key(h, effects);
    ObjectRecord* o = GetObjectRecord(h);
    EXPECT_EQ(AnimSnapshotCreateObjects(kSnapshotA), 1);
    EXPECT_EQ(AnimBufferAppendA(o, h), 1);
    EXPECT_EQ(AnimSnapshotCreateCameras(kSnapshotA), 1);
    // The end camera is read back from snapshot B, so its camera store is made before compiling.
    EXPECT_EQ(AnimSnapshotCreateCameras(kSnapshotB), 1);
    EXPECT_EQ(AnimSnapshotSetCamera(kSnapshotA, GetCameraRecord(0), 0), 1);
    o->flags |= kObjectAnimState25;
    return h;
  }
};

TEST_F(CameraCompileTest, TurnsAndTracksOfAnIntervalBecomeOneRevOnePanAndNetTracks) {
  struct Case {
    const char* name;
    std::vector<Added> effects;
    std::vector<std::int32_t> types;
    double angle;  // of the Rev or Pan kept, in magnitude
    float trackX;
  };
  // Two type 55 turns come out as one type 17 with 30 + 60 = 90, whereas merged type 57 pans keep
  // their type.
  const Case cases[] = {
      {"tracks add up", {{12, {2.0f}}, {12, {3.0f}}}, {12}, 0.0, 5.0f},
      {"two turns about one line", {{55, {30, 0, 0, 0, 0, 1, 0}}, {55, {60, 0, 0, 0, 0, 1, 0}}}, {17}, 90.0, 0.0f},
      {"two pans about one line", {{57, {30, 0, 0, 0, 0, 1, 0}}, {57, {60, 0, 0, 0, 0, 1, 0}}}, {57}, 90.0, 0.0f},
      {"a show stays", {{18, {}}, {12, {1.0f}}}, {18, 12}, 0.0, 1.0f},
  };
  for (const Case& c : cases) {
    const std::int16_t h = KeyedCamera(c.effects);
    const CameraRecord before = *GetCameraRecord(0);
    ASSERT_EQ(AnimCompileObject(h), 1) << c.name;
    std::vector<std::int32_t> types;
    for (const Listed& e : Effects(h)) {
      types.push_back(e.type);
      if (e.type == 17 || e.type == 57) {
        EXPECT_NEAR(std::fabs(e.value), c.angle, 1e-3) << c.name;
      }
      if (e.type == 12) {
        EXPECT_NEAR(e.value, c.trackX, 1e-4) << c.name;
      }
    }
    EXPECT_EQ(types, c.types) << c.name;
    EXPECT_EQ(std::memcmp(GetCameraRecord(0), &before, sizeof before), 0) << c.name;
    EXPECT_EQ(GetObjectRecord(h)->flags & kObjectAnimState25, 0u) << c.name;
    CameraRecord end;
    ASSERT_EQ(AnimSnapshotGetCamera(kSnapshotB, 0, &end), 1) << c.name;
    EXPECT_NEAR(end.position.x, before.position.x + c.trackX, 1e-4) << c.name;
    // The cases key the same scene camera, so it is rebuilt to keep one case's intervals out of
    // the next.
    TearDown();
    SetUp();
  }
}

TEST_F(CameraCompileTest, TheEndCameraIsWhereTheTurnsLeaveIt) {
  const std::int16_t h = KeyedCamera({{55, {40, 0, 0, 0, 0, 1, 0}}, {55, {25, 10, 0, 0, 10, 0, 1}}});
  const CameraRecord start = *GetCameraRecord(0);
  // The expected view comes from turning the live camera directly; the start record is put back
  // before compiling so that the turns are not applied twice.
  RotateCameraAboutLine(40, 0, 0, 0, 0, 1, 0);
  RotateCameraAboutLine(25, 10, 0, 0, 10, 0, 1);
  const CameraRecord turned = *GetCameraRecord(0);
  *GetCameraRecord(0) = start;
  ASSERT_EQ(AnimCompileObject(h), 1);
  CameraRecord end;
  ASSERT_EQ(AnimSnapshotGetCamera(kSnapshotB, 0, &end), 1);
  // What the turns do not explain moved the camera's position instead: the
  // view through it is the same.
  Matrix4 view, expected;
  ComputeCameraMatrix(&end, &view);
  ComputeCameraMatrix(&turned, &expected);
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(view.m[k], expected.m[k], 1e-3) << k;
  int revs = 0;
  // A type 17 counts 1 and a leftover type 55 counts 100, so a total of 1 means one merged turn
  // and none left over.
  for (const Listed& e : Effects(h)) revs += e.type == 17 ? 1 : e.type == 55 ? 100 : 0;
  EXPECT_EQ(revs, 1);
}

}  // namespace
