// Input on the stage: hit testing through transparent pixels, double-click
// triggers, pauses ended by a click, and loops left by a click.
#include "animplayer/kp_compose.h"
#include "animplayer/kp_frames.h"
#include "animplayer/kp_input.h"
#include "animplayer/tests/kp_movie_fixture.h"

#include <platform/clock.h>
#include <platform/user.h>

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kOpaque = 0x3070B0, kClear = 0xFFFFFF;

LPARAM At(int x, int y) { return static_cast<LPARAM>((y << 16) | (x & 0xFFFF)); }

class KpInput : public ::testing::Test {
 protected:
  // Over frames 1 to 9: a 20 x 20 block at (40, 30) behind a 20 x 20 cel
  // at (45, 30) whose left half is transparent.
  void SetUp() override {
    platform::SetClockSource(clock_);
    kptest::Reset(c_, 9);
    c_.stageWidth = 100;
    c_.stageHeight = 60;
    kp::ActorResource* block = kptest::AddActor(c_, "Block", {kptest::PictureCel(20, 20, kClear, [](int, int) { return kOpaque; })});
    kp::ActorResource* half = kptest::AddActor(c_, "Half", {kptest::PictureCel(20, 20, kClear, [](int x, int) {
                                                 return x < 10 ? kClear : kOpaque;
                                               })});
    below_ = kptest::AddPlacement(c_, block, 1, std::vector<kp::PlayerPoint>(9, {1, 40, 30, 5}));
    above_ = kptest::AddPlacement(c_, half, 1, std::vector<kp::PlayerPoint>(9, {1, 45, 30, 1}));
    ASSERT_TRUE(kp::MakeStageSurfaces(c_, 100, 60));
    kp::Rewind(c_);
    c_.playing = true;
  }
  void TearDown() override { platform::SetClockSource(nullptr); }

  void Interact(kp::PlayerPlacement* p, uint16_t kind, uint16_t triggers, kp::Event action) {
    kp::Interaction it;
    it.kind = kind;
    it.triggers = triggers;
    it.action.push_back(action);
    p->source.interaction.assign(1, it);
  }

  std::shared_ptr<platform::VirtualClock> clock_ = std::make_shared<platform::VirtualClock>(10000);
  kp::Context c_;
  kp::PlayerPlacement *below_ = nullptr, *above_ = nullptr;
};

TEST_F(KpInput, TransparentPixelsLetTheClickThrough) {
  struct Case {
    int x, y;
    int hit;  // 0 none, 1 above, 2 below
  };
  // The upper cel spans 35..55; its left half (35..44) is clear.
  for (const Case& t : {Case{50, 30, 1}, Case{38, 30, 2}, Case{33, 30, 2}, Case{57, 30, 0}, Case{10, 10, 0}}) {
    kp::PlayerPlacement* hit = kp::kpHitTest(c_, {t.x, t.y});
    EXPECT_EQ(hit, t.hit == 1 ? above_ : t.hit == 2 ? below_ : nullptr) << t.x;
  }
  c_.stageRect = {10, 0, 110, 60};
  EXPECT_EQ(kp::kpHitTest(c_, {48, 30}), below_);  // window point 48 is stage point 38
  // Hit by its rectangle, the upper cel takes the clear pixels too.
  Interact(above_, 7, kp::kLeftClick | kp::kByRectangle, kp::PlayEvent{});
  EXPECT_EQ(kp::kpHitTest(c_, {48, 30}), above_);
}

// A colour override is the upper cel's transparent colour while it is drawn,
// so the hit follows the pixels the override makes clear; an overridden
// placement that follows its parent gives the hit to the parent.
TEST_F(KpInput, ColourOverrideDecidesWhichPixelsAreHit) {
  struct Case {
    bool overridden;
    uint32_t colour;
    bool follows;
    int x;
    int hit;  // 1 above, 2 below
  };
  const Case cases[] = {
      {false, kOpaque, false, 48, 1}, {false, kOpaque, false, 38, 2},  // no override: the left half is clear
      {true, kOpaque, false, 48, 2},  {true, kOpaque, false, 38, 1},   // the right half is clear instead
      {true, 0x123456, false, 48, 1}, {true, 0x123456, false, 38, 1},  // nothing of that colour: all opaque
      {true, kOpaque, true, 38, 2},   {false, kOpaque, true, 48, 1},   // to the parent only when overridden
  };
  for (const Case& t : cases) {
    above_->overrideColour = t.overridden;
    above_->colour = t.colour;
    above_->follow = t.follows;
    above_->parent = t.follows ? below_ : nullptr;
    // Offset by the parent's point, the child stays where it was.
    above_->offsetX = t.follows ? 40 : 0;
    above_->offsetY = t.follows ? 30 : 0;
    EXPECT_EQ(kp::kpHitTest(c_, {t.x, 30}), t.hit == 1 ? above_ : below_)
        << t.overridden << " " << std::hex << t.colour << " " << t.follows << " " << std::dec << t.x;
  }
}

TEST_F(KpInput, DoubleClickOnlyTrigger) {
  Interact(above_, 7, kp::kLeftDouble, kp::PlayEvent{});
  EXPECT_FALSE(kp::kpInput(c_, WM_LBUTTONDOWN, 0, At(50, 30)));
  EXPECT_TRUE(c_.playing);
  clock_->advance(GetDoubleClickTime() + 1);
  EXPECT_FALSE(kp::kpInput(c_, WM_LBUTTONDOWN, 0, At(50, 30)));  // too late: a first click again
  clock_->advance(100);
  EXPECT_TRUE(kp::kpInput(c_, WM_LBUTTONDOWN, 0, At(50, 30)));
  EXPECT_FALSE(c_.playing);  // the stop action
}

TEST_F(KpInput, ClicksActOnlyWithTheirTriggerAndWhilePlaying) {
  kp::PlayEvent go;
  go.kind = 'g';
  go.targetFrame = 6;
  Interact(above_, 5, kp::kRightClick, go);
  EXPECT_FALSE(kp::kpInput(c_, WM_LBUTTONDOWN, 0, At(50, 30)));
  EXPECT_EQ(c_.frame, 1);
  EXPECT_TRUE(kp::kpInput(c_, WM_RBUTTONDOWN, 0, At(50, 30)));
  EXPECT_EQ(c_.frame, 6);
  EXPECT_EQ(c_.current[kp::kGoToKind], nullptr);  // the stand-in is gone
  c_.interactionsDisabled = true;
  EXPECT_TRUE(kp::kpInput(c_, WM_RBUTTONDOWN, 0, At(50, 30)));
  EXPECT_EQ(c_.frame, 6);
  c_.interactionsDisabled = false;
  c_.playing = false;
  EXPECT_FALSE(kp::kpInput(c_, WM_RBUTTONDOWN, 0, At(50, 30)));
}

TEST_F(KpInput, RangeCallByClickComesBack) {
  c_.frameCount = 30;
  for (auto& p : {below_, above_}) p->path.resize(30, p->path.back());
  kp::PlayEvent range;
  range.kind = 'r';
  range.targetFrame = 20;
  range.rangeLength = 3;
  Interact(above_, 6, kp::kLeftClick, range);
  kp::GotoFrame(c_, 2);
  ASSERT_TRUE(kp::kpInput(c_, WM_LBUTTONDOWN, 0, At(50, 30)));
  std::vector<int> frames{c_.frame};
  while (frames.size() < 5 && kp::StepForward(c_)) frames.push_back(c_.frame);
  EXPECT_EQ(frames, (std::vector<int>{20, 21, 22, 3, 4}));
}

TEST_F(KpInput, ClickEndsAPauseAndLeavesALoop) {
  c_.pause.frame = c_.frame;
  c_.pause.event.leftClick = true;
  EXPECT_FALSE(kp::kpInput(c_, WM_RBUTTONDOWN, 0, At(1, 1)));
  EXPECT_TRUE(kp::kpInput(c_, WM_LBUTTONDOWN, 0, At(1, 1)));
  EXPECT_EQ(c_.pause.frame, 0);
  kp::MarkerEvent marker;
  marker.name = "top";
  kptest::AddEvent(c_, 2, kp::kMarkerKind, marker);
  kp::PlayEvent loop;
  loop.kind = 'l';
  loop.targetMarker = "top";
  loop.loopCount = 0xFFFE;  // for ever
  loop.clickLeavesLoop = true;
  kptest::AddEvent(c_, 4, kp::kLoopKind, loop);
  kp::Rewind(c_);
  c_.playing = true;
  for (int step = 0; step < 6; ++step) kp::StepForward(c_);  // 2, 3, 4, back to 2, 3, 4
  ASSERT_EQ(c_.frame, 4);
  kp::StepForward(c_);
  ASSERT_EQ(c_.frame, 2);
  EXPECT_TRUE(kp::kpInput(c_, WM_LBUTTONDOWN, 0, At(1, 1)));
  EXPECT_EQ(c_.frame, 5);
}

}  // namespace

namespace {

TEST(KpInputLock, ChordsOfFourLettersUnlockInTwoSteps) {
  auto held = [](const char* keys) {
    return [keys](int key) { return std::string(keys).find(static_cast<char>(key)) != std::string::npos; };
  };
  struct Case {
    LONG lock;
    const char* chord;
    const char* down;
    LONG after;
  };
  for (const Case& t : {Case{1, "QNDK", "QNDK", 2}, Case{2, "PLAY", "PLAYX", 0}, Case{1, "QNDK", "QND", 1},
                        Case{2, "QNDK", "QNDK", 0}, Case{0, "QNDK", "QNDK", 0}, Case{1, "", "QNDK", 1},
                        Case{1, "qndk", "QNDK", 2}, Case{1, "Q1DK", "QDK", 1}}) {
    EXPECT_EQ(kp::AdvanceInputLock(t.lock, t.chord, held(t.down)), t.after) << t.lock << " " << t.chord;
  }
  EXPECT_EQ(kp::UnlockChord(1).size(), 4u);
  EXPECT_NE(kp::UnlockChord(1), kp::UnlockChord(2));
}

}  // namespace
