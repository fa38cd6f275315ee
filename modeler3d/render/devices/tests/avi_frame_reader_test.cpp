// The AVI frame reader on movies made by ffmpeg (24-bit, paletted, cinepak,
// sound only) and by our own writer, with ffmpeg's decoding as the judge;
// damaged and lying files answer false.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "external_tools.h"
#include "images/image_buffer.h"
#include "images/palette.h"
#include "render/devices/avi_frame_reader.h"

namespace avi_reader_test {

// The tests share this folder, so a movie overwrites one of the same name; each test uses its own
// names.
std::string Folder() {
  const std::string host = ScratchPath("avi-reader");
  std::filesystem::create_directories(host);
  return host;
}

// A movie made by ffmpeg from its test pattern; "" when ffmpeg fails.
std::string Made(const std::string& name, const std::vector<std::string>& options) {
  const std::string path = Folder() + "/" + name;
  std::vector<std::string> argv{"ffmpeg", "-v", "error", "-y"};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back(path);
  return RunTool(argv, path + ".log") == 0 ? path : std::string();
}

// Ten frames a second from a generated source, so the expected rate is 10 and no input file is
// needed.
std::vector<std::string> Pattern(const char* size, int frames) {
  return {"-f", "lavfi", "-i", std::string("testsrc=size=") + size + ":rate=10", "-frames:v", std::to_string(frames)};
}

// Frame n as top-down bgr24 rows, by ffmpeg.
std::vector<uint8_t> FfmpegFrame(const std::string& movie, int n, int width, int height) {
  const std::string out = movie + ".bgr";
  if (RunTool({"ffmpeg", "-v", "error", "-i", movie, "-f", "rawvideo", "-pix_fmt", "bgr24", "-"}, out) != 0) return {};
  const std::vector<uint8_t> all = ReadBytes(out);
  const size_t size = static_cast<size_t>(width) * height * 3;
  // For 20x14 a frame is 840 bytes, so frame 2 starts at 1680 and needs 2520 in all. Too short a
  // dump gives an empty vector, which can't equal a decoded picture.
  if (all.size() < (static_cast<size_t>(n) + 1) * size) return {};
  const auto first = all.begin() + static_cast<long>(static_cast<size_t>(n) * size);
  return std::vector<uint8_t>(first, first + static_cast<long>(size));
}

// Our image as top-down bgr24 rows; paletted pixels through their palette.
std::vector<uint8_t> Pixels(ImageBuffer& image) {
  int size[2];
  image.GetSize(size);
  const PixelFormat rgba(pixel_code::kRgba32);
  std::vector<uint8_t> row(static_cast<size_t>(size[0]) * 4), out;
  for (int y = 0; y < size[1]; ++y) {
    const uint8_t* p = image.GetRow(row.data(), y, &rgba);
    for (int x = 0; x < size[0]; ++x) out.insert(out.end(), p + 4 * x, p + 4 * x + 3);
  }
  return out;
}

// Answers 0 when the tag is absent, and an offset added to that would change the file's start
// instead; hence the check for avih in the damage test.
size_t Find(const std::vector<uint8_t>& file, const char* fourcc) {
  const auto at = std::search(file.begin(), file.end(), fourcc, fourcc + 4);
  return at == file.end() ? 0 : static_cast<size_t>(at - file.begin());
}

// Little-endian, as RIFF fields are: 1000 is written as E8 03 00 00. The four bytes must already
// exist, as nothing is appended.
void Put(std::vector<uint8_t>& file, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) file[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// Our own movie of four 24-bit frames at 2997 / 100 frames per second.
std::string OwnMovie() {
  const std::string path = Folder() + "/rate2997.avi";
  PAVIFILE file = 0;
  if (AVIFileOpen(&file, path.c_str(), OF_CREATE | OF_WRITE, nullptr) != AVIERR_OK) return {};
  AVISTREAMINFOA info{};
  info.fccType = streamtypeVIDEO;
  info.dwScale = 100;
  info.dwRate = 2997;
  PAVISTREAM stream = 0;
  AVIFileCreateStream(file, &stream, &info);
  BITMAPINFOHEADER bi{};
  bi.biSize = sizeof bi;
  bi.biWidth = 4;
  bi.biHeight = 2;
  bi.biPlanes = 1;
  bi.biBitCount = 24;
  AVIStreamSetFormat(stream, 0, &bi, sizeof bi);
  // 4 pixels of 3 bytes are 12 bytes, already a multiple of four, so the rows need no padding.
  std::vector<uint8_t> frame(12 * 2);
  for (int n = 0; n < 4; ++n) {
    // Each frame is one flat grey, 0, 40, 80 or 120, so no two are alike.
    std::fill(frame.begin(), frame.end(), static_cast<uint8_t>(40 * n));
    AVIStreamWrite(stream, n, 1, frame.data(), static_cast<LONG>(frame.size()), AVIIF_KEYFRAME, nullptr, nullptr);
  }
  // The stream is released before the file that holds it; the movie is complete on disk only after
  // the last release.
  AVIStreamRelease(stream);
  AVIFileRelease(file);
  return path;
}

struct Info {
  bool ok = false;
  int size[2] = {0, 0};
  int frames = 0;
  int rate = 0;
  PixelFormat format;
};

Info Read(const std::string& path) {
  Info i;
  i.ok = ReadAviMovieInfo(path.c_str(), i.size, &i.frames, &i.rate, &i.format);
  return i;
}

TEST(AviFrameReaderTest, ReportsSizeLengthRateAndFormat) {
  QND_REQUIRE_PROGRAMS("ffmpeg");
  struct Case {
    std::string path;
    int width, height, frames, rate;
    uint16_t code;
  };
  // A rate of -1 and a width of 0 mark values that aren't compared, as for the sound-only file,
  // which has no picture size. Our own movie's 2997 / 100 is 29.97 and is expected cut to 29, not
  // rounded to 30. 24-bit movies are expected as kRgba32, paletted ones as kIndexed8.
  const Case cases[] = {
      {Made("rgb.avi", [] {
         auto o = Pattern("20x14", 6);
         o.insert(o.end(), {"-c:v", "rawvideo", "-pix_fmt", "bgr24"});
         return o;
       }()),
       20, 14, 6, 10, pixel_code::kRgba32},
      {Made("pal8.avi", [] {
         auto o = Pattern("20x14", 6);
         o.insert(o.end(), {"-c:v", "rawvideo", "-pix_fmt", "pal8"});
         return o;
       }()),
       20, 14, 6, 10, pixel_code::kIndexed8},
      {Made("sound.avi", {"-f", "lavfi", "-i", "sine=frequency=440:duration=0.5", "-c:a", "pcm_s16le"}), 0, 0, 15, -1,
       pixel_code::kRgba32},
      {OwnMovie(), 4, 2, 4, 29, pixel_code::kRgba32},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(c.path.empty());
    const Info i = Read(c.path);
    ASSERT_TRUE(i.ok) << c.path;
    EXPECT_EQ(i.frames, c.frames) << c.path;
    EXPECT_EQ(i.format.GetCode(), c.code) << c.path;
    if (c.rate >= 0) {
      EXPECT_EQ(i.rate, c.rate) << c.path;
    }
    if (c.width) {
      EXPECT_EQ(i.size[0], c.width) << c.path;
      EXPECT_EQ(i.size[1], c.height) << c.path;
    }
  }
}

// Cinepak loses detail, so frames are compared with ffmpeg's decoding of the same movie, not with
// the pattern. The test needs both decoders to give identical bytes.
TEST(AviFrameReaderTest, FramesAreHeldToTheMovieAndMatchFfmpeg) {
  QND_REQUIRE_PROGRAMS("ffmpeg");
  struct Case {
    const char* name;
    const char* codec;
    const char* size;
    int width, height;
  };
  for (const Case& c :
       {Case{"frames.avi", "rawvideo", "20x14", 20, 14}, Case{"cinepak.avi", "cinepak", "32x24", 32, 24}}) {
    auto options = Pattern(c.size, 5);
    options.insert(options.end(), {"-c:v", c.codec});
    if (std::string(c.codec) == "rawvideo") options.insert(options.end(), {"-pix_fmt", "bgr24"});
    const std::string movie = Made(c.name, options);
    ASSERT_FALSE(movie.empty()) << c.name;
    std::unique_ptr<AviMovieInfo> info = OpenAviMovie(movie.c_str());
    ASSERT_NE(info, nullptr) << c.name;
    EXPECT_EQ(info->wanted.biBitCount, 24);
    EXPECT_EQ(info->wanted.biWidth, c.width);
    // Rows are rounded up to four bytes: 20 pixels give 60 bytes, times 14 rows 840; 32 pixels
    // give 96, times 24 rows 2304.
    EXPECT_EQ(info->wanted.biSizeImage, static_cast<DWORD>(((c.width * 3 + 3) & ~3) * c.height));
    struct Ask {
      int frame, decoded;
    };
    // Five frames are numbered 0 to 4, so -1 is expected to give frame 0 and 99 frame 4, the
    // nearest ones.
    for (const Ask& a : {Ask{-1, 0}, Ask{0, 0}, Ask{3, 3}, Ask{4, 4}, Ask{99, 4}}) {
      ImageBuffer image;
      ASSERT_TRUE(ReadAviFrame(info.get(), a.frame, &image)) << c.name << " " << a.frame;
      EXPECT_TRUE(Pixels(image) == FfmpegFrame(movie, a.decoded, c.width, c.height)) << c.name << " " << a.frame;
    }
    CloseAviMovie(std::move(info));
  }
}

TEST(AviFrameReaderTest, PalettedFramesKeepTheirIndicesUnderTheMoviesPalette) {
  QND_REQUIRE_PROGRAMS("ffmpeg");
  auto options = Pattern("20x14", 3);
  options.insert(options.end(), {"-c:v", "rawvideo", "-pix_fmt", "pal8"});
  const std::string movie = Made("indices.avi", options);
  ASSERT_FALSE(movie.empty());
  const Info i = Read(movie);
  ASSERT_TRUE(i.ok);
  ASSERT_NE(i.format.GetPalette(), nullptr);
  std::unique_ptr<AviMovieInfo> info = OpenAviMovie(movie.c_str());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->wanted.biBitCount, 8);
  ImageBuffer image;
  // The image already has the movie's indexed format and palette, and the read is expected to keep
  // it so rather than answer true colour.
  image.Allocate(20, 14, &i.format, 1.0, 0);
  ASSERT_TRUE(ReadAviFrame(info.get(), 2, &image));
  PixelFormat format;
  image.GetPixelFormat(&format);
  EXPECT_EQ(format.GetCode(), pixel_code::kIndexed8);
  EXPECT_TRUE(Pixels(image) == FfmpegFrame(movie, 2, 20, 14));
  CloseAviMovie(std::move(info));
}

TEST(AviFrameReaderTest, DamagedAndLyingFilesAnswerFalse) {
  QND_REQUIRE_PROGRAMS("ffmpeg");
  auto options = Pattern("20x14", 4);
  options.insert(options.end(), {"-c:v", "rawvideo", "-pix_fmt", "bgr24"});
  const std::string movie = Made("good.avi", options);
  ASSERT_FALSE(movie.empty());
  const std::vector<uint8_t> good = ReadBytes(movie);
  ASSERT_GT(Find(good, "avih"), 0u);

  // The two flags are separate because the info and the frames depend on different parts of the
  // file: a damage may stop one and leave the other working.
  struct Damage {
    const char* name;
    std::vector<uint8_t> (*make)(std::vector<uint8_t>);
    bool infoReads;
    bool frameReads;
  };
  // The + 8 skips a chunk's tag and length, and the next number is the offset within its data: 20
  // in strh is the scale, 36 in avih the main header's height, 8 in strf the bitmap's height. A
  // zero scale leaves no rate to compute, but the frames must still decode; the wrong heights let
  // the info through and must stop the frame.
  const Damage damages[] = {
      {"truncated", [](std::vector<uint8_t> f) { f.resize(f.size() / 2); return f; }, false, false},
      {"no scale", [](std::vector<uint8_t> f) { Put(f, Find(f, "strh") + 8 + 20, 0); return f; }, false, true},
      {"taller than its frames", [](std::vector<uint8_t> f) { Put(f, Find(f, "avih") + 8 + 36, 1000); return f; },
       true, false},
      {"frames past their chunks", [](std::vector<uint8_t> f) { Put(f, Find(f, "strf") + 8 + 8, 4000); return f; },
       true, false},
  };
  for (const Damage& d : damages) {
    const std::string path = Folder() + "/damaged.avi";
    WriteBytes(path, d.make(good));
    EXPECT_EQ(Read(path).ok, d.infoReads) << d.name;
    ImageBuffer image;
    const PixelFormat rgba(pixel_code::kRgba32);
    // A 2x2 image, unlike the movie's 20x14, so a failed read that resized it would show in the
    // width.
    image.Allocate(2, 2, &rgba, 1.0, 0);
    std::unique_ptr<AviMovieInfo> info = OpenAviMovie(path.c_str());
    EXPECT_EQ(info && ReadAviFrame(info.get(), 1, &image), d.frameReads) << d.name;
    if (!d.frameReads) {
      EXPECT_EQ(image.GetWidth(), 2) << d.name << ": the image is left as it was";
    }
    CloseAviMovie(std::move(info));
  }

  EXPECT_FALSE(Read(Folder() + "/absent.avi").ok);
  EXPECT_EQ(OpenAviMovie((Folder() + "/absent.avi").c_str()), nullptr);
  EXPECT_EQ(OpenAviMovie((Folder() + "/" + std::string(300, 'x') + ".avi").c_str()), nullptr)
      << "a name longer than the record holds";
  // A null movie has to be refused before the image is touched, as that is null too.
  EXPECT_FALSE(ReadAviFrame(nullptr, 0, nullptr));
}

}  // namespace avi_reader_test
