// The slide timeline on the virtual clock: levels, the clock at a speed,
// hold bits, seeks, pause markers and the choice of the next slide.
#include <gtest/gtest.h>

#include <platform/clock.h>

#include <memory>

#include "show/show.h"

namespace {

// Sets up a show record by hand, with no window and no qxPlay, over four linked slides. With a
// duration of 10000 ms and 32000 positions to a slide, 1000 ms at normal speed is 3200 positions;
// the expected values below rest on that.
class SlideClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The virtual clock has to be in place before clockBase is read from timeGetTime, or the base
    // would come from a different clock than the later readings.
    platform::SetClockSource(clock);
    show.params[show_param::kFullScreen] = 1;
    show.duration = 10000;
    show.clockBase = timeGetTime();
    show.currentSlide = &slides[0];
    show.firstSlide = &slides[0];
    show.lastSlide = &slides[3];
    for (int i = 0; i < 4; ++i) {
      slides[i].one = 1;
      slides[i].next = i < 3 ? &slides[i + 1] : nullptr;
      slides[i].prev = i > 0 ? &slides[i - 1] : nullptr;
    }
  }
  // The clock source is shared by the whole program, so it is given back for the tests that
  // follow.
  void TearDown() override { platform::SetClockSource(nullptr); }
  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>(5000);
  shwShowRecord show;
  qxPage slides[4]{};
};

}  // namespace

// Each level must survive the way to a speed and back. Level 16 is halfway between 0x2000 and
// 0x10000, so it gives 0x9000.
TEST(ShowLevels, SpeedAndVolumeBothWays) {
  struct Case {
    LONG level;
    LONG speed;
  };
  shwShowRecord show;
  for (Case c : {Case{0, 0x2000}, {32, 0x10000}, {64, 0x80000}, {16, 0x9000}, {48, 0x48000}}) {
    shwSetSpeedLevel(&show, c.level);
    EXPECT_EQ(show.speed, c.speed) << c.level;
    EXPECT_EQ(shwSpeedLevel(show.speed), c.level) << c.level;
  }
  // Read before any level is set: a new record starts at full volume.
  EXPECT_EQ(shwVolumeLevel(show.volume), 64);
  shwSetVolumeLevel(&show, 64);
  EXPECT_EQ(show.volume, 0x3FFF);
  EXPECT_EQ(shwVolumeLevel(show.volume), 64);
  shwSetVolumeLevel(&show, 0);
  EXPECT_EQ(show.volume, 0);
  EXPECT_EQ(shwVolumeLevel(0), 0);
}

TEST_F(SlideClockTest, ClockRunsAtTheShowSpeed) {
  // Twice the normal speed: 1000 ms count as 2000 of the slide's 10000, so the position is 6400,
  // and 500 ms more add 3200.
  show.speed = 0x20000;
  clock->advance(1000);
  shwRunClock(&show);
  EXPECT_EQ(show.position, 6400);
  clock->advance(500);
  shwRunClock(&show);
  EXPECT_EQ(show.position, 9600);
  // A new speed applies from the last run of the clock onwards. The 9600 already reached is kept
  // and 1000 ms add 3200; working out the whole time again at the new speed would give 8000.
  show.speed = 0x10000;
  clock->advance(1000);
  shwRunClock(&show);
  EXPECT_EQ(show.position, 12800);
  // These 20 seconds would carry the position to 76800, so it stops at kEndOfSlide and timeRanOut
  // records why.
  clock->advance(20000);
  shwRunClock(&show);
  EXPECT_EQ(show.position, kEndOfSlide);
  EXPECT_TRUE(show.timeRanOut);
}

// Each reason to stop the clock has its own bit, and the clock runs again when the last bit goes.
// The 6000 ms spent on hold must not count, so the position is still 3200 after the release.
TEST_F(SlideClockTest, ClockStaysStoppedUntilTheLastHoldGoes) {
  clock->advance(1000);
  shwRunClock(&show);
  ASSERT_EQ(show.position, 3200);
  shwHold(&show, hold::kPaused | hold::kSet);
  shwHold(&show, hold::kSlideWork | hold::kSet);
  EXPECT_TRUE(show.held);
  clock->advance(3000);
  shwHold(&show, hold::kPaused | hold::kRelease);
  EXPECT_TRUE(show.held);
  // Without kSet or kRelease the call only asks, and 1 means free: zero asks about all holds
  // together, a single bit about that hold alone.
  EXPECT_EQ(shwHold(&show, 0), 0);
  EXPECT_EQ(shwHold(&show, hold::kPaused), 1);
  EXPECT_EQ(shwHold(&show, hold::kSlideWork), 0);
  clock->advance(3000);
  shwHold(&show, hold::kSlideWork | hold::kRelease);
  EXPECT_FALSE(show.held);
  EXPECT_EQ(shwHold(&show, 0), 1);
  shwRunClock(&show);
  EXPECT_EQ(show.position, 3200);
  clock->advance(1000);
  shwRunClock(&show);
  EXPECT_EQ(show.position, 6400);
  shwHold(&show, hold::kPen | hold::kSet);
  shwHold(&show, hold::kClearAll);
  EXPECT_FALSE(show.held);
  EXPECT_EQ(show.holdBits, 0);
}

TEST_F(SlideClockTest, EarliestSeekOfATickWins) {
  struct Case {
    LONG first;
    LONG second;
    SHORT target;
  };
  for (Case c : {Case{500, 300, 300}, {300, 500, 300}, {32000, 32000, 31999}, {40000, 31999, 31999}}) {
    // Without this reset the 300 of an earlier case would win over every later target. Targets are
    // cut to 31999, which also keeps 40000 from overflowing the SHORT that stores it.
    show.seekPending = FALSE;
    shwSeek(&show, c.first, nullptr);
    shwSeek(&show, c.second, nullptr);
    EXPECT_TRUE(show.seekPending);
    EXPECT_EQ(show.seekTarget, c.target) << c.first << " " << c.second;
  }
  show.seekPending = FALSE;
  // A seek to the position the show already has is dropped and leaves nothing pending.
  show.position = 700;
  shwSeek(&show, 700, nullptr);
  EXPECT_FALSE(show.seekPending);
}

TEST_F(SlideClockTest, SlideMarkerWinsOverAnEqualMasterMarker) {
  qxPage master{};
  slides[0].master = &master;
  qxMarker own{};
  qxMarker shared{};
  for (qxMarker* m : {&own, &shared}) {
    m->position = 1000;
    m->pauseTime = 4000;
  }
  own.pauseKind = 1;
  own.page = &slides[0];
  shared.page = &master;
  slides[0].firstMarker = &own;
  master.firstMarker = &shared;
  // The clock may step over a marker, so one that lies behind the position still fires. The seek
  // to 1000 then takes the show back to the marker itself.
  show.position = 1200;
  shwCheckMarkers(&show);
  EXPECT_TRUE(own.fired);
  EXPECT_FALSE(shared.fired);
  EXPECT_EQ(show.pauseKind, 2);
  EXPECT_EQ(show.seekTarget, 1000);
  // The resume time is a point on the clock, not a length. A marker with pauseKind 1 gives the
  // show kind 2, which leaves the media running.
  EXPECT_EQ(show.autoResume, timeGetTime() + 4000);
  EXPECT_EQ(show.holdBits & hold::kPaused, hold::kPaused);
  EXPECT_EQ(show.holdBits & hold::kMediaPause, 0);

  // Resumed, the master's marker with the shorter pause comes next; it
  // pauses for the user and for ever.
  shwSetPause(&show, 0, FALSE);
  EXPECT_EQ(show.pauseKind, 0);
  shared.pauseTime = kPauseForever;
  // The slide's marker is armed again but asks for no pause, so the master's marker decides. An
  // endless pause is stored as an autoResume of zero.
  own.fired = 0;
  own.pauseTime = kMarkerNoPause;
  shwCheckMarkers(&show);
  EXPECT_TRUE(shared.fired);
  EXPECT_EQ(show.pauseKind, 3);
  EXPECT_EQ(show.autoResume, 0u);
}

// The cases follow the order of choice: an explicit target beats the slide's link, a link beats
// looping on a single slide, and the slide order comes last. A show with a return slide wraps at
// the end even when it does not loop.
TEST_F(SlideClockTest, NextSlideChoice) {
  qxMarker marker{};
  marker.page = &slides[2];
  marker.position = 0;
  struct Case {
    const char* what;
    int current;
    qxPage* target;
    LONG linkMode;
    void* link;
    bool loop;
    bool single;
    qxPage* returnSlide;
    qxPage* expected;
    bool quits;
  };
  // A link of -1 is a mark for the end of the show, not an address, and must be compared before
  // anything is read through it. It answers the current slide and sets quit, while running off the
  // last slide answers null.
  void* const end = reinterpret_cast<void*>(static_cast<intptr_t>(-1));
  const Case cases[] = {
      {"target", 0, &slides[3], 0, &slides[1], false, false, nullptr, &slides[3], false},
      {"link", 0, nullptr, 0, &slides[2], false, false, nullptr, &slides[2], false},
      {"end link", 1, nullptr, 0, end, false, false, nullptr, &slides[1], true},
      {"marker link", 0, nullptr, 1, &marker, false, false, nullptr, &slides[2], false},
      {"single loops", 1, nullptr, 0, nullptr, true, true, nullptr, &slides[1], false},
      {"single ends", 1, nullptr, 0, nullptr, false, true, nullptr, nullptr, true},
      {"next", 1, nullptr, 0, nullptr, false, false, nullptr, &slides[2], false},
      {"wrap", 3, nullptr, 0, nullptr, true, false, nullptr, &slides[0], false},
      {"return wraps", 3, nullptr, 0, nullptr, false, false, &slides[1], &slides[0], false},
      {"last ends", 3, nullptr, 0, nullptr, false, false, nullptr, nullptr, true},
  };
  for (const Case& c : cases) {
    // Cleared by hand so that a quit left by an ending case cannot leak into the next one.
    show.quit = FALSE;
    show.markerStart = 0;
    show.currentSlide = &slides[c.current];
    show.targetSlide = c.target;
    show.returnSlide = c.returnSlide;
    show.params[show_param::kLoop] = c.loop;
    show.params[show_param::kSingleSlide] = c.single;
    slides[c.current].targetIsMarker = c.linkMode;
    slides[c.current].target = c.link;
    EXPECT_EQ(shwChooseNextSlide(&show), c.expected) << c.what;
    EXPECT_EQ(show.quit != FALSE, c.quits) << c.what;
    slides[c.current].target = nullptr;
    slides[c.current].targetIsMarker = 0;
  }
  EXPECT_EQ(show.markerStart, 0);
  show.quit = FALSE;
  show.currentSlide = &slides[0];
  slides[0].targetIsMarker = 1;
  slides[0].target = &marker;
  shwChooseNextSlide(&show);
  // The marker sits at position 0, yet markerStart becomes 1, which keeps it apart from the 0 that
  // means no marker start.
  EXPECT_EQ(show.markerStart, 1);
}

TEST_F(SlideClockTest, ReturnSlideGivesBackTheSavedTarget) {
  show.currentSlide = &slides[1];
  show.returnSlide = &slides[1];
  show.savedTarget = &slides[3];
  // With this flag set the first choice ignores the return and follows the slide order to
  // slides[2], clearing the flag. The second choice, from the same slide, gives back savedTarget
  // and forgets the return slide.
  show.returnToSelf = TRUE;
  EXPECT_EQ(shwChooseNextSlide(&show), &slides[2]);
  EXPECT_FALSE(show.returnToSelf);
  EXPECT_EQ(shwChooseNextSlide(&show), &slides[3]);
  EXPECT_EQ(show.returnSlide, nullptr);
}

TEST_F(SlideClockTest, HistoryStepsBackOnlyToRealEntries) {
  // Entry 0 is a null that marks the beginning, so a step back from the first real entry answers
  // null.
  show.history.assign(1, nullptr);
  shwRecordHistory(&show);
  EXPECT_EQ(shwHistoryStep(&show, 1), nullptr);
  show.currentSlide = &slides[2];
  shwRecordHistory(&show);
  EXPECT_EQ(shwHistoryStep(&show, 1), &slides[0]);
  show.currentSlide = &slides[0];
  shwRecordHistory(&show);
  // Recording the slide that stands just before the current entry moves the index back instead of
  // adding an entry. The later entry stays, so a step with 2, which goes forward, finds slides[2]
  // again.
  EXPECT_EQ(show.historyIndex, 1u);
  EXPECT_EQ(show.history.size(), 3u);
  EXPECT_EQ(shwHistoryStep(&show, 2), &slides[2]);
  for (int i = 0; i < 120; ++i) {
    show.currentSlide = &slides[i % 4];
    shwRecordHistory(&show);
  }
  // The list is capped at the null mark and 100 slides. Old slides drop out from behind the mark,
  // which has to stay at entry 0.
  EXPECT_LE(show.history.size(), 101u);
  EXPECT_EQ(show.history[0], nullptr);
  EXPECT_EQ(show.history[show.historyIndex], &slides[119 % 4]);
}

// Hidden slides do not count: with slides[1] hidden, index 1 is slides[2] and index 2 is
// slides[3], so 3 is out of range. Going back skips the hidden slide too, and from the first slide
// it wraps to the last.
TEST_F(SlideClockTest, NavigationTargetsVisibleSlides) {
  slides[1].one = 0;
  show.currentSlide = &slides[2];
  shwPrevSlide(&show);
  EXPECT_EQ(show.targetSlide, &slides[0]);
  EXPECT_EQ(show.position, kEndOfSlide);
  EXPECT_EQ(show.endCounter, 2);
  show.currentSlide = &slides[0];
  shwPrevSlide(&show);
  EXPECT_EQ(show.targetSlide, &slides[3]);
  EXPECT_TRUE(shwGoToSlideIndex(&show, 1));
  EXPECT_EQ(show.targetSlide, &slides[2]);
  EXPECT_FALSE(shwGoToSlideIndex(&show, 3));
  EXPECT_EQ(shwSlideIndex(&show, &slides[3]), 2);
  // A hidden slide answers 0 as well, so 0 alone does not prove that a slide is the first.
  EXPECT_EQ(shwSlideIndex(&show, &slides[1]), 0);
  shwQuit(&show);
  EXPECT_TRUE(show.quit);
}

// The call toggles: it answers 1 when it pauses and 0 when it resumes. TRUE asks for kind 3, which
// also holds the media, and FALSE for kind 2.
TEST_F(SlideClockTest, AdvancePausesAndResumes) {
  EXPECT_EQ(shwAdvance(&show, TRUE), 1);
  EXPECT_EQ(show.pauseKind, 3);
  EXPECT_EQ(show.holdBits & (hold::kPaused | hold::kMediaPause), hold::kPaused | hold::kMediaPause);
  EXPECT_EQ(shwAdvance(&show, FALSE), 0);
  EXPECT_EQ(show.pauseKind, 0);
  EXPECT_EQ(show.holdBits, 0);
  EXPECT_EQ(shwAdvance(&show, FALSE), 1);
  EXPECT_EQ(show.pauseKind, 2);
  // In a windowed show this request to lift the pause has no effect, and kind 2 stays.
  show.params[show_param::kWindowed] = 1;
  shwSetPause(&show, 0, FALSE);
  EXPECT_EQ(show.pauseKind, 2);
}

namespace {

// The four times are positions on the slide, not milliseconds: start and end of the entry, then of
// the exit. The item belongs to no slide until the caller links it.
qxItem TimedItem(WORD es, WORD ee, WORD xs, WORD xe, RECT frame = {0, 0, 10, 10}) {
  qxItem item{};
  item.type = 0x0101;
  item.entry.start = es;
  item.entry.end = ee;
  item.exit.start = xs;
  item.exit.end = xe;
  item.frame.unscaled = frame;
  return item;
}

}  // namespace

TEST(ItemStates, FollowThePosition) {
  shwShowRecord show;
  qxItem item = TimedItem(1000, 3000, 20000, 24000);
  struct Case {
    SHORT position;
    BYTE state;
    SHORT n;
    SHORT d;
    BOOL changed;
  };
  // The cases share one run record and have to stay in this order, since changed compares with the
  // case before. Entering counts up, 2000 - 1000 = 1000 of 2000; leaving counts down what remains,
  // 24000 - 23000 = 1000 of 4000. The end of the entry already counts as shown, but the end of the
  // exit still counts as leaving, with 0 left.
  const Case cases[] = {
      {500, build_state::kHidden, 0, 1, FALSE},    {2000, build_state::kEntering, 1000, 2000, TRUE},
      {3000, build_state::kShown, 1, 1, TRUE},     {5000, build_state::kShown, 1, 1, FALSE},
      {23000, build_state::kLeaving, 1000, 4000, TRUE}, {24000, build_state::kLeaving, 0, 4000, TRUE},
      {25000, build_state::kHidden, 0, 1, TRUE},
  };
  for (const Case& c : cases) {
    show.position = c.position;
    EXPECT_EQ(shwItemStateAt(&show, &item), c.changed) << c.position;
    const shwItemRun& run = shwRunOf(&show, &item);
    EXPECT_EQ(run.numerator, c.n) << c.position;
    EXPECT_EQ(run.denominator, c.d) << c.position;
    EXPECT_EQ(run.state, c.state) << c.position;
  }
}

TEST(ItemStates, EmptyEntryShowsAtOnceAndABackSeekDoesNotReplayTheEntry) {
  shwShowRecord show;
  // An entry of no length has no entering phase and so never yields a fraction with a zero
  // denominator.
  qxItem sudden = TimedItem(4000, 4000, 32000, 32000);
  show.position = 3999;
  shwItemStateAt(&show, &sudden);
  EXPECT_EQ(shwRunOf(&show, &sudden).state, build_state::kHidden);
  show.position = 4000;
  EXPECT_TRUE(shwItemStateAt(&show, &sudden));
  EXPECT_EQ(shwRunOf(&show, &sudden).state, build_state::kShown);

  qxItem flying = TimedItem(1000, 9000, 32000, 32000);
  show.position = 9500;
  shwItemStateAt(&show, &flying);
  ASSERT_EQ(shwRunOf(&show, &flying).state, build_state::kShown);
  // Position 5000 is halfway through the entry, but an item once shown stays shown. Only a seek to
  // before the entry's start hides it again.
  show.position = 5000;
  shwItemStateAt(&show, &flying);
  EXPECT_EQ(shwRunOf(&show, &flying).state, build_state::kShown);
  EXPECT_EQ(shwRunOf(&show, &flying).numerator, 1);
  show.position = 500;
  shwItemStateAt(&show, &flying);
  EXPECT_EQ(shwRunOf(&show, &flying).state, build_state::kHidden);
}

TEST(ItemStates, StaticBesideAnOverlappingAnimatedItem) {
  shwShowRecord show;
  show.params[show_param::kFullScreen] = 1;
  qxPage slide{};
  slide.one = 1;
  // Drawn in order: an item flying in, a still item under it, a still item
  // elsewhere, and a still item that leaves later.
  qxItem flying = TimedItem(0, 8000, 32000, 32000, {0, 0, 100, 100});
  qxItem under = TimedItem(0, 0, 32000, 32000, {50, 50, 150, 150});
  qxItem apart = TimedItem(0, 0, 32000, 32000, {300, 300, 400, 400});
  qxItem leaving = TimedItem(0, 0, 20000, 32000, {500, 500, 600, 600});
  qxItem* order[] = {&flying, &under, &apart, &leaving};
  slide.firstItem = order[0];
  for (int i = 0; i < 3; ++i) {
    order[i]->next = order[i + 1];
    order[i + 1]->prev = order[i];
  }
  for (qxItem* item : order) item->page = &slide;
  // An item is static when it is there from the start, does not leave and touches no animated
  // item. The second block shares the square from 50 to 100 with the flying one and so fails, and
  // the last one fails because its exit begins at 20000.
  shwClassifyStaticItems(&show, &slide);
  EXPECT_EQ(shwRunOf(&show, &flying).state, build_state::kHidden);
  EXPECT_EQ(shwRunOf(&show, &under).state, build_state::kHidden);
  EXPECT_EQ(shwRunOf(&show, &apart).state, build_state::kStatic);
  EXPECT_EQ(shwRunOf(&show, &leaving).state, build_state::kHidden);
}
