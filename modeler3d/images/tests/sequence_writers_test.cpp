/*
 * Renders short movies through the GIF writer and the numbered-picture writer, lets outside
 * programs decode the files, and compares the result with the frames the writers were handed.
 * Capturing sits between RenderMovie and a writer and copies a frame before passing it on, so the
 * expected pixels come from the same run as the file. The files go to one shared folder, each test
 * using its own file names. AbortState is cleared before rendering because it is global to the
 * process.
 */
#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <filesystem>
#include <string>
#include <vector>

#include "external_tools.h"
#include "images/host_files.h"
#include "images/scene_context.h"
#include "images/picture_file.h"
#include "images/sequence_writers.h"
#include "movie_fakes.h"
#include "test_files.h"

namespace {

// Keeps every frame a writer is handed, as RGB rows top to bottom.
template <typename Writer>
class Capturing : public Writer {
 public:
  // The copy is taken before the real writer runs, so it shows the frame as it was handed over.
  // The call names Writer:: because a plain virtual call would come back here without end.
  int WriteFrame(ImageBase* frame, const MovieSettings* settings, int index) override {
    Keep(frame);
    return Writer::WriteFrame(frame, settings, index);
  }
  int WriteLeadIn(ImageBase* frame, const MovieSettings* settings) override {
    // The GIF writer stores one more picture when the lead-in is longer than zero, so that frame
    // belongs in the record. For another writer the branch is compiled out and nothing is kept.
    if constexpr (std::is_same_v<Writer, GifMovieWriter>) {
      if (settings->leadIn > 0.0f) Keep(frame);
    }
    return Writer::WriteLeadIn(frame, settings);
  }
  int WriteTail(ImageBase* frame, const MovieSettings* settings, int count) override {
    // The same rule for the tail: a GIF with a tail of zero gets no closing picture, so none is
    // recorded.
    if constexpr (std::is_same_v<Writer, GifMovieWriter>) {
      if (settings->tail > 0.0f) Keep(frame);
    }
    return Writer::WriteTail(frame, settings, count);
  }
  void Keep(ImageBase* frame) {
    int size[2];
    frame->GetSize(size);
    const PixelFormat rgba(pixel_code::kRgba32);
    std::vector<uint8_t> row(static_cast<size_t>(size[0]) * 4);
    std::vector<uint8_t> rgb;
    for (int y = 0; y < size[1]; ++y) {
      // Pixels are read through the pointer GetRow answers, not through row directly, so it does
      // not matter where the answered row lies.
      const uint8_t* p = frame->GetRow(row.data(), y, &rgba);
      // The bytes of a pixel lie as blue, green, red, alpha; taking 2, 1, 0 gives RGB and drops
      // alpha. A 24 by 16 frame becomes 1152 bytes.
      for (int x = 0; x < size[0]; ++x) rgb.insert(rgb.end(), {p[x * 4 + 2], p[x * 4 + 1], p[x * 4]});
    }
    frames.push_back(rgb);
  }
  std::vector<std::vector<uint8_t>> frames;
};

// The folder is made under its host path but returned in the Windows form the writer takes.
// Callers append a file name directly, so the answer has to end in a separator. Calling it again
// for an existing folder does no harm.
std::string SequenceFolder() {
  std::filesystem::create_directories(ScratchPath("seq"));
  return WindowsFolderName(ScratchPath("seq"));
}

// 0.4 seconds at 15 frames a second gives the six frames that the GIF tests count on.
MovieSettings Settings(const std::string& name, int depth) {
  MovieSettings s;
  s.outputName = (SequenceFolder() + name).c_str();
  s.width = 24;
  s.height = 16;
  s.duration = 0.4f;
  s.end = 0.4f;
  s.frameRate = 15;
  s.colourDepth = depth;
  s.paletteSize = 256;
  return s;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed run
// it still answers whatever the output file holds, so the caller's comparison fails too.
std::string ToolOutput(const std::vector<std::string>& argv, const std::string& out) {
  EXPECT_EQ(RunTool(argv, out), 0) << argv[0];
  const auto bytes = ReadBytes(out);
  return std::string(bytes.begin(), bytes.end());
}

class GifMovieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A cancel state left over from another test could end the rendering early.
    AbortState = 0;
    services.movingSquare = true;
  }
  RecordingMovieServices services;
  RecordingMonitor monitor;
};

TEST_F(GifMovieTest, DelaysLoopAndChangedRectangles) {
  QND_REQUIRE_PROGRAMS("gifsicle", "identify", "convert");
  Capturing<GifMovieWriter> writer;
  writer.SetServices(&services);
  // The 3 comes back below as the loop count in the file.
  writer.SetOptions(0, 0, 3);
  MovieSettings s = Settings("anim.gif", 8);
  // Lead-in and tail each add a picture to the six frames, which makes the eight images expected
  // below.
  s.leadIn = 0.5f;
  s.tail = 0.3f;
  ASSERT_EQ(writer.RenderMovie(&monitor, &s), 0);
  const std::string path = ScratchPath("seq/anim.gif");
  const std::string info = ToolOutput({"gifsicle", "--info", path}, path + ".info");
  EXPECT_NE(info.find("8 images"), std::string::npos) << info;
  EXPECT_NE(info.find("loop count 3"), std::string::npos) << info;
  // Lead-in and first frame, the unchanged first frame as a 4x4 patch, the
  // changed rectangles of the moving square, the tail.
  EXPECT_EQ(ToolOutput({"identify", "-format", "%T %w %h %X %Y|", path}, path + ".id"),
            "50 24 16 +0 +0|6 4 4 +0 +0|6 11 10 +0 +0|6 11 10 +3 +2|6 11 10 +6 +4|6 11 10 +9 +6|"
            "6 11 8 +12 +8|30 4 4 +0 +0|");
  ASSERT_EQ(writer.frames.size(), 8u);
  std::vector<uint8_t> expected;
  for (const auto& f : writer.frames) expected.insert(expected.end(), f.begin(), f.end());
  // -coalesce rebuilds full frames from the patches, so the raw output is eight 24 by 16 RGB
  // pictures in a row, the same layout as the joined captures.
  ASSERT_EQ(RunTool({"convert", path, "-coalesce", "-depth", "8", "rgb:-"}, path + ".rgb"), 0);
  EXPECT_TRUE(ReadBytes(path + ".rgb") == expected);
}

TEST_F(GifMovieTest, TransparentBackgroundWritesWholeFrames) {
  QND_REQUIRE_PROGRAMS("identify");
  GifMovieWriter writer;
  writer.SetServices(&services);
  // The first argument asks for the transparent background; RenderMovie carries it into the
  // settings, which is checked below.
  writer.SetOptions(1, 0, 0);
  MovieSettings s = Settings("clear.gif", 8);
  ASSERT_EQ(writer.RenderMovie(&monitor, &s), 0);
  EXPECT_EQ(s.transparentBackground, 1);
  // The order matters: the background is saved before the transparency changes it and restored
  // last, so a render leaves it as it was.
  EXPECT_EQ(services.background, (std::vector<std::string>{"blend 0", "save", "transparency 993", "blend 1", "restore"}));
  EXPECT_EQ(writer.Histogram()->reserveBlack, 1);
  const std::string path = ScratchPath("seq/clear.gif");
  // Six full-size frames, none cut down to a changed rectangle as in the opaque movie.
  EXPECT_EQ(ToolOutput({"identify", "-format", "%w %h|", path}, path + ".id"), "24 16|24 16|24 16|24 16|24 16|24 16|");
}

TEST_F(GifMovieTest, RefusesFramesThatAreNotPaletted) {
  GifMovieWriter writer;
  MovieSettings s = Settings("never.gif", 24);
  ImageBuffer image;
  const PixelFormat rgba(pixel_code::kRgba32);
  image.Allocate(4, 4, &rgba, 1.0, 0);
  EXPECT_EQ(writer.WriteFrame(&image, &s, 0), codec_error::kFormatNotSupported);
  // The refusal has to come before the output file is created.
  EXPECT_FALSE(std::filesystem::exists(ScratchPath("seq/never.gif")));
}

// One picture type to try. The name serves both as file name stem and as test name, so it must be
// unique and hold only letters, digits or underscores.
struct Sequence {
  const char* name;
  int type;
  uint16_t code;
  int depth;
  const char* extension;
};

class PictureSequenceTest : public ::testing::TestWithParam<Sequence> {};

TEST_P(PictureSequenceTest, NumbersFromTheStartTimeAndDecodesToEachFrame) {
  QND_REQUIRE_PROGRAMS("convert");
  const Sequence q = GetParam();
  AbortState = 0;
  RecordingMovieServices services;
  services.movingSquare = true;
  RecordingMonitor monitor;
  Capturing<PictureSequenceWriter> writer;
  writer.SetServices(&services);
  writer.SetFormat(q.type, PackedPixelFormat(q.code), 0, q.extension);
  MovieSettings s = Settings(std::string(q.name) + "." + q.extension, q.depth);
  // The range lies inside a longer movie. Start 2.0 s at 15 frames a second is 30 frames in, and
  // numbers count from one, so the first file is 31. The 0.2 s range gives three frames, 31 to 33,
  // and leaves 34 as the next number.
  s.duration = 3.0f;
  s.start = 2.0f;
  s.end = 2.2f;
  ASSERT_EQ(writer.RenderMovie(&monitor, &s), 0);
  ASSERT_EQ(writer.frames.size(), 3u);
  EXPECT_EQ(writer.NextNumber(), 34);
  for (int i = 0; i < 3; ++i) {
    // Numbers are padded to four digits, as in tga0031.tga.
    const std::string path = ScratchPath("seq/" + std::string(q.name) + "00" + std::to_string(31 + i) + "." + q.extension);
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    // -auto-orient turns the picture upright if the file stores its rows in another order, since
    // the captured frames run top to bottom.
    ASSERT_EQ(RunTool({"convert", path, "-auto-orient", "-depth", "8", "rgb:-"}, path + ".rgb"), 0);
    EXPECT_TRUE(ReadBytes(path + ".rgb") == writer.frames[static_cast<size_t>(i)]) << path;
  }
  // A file 0030 would mean that numbering began at zero.
  EXPECT_FALSE(std::filesystem::exists(ScratchPath("seq/" + std::string(q.name) + "0030." + q.extension)));
}

// Depth and pixel code go together: 24-bit colour for TGA and BMP, palette indices for GIF.
INSTANTIATE_TEST_SUITE_P(Types, PictureSequenceTest,
                         testing::Values(Sequence{"tga", picture_type::kTga, pixel_code::kRgb24, 24, "tga"},
                                         Sequence{"bmp", picture_type::kBmp, pixel_code::kRgb24, 24, "bmp"},
                                         Sequence{"gif", picture_type::kGif, pixel_code::kIndexed8, 8, "gif"}),
                         [](const testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

}  // namespace
