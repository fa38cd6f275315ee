/*
 * Drives shows through the public calls qxPlay, qxIsPlaying, qxStop and qxShowCommand, then looks
 * into the shwShowRecord behind the presentation to see what they did. The tests move a show along
 * by calling qxIsPlaying, with the clock advanced by hand between steps. A presentation, a single
 * item or a list of items can be played, and the answers after the end differ between a
 * presentation and a preview. Several tests dispose objects in mid-show to check that window and
 * record go with them.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "model/model.h"
#include "show/show_rates.h"
#include "show/show.h"
#include "tests/show_fixture.h"

// The real show on the headless screen: shows start full screen over a
// window of the host, previews as its children.
class ShowTest : public ShowEngineTest {
 protected:
  // The base set-up has to come first, since the presentation and the host window are used right
  // after it. The slide pointer is borrowed from the presentation. The 42 in the request has no
  // meaning here beyond being found again in params[16].
  void SetUp() override {
    ShowEngineTest::SetUp();
    slide = reinterpret_cast<qxObject*>(Presentation()->firstSlide);
    play = {1, {0, 0, 640, 480}, HostWindow(), 0, nullptr, 0, 0, 42, 0, {}};
  }
  // Steps the played object until its show ends; what the last step answered.
  LONG StepUntilEnded(qxObject* played) {
    LONG answer = qxOK;
    // At most 400 steps of 50 ms, or 20 seconds of virtual time. A show that never ends leaves
    // qxOK as the answer, so the caller's comparison fails instead of the test hanging.
    for (int i = 0; i < 400 && answer == qxOK; ++i) {
      MSG msg;
      while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      answer = qxIsPlaying(played);
      clock->advance(50);
    }
    return answer;
  }
  qxObject* slide = nullptr;
};

TEST_F(ShowTest, PlayBuildsTheRequestAndStepsUntilStopped) {
  EXPECT_EQ(qxIsPlaying(presentation), qxNoShow);
  play.loopOverride = -1;
  ASSERT_EQ(qxPlay(presentation, &play), qxOK);
  shwShowRecord* show = Show();
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->firstSlide, reinterpret_cast<qxPage*>(slide));
  EXPECT_EQ(show->params[0], 1);
  EXPECT_EQ(show->params[5], 1);
  EXPECT_EQ(show->params[9], 640);
  EXPECT_EQ(show->params[16], 42);
  EXPECT_EQ(show->params[21], static_cast<LONG>(play.owner));
  EXPECT_EQ(qxIsPlaying(presentation), qxOK);
  // Stopping only raises the quit flag. The record is still there to read on the next line, and
  // the show goes away in the steps that follow; a second qxStop then finds no show.
  EXPECT_EQ(qxStop(presentation), qxOK);
  EXPECT_TRUE(show->quit);
  EXPECT_EQ(StepUntilEnded(presentation), qxNoShow);
  EXPECT_EQ(qxStop(presentation), qxNoShow);
}

TEST_F(ShowTest, PlayChecksItsArguments) {
  EXPECT_EQ(qxPlay(nullptr, &play), qxBadArgument);
  EXPECT_EQ(qxPlay(presentation, nullptr), qxBadArgument);
  qxObject* item = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, 0x0101, &item), qxOK);
  play.startPage = item;
  EXPECT_EQ(qxPlay(presentation, &play), qxBadArgument);
  play.startPage = slide;
  reinterpret_cast<qxPage*>(slide)->one = 0;
  EXPECT_EQ(qxPlay(presentation, &play), qxNothingDone);
  // The list must hold 135 alone: the slide that cannot be shown is reported to the host, while
  // the three bad arguments before it are refused without a message.
  EXPECT_EQ(host.messages, std::vector<LONG>{135});
  EXPECT_EQ(Presentation()->show, nullptr);
}

// Without its window class the show cannot make its window and fails to start.
TEST_F(ShowTest, StartFailureAnswersOne) {
  ASSERT_TRUE(UnregisterClassA("spScreenSlideWnd", 0));
  EXPECT_EQ(qxPlay(presentation, &play), qxNothingDone);
  EXPECT_EQ(Presentation()->show, nullptr);
}

// Speed follows two straight lines that meet at level 32, the normal rate 0x10000. Level 48 lies
// halfway between 0x10000 and 0x80000, which gives 0x48000. Volume is one line rounded down: 32 *
// 0x3FFF / 64 is 8191.5 and becomes 0x1FFF.
TEST(ShowRates, SpeedAndLevel) {
  EXPECT_EQ(shwRateForSpeed(32), 0x10000);
  EXPECT_EQ(shwRateForSpeed(0), 0x2000);
  EXPECT_EQ(shwRateForSpeed(64), 0x80000);
  EXPECT_EQ(shwRateForSpeed(48), 0x48000);
  EXPECT_EQ(shwLevelForValue(0), 0);
  EXPECT_EQ(shwLevelForValue(64), 0x3FFF);
  EXPECT_EQ(shwLevelForValue(32), 0x1FFF);
}

TEST_F(ShowTest, CommandCodes) {
  qxShowCommandRecord command{4, 32, nullptr};
  EXPECT_EQ(qxShowCommand(presentation, &command), qxNoShow);
  ASSERT_EQ(qxPlay(presentation, &play), qxOK);
  shwShowRecord* show = Show();
  command = {4, 0, nullptr};
  EXPECT_EQ(qxShowCommand(presentation, &command), qxOK);
  EXPECT_EQ(show->speed, 0x2000);
  command = {4, 64, nullptr};
  EXPECT_EQ(qxShowCommand(presentation, &command), qxOK);
  EXPECT_EQ(show->speed, 0x80000);
  command = {5, 64, nullptr};
  EXPECT_EQ(qxShowCommand(presentation, &command), qxOK);
  EXPECT_EQ(show->volume, 0x3FFF);
  // Refresh goes to the slide on show again, previous (from the first) to
  // the last, next on by the slide order: each ends the pass over the slide.
  const struct {
    LONG code;
    qxPage* target;
  } moves[] = {{1, Slide(0)}, {2, Slide(2)}, {3, nullptr}};
  for (const auto& move : moves) {
    // Both fields are reset so that values left by the preceding move cannot satisfy the checks.
    // No step runs in between, so the show is still on its first slide for all three moves.
    show->position = 0;
    show->targetSlide = nullptr;
    command = {move.code, 0, nullptr};
    EXPECT_EQ(qxShowCommand(presentation, &command), qxOK);
    EXPECT_EQ(show->position, kEndOfSlide) << move.code;
    EXPECT_EQ(show->targetSlide, move.target) << move.code;
  }
  command = {9, 0, nullptr};
  EXPECT_EQ(qxShowCommand(presentation, &command), qxNo);
  // The caller supplies the buffer for the name, and the second field counts slides from zero: 0
  // gives "Slide 1", 5 lies past the last slide, and a null buffer is a bad argument.
  CHAR name[32] = {};
  command = {13, 0, name};
  EXPECT_EQ(qxShowCommand(presentation, &command), qxOK);
  EXPECT_STREQ(name, "Slide 1");
  command = {13, 5, name};
  EXPECT_EQ(qxShowCommand(presentation, &command), qxNotFound);
  command = {13, 0, nullptr};
  EXPECT_EQ(qxShowCommand(presentation, &command), qxBadArgument);
  command = {14, 0, nullptr};
  EXPECT_EQ(qxShowCommand(presentation, &command), qxNotApplicable);
  EXPECT_EQ(qxShowCommand(slide, &command), qxNotApplicable);
  EXPECT_EQ(qxShowCommand(presentation, nullptr), qxBadArgument);
}

// An item that was never played answers qxNothingDone, not qxNoShow. Once its show has quit it
// answers qxNoShow but still counts as previewed, so the first qxStop succeeds and the second has
// nothing left to do.
TEST_F(ShowTest, PreviewOfAnItem) {
  qxObject* item = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, 0x0101, &item), qxOK);
  EXPECT_EQ(qxIsPlaying(item), qxNothingDone);
  ASSERT_EQ(qxPlay(item, &play), qxOK);
  EXPECT_EQ(qxIsPlaying(item), qxOK);
  shwShowRecord* show = Show();
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->params[19], 1);
  ASSERT_NE(show->firstSlide->firstItem, nullptr);
  shwQuit(show);
  EXPECT_EQ(StepUntilEnded(item), qxNoShow);
  EXPECT_EQ(qxStop(item), qxOK);
  EXPECT_EQ(qxStop(item), qxNothingDone);
}

TEST_F(ShowTest, PreviewOfADetachedObjectNeedsAPresentation) {
  qxObject* item = nullptr;
  ASSERT_EQ(qxCreateObject(0x0101, &item, nullptr), qxOK);
  EXPECT_EQ(qxPlay(item, &play), qxNoContainer);
  EXPECT_EQ(qxDisposeObject(item), qxOK);
}

TEST_F(ShowTest, DisposingAPreviewedObjectEndsItsPreview) {
  qxObject* item = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, 0x0101, &item), qxOK);
  ASSERT_EQ(qxPlay(item, &play), qxOK);
  ASSERT_EQ(qxPlay(item, &play), qxOK);
  EXPECT_EQ(qxIsPlaying(item), qxOK);
  ASSERT_NE(Show(), nullptr);
  // The handle is copied now because the record that holds it is gone after the delete.
  const HWND window = Show()->window;
  EXPECT_EQ(qxDeleteObject(nullptr, item), qxOK);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(Presentation()->show, nullptr);
}

// The list belongs to no presentation but refers to items of another one. Disposing that
// presentation has to end the preview and leave the list usable, now without a container to play
// in.
TEST_F(ShowTest, DisposingThePresentationEndsPreviewsThatReachIntoIt) {
  qxObject* other = nullptr;
  ASSERT_EQ(qxCreateObject(0x0200, &other, nullptr), qxOK);
  auto* page = reinterpret_cast<qxObject*>(reinterpret_cast<qxPresentation*>(other)->firstSlide);
  qxObject* list = nullptr;
  ASSERT_EQ(qxCreateObject(0xFF02, &list, nullptr), qxOK);
  for (int i = 0; i < 2; ++i) {
    qxObject* item = nullptr;
    ASSERT_EQ(qxAddNewObject(page, nullptr, 0x0101, &item), qxOK);
    ASSERT_EQ(qxInsertObject(list, item, nullptr), qxOK);
  }
  ASSERT_EQ(qxPlay(list, &play), qxOK);
  EXPECT_EQ(qxIsPlaying(list), qxOK);
  EXPECT_EQ(qxIsPlaying(list), qxOK);
  const auto* show = static_cast<shwShowRecord*>(reinterpret_cast<qxPresentation*>(other)->show);
  ASSERT_NE(show, nullptr);
  // First and last being neighbours shows that the preview's slide carries exactly the two listed
  // items.
  EXPECT_EQ(show->firstSlide->firstItem->next, show->firstSlide->lastItem);
  const HWND window = show->window;

  EXPECT_EQ(qxDisposeObject(other), qxOK);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(qxIsPlaying(list), qxNothingDone);
  EXPECT_EQ(qxStop(list), qxNothingDone);
  qxShowCommandRecord command{3, 0, nullptr};
  EXPECT_EQ(qxShowCommand(list, &command), qxNotApplicable);
  EXPECT_EQ(qxPlay(list, &play), qxNoContainer);
  EXPECT_EQ(qxDisposeObject(list), qxOK);
}

// Starting the presentation while an item is previewed leaves the item's preview to be stopped
// later. That stop must not take down the newer show.
TEST_F(ShowTest, APresentationShowOutlivesTheEndOfAPreview) {
  qxObject* item = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, 0x0101, &item), qxOK);
  ASSERT_EQ(qxPlay(item, &play), qxOK);
  EXPECT_EQ(qxIsPlaying(item), qxOK);
  ASSERT_EQ(qxPlay(presentation, &play), qxOK);
  EXPECT_EQ(qxStop(item), qxOK);
  EXPECT_EQ(qxIsPlaying(presentation), qxOK);
}
