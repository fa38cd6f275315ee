/*
 * Drives RenderMovie with recording services and a recording monitor, then checks which frames
 * were written, in what order and from which render. RecordingWriter replaces the output calls and
 * identifies a frame by its green value, which the fake renderer sets to the render number.
 * Cancelling and failure show in the global AbortState, which tests clear before a further run.
 * Frame files live in a scratch folder, and tests call RenderMovie on a writer before asking it
 * for a FrameName.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "images/host_files.h"
#include "images/movie_writer.h"
#include "images/scene_context.h"
#include "movie_fakes.h"
#include "test_files.h"

namespace {

struct Written {
  int index;
  int topRender;     // green of the top row: the render it came from
  int bottomRender;  // green of the bottom row
};

// Stands in for a real output format: nothing reaches the disk through WriteFrame. The two
// counters cancelAfter and failAt let a test stop a run at a chosen frame.
class RecordingWriter : public FrameFileSequence {
 public:
  int OpenOutput(const MovieSettings*) override {
    ++opens;
    return openFails;
  }
  int WriteFrame(ImageBase* frame, const MovieSettings*, int index) override {
    int size[2];
    frame->GetSize(size);
    PixelFormat format;
    frame->GetPixelFormat(&format);
    formats.push_back(format.GetCode());
    std::vector<uint8_t> row(static_cast<size_t>(size[0]) * 4);
    const PixelFormat rgba(pixel_code::kRgba32);
    // Byte 1 is green, the render number. Top and bottom differ when a frame is merged from two
    // fields.
    const int top = frame->GetRow(row.data(), 0, &rgba)[1];
    const int bottom = frame->GetRow(row.data(), size[1] - 1, &rgba)[1];
    written.push_back({index, top, bottom});
    // The size is compared after the push, so cancelAfter = 2 raises the abort during the second
    // write. The default of -1 never matches.
    if (static_cast<int>(written.size()) == cancelAfter) AbortState = 1;
    // The failing frame is already recorded, so failAt = 3 leaves three entries.
    return static_cast<int>(written.size()) == failAt ? 4 : 0;
  }
  int CloseOutput(const MovieSettings*) override {
    // Logging the state at closing shows both that the output was closed and whether the run had
    // been stopped by then.
    closedWithAbort.push_back(AbortState);
    return 0;
  }
  std::vector<int> Indices() const {
    std::vector<int> out;
    for (const Written& w : written) out.push_back(w.index);
    return out;
  }
  int opens = 0;
  int openFails = 0;
  int cancelAfter = -1;
  int failAt = -1;
  std::vector<Written> written;
  std::vector<int> formats;
  std::vector<int> closedWithAbort;
};

// Creates the folder first, since the tests put frame files in it. The result is used as a prefix,
// with the file name put straight after it.
std::string Folder() {
  const std::string host = ScratchPath("movie");
  std::filesystem::create_directories(host);
  return WindowsFolderName(host);
}

// The defaults give an 8 by 6 picture at 24 bits running from the start to duration, so duration
// times rate is the number of frames.
MovieSettings Settings(float duration, int rate) {
  MovieSettings s;
  s.outputName = (Folder() + "spin.gif").c_str();
  s.width = 8;
  s.height = 6;
  s.duration = duration;
  s.end = duration;
  s.frameRate = rate;
  s.colourDepth = 24;
  return s;
}

class MovieWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // AbortState is global, so a stopped run in one test would otherwise leak into the next.
    AbortState = 0;
    writer.SetServices(&services);
  }
  void TearDown() override { AbortState = 0; }
  // Declared before writer and so destroyed after it, which keeps the pointer given to SetServices
  // valid for the writer's whole life.
  RecordingMovieServices services;
  RecordingMonitor monitor;
  RecordingWriter writer;
};

TEST_F(MovieWriterTest, SceneOfOneFrameRendersNothing) {
  // 0.05 s at 10 frames a second is half a frame. The run counts as a success but opens no output.
  MovieSettings s = Settings(0.05f, 10);
  EXPECT_EQ(writer.RenderMovie(&monitor, &s), 0);
  EXPECT_TRUE(services.areas.empty());
  EXPECT_EQ(writer.opens, 0);
  EXPECT_EQ(services.movieRunning, 0);
}

TEST_F(MovieWriterTest, EmptyAreaRendersAndReportsTheWholeFrame) {
  MovieSettings s = Settings(1.0f, 10);
  ASSERT_EQ(writer.RenderMovie(&monitor, &s), 0);
  // The empty area is replaced in the caller's own settings, not just inside the writer.
  EXPECT_EQ(s.area.right, 8);
  EXPECT_EQ(s.area.bottom, 6);
  ASSERT_EQ(services.areas.size(), 10u);
  EXPECT_EQ(services.areas[0].right, 8);
  EXPECT_EQ(writer.Indices(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  for (size_t i = 0; i < writer.written.size(); ++i) EXPECT_EQ(writer.written[i].topRender, static_cast<int>(i));
  EXPECT_EQ(MovieFrameCounter, 10);
  EXPECT_EQ(std::count(monitor.messages.begin(), monitor.messages.end(), 1), 10);
  // One entry of 0 means the output was closed exactly once, with no abort.
  EXPECT_EQ(writer.closedWithAbort, (std::vector<int>{0}));
  EXPECT_EQ(services.drawingSwitch, 1);
}

TEST_F(MovieWriterTest, PreviewGetsEveryFrameScaled) {
  RecordingMonitor preview;
  preview.previewSize[0] = 4;
  preview.previewSize[1] = 3;
  MovieSettings s = Settings(0.3f, 10);
  ASSERT_EQ(writer.RenderMovie(&preview, &s), 0);
  // Three frames of three preview rows each, though the picture itself has six rows.
  EXPECT_EQ(preview.previewRows, 3 * 3);
}

TEST_F(MovieWriterTest, BackwardRunsCountTheClockDown) {
  struct Case {
    float start, end;
    int flags;
  };
  // A run goes backward either because start lies after end or because the flag reverses a forward
  // range. Both must give the same clocks.
  for (const Case& c : {Case{0.9f, 0.1f, 0}, Case{0.0f, 1.0f, movie_flag::kReverse}}) {
    // Fresh objects hide the fixture's own, so the logs of the first case do not mix with the
    // second.
    RecordingMonitor monitor;
    RecordingMovieServices anim;
    anim.animationMode = 1;
    anim.sceneFromEngine = 1;
    anim.engineCount = 11;
    RecordingWriter w;
    w.SetServices(&anim);
    MovieSettings s = Settings(1.0f, 10);
    s.start = c.start;
    s.end = c.end;
    s.flags = c.flags;
    ASSERT_EQ(w.RenderMovie(&monitor, &s), 0);
    // The first evaluation prepares the backward run; the last winds down.
    const std::vector<int> clocks(anim.evaluated.begin() + 1, anim.evaluated.end() - 1);
    EXPECT_EQ(clocks, (std::vector<int>{90, 80, 70, 60, 50, 40, 30, 20, 10, 0})) << c.flags;
    // Each frame is named as it renders, counting down.
    std::vector<std::pair<int, int>> named;
    for (int n = 10; n >= 1; --n) named.push_back({n, 10});
    EXPECT_EQ(monitor.framesNamed, named) << c.flags;
    EXPECT_EQ(anim.setups, (std::vector<std::string>{"backward"}));
    // The animation mode found at the start must be in force again afterwards.
    EXPECT_EQ(anim.animationMode, 1);
  }
}

TEST_F(MovieWriterTest, RefusedPlaybackWritesNothing) {
  services.animationMode = 1;
  services.preparePlayback = 0;
  MovieSettings s = Settings(1.0f, 10);
  // A refusal is reported as 1, unlike the one-frame scene, which renders nothing either but
  // returns 0.
  EXPECT_EQ(writer.RenderMovie(&monitor, &s), 1);
  EXPECT_TRUE(writer.written.empty());
  EXPECT_TRUE(services.areas.empty());
}

TEST_F(MovieWriterTest, FieldsMergeIntoFramesOrSwapInPairs) {
  MovieSettings s = Settings(1.0f, 5);
  s.fieldMode = 1;
  s.fieldMerge = 2;
  ASSERT_EQ(writer.RenderMovie(&monitor, &s), 0);
  // Two fields per frame turn 1 s at 5 frames a second into 10 renders, merged into 5 frames.
  EXPECT_EQ(services.areas.size(), 10u);
  EXPECT_EQ(writer.Indices(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(MovieFrameCounter, 5);
  // Counting from the bottom, even rows come from the first field of the pair.
  EXPECT_EQ(writer.written[2].bottomRender, 4);
  // Frame 2 is made from renders 4 and 5. The top row is number 5 counted from the bottom, which
  // is odd, so it comes from the second field.
  EXPECT_EQ(writer.written[2].topRender, 5);
  // The writer's own settings hold the field rate, twice the 5 asked for.
  EXPECT_EQ(writer.Settings().frameRate, 10);

  RecordingWriter swapped;
  swapped.SetServices(&services);
  MovieSettings t = Settings(0.4f, 5);
  t.fieldMode = 2;
  t.fieldMerge = 1;
  ASSERT_EQ(swapped.RenderMovie(&monitor, &t), 0);
  // Without merging, 0.4 s gives four fields, and the two indices of each pair change places.
  EXPECT_EQ(swapped.Indices(), (std::vector<int>{1, 0, 3, 2}));
}

TEST_F(MovieWriterTest, LeadInAndTailCopiesAreTruncated) {
  MovieSettings s = Settings(0.3f, 10);
  s.leadIn = 0.95f;
  s.tail = 0.25f;
  ASSERT_EQ(writer.RenderMovie(&monitor, &s), 0);
  // A lead-in of 0.95 s is 9.5 frames, cut to 9 copies numbered 0 to 8. Numbering then restarts
  // for the three frames, and the tail, 2.5 cut to 2, carries on with 3 and 4.
  EXPECT_EQ(writer.Indices(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4}));
  // The tail repeats the last render, number 2.
  EXPECT_EQ(writer.written[13].topRender, 2);
  EXPECT_EQ(std::count(monitor.messages.begin(), monitor.messages.end(), 3), 9);
  EXPECT_EQ(std::count(monitor.messages.begin(), monitor.messages.end(), 4), 2);
}

TEST_F(MovieWriterTest, FailedWriteOrOpenStopsTheRun) {
  MovieSettings s = Settings(1.0f, 10);
  writer.failAt = 3;
  EXPECT_EQ(writer.RenderMovie(&monitor, &s), 1);
  EXPECT_EQ(writer.written.size(), 3u);
  EXPECT_EQ(monitor.questions, (std::vector<int>{8}));
  // The output is closed even after a failed write, and AbortState is 2 by then.
  EXPECT_EQ(writer.closedWithAbort, (std::vector<int>{2}));

  // The failed run leaves AbortState set, so it is cleared before the next writer starts.
  AbortState = 0;
  RecordingWriter closed;
  closed.SetServices(&services);
  closed.openFails = 1;
  EXPECT_EQ(closed.RenderMovie(&monitor, &s), 1);
  EXPECT_TRUE(closed.written.empty());
  EXPECT_EQ(services.movieRunning, 0);
}

TEST_F(MovieWriterTest, OpenGlDeviceGetsTheAreaOrStops) {
  MovieSettings s = Settings(0.2f, 10);
  s.deviceKind = 3;
  s.area = Rect{2, 1, 6, 4};
  ASSERT_EQ(writer.RenderMovie(&monitor, &s), 0);
  // The window is left, right, bottom, top as fractions of the picture, with y measured from the
  // bottom: 2/8, 6/8, (6 - 4)/6 and (6 - 1)/6.
  EXPECT_EQ(services.deviceWindow, (std::vector<float>{0.25f, 0.75f, 2.0f / 6.0f, 5.0f / 6.0f}));
  EXPECT_EQ(writer.written.size(), 2u);

  RecordingWriter refused;
  services.deviceFails = 1;
  refused.SetServices(&services);
  EXPECT_EQ(refused.RenderMovie(&monitor, &s), 1);
  // The list holds only question 9, so the successful run before it asked nothing.
  EXPECT_EQ(monitor.questions, (std::vector<int>{9}));
  EXPECT_TRUE(refused.written.empty());
}

TEST(MovieTempNames, NumberedWithTildeAndDistinct) {
  struct Case {
    const char* base;
    int frame;
    const char* name;
  };
  const std::string folder = WindowsFolderName(ScratchPath(""));
  // The second character becomes a tilde and the number has at least four digits. The stem stays
  // within eight characters: frame 123456 loses its leading digit and the base shrinks to "s~i".
  // An empty base becomes an underscore.
  for (const Case& c : {Case{"spin", 12, "s~in0012.tga"}, Case{"spin", 123456, "s~i23456.tga"},
                        Case{"s", 12, "s~0012.tga"}, Case{"s", 1012, "s~1012.tga"}, Case{"", 3, "_~0003.tga"}}) {
    RecordingMovieServices services;
    RecordingWriter writer;
    writer.SetServices(&services);
    MovieSettings s = Settings(0.05f, 10);
    s.outputName = (folder + c.base + ".flc").c_str();
    // Half a frame renders nothing, but the call hands the writer its settings, which FrameName
    // needs. The monitor may be null here.
    writer.RenderMovie(nullptr, &s);
    const std::string name = writer.FrameName(c.frame, true);
    // Only the end is compared, because the name starts with the scratch folder.
    EXPECT_EQ(name.substr(name.size() - std::string(c.name).size()), c.name) << c.base << c.frame;
  }
}

TEST_F(MovieWriterTest, CancelDeletesTheFramesTheAnswerNames) {
  struct Case {
    int flags, answer;
    std::vector<int> kept;  // frames of 1..5 left afterwards
  };
  // The run stops after two frames. With the flag, answer 0 deletes both, 1 keeps them and 2
  // deletes just the first. Without it both go, even though the answer is set to 1.
  for (const Case& c : {Case{movie_flag::kAskOnCancel, 0, {3, 4, 5}}, Case{movie_flag::kAskOnCancel, 1, {1, 2, 3, 4, 5}},
                        Case{movie_flag::kAskOnCancel, 2, {2, 3, 4, 5}}, Case{0, 1, {3, 4, 5}}}) {
    AbortState = 0;
    RecordingWriter w;
    w.SetServices(&services);
    MovieSettings s = Settings(1.0f, 10);
    s.flags = c.flags;
    w.cancelAfter = 2;
    monitor.answer = c.answer;
    // The names of frames 1..5 exist before the run ends.
    MovieSettings probe = s;
    // The short duration gives namer the same output name without rendering a frame.
    probe.duration = 0.05f;
    RecordingWriter namer;
    namer.SetServices(&services);
    namer.RenderMovie(nullptr, &probe);
    // WriteFrame creates no files here, so the test makes them. Files 3 to 5 lie beyond the
    // stopped run and must survive.
    for (int n = 1; n <= 5; ++n) std::ofstream(HostFileName(namer.FrameName(n, false).c_str())) << "x";
    EXPECT_EQ(w.RenderMovie(&monitor, &s), 1);
    std::vector<int> kept;
    for (int n = 1; n <= 5; ++n) {
      if (std::filesystem::exists(HostFileName(namer.FrameName(n, false).c_str()))) kept.push_back(n);
    }
    EXPECT_EQ(kept, c.kept) << c.flags << " " << c.answer;
    // Removes the leftovers so that the next case starts from an empty set.
    namer.DeleteTempFrames(1, 5);
  }
}

TEST_F(MovieWriterTest, EightBitRouteBuildsOnePaletteAndLeavesNoTemporaryFrames) {
  MovieSettings s = Settings(0.5f, 10);
  s.colourDepth = 8;
  s.paletteSize = 64;
  s.leadIn = 0.2f;
  s.tail = 0.1f;
  ASSERT_EQ(writer.RenderMovie(&monitor, &s), 0);
  // Two lead-in copies count 0 and 1, then the five frames count from 0 to 4 and one tail copy
  // follows as 5.
  EXPECT_EQ(writer.Indices(), (std::vector<int>{0, 1, 0, 1, 2, 3, 4, 5}));
  for (int code : writer.formats) EXPECT_EQ(code, pixel_code::kIndexed8);
  EXPECT_EQ(std::count(monitor.messages.begin(), monitor.messages.end(), 2), 5);
  // File numbers start at 1, so this covers the five frames and one number past them.
  for (int n = 1; n <= 6; ++n) EXPECT_FALSE(std::filesystem::exists(HostFileName(writer.FrameName(n, true).c_str())));
  EXPECT_EQ(MovieFrameCounter, 5);

  AbortState = 0;
  RecordingWriter failing;
  failing.SetServices(&services);
  failing.failAt = 2;
  EXPECT_EQ(failing.RenderMovie(&monitor, &s), 1);
  // Temporary frames must also be gone when writing stops at the second frame.
  for (int n = 1; n <= 6; ++n) EXPECT_FALSE(std::filesystem::exists(HostFileName(failing.FrameName(n, true).c_str())));
}

TEST_F(MovieWriterTest, KeptFramesWaitForTheCallerAndGoWithTheWriter) {
  MovieSettings s = Settings(0.3f, 10);
  s.colourDepth = 8;
  s.paletteSize = 16;
  std::string third;
  {
    // The inner scope ends the writer's life before the last check, while the path in third
    // outlives it.
    RecordingWriter keeper;
    keeper.SetServices(&services);
    s.keepFrames = 1;
    ASSERT_EQ(keeper.RenderMovie(&monitor, &s), 0);
    // With keepFrames set, RenderMovie stops at the temporary files; the frames are written only
    // when EncodeFrames is called.
    EXPECT_TRUE(keeper.written.empty());
    third = HostFileName(keeper.FrameName(3, true).c_str());
    EXPECT_TRUE(std::filesystem::exists(third));
    EXPECT_EQ(keeper.EncodeFrames(&monitor, 16), 0);
    EXPECT_EQ(keeper.Indices(), (std::vector<int>{0, 1, 2}));
    // Encoding does not use up the files; destroying the writer removes them.
    EXPECT_TRUE(std::filesystem::exists(third));
  }
  EXPECT_FALSE(std::filesystem::exists(third));
}

}  // namespace
