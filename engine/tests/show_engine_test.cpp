// A show played headless on the virtual clock through the engine's entry
// points, with recording stand-ins for sounds, media and the painter.
#include <gtest/gtest.h>

#include <platform/clock.h>
#include <platform/core.h>
#include <platform/display.h>
#include <platform/mm.h>
#include <qnden50/files.h>
#include <qndtest/outside_tools.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/model.h"
#include "show/show.h"
#include "show/show_services.h"
#include "tests/fakes.h"
#include "tests/show_fixture.h"

TEST_F(ShowEngineTest, PlaysStepsAndEndsThroughTheEntryPoints) {
  ASSERT_EQ(qxPlay(presentation, &play), qxOK);
  shwShowRecord* show = Show();
  ASSERT_NE(show, nullptr);
  RECT r{};
  GetWindowRect(show->window, &r);
  EXPECT_EQ(r.right - r.left, 1920);
  EXPECT_EQ(r.bottom - r.top, 1080);
  EXPECT_TRUE(IsWindowVisible(show->window));
  // Copied now because the show record must not be read once the show has ended.
  const HWND window = show->window;
  EXPECT_EQ(Step(), qxOK);
  EXPECT_EQ(show->currentSlide, Slide(0));
  EXPECT_EQ(qxStop(presentation), qxOK);
  // The end is waited for over further steps, not taken as done when qxStop returns.
  RunUntilEnded();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(Presentation()->show, nullptr);
  EXPECT_EQ(qxIsPlaying(presentation), qxNoShow);
  // A count of exactly one also rules out that stopping and then stepping on closes things twice.
  EXPECT_EQ(services.count("keepalive"), 1);
  EXPECT_EQ(services.count("running 1"), 1);
  EXPECT_EQ(services.count("running 0"), 1);
  EXPECT_EQ(services.count("close file"), 1);
}

TEST_F(ShowEngineTest, ACallDuringAStepKeepsTheShow) {
  ASSERT_EQ(qxPlay(presentation, &play), qxOK);
  Step();
  shwShowRecord* show = Show();
  // Stands for a call that arrives while a step is still at work, for instance from a message
  // handler. Such a call answers qxOK and must leave the record alone, since the outer step still
  // uses it.
  show->stepGuard = TRUE;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Step(), qxOK);
  EXPECT_EQ(Presentation()->show, show);
  // Cleared so that the tear-down ends the show as it would between two steps.
  show->stepGuard = FALSE;
}

TEST_F(ShowEngineTest, RunsEverySlideAndEndsAfterTheLast) {
  ASSERT_EQ(qxPlay(presentation, &play), qxOK);
  std::vector<qxPage*> seen;
  // At 100 ms a pass this allows 200 seconds of virtual time, so a show that hangs fails the test
  // and does not loop for good.
  for (int i = 0; i < 2000 && Presentation()->show != nullptr; ++i) {
    shwShowRecord* show = Show();
    // The record is fetched afresh in each pass and read before Step, which may end the show and
    // take the record with it. Only a change of slide is noted, so a slide that lasts many passes
    // counts once.
    if (seen.empty() || seen.back() != show->currentSlide) seen.push_back(show->currentSlide);
    Step();
    clock->advance(100);
  }
  EXPECT_EQ(Presentation()->show, nullptr);
  EXPECT_EQ(seen, (std::vector<qxPage*>{Slide(0), Slide(1), Slide(2)}));
}

TEST_F(ShowEngineTest, CommandCodes) {
  qxShowCommandRecord command{0, 0, nullptr};
  // Without a show the answer is qxNoShow, whatever the command holds.
  EXPECT_EQ(qxShowCommand(presentation, &command), qxNoShow);
  ASSERT_EQ(qxPlay(presentation, &play), qxOK);
  Step();
  shwShowRecord* show = Show();
  struct Case {
    LONG code;
    LONG value;
    LONG result;
  };
  CHAR name[32] = {};
  // The rows run in order against one show and build on each other. Code 0 with value 0 pauses and
  // then resumes; code 9 succeeds after an 8 the first time and answers qxNo the second; code 11
  // answers qxNo until a 10 has gone before it. Moving a row can change the results of those after
  // it.
  const Case cases[] = {{0, 0, qxOK},  {0, 0, qxOK},  {0, 1, qxOK},  {0, 1, qxOK},  {1, 0, qxOK},
                        {2, 0, qxOK},  {3, 0, qxOK},  {4, 64, qxOK}, {5, 0, qxOK},  {6, 0, qxOK},
                        {7, 2, qxOK},  {8, 0, qxOK},  {9, 0, qxOK},  {8, 0, qxOK},  {9, 0, qxNo},
                        {11, 0, qxNo}, {10, 0, qxOK}, {11, 0, qxOK}, {12, 0, qxOK}, {13, 1, qxOK},
                        {13, 9, qxNotFound}, {14, 0, qxNotApplicable}, {-1, 0, qxNotApplicable}};
  // One entry for each row with code 0 and value 0; a third such row needs a longer array.
  BYTE pauses[2] = {};
  int advances = 0;
  for (const Case& c : cases) {
    command = {c.code, c.value, name};
    EXPECT_EQ(qxShowCommand(presentation, &command), c.result) << c.code << " " << c.value;
    switch (c.code) {
      case 1: EXPECT_EQ(show->targetSlide, Slide(0)); break;
      case 2: EXPECT_EQ(show->targetSlide, Slide(2)); break;
      case 4: EXPECT_EQ(show->speed, 0x80000); break;
      case 5: EXPECT_EQ(show->volume, 0); break;
      case 7: EXPECT_EQ(show->targetSlide, Slide(2)); break;
      case 12: EXPECT_EQ(command.value, 0); break;
      case 13:
        if (c.result == qxOK) {
          EXPECT_STREQ(name, Slide(1)->name);
        }
        break;
      default: break;
    }
    if (c.code == 0 && c.value == 0) pauses[advances++] = show->pauseKind;
    if (c.code == 0 && c.value == 1) {
      // Row 2 blanks the screen and row 3 brings it back. The row is known by its address, so the
      // loop has to take references, and rows put in ahead of it shift the index.
      EXPECT_EQ(show->blanked != FALSE, &c == &cases[2]);
    }
  }
  EXPECT_EQ(pauses[0], 2);
  EXPECT_EQ(pauses[1], 0);
  command = {13, 0, nullptr};
  EXPECT_EQ(qxShowCommand(presentation, &command), qxBadArgument);
  EXPECT_EQ(qxShowCommand(presentation, nullptr), qxBadArgument);
  // The command still has the null name that gave qxBadArgument above, so this answer shows that
  // the kind of object is judged before the contents of the command.
  EXPECT_EQ(qxShowCommand(reinterpret_cast<qxObject*>(Slide(0)), &command), qxNotApplicable);
}

TEST_F(ShowEngineTest, SchedulerSleepsAndSkipsByWhatPlays) {
  ASSERT_EQ(qxPlay(presentation, &play), qxOK);
  // The first steps carry the show past the start of its slide, which the assertion below
  // confirms; the scheduling is examined in the steady state after it.
  for (int i = 0; i < 6; ++i) Step();
  shwShowRecord* show = Show();
  ASSERT_FALSE(show->slideStartPending);

  shwAddMediaKind(show, 6, TRUE);
  shwSchedule(show, 1);
  ASSERT_EQ(show->skipLimit, 400);
  show->stepCounter = 0;
  const DWORD before = timeGetTime();
  // With a limit of 400 the counter climbs from 0 to 401 without any sleep. The next call finds it
  // above the limit, sleeps the 80 ms and sets it back to 0.
  for (int i = 0; i < 401; ++i) ASSERT_EQ(shwService(show), 0);
  EXPECT_EQ(show->stepCounter, 401);
  EXPECT_EQ(timeGetTime(), before);
  ASSERT_EQ(shwService(show), 0);
  EXPECT_EQ(show->stepCounter, 0);
  EXPECT_EQ(timeGetTime(), before + 80);

  struct Case {
    std::vector<LONG> kinds;
    DWORD sleep;
    LONG skip;
  };
  // Mixed kinds follow neither the shortest nor the longest sleep. Kind 2 alone gives 66, but with
  // 6 it gives 80 and the skip of 400, and with 522 it gives 40.
  const Case cases[] = {{{2}, 66, 0}, {{8, 9}, 40, 0}, {{2, 522}, 40, 0}, {{6, 2}, 80, 400}, {{4177}, 125, 0}};
  for (const Case& c : cases) {
    show->mediaKinds.fill(0);
    for (LONG k : c.kinds) shwAddMediaKind(show, k, TRUE);
    // An area waiting to be updated forces the sleep to 0, as checked after the loop, and would
    // hide the effect of the media kinds.
    SetRectRgn(show->updateRegion, 0, 0, 0, 0);
    shwSchedule(show, 1);
    EXPECT_EQ(show->sleepTime, c.sleep) << c.kinds[0];
    EXPECT_EQ(show->skipLimit, c.skip) << c.kinds[0];
  }
  show->mediaKinds.fill(0);
  SetRectRgn(show->updateRegion, 0, 0, 100, 100);
  shwSchedule(show, 1);
  EXPECT_EQ(show->sleepTime, 0u);
  // The test does not empty the update region again, so the sleeps of 83 when inactive and 100
  // when paused are expected to outweigh the 0 for pending updates.
  show->active = FALSE;
  shwSchedule(show, 1);
  EXPECT_EQ(show->sleepTime, 83u);
  show->active = TRUE;
  show->pauseKind = 3;
  shwSchedule(show, 1);
  EXPECT_EQ(show->sleepTime, 100u);
  show->pauseKind = 0;

  // The table was cleared above, so kinds 101 to 110 take slots 0 to 9. The eleventh, 111, finds
  // no slot and is dropped without disturbing the others.
  for (LONG k = 1; k <= 11; ++k) shwAddMediaKind(show, 100 + k, TRUE);
  EXPECT_EQ(show->mediaKinds[9], 110);
  EXPECT_EQ(std::count(show->mediaKinds.begin(), show->mediaKinds.end(), 111), 0);
}

TEST_F(ShowEngineTest, WindowedShowsAreNeverScheduled) {
  play.mode = 0;
  play.owner = HostWindow();
  play.rect = {10, 10, 330, 250};
  ASSERT_EQ(qxPlay(presentation, &play), qxOK);
  shwShowRecord* show = Show();
  // A marker value: kind 6 would bring 80 and a skip of 400 in a full-screen show, so a 7 that
  // survives proves that the call changed nothing.
  show->sleepTime = 7;
  shwAddMediaKind(show, 6, TRUE);
  shwSchedule(show, 1);
  EXPECT_EQ(show->sleepTime, 7u);
  EXPECT_EQ(show->skipLimit, 0);
}

TEST_F(ShowEngineTest, HiddenShowResumesWhereItWas) {
  ASSERT_EQ(qxPlay(presentation, &play), qxOK);
  for (int i = 0; i < 6; ++i) Step();
  shwShowRecord* show = Show();
  clock->advance(2000);
  Step();
  Step();
  const SHORT at = show->position;
  ASSERT_GT(at, 0);
  show->active = FALSE;
  Step();
  EXPECT_EQ(show->holdBits & hold::kInactive, hold::kInactive);
  // These five seconds pass while the show is hidden and must not count towards its position.
  clock->advance(5000);
  Step();
  Step();
  EXPECT_EQ(show->position, at);
  EXPECT_EQ(services.count("voices paused"), 1);
  show->active = TRUE;
  const DWORD back = timeGetTime();
  Step();
  Step();
  EXPECT_EQ(show->holdBits & hold::kInactive, 0);
  // The slide's 15000 ms map to 32000 units, so one second is about 2133. The five hidden seconds
  // would add some 10667 if they counted; only the time since the return is allowed, with 3 units
  // for rounding.
  EXPECT_LE(show->position - at, MulDiv(static_cast<LONG>(timeGetTime() - back), 32000, 15000) + 3);
  EXPECT_EQ(services.count("voices resumed"), 1);
}

TEST_F(ShowEngineTest, HiddenStartSlide) {
  // A zero here hides the slide, so a start on it moves on to the next slide that is shown.
  Slide(0)->one = 0;
  LONG params[25] = {};
  params[show_param::kFullScreen] = 1;
  ASSERT_EQ(shwStartShow(Slide(0), params), 0);
  EXPECT_EQ(Show()->currentSlide, Slide(1));
  EXPECT_EQ(Show()->lastSlide, Slide(2));
  // Ends the show at once, without further steps, so that the next start finds none running.
  shwEndShow(Show());
  // A show of a single slide plays the slide it was given even if that one is hidden, and it is
  // then both first and last.
  params[show_param::kSingleSlide] = 1;
  ASSERT_EQ(shwStartShow(Slide(0), params), 0);
  EXPECT_EQ(Show()->currentSlide, Slide(0));
  EXPECT_EQ(Show()->lastSlide, Slide(0));
  shwEndShow(Show());
  // Now all three slides are hidden: the start fails with 2305, and the host is asked to show
  // message 135 exactly once.
  Slide(1)->one = Slide(2)->one = 0;
  params[show_param::kSingleSlide] = 0;
  EXPECT_EQ(shwPlay(Slide(0), params), 2305);
  EXPECT_EQ(host.messages, std::vector<LONG>{135});
}

TEST_F(ShowEngineTest, SlideCentredOnlyWhereTheWindowIsLarger) {
  play.mode = 0;
  play.owner = HostWindow();
  play.rect = {0, 0, 2000, 300};
  ASSERT_EQ(qxPlay(presentation, &play), qxOK);
  shwShowRecord* show = Show();
  const RECT slide = show->slideRect;
  ASSERT_GT(slide.bottom, 300);
  POINT origin{};
  GetWindowOrgEx(show->windowDC, &origin);
  // A negative window origin moves the drawing to the right. A slide 960 wide, for example, would
  // get -520, leaving 520 free on either side.
  EXPECT_EQ(origin.x, -((2000 - slide.right) / 2));
  // The slide is taller than the window, so centring it would push its top out of view; it stays
  // at the upper edge.
  EXPECT_EQ(origin.y, 0);
}

// The factor is the screen's size over the largest page's, both in inches;
// a page setup not converted yet is measured by its stored rectangle, so a
// new presentation's 640 x 480 pixels are 6.67 by 5 inches.
TEST_F(ShowEngineTest, FitToWindowTakesTheLargestSlideSizes) {
  qxPage* wide = Slide(1);
  ASSERT_TRUE(objMakePrivatePageSetup(wide, 1));
  // Checks that the page is not converted yet, so that the stored rectangle changed below is the
  // one measured.
  ASSERT_EQ(wide->pageSetup->cached.left, -32000);
  RECT& stored = wide->pageSetup->unscaled;
  const RECT common = Presentation()->pageSetup.unscaled;
  ASSERT_EQ(common.right - common.left, 640);
  // The page becomes 1280 x 240, so the greatest width comes from this page and the greatest
  // height, 480, from the others.
  stored.right = stored.left + 2 * (common.right - common.left);
  stored.bottom = stored.top + (common.bottom - common.top) / 2;
  Presentation()->fitToScreen = 1;
  // A copy, because the show changes the presentation's record in place and has to restore these
  // values at its end.
  const qxScaleRecord before = Presentation()->scale;
  ASSERT_EQ(qxPlay(presentation, &play), qxOK);
  const qxScaleRecord& during = Presentation()->scale;
  EXPECT_EQ(during.scaleX, during.scaleY);
  // 1920 pixels over the wide page's 1280 (1080 over 480 would be larger).
  EXPECT_NEAR(during.scaleX, 0x18000, 1);
  // The first slide keeps its own 640 x 480, and at 1.5, which is 0x18000 in 16.16 fixed point,
  // that makes 960 x 720.
  EXPECT_EQ(Show()->slideRect.right, 960);
  EXPECT_EQ(Show()->slideRect.bottom, 720);
  qxStop(presentation);
  RunUntilEnded();
  EXPECT_EQ(Presentation()->scale.scaleX, before.scaleX);
  EXPECT_EQ(Presentation()->scale.scaleY, before.scaleY);
}

TEST_F(ShowEngineTest, EndClosesOnlyTheShowsDevices) {
  // The extension leads a file name to this type, and the device accepts whatever it is asked to
  // open, so the clips below need no files.
  platform::mm::RegisterDeviceType("fakemovie", [] { return std::unique_ptr<platform::mm::Device>(new NullDevice); },
                                   {"fmv"});
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "ShowTestHost";
  RegisterClassA(&wc);
  HWND host = CreateWindowExA(0, "ShowTestHost", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  // Devices other modules keep open (the sound ports' shared device) are not the show's.
  char before[16];
  mciSendStringA("sysinfo all quantity open", before, sizeof before, 0);
  ASSERT_EQ(mciSendStringA("open host.fmv alias hostclip", nullptr, 0, host), 0u);
  ASSERT_EQ(qxPlay(presentation, &play), qxOK);
  shwShowRecord* show = Show();
  HWND player = CreateWindowExA(0, "ShowTestHost", "", WS_CHILD, 0, 0, 10, 10, show->window, 0, 0, nullptr);
  ASSERT_EQ(mciSendStringA("open a.fmv alias one", nullptr, 0, show->window), 0u);
  // Opened for a child of the show's window, not the window itself; the show has to close this one
  // as well.
  ASSERT_EQ(mciSendStringA("open b.fmv alias two", nullptr, 0, player), 0u);
  ASSERT_EQ(mciSendStringA("open c.fmv alias three", nullptr, 0, show->window), 0u);
  qxStop(presentation);
  RunUntilEnded();
  char reply[16];
  mciSendStringA("sysinfo all quantity open", reply, sizeof reply, 0);
  // Of the four clips opened here only the host's remains, on top of what was open before.
  EXPECT_EQ(std::atoi(reply), std::atoi(before) + 1);
  EXPECT_NE(mciGetDeviceIDA("hostclip"), 0u);
  // Open devices are closed before their type is unregistered, so none outlives it.
  mciSendStringA("close all", nullptr, 0, 0);
  DestroyWindow(host);
  platform::mm::UnregisterDeviceType("fakemovie");
}

TEST_F(ShowEngineTest, EscapeHeldAcrossTheStartDoesNotEndTheShow) {
  platform::display::InjectKey(VK_ESCAPE, true);
  ASSERT_EQ(qxPlay(presentation, &play), qxOK);
  // The key stays down for four virtual seconds, and only a press that begins after the start may
  // end the show.
  for (int i = 0; i < 40; ++i) {
    ASSERT_EQ(Step(), qxOK) << i;
    clock->advance(100);
  }
  platform::display::InjectKey(VK_ESCAPE, false);
  // The show needs steps with the key up before the next press can count as a new one.
  Step();
  Step();
  EXPECT_NE(Presentation()->show, nullptr);
  platform::display::InjectKey(VK_ESCAPE, true);
  RunUntilEnded();
  // The key state belongs to the platform and outlives this test, so it is released for those that
  // follow.
  platform::display::InjectKey(VK_ESCAPE, false);
  EXPECT_EQ(Presentation()->show, nullptr);
}


TEST_F(ShowEngineTest, BuildRectFollowsTheEntryOfTheItem) {
  qxItem* item = AddItem(Slide(0), {300, 100, 400, 200}, RGB(1, 2, 3), 0, 16000, 32000, 32000, motion::kLeft);
  ASSERT_EQ(qxPlay(presentation, &play), qxOK);
  for (int i = 0; i < 6; ++i) Step();
  shwShowRecord* show = Show();
  ASSERT_NE(show->backgroundDC, 0u);
  show->position = 8000;
  shwItemStateAt(show, item);
  RECT r{};
  // The rectangle comes from the item's state, so shwItemStateAt has to run first for each new
  // position. At 8000 the entry, which lasts to 16000, is half done: from -100, just off the left
  // edge, to 300 the item has come to 100.
  shwItemBuildRect(item, &r, FALSE);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.right, 200);
  EXPECT_EQ(r.top, 100);
  // Past the end of the entry the item rests at its own place.
  show->position = 20000;
  shwItemStateAt(show, item);
  shwItemBuildRect(item, &r, FALSE);
  EXPECT_EQ(r.left, 300);
}

TEST_F(ShowEngineTest, SlideTransitionsAsTheMasterAndThePaletteKind) {
  Slide(0)->code = 3;
  Slide(1)->code = 2;
  Slide(2)->code = 14;
  // With the master set to 14 as well, both places the code could come from ask for 14, and still
  // no transition of that number may reach the services.
  if (Slide(2)->master != nullptr) Slide(2)->master->code = 14;
  ASSERT_EQ(qxPlay(presentation, &play), qxOK);
  // The show runs out by itself here, so it gets 4000 passes, or 200 virtual seconds, where the
  // default allows 20.
  RunUntilEnded(4000);
  EXPECT_EQ(services.count("transition 5"), 1);
  EXPECT_EQ(services.count("transition 2"), 1);
  EXPECT_EQ(services.count("transition 14"), 0);
  EXPECT_EQ(services.count("transition 0"), 0);
}

TEST_F(ShowEngineTest, RedrawPaintsTheSlideAgainOnlyWithABackground) {
  AddItem(Slide(0), {10, 10, 60, 60}, RGB(250, 0, 0));
  // The presentation's switch set keeps the show to its back buffer.
  Presentation()->showOptions[1] = 1;
  ASSERT_EQ(qxPlay(presentation, &play), qxOK);
  for (int i = 0; i < 6; ++i) Step();
  shwShowRecord* show = Show();
  ASSERT_EQ(show->backgroundDC, 0u);
  // With no background to restore from, the call leaves the screen alone and asks for no repaint.
  shwRedrawSlide(show);
  EXPECT_FALSE(show->repaintPending);
  qxStop(presentation);
  RunUntilEnded();

  Presentation()->showOptions[1] = 0;
  ASSERT_EQ(qxPlay(presentation, &play), qxOK);
  for (int i = 0; i < 6; ++i) Step();
  // The second play has a record of its own; the earlier pointer is dead.
  show = Show();
  ASSERT_NE(show->backgroundDC, 0u);
  // A pen stroke on the back buffer goes with the redraw.
  SetPixel(show->backDC, 30, 30, RGB(0, 0, 255));
  shwRedrawSlide(show);
  EXPECT_TRUE(show->repaintPending);
  // The point lies within the item's 10 to 60 square, so its colour shows that items are painted
  // again and not just the background.
  EXPECT_EQ(GetPixel(show->backDC, 30, 30), RGB(250, 0, 0));
  // The hold set during the redraw must be lifted again, or the show would stay held.
  EXPECT_EQ(show->holdBits & hold::kSlideWork, 0);
}

TEST_F(ShowEngineTest, TheShowTellsTheLoaderWhatItHasPassed) {
  qxItem* early = AddItem(Slide(0), {0, 0, 10, 10}, RGB(1, 2, 3), 0, 0, 8000, 10000);
  qxItem* late = AddItem(Slide(0), {0, 0, 10, 10}, RGB(1, 2, 3));
  qxItem* next = AddItem(Slide(1), {0, 0, 10, 10}, RGB(1, 2, 3));
  ASSERT_EQ(qxPlay(presentation, &play), qxOK);
  shwShowRecord* show = Show();
  Step();
  // The loader asks through the link the start registered.
  const ShowLinkCalls& link = objShowLinkCalls();
  EXPECT_TRUE(link.countsMediaUse(show)) << "a full-screen show";
  // Position and slide are set by hand, and no step follows that would move them on. At 12000 only
  // the item whose exit ended at 10000 has been passed.
  show->position = 12000;
  EXPECT_TRUE(link.itemPassed(show, early)) << "its exit is over";
  EXPECT_FALSE(link.itemPassed(show, late));
  EXPECT_FALSE(link.itemPassed(show, next));
  show->currentSlide = Slide(1);
  show->position = 0;
  EXPECT_TRUE(link.itemPassed(show, late)) << "its slide lies behind";
  EXPECT_FALSE(link.itemPassed(show, next));
  // Put back so that the tear-down ends the show on the slide it was really playing.
  show->currentSlide = Slide(0);
}

// A movie loaded from a file names no device; its preview finds one and the
// movie plays through it while the preview runs.
TEST_F(ShowEngineTest, APreviewOfAMovieFromAFilePlaysItThroughADeviceOfItsOwn) {
  QND_REQUIRE_PROGRAMS("ffmpeg");
  const std::string file = std::string(std::getenv("QND_TEST_TMP")) + "/preview.avi";
  const std::string make = "ffmpeg -v error -y -f lavfi -i testsrc=size=160x120:rate=25:duration=2 -c:v mpeg4 " + file;
  ASSERT_EQ(std::system(make.c_str()), 0);
  LPCSTR path = file.c_str();
  qxLoadRequest load{};
  load.sourceKind = qx_source::kPath;
  load.source = &path;
  load.operation = qx_operation::kAnyMedia;
  load.target = presentation;
  ASSERT_EQ(qxLoadPresentation(&load), qxOK);
  const qxPlacement last{qxPlaceLast, nullptr, 0, 0, nullptr};
  ASSERT_EQ(qxInsertObject(presentation, load.result, &last), qxOK);
  const auto open = [] {
    char reply[16] = "";
    mciSendStringA("sysinfo all quantity open", reply, sizeof reply, 0);
    return std::atoi(reply);
  };
  // Counted after the load, so a device opened by loading is not taken for the preview's.
  const int before = open();
  qxPlayRecord preview{0, {0, 0, 160, 120}, HostWindow(), 0, nullptr, 0, 0, 0, 0, {}};
  ASSERT_EQ(qxPlay(load.result, &preview), qxOK);
  // Twenty passes of 50 ms make one second, half the film, so it is still playing when the devices
  // are counted. The movie itself is asked, since Step would ask the presentation.
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(qxIsPlaying(load.result), qxOK) << i;
    clock->advance(50);
  }
  EXPECT_EQ(open(), before + 1);
  EXPECT_EQ(qxStop(load.result), qxOK);
  // No further steps are made: the preview's device has to be closed by the time qxStop returns.
  EXPECT_EQ(open(), before);
}
