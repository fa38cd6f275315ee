/*
 * Checks picture export from format words and file names through key colours to finished files.
 * The first tests run the helpers over tables of cases. The later ones build small DIBs with
 * Picture8, write them through a stream and let an independent reader, ImageMagick's identify or
 * giflib, judge the file, so a mistake in the writer cannot be hidden by a matching one in the
 * reader. Tests that write files need QND_TEST_TMP set in the environment.
 */
#include "webexport/export_pictures.h"

#include <qndul50/streams.h>

#include <gif_lib.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Qualities 0 to 3 step the top digit of the word from 1 to 4; a value outside that range, such as
// 4 or -1, gets the word of quality 2.
TEST(PictureFormat, JpegQualityBands) {
  struct Case {
    LONG quality;
    DWORD word;
  } cases[] = {{0, 0x1007}, {1, 0x2007}, {2, 0x3007}, {3, 0x4007}, {4, 0x3007}, {-1, 0x3007}, {1000, 0x3007}};
  for (const Case& c : cases) EXPECT_EQ(expPictureFormatWord(c.quality), c.word) << c.quality;
  EXPECT_EQ(expWithPictureExtension("C:\\out\\1Item3st.gif", 0x3007), "C:\\out\\1Item3st.jpg");
  // The dot in out.d belongs to a folder, so the extension is appended to BGst and the path before
  // it stays whole.
  EXPECT_EQ(expWithPictureExtension("C:\\out.d\\BGst", expKindPng), "C:\\out.d\\BGst.png");
  EXPECT_EQ(expNumberedPictureName("C:\\pics\\slide.gif", 1), "C:\\pics\\slide001.gif");
  EXPECT_EQ(expNumberedPictureName("C:\\pics.v\\slide", 2), "C:\\pics.v\\slide002");
}

RGBQUAD Rgb(int red, int green, int blue) {
  return RGBQUAD{static_cast<BYTE>(blue), static_cast<BYTE>(green), static_cast<BYTE>(red), 0};
}

TEST(KeyColour, SkipsCandidatesNearTheTable) {
  struct Case {
    std::vector<RGBQUAD> table;
    // COLORREF holds blue, green and red from high to low byte: 0xB00080 is blue 176, green 0, red
    // 128.
    std::optional<COLORREF> key;
  } cases[] = {
      {{Rgb(0, 0, 0), Rgb(255, 255, 255)}, COLORREF{0x800080}},
      // Magenta near the first candidate refuses it and its neighbours up to blue 160.
      {{Rgb(128, 0, 128)}, COLORREF{0xB00080}},
      // Green 32 or above never refuses.
      {{Rgb(128, 32, 128)}, COLORREF{0x800080}},
      // A whole row of blues at red 128..160 refused: red moves on to 176.
      {{Rgb(140, 10, 150), Rgb(140, 10, 220), Rgb(140, 10, 255)}, COLORREF{0x8000B0}},
  };
  for (const Case& c : cases) EXPECT_EQ(expChooseKeyColour(c.table), c.key);
  // Reds and blues from 96 to 224 in steps of 32, all at green 0, make 25 entries that between
  // them refuse every candidate.
  std::vector<RGBQUAD> everything;
  for (int r = 96; r < 256; r += 32)
    for (int b = 96; b < 256; b += 32) everything.push_back(Rgb(r, 0, b));
  EXPECT_EQ(expChooseKeyColour(everything), std::nullopt) << "the search gives up";
}

// Pixel values run through 1, 2 and 3 but never 0, which leaves entry 0 free for the key colour. A
// biClrImportant of 1 makes expApplyKeyColour treat the picture as transparent; with 0 it refuses.
// The caller frees the DIB.
bxPackedDib Picture8(LONG width, LONG height, bool transparent) {
  bxPackedDib dib = bxCreateDib(8, width, height);
  auto* info = static_cast<BITMAPINFOHEADER*>(bxDIBAccessPTR(dib, TRUE));
  info->biClrUsed = 4;
  info->biClrImportant = transparent ? 1 : 0;
  auto* table = static_cast<RGBQUAD*>(bxDibPalettePtr(dib));
  table[0] = Rgb(255, 255, 255);
  table[1] = Rgb(128, 0, 128);
  table[2] = Rgb(0, 0, 255);
  table[3] = Rgb(0, 200, 0);
  for (LONG y = 0; y < height; ++y)
    for (LONG x = 0; x < width; ++x) *bxDibXY(dib, x, y) = static_cast<BYTE>(1 + (x + y) % 3);
  return dib;
}

TEST(KeyColour, AppliedToTransparentPictures) {
  bxPackedDib dib = Picture8(8, 6, true);
  ASSERT_TRUE(expApplyKeyColour(dib));
  auto* table = static_cast<RGBQUAD*>(bxDibPalettePtr(dib));
  EXPECT_EQ(table[0].rgbRed, 128);
  EXPECT_EQ(table[0].rgbGreen, 0);
  EXPECT_EQ(table[0].rgbBlue, 176);
  // Picture8 stored 1 + 5 % 3 = 3 here, so reading 0 shows that the call moved this pixel to the
  // key entry.
  EXPECT_EQ(*bxDibXY(dib, 0, 5), 0);
  bxFreeDibBlock(dib);
  bxPackedDib opaque = Picture8(8, 6, false);
  EXPECT_FALSE(expApplyKeyColour(opaque));
  bxFreeDibBlock(opaque);
}

// Error text is discarded, so a failed run shows up only as output that differs from the expected
// kind and size.
std::string Identify(const fs::path& file) {
  std::string command = "identify -format '%m %w %h' '" + file.string() + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::array<char, 128> text{};
  std::string out;
  while (fgets(text.data(), static_cast<int>(text.size()), pipe)) out += text.data();
  pclose(pipe);
  return out;
}

bool HaveIdentify() { return std::system("identify -version >/dev/null 2>&1") == 0; }

TEST(WriteDibPicture, IdentifyAgreesWithEveryExtension) {
  if (!HaveIdentify()) {
    // A missing tool fails the test where CI is "true" and only skips it elsewhere, so the check
    // cannot silently drop out of CI runs.
    if (const char* ci = std::getenv("CI"); ci && std::string(ci) == "true") FAIL() << "ImageMagick identify is missing";
    GTEST_SKIP() << "ImageMagick identify is missing";
  }
  fs::path folder = fs::path(std::getenv("QND_TEST_TMP")) / "pictures";
  fs::create_directories(folder);
  struct Case {
    DWORD format;
    LONG bits;
    const char* kind;
  } cases[] = {{expKindGif, 8, "GIF"}, {expPictureFormatWord(0), 24, "JPEG"}, {expPictureFormatWord(3), 24, "JPEG"},
               {expKindPng, 8, "PNG"}};
  for (const Case& c : cases) {
    bxPackedDib dib = c.bits == 8 ? Picture8(20, 10, true) : bxCreateDib(24, 20, 10);
    // A row is 20 * 3 = 60 bytes, already a multiple of 4, so DIB rows need no padding and 600
    // bytes is the size of all ten.
    if (c.bits == 24) std::memset(bxDibXY(dib, 0, 0), 0x60, 20 * 3 * 10);
    fs::path file = folder / ("picture." + std::string(expPictureExtension(c.format)));
    std::string name = "C:" + file.string();
    for (char& ch : name)
      if (ch == '/') ch = '\\';
    // Pads the path with NULs to 260 characters; a longer one would be cut.
    name.resize(260);
    LONG stream = bxOpenEx(name.data(), BXF_WRITE | BXF_CREATE);
    ASSERT_NE(stream, -1);
    EXPECT_EQ(expWriteDibPicture(stream, dib, c.format), 0) << c.kind;
    // The stream is closed first because identify reads the file from another process.
    bxClose(stream, nullptr);
    bxFreeDibBlock(dib);
    EXPECT_EQ(Identify(file), std::string(c.kind) + " 20 10") << file;
  }
}

}  // namespace

namespace {

// giflib reads the animation back: frame count, delays and the loop block.
TEST(AnimatedGif, FramesDelaysAndLoopReadBackByGiflib) {
  fs::path file = fs::path(std::getenv("QND_TEST_TMP")) / "actor.gif";
  std::vector<bxPackedDib> dibs;
  std::vector<expActorFrame> frames;
  for (int i = 0; i < 3; ++i) {
    dibs.push_back(Picture8(16, 12, false));
    expActorFrame frame;
    frame.dib = dibs.back();
    // GIF delays count hundredths of a second, so durations of 100, 200 and 300 must read back as
    // 10, 20 and 30.
    frame.duration = 100u * static_cast<DWORD>(i + 1);
    frame.hasMask = true;
    frame.offset = {i, 2 * i};
    frames.push_back(frame);
  }
  std::string name = "C:" + file.string();
  for (char& ch : name)
    if (ch == '/') ch = '\\';
  name.resize(260);
  LONG stream = bxOpenEx(name.data(), BXF_WRITE | BXF_CREATE);
  ASSERT_NE(stream, -1);
  // The same stream then takes the real animation, so the refused call must write nothing: stray
  // bytes would stand before the GIF header.
  EXPECT_EQ(expSaveAnimatedGif(stream, std::span(frames).first(1), true, 0), 2200) << "one frame is no animation";
  ASSERT_EQ(expSaveAnimatedGif(stream, frames, true, 0), 0);
  bxClose(stream, nullptr);
  for (bxPackedDib dib : dibs) bxFreeDibBlock(dib);

  int error = 0;
  GifFileType* gif = DGifOpenFileName(file.c_str(), &error);
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  ASSERT_EQ(gif->ImageCount, 3);
  for (int i = 0; i < 3; ++i) {
    GraphicsControlBlock gcb{};
    ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &gcb), GIF_OK);
    EXPECT_EQ(gcb.DelayTime, 10 * (i + 1));
    EXPECT_EQ(gif->SavedImages[i].ImageDesc.Left, i);
    EXPECT_EQ(gif->SavedImages[i].ImageDesc.Top, 2 * i);
  }
  // DGifSlurp attaches extension blocks to the image that follows them, so a loop block ahead of
  // the first frame is found in SavedImages[0]. Blocks after the last image go to the file's own
  // list, searched second.
  bool loops = false;
  for (int i = 0; i < gif->SavedImages[0].ExtensionBlockCount; ++i) {
    const ExtensionBlock& block = gif->SavedImages[0].ExtensionBlocks[i];
    if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
        std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0)
      loops = true;
  }
  // The !loops condition keeps the assignment below from overwriting an earlier hit.
  for (int i = 0; i < gif->ExtensionBlockCount && !loops; ++i) {
    const ExtensionBlock& block = gif->ExtensionBlocks[i];
    loops = block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0;
  }
  EXPECT_TRUE(loops);
  DGifCloseFile(gif, &error);
}

}  // namespace
