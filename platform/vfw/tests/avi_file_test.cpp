/*
 * Exercises the AVIFile calls from the outside: small movies are written through them, then
 * checked as raw bytes, read back through the same calls, or compared with what ffmpeg and ffprobe
 * make of them. The fixture brackets each test with library start-up and shutdown and gives it a
 * temporary path of its own. Writing goes in a fixed order of file, stream, format and frames, and
 * the handles are released before the file is inspected. Later tests alter the bytes of a good
 * movie and expect the open or the decoding to refuse it.
 */
#include <gtest/gtest.h>

#include <platform/files.h>
#include <platform/vfw.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Asks the shell, whose exit status is zero when it finds the command. The name is pasted in
// unquoted, so it has to be a plain word.
bool ToolPresent(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Missing outside tools fail under CI and skip elsewhere.
#define REQUIRE_TOOL(tool)                                                   \
  do {                                                                       \
    if (!ToolPresent(tool)) {                                                \
      const char* ci = std::getenv("CI");                                    \
      if (ci && std::string(ci) == "true") FAIL() << tool << " is missing"; \
      GTEST_SKIP() << tool << " is missing";                                 \
    }                                                                        \
  } while (0)

// Collects standard output only and drops the exit status. A command that cannot be started gives
// an empty string, so callers have to check the content.
std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// Low byte first, as RIFF files store numbers: 40 becomes the bytes 40, 0, 0, 0.
void PutFour(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A BITMAPINFOHEADER of a width x height frame, field by field.
std::vector<std::uint8_t> BitmapHeader(int width, int height, int bits, std::uint32_t compression,
                                       std::uint32_t sizeImage, int colours) {
  // Three numbers of four bytes, two of two and six more of four make up the 40 bytes that the
  // first field announces.
  std::vector<std::uint8_t> h;
  PutFour(h, 40);
  PutFour(h, static_cast<std::uint32_t>(width));
  PutFour(h, static_cast<std::uint32_t>(height));
  // One plane, as a two-byte number; the depth after it is built the same way, which is enough for
  // depths below 256.
  h.push_back(1);
  h.push_back(0);
  h.push_back(static_cast<std::uint8_t>(bits));
  h.push_back(0);
  PutFour(h, compression);
  PutFour(h, sizeImage);
  PutFour(h, 0);
  PutFour(h, 0);
  PutFour(h, static_cast<std::uint32_t>(colours));
  PutFour(h, 0);
  return h;
}

// The test's name is part of the path, so tests running side by side do not overwrite each other's
// movies.
class AviFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AVIFileInit();
    path = (std::filesystem::temp_directory_path() /
            ("qnd-avi-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".avi"))
               .string();
  }
  void TearDown() override {
    // Removing a path that does not exist is no error, so tests that leave no file need nothing
    // special.
    std::filesystem::remove(path);
    AVIFileExit();
  }
  std::string path;
};

// Plain handles without a destructor: whoever calls Create releases both.
struct Movie {
  PAVIFILE file = 0;
  PAVISTREAM stream = 0;
};

Movie Create(const std::string& path, int width, int height, std::uint32_t rate) {
  Movie m;
  // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return void.
  EXPECT_EQ(AVIFileOpenA(&m.file, path.c_str(), OF_WRITE | OF_CREATE, nullptr), AVIERR_OK);
  AVISTREAMINFOA info{};
  info.fccType = streamtypeVIDEO;
  info.fccHandler = mmioFOURCC('D', 'I', 'B', ' ');
  // The frame rate is dwRate divided by dwScale, so with a scale of 1 the rate is in whole frames
  // per second.
  info.dwScale = 1;
  info.dwRate = rate;
  info.rcFrame = {0, 0, width, height};
  EXPECT_EQ(AVIFileCreateStreamA(m.file, &m.stream, &info), AVIERR_OK);
  return m;
}

TEST_F(AviFileTest, UncompressedFramesReadBackThroughFfmpegByteForByte) {
  REQUIRE_TOOL("ffprobe");
  REQUIRE_TOOL("ffmpeg");
  // Three 24-bit pixels take 9 bytes, leaving 3 bytes of padding in each row.
  const int width = 3, height = 243, stride = 12;  // rows padded to 4 bytes
  Movie m = Create(path, width, height, 15);
  std::vector<std::uint8_t> header = BitmapHeader(width, height, 24, 0, stride * height, 0);
  ASSERT_EQ(AVIStreamSetFormat(m.stream, 0, header.data(), static_cast<LONG>(header.size())), AVIERR_OK);
  std::vector<std::uint8_t> expected;
  for (int frame = 0; frame < 3; ++frame) {
    std::vector<std::uint8_t> bits(stride * height, 0);
    // The values depend on frame, row and byte, so that swapped rows or frames show up. They wrap
    // at 256: frame 2, row 242, byte 8 gives 410, stored as 154.
    for (int row = 0; row < height; ++row)
      for (int i = 0; i < width * 3; ++i) bits[row * stride + i] = static_cast<std::uint8_t>(frame * 80 + row + i);
    // ffmpeg hands bottom-up rows back top row first and without padding.
    for (int row = height - 1; row >= 0; --row)
      expected.insert(expected.end(), bits.begin() + row * stride, bits.begin() + row * stride + width * 3);
    LONG written = 0;
    ASSERT_EQ(AVIStreamWrite(m.stream, frame, 1, bits.data(), static_cast<LONG>(bits.size()), AVIIF_KEYFRAME, &written,
                             nullptr),
              AVIERR_OK);
    EXPECT_EQ(written, 1);
  }
  EXPECT_EQ(AVIStreamLength(m.stream), 3);
  EXPECT_EQ(AVIStreamRelease(m.stream), 0u);
  AVIFileRelease(m.file);

  // Counting frames makes ffprobe decode the stream, so the number does not merely repeat the
  // header.
  const std::string probe = CommandOutput("ffprobe -v error -select_streams v:0 -count_frames -show_entries "
                                "stream=codec_name,width,height,r_frame_rate,nb_read_frames -of default=nw=1 '" +
                                path + "'");
  EXPECT_NE(probe.find("codec_name=rawvideo"), std::string::npos) << probe;
  // The line break is part of the pattern, or a width of 30 would match as well.
  EXPECT_NE(probe.find("width=3\n"), std::string::npos) << probe;
  EXPECT_NE(probe.find("height=243\n"), std::string::npos) << probe;
  EXPECT_NE(probe.find("r_frame_rate=15/1"), std::string::npos) << probe;
  EXPECT_NE(probe.find("nb_read_frames=3"), std::string::npos) << probe;
  const std::string decoded = CommandOutput("ffmpeg -v error -i '" + path + "' -f rawvideo -pix_fmt bgr24 -");
  // Has to stop the test on a mismatch, since the comparison below reads as many bytes from
  // decoded as expected holds: 3 frames of 243 rows of 9 bytes, 6561 in all.
  ASSERT_EQ(decoded.size(), expected.size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), reinterpret_cast<const std::uint8_t*>(decoded.data())));
}

// Writes frames 0 and 2, then checks the file's numbers at their fixed offsets.
TEST_F(AviFileTest, IndexMarksKeyFramesAndHeadersCountPaddedFrames) {
  const int width = 3, height = 2, stride = 12;
  Movie m = Create(path, width, height, 10);
  std::vector<std::uint8_t> header = BitmapHeader(width, height, 24, 0, stride * height, 0);
  ASSERT_EQ(AVIStreamSetFormat(m.stream, 0, header.data(), static_cast<LONG>(header.size())), AVIERR_OK);
  std::vector<std::uint8_t> bits(stride * height, 7);
  ASSERT_EQ(AVIStreamWrite(m.stream, 0, 1, bits.data(), 24, AVIIF_KEYFRAME, nullptr, nullptr), AVIERR_OK);
  ASSERT_EQ(AVIStreamWrite(m.stream, 2, 1, bits.data(), 24, 0, nullptr, nullptr), AVIERR_OK);
  EXPECT_EQ(AVIStreamLength(m.stream), 3) << "the gap became an empty frame";
  // Position 1 was passed when frame 2 was written, and writing does not go back.
  EXPECT_EQ(AVIStreamWrite(m.stream, 1, 1, bits.data(), 24, 0, nullptr, nullptr), AVIERR_UNSUPPORTED);
  // The stream must go on working after its file handle is gone; only releasing the stream as well
  // ends it, after which its length is -1.
  AVIFileRelease(m.file);
  EXPECT_EQ(AVIStreamLength(m.stream), 3) << "the stream keeps the file open";
  AVIStreamRelease(m.stream);
  EXPECT_EQ(AVIStreamLength(m.stream), -1);

  std::ifstream in(path, std::ios::binary);
  // The extra parentheses keep this from being parsed as the declaration of a function.
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto four = [&](std::size_t at) {
    return static_cast<std::uint32_t>(file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24);
  };
  // Guards the fixed offsets read below, which four does not check.
  ASSERT_GT(file.size(), 64u);
  // The RIFF size leaves out its own 8 bytes of letters and length.
  EXPECT_EQ(four(4), file.size() - 8);
  // The main header's data starts at 32, after 12 bytes of RIFF header, 12 of list header and 8 of
  // chunk header.
  EXPECT_EQ(four(32 + 16), 3u) << "total frames";
  EXPECT_EQ(four(32 + 28), 24u) << "suggested buffer: the padded frame";
  const std::string text(file.begin(), file.end());
  // Searched from the end, because the index follows the frames.
  const std::size_t idx1 = text.rfind("idx1");
  ASSERT_NE(idx1, std::string::npos);
  // An entry takes 16 bytes: chunk id, flags, offset and size, four bytes each. Flags are thus
  // read at 4 and sizes at 12 within an entry.
  EXPECT_EQ(four(idx1 + 4), 3u * 16);
  EXPECT_EQ(four(idx1 + 8 + 4), static_cast<std::uint32_t>(AVIIF_KEYFRAME));
  // The second entry is the gap, neither a key frame nor holding any bytes.
  EXPECT_EQ(four(idx1 + 8 + 16 + 4), 0u);
  EXPECT_EQ(four(idx1 + 8 + 16 + 12), 0u);
  // The third entry is frame 2, with two rows of 12 bytes.
  EXPECT_EQ(four(idx1 + 8 + 32 + 12), 24u);
}

TEST_F(AviFileTest, BadHandlesAndArgumentsAreRefused) {
  PAVIFILE file = 0;
  EXPECT_EQ(AVIFileOpenA(&file, path.c_str(), OF_READ, nullptr), AVIERR_FILEOPEN) << "no such file";
  EXPECT_EQ(AVIFileOpenA(&file, path.c_str(), OF_READWRITE, nullptr), AVIERR_UNSUPPORTED);
  EXPECT_EQ(AVIFileOpenA(nullptr, path.c_str(), OF_WRITE | OF_CREATE, nullptr), AVIERR_BADPARAM);
  PAVISTREAM stream = 0;
  AVISTREAMINFOA info{};
  // A number that no call handed out must be recognised as such, not followed.
  EXPECT_EQ(AVIFileCreateStreamA(0x12345, &stream, &info), AVIERR_BADHANDLE);
  EXPECT_EQ(AVIStreamWrite(0x12345, 0, 1, nullptr, 0, 0, nullptr, nullptr), AVIERR_BADHANDLE);
  Movie m = Create(path, 2, 2, 5);
  std::uint8_t bits[16] = {};
  // The stream has no format yet, so there is nothing to judge the frame by.
  EXPECT_EQ(AVIStreamWrite(m.stream, 0, 1, bits, 16, 0, nullptr, nullptr), AVIERR_BADFORMAT);
  EXPECT_EQ(AVIStreamSetFormat(m.stream, 0, nullptr, 40), AVIERR_BADPARAM);
  EXPECT_EQ(AVIFileCreateStreamA(m.file, &stream, &info), AVIERR_OK);
  AVIStreamRelease(stream);
  AVIStreamRelease(m.stream);
  // Releasing twice must answer 0 both here and for the file below.
  EXPECT_EQ(AVIStreamRelease(m.stream), 0u) << "a released stream is refused";
  AVIFileRelease(m.file);
  EXPECT_EQ(AVIFileRelease(m.file), 0u);
}

}  // namespace

namespace {

// Gives an empty vector when the file cannot be opened.
std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The temporary stream is closed at the end of the statement, so
// the bytes are on their way to the file before the function returns.
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// A 4 x 3 24-bit movie of two frames written by us.
void WriteSmallMovie(const std::string& path) {
  Movie m = Create(path, 4, 3, 25);
  std::vector<std::uint8_t> header = BitmapHeader(4, 3, 24, 0, 36, 0);
  AVIStreamSetFormat(m.stream, 0, header.data(), static_cast<LONG>(header.size()));
  for (int frame = 0; frame < 2; ++frame) {
    std::vector<std::uint8_t> bits(36);
    // Frame 0 holds 0 to 35 and frame 1 holds 100 to 135, so a reader can tell them apart by any
    // byte.
    for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<std::uint8_t>(frame * 100 + i);
    AVIStreamWrite(m.stream, frame, 1, bits.data(), 36, AVIIF_KEYFRAME, nullptr, nullptr);
  }
  AVIStreamRelease(m.stream);
  AVIFileRelease(m.file);
}

TEST_F(AviFileTest, OwnMovieReadsBackFrameByFrame) {
  WriteSmallMovie(path);
  PAVIFILE file = 0;
  ASSERT_EQ(AVIFileOpenA(&file, path.c_str(), OF_READ | OF_SHARE_DENY_NONE, nullptr), AVIERR_OK);
  AVIFILEINFOA info{};
  ASSERT_EQ(AVIFileInfoA(file, &info, sizeof info), AVIERR_OK);
  EXPECT_EQ(info.dwWidth, 4u);
  EXPECT_EQ(info.dwHeight, 3u);
  EXPECT_EQ(info.dwRate / info.dwScale, 25u);
  PAVISTREAM stream = 0;
  ASSERT_EQ(AVIFileGetStream(file, &stream, streamtypeVIDEO, 0), AVIERR_OK);
  // Released early on purpose: everything after this works on the stream alone.
  AVIFileRelease(file);
  EXPECT_EQ(AVIStreamLength(stream), 2);
  LONG size = 0;
  // Without a buffer the call only reports the size of the format, here a header with no colours.
  ASSERT_EQ(AVIStreamReadFormat(stream, 0, nullptr, &size), AVIERR_OK);
  EXPECT_EQ(size, 40);
  PGETFRAME frames = AVIStreamGetFrameOpen(stream, nullptr);
  ASSERT_NE(frames, 0u);
  // The result is a packed DIB, the 40-byte header with the pixels right behind it.
  const auto* dib = static_cast<const std::uint8_t*>(AVIStreamGetFrame(frames, 1));
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(dib[0], 40);
  for (int i = 0; i < 36; ++i) EXPECT_EQ(dib[40 + i], 100 + i) << i;
  // The movie has frames 0 and 1, so both neighbours of that range have to give null.
  EXPECT_EQ(AVIStreamGetFrame(frames, 2), nullptr);
  EXPECT_EQ(AVIStreamGetFrame(frames, -1), nullptr);
  EXPECT_EQ(AVIStreamGetFrameClose(frames), AVIERR_OK);
  AVIStreamRelease(stream);
}

TEST_F(AviFileTest, FfmpegMoviesGiveTheirRatesFramesAndStreams) {
  REQUIRE_TOOL("ffmpeg");
  ASSERT_EQ(std::system(("ffmpeg -v error -y -f lavfi -i testsrc=size=8x6:rate=2997/100 -frames:v 4 -c:v rawvideo "
                         "-pix_fmt bgr24 '" + path + "'").c_str()),
            0);
  PAVIFILE file = 0;
  ASSERT_EQ(AVIFileOpenA(&file, path.c_str(), OF_READ, nullptr), AVIERR_OK);
  AVIFILEINFOA info{};
  ASSERT_EQ(AVIFileInfoA(file, &info, sizeof info), AVIERR_OK);
  // Whole-number division turns 29.97 into 29, whichever equivalent fraction the file stores.
  EXPECT_EQ(info.dwRate / info.dwScale, 29u);
  PAVISTREAM stream = 0;
  ASSERT_EQ(AVIFileGetStream(file, &stream, streamtypeVIDEO, 0), AVIERR_OK);
  EXPECT_EQ(AVIStreamLength(stream), 4);
  PGETFRAME frames = AVIStreamGetFrameOpen(stream, nullptr);
  ASSERT_NE(frames, 0u);
  // Asks for the last frame straight away, without reading the ones before it.
  const auto* dib = static_cast<const std::uint8_t*>(AVIStreamGetFrame(frames, 3));
  ASSERT_NE(dib, nullptr);
  // The decoded frame (bottom-up rows) against ffmpeg's own decoding (top row first).
  const std::string decoded =
      CommandOutput("ffmpeg -v error -i '" + path + "' -vf 'select=eq(n\\,3)' -frames:v 1 -f rawvideo -pix_fmt bgr24 -");
  ASSERT_EQ(decoded.size(), 8u * 6 * 3);
  // Eight pixels take 24 bytes, so no padding is involved. Row 0 from ffmpeg is the last DIB row,
  // starting at 40 + 5 * 24 = 160.
  for (int row = 0; row < 6; ++row)
    for (int i = 0; i < 24; ++i)
      EXPECT_EQ(dib[40 + (5 - row) * 24 + i], static_cast<std::uint8_t>(decoded[row * 24 + i])) << row << "," << i;
  AVIStreamGetFrameClose(frames);
  AVIStreamRelease(stream);
  AVIFileRelease(file);

  // Overwrites the movie with one that has sound only. It still opens, and the lack of video shows
  // when the stream is asked for.
  ASSERT_EQ(std::system(("ffmpeg -v error -y -f lavfi -i sine=duration=0.2 -c:a pcm_s16le '" + path + "'").c_str()), 0);
  ASSERT_EQ(AVIFileOpenA(&file, path.c_str(), OF_READ, nullptr), AVIERR_OK);
  EXPECT_EQ(AVIFileGetStream(file, &stream, streamtypeVIDEO, 0), AVIERR_NODATA);
  AVIFileRelease(file);
}

TEST_F(AviFileTest, PalettedFfmpegMovieLooksUpItsColours) {
  REQUIRE_TOOL("ffmpeg");
  ASSERT_EQ(std::system(("ffmpeg -v error -y -f lavfi -i testsrc=size=8x6:rate=5 -frames:v 2 -c:v rawvideo "
                         "-pix_fmt pal8 '" + path + "'").c_str()),
            0);
  PAVISTREAM stream = 0;
  ASSERT_EQ(AVIStreamOpenFromFileA(&stream, path.c_str(), streamtypeVIDEO, 0, OF_READ, nullptr), AVIERR_OK);
  // Asking for 24 bits forces each palette index through the colour table, so that the result can
  // be compared with ffmpeg's bgr24 bytes.
  const std::vector<std::uint8_t> wanted = BitmapHeader(8, 6, 24, 0, 24 * 6, 0);
  PGETFRAME frames = AVIStreamGetFrameOpen(stream, wanted.data());
  ASSERT_NE(frames, 0u);
  const auto* dib = static_cast<const std::uint8_t*>(AVIStreamGetFrame(frames, 1));
  ASSERT_NE(dib, nullptr);
  const std::string decoded =
      CommandOutput("ffmpeg -v error -i '" + path + "' -vf 'select=eq(n\\,1)' -frames:v 1 -f rawvideo -pix_fmt bgr24 -");
  ASSERT_EQ(decoded.size(), 8u * 6 * 3);
  for (int row = 0; row < 6; ++row)
    for (int i = 0; i < 24; ++i)
      EXPECT_EQ(dib[40 + (5 - row) * 24 + i], static_cast<std::uint8_t>(decoded[row * 24 + i])) << row << "," << i;
  AVIStreamGetFrameClose(frames);
  AVIStreamRelease(stream);
}

TEST_F(AviFileTest, TruncatedAndLyingFilesAreRefused) {
  WriteSmallMovie(path);
  const std::vector<std::uint8_t> good = FileBytes(path);
  // Writes the bytes over the test's file, tries to open it and releases it again if that worked.
  const auto opens = [&](const std::vector<std::uint8_t>& bytes) {
    WriteBytes(path, bytes);
    PAVIFILE file = 0;
    const HRESULT result = AVIFileOpenA(&file, path.c_str(), OF_READ, nullptr);
    if (result == AVIERR_OK) AVIFileRelease(file);
    return result == AVIERR_OK;
  };
  // The unaltered movie has to open, or the refusals below would prove nothing.
  ASSERT_TRUE(opens(good));
  // From a single missing byte down to the four letters at the very start.
  for (std::size_t cut : {good.size() - 1, good.size() - 20, good.size() / 2, std::size_t{30}, std::size_t{4}}) {
    EXPECT_FALSE(opens(std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(cut)))) << cut;
  }
  const std::string text(good.begin(), good.end());
  // Works on a fresh copy, so each altered file has one wrong number. The value goes in low byte
  // first.
  const auto lie = [&](std::size_t at, std::uint32_t value) {
    std::vector<std::uint8_t> bytes = good;
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
  };
  // The chunk's size is 4 bytes after its name and its data 8 bytes after; within the data, 32 is
  // the colour count and 8 the height.
  const std::size_t strf = text.find("strf");
  EXPECT_FALSE(opens(lie(strf + 4, 0x7FFFFFF0))) << "strf larger than its list";
  EXPECT_FALSE(opens(lie(strf + 8 + 32, 257))) << "more than 256 colours";
  // In the first index entry, 8 is the chunk's offset and 12 its size. The frames hold 36 bytes,
  // so 37 is off by one.
  const std::size_t idx1 = text.rfind("idx1");
  EXPECT_FALSE(opens(lie(idx1 + 8 + 8, 0x100000))) << "index entry outside movi";
  EXPECT_FALSE(opens(lie(idx1 + 8 + 12, 37))) << "index size differs from the chunk";
  // A frame chunk smaller than width x height x depth opens but does not decode.
  WriteBytes(path, lie(strf + 8 + 8, 40));
  // The height now says 40 rows, which would need 480 bytes, while the chunk still has 36.
  PAVISTREAM stream = 0;
  ASSERT_EQ(AVIStreamOpenFromFileA(&stream, path.c_str(), streamtypeVIDEO, 0, OF_READ, nullptr), AVIERR_OK);
  PGETFRAME frames = AVIStreamGetFrameOpen(stream, nullptr);
  ASSERT_NE(frames, 0u);
  EXPECT_EQ(AVIStreamGetFrame(frames, 0), nullptr);
  AVIStreamGetFrameClose(frames);
  AVIStreamRelease(stream);
}

}  // namespace
