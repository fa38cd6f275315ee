#include <gtest/gtest.h>
#include <qndul50/filekinds.h>
#include <qndul50/libload.h>

#include <vector>

#include "chart/cht_items.h"
#include "model/model.h"
#include "startup/startup.h"
#include "tests/fakes.h"
#include "tests/file_fixture.h"
#include "tests/loaded_engine.h"

namespace {

constexpr DWORD kEngineKind = 77;

class DescribingFiles : public engine::FilesService {
 public:
  std::vector<DWORD> requests;
  LONG fileDescribeMedia(LONG, bxFileProperties* record) override {
    requests.push_back(record->request);
    record->kind = kEngineKind;
    return 1;
  }
};

class BindingPlayback : public engine::PlaybackService {
 public:
  std::vector<std::pair<LONG, DWORD>> binds;
  LONG engBindLibraryCalls(LONG operation, bxLibraryCalls* record) override {
    binds.emplace_back(operation, record->type);
    return operation;
  }
};

class StartupTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::InstallFiles(&files);
    engine::InstallPlayback(&binding);
  }
  void TearDown() override {
    RestoreLoadedEngine();
    engine::InstallFiles(nullptr);
    engine::InstallPlayback(nullptr);
    EngineTest::TearDown();
  }
  static bxFileProperties Request() {
    bxFileProperties record{};
    record.size = BXFP_SIZE;
    record.version = BXFP_VERSION;
    return record;
  }
  DescribingFiles files;
  BindingPlayback binding;
};

TEST_F(StartupTest, TheRunningEngineTellsFileKindsAndBindsMediaLibraries) {
  MemStream gif(Text("GIF89a and some bytes"));
  bxFileProperties record = Request();
  ASSERT_EQ(engStartup(), 1);
  EXPECT_TRUE(bxGetFileProperties(gif.handle(), &record));
  EXPECT_EQ(record.kind, kEngineKind);
  ASSERT_EQ(files.requests.size(), 1u);
  EXPECT_NE(files.requests[0] & BXFP_INHOOK, 0u) << "the engine's own look at the file bypasses the hook";
  EXPECT_EQ(record.request & BXFP_INHOOK, 0u);
  bxLibraryCalls calls{};
  calls.type = BXLIB_DRAWING;
  EXPECT_EQ(bxLoadLibraryCalls(BXLC_BIND, &calls), 1);
  EXPECT_EQ(bxLoadLibraryCalls(BXLC_UNBIND, &calls), 0);
  ASSERT_EQ(binding.binds.size(), 2u);
  EXPECT_EQ(binding.binds[0], (std::pair<LONG, DWORD>{BXLC_BIND, BXLIB_DRAWING}));
  EXPECT_EQ(binding.binds[1], (std::pair<LONG, DWORD>{BXLC_UNBIND, BXLIB_DRAWING}));

  // Stopping releases the movie table; stopped, the utility library answers
  // alone and binds no media library.
  engShutdown();
  ASSERT_EQ(binding.binds.size(), 3u);
  EXPECT_EQ(binding.binds[2], (std::pair<LONG, DWORD>{BXLC_UNBIND, BXLIB_MOVIE}));
  record = Request();
  EXPECT_TRUE(bxGetFileProperties(gif.handle(), &record));
  EXPECT_NE(record.kind, kEngineKind);
  EXPECT_EQ(files.requests.size(), 1u);
  bxLibraryCalls fresh{};
  fresh.type = BXLIB_DRAWING;
  EXPECT_EQ(bxLoadLibraryCalls(BXLC_BIND, &fresh), 0);
  EXPECT_EQ(binding.binds.size(), 3u);
}

TEST_F(StartupTest, TheRunningEngineServesChartsThroughTheChartEngine) {
  ASSERT_EQ(engStartup(), 1);
  EXPECT_EQ(&engine::chart(), &chtEngineService());
  qxPresentation* presentation = objNewPresentation();
  ASSERT_NE(presentation, nullptr);
  EXPECT_NE(presentation->chartEngine, nullptr);
  objFreePresentation(presentation);
  engShutdown();
  EXPECT_NE(&engine::chart(), &chtEngineService());
}

// With a playback service that keeps the engine's own binder, which hands
// out the engine's media handlers.
class RestartTest : public EngineTest {
 protected:
  void TearDown() override {
    RestoreLoadedEngine();
    EngineTest::TearDown();
  }
};

TEST_F(RestartTest, AnEngineStoppedAndStartedAgainBindsItsMediaHandlers) {
  for (const DWORD kind : {BXLIB_MOVIE, BXLIB_SOUND}) {
    SCOPED_TRACE(kind);
    for (int start = 1; start <= 2; ++start) {
      SCOPED_TRACE(start);
      ASSERT_EQ(engStartup(), 1);
      bxLibraryCalls calls{};
      calls.size = sizeof calls;
      calls.type = kind;
      EXPECT_EQ(bxLoadLibraryCalls(BXLC_BIND, &calls), 1);
      EXPECT_NE(calls.calls[0], nullptr);
      bxLoadLibraryCalls(BXLC_UNBIND, &calls);
      engShutdown();
    }
  }
}

}  // namespace
