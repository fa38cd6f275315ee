// The player's instances and its event bookkeeping.
#include "animplayer/kp_instances.h"
#include "animplayer/tests/kp_writer.h"

#include <qndul50/dib.h>

#include <gtest/gtest.h>

namespace {

using kp::ThePlayer;

// Instances made for one test and closed after it.
class KpInstances : public testing::Test {
 protected:
  // Runs after the test body, even when an ASSERT has ended it early, so instances still open are
  // closed. A test that closes an instance itself must take its handle out of made_ first.
  void TearDown() override {
    for (HGLOBAL h : made_) ThePlayer().close(h);
  }
  // The handle is recorded at once, so a test need not close it. The host value is only passed on
  // to create.
  HGLOBAL make(LONG_PTR host) {
    HGLOBAL h = ThePlayer().create(host);
    made_.push_back(h);
    return h;
  }
  std::vector<HGLOBAL> made_;
};

// Entering b while a is current sets a's state aside; each leave must bring back the state that
// was interrupted, with the changes made to it.
TEST_F(KpInstances, EnterAndLeaveRestoreTheInterruptedInstance) {
  HGLOBAL a = make(1), b = make(2);
  ASSERT_NE(a, 0u);
  ASSERT_TRUE(kpEnterInstance(a));
  ThePlayer().working().frame = 7;
  ASSERT_TRUE(kpEnterInstance(b));
  EXPECT_EQ(ThePlayer().current(), b);
  // The 7 written for a does not show through: b starts with its own frame, 1.
  EXPECT_EQ(ThePlayer().working().frame, 1);
  ThePlayer().working().frame = 3;
  ASSERT_TRUE(kpLeaveInstance(b));
  EXPECT_EQ(ThePlayer().current(), a);
  EXPECT_EQ(ThePlayer().working().frame, 7);
  // Entering b again brings back the 3 it was left with, so leaving stores the working state and
  // does not discard it.
  ASSERT_TRUE(kpEnterInstance(b));
  EXPECT_EQ(ThePlayer().working().frame, 3);
  ASSERT_TRUE(kpLeaveInstance(b));
  ASSERT_TRUE(kpLeaveInstance(a));
  // Each enter of a has been matched by a leave, so its use count is back at zero.
  EXPECT_EQ(ThePlayer().find(a)->useCount, 0);
  EXPECT_FALSE(kpEnterInstance(0));
}

TEST_F(KpInstances, ClosingTheCurrentInstanceBringsBackTheOneOnTheStack) {
  HGLOBAL a = make(1), b = make(2);
  kpEnterInstance(a);
  ThePlayer().working().frame = 9;
  kpEnterInstance(b);
  ASSERT_TRUE(ThePlayer().close(b));
  // b was made last, so pop_back removes its handle; otherwise TearDown would close it a second
  // time.
  made_.pop_back();
  EXPECT_EQ(ThePlayer().current(), a);
  EXPECT_EQ(ThePlayer().working().frame, 9);
  // A closed handle is refused in the same way as zero.
  EXPECT_FALSE(kpEnterInstance(b));
  // With nothing on the stack the working context is cleared.
  ASSERT_TRUE(ThePlayer().close(a));
  made_.pop_back();
  EXPECT_EQ(ThePlayer().current(), 0u);
  // The cleared context reads frame 1, not 0, and has no palettes, unlike a new instance, which
  // has five.
  EXPECT_EQ(ThePlayer().working().frame, 1);
  EXPECT_TRUE(ThePlayer().working().palettes.entries.empty());
}

TEST_F(KpInstances, LeavingOutOfTurnDropsItsStackRecord) {
  HGLOBAL a = make(1), b = make(2);
  kpEnterInstance(a);
  kpEnterInstance(b);
  // The stack holds interrupted instances only: a was put there when b was entered, while the
  // current b is not counted.
  EXPECT_EQ(ThePlayer().stackDepth(), 1u);
  // a is left while b is current. Its record goes from the stack and b stays in place, so a is not
  // brought back when b is left later.
  kpLeaveInstance(a);
  EXPECT_EQ(ThePlayer().stackDepth(), 0u);
  EXPECT_EQ(ThePlayer().current(), b);
  kpLeaveInstance(b);
}

TEST_F(KpInstances, NewInstanceHasTheBuiltInPalettes) {
  HGLOBAL a = make(1);
  kpEnterInstance(a);
  // This is a reference into the working context, so the checks on it come before a is left.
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
  kp::PlayerEvent* wipe = kp::kpNewEvent(c, kp::kWipeKind);
  // Set by hand, so that the second call can show both things: it hands back the same event and
  // clears the flag.
  wipe->placeholder = true;
  EXPECT_EQ(kp::kpNewEvent(c, kp::kWipeKind), wipe);
  EXPECT_FALSE(wipe->placeholder);
  kp::PlayerEvent* marker = kp::kpNewEvent(c, kp::kMarkerKind);
  EXPECT_NE(kp::kpNewEvent(c, kp::kMarkerKind), marker);
  // One wipe, shared by two calls, and two separate markers make three events.
  EXPECT_EQ(c.scene.segments.at(4).events.size(), 3u);
}

// The events are made in the order 1, 10, 5, so the last one lands between two existing ones. A
// new event has to fill its own segment's restore entry and also correct the entry of the next
// event of its kind.
TEST(KpEvents, RestoreListsNameTheEventInForceBefore) {
  kp::Context c;
  c.frame = 1;
  kp::PlayerEvent* first = kp::kpNewEvent(c, kp::kBackgroundKind);
  c.frame = 10;
  kp::PlayerEvent* last = kp::kpNewEvent(c, kp::kBackgroundKind);
  EXPECT_EQ(c.scene.segments.at(10).restore[kp::kBackgroundKind], first);
  // An event between them takes the earlier one's place for frame 10.
  c.frame = 5;
  kp::PlayerEvent* middle = kp::kpNewEvent(c, kp::kBackgroundKind);
  EXPECT_EQ(c.scene.segments.at(5).restore[kp::kBackgroundKind], first);
  EXPECT_EQ(c.scene.segments.at(10).restore[kp::kBackgroundKind], middle);
  // Frame 7 lies between the events at 5 and 10 and gets the one at 5; frame 12 is past them all
  // and gets the one at 10. A kind without events gives null, not a default event.
  EXPECT_EQ(kp::EventInForce(c, kp::kBackgroundKind, 7), middle);
  EXPECT_EQ(kp::EventInForce(c, kp::kBackgroundKind, 12), last);
  EXPECT_EQ(kp::EventInForce(c, kp::kTempoKind, 12), nullptr);
}

}  // namespace

// The operations of the call table on instances of their own.
#include "animplayer/kp_operations.h"

#include <platform/clock.h>
#include <platform/user.h>

#include <cstddef>
#include <map>

namespace {

// The length comes from the argument, which goes into the scene's nf field; the first part given
// to Movie stays empty.
std::vector<uint8_t> TwoFrameMovie(uint16_t frames) {
  kptest::Writer scene;
  scene.wd("nf", frames).done();
  return kptest::Movie(kptest::Writer{}, scene);
}

// A host window of its own for each instance.
HWND HostWindow() {
  // STATIC is a class the system provides, so nothing has to be registered. The caller destroys
  // the window.
  return CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, 0, 0, 0, nullptr);
}

// The stream is a local and is gone on return, so the movie must be complete in the instance once
// kpLoad is done. Success is read from the low word of the result. The caller closes the instance.
HGLOBAL Loaded(uint16_t frames) {
  HGLOBAL instance = kpCreate(7);
  kptest::MemoryStream stream(TwoFrameMovie(frames));
  EXPECT_EQ(kpLoad(instance, stream.handle(), 0) & 0xFFFF, 1);
  return instance;
}

TEST(KpOperations, InfoRecordCopiesOnlyWhatIsAskedFor) {
  HGLOBAL instance = Loaded(9);
  kpInfoRecord info;
  // The fill makes untouched bytes visible: with a size of 100, bytes 0 to 99 are written and byte
  // 100 keeps 0xAB.
  std::memset(&info, 0xAB, sizeof info);
  ASSERT_EQ(kpGetInfo(instance, &info, 100), 1);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&info);
  EXPECT_EQ(info.version, 0x20000u);
  EXPECT_EQ(bytes[100], 0xAB);  // nothing past the size asked for
  EXPECT_EQ(bytes[99], 0);
  ASSERT_EQ(kpGetInfo(instance, &info, kpInfoRecordSize), 1);
  EXPECT_EQ(info.frameCount, 9);
  EXPECT_EQ(info.stageWidth, 64);
  EXPECT_EQ(info.tempo, 12);
  // 12 frames per second give 1000 / 12 = 83 ms in whole milliseconds, so nine frames last 747 ms.
  EXPECT_EQ(info.duration, 9u * 83);
  EXPECT_EQ(kpGetInfo(0, &info, kpInfoRecordSize), 0);
  // A failed call still writes the record: the 9 from the call before is replaced by 0.
  EXPECT_EQ(info.frameCount, 0);
  kpClose(instance);
}

TEST(KpOperations, SetInfoUpToTheFrameLeavesTheRest) {
  HGLOBAL instance = Loaded(9);
  kpInfoRecord info;
  kpGetInfo(instance, &info, kpInfoRecordSize);
  const kpInfoRecord before = info;
  HWND window = HostWindow();
  info.window = window;
  info.stageWidth = 32;
  info.stageHeight = 20;
  info.stageRect = {1, 2, 33, 22};
  info.frame = 5;
  info.loopAtEnd = 1;
  info.direction = 0;
  info.periodScale = 50;
  // Ties the size used below to the layout: 292 bytes end exactly where soundOn begins. A field
  // added or moved before it shows up here first.
  ASSERT_EQ(offsetof(kpInfoRecord, soundOn), 292u);
  EXPECT_NE(kpSetInfo(instance, &info, 292), 0);
  kpInfoRecord after;
  kpGetInfo(instance, &after, kpInfoRecordSize);
  EXPECT_EQ(after.window, window);
  EXPECT_EQ(after.stageWidth, 32);
  EXPECT_EQ(after.stageRect.right, 33);
  EXPECT_EQ(after.frame, 5);
  // These three were changed in info but are not taken over with a size of 292.
  EXPECT_EQ(after.loopAtEnd, before.loopAtEnd);
  EXPECT_EQ(after.direction, before.direction);
  EXPECT_EQ(after.periodScale, before.periodScale);
  // A frame that cannot be reached stops the rest.
  info = after;
  // The movie has nine frames, so 40 is out of reach. The full size is passed, yet loopAtEnd stays
  // 0 because the call stops at the frame.
  info.frame = 40;
  info.loopAtEnd = 1;
  kpSetInfo(instance, &info, kpInfoRecordSize);
  kpGetInfo(instance, &after, kpInfoRecordSize);
  EXPECT_EQ(after.loopAtEnd, 0);
  // Something that is not a window stops the rest too.
  info = after;
  info.window = window + 1000;
  info.loopAtEnd = 1;
  kpSetInfo(instance, &info, kpInfoRecordSize);
  kpGetInfo(instance, &after, kpInfoRecordSize);
  // The refused handle does not replace the window set before.
  EXPECT_EQ(after.window, window);
  EXPECT_EQ(after.loopAtEnd, 0);
  kpClose(instance);
  DestroyWindow(window);
}

TEST(KpOperations, TwoInstancesPlayOnTheirOwnTimers) {
  auto clock = std::make_shared<platform::VirtualClock>(5000);
  platform::SetClockSource(clock);
  // A lambda used as a plain callback cannot capture, so the record has to be static. It is
  // cleared because it would outlast a repeated run.
  static std::map<HWND, std::vector<LONG>> drawn;
  drawn.clear();
  kpNotifyProc record = [](HWND window, LONG code, LONG_PTR value) -> LONG {
    // Code 4 carries the number of a drawn frame; the window tells the two instances apart.
    if (code == 4) drawn[window].push_back(static_cast<LONG>(value));
    return 0;
  };
  HGLOBAL a = Loaded(3), b = Loaded(5);
  const HWND first = HostWindow(), second = HostWindow();
  for (auto [instance, window] : {std::pair{a, first}, {b, second}}) {
    kpInfoRecord info;
    kpGetInfo(instance, &info, kpInfoRecordSize);
    info.window = window;
    info.callback = record;
    kpSetInfo(instance, &info, kpInfoRecordSize);
    ASSERT_EQ(kpPlay(instance, 1, 0), 1);
  }
  MSG msg;
  // 400 turns of 10 ms make 4000 ms, far more than five frames of 83 ms need. The queue is emptied
  // after every advance so that due timers are handled before time moves on.
  for (int i = 0; i < 400; ++i) {
    clock->advance(10);
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  EXPECT_EQ(drawn[first], (std::vector<LONG>{1, 2, 3}));
  EXPECT_EQ(drawn[second], (std::vector<LONG>{1, 2, 3, 4, 5}));
  kpInfoRecord info;
  kpGetInfo(a, &info, kpInfoRecordSize);
  EXPECT_EQ(info.playing, 0);
  // Play has already ended by itself at frame 3, so there is nothing to stop and the result is 0.
  EXPECT_EQ(kpStop(a), 0);
  EXPECT_EQ(kpClose(a), 1);
  EXPECT_EQ(kpClose(b), 1);
  EXPECT_EQ(kpClose(b), 0);
  DestroyWindow(first);
  DestroyWindow(second);
  // The clock source is shared by the whole process, so the virtual one must not stay behind for
  // later tests.
  platform::SetClockSource(nullptr);
}

TEST(KpOperations, LibraryEndClosesEveryInstance) {
  HGLOBAL a = Loaded(3), b = Loaded(4);
  // b is playing and a is idle when the library ends, so both states are covered.
  ASSERT_EQ(kpPlay(b, 1, 0), 1);
  EXPECT_EQ(kpModuleInit(0, FALSE), 1);
  EXPECT_EQ(kpClose(a), 0);
  EXPECT_EQ(kpClose(b), 0);
  // Starts the library again, so that tests run after this one find it ready.
  EXPECT_EQ(kpModuleInit(0, TRUE), 1);
}

TEST(KpOperations, SeekAndFramePicture) {
  HGLOBAL instance = Loaded(4);
  EXPECT_EQ(kpSeek(instance, 3), 1);
  EXPECT_EQ(kpSeek(instance, 9), 0);
  // The picture belongs to the caller and is released with bxFreeDibBlock. It has the size of the
  // stage, 64 x 48.
  bxPackedDib picture = kpFramePicture(instance);
  ASSERT_NE(picture, nullptr);
  BITMAPINFOHEADER header{};
  ASSERT_TRUE(bxDibInfo(picture, &header));
  EXPECT_EQ(header.biWidth, 64);
  EXPECT_EQ(header.biHeight, 48);
  bxFreeDibBlock(picture);
  kpClose(instance);
}

}  // namespace
