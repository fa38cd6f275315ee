/*
 * Tests that an object gets the right state at a frame whichever way posing reaches it. Posing
 * finds the interval, takes the start state from snapshot A or the end state from B, replays the
 * whole intervals in between and applies part of the current one. Some tests compare the calls a
 * recording scene received, others the resulting records, including poses served from kept
 * replays. The list has to be complete before the states are stored, and the end state must be the
 * result of replaying it from the start.
 */
#include "animation/posing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "animation/anim_scene.h"
#include "animation/anim_state.h"
#include "animation/chain_memo.h"
#include "animation/keyframes.h"
#include "animation/node_store.h"
#include "animation/replay_cache.h"
#include "animation/script_rollback.h"
#include "animation/snapshots.h"
#include "animation/timing.h"
#include "animation_fixture.h"
#include "geometry/object_store.h"
#include "recording_scene.h"
#include "scene/current_object.h"

namespace {

// As many steps as the scene is long, so a frame number is also a position in the scene and frame
// 25 lies at 25.
constexpr double kDuration = 60.0;
constexpr int kSteps = 60;

class PosingTest : public AnimationFixture {
 protected:
  void TearDown() override {
    // With no scene installed, calls go to the core stores again, which several tests below depend
    // on.
    InstallAnimScene(nullptr);
    PlaybackOptions = kPlaybackDefaults;
    AnimationFixture::TearDown();
  }

  // An object with three intervals of 20 frames and the closing header.
  std::int16_t Animated() {
    const std::int16_t h = NewObject();
    // The headers start at 0, 20, 40 and 60. Each call replaces this member, so a test with two
    // objects has to copy the first list.
    headers = AddIntervals(h, {20.0f, 20.0f, 20.0f, 0.0f});
    return h;
  }
  // position is read as the node to append after and is set to the new node, so repeated calls
  // keep the order of the effects. The 4 is the size of the float in bytes. A failed assertion
  // leaves only this helper, not the test that called it.
  static void Effect(std::int16_t h, std::int32_t* position, std::int32_t code, float value) {
    ASSERT_EQ(AnimAppendEffect(h, position, code, &value, 4, 0, &kLinearEase), 1);
  }
  // Stores the record as it is at this moment, so it has to run before a replay changes the
  // object.
  static void StoreStart(std::int16_t h) {
    ASSERT_EQ(AnimSnapshotCreateObjects(kSnapshotA), 1);
    ASSERT_EQ(AnimBufferAppendA(GetObjectRecord(h), h), 1);
  }
  // For the backward replay to agree with the forward one, the object must be in its final state
  // when this is called.
  static void StoreEnd(std::int16_t h) {
    ASSERT_EQ(AnimSnapshotCreateObjects(kSnapshotB), 1);
    ASSERT_EQ(AnimBufferAppendB(GetObjectRecord(h), h), 1);
  }

  std::vector<std::int32_t> headers;
};

TEST_F(PosingTest, ReplaysFromTheNearerEndOfTheScene) {
  RecordingScene scene;
  InstallAnimScene(&scene);
  const std::int16_t h = Animated();
  std::int32_t at = headers[0];
  // Code 35 moves along x, and code 38 below scales along x.
  Effect(h, &at, 35, 5.0f);
  at = headers[1];
  Effect(h, &at, 35, 7.0f);
  at = headers[2];
  Effect(h, &at, 38, 2.0f);
  StoreStart(h);
  StoreEnd(h);

  struct Case {
    int frame;
    std::vector<std::string> moves;
  };
  // Frame 30 is 10 of 20 frames into its interval, so half of the move by 7 is applied: 3.5. Frame
  // 50 first undoes the scale by 2 with 1 / 2 = 0.5 and then applies half of it, 1 + (2 - 1) / 2 =
  // 1.5.
  const Case cases[] = {
      // The interval from 20 lies in the first half: forward from the start state.
      {30, {"Translate 5.000 0.000 0.000", "Translate 3.500 0.000 0.000"}},
      // The one from 40 in the second: the later scale is undone from the end state.
      {50, {"Scale 0.500 1.000 1.000", "Scale 1.500 1.000 1.000"}},
      // The first frame of the first interval: nothing but the replay, which has nothing to do.
      {0, {}},
  };
  for (const Case& c : cases) {
    scene.calls.clear();
    ASSERT_EQ(AnimPoseObjectAtFrame(h, c.frame, kDuration, kSteps), 1) << c.frame;
    EXPECT_EQ(scene.Only({"Translate", "Scale"}), c.moves) << c.frame;
    // The moves and scales act on the current object and take no handle, so the object has to be
    // made current before anything else.
    EXPECT_EQ(scene.calls.front(), "SetCurrentObject " + std::to_string(h) + ".000");
  }
}

TEST_F(PosingTest, APageEffectWithinOneIntervalGetsTheFractionUnchanged) {
  RecordingScene scene;
  InstallAnimScene(&scene);
  const std::int16_t h = Animated();
  std::uint8_t block[256] = {1, 2, 3};
  // The second interval runs from 20 to 40, so frame 25 gives 5 / 20 = 0.25. The effect starts and
  // ends in it, and no other scaling of the fraction applies.
  std::int32_t at = headers[1];
  ASSERT_EQ(AnimAppendEffect(h, &at, 1005, block, sizeof block, 0, &kLinearEase), 1);
  StoreStart(h);
  StoreEnd(h);
  ASSERT_EQ(AnimPoseObjectAtFrame(h, 25, kDuration, kSteps), 1);
  EXPECT_EQ(scene.Only({"PageEffect"}), std::vector<std::string>{"PageEffect 1005.000 " + std::to_string(h) +
                                                                 ".000 0.250"});
  // The main camera is active while the interval is applied and the old one after it.
  scene.mainCamera = 7;
  // Two different numbers, so the recorded calls show which camera was made active at which point.
  scene.active = 3;
  scene.calls.clear();
  ASSERT_EQ(AnimPoseObjectAtFrame(h, 25, kDuration, kSteps), 1);
  EXPECT_EQ(scene.Only({"SetActiveCamera"}),
            (std::vector<std::string>{"SetActiveCamera 3.000", "SetActiveCamera 7.000", "SetActiveCamera 3.000"}));
  // With the option off, the same frame still succeeds and only the page call is missing.
  PlaybackOptions &= ~kPlayPageEffects;
  scene.calls.clear();
  ASSERT_EQ(AnimPoseObjectAtFrame(h, 25, kDuration, kSteps), 1);
  EXPECT_TRUE(scene.Only({"PageEffect"}).empty());
}

TEST_F(PosingTest, ObjectsThatAreNotPosedKeepTheirState) {
  RecordingScene scene;
  InstallAnimScene(&scene);
  const std::int16_t bare = NewObject();
  const std::int16_t h = Animated();
  std::int32_t at = headers[0];
  Effect(h, &at, 35, 5.0f);
  StoreStart(h);
  StoreEnd(h);
  // An object without a list counts as posed: there is nothing to do and the result is 1.
  EXPECT_EQ(AnimPoseObjectAtFrame(bare, 10, kDuration, kSteps), 1);
  PlaybackOptions |= kPlayCamerasOnly;
  EXPECT_EQ(AnimPoseObjectAtFrame(h, 10, kDuration, kSteps), 1);
  // Not even SetCurrentObject was called, so objects that are passed over leave the scene's
  // current object alone too.
  EXPECT_TRUE(scene.calls.empty());
}

TEST_F(PosingTest, ABackwardReplayOfAFactorOfZeroFailsAndGivesTheCameraBack) {
  RecordingScene scene;
  scene.active = 4;
  InstallAnimScene(&scene);
  const std::int16_t h = Animated();
  std::int32_t at = headers[2];
  // Code 39 scales along y. Undoing a scale needs 1 / factor, which does not exist for 0.
  Effect(h, &at, 39, 0.0f);
  StoreStart(h);
  StoreEnd(h);
  int mesh = 0;
  // Going back from the end to the second interval has to undo the third one's scale. The replay
  // fails before any Scale call is made.
  EXPECT_EQ(AnimReplayToInterval(h, headers[1], 1, &mesh), 0);
  EXPECT_TRUE(scene.Only({"Scale"}).empty());
  EXPECT_EQ(scene.active, 4);
  // Forward the same chain replays.
  EXPECT_EQ(AnimReplayToInterval(h, headers[3], 0, &mesh), 1);
  EXPECT_EQ(scene.Only({"Scale"}), std::vector<std::string>{"Scale 1.000 0.000 1.000"});
}

TEST_F(PosingTest, StateEffectsBeforeTheIntervalAreReplayedInChainOrder) {
  RecordingScene scene;
  InstallAnimScene(&scene);
  const std::int16_t h = Animated();
  std::int32_t at = headers[0];
  // Hiding and showing (19 and 18) carry no value, so the effects have no payload and no ease.
  ASSERT_EQ(AnimAppendEffect(h, &at, 19, nullptr, 0, 0, nullptr), 1);
  FilePath first;
  std::snprintf(first.name, sizeof first.name, "BRICK");
  ASSERT_EQ(AnimAppendEffect(h, &at, 51, &first, sizeof first, 0, &kLinearEase), 1);
  at = headers[1];
  ASSERT_EQ(AnimAppendEffect(h, &at, 18, nullptr, 0, 0, nullptr), 1);
  FilePath second;
  std::snprintf(second.name, sizeof second.name, "MARBLE");
  ASSERT_EQ(AnimAppendEffect(h, &at, 51, &second, sizeof second, 0, &kLinearEase), 1);
  StoreStart(h);
  StoreEnd(h);
  int mesh = 0;
  ASSERT_EQ(AnimReplayToInterval(h, headers[2], 0, &mesh), 1);
  const std::string handle = std::to_string(h) + ".000";
  // Hide and show are replayed one by one in the order of the chain. Of the two textures only the
  // later one is applied, at full weight, because it covers the earlier one completely.
  EXPECT_EQ(scene.Only({"Hide", "Show", "TextureMorph"}),
            (std::vector<std::string>{"Hide " + handle, "Show " + handle, "TextureMorph MARBLE " + handle + " 1.000"}));
  // The texture change is reported through this flag, which was 0 before the call.
  EXPECT_EQ(mesh, 1);
}

// Hands every call on to the core stores; being another scene, it has no
// replay kept for it.
class PassThroughScene : public AnimScene {
 public:
  // Keeps only a reference, so the core scene has to outlive this object. It must not be this
  // object itself, or each call would go round without end.
  explicit PassThroughScene(AnimScene& core) : core_(core) {}
  void SetCurrentObject(std::int16_t h) override { core_.SetCurrentObject(h); }
  std::int16_t ActiveCamera() override { return core_.ActiveCamera(); }
  void SetActiveCamera(std::int16_t h) override { core_.SetActiveCamera(h); }
  std::int16_t MainCamera() override { return core_.MainCamera(); }
  void TransformCurrentObject(double a, const float p[3], const float q[3]) override {
    core_.TransformCurrentObject(a, p, q);
  }
  void TranslateCurrentObject(double x, double y, double z) override { core_.TranslateCurrentObject(x, y, z); }
  void ScaleObjectAboutPivot(double x, double y, double z) override { core_.ScaleObjectAboutPivot(x, y, z); }
  void ScaleCurrentObjectInSceneAxes(double x, double y, double z) override {
    core_.ScaleCurrentObjectInSceneAxes(x, y, z);
  }
  void StretchCurrentObject(const float p[3], const float q[3], double f) override {
    core_.StretchCurrentObject(p, q, f);
  }
  void AddObjectColor(double r, double g, double b, double t) override { core_.AddObjectColor(r, g, b, t); }
  void AddObjectHighlight(double s, double r) override { core_.AddObjectHighlight(s, r); }
  void AddLightConeAngle(std::int16_t h, double d) override { core_.AddLightConeAngle(h, d); }
  void ZoomActiveCamera(double f) override { core_.ZoomActiveCamera(f); }
  void TranslateCamera(double x, double y, double z) override { core_.TranslateCamera(x, y, z); }
  void RotateCameraAboutLine(double a, const float p[3], const float q[3]) override {
    core_.RotateCameraAboutLine(a, p, q);
  }
  void RotateCameraAboutPositionLine(double a, const float p[3], const float q[3]) override {
    core_.RotateCameraAboutPositionLine(a, p, q);
  }
  void RotateCameraAboutAxisDirection(double a, const float p[3], const float q[3]) override {
    core_.RotateCameraAboutAxisDirection(a, p, q);
  }
  void TrackCameraInOwnAxes(double x, double y, double z) override { core_.TrackCameraInOwnAxes(x, y, z); }
  void RotateCameraAboutCameraLine(double a, const float p[3], const float q[3]) override {
    core_.RotateCameraAboutCameraLine(a, p, q);
  }
  void RotateCameraRotationAboutLine(double a, const float p[3], const float q[3]) override {
    core_.RotateCameraRotationAboutLine(a, p, q);
  }
  void ChangeCameraPerspective(double d) override { core_.ChangeCameraPerspective(d); }
  void ShowObject(std::int16_t h) override { core_.ShowObject(h); }
  void HideObject(std::int16_t h) override { core_.HideObject(h); }
  void MorphObjectToRecord(std::int16_t h, int r, double w) override { core_.MorphObjectToRecord(h, r, w); }
  void RestoreMorphVertices(std::int16_t h) override { core_.RestoreMorphVertices(h); }
  int SplitMorphRecord(int r, double f) override { return core_.SplitMorphRecord(r, f); }
  void TextureMorphObject(std::int16_t h, double w, const FilePath& p) override { core_.TextureMorphObject(h, w, p); }
  void ApplyPageEffect(int kind, std::int16_t h, const std::uint8_t b[kPageEffectBlockSize], double f) override {
    core_.ApplyPageEffect(kind, h, b, f);
  }
  int RestoreShapeSnapshot(std::int16_t key, std::int32_t offset, int kind) override {
    return core_.RestoreShapeSnapshot(key, offset, kind);
  }
  void RegeneratePartMesh(std::int16_t part) override { core_.RegeneratePartMesh(part); }

 private:
  AnimScene& core_;
};

// What posing sets: transform, highlight and colour.
struct Pose {
  Matrix4 transform;
  float surface[2];
  std::uint8_t color[4];
  // Compares bytes, not numbers: two poses are equal only if each float has the same bits, so even
  // 0 and -0 differ. That is what the tests of kept replays ask for.
  bool operator==(const Pose& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
  bool operator!=(const Pose& o) const { return !(*this == o); }
};

Pose PoseOf(std::int16_t h) {
  const ObjectRecord* o = GetObjectRecord(h);
  // Starts from zeroed memory, because the comparison looks at all bytes of the struct.
  Pose p{};
  p.transform = o->transform;
  p.surface[0] = o->surfaceLevel;
  p.surface[1] = o->surfaceSpread;
  std::memcpy(p.color, o->color, sizeof p.color);
  return p;
}

// Poses through the chosen end, whatever the nearer one is.
void PoseFrom(std::int16_t h, int p, int backward) {
  SetCurrentObject(h);
  // Locating stores its result in the object record: the header in animCursor, the interval's
  // length in frames in animIndexA and its end frame in animIndexB.
  ASSERT_EQ(AnimLocateInterval(h, p, kDuration, kSteps), 1);
  const ObjectRecord* o = GetObjectRecord(h);
  const std::int32_t header = o->animCursor;
  const int k = o->animIndexA;
  // The interval's first frame. For frame 50 the length is 20 and the end 60, so it starts at 40
  // and the fraction below is 10 / 20 = 0.5.
  const int s = o->animIndexB - k;
  int mesh = 0;
  ASSERT_EQ(AnimReplayToInterval(h, header, backward, &mesh), 1);
  // A length of 0 would divide by zero, and at the first frame itself the replay has already given
  // the full answer.
  if (k != 0 && p > s) {
    const std::int32_t next = AnimNodeAt(header)->next;
    // A header right after this one means that the interval has no effects to apply.
    if (next != 0 && !AnimNodeAt(next)->IsHeader()) {
      ASSERT_EQ(ApplyIntervalEffects(h, static_cast<float>(std::min(p - s, k)) / k, next, &mesh), 1);
    }
  }
}

TEST_F(PosingTest, ForwardAndBackwardReplaysAgreeAtEveryFrame) {
  // A fixed seed makes a failing trial come back in the next run.
  std::mt19937 random(57);
  // The factors stay well away from 0, since the backward replay has to divide by them.
  std::uniform_real_distribution<float> move(-3.0f, 3.0f), factor(0.8f, 1.25f), angle(-90.0f, 90.0f),
      point(-2.0f, 2.0f);
  std::uniform_int_distribution<int> kind(0, 3), channel(0, 3), amount(-20, 20), count(0, 4);
  for (int trial = 0; trial < 8; ++trial) {
    const std::int16_t h = Animated();
    ObjectRecord* o = GetObjectRecord(h);
    o->pivot = {1.0f, 2.0f, 3.0f};
    // The middle of the byte range leaves room for changes in both directions.
    for (int c = 0; c < 4; ++c) o->color[c] = 128;
    for (int interval = 0; interval < 3; ++interval) {
      // Effects are appended behind the header of their interval, and at moves along with them.
      std::int32_t at = headers[interval];
      for (int n = count(random); n > 0; --n) {
        switch (kind(random)) {
          case 0: Effect(h, &at, 35 + channel(random) % 3, move(random)); break;
          case 1: Effect(h, &at, 38 + channel(random) % 3, factor(random)); break;
          case 2: {
            const float p1[3] = {point(random), point(random), point(random)};
            const float p2[3] = {p1[0] + 1.0f + point(random), p1[1] + point(random), p1[2] + point(random)};
            // Code 3 turns the object about the line through the two points. The angle and both
            // points are stored in the effect.
            ASSERT_EQ(AnimAppendAxisEffect(h, 3, &at, angle(random), p1, p2, &kLinearEase), 1);
            break;
          }
          default: Effect(h, &at, 42 + channel(random), static_cast<float>(amount(random))); break;
        }
      }
    }
    StoreStart(h);
    int mesh = 0;
    // Replaying forward to the closing header applies all three intervals. The result is stored as
    // the end state, from which the backward replays start.
    ASSERT_EQ(AnimReplayToInterval(h, headers[3], 0, &mesh), 1);
    StoreEnd(h);
    for (int p = 0; p <= kSteps; ++p) {
      PoseFrom(h, p, 0);
      // A copy, because the second PoseFrom overwrites the live record. A reference would compare
      // the backward pose with itself.
      const ObjectRecord forward = *GetObjectRecord(h);
      PoseFrom(h, p, 1);
      const ObjectRecord& backward = *GetObjectRecord(h);
      for (int e = 0; e < 16; ++e) {
        // Undoing an effect rounds differently from applying it, so the matrices may differ
        // slightly. The colours are bytes and have to agree exactly.
        ASSERT_NEAR(forward.transform.m[e], backward.transform.m[e], 1e-4) << "trial " << trial << " frame " << p;
      }
      for (int c = 0; c < 4; ++c) ASSERT_EQ(forward.color[c], backward.color[c]) << "frame " << p;
    }
  }
}

TEST_F(PosingTest, ColourChangesStayWithinTheirBytes) {
  const std::int16_t h = Animated();
  struct Case {
    std::uint8_t start;
    float change;
    std::uint8_t expected;
  };
  // The sum is cut to the range 0 to 255 and loses its fraction: 100 + 10.75 = 110.75 gives 110,
  // and 100 - 10.75 = 89.25 gives 89. Without the limit 1200 would wrap round in the byte.
  const Case cases[] = {{200, 1000.0f, 255}, {20, -300.0f, 0}, {100, 10.75f, 110}, {100, -10.75f, 89}};
  for (const Case& c : cases) {
    GetObjectRecord(h)->color[1] = c.start;
    SetCurrentObject(h);
    // No scene is installed in this test, so this is the core scene changing the record itself.
    AnimSceneOps().AddObjectColor(0.0, c.change, 0.0, 0.0);
    EXPECT_EQ(GetObjectRecord(h)->color[1], c.expected) << c.change;
  }
}

// A replay kept from an earlier pose gives, bit for bit, what applying its
// effects gives, and is not used once an effect or the start state differs.
TEST_F(PosingTest, KeptReplaysGiveThePosesTheEffectsGive) {
  std::mt19937 random(5757);
  std::uniform_real_distribution<float> move(-3.0f, 3.0f), factor(0.8f, 1.25f), angle(-120.0f, 120.0f),
      point(-2.0f, 2.0f);
  std::uniform_int_distribution<int> kind(0, 6), channel(0, 3), amount(-40, 40), count(1, 4);
  // Taken while no scene is installed, so the calls are handed to the core stores and not back to
  // this object.
  PassThroughScene passThrough(AnimSceneOps());
  for (int trial = 0; trial < 6; ++trial) {
    const std::int16_t h = Animated();
    ObjectRecord* o = GetObjectRecord(h);
    o->pivot = {1.0f, 2.0f, 3.0f};
    for (int c = 0; c < 4; ++c) o->color[c] = 128;
    // Needs at least one entry by the end of the loop, as the first one is edited further down.
    std::vector<std::int32_t> values;  // nodes of one-value effects
    for (int interval = 0; interval < 3; ++interval) {
      std::int32_t at = headers[interval];
      for (int n = count(random); n > 0; --n) {
        const int k = kind(random);
        // These two kinds need an axis as well as a value: 2 is a turn (code 3) and 5 a stretch
        // (code 60). They skip the list of one-value nodes through the continue.
        if (k == 2 || k == 5) {
          const float p1[3] = {point(random), point(random), point(random)};
          const float p2[3] = {p1[0] + 1.0f + point(random), p1[1] + point(random), p1[2] + point(random)};
          const bool stretch = k == 5;
          ASSERT_EQ(AnimAppendAxisEffect(h, stretch ? 60 : 3, &at, stretch ? factor(random) : angle(random), p1, p2,
                                         &kLinearEase), 1);
          continue;
        }
        switch (k) {
          case 0: Effect(h, &at, 35 + channel(random) % 3, move(random)); break;
          case 1: Effect(h, &at, 38 + channel(random) % 3, factor(random)); break;
          case 3: Effect(h, &at, 46 + channel(random) % 2, move(random)); break;
          // Scene-axis scales read the ancestors: never kept, still applied.
          case 6: Effect(h, &at, 48 + channel(random) % 3, factor(random)); break;
          default: Effect(h, &at, 42 + channel(random), static_cast<float>(amount(random))); break;
        }
        // After the append, at is the node of the new effect.
        values.push_back(at);
      }
    }
    StoreStart(h);
    int mesh = 0;
    SetCurrentObject(h);
    ASSERT_EQ(AnimReplayToInterval(h, headers[3], 0, &mesh), 1);
    StoreEnd(h);
    // Poses all 61 frames with the given scene installed, then takes it out again. Null means the
    // core stores, which may keep replays.
    const auto poses = [&](AnimScene* scene) {
      InstallAnimScene(scene);
      std::vector<Pose> all;
      for (int p = 0; p <= kSteps; ++p) {
        EXPECT_EQ(AnimPoseObjectAtFrame(h, p, kDuration, kSteps), 1);
        all.push_back(PoseOf(h));
      }
      InstallAnimScene(nullptr);
      return all;
    };
    // The reference poses come first and are worked out from the effects, since nothing is kept
    // for this scene.
    const std::vector<Pose> applied = poses(&passThrough);
    // Twice through the core stores: the second time from kept replays.
    EXPECT_TRUE(poses(nullptr) == applied) << "trial " << trial;
    EXPECT_TRUE(poses(nullptr) == applied) << "trial " << trial;
    // Frames in a shuffled order: the kept replay last found is seldom the one asked for.
    std::vector<int> frames(kSteps + 1);
    for (int p = 0; p <= kSteps; ++p) frames[static_cast<std::size_t>(p)] = p;
    std::shuffle(frames.begin(), frames.end(), random);
    for (const int p : frames) {
      ASSERT_EQ(AnimPoseObjectAtFrame(h, p, kDuration, kSteps), 1);
      EXPECT_TRUE(PoseOf(h) == applied[static_cast<std::size_t>(p)]) << "trial " << trial << " frame " << p;
    }
    // An effect's stored value changed in place, and another start state.
    AnimNodeAt(values.front())->payload[0] = std::bit_cast<std::uint32_t>(1.5f);
    ObjectRecord start;
    ASSERT_EQ(AnimSnapshotGetObject(kSnapshotA, h, &start), 1);
    start.transform.Translate(0.25, 0.0, 0.0);
    start.color[0] = 17;
    // Only the start state changes. Later frames are still undone from the old end state, but both
    // scenes do so in the same way and have to agree.
    ASSERT_EQ(AnimSnapshotSetObject(kSnapshotA, &start, h), 1);
    const std::vector<Pose> changed = poses(&passThrough);
    // Shows that the edits do move the object. If they did not, the next check would also pass
    // with an outdated replay.
    EXPECT_FALSE(changed == applied);
    EXPECT_TRUE(poses(nullptr) == changed) << "trial " << trial;
  }
}

// An interval of value effects alone is applied from what is kept of it; one
// that also shows the object from its nodes: both give the same poses, bit
// for bit, under eased moves, scales, rotations, stretches and colour changes.
TEST_F(PosingTest, KeptIntervalEffectsApplyAsTheirNodes) {
  std::mt19937 random(1957);
  std::uniform_real_distribution<float> move(-3.0f, 3.0f), factor(0.8f, 1.25f), angle(-120.0f, 120.0f),
      point(-2.0f, 2.0f), percent(0.0f, 60.0f);
  std::uniform_int_distribution<int> kind(0, 4), channel(0, 3), count(1, 4);
  for (int trial = 0; trial < 4; ++trial) {
    const std::int16_t plain = Animated();
    // Copied before the second call of Animated overwrites the member.
    const std::vector<std::int32_t> plainHeaders = headers;
    const std::int16_t shown = Animated();
    for (const std::int16_t h : {plain, shown}) GetObjectRecord(h)->pivot = {1.0f, 2.0f, 3.0f};
    for (int interval = 0; interval < 3; ++interval) {
      std::int32_t atPlain = plainHeaders[interval], atShown = headers[interval];
      for (int n = count(random); n > 0; --n) {
        // Drawn once for each effect and given to both objects, so their eases are the same.
        const EaseRecord ease{kEaseAccelerate, {percent(random), percent(random), 0.0f}};
        const int k = kind(random);
        const float p1[3] = {point(random), point(random), point(random)};
        const float p2[3] = {p1[0] + 1.0f + point(random), p1[1] + point(random), p1[2] + point(random)};
        // Code and value are drawn once and then appended to both lists. Drawing them separately
        // would give two different animations.
        std::int32_t code = 0;
        float value = 0.0f;
        switch (k) {
          case 0: code = 35 + channel(random) % 3; value = move(random); break;
          case 1: code = 38 + channel(random) % 3; value = factor(random); break;
          // Gives colour changes from -30 to 30 that are usually not whole numbers, so rounding
          // takes part in the comparison.
          case 2: code = 42 + channel(random); value = move(random) * 10.0f; break;
          case 3: code = 3; value = angle(random); break;
          default: code = 60; value = factor(random); break;
        }
        for (const auto& [h, at] : {std::pair{plain, &atPlain}, std::pair{shown, &atShown}}) {
          if (code == 3 || code == 60) {
            ASSERT_EQ(AnimAppendAxisEffect(h, code, at, value, p1, p2, &ease), 1);
          } else {
            ASSERT_EQ(AnimAppendEffect(h, at, code, &value, 4, 0, &ease), 1);
          }
        }
      }
      // Showing an object changes nothing in its pose, but it puts the interval on the path that
      // goes through the nodes. It is the only difference between the two lists.
      ASSERT_EQ(AnimAppendEffect(shown, &atShown, 18, nullptr, 0, 0, nullptr), 1);
    }
    ASSERT_EQ(AnimSnapshotCreateObjects(kSnapshotA), 1);
    for (const std::int16_t h : {plain, shown}) ASSERT_EQ(AnimBufferAppendA(GetObjectRecord(h), h), 1);
    for (int p = 0; p <= kSteps; ++p) {
      // Both objects are posed at the same frame before they are compared, and both must report
      // success at the later frames too.
      ASSERT_EQ(AnimPoseObjectAtFrame(plain, p, kDuration, kSteps), 1);
      ASSERT_EQ(AnimPoseObjectAtFrame(shown, p, kDuration, kSteps), 1);
      // Forward replays only: snapshot B is not made here.
      if (p > kSteps / 2) continue;
      EXPECT_TRUE(PoseOf(plain) == PoseOf(shown)) << "trial " << trial << " frame " << p;
    }
  }
}

// What posing keeps of an object's list is never used once the list changed,
// whichever way it changed: after each edit the poses are those of a first
// posing, with nothing kept.
TEST_F(PosingTest, NothingKeptOutlivesAnEditOfTheList) {
  const std::int16_t h = Animated();
  GetObjectRecord(h)->pivot = {1.0f, 1.0f, 1.0f};
  std::vector<std::int32_t> effects;
  for (int interval = 0; interval < 3; ++interval) {
    std::int32_t at = headers[interval];
    Effect(h, &at, 35, 1.0f + static_cast<float>(interval));
    // The list gets two entries for each interval, the move along x and then the scale along y, so
    // effects[2] and effects[3] belong to the second interval.
    effects.push_back(at);
    Effect(h, &at, 39, 1.1f);
    effects.push_back(at);
    const float p1[3] = {0.0f, 0.0f, 0.0f}, p2[3] = {0.0f, 0.0f, 1.0f};
    ASSERT_EQ(AnimAppendAxisEffect(h, 3, &at, 30.0, p1, p2, &kLinearEase), 1);
  }
  StoreStart(h);
  int mesh = 0;
  SetCurrentObject(h);
  // The end state is made once, from the unedited list, and stays as it is through all edits
  // below. Frames posed from the end may thus not match the edited list, but kept and fresh poses
  // have to be wrong or right alike.
  ASSERT_EQ(AnimReplayToInterval(h, headers[3], 0, &mesh), 1);
  StoreEnd(h);
  const auto poses = [&] {
    std::vector<Pose> all;
    for (int p = 0; p <= kSteps; ++p) {
      EXPECT_EQ(AnimPoseObjectAtFrame(h, p, kDuration, kSteps), 1);
      all.push_back(PoseOf(h));
    }
    return all;
  };
  const auto firstPoses = [&] {
    // Both stores of kept results are emptied, so the poses that follow are worked out from the
    // list alone.
    ClearChainMemos();
    ClearReplayCache();
    return poses();
  };
  KeptAnimation before;
  // Taken before any edit, so the last entry of the table can bring back the first list.
  before.Capture();
  const std::vector<Pose> original = poses();
  struct Edit {
    const char* name;
    std::function<void()> apply;
    // False for an edit after which the poses must be the same as before it.
    bool movesObject = true;  // a keyframe keeps every pose
  };
  const Edit edits[] = {
      {"value written through the node", [&] { AnimNodeAt(effects[0])->payload[0] = std::bit_cast<std::uint32_t>(2.5f); }},
      {"value written by the store",
       [&] {
         const float v = 0.25f;
         // The same kind of change as the edit before, but made through the store's function.
         ASSERT_EQ(AnimWriteEffectValue(effects[2], &v), 1);
       }},
      {"interval lengthened",
       [&] {
         AnimNode header;
         ASSERT_EQ(AnimNodeRead(&header, headers[1]), 1);
         // Float 5 of a header is the interval's length, here raised from 20 to 30, which moves
         // the intervals after it as well.
         header.SetFloat(5, 30.0f);
         ASSERT_EQ(AnimNodeWrite(&header, headers[1]), 1);
       }},
      {"effect removed", [&] { ASSERT_EQ(AnimRemoveEffect(h, effects[3]), 1); }},
      {"effect appended",
       [&] {
         std::int32_t at = headers[2];
         Effect(h, &at, 36, 4.0f);
       }},
      {"keyframe inserted",
       [&] {
         // Locating comes first because it sets the cursor and counters in the object record for
         // frame 50.
         ASSERT_EQ(AnimLocateInterval(h, 50, kDuration, kSteps), 1);
         ASSERT_EQ(InsertKeyframe(h, 50), 1);
       },
       false},
      {"list rolled back", [&] { before.Restore(); }},
  };
  // The edits build on each other in this order, and the rollback has to be last for the final
  // check to hold.
  for (const Edit& edit : edits) {
    // Besides giving the poses to compare with, this fills the kept results from the list as it is
    // before the edit. Without it there would be nothing outdated to catch.
    const std::vector<Pose> kept = poses();
    edit.apply();
    const std::vector<Pose> edited = poses();
    EXPECT_EQ(edited != kept, edit.movesObject) << edit.name;
    // firstPoses runs after edited was taken, since it throws away what is kept and would hide an
    // outdated result.
    EXPECT_TRUE(edited == firstPoses()) << edit.name;
  }
  // After the rollback the list gives the first poses again, although results of all the edits in
  // between had been kept.
  EXPECT_TRUE(poses() == original);
}

}  // namespace
