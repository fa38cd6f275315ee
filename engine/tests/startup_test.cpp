/*
 * Checks what starting and stopping the engine changes in the utility library. While it runs, file
 * kind queries reach the installed files service and movie binds reach the installed module
 * service; after engShutdown neither does. The fakes log these calls and the test compares the
 * logs after each step. A second fixture installs no fakes of its own and repeats start, bind,
 * unbind and stop.
 */
#include <gtest/gtest.h>
#include <qndul50/filekinds.h>
#include <platform/modules.h>
#include <qndul50/libload.h>

#include <vector>

#include "library/media_binding.h"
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
  // Saves the request as it arrives, since the caller's own record does not show the flags the
  // library adds for this call.
  LONG fileDescribeMedia(LONG, bxFileProperties* record) override {
    requests.push_back(record->request);
    record->kind = kEngineKind;
    return 1;
  }
};

// The operations the movie module is given, in order.
std::vector<LONG>& MovieOperations() {
  // A plain function pointer carries no object to log into, so the list is static. It outlives
  // each test, which is why SetUp clears it.
  static std::vector<LONG> operations;
  return operations;
}
LONG RecordMovieOperation(LONG operation, void*) {
  MovieOperations().push_back(operation);
  return 0;
}

// A movie module that records how often the binder asks for it.
class RecordingModules : public engine::MediaModules {
 public:
  int binds = 0;
  FARPROC vidMovieDispatch() override {
    ++binds;
    return platform::AsFarProc(&RecordMovieOperation);
  }
};

class StartupTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::InstallFiles(&files);
    engine::InstallMediaModules(&modules);
    MovieOperations().clear();
  }
  // The fakes are members of the fixture, so both services must let go of them before it is
  // destroyed.
  void TearDown() override {
    RestoreLoadedEngine();
    engine::InstallFiles(nullptr);
    engine::InstallMediaModules(nullptr);
    EngineTest::TearDown();
  }
  // Kind starts at zero, so a 77 found later was put there by the fake. The test takes a new
  // record for its second query, or the old 77 would still be in it.
  static bxFileProperties Request() {
    bxFileProperties record{};
    record.size = BXFP_SIZE;
    record.version = BXFP_VERSION;
    return record;
  }
  DescribingFiles files;
  RecordingModules modules;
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
  calls.size = sizeof calls;
  calls.type = BXLIB_MOVIE;
  EXPECT_EQ(bxLoadLibraryCalls(BXLC_BIND, &calls), 1);
  EXPECT_EQ(modules.binds, 1);
  EXPECT_EQ(bxLoadLibraryCalls(BXLC_UNBIND, &calls), 0);
  EXPECT_EQ(MovieOperations(), std::vector<LONG>{kVidShutdown}) << "unbinding shuts the movie module down";

  // Stopping releases the movie table the show's first movie call bound;
  // stopped, the utility library answers alone and binds no media library.
  EXPECT_EQ(vidDispatch(1, nullptr), 0);
  // The unbind above left vidDispatch no table to reuse, so its call asks for the module a second
  // time.
  EXPECT_EQ(modules.binds, 2);
  engShutdown();
  // In order: the shutdown from the unbind, operation 1 passed on by vidDispatch, and the shutdown
  // sent by engShutdown.
  EXPECT_EQ(MovieOperations(), (std::vector<LONG>{kVidShutdown, 1, kVidShutdown}));
  record = Request();
  EXPECT_TRUE(bxGetFileProperties(gif.handle(), &record));
  EXPECT_NE(record.kind, kEngineKind);
  EXPECT_EQ(files.requests.size(), 1u);
  bxLibraryCalls fresh{};
  fresh.size = sizeof fresh;
  fresh.type = BXLIB_MOVIE;
  EXPECT_EQ(bxLoadLibraryCalls(BXLC_BIND, &fresh), 0);
  EXPECT_EQ(modules.binds, 2);
}

TEST_F(StartupTest, TheRunningEngineServesChartsThroughTheChartEngine) {
  ASSERT_EQ(engStartup(), 1);
  qxPresentation* presentation = objNewPresentation();
  ASSERT_NE(presentation, nullptr);
  EXPECT_NE(presentation->chartEngine, nullptr);
  objFreePresentation(presentation);
  engShutdown();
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
    // The second round is the one that matters: it fails if a stop leaves behind anything that
    // keeps the handlers from being bound again.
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
