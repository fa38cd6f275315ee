// The player's clock: flow events while stepping, stepping back, frame
// timing on a virtual clock, and the end of play.
#include "animplayer/kp_frames.h"
#include "animplayer/tests/kp_movie_fixture.h"

#include <platform/clock.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using kptest::AddEvent;

// Only the kind is set; each test fills in the fields its event needs.
kp::PlayEvent Flow(char kind) {
  kp::PlayEvent e;
  e.kind = kind;
  return e;
}

// The frames reached by stepping forward while playing until `last` is reached.
std::vector<int> Steps(kp::Context& c, int last, size_t limit = 200) {
  // The context must be rewound first. The starting frame is not in the result, so a run from
  // frame 1 begins with 2. The limit ends runs that would never reach `last`.
  std::vector<int> frames;
  c.playing = true;
  while (frames.size() < limit && kp::StepForward(c)) {
    frames.push_back(c.frame);
    if (c.frame == last) break;
  }
  return frames;
}

// Both ends are included: Frames(2, 4) is 2, 3, 4.
std::vector<int> Frames(int from, int to) {
  std::vector<int> v;
  for (int f = from; f <= to; ++f) v.push_back(f);
  return v;
}

// Joins two runs of frames, so that expected paths read as a sum; a is a copy and the caller's
// vector is unchanged.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(KpFrames, LoopRepeatsToItsMarkerThenGoesOn) {
  kp::Context c;
  kptest::Reset(c, 12);
  kp::MarkerEvent marker;
  marker.name = "top";
  AddEvent(c, 5, kp::kMarkerKind, marker);
  kp::PlayEvent loop = Flow('l');
  loop.loopCount = 3;
  loop.targetMarker = "top";
  AddEvent(c, 10, kp::kLoopKind, loop);
  kp::Rewind(c);
  // The count is of repeats, not passes: after the first pass through frame 10 come three jumps
  // back to the marker at 5, then 11. That makes 9 + 3 * 6 + 1 = 28 steps.
  EXPECT_EQ(Steps(c, 11), Frames(2, 10) + Frames(5, 10) + Frames(5, 10) + Frames(5, 10) + std::vector<int>{11});
}

TEST(KpFrames, RangeReturnPlaysTheRangeAndComesBack) {
  struct Case {
    bool returns;
    std::vector<int> frames;
  };
  // The range covers frames 20 to 24. Without returns, play goes on at 4, after the event's frame;
  // with it, frame 3 is shown again and its event must not start the range a second time.
  for (const Case& t : {Case{false, Frames(2, 3) + Frames(20, 24) + Frames(4, 5)},
                        Case{true, Frames(2, 3) + Frames(20, 24) + Frames(3, 5)}}) {
    kp::Context c;
    kptest::Reset(c, 30);
    kp::PlayEvent range = Flow('r');
    range.targetFrame = 20;
    range.rangeLength = 5;
    range.returns = t.returns;
    AddEvent(c, 3, kp::kRangeReturnKind, range);
    kp::Rewind(c);
    EXPECT_EQ(Steps(c, 5), t.frames) << t.returns;
    // The return record is used up on the way back; one left over could send later steps astray.
    EXPECT_TRUE(c.returnStack.empty());
  }
}

TEST(KpFrames, GoToWithoutTargetHoldsTheFrame) {
  kp::Context c;
  kptest::Reset(c, 10);
  kp::PlayEvent go = Flow('g');
  go.targetMarker = "nowhere";
  AddEvent(c, 2, kp::kGoToKind, go);
  kp::Rewind(c);
  // Each step succeeds but stays on frame 2, so `last` is never reached and the limit of five ends
  // the run.
  EXPECT_EQ(Steps(c, 10, 5), (std::vector<int>{2, 2, 2, 2, 2}));
}

TEST(KpFrames, EndEventRefusesTheStep) {
  kp::Context c;
  kptest::Reset(c, 10);
  AddEvent(c, 3, kp::kEndKind, Flow('e'));
  kp::Rewind(c);
  // Frame 3 itself is reached; the step out of it is refused, and atLast is set although the movie
  // has ten frames.
  EXPECT_EQ(Steps(c, 10), Frames(2, 3));
  EXPECT_TRUE(c.atLast);
}

TEST(KpFrames, SteppingBackRestoresTheEarlierBackground) {
  kp::Context c;
  kptest::Reset(c, 8);
  kp::BackgroundEvent red, blue;
  red.colour = 0x0000FF;
  blue.colour = 0xFF0000;
  AddEvent(c, 1, kp::kBackgroundKind, red);
  AddEvent(c, 4, kp::kBackgroundKind, blue);
  kp::Rewind(c);
  // Looks up the current event at every call, because moving to another frame may put a different
  // event there.
  auto colour = [&] { return std::get<kp::BackgroundEvent>(c.current[kp::kBackgroundKind]->body).colour; };
  ASSERT_TRUE(kp::GotoFrame(c, 6));
  EXPECT_EQ(colour(), 0xFF0000u);
  // Going from 6 to 3 passes back over the event at 4, so red from frame 1 has to be in force
  // again.
  ASSERT_TRUE(kp::GotoFrame(c, 3));
  EXPECT_EQ(colour(), 0x0000FFu);
  // From frame 3 two steps back reach frame 1 and the third is refused. The && stops at the first
  // refusal.
  EXPECT_FALSE(kp::StepBack(c) && kp::StepBack(c) && kp::StepBack(c));
  EXPECT_TRUE(c.atFirst);
  // Frame 9 is past the end: the call fails but still leaves the context on the last frame, 8.
  EXPECT_FALSE(kp::GotoFrame(c, 9));
  EXPECT_EQ(c.frame, 8);
}

TEST(KpFrames, DisplayListFollowsPathsBothWays) {
  kp::Context c;
  kptest::Reset(c, 6);
  kp::ActorResource* actor = kptest::AddActor(c, "A", {kp::Cel{}});
  // A path has one point for each frame from its start: deep covers frames 2 to 4 and near frames
  // 3 to 4. The last value of the points, 5 against 1, sets the order in the list, the lower one
  // first.
  kp::PlayerPlacement* deep = kptest::AddPlacement(c, actor, 2, {{1, 0, 0, 5}, {1, 1, 0, 5}, {1, 2, 0, 5}});
  kp::PlayerPlacement* near = kptest::AddPlacement(c, actor, 3, {{1, 0, 0, 1}, {1, 0, 1, 1}});
  kp::Rewind(c);
  EXPECT_TRUE(c.displayList.empty());
  kp::GotoFrame(c, 3);
  ASSERT_EQ(c.displayList.size(), 2u);
  EXPECT_EQ(c.displayList[0].placement, near);
  EXPECT_EQ(c.displayList[1].placement, deep);
  // Frame 3 is the second frame of a path begun at 2, hence index 1.
  EXPECT_EQ(c.displayList[1].point, 1u);
  kp::GotoFrame(c, 5);
  EXPECT_TRUE(c.displayList.empty());
  // Frame 5 is past both paths. Stepping back to 4 must bring both placements in again at their
  // last points, 2 and 1, not at their first.
  kp::StepBack(c);
  ASSERT_EQ(c.displayList.size(), 2u);
  EXPECT_EQ(c.displayList[1].point, 2u);
  EXPECT_EQ(c.displayList[0].point, 1u);
}

TEST(KpFrames, FramePeriodFromTempoAndScale) {
  struct Case {
    uint16_t tempo, scale;
    DWORD period;
  };
  // Division drops the remainder: 1000 / 7 = 142 and 1000 / 12 = 83. A tempo of 0 gives a full
  // second and no division by zero. A scale of 50 halves 142 to 71.
  for (const Case& t : {Case{7, 100, 142}, Case{12, 100, 83}, Case{0, 100, 1000}, Case{7, 50, 71}}) {
    kp::Context c;
    kptest::Reset(c, 2);
    kp::TempoEvent tempo;
    tempo.framesPerSecond = t.tempo;
    AddEvent(c, 1, kp::kTempoKind, tempo);
    c.periodScale = t.scale;
    kp::Rewind(c);
    EXPECT_EQ(kp::FramePeriod(c), t.period) << t.tempo;
  }
}

class KpPlay : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetClockSource(clock_); }
  void TearDown() override { platform::SetClockSource(nullptr); }

  // Play steps 1 ms apart; the time and frame of every frame drawn.
  std::vector<std::pair<DWORD, int>> Play(kp::Context& c, int milliseconds) {
    std::vector<std::pair<DWORD, int>> drawn;
    // The callback holds a reference to the local drawn, so it must be removed before this
    // function returns.
    c.notify = [&](LONG code, LONG_PTR frame) {
      if (code == kp::kNotifyFrameDrawn) drawn.emplace_back(GetTickCount(), static_cast<int>(frame));
      return 0;
    };
    EXPECT_TRUE(kp::Play(c, 1, 0));
    // Ends early once play stops by itself. The clock moves after each step, so the first step
    // runs at the starting time.
    for (int i = 0; i < milliseconds && c.playing; ++i) {
      kp::PlayStep(c);
      clock_->advance(1);
    }
    c.notify = nullptr;
    return drawn;
  }

  // Created anew for each test, so every one starts at 1000 ms.
  std::shared_ptr<platform::VirtualClock> clock_ = std::make_shared<platform::VirtualClock>(1000);
};

TEST_F(KpPlay, FramesLastTheTempoPeriod) {
  kp::Context c;
  kptest::Reset(c, 4);
  kp::TempoEvent tempo;
  tempo.framesPerSecond = 7;
  AddEvent(c, 1, kp::kTempoKind, tempo);
  kp::Rewind(c);
  auto drawn = Play(c, 1000);
  ASSERT_EQ(drawn.size(), 4u);
  for (size_t i = 1; i < drawn.size(); ++i) {
    EXPECT_EQ(drawn[i].first - drawn[i - 1].first, 143u) << i;  // more than 142 ms after the last
    EXPECT_EQ(drawn[i].second, static_cast<int>(i + 1));
  }
  EXPECT_FALSE(c.playing);
}

TEST_F(KpPlay, LoopAtEndStartsAgainOrStops) {
  for (bool loop : {false, true}) {
    kp::Context c;
    kptest::Reset(c, 3);
    kp::Rewind(c);
    c.loopAtEnd = loop;
    bool stopped = false;
    auto drawn = Play(c, 500);
    std::vector<int> frames;
    for (auto [time, frame] : drawn) frames.push_back(frame);
    stopped = !c.playing;
    if (loop) {
      // Five frames need four gaps of 84 ms, 336 ms in all, which fits in the 500 ms played.
      ASSERT_GE(frames.size(), 5u);
      EXPECT_EQ(std::vector<int>(frames.begin(), frames.begin() + 5), (std::vector<int>{1, 2, 3, 1, 2}));
      EXPECT_FALSE(stopped);
    } else {
      EXPECT_EQ(frames, (std::vector<int>{1, 2, 3}));
      EXPECT_TRUE(stopped);
    }
  }
}

TEST_F(KpPlay, PauseWaitsForItsTimeLimit) {
  kp::Context c;
  kptest::Reset(c, 3);
  kp::PlayEvent pause = Flow('p');
  pause.pauseTenths = 5;
  AddEvent(c, 2, kp::kPauseKind, pause);
  kp::Rewind(c);
  auto drawn = Play(c, 1000);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[1].first - drawn[0].first, 84u);
  // The limit of 5 tenths takes the place of the frame's usual 84 ms and is not added to it; 584
  // would mean both were waited for.
  EXPECT_EQ(drawn[2].first - drawn[1].first, 500u);
}

TEST(KpFrames, DurationCountsTemposAndPauses) {
  kp::Context c;
  kptest::Reset(c, 20);
  kp::TempoEvent tempo;
  tempo.framesPerSecond = 5;
  AddEvent(c, 11, kp::kTempoKind, tempo);
  kp::PlayEvent pause = Flow('p');
  pause.pauseTenths = 15;
  AddEvent(c, 4, kp::kPauseKind, pause);
  // Frame 1 holds the default 12 per second: ten frames of 83 ms, ten of 200, and the pause.
  EXPECT_EQ(kp::MovieDuration(c), 10u * 83 + 10 * 200 + 1500);
}

}  // namespace
