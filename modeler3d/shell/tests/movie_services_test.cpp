// The movie pass on the program's own movie services: the bevelled word
// "Hello" turning for one second at 10 frames a second, 64 x 48, in every
// movie type, and of an area of the frame, each file judged by ffprobe or
// ImageMagick.
#include <gtest/gtest.h>

#include <qndtest/outside_tools.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../../output/tests/movie_pass_fixture.h"
#include "animation/frame_rate.h"
#include "animation/recording.h"
#include "images/host_files.h"
#include "program_scene_fixture.h"
#include "render/devices/compressor_choice.h"

namespace fs = std::filesystem;

namespace {

using qndtest::CommandOutput;

constexpr int kMovieWidth = 64, kMovieHeight = 48, kRate = 10;

class MovieServicesTest : public ProgramSceneTest {
 protected:
  void SetUp() override {
    ProgramSceneTest::SetUp();
    root_ = TempPath("movies");
    fs::create_directories(root_);
    folder_ = WindowsFolderName(root_);
    ASSERT_FALSE(folder_.empty());
    const std::int16_t group = Type("Hello");
    ASSERT_GE(group, 0);
    LightTheText();
    ASSERT_EQ(ApplyBevelToSelection(Bevel(), 1, 1), 1);
    ASSERT_NO_FATAL_FAILURE(SpinHalfTurn(group));
    // Playback starts every object from its start state: the still ones
    // start where they stand.
    ASSERT_EQ(AnimSnapshotCreateCameras(kSnapshotA), 1);
    ASSERT_EQ(AnimSnapshotCreateLights(kSnapshotA), 1);
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h)
      if (static_cast<std::int16_t>(h) != group) AnimSnapshotObject(static_cast<std::int16_t>(h));
    TheSelectionManager().Reset();
  }
  void TearDown() override {
    fs::remove_all(root_);
    AnimReset();
    Animation = AnimState{};
    AnimationModeFlag = 0;
    ProgramSceneTest::TearDown();
  }

  // The movie of the type under the name (of the area of the frame when
  // given), kept by the window when it has one.
  int Make(int type, const std::string& name, int depth, int formatCode, MovieOutputSettings* compressors = nullptr,
           const Rect& area = {}) {
    host_ = std::make_unique<RecordingPassHost>(&context->Services().movies);
    MovieJob job = MovieJobFor(type, folder_ + name, kMovieWidth, kMovieHeight, kRate, depth);
    job.request.area = area;
    job.formatCode = formatCode;
    job.compressors = compressors;
    job.options.plays = 3;
    return RenderMoviePass(*host_, job);
  }
  std::string Host(const std::string& name) const { return (fs::path(root_) / name).string(); }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string Probe(const std::string& path) {
    return CommandOutput("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                         "stream=codec_name,width,height,r_frame_rate,nb_read_frames:format=format_name "
                         "-of default=nw=1 '" + path + "'");
  }

  std::unique_ptr<RecordingPassHost> host_;
  std::string root_;
  std::string folder_;
};

TEST_F(MovieServicesTest, AviMoviesAreRawOrRunLengthFramesOfTheTurningWord) {
  QND_REQUIRE_PROGRAMS("ffprobe", "ffmpeg");
  MovieOutputSettings compressors;
  FindDefaultCompressors(&compressors, &compressors.state8, &compressors.state24);
  struct Case {
    int depth;
    const char* codec;
  };
  for (const Case c : {Case{24, "rawvideo"}, Case{8, "msrle"}}) {
    SCOPED_TRACE(c.depth);
    // Without "cvid" and "MSVC" a 24-bit movie is uncompressed.
    if (c.depth == 24) compressors.compressor24 = CompressorSettings{};
    ASSERT_EQ(Make(kMovieAvi, "spin.avi", c.depth, 0, &compressors), 0);
    // The movie's rate and the renderer's busy state go with the movie.
    EXPECT_EQ(GetFramesPerSecond(), kStandardFramesPerSecond);
    EXPECT_EQ(RendererBusyFlag, 0);
    RecordingMovieWindow& window = *host_->window;
    const std::string temporary = HostFileName(window.temporaryPath.c_str());
    EXPECT_EQ(fs::path(temporary).filename().string().substr(0, 2), "ZZ");
    EXPECT_TRUE(Files().empty());
    ASSERT_TRUE(window.Keep());
    EXPECT_EQ(Probe(Host("spin.avi")), std::string("codec_name=") + c.codec +
                                           "\nwidth=64\nheight=48\nr_frame_rate=10/1\nnb_read_frames=10\n"
                                           "format_name=avi\n");
    // The word turns: the first and the last frame differ.
    const std::string frames = CommandOutput("ffmpeg -v error -i '" + Host("spin.avi") +
                                             "' -f framemd5 - | grep -v '^#' | cut -d, -f6 | sort -u | wc -l");
    EXPECT_GE(std::stoi(frames), 5);
    fs::remove(Host("spin.avi"));
  }
}

TEST_F(MovieServicesTest, AnAnimatedGifPlaysItsCountAndRewritesWithFewerColours) {
  QND_REQUIRE_PROGRAMS("identify");
  ASSERT_EQ(Make(kMovieAnimatedGif, "spin.gif", 8, 0), 0);
  RecordingMovieWindow& window = *host_->window;
  ASSERT_TRUE(window.rewriter);
  // The window writes the movie at its colour count before it plays it.
  ASSERT_EQ(window.rewriter->Rewrite(nullptr, 256), 0);
  const std::string temporary = HostFileName(window.temporaryPath.c_str());
  EXPECT_EQ(CommandOutput("identify -format '%W %H\\n' '" + temporary + "' | sort -u"), "64 48\n");
  EXPECT_EQ(CommandOutput("identify '" + temporary + "' | wc -l"), "10\n");
  // The NETSCAPE block's loop count is the plays less one.
  const std::vector<char> bytes = FileBytes(temporary);
  const std::string text(bytes.begin(), bytes.end());
  const size_t netscape = text.find("NETSCAPE2.0");
  ASSERT_NE(netscape, std::string::npos);
  EXPECT_EQ(text.substr(netscape + 11, 5), std::string("\x03\x01\x02\x00\x00", 5));

  ASSERT_EQ(window.rewriter->Rewrite(nullptr, 16), 0);
  EXPECT_EQ(CommandOutput("identify '" + temporary + "' | wc -l"), "10\n");
  const std::string colours = CommandOutput("identify -format '%k\\n' '" + temporary + "'");
  for (size_t at = 0; at < colours.size();) {
    const size_t end = colours.find('\n', at);
    EXPECT_LE(std::stoi(colours.substr(at, end - at)), 16);
    at = end + 1;
  }
  ASSERT_TRUE(window.Keep());
  EXPECT_EQ(Files(), std::vector<std::string>{"spin.gif"});
}

TEST_F(MovieServicesTest, AnFlcMovieHoldsItsTenFrames) {
  QND_REQUIRE_PROGRAMS("ffprobe");
  ASSERT_EQ(Make(kMovieFlc, "spin.flc", 8, 0), 0);
  RecordingMovieWindow& window = *host_->window;
  EXPECT_NE(std::find(window.calls.begin(), window.calls.end(), "play cached"), window.calls.end());
  ASSERT_TRUE(window.Keep());
  const std::string probe = Probe(Host("spin.flc"));
  EXPECT_NE(probe.find("codec_name=flic\nwidth=64\nheight=48\n"), std::string::npos) << probe;
  // The ten frames, the last one's repeat and the ring frame back to the first.
  EXPECT_NE(probe.find("nb_read_frames=12\n"), std::string::npos) << probe;
  EXPECT_NE(probe.find("format_name=flic"), std::string::npos) << probe;
}

TEST_F(MovieServicesTest, SequencesAreNumberedPicturesUnderTheChosenName) {
  QND_REQUIRE_PROGRAMS("identify");
  struct Case {
    int type;
    const char* extension;
    int depth;
    int formatCode;
    const char* identified;
  };
  const Case cases[] = {
      {kMovieTgaSequence, "tga", 24, 0x10004, "TGA 64x48 8 DirectClass sRGB "},
      {kMovieBmpSequence, "bmp", 8, 0x10011, "BMP3 64x48 8 PseudoClass sRGB "},
      {kMovieGifSequence, "gif", 8, 0x10011, "GIF 64x48 8 PseudoClass sRGB "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extension);
    ASSERT_EQ(Make(c.type, std::string("logo0001.") + c.extension, c.depth, c.formatCode), 0);
    std::vector<std::string> expected;
    for (int n = 1; n <= 10; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "logo%04d.%s", n, c.extension);
      expected.push_back(name);
    }
    ASSERT_EQ(Files(), expected);
    for (const std::string& name : expected) {
      EXPECT_EQ(CommandOutput("identify -format '%m %wx%h %z %r' '" + Host(name) + "'"), c.identified) << name;
    }
    EXPECT_NE(CommandOutput("compare -metric AE '" + Host(expected.front()) + "' '" + Host(expected.back()) +
                            "' null: 2>&1"),
              "0");
    for (const std::string& name : expected) fs::remove(Host(name));
  }
}

TEST_F(MovieServicesTest, AMovieOfAnAreaHoldsThatPartOfEachWholeFrame) {
  QND_REQUIRE_PROGRAMS("identify", "convert", "compare", "ffprobe");
  const Rect part{9, 7, 45, 33};
  const std::string crop = "36x26+9+7";
  ASSERT_EQ(Make(kMovieTgaSequence, "full0001.tga", 24, 0x10004), 0);
  ASSERT_EQ(Make(kMovieTgaSequence, "part0001.tga", 24, 0x10004, nullptr, part), 0);
  // The window shows the frames at the area's size.
  EXPECT_NE(std::find(host_->calls.begin(), host_->calls.end(), "open 36x26 kind 5"), host_->calls.end());
  for (int n = 1; n <= 10; ++n) {
    char number[8];
    std::snprintf(number, sizeof number, "%04d", n);
    const std::string whole = Host("full" + std::string(number) + ".tga");
    const std::string area = Host("part" + std::string(number) + ".tga");
    EXPECT_EQ(CommandOutput("identify -format '%wx%h' '" + area + "'"), "36x26") << n;
    const std::string cut = Host("cut.ppm");
    CommandOutput("convert '" + whole + "' -auto-orient -crop " + crop + " +repage '" + cut + "'");
    // A cut of one colour would match a frame of any part.
    EXPECT_GT(std::stoi(CommandOutput("identify -format '%k' '" + cut + "'")), 2) << n;
    EXPECT_EQ(
        CommandOutput("convert '" + area + "' -auto-orient ppm:- | compare -metric AE '" + cut + "' - null: 2>&1"), "0")
        << n;
  }
  for (const std::string& name : Files()) fs::remove(Host(name));

  MovieOutputSettings compressors;
  ASSERT_EQ(Make(kMovieAvi, "part.avi", 24, 0, &compressors, part), 0);
  ASSERT_TRUE(host_->window->Keep());
  EXPECT_EQ(Probe(Host("part.avi")),
            "codec_name=rawvideo\nwidth=36\nheight=26\nr_frame_rate=10/1\nnb_read_frames=10\nformat_name=avi\n");
}

}  // namespace
