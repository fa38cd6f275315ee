/*
 * Checks the PCX codec in both directions. Indexed pictures go out through SavePcx, and the
 * resulting file is examined byte by byte, decoded by outside programs and loaded again. Files
 * made by the Netpbm tools or put together by hand cover layouts that the codec reads but that
 * these tests do not write. The last test damages a good file in one place at a time and expects
 * the error to come from opening, from the header or from the rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec_test_support.h"
#include "images/pcx_codec.h"

using namespace pixel_code;

namespace {

// Checks with EXPECT because the function returns a value, and GoogleTest's ASSERT macros need a
// void function. The path is therefore returned even when saving failed.
std::string SavePcx(ImageBuffer& image, const std::string& name, Palette* palette) {
  const std::string path = ScratchPath(name);
  EXPECT_EQ(SavePicture(image, std::make_unique<PcxCodec>(path.c_str()), PixelFormat(kIndexed8, palette)), 0);
  return path;
}

// Returns the first error met. If Open fails, the output arguments are left as they were; once the
// file is open it is closed whether or not the header could be read.
int ReadPcxHeader(const std::string& path, int& w, int& h, PixelFormat& format) {
  PcxCodec codec(path.c_str());
  if (const int rc = codec.Open(33, 2560)) return rc;
  double aspect;
  const int rc = codec.ReadHeader(&w, &h, &aspect, &format);
  codec.Close();
  return rc;
}

}  // namespace

TEST(PcxCodecTest, RunsOfSeventyPixelsAndTheFileSize) {
  PaletteRef palette = RampPalette();
  const int h = 3;
  auto image = MakePicture(70, h, PixelFormat(kIndexed8, palette.get()));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < 70; ++x) *image->GetPixelAddress(x, y) = 5;
  const std::vector<uint8_t> b = ReadBytes(SavePcx(*image, "runs.pcx", palette.get()));
  // A run holds at most 63 pixels, so a row of 70 takes two runs, 63 + 7, of two bytes each. Three
  // rows make 12 bytes, and the file 128 + 12 + 769 = 909. The 769 are one marker byte and 256
  // colours of three bytes.
  ASSERT_EQ(b.size(), 128u + 4 * h + 769);
  // A count byte is 192 plus the length: 192 + 63 = 255 and 192 + 7 = 199, each followed by the
  // pixel value 5.
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + 128, b.begin() + 132), (std::vector<uint8_t>{255, 5, 199, 5}));
  EXPECT_EQ(b[b.size() - 769], 12);
  // Bytes 66 and 67 hold the length of a stored row, low byte first; bytes 12 and 13 hold the
  // horizontal resolution.
  EXPECT_EQ(b[66] | b[67] << 8, 70);
  EXPECT_EQ(b[12] | b[13] << 8, 72);
}

TEST(PcxCodecTest, OurFilesDecodeAlikeInEveryJudge) {
  for (const char* tool : {"pcxtoppm", "convert", "ffmpeg", "python3"}) QND_REQUIRE_PROGRAMS(tool);
  PaletteRef palette = RampPalette();
  for (int width : {37, 40}) {
    auto image = IndexedPicture(width, 23, palette.get());
    const std::string name = "ours" + std::to_string(width) + ".pcx";
    const std::string path = SavePcx(*image, name, palette.get());
    const std::vector<uint8_t> b = ReadBytes(path);
    // The row length is the exact width, also when it is odd: 37 is written as 37, not padded to
    // 38.
    EXPECT_EQ(b[66] | b[67] << 8, width);
    const RgbPicture expected = RgbOf(*image);
    RgbPicture judged;
    // The same picture object is reused for every program. ASSERT stops the test when a program
    // fails, so that the comparison below cannot pass on the result of the one before.
    ASSERT_TRUE(ToolPicture({"pcxtoppm", path}, judged, ScratchPath("pcxtoppm.ppm"))) << name;
    ExpectSamePicture(expected, judged, "pcxtoppm " + name);
    ASSERT_TRUE(MagickPicture(path, judged, ScratchPath("magick.ppm"))) << name;
    ExpectSamePicture(expected, judged, "ImageMagick " + name);
    ASSERT_TRUE(ToolPicture({"ffmpeg", "-v", "error", "-i", path, "-f", "image2pipe", "-vcodec", "ppm", "-"}, judged,
                            ScratchPath("ffmpeg.ppm")))
        << name;
    ExpectSamePicture(expected, judged, "ffmpeg " + name);
    ASSERT_TRUE(PillowPicture(path, judged, ScratchPath("pillow.ppm"))) << name;
    ExpectSamePicture(expected, judged, "Pillow " + name);
    int rc = 0;
    auto loaded = LoadPicture(picture_type::kPcx, path, rc);
    ASSERT_EQ(rc, 0) << name;
    ExpectSamePicture(expected, RgbOf(*loaded), "ours " + name);
  }
}

TEST(PcxCodecTest, ToolFixturesReadAsTheToolsDecodeThem) {
  for (const char* tool : {"ppmtopcx", "pcxtoppm", "pnmquant", "ppmtopgm", "pgmtopbm"}) QND_REQUIRE_PROGRAMS(tool);
  auto colour = ColourPicture(29, 17);
  const std::string ppm = ScratchPath("pcx_fixture.ppm");
  WritePpm(ppm, RgbOf(*colour));
  const std::string q200 = ScratchPath("pcx_q200.ppm"), q16 = ScratchPath("pcx_q16.ppm"),
                    q4 = ScratchPath("pcx_q4.ppm"), mono = ScratchPath("pcx_mono.pbm"), grey = ScratchPath("grey.pgm");
  ASSERT_EQ(RunTool({"pnmquant", "200", ppm}, q200), 0);
  ASSERT_EQ(RunTool({"pnmquant", "16", ppm}, q16), 0);
  ASSERT_EQ(RunTool({"pnmquant", "4", ppm}, q4), 0);
  ASSERT_EQ(RunTool({"ppmtopgm", ppm}, grey), 0);
  // Works on the grey file made one step earlier, since pgmtopbm takes grey input and not colour.
  ASSERT_EQ(RunTool({"pgmtopbm", grey}, mono), 0);
  // The number of colours and the switches decide which layout ppmtopcx writes: more than 16
  // colours need 8-bit pixels, 16 or fewer go into bit planes, and -packed or -8bit override that
  // choice.
  const std::vector<std::pair<std::string, std::vector<std::string>>> fixtures = {
      {"ppmtopcx_8", {"ppmtopcx", q200}},
      {"ppmtopcx_planes16", {"ppmtopcx", q16}},
      {"ppmtopcx_packed4", {"ppmtopcx", "-packed", q4}},
      {"ppmtopcx_8bit16", {"ppmtopcx", "-8bit", q16}},
      {"ppmtopcx_mono", {"ppmtopcx", mono}},
  };
  for (const auto& [name, argv] : fixtures) {
    const std::string path = ScratchPath(name + ".pcx");
    ASSERT_EQ(RunTool(argv, path), 0) << name;
    RgbPicture judged;
    ASSERT_TRUE(ToolPicture({"pcxtoppm", path}, judged, ScratchPath("pcxtoppm.ppm"))) << name;
    int rc = 0;
    // The type is detected from the file instead of being given, so each layout must also be
    // recognised as PCX.
    auto loaded = LoadPicture(PictureFile(path.c_str()).type, path, rc);
    ASSERT_EQ(rc, 0) << name;
    ExpectSamePicture(judged, RgbOf(*loaded), name);
  }
}

TEST(PcxCodecTest, VersionThreePlanesTakeTheDefaultPalette) {
  // Four 1-bit planes, version 3: the header palette is not used.
  std::vector<uint8_t> file(128, 0);
  file[0] = 10, file[1] = 3, file[2] = 1, file[3] = 1;
  file[8] = 15;  // x max: 16 pixels
  file[65] = 4;
  file[66] = 2;
  // 0x55 is 85, a value that appears nowhere in the expected table, so any use of the header
  // palette shows up at once.
  for (int i = 16; i < 64; ++i) file[i] = 0x55;
  // One row: pixel x has index x, so plane p holds bit p of each index.
  for (int plane = 0; plane < 4; ++plane)
    for (int half = 0; half < 2; ++half) {
      // Collects one bit of eight neighbouring indices, the leftmost pixel in the highest bit. For
      // plane 0 the odd pixels are set, which gives 0x55; for plane 3 the first half gives 0 and
      // the second 0xFF.
      uint8_t byte = 0;
      for (int k = 0; k < 8; ++k)
        if (((half * 8 + k) >> plane) & 1) byte |= static_cast<uint8_t>(0x80 >> k);
      // A byte of 192 or more would be read as a run count, so it has to be written as a run of
      // one: 193, then the byte. Here this happens only for the 0xFF of plane 3.
      if (byte >= 192) file.push_back(193);
      file.push_back(byte);
    }
  const std::string path = ScratchPath("version3.pcx");
  WriteBytes(path, file);
  int rc = 0;
  auto loaded = LoadPicture(picture_type::kPcx, path, rc);
  ASSERT_EQ(rc, 0);
  const RgbPicture rgb = RgbOf(*loaded);
  // Bit 0 of the index stands for blue, bit 1 for green, bit 2 for red, and bit 3 selects the
  // bright set. Index 8 is the exception, a dark grey of 63.
  const int expected[16][3] = {{0, 0, 0},       {0, 0, 127},     {0, 127, 0},     {0, 127, 127},
                               {127, 0, 0},     {127, 0, 127},   {127, 127, 0},   {127, 127, 127},
                               {63, 63, 63},    {0, 0, 255},     {0, 255, 0},     {0, 255, 255},
                               {255, 0, 0},     {255, 0, 255},   {255, 255, 0},   {255, 255, 255}};
  for (int x = 0; x < 16; ++x)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(rgb.rgb[x * 3 + c], expected[x][c]) << x;
}

TEST(PcxCodecTest, RefusedAndUnreadableFiles) {
  PaletteRef palette = RampPalette();
  auto image = IndexedPicture(9, 4, palette.get());
  const std::vector<uint8_t> good = ReadBytes(SavePcx(*image, "good.pcx", palette.get()));
  // One damage to a good file: the bytes are written over the copy from offset at onwards, and
  // headerResult is what ReadPcxHeader must then return.
  struct Patch {
    const char* name;
    size_t at;
    std::vector<uint8_t> bytes;
    int headerResult;
  };
  // The good picture is 9 pixels wide, so a row length of 200 is too long and 4 too short. The
  // marker sits 769 bytes before the end, where 11 replaces the 12.
  const std::vector<Patch> patches = {
      {"x max below x min", 4, {5, 0, 2, 0}, codec_error::kBadContent},
      {"line wider than the row", 66, {200, 0}, codec_error::kBadContent},
      {"line narrower than the row", 66, {4, 0}, codec_error::kBadContent},
      {"palette marker", good.size() - 769, {11}, codec_error::kBadContent},
  };
  for (const Patch& p : patches) {
    // Starts again from the good bytes each time, so that one damage cannot hide behind another.
    std::vector<uint8_t> b = good;
    std::copy(p.bytes.begin(), p.bytes.end(), b.begin() + static_cast<long>(p.at));
    const std::string bad = ScratchPath("bad.pcx");
    WriteBytes(bad, b);
    int w, h;
    PixelFormat format;
    EXPECT_EQ(ReadPcxHeader(bad, w, h, format), p.headerResult) << p.name;
  }
  std::vector<uint8_t> encoding = good;
  encoding[2] = 0;
  WriteBytes(ScratchPath("bad.pcx"), encoding);
  PcxCodec refused(ScratchPath("bad.pcx").c_str());
  // An unknown encoding byte is refused by Open itself, before ReadHeader is called.
  EXPECT_EQ(refused.Open(33, 2560), codec_error::kBadContent);

  // A 24-bit file opens and reports 8-bit indices, but no row reads.
  std::vector<uint8_t> deep(128, 0);
  deep[0] = 10, deep[1] = 5, deep[2] = 1, deep[3] = 8, deep[8] = 1, deep[65] = 3, deep[66] = 2;
  // Two pixels in three planes need 2 * 3 = 6 bytes, so the row is complete and the refusal below
  // is not due to missing data.
  deep.insert(deep.end(), {0, 0, 0, 0, 0, 0});
  WriteBytes(ScratchPath("deep.pcx"), deep);
  int w = 0, h = 0;
  PixelFormat format;
  ASSERT_EQ(ReadPcxHeader(ScratchPath("deep.pcx"), w, h, format), 0);
  EXPECT_EQ(format.GetCode(), kIndexed8);
  int rc = 0;
  LoadPicture(picture_type::kPcx, ScratchPath("deep.pcx"), rc);
  EXPECT_EQ(rc, codec_error::kBadContent);

  const std::string truncated = ScratchPath("truncated.pcx");
  // Keeps the 128-byte header and 12 bytes after it; the palette block at the end is lost.
  WriteBytes(truncated, std::vector<uint8_t>(good.begin(), good.begin() + 140));
  LoadPicture(picture_type::kPcx, truncated, rc);
  EXPECT_EQ(rc, codec_error::kBadContent);
}
