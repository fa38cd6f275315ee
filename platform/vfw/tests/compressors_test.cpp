/*
 * Tests the video compressor handles and the AVI streams that compress and decompress through
 * them. The first two tests work on handles alone; the others share a fixture that writes frames
 * into a temporary AVI file through a compressed stream and reads them back as DIB bits. Headers
 * and pixels are built byte by byte, with rows stored bottom-up and padded to four bytes. Key
 * frame flags are read straight from the file's index, and two tests use ffmpeg as an independent
 * decoder.
 */
#include <gtest/gtest.h>

#include <platform/files.h>
#include <platform/vfw.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace compressors_test {

// The shell's `command -v` exits with 0 only when it finds the tool. The name goes into the
// command line unquoted, so pass plain program names.
bool ToolPresent(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Missing outside tools fail under CI and skip elsewhere.
#ifndef REQUIRE_TOOL
#define REQUIRE_TOOL(tool)                                                   \
  do {                                                                       \
    if (!ToolPresent(tool)) {                                                \
      const char* ci = std::getenv("CI");                                    \
      if (ci && std::string(ci) == "true") FAIL() << tool << " is missing"; \
      GTEST_SKIP() << tool << " is missing";                                 \
    }                                                                        \
  } while (0)
#endif

// Collects standard output only. A pipe that cannot be opened gives an empty string and the exit
// status is dropped, so callers must judge the run by the text or its size. Appending by length
// keeps zero bytes, which raw video contains.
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

// Lowest byte first, as RIFF and DIB fields are stored: 40 becomes 28 00 00 00.
void PutFour(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Builds the 40 bytes of a BITMAPINFOHEADER. A colour table is only counted here; the caller
// appends its entries.
std::vector<std::uint8_t> BitmapHeader(int width, int height, int bits, int colours) {
  std::vector<std::uint8_t> h;
  PutFour(h, 40);
  PutFour(h, static_cast<std::uint32_t>(width));
  PutFour(h, static_cast<std::uint32_t>(height));
  // Two 16-bit fields, planes and bits per pixel, each with a zero high byte.
  h.insert(h.end(), {1, 0, static_cast<std::uint8_t>(bits), 0});
  PutFour(h, 0);
  // Rows round up to whole 32-bit words: 301 pixels of 8 bits are 2408 bits, which makes 76 words
  // or 304 bytes, and 37 such rows take 11248 bytes.
  PutFour(h, static_cast<std::uint32_t>(((width * bits + 31) / 32) * 4 * height));
  PutFour(h, 0);
  PutFour(h, 0);
  PutFour(h, static_cast<std::uint32_t>(colours));
  PutFour(h, 0);
  return h;
}

// Reads back what PutFour writes. There is no range check, so four bytes must exist from `at` on.
std::uint32_t Four(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
}

std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The flags of every idx1 entry.
std::vector<std::uint32_t> IndexFlags(const std::string& path) {
  const std::vector<std::uint8_t> file = FileBytes(path);
  const std::string text(file.begin(), file.end());
  // The index follows the frame data, so searching from the end passes over frame bytes that
  // happen to spell the same tag.
  const std::size_t at = text.rfind("idx1");
  std::vector<std::uint32_t> flags;
  if (at == std::string::npos) return flags;
  // The entries start after the tag and its four-byte size. Each takes 16 bytes with the flags in
  // the second field, hence e + 4; a size of 128 gives eight flags.
  for (std::size_t e = at + 8; e + 16 <= at + 8 + Four(file, at + 4); e += 16) flags.push_back(Four(file, e + 4));
  return flags;
}

constexpr DWORD kMrle = mmioFOURCC('M', 'R', 'L', 'E');
constexpr DWORD kDib = mmioFOURCC('D', 'I', 'B', ' ');

// Keeps the low byte of each character, which is enough for ASCII names, and needs a terminating
// zero.
std::string Narrow(const WCHAR* w) {
  std::string s;
  for (; *w; ++w) s.push_back(static_cast<char>(*w));
  return s;
}

// Handlers 0 and 0xFFFFFFFF leave the choice open and get the first compressor that takes the
// format: MRLE for 8 bits, DIB for 24. DIB takes 8 bits as well when it is asked for by name, so
// MRLE must come before it in the search. A named handler that cannot take the format yields no
// handle instead of a substitute.
TEST(Compressors, LocateFindsTheBuiltInListByHandlerAndFormat) {
  const std::vector<std::uint8_t> eight = BitmapHeader(320, 240, 8, 256);
  const std::vector<std::uint8_t> full = BitmapHeader(320, 240, 24, 0);
  struct Case {
    DWORD handler;
    const std::vector<std::uint8_t>* format;
    DWORD found;  // 0: none
  } cases[] = {
      {kMrle, &eight, kMrle},
      {mmioFOURCC('m', 'r', 'l', 'e'), &eight, kMrle},
      {kMrle, &full, 0},
      {0, &eight, kMrle},
      {0xFFFFFFFFu, &eight, kMrle},
      {0, &full, kDib},
      {0xFFFFFFFFu, &full, kDib},
      {mmioFOURCC('c', 'v', 'i', 'd'), &full, 0},
      {mmioFOURCC('M', 'S', 'V', 'C'), &full, 0},
      {kDib, &eight, kDib},
  };
  for (const Case& c : cases) {
    const HIC hic = ICLocate(ICTYPE_VIDEO, c.handler, c.format->data(), nullptr, ICMODE_COMPRESS);
    if (c.found == 0) {
      EXPECT_EQ(hic, 0u) << std::hex << c.handler;
      continue;
    }
    // Fatal, unlike the check for 0 above, because the calls below need an open handle.
    ASSERT_NE(hic, 0u) << std::hex << c.handler;
    ICINFO info{};
    EXPECT_EQ(ICGetInfo(hic, &info, sizeof info), static_cast<LRESULT>(sizeof info));
    EXPECT_EQ(info.fccHandler, c.found);
    EXPECT_EQ(info.fccType, static_cast<DWORD>(ICTYPE_VIDEO));
    // ICLocate hands back an opened compressor, so each handle found has to be closed.
    EXPECT_EQ(ICClose(hic), ICERROR_OK);
  }
  // Six 32-bit fields make 24 bytes, and names of 16, 128 and 128 two-byte characters add 544. A
  // four-byte WCHAR would break this layout.
  EXPECT_EQ(sizeof(ICINFO), 568u);
  EXPECT_EQ(ICLocate(streamtypeVIDEO, kMrle, eight.data(), nullptr, ICMODE_COMPRESS), 0u) << "not a compressor type";
  EXPECT_EQ(ICLocate(ICTYPE_VIDEO, kMrle, eight.data(), nullptr, ICMODE_DECOMPRESS), 0u);
}

// Walks one handle from opening to closing, then checks that the closed handle is refused by each
// call.
TEST(Compressors, MessagesAnswerDefaultsAndRefuseStaleHandles) {
  const HIC mrle = ICOpen(ICTYPE_VIDEO, kMrle, ICMODE_COMPRESS);
  ASSERT_NE(mrle, 0u);
  DWORD quality = 0, keyRate = 0;
  EXPECT_EQ(ICSendMessage(mrle, ICM_GETDEFAULTQUALITY, reinterpret_cast<DWORD_PTR>(&quality), 0), ICERROR_OK);
  EXPECT_EQ(ICSendMessage(mrle, ICM_GETDEFAULTKEYFRAMERATE, reinterpret_cast<DWORD_PTR>(&keyRate), 0), ICERROR_OK);
  EXPECT_EQ(quality, 10000u);
  EXPECT_EQ(keyRate, 15u);
  EXPECT_EQ(ICSendMessage(mrle, ICM_GETSTATE, 0, 0), 0) << "no state block";
  // The answer is written through the first parameter, so a null pointer there is an error.
  EXPECT_EQ(ICSendMessage(mrle, ICM_GETDEFAULTQUALITY, 0, 0), ICERROR_BADPARAM);
  EXPECT_EQ(ICSendMessage(mrle, 0x4999, 0, 0), ICERROR_UNSUPPORTED);
  const std::vector<std::uint8_t> full = BitmapHeader(8, 8, 24, 0);
  EXPECT_EQ(ICSendMessage(mrle, ICM_COMPRESS_QUERY, reinterpret_cast<DWORD_PTR>(full.data()), 0), ICERROR_BADFORMAT);
  ICINFO info{};
  // The first 24 bytes are the numeric fields, so the handler is already filled in while the names
  // are not.
  EXPECT_EQ(ICGetInfo(mrle, &info, 24), 24) << "a short buffer gets what fits";
  EXPECT_EQ(info.fccHandler, kMrle);
  EXPECT_EQ(ICGetInfo(mrle, &info, sizeof info), static_cast<LRESULT>(sizeof info));
  EXPECT_EQ(Narrow(info.szName), "MRLE");
  EXPECT_EQ(ICClose(mrle), ICERROR_OK);
  EXPECT_EQ(ICClose(mrle), ICERROR_BADPARAM);
  // ICGetInfo returns a byte count, so its failure shows as 0 and not as an error code.
  EXPECT_EQ(ICGetInfo(mrle, &info, sizeof info), 0);
  EXPECT_EQ(ICSendMessage(mrle, ICM_GETDEFAULTQUALITY, reinterpret_cast<DWORD_PTR>(&quality), 0), ICERROR_BADPARAM);
}

// Write leaves a finished file at `path`, and Read and IndexFlags then open it afresh, so nothing
// passes between them in memory.
class CompressedStreamTest : public ::testing::Test {
 protected:
  // The test's own name goes into the file name, so tests of this fixture that run at the same
  // time do not overwrite each other's file.
  void SetUp() override {
    path = (std::filesystem::temp_directory_path() /
            ("qnd-avic-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".avi"))
               .string();
  }
  // Removing a file that does not exist is no error, so a test skipped before it wrote anything
  // ends cleanly.
  void TearDown() override { std::filesystem::remove(path); }

  // Writes the frames through a compressed stream of the handler.
  void Write(DWORD handler, DWORD flags, DWORD keyEvery, int width, int height, int bits,
             const std::vector<std::vector<std::uint8_t>>& frames, const std::vector<std::uint8_t>& colours) {
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on with
    // whatever file there is.
    PAVIFILE file = 0;
    ASSERT_EQ(AVIFileOpenA(&file, path.c_str(), OF_WRITE | OF_CREATE, nullptr), AVIERR_OK);
    AVISTREAMINFOA info{};
    info.fccType = streamtypeVIDEO;
    info.dwScale = 1;
    info.dwRate = 15;
    info.rcFrame = {0, 0, width, height};
    PAVISTREAM raw = 0, compressed = 0;
    ASSERT_EQ(AVIFileCreateStreamA(file, &raw, &info), AVIERR_OK);
    AVICOMPRESSOPTIONS options{};
    options.fccType = streamtypeVIDEO;
    options.fccHandler = handler;
    options.dwKeyFrameEvery = keyEvery;
    options.dwFlags = flags;
    ASSERT_EQ(AVIMakeCompressedStream(&compressed, raw, &options, nullptr), AVIERR_OK);
    // A colour takes four bytes, so a table of 1024 bytes counts as 256 colours; an empty table
    // gives 0 for 24-bit frames.
    std::vector<std::uint8_t> format = BitmapHeader(width, height, bits, static_cast<int>(colours.size() / 4));
    format.insert(format.end(), colours.begin(), colours.end());
    ASSERT_EQ(AVIStreamSetFormat(compressed, 0, format.data(), static_cast<LONG>(format.size())), AVIERR_OK);
    for (std::size_t i = 0; i < frames.size(); ++i) {
      // The compression option flags must not reach the index.
      ASSERT_EQ(AVIStreamWrite(compressed, static_cast<LONG>(i), 1, const_cast<std::uint8_t*>(frames[i].data()),
                               static_cast<LONG>(frames[i].size()), flags, nullptr, nullptr),
                AVIERR_OK);
    }
    EXPECT_EQ(AVIStreamLength(compressed), static_cast<LONG>(frames.size()));
    // Callers open `path` again right after this returns, so both streams and the file have to be
    // released here.
    AVIStreamRelease(compressed);
    AVIStreamRelease(raw);
    AVIFileRelease(file);
  }

  // Every frame read back through AVIStreamGetFrame in the given order, as
  // the bits of a DIB of the wanted depth.
  std::vector<std::vector<std::uint8_t>> Read(int wantedBits, const std::vector<LONG>& order, int width,
                                              int height) {
    // One slot for each requested position, repeats included. The function returns a value, so
    // gtest's fatal ASSERT macros cannot be used in it.
    std::vector<std::vector<std::uint8_t>> out(order.size());
    PAVISTREAM stream = 0;
    EXPECT_EQ(AVIStreamOpenFromFileA(&stream, path.c_str(), streamtypeVIDEO, 0, OF_READ, nullptr), AVIERR_OK);
    const std::vector<std::uint8_t> wanted = BitmapHeader(width, height, wantedBits, 0);
    const PGETFRAME frames = AVIStreamGetFrameOpen(stream, wanted.data());
    EXPECT_NE(frames, 0u);
    const std::size_t size = static_cast<std::size_t>(((width * wantedBits + 31) / 32) * 4 * height);
    for (std::size_t i = 0; i < order.size(); ++i) {
      const auto* dib = static_cast<const std::uint8_t*>(AVIStreamGetFrame(frames, order[i]));
      // The slot stays empty, and the caller's comparison with the expected bits then fails.
      if (!dib) continue;
      // A packed DIB holds header, colour table and bits in a row. The colour count sits at offset
      // 32 of the header: 256 colours put the bits at 40 + 1024 = 1064, none put them at 40.
      const std::size_t at = 40 + 4 * std::size_t{Four(std::vector<std::uint8_t>(dib, dib + 40), 32)};
      // Copied at once, since the returned pointer is good only until the next frame is fetched.
      out[i].assign(dib + at, dib + at + size);
    }
    AVIStreamGetFrameClose(frames);
    AVIStreamRelease(stream);
    return out;
  }

  std::string path;
};

// 8-bit frames with runs, literal stretches and local changes from frame to frame.
std::vector<std::vector<std::uint8_t>> EightBitFrames(int width, int height, int count) {
  const int stride = (width + 3) / 4 * 4;
  std::vector<std::vector<std::uint8_t>> frames;
  // Padding bytes start at zero and are not touched below, so whole buffers can be compared.
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride * height), 0);
  // The left half of a row is one long run, while in the right half neighbouring pixels differ by
  // 7 and form no runs.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bits[y * stride + x] = static_cast<std::uint8_t>(x < width / 2 ? y % 4 : x * 7 + y);
  // `bits` carries over from frame to frame, so each frame is the previous one plus these changes.
  for (int f = 0; f < count; ++f) {
    // A small block moves, one pixel changes far away, one row changes whole.
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 6; ++x) bits[(y + f * 3) % height * stride + (x + f * 40) % width] ^= 0x55;
    bits[(height - 1) * stride + width - 1] = static_cast<std::uint8_t>(f);
    // Values step every 9 pixels, giving short runs. With 37 rows the changed row is 0, 11, 22,
    // 33, then 44 % 37 = 7.
    for (int x = 0; x < width; ++x) bits[(f * 11 % height) * stride + x] = static_cast<std::uint8_t>(f * 3 + x / 9);
    frames.push_back(bits);
  }
  return frames;
}

// Entry i holds blue i, green 255 - i and red i / 2, so entry 200 is 200, 55, 100. No two entries
// are alike and the channels differ, so a wrong index or swapped channels show up.
std::vector<std::uint8_t> GreyColours() {
  std::vector<std::uint8_t> c;
  for (int i = 0; i < 256; ++i) c.insert(c.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                                  static_cast<std::uint8_t>(i / 2), 0});
  return c;
}

TEST_F(CompressedStreamTest, RunLengthFramesReadBackInAnyOrderWithKeyFramesByRate) {
  const int width = 301, height = 37;
  const auto frames = EightBitFrames(width, height, 8);
  Write(kMrle, AVICOMPRESSF_VALID | AVICOMPRESSF_KEYFRAMES, 3, width, height, 8, frames, GreyColours());
  // With a key frame every 3 frames, frames 0, 3 and 6 carry the flag 0x10 and the others build on
  // the frame before.
  EXPECT_EQ(IndexFlags(path), (std::vector<std::uint32_t>{0x10, 0, 0, 0x10, 0, 0, 0x10, 0}));
  const std::vector<std::uint8_t> file = FileBytes(path);
  EXPECT_LT(file.size(), frames.size() * frames[0].size() / 2) << "the run-length frames are smaller";
  // After one pass forward the order jumps back and ahead. Going from 7 to 5 cannot continue from
  // the last picture; decoding has to restart at key frame 3 and run through 4.
  const std::vector<LONG> order{0, 1, 2, 3, 4, 5, 6, 7, 5, 1, 7, 2};
  const auto read = Read(8, order, width, height);
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(read[i], frames[order[i]]) << "frame " << order[i];
}

TEST_F(CompressedStreamTest, WithoutKeyFrameRateOnlyTheFirstFrameIsKey) {
  const auto frames = EightBitFrames(64, 20, 4);
  Write(kMrle, AVICOMPRESSF_VALID, 0, 64, 20, 8, frames, GreyColours());
  EXPECT_EQ(IndexFlags(path), (std::vector<std::uint32_t>{0x10, 0, 0, 0}));
  // Frame 3 is asked for first, so frames 0 to 2 have to be decoded on the way to it.
  EXPECT_EQ(Read(8, {3}, 64, 20)[0], frames[3]);
}

TEST_F(CompressedStreamTest, FfmpegDecodesOurRunLengthFramesAsThePaletteLooksThemUp) {
  REQUIRE_TOOL("ffprobe");
  REQUIRE_TOOL("ffmpeg");
  // The stride is 301 rounded up to a multiple of 4, the same value EightBitFrames uses.
  const int width = 301, height = 37, stride = 304;
  const auto frames = EightBitFrames(width, height, 6);
  const auto colours = GreyColours();
  Write(kMrle, AVICOMPRESSF_VALID | AVICOMPRESSF_KEYFRAMES, 4, width, height, 8, frames, colours);
  const std::string probe = CommandOutput("ffprobe -v error -show_entries stream=codec_name -of default=nw=1 '" + path + "'");
  EXPECT_NE(probe.find("codec_name=msrle"), std::string::npos) << probe;
  std::string expected;
  // ffmpeg's bgr24 output is top-down and unpadded, so rows are taken from the last to the first,
  // only `width` pixels each, with the three colour bytes of the palette entry.
  for (const auto& bits : frames)
    for (int y = height - 1; y >= 0; --y)
      for (int x = 0; x < width; ++x) expected.append(reinterpret_cast<const char*>(&colours[bits[y * stride + x] * 4]), 3);
  const std::string decoded = CommandOutput("ffmpeg -nostdin -v error -i '" + path + "' -f rawvideo -pix_fmt bgr24 -");
  ASSERT_EQ(decoded.size(), expected.size());
  // Compared as a plain condition so that a mismatch does not print the binary data.
  EXPECT_TRUE(decoded == expected);
}

TEST_F(CompressedStreamTest, FullFramesAreAllKeyAndWrongFormatsAreRefused) {
  const int width = 3, height = 5, stride = 12;
  std::vector<std::vector<std::uint8_t>> frames;
  for (int f = 0; f < 3; ++f) {
    std::vector<std::uint8_t> bits(stride * height, 0);
    for (int y = 0; y < height; ++y)
      for (int i = 0; i < width * 3; ++i) bits[y * stride + i] = static_cast<std::uint8_t>(f * 50 + y * 9 + i);
    frames.push_back(bits);
  }
  // Handler 0 with a 24-bit format ends up with full frames, and the key rate of 2 then has no
  // effect on the index.
  Write(0, AVICOMPRESSF_VALID | AVICOMPRESSF_KEYFRAMES, 2, width, height, 24, frames, {});
  EXPECT_EQ(IndexFlags(path), (std::vector<std::uint32_t>{0x10, 0x10, 0x10}));
  const auto read = Read(24, {2, 0}, width, height);
  EXPECT_EQ(read[0], frames[2]);
  EXPECT_EQ(read[1], frames[0]);

  PAVIFILE file = 0;
  ASSERT_EQ(AVIFileOpenA(&file, path.c_str(), OF_WRITE | OF_CREATE, nullptr), AVIERR_OK);
  AVISTREAMINFOA info{};
  info.fccType = streamtypeVIDEO;
  info.dwScale = 1;
  info.dwRate = 15;
  PAVISTREAM raw = 0, compressed = 0;
  ASSERT_EQ(AVIFileCreateStreamA(file, &raw, &info), AVIERR_OK);
  AVICOMPRESSOPTIONS options{};
  options.fccHandler = mmioFOURCC('c', 'v', 'i', 'd');
  EXPECT_EQ(AVIMakeCompressedStream(&compressed, raw, &options, nullptr), AVIERR_NOCOMPRESSOR);
  // 0x4242 is no stream, yet the unknown handler is reported: the compressor is looked up before
  // the stream handle is checked.
  EXPECT_EQ(AVIMakeCompressedStream(&compressed, 0x4242, &options, nullptr), AVIERR_NOCOMPRESSOR);
  options.fccHandler = kMrle;
  EXPECT_EQ(AVIMakeCompressedStream(&compressed, 0x4242, &options, nullptr), AVIERR_BADHANDLE);
  ASSERT_EQ(AVIMakeCompressedStream(&compressed, raw, &options, nullptr), AVIERR_OK);
  const std::vector<std::uint8_t> full = BitmapHeader(width, height, 24, 0);
  EXPECT_EQ(AVIStreamSetFormat(compressed, 0, const_cast<std::uint8_t*>(full.data()), 40), AVIERR_BADFORMAT)
      << "run-length frames are 8-bit";
  const std::vector<std::uint8_t> eight = BitmapHeader(width, height, 8, 0);
  // The refused format leaves the stream usable, and a fitting one is accepted afterwards.
  ASSERT_EQ(AVIStreamSetFormat(compressed, 0, const_cast<std::uint8_t*>(eight.data()), 40), AVIERR_OK);
  std::uint8_t small[4] = {};
  // Three 8-bit pixels pad to 4 bytes and five rows make 20, so 4 bytes are not a frame.
  EXPECT_EQ(AVIStreamWrite(compressed, 0, 1, small, 4, 0, nullptr, nullptr), AVIERR_BADSIZE);
  AVIStreamRelease(compressed);
  AVIStreamRelease(raw);
  AVIFileRelease(file);
}

// Cinepak is only decoded here, so ffmpeg has to produce the file as well as the reference
// pictures.
TEST_F(CompressedStreamTest, CinepakFramesDecodeAsFfmpegDecodesThem) {
  REQUIRE_TOOL("ffmpeg");
  const int width = 64, height = 48;
  ASSERT_EQ(std::system(("ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=64x48:rate=5 -frames:v 8 -g 3 -c:v cinepak '" +
                         path + "'")
                            .c_str()),
            0);
  const std::string decoded = CommandOutput("ffmpeg -nostdin -v error -i '" + path + "' -f rawvideo -pix_fmt bgr24 -");
  // 64 pixels take 192 bytes, already a multiple of 4, so rows have no padding and both sides use
  // the same 9216 bytes per frame.
  const std::size_t frameSize = static_cast<std::size_t>(width * height * 3);
  ASSERT_EQ(decoded.size(), 8 * frameSize);
  // Covers a skip ahead, a step back and the same frame twice in a row.
  const std::vector<LONG> order{0, 4, 5, 1, 7, 7, 2};
  const auto read = Read(24, order, width, height);
  for (std::size_t i = 0; i < order.size(); ++i) {
    ASSERT_EQ(read[i].size(), frameSize) << "frame " << order[i];
    std::string topDown;
    for (int y = height - 1; y >= 0; --y)
      topDown.append(reinterpret_cast<const char*>(read[i].data()) + y * width * 3, width * 3);
    EXPECT_TRUE(topDown == decoded.substr(order[i] * frameSize, frameSize)) << "frame " << order[i];
  }
}

}  // namespace compressors_test
