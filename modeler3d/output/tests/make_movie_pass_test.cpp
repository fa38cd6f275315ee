// The movie pass over the real frame loop and writers, with a recording
// renderer and engine: which frames render in which order, where the movie
// is written, what the window is told, and that the movie is handed on
// only when it is kept.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../images/tests/movie_fakes.h"
#include "images/host_files.h"
#include "images/scene_context.h"
#include "movie_pass_fixture.h"

namespace fs = std::filesystem;

namespace {

// Stops the run as Esc would once the given number of frames rendered.
class StoppingServices : public RecordingMovieServices {
 public:
  // The frame is rendered and recorded first, then the stop is raised, so the count includes the
  // frame during which it came. The result is passed on unchanged: the loop has to notice
  // AbortState, not a failed frame.
  int RenderFrame(int mode, int options, const Rect& area, int w, int h, ImageBase* target,
                  ImageBase* preview) override {
    const int rc = RecordingMovieServices::RenderFrame(mode, options, area, w, h, target, preview);
    if (static_cast<int>(areas.size()) == stopAfter) AbortState = 1;
    return rc;
  }
  // With -1 the count never matches and the run goes to its end.
  int stopAfter = -1;
};

// Runs RenderMoviePass with services_ as the engine and renderer and host_ as the view and its
// window, and then looks at their records and at the files in root_.
class MakeMoviePassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // AbortState is global, so a stop left by another test would end the first pass here early.
    AbortState = 0;
    // The process id keeps test programs that run at the same time out of each other's folders.
    root_ = fs::temp_directory_path() / ("qnd-movie-pass-" + std::to_string(getpid()));
    fs::create_directories(root_);
    folder_ = WindowsFolderName(root_.string());
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override {
    AbortState = 0;
    fs::remove_all(root_);
  }

  // The job goes in by reference: the pass fills in fields of its request, which tests read
  // afterwards.
  int Run(MovieJob& job) { return RenderMoviePass(host_, job); }
  // The files of the test folder.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_)) names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    return names;
  }

  // host_ holds the address of services_, so services_ comes first. Tests reset it by assigning a
  // new value, which keeps that address valid.
  StoppingServices services_;
  RecordingPassHost host_{&services_};
  fs::path root_;
  std::string folder_;
};

// An engine count of 61 gives 60 frames, their clocks 10 apart: the last is 59 * 10 = 590. Fly In
// runs from 590 down to 0, Fly Out the other way. The other rows take their count from the job, 10
// frames at a rate of 10, and fields double it to 20.
TEST_F(MakeMoviePassTest, FramesRenderInTheRangeAndDirectionTheJobAsks) {
  struct Case {
    const char* name;
    int type;
    int rate;
    bool flyIn;
    bool fields;
    // The engine's scene of 61 frames (60 to render), else the job's length.
    bool engineScene;
    int renders;
    int firstClock;
    int lastClock;
  };
  const Case cases[] = {
      {"Fly In over a 60-frame scene", kMovieTgaSequence, 60, true, false, true, 60, 590, 0},
      {"Fly Out over a 60-frame scene", kMovieTgaSequence, 60, false, false, true, 60, 0, 590},
      {"a sequence in frames", kMovieTgaSequence, 10, false, false, false, 10, -1, -1},
      {"field rendering doubles a sequence", kMovieTgaSequence, 10, false, true, false, 20, -1, -1},
      {"an AVI movie of 10 frames", kMovieAvi, 10, false, false, false, 10, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services_ = StoppingServices{};
    services_.animationMode = c.engineScene ? 1 : 0;
    services_.sceneFromEngine = c.engineScene ? 1 : 0;
    services_.engineCount = 61;
    fs::remove_all(root_);
    fs::create_directories(root_);
    MovieJob job = MovieJobFor(c.type, folder_ + (c.type == kMovieAvi ? "spin.avi" : "logo0001.tga"), 8, 6, c.rate, 24);
    job.formatCode = 0x10004;
    if (c.flyIn) job.request.flags |= movie_flag::kReverse;
    job.options.fieldRendering = c.fields ? 1 : 0;
    ASSERT_EQ(Run(job), 0);
    EXPECT_EQ(static_cast<int>(services_.areas.size()), c.renders);
    // -1 marks the rows whose clock values are not checked.
    if (c.firstClock >= 0) {
      ASSERT_FALSE(services_.evaluated.empty());
      // The first evaluation is the loop's own set-up; the frames follow.
      const std::vector<int> frames(services_.evaluated.begin() + (c.flyIn ? 1 : 0), services_.evaluated.end() - 1);
      EXPECT_EQ(frames.front(), c.firstClock);
      EXPECT_EQ(frames.back(), c.lastClock);
    }
  }
}

// The pass sets start, end and tail to 0 in the job itself, so the values asked for here must not
// survive the call.
TEST_F(MakeMoviePassTest, AGifSequenceRendersWithoutRangeAndPause) {
  MovieJob job = MovieJobFor(kMovieGifSequence, folder_ + "logo0001.gif", 8, 6, 10, 8);
  job.formatCode = 0x10011;
  job.request.start = 0.2f;
  job.request.end = 0.8f;
  job.request.tail = 0.5f;
  ASSERT_EQ(Run(job), 0);
  EXPECT_EQ(job.request.start, 0.0f);
  EXPECT_EQ(job.request.end, 0.0f);
  EXPECT_EQ(job.request.tail, 0.0f);
}

// NTSC and superblack are both switched on for each type. Only AVI takes both; the sequences take
// NTSC alone, and animated GIF and FLC take neither.
TEST_F(MakeMoviePassTest, TheRequestCarriesEachTypesOutputFields) {
  struct Case {
    int type;
    int kind;
    int keepFrames;
    int fieldMerge;
    int numbered;
    int ntsc;
    int superblack;
  };
  // Every option on: each type takes the ones that are its own.
  const Case cases[] = {
      {kMovieAvi, 4, 0, 1, 0, 1, 1},         {kMovieAnimatedGif, 6, 1, 1, 0, 0, 0},
      {kMovieFlc, 4, 0, 1, 0, 0, 0},         {kMovieTgaSequence, 5, 0, 2, 1, 1, 0},
      {kMovieBmpSequence, 5, 0, 2, 1, 1, 0}, {kMovieGifSequence, 5, 0, 2, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    MovieJob job = MovieJobFor(c.type, folder_ + "logo0001." + MovieTypeExtension(c.type), 8, 6, 10,
                               c.type == kMovieTgaSequence || c.type == kMovieAvi ? 24 : 8);
    job.formatCode = c.type == kMovieTgaSequence ? 0x10004 : 0x10011;
    job.options.ntsc = 1;
    job.options.superblack = 1;
    ASSERT_EQ(Run(job), 0);
    // The window is opened right after "begin", so its size and kind stand in the second call.
    // This is why the calls are cleared after every row.
    EXPECT_EQ(host_.calls[1], "open 8x6 kind " + std::to_string(c.kind));
    EXPECT_EQ(job.request.keepFrames, c.keepFrames);
    EXPECT_EQ(job.request.fieldMerge, c.fieldMerge);
    // Bit 0x2 of the flags is set for the types that write numbered pictures.
    EXPECT_EQ((job.request.flags & 0x2) != 0, c.numbered != 0);
    EXPECT_EQ(job.request.ntscCorrection, c.ntsc);
    EXPECT_EQ(job.request.transparentBackground, c.superblack);
    EXPECT_EQ(host_.calls.front(), "begin");
    EXPECT_EQ(host_.calls.back(), "end");
    EXPECT_NE(std::find(host_.calls.begin(), host_.calls.end(), "display 2"), host_.calls.end());
    host_.calls.clear();
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
}

// The movie is first written under a temporary name outside the target folder and played from
// there. Keep is what moves it to its final name and calls the callback, once.
TEST_F(MakeMoviePassTest, AnAviMovieIsWrittenToATemporaryFileAndReachesItsNameOnlyWhenKept) {
  MovieJob job = MovieJobFor(kMovieAvi, folder_ + "spin.avi", 8, 6, 10, 24);
  std::vector<std::string> kept;
  job.kept = [&](const std::string& path) { kept.push_back(path); };
  ASSERT_EQ(Run(job), 0);
  RecordingMovieWindow& window = *host_.window;
  const std::string temporary = window.temporaryPath;
  // The path has Windows separators, so the name is what follows the last backslash.
  const std::string name = temporary.substr(temporary.find_last_of('\\') + 1);
  EXPECT_EQ(name.substr(0, 2), "ZZ");
  EXPECT_EQ(name.substr(name.size() - 4), ".avi");
  EXPECT_TRUE(fs::exists(HostFileName(temporary.c_str())));
  EXPECT_EQ(window.finalPath, folder_ + "spin.avi");
  // Finishing the pass must leave nothing in the user's folder yet.
  EXPECT_TRUE(Files().empty());
  EXPECT_NE(std::find(window.calls.begin(), window.calls.end(), "play " + temporary), window.calls.end());
  EXPECT_TRUE(kept.empty());

  ASSERT_TRUE(window.Keep());
  EXPECT_EQ(Files(), std::vector<std::string>{"spin.avi"});
  EXPECT_FALSE(fs::exists(HostFileName(temporary.c_str())));
  EXPECT_EQ(kept, std::vector<std::string>{folder_ + "spin.avi"});
}

// Result 1 covers both a stop and a writer that fails, 2 a pass that got no window. In every row
// the callback stays silent, and neither the target folder nor the temporary file's place keeps
// anything.
TEST_F(MakeMoviePassTest, NothingIsHandedOnAfterADeleteAStopOrAFailure) {
  struct Case {
    const char* name;
    int type;
    // -1 runs to the end; else Esc after that many frames.
    int stopAfter;
    bool missingFolder;
    bool deleted;
    int result;
  };
  const Case cases[] = {
      {"Delete after an AVI movie", kMovieAvi, -1, false, true, 0},
      {"Esc during an AVI movie", kMovieAvi, 3, false, false, 1},
      {"Esc during an FLC movie", kMovieFlc, 3, false, false, 1},
      {"a writer that cannot make its file", kMovieTgaSequence, -1, true, false, 1},
      {"no window", kMovieAvi, -1, false, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services_ = StoppingServices{};
    services_.stopAfter = c.stopAfter;
    host_.windowAvailable = std::string(c.name) != "no window";
    const std::string folder = c.missingFolder ? folder_ + "missing\\" : folder_;
    MovieJob job = MovieJobFor(c.type, folder + "logo0001." + MovieTypeExtension(c.type), 8, 6, 10,
                               c.type == kMovieFlc ? 8 : 24);
    job.formatCode = 0x10004;
    int handedOn = 0;
    job.kept = [&](const std::string&) { ++handedOn; };
    EXPECT_EQ(Run(job), c.result);
    std::string temporary;
    if (host_.window) {
      // The path is copied out before Delete and Close, so the file can still be looked for
      // afterwards.
      temporary = host_.window->temporaryPath;
      if (c.deleted) host_.window->Delete();
      host_.window->Close();
    }
    EXPECT_EQ(handedOn, 0);
    EXPECT_TRUE(Files().empty());
    if (!temporary.empty()) {
      EXPECT_FALSE(fs::exists(HostFileName(temporary.c_str())));
    }
    if (c.stopAfter > 0) {
      // Rendering ends with the frame during which the stop came: after 3 there is no fourth.
      EXPECT_EQ(static_cast<int>(services_.areas.size()), c.stopAfter);
    }
    // The pass clears the stop itself; left set, it would end the next movie at once.
    EXPECT_EQ(AbortState, 0);
    // The window is dropped so that the next row, above all the one without a window, does not
    // look at an old one.
    host_.window.reset();
  }
}

// A message handled while the view ends the pass (here one that leaves
// animation mode) does not outlast it: the mode is the one from before.
TEST_F(MakeMoviePassTest, TheSceneLeavesThePassInTheAnimationModeItHad) {
  struct Case {
    const char* name;
    int mode;
    int stopAfter;
    bool window;
  };
  const Case cases[] = {
      {"a finished movie in animation mode", 1, -1, true},
      {"Esc in animation mode", 1, 3, true},
      {"no window in animation mode", 1, -1, false},
      {"a finished movie outside it", 0, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services_ = StoppingServices{};
    services_.animationMode = c.mode;
    services_.stopAfter = c.stopAfter;
    host_.windowAvailable = c.window;
    // Switches to the opposite mode at the end of the pass, so the mode has to be restored after
    // that step and not before it.
    host_.duringEnd = [&] { services_.animationMode = 1 - c.mode; };
    MovieJob job = MovieJobFor(kMovieAvi, folder_ + "logo." + MovieTypeExtension(kMovieAvi), 8, 6, 10, 24);
    job.formatCode = 0x10004;
    // The result differs from row to row and is not the point here; the mode must come back
    // whichever way the pass ends.
    Run(job);
    EXPECT_EQ(services_.animationMode, c.mode);
    if (host_.window) {
      // A finished movie still has its temporary file, which Delete removes.
      host_.window->Delete();
      host_.window->Close();
    }
    host_.window.reset();
  }
  // The function refers to the loop's variable, so it must not remain set after the loop.
  host_.duringEnd = nullptr;
}

// A sequence is written straight under its final names, so there is no temporary file and nothing
// to decide: the window closes by itself, and the callback gets the first picture's name, not all
// ten.
TEST_F(MakeMoviePassTest, ASequenceIsHandedOnWhenItsPassEnds) {
  MovieJob job = MovieJobFor(kMovieBmpSequence, folder_ + "logo0001.bmp", 8, 6, 10, 24);
  job.formatCode = 0x10004;
  std::vector<std::string> kept;
  job.kept = [&](const std::string& path) { kept.push_back(path); };
  ASSERT_EQ(Run(job), 0);
  EXPECT_EQ(kept, std::vector<std::string>{folder_ + "logo0001.bmp"});
  EXPECT_EQ(Files().size(), 10u);
  EXPECT_TRUE(host_.window->temporaryPath.empty());
  EXPECT_NE(std::find(host_.window->calls.begin(), host_.window->calls.end(), "close"), host_.window->calls.end());
}

// 6 is one past the last type. The window does open, but without a writer no frame renders, no
// temporary file is named, and the result is 2, the same as without a window.
TEST_F(MakeMoviePassTest, ATypeOutsideTheSixMakesNoWriter) {
  MovieJob job = MovieJobFor(6, folder_ + "x.avi", 8, 6, 10, 24);
  EXPECT_EQ(CreateMovieWriter(job), nullptr);
  EXPECT_EQ(Run(job), 2);
  EXPECT_TRUE(services_.areas.empty());
  EXPECT_EQ(host_.window->temporaryPath, "");
}

}  // namespace
