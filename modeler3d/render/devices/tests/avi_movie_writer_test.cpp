// The AVI movie writer: its compression options, frame format and frame
// conversion, and whole movies rendered through the frame loop, judged by
// ffprobe and ffmpeg.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "external_tools.h"
#include "images/host_files.h"
#include "images/image_buffer.h"
#include "images/palette.h"
#include "images/scene_context.h"
#include "movie_fakes.h"
#include "render/background.h"
#include "render/devices/avi_movie_writer.h"

namespace avi_writer_test {

constexpr uint32_t kMrle = mmioFOURCC('M', 'R', 'L', 'E');

// The area covers the whole picture, while the name, duration, end, lead-in and tail keep the
// defaults of MovieSettings. A test that renders has to set at least the name, duration and end
// itself.
MovieSettings Output(int width, int height, int depth) {
  MovieSettings s;
  s.width = width;
  s.height = height;
  s.area = Rect{0, 0, width, height};
  s.colourDepth = depth;
  s.frameRate = 15;
  return s;
}

// Reads four bytes at an offset as a little-endian number, so 28 00 00 00 in hex gives 40. The top
// byte is widened to unsigned before the shift because a value of 0x80 or more would not fit a
// signed int. The caller must make sure that four bytes are there.
uint32_t Four(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// The expected bottom-up rows of render n of the recording services.
std::vector<uint8_t> RenderRows(int width, int height, int n) {
  // Rows are padded up to a multiple of 4 bytes: a width of 3 gives 9 + 3 = 12, and 12 stays 12,
  // while a width of 4 gives 15, cut back to 12. The padding keeps the zeros from the vector's
  // construction, so the writer's padding has to be zero too for a comparison to hold.
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  std::vector<uint8_t> rows(stride * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    // The top row goes last: with height 4, row 0 is written at stored row 3 and row 3 at stored
    // row 0.
    uint8_t* out = rows.data() + static_cast<size_t>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      // Bytes go blue, green, red. Green rises and red falls with n, so each render has its own
      // colours and a repeated or swapped frame shows up in the comparison.
      out[3 * x] = RecordingMovieServices::Blue(x, y, n);
      out[3 * x + 1] = static_cast<uint8_t>(n);
      out[3 * x + 2] = static_cast<uint8_t>(200 - n);
    }
  }
  return rows;
}

// What ffmpeg gives for render n as top-down bgr24 rows without padding.
std::vector<uint8_t> DecodedRender(int width, int height, int n) {
  // Same colours as RenderRows, but in the layout of raw bgr24 output: the top row first and no
  // padding. Frames can therefore be joined end to end and compared with the decoder's output in
  // one step.
  std::vector<uint8_t> out;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      out.push_back(RecordingMovieServices::Blue(x, y, n));
      out.push_back(static_cast<uint8_t>(n));
      out.push_back(static_cast<uint8_t>(200 - n));
    }
  }
  return out;
}

// An existing folder is no error for create_directories, so the tests can share it and call this
// repeatedly.
std::string Folder() {
  const std::string host = ScratchPath("avi-writer");
  std::filesystem::create_directories(host);
  return host;
}

// Every frame of the movie as top-down bgr24, by ffmpeg.
std::vector<uint8_t> FfmpegFrames(const std::string& movie) {
  // The decoder writes raw frames to its standard output, and they are read back from this file. A
  // failed run gives an empty vector, which cannot equal the non-empty frames a test expects.
  const std::string out = movie + ".bgr";
  if (RunTool({"ffmpeg", "-v", "error", "-i", movie, "-f", "rawvideo", "-pix_fmt", "bgr24", "-"}, out) != 0) return {};
  return ReadBytes(out);
}

std::string Probe(const std::string& movie) {
  // The tool's exit code is not looked at: the caller compares the whole text, so a probe that
  // fails shows as a mismatch there. The -count_frames option makes the tool decode and count the
  // frames rather than rely on the header.
  const std::string out = movie + ".probe";
  RunTool({"ffprobe", "-v", "error", "-select_streams", "v:0", "-count_frames", "-show_entries",
           "stream=codec_name,width,height,r_frame_rate,nb_read_frames", "-of", "default=nw=1", movie},
          out);
  const std::vector<uint8_t> text = ReadBytes(out);
  return std::string(text.begin(), text.end());
}

// The flags of every idx1 entry.
std::vector<uint32_t> IndexFlags(const std::vector<uint8_t>& file) {
  std::vector<uint32_t> flags;
  // Walks the top-level chunks of the RIFF file, starting after the 12 bytes of RIFF, size and
  // form type. A LIST chunk is stepped over as a whole, so only an idx1 chunk at the top level is
  // found; without one the result is empty.
  for (size_t at = 12; at + 8 <= file.size();) {
    const uint32_t size = Four(file, at + 4);
    if (Four(file, at) == mmioFOURCC('i', 'd', 'x', '1')) {
      // An index entry has 16 bytes: chunk id, flags, offset and size, hence the flags at e + 4. A
      // partial entry at the end of the chunk is not read.
      for (size_t e = at + 8; e + 16 <= at + 8 + size; e += 16) flags.push_back(Four(file, e + 4));
      break;
    }
    // Chunks start at even offsets, so an odd size is followed by one pad byte: size 5 moves on by
    // 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return flags;
}

// The writer is given a pointer to the services, so they are declared first: members are destroyed
// in reverse order and the services outlast the writer.
class AviWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // AbortState is global. It is cleared before and after each test so that a stop left by one
    // run cannot end the next one early.
    AbortState = 0;
    writer.SetServices(&services);
  }
  void TearDown() override { AbortState = 0; }
  RecordingMovieServices services;
  AviMovieWriter writer;
};

TEST_F(AviWriterTest, CompressionFlagsFollowTheKeyFrameAndDataRateChoices) {
  struct Case {
    uint32_t keyFrames, dataRate, flags;
  };
  // The flags add up from 8, which is set in each case, 4 when a key frame interval is given and 2
  // when a data rate is given: 15 and 300 together give 8 + 4 + 2 = 14.
  for (const Case& c : {Case{0, 0, 8}, Case{15, 0, 12}, Case{0, 300, 10}, Case{15, 300, 14}}) {
    CompressorSettings s{};
    s.handler = kMrle;
    s.quality = 7500;
    s.keyFrameRate = c.keyFrames;
    s.dataRate = c.dataRate;
    ASSERT_EQ(writer.SetCompressor(&s, nullptr, 1), 0);
    const AVICOMPRESSOPTIONS& o = writer.StreamState().options;
    EXPECT_EQ(o.dwFlags, c.flags) << c.keyFrames << " " << c.dataRate;
    EXPECT_EQ(o.fccType, static_cast<DWORD>(streamtypeVIDEO));
    EXPECT_EQ(o.fccHandler, kMrle);
    EXPECT_EQ(o.dwKeyFrameEvery, c.keyFrames);
    EXPECT_EQ(o.dwQuality, 7500u);
    // The setting counts thousands of bytes per second, so 300 becomes 300000 in the options.
    EXPECT_EQ(o.dwBytesPerSecond, c.dataRate * 1000);
    EXPECT_EQ(o.lpParms, nullptr);
  }
  EXPECT_EQ(writer.SetCompressor(nullptr, nullptr, 1), 9);

  CompressorSettings huge{};
  // Multiplied by 1000 this rate would overflow 32 bits and come out as some smaller number, so
  // the writer has to hold it at the largest value instead.
  huge.dataRate = 0xFFFFFFFFu;
  CompressorState state{1, 2, 3};
  huge.stateSize = 3;
  ASSERT_EQ(writer.SetCompressor(&huge, &state, 1), 0);
  EXPECT_EQ(writer.StreamState().options.dwBytesPerSecond, 0xFFFFFFFFu) << "held below the wrap";
  // The options point into the caller's state block instead of holding a copy. The block must stay
  // alive and keep its size for as long as the options are in use.
  EXPECT_EQ(writer.StreamState().options.lpParms, state.data());
  EXPECT_EQ(writer.StreamState().options.cbParms, 3u);
}

TEST_F(AviWriterTest, BitmapFormatCountsPaddedRowsAndThePalettesColours) {
  std::vector<uint8_t> bi;
  EXPECT_FALSE(writer.MakeBitmapInfo(nullptr, &bi, nullptr));
  // A width of 3 makes the padding visible, since 9 bytes of pixels are no multiple of 4. The
  // checks below read the header by its byte offsets: size at 0, width at 4, height at 8, image
  // size at 20 and colours used at 32. The positive height means rows stored from the bottom up.
  const MovieSettings s24 = Output(3, 243, 24);
  ASSERT_TRUE(writer.MakeBitmapInfo(&s24, &bi, nullptr));
  ASSERT_EQ(bi.size(), 40u);
  EXPECT_EQ(Four(bi, 0), 40u);
  EXPECT_EQ(Four(bi, 4), 3u);
  EXPECT_EQ(Four(bi, 8), 243u);
  // The number of planes and the bits per pixel are 16-bit fields, so Four would read both at
  // once.
  EXPECT_EQ(bi[12] | bi[13] << 8, 1);
  EXPECT_EQ(bi[14] | bi[15] << 8, 24);
  EXPECT_EQ(Four(bi, 20), 12u * 243u) << "rows of 9 bytes are stored as 12";
  EXPECT_EQ(Four(bi, 32), 0u);
  EXPECT_FALSE(writer.MakeBitmapInfo(&s24, nullptr, nullptr));

  PaletteRef palette = PaletteRef::Make(0);
  // The fourth byte is 9 on purpose: in the bitmap's colour table it is reserved and has to come
  // out as 0. Three colours of 4 bytes follow the 40-byte header, 52 bytes in all.
  PaletteEntry entries[3] = {{1, 2, 3, 9}, {4, 5, 6, 9}, {7, 8, 9, 9}};
  palette->SetEntries(3, entries);
  const MovieSettings s8 = Output(5, 2, 8);
  ASSERT_TRUE(writer.MakeBitmapInfo(&s8, &bi, palette.get()));
  ASSERT_EQ(bi.size(), 40u + 12u);
  EXPECT_EQ(Four(bi, 20), 8u * 2u);
  EXPECT_EQ(Four(bi, 32), 3u);
  EXPECT_EQ(Four(bi, 36), 3u);
  EXPECT_EQ(std::vector<uint8_t>(bi.begin() + 40, bi.end()),
            (std::vector<uint8_t>{1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0}));
}

TEST_F(AviWriterTest, FramesBecomeBottomUpPaddedRowsOfTheMoviesDepth) {
  const MovieSettings s = Output(3, 4, 24);
  ImageBuffer frame;
  const PixelFormat rgba(pixel_code::kRgba32);
  frame.Allocate(3, 4, &rgba, 1.0, 0);
  // The first render has number 0 and fills a 32-bit picture. GetFrameBits then has to drop the
  // fourth byte, turn the rows over and pad them to match RenderRows for n = 0.
  services.RenderFrame(0, 0, s.area, 3, 4, &frame, nullptr);
  int size = 0;
  const uint8_t* bits = writer.GetFrameBits(&frame, &s, &size);
  ASSERT_NE(bits, nullptr);
  ASSERT_EQ(size, 12 * 4);
  EXPECT_EQ(std::vector<uint8_t>(bits, bits + size), RenderRows(3, 4, 0));

  struct Refused {
    const char* why;
    uint16_t code;
    int depth;
    int width;
  };
  // Each case breaks one condition: the picture's depth must suit the movie's and its width must
  // reach the output's. The size starts at -1 to show that a refusal leaves it untouched.
  for (const Refused& r : {Refused{"an 8-bit picture for a 24-bit movie", pixel_code::kIndexed8, 24, 3},
                           Refused{"a 16-bit picture", pixel_code::kRgb555, 24, 3},
                           Refused{"a 32-bit picture for an 8-bit movie", pixel_code::kRgba32, 8, 3},
                           Refused{"a picture narrower than the output", pixel_code::kRgba32, 24, 2}}) {
    ImageBuffer other;
    const PixelFormat format(r.code);
    other.Allocate(r.width, 4, &format, 1.0, 0);
    const MovieSettings out = Output(3, 4, r.depth);
    size = -1;
    EXPECT_EQ(writer.GetFrameBits(&other, &out, &size), nullptr) << r.why;
    EXPECT_EQ(size, -1) << r.why;
  }
}

TEST_F(AviWriterTest, AMovieOf243RowsIsProbedAndDecodedAsWritten) {
  QND_REQUIRE_PROGRAMS("ffmpeg", "ffprobe");
  const std::string movie = Folder() + "/rows243.avi";
  MovieSettings s = Output(3, 243, 24);
  s.outputName = movie.c_str();
  // At 15 frames a second 0.2 s makes 3 frames, while the lead-in of 0.5 s makes 7.5, of which 7
  // are written.
  s.duration = 0.2f;
  s.end = 0.2f;
  s.leadIn = 0.5f;
  s.tail = 0.2f;
  CompressorSettings uncompressed{};
  ASSERT_EQ(writer.SetCompressor(&uncompressed, nullptr, 1), 0);

  AVISTREAMINFOA info{};
  // Opened once without rendering, only to read the stream's header while the stream exists. It
  // must be closed again before RenderMovie makes the same file anew.
  ASSERT_EQ(writer.OpenOutput(&s), 0);
  ASSERT_EQ(AVIStreamInfo(writer.StreamState().stream, &info, sizeof info), AVIERR_OK);
  // 243 is cut down to 240 in the frame rectangle only. The buffer size below and the probed
  // height still count all 243 rows.
  EXPECT_EQ(info.rcFrame.bottom, 240) << "the frame rectangle's height is a multiple of 4";
  EXPECT_EQ(info.rcFrame.right, 3);
  EXPECT_EQ(info.dwSuggestedBufferSize, 12u * 243u);
  EXPECT_EQ(info.dwRate, 15u);
  EXPECT_EQ(info.dwScale, 1u);
  writer.CloseOutput(&s);

  ASSERT_EQ(writer.RenderMovie(nullptr, &s), 0);
  // Just the 3 frames of the movie itself are rendered; lead-in and tail repeat a frame already
  // made.
  ASSERT_EQ(services.areas.size(), 3u);
  EXPECT_EQ(writer.NextFramePosition(), 13) << "7 lead-in, 3 frames, 3 tail";
  EXPECT_EQ(Probe(movie), "codec_name=rawvideo\nwidth=3\nheight=243\nr_frame_rate=15/1\nnb_read_frames=13\n");

  std::vector<uint8_t> expected;
  // Render 0 appears 7 times as lead-in and once as the first frame, then come renders 1 and 2,
  // and render 2 is repeated 3 times as tail: 13 frames.
  for (const int n : {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 2, 2, 2}) {
    const std::vector<uint8_t> frame = DecodedRender(3, 243, n);
    expected.insert(expected.end(), frame.begin(), frame.end());
  }
  EXPECT_TRUE(FfmpegFrames(movie) == expected) << "ffmpeg's frames differ from ours";
  const std::vector<uint32_t> flags = IndexFlags(ReadBytes(movie));
  EXPECT_EQ(flags, std::vector<uint32_t>(13, AVIIF_KEYFRAME)) << "every full frame is a key frame, marked 0x10";
}

// Keeps every 8-bit frame it writes with the movie's palette.
class PaletteRecordingWriter : public AviMovieWriter {
 public:
  // Looks each index up in the movie's palette and keeps the colours as blue, green, red from the
  // top row down, the layout FfmpegFrames returns. The frame then goes to the base class, which
  // does the actual writing.
  int WriteFrame(ImageBase* frame, const MovieSettings* settings, int index) override {
    int size[2];
    frame->GetSize(size);
    PixelFormat format;
    frame->GetPixelFormat(&format);
    std::vector<uint8_t> looked;
    std::vector<uint8_t> row(static_cast<size_t>(size[0]));
    for (int y = 0; y < size[1]; ++y) {
      // The pixels are read through the returned pointer, not from the row buffer that was passed
      // in.
      const uint8_t* indices = frame->GetRow(row.data(), y, &format);
      for (int x = 0; x < size[0]; ++x) {
        const PaletteEntry& e = MoviePalette()->entries[indices[x]];
        looked.insert(looked.end(), {e.blue, e.green, e.red});
      }
    }
    frames.insert(frames.end(), looked.begin(), looked.end());
    return AviMovieWriter::WriteFrame(frame, settings, index);
  }
  std::vector<uint8_t> frames;
};

TEST_F(AviWriterTest, EightBitMoviesDecodeToOurPaletteLookUps) {
  QND_REQUIRE_PROGRAMS("ffmpeg");
  struct Case {
    const char* name;
    uint32_t handler;
    uint32_t keyFrames;
    std::vector<uint32_t> keys;
  };
  // Without a compressor each of the 5 frames is a key frame. With an interval of 3, frames 0 and
  // 3 are key frames and the others are stored as changes, so their flags are 0.
  const Case cases[] = {
      {"full.avi", 0, 0, std::vector<uint32_t>(5, AVIIF_KEYFRAME)},
      {"mrle.avi", kMrle, 3, {AVIIF_KEYFRAME, 0, 0, AVIIF_KEYFRAME, 0}},
  };
  for (const Case& c : cases) {
    RecordingMovieServices moving;
    moving.movingSquare = true;
    PaletteRecordingWriter w;
    w.SetServices(&moving);
    const std::string movie = Folder() + "/" + c.name;
    // 37 pixels of one byte need 3 bytes of padding to reach 40, and 29 rows are an odd number, so
    // a slip in stride or height shifts the decoded picture.
    MovieSettings s = Output(37, 29, 8);
    s.outputName = (WindowsFolderName(Folder()) + c.name).c_str();
    s.duration = 5.0f / 15.0f;
    s.end = s.duration;
    s.paletteSize = 256;
    CompressorSettings choice{};
    choice.handler = c.handler;
    choice.keyFrameRate = c.keyFrames;
    ASSERT_EQ(w.SetCompressor(&choice, nullptr, 1), 0);
    ASSERT_EQ(w.RenderMovie(nullptr, &s), 0) << c.name;
    // Checked first so that two empty results cannot pass as equal below.
    ASSERT_EQ(w.frames.size(), 5u * 37u * 29u * 3u) << c.name;
    EXPECT_TRUE(FfmpegFrames(movie) == w.frames) << c.name << ": ffmpeg's frames differ from our look-ups";
    EXPECT_EQ(IndexFlags(ReadBytes(movie)), c.keys) << c.name;
  }
}

TEST_F(AviWriterTest, RenderSwitchesEdgeBlendingAndSuperblackAroundTheRun) {
  const std::string movie = Folder() + "/switches.avi";
  MovieSettings s = Output(4, 4, 24);
  s.outputName = movie.c_str();
  s.duration = 0.2f;
  s.end = 0.2f;
  CompressorSettings none{};
  ASSERT_EQ(writer.SetCompressor(&none, nullptr, 0), 0);
  writer.SetSuperblack(1);
  // A value other than the expected 99.3, so the check after the run proves that the run set the
  // level.
  SuperblackLevel = 50.0;
  ASSERT_EQ(writer.RenderMovie(nullptr, &s), 0);
  EXPECT_EQ(SuperblackLevel, 99.3);
  // The order matters as much as the calls: blending goes off before the background is saved, and
  // comes back on only after the background is restored.
  EXPECT_EQ(services.background, (std::vector<std::string>{"blend 0", "save", "restore", "blend 1"}));
  // The level is global, so it is put back for the tests that follow.
  SuperblackLevel = 0.0;
}

TEST_F(AviWriterTest, AFileThatCannotBeMadeStopsTheRunBeforeAnyFrame) {
  MovieSettings s = Output(4, 4, 24);
  // The parent folder is never created, which makes opening the file fail. OpenOutput reports this
  // as 9, whereas RenderMovie returns 1.
  const std::string movie = Folder() + "/missing-folder/movie.avi";
  s.outputName = movie.c_str();
  s.duration = 0.2f;
  s.end = 0.2f;
  CompressorSettings none{};
  ASSERT_EQ(writer.SetCompressor(&none, nullptr, 1), 0);
  EXPECT_EQ(writer.OpenOutput(&s), 9);
  EXPECT_EQ(writer.StreamState().file, 0u);
  EXPECT_EQ(writer.RenderMovie(nullptr, &s), 1);
  EXPECT_TRUE(services.areas.empty());

  // Here the folder exists and the failure comes later, when the compressed stream is made. The
  // file handle must be 0 again afterwards, as if nothing had been opened.
  CompressorSettings unknown{};
  unknown.handler = mmioFOURCC('c', 'v', 'i', 'd');
  ASSERT_EQ(writer.SetCompressor(&unknown, nullptr, 1), 0);
  s.outputName = (Folder() + "/nocodec.avi").c_str();
  EXPECT_EQ(writer.OpenOutput(&s), 9) << "no compressed stream without the compressor";
  EXPECT_EQ(writer.StreamState().file, 0u);
}

}  // namespace avi_writer_test
