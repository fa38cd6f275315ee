#include <gtest/gtest.h>

#include <qndul50/filekinds.h>

#include "model/model.h"
#include "show/media_shows.h"
#include "render/shared_objects.h"
#include "tests/fakes.h"
#include "tests/loaded_engine.h"

namespace {

class CountingStarts : public engine::SharedObjects {
 public:
  LONG starts = 0;
  BOOL fail = FALSE;
  BOOL gfxCreateSharedObjects() override {
    ++starts;
    return !fail && engine::SharedObjects::gfxCreateSharedObjects();
  }
};

// Loads a presentation for the file and, when asked to play, plays it,
// keeping the show and the presentation in the record.
class PlayingFiles : public engine::FilesService {
 public:
  LONG fileDescribeMedia(LONG, bxFileProperties* record) override {
    lastRequest = record->request;
    if (!(record->request & 0x80000)) return 1;
    qxObject* p = nullptr;
    if (qxCreateObject(0x0200, &p, nullptr) != qxOK) return 0;
    qxPlayRecord play{0, {0, 0, 100, 100}, record->reserved1, 0, nullptr, 0, 0, 0, 0, {}};
    if (qxPlay(p, &play) != qxOK) {
      qxDisposeObject(p);
      return 0;
    }
    record->request &= ~0x80000u;
    record->reserved2 = engKeepMediaShow(p);
    record->target.left = static_cast<LONG>(engKeepMediaPresentation(reinterpret_cast<qxPresentation*>(p)));
    return 1;
  }
  DWORD lastRequest = 0;
};

}  // namespace

class MediaHookTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::InstallSharedObjects(&counting);
    engine::InstallFiles(&files);
  }
  void TearDown() override {
    qxFilePropertiesHook(0, nullptr, 0, 4);
    RestoreLoadedEngine();
    engine::InstallFiles(nullptr);
    engine::InstallSharedObjects(nullptr);
    EngineTest::TearDown();
  }
  CountingStarts counting;
  PlayingFiles files;
  bxFileProperties record{};
};

TEST_F(MediaHookTest, StartsOnceAndAgainAfterAFailureOrAStop) {
  EXPECT_EQ(qxFilePropertiesHook(0, nullptr, 0, 3), 1);
  EXPECT_EQ(qxFilePropertiesHook(0, nullptr, 0, 3), 1);
  EXPECT_EQ(counting.starts, 1);
  EXPECT_EQ(qxFilePropertiesHook(0, nullptr, 0, 4), 1);
  counting.fail = TRUE;
  EXPECT_EQ(qxFilePropertiesHook(0, nullptr, 0, 3), 0);
  counting.fail = FALSE;
  EXPECT_EQ(qxFilePropertiesHook(0, nullptr, 0, 3), 1);
  EXPECT_EQ(counting.starts, 3);
}

TEST_F(MediaHookTest, DescribingOnABackgroundStartsNoShow) {
  EXPECT_EQ(qxFilePropertiesHook(0, &record, 0xFFFFFF, 0), 1);
  EXPECT_EQ(files.lastRequest & 0x3000u, 0x3000u);
  EXPECT_EQ(record.reserved2, 0xFFFFFFu);
  // The background colour is no show: stepping and stopping find nothing.
  EXPECT_EQ(qxFilePropertiesHook(0, &record, 0, 1), 0);
  EXPECT_EQ(qxFilePropertiesHook(0, &record, 0, 2), 0);
}

TEST_F(MediaHookTest, APlayedFileStepsStopsAndIsFreed) {
  ASSERT_EQ(qxFilePropertiesHook(0, &record, 0, 77), 1);
  EXPECT_EQ(files.lastRequest & 0x82080u, 0x82080u);
  EXPECT_EQ(record.reserved1, 77u);
  EXPECT_EQ(record.request & 0x80000u, 0u);
  EXPECT_EQ(qxFilePropertiesHook(0, &record, 0, 1), 1);
  EXPECT_EQ(qxFilePropertiesHook(0, &record, 0, 2), 1);
  EXPECT_EQ(qxFilePropertiesHook(0, &record, 0, 1), 0);
}

TEST_F(MediaHookTest, AStopAfterTheShowEndedStillFreesThePresentation) {
  ASSERT_EQ(qxFilePropertiesHook(0, &record, 0, 77), 1);
  playback.last()->stepsToEnd = 1;
  EXPECT_EQ(qxFilePropertiesHook(0, &record, 0, 1), 0);
  EXPECT_EQ(qxFilePropertiesHook(0, &record, 0, 2), 0);
}
