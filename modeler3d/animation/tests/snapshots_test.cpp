/*
 * Checks the four snapshot sets, A to D, that hold copies of objects, cameras and lights for the
 * animation code. Each kind has its own bounds: A's object array and B's light array grow when
 * stored past the end, cameras have two slots, and the object arrays of C and D are limited by A's
 * count. The counts are globals, so a change to A's count changes what can be reached in other
 * sets. The fixture releases all arrays after each test.
 */
#include "animation/snapshots.h"

#include <gtest/gtest.h>

#include <cstring>

#include "animation_fixture.h"
#include "geometry/object_store.h"

namespace {

class SnapshotsTest : public AnimationFixture {
 protected:
  // Frees set by set because AnimSnapshotFreeAll leaves set D's objects in place, which would
  // carry over into the next test.
  void TearDown() override {
    for (SnapshotSet set : {kSnapshotA, kSnapshotB, kSnapshotC, kSnapshotD}) {
      AnimSnapshotFreeObjects(set);
      AnimSnapshotFreeCameras(set);
      AnimSnapshotFreeLights(set);
    }
    LightCount = savedLightCount;
    AnimationFixture::TearDown();
  }
  // The record starts zeroed and the last byte of the name is never written, so even an overlong
  // name stays terminated.
  static ObjectRecord Named(const char* name) {
    ObjectRecord r{};
    std::strncpy(r.name, name, sizeof r.name - 1);
    return r;
  }
  // Taken when the fixture is constructed, before a test can change the global.
  std::uint16_t savedLightCount = LightCount;
};

TEST_F(SnapshotsTest, ObjectArraysGrowByTwentyPastTheIndex) {
  NewObject();
  NewObject();
  ASSERT_EQ(ObjectTable.count, 3u);
  ASSERT_EQ(AnimSnapshotCreateObjects(kSnapshotA), 1);
  EXPECT_EQ(SnapshotObjectCountA, 3);
  const ObjectRecord a = Named("A");
  EXPECT_EQ(AnimBufferAppendA(&a, 5), 1);
  // Index 5 lies past the 3 slots, so the array grows to 5 + 20 = 25.
  EXPECT_EQ(SnapshotObjectCountA, 25);
  ObjectRecord back{};
  EXPECT_EQ(AnimSnapshotGetObject(kSnapshotA, 5, &back), 1);
  EXPECT_STREQ(back.name, "A");
  EXPECT_EQ(AnimSnapshotGetObject(kSnapshotA, 25, &back), 0);
  EXPECT_EQ(AnimSnapshotGetObject(kSnapshotA, -1, &back), 0);
  // In place, the same bytes, and null wherever the copy fails.
  ASSERT_NE(AnimSnapshotObject(kSnapshotA, 5), nullptr);
  EXPECT_EQ(std::memcmp(AnimSnapshotObject(kSnapshotA, 5), &back, sizeof back), 0);
  EXPECT_EQ(AnimSnapshotObject(kSnapshotA, 25), nullptr);
  EXPECT_EQ(AnimSnapshotObject(kSnapshotA, -1), nullptr);
  EXPECT_EQ(AnimSnapshotObject(kSnapshotB, 0), nullptr);
  // AnimHasEntry follows A's count: 24 is the last index of 25.
  EXPECT_EQ(AnimHasEntry(24), 1);
  EXPECT_EQ(AnimHasEntry(25), 0);
  EXPECT_EQ(AnimHasEntry(-1), 0);
  // B keeps its own count; storing into a missing object array fails.
  EXPECT_EQ(AnimBufferAppendB(&a, 1), 0);
  ASSERT_EQ(AnimSnapshotCreateObjects(kSnapshotB), 1);
  EXPECT_EQ(SnapshotObjectCountB, 3);
  EXPECT_EQ(AnimBufferAppendB(&a, 1), 1);
  // Index 1 already fits into 3 slots, so B does not grow.
  EXPECT_EQ(SnapshotObjectCountB, 3);
}

TEST_F(SnapshotsTest, IntervalBasesAreBoundedByTheStartState) {
  ASSERT_EQ(AnimSnapshotCreateObjects(kSnapshotA), 1);
  const ObjectRecord a = Named("A");
  AnimBufferAppendA(&a, 4);  // count A becomes 24
  // C must be created after A has grown, since it takes its 24 slots from A's count.
  ASSERT_EQ(AnimSnapshotCreateObjects(kSnapshotC), 1);
  EXPECT_EQ(AnimSnapshotSetObject(kSnapshotC, &a, 23), 1);
  EXPECT_EQ(AnimSnapshotSetObject(kSnapshotC, &a, 24), 0);
  EXPECT_EQ(AnimSnapshotHasObject(kSnapshotC, 23), 1);
}

TEST_F(SnapshotsTest, CamerasKeepTwoSlots) {
  CameraRecord camera{};
  camera.lens = 35.0f;
  EXPECT_EQ(AnimSnapshotSetCamera(kSnapshotA, &camera, 1), 1);  // creates the array
  EXPECT_EQ(AnimSnapshotSetCamera(kSnapshotA, &camera, 2), 0);
  EXPECT_EQ(AnimSnapshotSetCamera(kSnapshotB, &camera, -1), 0);
  CameraRecord back{};
  EXPECT_EQ(AnimSnapshotGetCamera(kSnapshotA, 1, &back), 1);
  EXPECT_EQ(back.lens, 35.0f);
  EXPECT_EQ(AnimSnapshotGetCamera(kSnapshotA, 2, &back), 0);
  // Reading never creates an array, so a set without cameras fails even for a valid slot.
  EXPECT_EQ(AnimSnapshotGetCamera(kSnapshotD, 0, &back), 0);
}

TEST_F(SnapshotsTest, LightArraysGrowByTwo) {
  LightCount = 4;
  ASSERT_EQ(AnimSnapshotCreateLights(kSnapshotB), 1);
  EXPECT_EQ(SnapshotLightCountB, 4);
  LightRecord light{};
  light.intensity = 0.5f;
  EXPECT_EQ(AnimSnapshotSetLight(kSnapshotB, &light, 7), 1);
  // Index 7 lies past the 4 slots, so the array grows to 7 + 2 = 9.
  EXPECT_EQ(SnapshotLightCountB, 9);
  LightRecord back{};
  EXPECT_EQ(AnimSnapshotGetLight(kSnapshotB, 7, &back), 1);
  EXPECT_EQ(back.intensity, 0.5f);
  // C and D light arrays create themselves with light count A and never grow.
  SnapshotLightCountA = 2;
  EXPECT_EQ(AnimSnapshotSetLight(kSnapshotD, &light, 1), 1);
  EXPECT_EQ(AnimSnapshotSetLight(kSnapshotD, &light, 2), 0);
}

TEST_F(SnapshotsTest, FreeAllKeepsTheRememberedState) {
  ASSERT_EQ(AnimSnapshotCreateObjects(kSnapshotA), 1);
  ASSERT_EQ(AnimSnapshotCreateObjects(kSnapshotD), 1);
  const ObjectRecord d = Named("D");
  ASSERT_EQ(AnimSnapshotSetObject(kSnapshotD, &d, 0), 1);
  AnimSnapshotFreeAll();
  EXPECT_EQ(SnapshotObjectCountA, 0);
  for (std::int16_t i : {0, 1, 100, -1}) EXPECT_EQ(AnimHasEntry(i), 0);
  ObjectRecord back{};
  EXPECT_EQ(AnimSnapshotGetObject(kSnapshotA, 0, &back), 0);
  EXPECT_EQ(AnimSnapshotGetObject(kSnapshotD, 0, &back), 0);  // bounded by count A, now 0
  // Raising the count by hand brings slot 0 back within bounds and shows that D's record outlived
  // AnimSnapshotFreeAll.
  SnapshotObjectCountA = 1;
  EXPECT_EQ(AnimSnapshotGetObject(kSnapshotD, 0, &back), 1);
  EXPECT_STREQ(back.name, "D");
}

}  // namespace
