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

void PutFour(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A BITMAPINFOHEADER of a width x height frame, field by field.
std::vector<std::uint8_t> BitmapHeader(int width, int height, int bits, std::uint32_t compression,
                                       std::uint32_t sizeImage, int colours) {
  std::vector<std::uint8_t> h;
  PutFour(h, 40);
  PutFour(h, static_cast<std::uint32_t>(width));
  PutFour(h, static_cast<std::uint32_t>(height));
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

class AviFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AVIFileInit();
    path = (std::filesystem::temp_directory_path() /
            ("qnd-avi-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".avi"))
               .string();
  }
  void TearDown() override {
    std::filesystem::remove(path);
    AVIFileExit();
  }
  std::string path;
};

struct Movie {
  PAVIFILE file = 0;
  PAVISTREAM stream = 0;
};

Movie Create(const std::string& path, int width, int height, std::uint32_t rate) {
  Movie m;
  EXPECT_EQ(AVIFileOpenA(&m.file, path.c_str(), OF_WRITE | OF_CREATE, nullptr), AVIERR_OK);
  AVISTREAMINFOA info{};
  info.fccType = streamtypeVIDEO;
  info.fccHandler = mmioFOURCC('D', 'I', 'B', ' ');
  info.dwScale = 1;
  info.dwRate = rate;
  info.rcFrame = {0, 0, width, height};
  EXPECT_EQ(AVIFileCreateStreamA(m.file, &m.stream, &info), AVIERR_OK);
  return m;
}

TEST_F(AviFileTest, UncompressedFramesReadBackThroughFfmpegByteForByte) {
  REQUIRE_TOOL("ffprobe");
  REQUIRE_TOOL("ffmpeg");
  const int width = 3, height = 243, stride = 12;  // rows padded to 4 bytes
  Movie m = Create(path, width, height, 15);
  std::vector<std::uint8_t> header = BitmapHeader(width, height, 24, 0, stride * height, 0);
  ASSERT_EQ(AVIStreamSetFormat(m.stream, 0, header.data(), static_cast<LONG>(header.size())), AVIERR_OK);
  std::vector<std::uint8_t> expected;
  for (int frame = 0; frame < 3; ++frame) {
    std::vector<std::uint8_t> bits(stride * height, 0);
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

  const std::string probe = CommandOutput("ffprobe -v error -select_streams v:0 -count_frames -show_entries "
                                "stream=codec_name,width,height,r_frame_rate,nb_read_frames -of default=nw=1 '" +
                                path + "'");
  EXPECT_NE(probe.find("codec_name=rawvideo"), std::string::npos) << probe;
  EXPECT_NE(probe.find("width=3\n"), std::string::npos) << probe;
  EXPECT_NE(probe.find("height=243\n"), std::string::npos) << probe;
  EXPECT_NE(probe.find("r_frame_rate=15/1"), std::string::npos) << probe;
  EXPECT_NE(probe.find("nb_read_frames=3"), std::string::npos) << probe;
  const std::string decoded = CommandOutput("ffmpeg -v error -i '" + path + "' -f rawvideo -pix_fmt bgr24 -");
  ASSERT_EQ(decoded.size(), expected.size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), reinterpret_cast<const std::uint8_t*>(decoded.data())));
}

TEST_F(AviFileTest, IndexMarksKeyFramesAndHeadersCountPaddedFrames) {
  const int width = 3, height = 2, stride = 12;
  Movie m = Create(path, width, height, 10);
  std::vector<std::uint8_t> header = BitmapHeader(width, height, 24, 0, stride * height, 0);
  ASSERT_EQ(AVIStreamSetFormat(m.stream, 0, header.data(), static_cast<LONG>(header.size())), AVIERR_OK);
  std::vector<std::uint8_t> bits(stride * height, 7);
  ASSERT_EQ(AVIStreamWrite(m.stream, 0, 1, bits.data(), 24, AVIIF_KEYFRAME, nullptr, nullptr), AVIERR_OK);
  ASSERT_EQ(AVIStreamWrite(m.stream, 2, 1, bits.data(), 24, 0, nullptr, nullptr), AVIERR_OK);
  EXPECT_EQ(AVIStreamLength(m.stream), 3) << "the gap became an empty frame";
  EXPECT_EQ(AVIStreamWrite(m.stream, 1, 1, bits.data(), 24, 0, nullptr, nullptr), AVIERR_UNSUPPORTED);
  AVIFileRelease(m.file);
  EXPECT_EQ(AVIStreamLength(m.stream), 3) << "the stream keeps the file open";
  AVIStreamRelease(m.stream);
  EXPECT_EQ(AVIStreamLength(m.stream), -1);

  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto four = [&](std::size_t at) {
    return static_cast<std::uint32_t>(file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24);
  };
  ASSERT_GT(file.size(), 64u);
  EXPECT_EQ(four(4), file.size() - 8);
  EXPECT_EQ(four(32 + 16), 3u) << "total frames";
  EXPECT_EQ(four(32 + 28), 24u) << "suggested buffer: the padded frame";
  const std::string text(file.begin(), file.end());
  const std::size_t idx1 = text.rfind("idx1");
  ASSERT_NE(idx1, std::string::npos);
  EXPECT_EQ(four(idx1 + 4), 3u * 16);
  EXPECT_EQ(four(idx1 + 8 + 4), static_cast<std::uint32_t>(AVIIF_KEYFRAME));
  EXPECT_EQ(four(idx1 + 8 + 16 + 4), 0u);
  EXPECT_EQ(four(idx1 + 8 + 16 + 12), 0u);
  EXPECT_EQ(four(idx1 + 8 + 32 + 12), 24u);
}

TEST_F(AviFileTest, BadHandlesAndArgumentsAreRefused) {
  PAVIFILE file = 0;
  EXPECT_EQ(AVIFileOpenA(&file, path.c_str(), OF_READ, nullptr), AVIERR_UNSUPPORTED);
  EXPECT_EQ(AVIFileOpenA(nullptr, path.c_str(), OF_WRITE | OF_CREATE, nullptr), AVIERR_BADPARAM);
  PAVISTREAM stream = 0;
  AVISTREAMINFOA info{};
  EXPECT_EQ(AVIFileCreateStreamA(0x12345, &stream, &info), AVIERR_BADHANDLE);
  EXPECT_EQ(AVIStreamWrite(0x12345, 0, 1, nullptr, 0, 0, nullptr, nullptr), AVIERR_BADHANDLE);
  Movie m = Create(path, 2, 2, 5);
  std::uint8_t bits[16] = {};
  EXPECT_EQ(AVIStreamWrite(m.stream, 0, 1, bits, 16, 0, nullptr, nullptr), AVIERR_BADFORMAT);
  EXPECT_EQ(AVIStreamSetFormat(m.stream, 0, nullptr, 40), AVIERR_BADPARAM);
  EXPECT_EQ(AVIFileCreateStreamA(m.file, &stream, &info), AVIERR_OK);
  AVIStreamRelease(stream);
  AVIStreamRelease(m.stream);
  EXPECT_EQ(AVIStreamRelease(m.stream), 0u) << "a released stream is refused";
  AVIFileRelease(m.file);
  EXPECT_EQ(AVIFileRelease(m.file), 0u);
}

}  // namespace
