#include <gtest/gtest.h>

#include <cstring>

#include "model/model.h"
#include "show/show_rates.h"
#include "tests/fakes.h"

class ShowTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(qxCreateObject(0x0200, &presentation, nullptr), qxOK);
    slide = reinterpret_cast<qxObject*>(reinterpret_cast<qxPresentation*>(presentation)->firstSlide);
  }
  void TearDown() override {
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    EngineTest::TearDown();
  }
  qxObject* presentation = nullptr;
  qxObject* slide = nullptr;
  qxPlayRecord play{1, {0, 0, 640, 480}, 7, 0, nullptr, 0, 0, 42, 0, {}};
};

TEST_F(ShowTest, PlayBuildsTheRequestAndStepsUntilStopped) {
  EXPECT_EQ(qxIsPlaying(presentation), qxNoShow);
  play.loopOverride = -1;
  ASSERT_EQ(qxPlay(presentation, &play), qxOK);
  FakeShow* show = playback.last();
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->start, reinterpret_cast<qxPage*>(slide));
  EXPECT_EQ(show->request[0], 1);
  EXPECT_EQ(show->request[5], 1);
  EXPECT_EQ(show->request[9], 640);
  EXPECT_EQ(show->request[16], 42);
  EXPECT_EQ(show->request[21], 7);
  EXPECT_EQ(qxIsPlaying(presentation), qxOK);
  EXPECT_EQ(qxStop(presentation), qxOK);
  EXPECT_TRUE(show->stopRequested);
  EXPECT_EQ(qxIsPlaying(presentation), qxNoShow);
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
  EXPECT_EQ(host.messages, std::vector<LONG>{135});
  EXPECT_EQ(playback.last(), nullptr);
}

TEST_F(ShowTest, StartFailureAnswersOne) {
  playback.failStart = 2100;
  EXPECT_EQ(qxPlay(presentation, &play), qxNothingDone);
}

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
  FakeShow* show = playback.last();
  command = {4, 0, nullptr};
  EXPECT_EQ(qxShowCommand(presentation, &command), qxOK);
  EXPECT_EQ(show->rate, 0x2000);
  command = {4, 64, nullptr};
  EXPECT_EQ(qxShowCommand(presentation, &command), qxOK);
  EXPECT_EQ(show->rate, 0x80000);
  command = {5, 64, nullptr};
  EXPECT_EQ(qxShowCommand(presentation, &command), qxOK);
  EXPECT_EQ(show->level, 0x3FFF);
  for (LONG code : {1, 2, 3}) {
    command = {code, 0, nullptr};
    EXPECT_EQ(qxShowCommand(presentation, &command), qxOK);
  }
  EXPECT_EQ(show->calls, (std::vector<std::string>{"refresh", "previous", "next"}));
  command = {9, 0, nullptr};
  EXPECT_EQ(qxShowCommand(presentation, &command), qxNo);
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

TEST_F(ShowTest, PreviewOfAnItem) {
  qxObject* item = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, 0x0101, &item), qxOK);
  EXPECT_EQ(qxIsPlaying(item), qxNothingDone);
  ASSERT_EQ(qxPlay(item, &play), qxOK);
  EXPECT_EQ(qxIsPlaying(item), qxOK);
  FakeShow* show = playback.last();
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->request[19], 1);
  ASSERT_NE(show->start->firstItem, nullptr);
  show->stepsToEnd = 2;
  EXPECT_EQ(qxIsPlaying(item), qxNoShow);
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
  EXPECT_EQ(qxDeleteObject(nullptr, item), qxOK);
  EXPECT_TRUE(playback.last()->ended);
}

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
  FakeShow* show = playback.last();
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->start->firstItem->next, show->start->lastItem);

  EXPECT_EQ(qxDisposeObject(other), qxOK);
  EXPECT_TRUE(show->ended);
  EXPECT_EQ(qxIsPlaying(list), qxNothingDone);
  EXPECT_EQ(qxStop(list), qxNothingDone);
  qxShowCommandRecord command{3, 0, nullptr};
  EXPECT_EQ(qxShowCommand(list, &command), qxNotApplicable);
  EXPECT_EQ(qxPlay(list, &play), qxNoContainer);
  EXPECT_EQ(qxDisposeObject(list), qxOK);
}

TEST_F(ShowTest, APresentationShowOutlivesTheEndOfAPreview) {
  qxObject* item = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, 0x0101, &item), qxOK);
  ASSERT_EQ(qxPlay(item, &play), qxOK);
  EXPECT_EQ(qxIsPlaying(item), qxOK);
  ASSERT_EQ(qxPlay(presentation, &play), qxOK);
  EXPECT_EQ(qxStop(item), qxOK);
  EXPECT_EQ(qxIsPlaying(presentation), qxOK);
}
