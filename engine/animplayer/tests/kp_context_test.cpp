// The player's instances and its event bookkeeping.
#include "animplayer/kp_instances.h"

#include <gtest/gtest.h>

namespace {

using kp::ThePlayer;

// Instances made for one test and closed after it.
class KpInstances : public testing::Test {
 protected:
  void TearDown() override {
    for (HGLOBAL h : made_) ThePlayer().close(h);
  }
  HGLOBAL make(LONG_PTR host) {
    HGLOBAL h = ThePlayer().create(host);
    made_.push_back(h);
    return h;
  }
  std::vector<HGLOBAL> made_;
};

TEST_F(KpInstances, EnterAndLeaveRestoreTheInterruptedInstance) {
  HGLOBAL a = make(1), b = make(2);
  ASSERT_NE(a, 0u);
  ASSERT_TRUE(kpEnterInstance(a));
  ThePlayer().working().frame = 7;
  ASSERT_TRUE(kpEnterInstance(b));
  EXPECT_EQ(ThePlayer().current(), b);
  EXPECT_EQ(ThePlayer().working().frame, 1);
  ThePlayer().working().frame = 3;
  ASSERT_TRUE(kpLeaveInstance(b));
  EXPECT_EQ(ThePlayer().current(), a);
  EXPECT_EQ(ThePlayer().working().frame, 7);
  ASSERT_TRUE(kpEnterInstance(b));
  EXPECT_EQ(ThePlayer().working().frame, 3);
  ASSERT_TRUE(kpLeaveInstance(b));
  ASSERT_TRUE(kpLeaveInstance(a));
  EXPECT_EQ(ThePlayer().find(a)->useCount, 0);
  EXPECT_FALSE(kpEnterInstance(0));
}

TEST_F(KpInstances, ClosingTheCurrentInstanceBringsBackTheOneOnTheStack) {
  HGLOBAL a = make(1), b = make(2);
  kpEnterInstance(a);
  ThePlayer().working().frame = 9;
  kpEnterInstance(b);
  ASSERT_TRUE(ThePlayer().close(b));
  made_.pop_back();
  EXPECT_EQ(ThePlayer().current(), a);
  EXPECT_EQ(ThePlayer().working().frame, 9);
  EXPECT_FALSE(kpEnterInstance(b));
  // With nothing on the stack the working context is cleared.
  ASSERT_TRUE(ThePlayer().close(a));
  made_.pop_back();
  EXPECT_EQ(ThePlayer().current(), 0u);
  EXPECT_EQ(ThePlayer().working().frame, 1);
  EXPECT_TRUE(ThePlayer().working().palettes.entries.empty());
}

TEST_F(KpInstances, LeavingOutOfTurnDropsItsStackRecord) {
  HGLOBAL a = make(1), b = make(2);
  kpEnterInstance(a);
  kpEnterInstance(b);
  EXPECT_EQ(ThePlayer().stackDepth(), 1u);
  kpLeaveInstance(a);
  EXPECT_EQ(ThePlayer().stackDepth(), 0u);
  EXPECT_EQ(ThePlayer().current(), b);
  kpLeaveInstance(b);
}

TEST_F(KpInstances, NewInstanceHasTheBuiltInPalettes) {
  HGLOBAL a = make(1);
  kpEnterInstance(a);
  const auto& palettes = ThePlayer().working().palettes.entries;
  ASSERT_EQ(palettes.size(), 5u);
  EXPECT_EQ(palettes.front().name, "System");
  EXPECT_EQ(palettes.back().name, "Fades");
  EXPECT_NE(palettes.front().palette.get(), 0u);
  kpLeaveInstance(a);
}

TEST(KpEvents, SecondEventOfAKindAtAFrameIsTheFirstMarkersAreNew) {
  kp::Context c;
  c.frame = 4;
  kp::PlayerEvent* wipe = kp::NewEvent(c, kp::kWipeKind);
  wipe->placeholder = true;
  EXPECT_EQ(kp::NewEvent(c, kp::kWipeKind), wipe);
  EXPECT_FALSE(wipe->placeholder);
  kp::PlayerEvent* marker = kp::NewEvent(c, kp::kMarkerKind);
  EXPECT_NE(kp::NewEvent(c, kp::kMarkerKind), marker);
  EXPECT_EQ(c.scene.segments.at(4).events.size(), 3u);
}

TEST(KpEvents, RestoreListsNameTheEventInForceBefore) {
  kp::Context c;
  c.frame = 1;
  kp::PlayerEvent* first = kp::NewEvent(c, kp::kBackgroundKind);
  c.frame = 10;
  kp::PlayerEvent* last = kp::NewEvent(c, kp::kBackgroundKind);
  EXPECT_EQ(c.scene.segments.at(10).restore[kp::kBackgroundKind], first);
  // An event between them takes the earlier one's place for frame 10.
  c.frame = 5;
  kp::PlayerEvent* middle = kp::NewEvent(c, kp::kBackgroundKind);
  EXPECT_EQ(c.scene.segments.at(5).restore[kp::kBackgroundKind], first);
  EXPECT_EQ(c.scene.segments.at(10).restore[kp::kBackgroundKind], middle);
  EXPECT_EQ(kp::EventInForce(c, kp::kBackgroundKind, 7), middle);
  EXPECT_EQ(kp::EventInForce(c, kp::kBackgroundKind, 12), last);
  EXPECT_EQ(kp::EventInForce(c, kp::kTempoKind, 12), nullptr);
}

}  // namespace
