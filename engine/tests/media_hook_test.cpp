/*
 * Drives qxFilePropertiesHook through the values of its last argument, with two services replaced:
 * one counts or refuses the creation of the shared objects, the other plays a presentation in
 * place of the described file. A playing call leaves the handles of the show and the presentation
 * in the record, and the later step and stop calls look them up there, so play, step and stop must
 * be given the same record. The replaced services are members of the fixture and are uninstalled
 * before it goes.
 */
#include <gtest/gtest.h>

#include <qndul50/filekinds.h>

#include "model/model.h"
#include "show/media_shows.h"
#include "render/shared_objects.h"
#include "show/show.h"
#include "tests/fakes.h"
#include "tests/loaded_engine.h"

namespace {

class CountingStarts : public engine::SharedObjects {
 public:
  LONG starts = 0;
  BOOL fail = FALSE;
  BOOL gfxCreateSharedObjects() override {
    // Counted before the outcome is known, so that a refused creation shows in the count too.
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
    // Without the 0x80000 bit nothing is played: the call succeeds and leaves the record as it
    // came.
    if (!(record->request & 0x80000)) return 1;
    qxObject* p = nullptr;
    if (qxCreateObject(0x0200, &p, nullptr) != qxOK) return 0;
    qxPlayRecord play{0, {0, 0, 100, 100}, record->reserved1, 0, nullptr, 0, 0, 0, 0, {}};
    if (qxPlay(p, &play) != qxOK) {
      // A presentation that did not play has not been handed to the engine's keeping yet, so it is
      // disposed here.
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
    // Played files show in a window of the catalogue, the owner the play code names.
    WNDCLASSA show{};
    show.cbWndExtra = sizeof(LONG_PTR);
    show.lpfnWndProc = shwSlideShowWndProc;
    show.lpszClassName = "spScreenSlideWnd";
    RegisterClassA(&show);
    WNDCLASSA catalogue{};
    catalogue.lpfnWndProc = DefWindowProcA;
    catalogue.lpszClassName = "MediaHookOwner";
    RegisterClassA(&catalogue);
    owner = CreateWindowExA(0, "MediaHookOwner", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, 0, 0, 0, nullptr);
    // The hook takes its last argument as a small code or as the owner window. A handle of 4 or
    // less would be read as a code.
    ASSERT_GT(owner, HWND{4});
  }
  void TearDown() override {
    // Ends whatever a test left started while the replaced services are still installed.
    qxFilePropertiesHook(0, nullptr, 0, 4);
    RestoreLoadedEngine();
    engine::InstallFiles(nullptr);
    engine::InstallSharedObjects(nullptr);
    DestroyWindow(owner);
    EngineTest::TearDown();
  }
  LONG PlayCode() const { return static_cast<LONG>(owner); }
  HWND owner = 0;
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
  // The first start, the refused one and the one after it make three; the repeated start added
  // none.
  EXPECT_EQ(counting.starts, 3);
}

TEST_F(MediaHookTest, DescribingOnABackgroundStartsNoShow) {
  EXPECT_EQ(qxFilePropertiesHook(0, &record, 0xFFFFFF, 0), 1);
  EXPECT_EQ(files.lastRequest & 0x3000u, 0x3000u);
  // The colour lands in the field that holds the show handle after a play, so stepping and
  // stopping must tell the two apart.
  EXPECT_EQ(record.reserved2, 0xFFFFFFu);
  // The background colour is no show: stepping and stopping find nothing.
  EXPECT_EQ(qxFilePropertiesHook(0, &record, 0, 1), 0);
  EXPECT_EQ(qxFilePropertiesHook(0, &record, 0, 2), 0);
}

TEST_F(MediaHookTest, APlayedFileStepsStopsAndIsFreed) {
  ASSERT_EQ(qxFilePropertiesHook(0, &record, 0, PlayCode()), 1);
  EXPECT_EQ(files.lastRequest & 0x82080u, 0x82080u);
  EXPECT_EQ(record.reserved1, static_cast<DWORD>(PlayCode()));
  EXPECT_EQ(record.request & 0x80000u, 0u);
  EXPECT_EQ(qxFilePropertiesHook(0, &record, 0, 1), 1);
  EXPECT_EQ(qxFilePropertiesHook(0, &record, 0, 2), 1);
  EXPECT_EQ(qxFilePropertiesHook(0, &record, 0, 1), 0);
}

TEST_F(MediaHookTest, AStopAfterTheShowEndedStillFreesThePresentation) {
  ASSERT_EQ(qxFilePropertiesHook(0, &record, 0, PlayCode()), 1);
  // The viewer quits the show; the steps that follow see it end.
  auto* played = reinterpret_cast<qxPresentation*>(engMediaShow(record.reserved2));
  ASSERT_NE(played, nullptr);
  shwQuit(shwShowOf(played));
  LONG step = 1;
  // The bound of 400 steps makes a show that does not end fail the check below instead of hanging
  // the test.
  for (int i = 0; i < 400 && step == 1; ++i) step = qxFilePropertiesHook(0, &record, 0, 1);
  EXPECT_EQ(step, 0);
  // Stopping a running show answers 1; here the show has already ended, so the answer is 0.
  EXPECT_EQ(qxFilePropertiesHook(0, &record, 0, 2), 0);
}
