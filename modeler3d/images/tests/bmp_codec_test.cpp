/*
 * Checks the BMP codec from three sides: the exact bytes it writes, its agreement with independent
 * decoders, and its refusal of layouts it does not read. Pictures are saved through SaveBmp into
 * scratch files, and the tests then inspect those bytes, patch single header fields in them or
 * load them again. Comparisons are made on RGB pictures, so paletted and true-colour files go
 * through the same check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec_test_support.h"
#include "images/bmp_codec.h"

using namespace pixel_code;

namespace {

// Reads a little-endian value at any offset. The top byte is cast first because a byte promotes to
// int, and a value of 128 or more shifted by 24 would not fit one.
uint32_t Dword(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
void PutDword(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A failed save is reported as a test failure but doesn't stop the caller, which still gets the
// path.
std::string SaveBmp(ImageBuffer& image, const std::string& name, const PixelFormat& format) {
  const std::string path = ScratchPath(name);
  EXPECT_EQ(SavePicture(image, std::make_unique<BmpCodec>(path.c_str()), format), 0);
  return path;
}

}  // namespace

TEST(BmpCodecTest, TwentyFourBitRowsArePaddedAndStoredBottomUp) {
  auto image = ColourPicture(3, 2);
  const std::string path = SaveBmp(*image, "three.bmp", PackedPixelFormat(kRgb24));
  const std::vector<uint8_t> b = ReadBytes(path);
  // Three pixels take 9 bytes and are padded to 12, a multiple of four. The 54 bytes in front are
  // the 14-byte file header and the 40-byte info header, so the file has 78.
  ASSERT_EQ(b.size(), 54u + 2 * 12);
  EXPECT_EQ(Dword(b, 2), b.size());
  EXPECT_EQ(Dword(b, 10), 54u);
  // The image size field counts the padding: 2 rows of 12, not of 9.
  EXPECT_EQ(Dword(b, 34), 24u);
  // The first stored row is the picture's last row.
  const uint8_t* last = image->GetPixelAddress(0, 1);
  EXPECT_EQ(b[54], last[0]);
  EXPECT_EQ(b[55], last[1]);
  EXPECT_EQ(b[56], last[2]);
  // The first stored row covers bytes 54 to 65; its pixels end at 62, so 63 to 65 are padding and
  // must be zero.
  EXPECT_EQ(b[63], 0);
  EXPECT_EQ(b[65], 0);
}

TEST(BmpCodecTest, ColourTableSizes) {
  PaletteRef sixteen = RampPalette();
  sixteen->colourCount = 16;
  auto image = MakePicture(5, 3, PixelFormat(kIndexed8, sixteen.get()));
  // Fifteen pixels get the indices 0 to 14, all inside the 16-colour table.
  for (int i = 0; i < 15; ++i) *image->GetPixelAddress(i % 5, i / 5) = static_cast<uint8_t>(i);
  const std::string path = SaveBmp(*image, "sixteen.bmp", PixelFormat(kIndexed8, sixteen.get()));
  std::vector<uint8_t> b = ReadBytes(path);
  EXPECT_EQ(Dword(b, 46), 16u);
  // The pixels start after a table of just the colours in use, four bytes each: 54 + 16 * 4 = 118.
  EXPECT_EQ(Dword(b, 10), 118u);

  // Colours used 0 stands for a full table of 256 entries.
  PaletteRef full = RampPalette();
  auto eight = IndexedPicture(7, 4, full.get());
  const std::string fullPath = SaveBmp(*eight, "full.bmp", PixelFormat(kIndexed8, full.get()));
  b = ReadBytes(fullPath);
  EXPECT_EQ(Dword(b, 46), 256u);
  PutDword(b, 46, 0);
  WriteBytes(fullPath, b);
  int rc = 0;
  auto loaded = LoadPicture(picture_type::kBmp, fullPath, rc);
  ASSERT_EQ(rc, 0);
  ExpectSamePicture(RgbOf(*eight), RgbOf(*loaded), "colours used 0");

  // More colours than 256 are read as 256, never past the palette.
  PutDword(b, 46, 100000);
  WriteBytes(fullPath, b);
  loaded = LoadPicture(picture_type::kBmp, fullPath, rc);
  ASSERT_EQ(rc, 0);
  ExpectSamePicture(RgbOf(*eight), RgbOf(*loaded), "colours used 100000");
}

TEST(BmpCodecTest, OurFilesDecodeAlikeInEveryJudge) {
  for (const char* tool : {"bmptopnm", "convert", "ffmpeg", "python3"}) QND_REQUIRE_PROGRAMS(tool);
  PaletteRef palette = RampPalette();
  struct Case {
    const char* name;
    std::unique_ptr<ImageBuffer> image;
    PixelFormat format;
  };
  std::vector<Case> cases;
  // The widths cover different paddings: 37 one-byte pixels need 3 bytes more, 31 * 3 = 93 also
  // needs 3, and 32 * 3 = 96 needs none.
  cases.push_back({"ours8.bmp", IndexedPicture(37, 23, palette.get()), PixelFormat(kIndexed8, palette.get())});
  cases.push_back({"ours24.bmp", ColourPicture(31, 19), PixelFormat(kRgb24)});
  cases.push_back({"ours24even.bmp", ColourPicture(32, 8), PixelFormat(kRgb24)});
  for (Case& c : cases) {
    const std::string path = SaveBmp(*c.image, c.name, c.format);
    const RgbPicture expected = RgbOf(*c.image);
    RgbPicture judged;
    ASSERT_TRUE(ToolPicture({"bmptopnm", path}, judged, ScratchPath("bmptopnm.ppm"))) << c.name;
    ExpectSamePicture(expected, judged, std::string("bmptopnm ") + c.name);
    ASSERT_TRUE(MagickPicture(path, judged, ScratchPath("magick.ppm"))) << c.name;
    ExpectSamePicture(expected, judged, std::string("ImageMagick ") + c.name);
    ASSERT_TRUE(ToolPicture({"ffmpeg", "-v", "error", "-i", path, "-f", "image2pipe", "-vcodec", "ppm", "-"}, judged,
                            ScratchPath("ffmpeg.ppm")))
        << c.name;
    ExpectSamePicture(expected, judged, std::string("ffmpeg ") + c.name);
    ASSERT_TRUE(PillowPicture(path, judged, ScratchPath("pillow.ppm"))) << c.name;
    ExpectSamePicture(expected, judged, std::string("Pillow ") + c.name);
    int rc = 0;
    auto loaded = LoadPicture(picture_type::kBmp, path, rc);
    ASSERT_EQ(rc, 0);
    ExpectSamePicture(expected, RgbOf(*loaded), std::string("ours ") + c.name);
  }
}

TEST(BmpCodecTest, ToolFixturesReadAsTheToolsDecodeThemOrAreRefused) {
  for (const char* tool : {"ppmtobmp", "convert", "pnmquant"}) QND_REQUIRE_PROGRAMS(tool);
  auto colour = ColourPicture(29, 17);
  const std::string ppm = ScratchPath("bmp_fixture.ppm");
  WritePpm(ppm, RgbOf(*colour));
  const std::string quantised = ScratchPath("bmp_fixture_q.ppm");
  // At most 200 colours remain, so the picture fits an 8-bit colour table.
  ASSERT_EQ(RunTool({"pnmquant", "200", ppm}, quantised), 0);
  struct Fixture {
    std::string name;
    std::vector<std::string> argv;  // writes to standard output
    bool readable;
  };
  // Run-length and 4-bit files must be refused; a top-down file must load, with its rows put the
  // right way up.
  const std::vector<Fixture> fixtures = {
      {"ppmtobmp8", {"ppmtobmp", "-bpp", "8", quantised}, true},
      {"ppmtobmp24", {"ppmtobmp", "-bpp", "24", ppm}, true},
      {"magick_bmp3", {"convert", ppm, "BMP3:-"}, true},
      {"magick_bmp", {"convert", ppm, "BMP:-"}, true},
      {"magick_bmp3_8", {"convert", quantised, "-type", "Palette", "-compress", "none", "BMP3:-"}, true},
      {"magick_rle8", {"convert", quantised, "-type", "Palette", "-compress", "RLE", "BMP3:-"}, false},
      {"magick_4bit", {"convert", ppm, "-colors", "16", "-type", "Palette", "-depth", "4", "BMP3:-"}, false},
      {"magick_topdown", {"convert", ppm, "-define", "bmp:top-down=true", "BMP3:-"}, true},
  };
  for (const Fixture& f : fixtures) {
    const std::string path = ScratchPath(f.name + ".bmp");
    ASSERT_EQ(RunTool(f.argv, path), 0) << f.name;
    int rc = 0;
    auto loaded = LoadPicture(picture_type::kBmp, path, rc);
    if (!f.readable) {
      EXPECT_EQ(rc, codec_error::kBadContent) << f.name;
      continue;
    }
    ASSERT_EQ(rc, 0) << f.name;
    RgbPicture judged;
    ASSERT_TRUE(MagickPicture(path, judged, ScratchPath("magick.ppm"))) << f.name;
    // The reference is ImageMagick's reading of the same file, not the source picture: reducing
    // the colours may already have changed the pixels.
    ExpectSamePicture(judged, RgbOf(*loaded), f.name);
  }
}

TEST(BmpCodecTest, UnreadableLayoutsAreRefused) {
  auto image = ColourPicture(6, 4);
  const std::string path = SaveBmp(*image, "base.bmp", PackedPixelFormat(kRgb24));
  const std::vector<uint8_t> good = ReadBytes(path);
  // Overwrites one header field: value goes in at offset at, low byte first, in the given number
  // of bytes.
  struct Patch {
    const char* name;
    size_t at;
    uint32_t value;
    int bytes;
  };
  // Offset 28 holds the bit count, 30 the compression, 14 the info header's size, 18 the width and
  // 22 the height. The bit count is 2 bytes wide; writing 4 would also overwrite the compression
  // and blur which field caused the refusal.
  const Patch patches[] = {{"1 bit", 28, 1, 2},         {"4 bits", 28, 4, 2},          {"16 bits", 28, 16, 2},
                           {"32 bits", 28, 32, 2},      {"rle8", 30, 1, 4},            {"bitfields", 30, 3, 4},
                           {"core header", 14, 12, 4},  {"huge width", 18, 0x7FFFFFFF, 4},
                           {"zero height", 22, 0, 4},   {"header past end", 14, 100000, 4}};
  for (const Patch& p : patches) {
    // Each case starts from the good file, so just one field is wrong at a time.
    std::vector<uint8_t> b = good;
    for (int i = 0; i < p.bytes; ++i) b[p.at + i] = static_cast<uint8_t>(p.value >> (8 * i));
    const std::string bad = ScratchPath("refused.bmp");
    WriteBytes(bad, b);
    int rc = 0;
    LoadPicture(picture_type::kBmp, bad, rc);
    EXPECT_EQ(rc, codec_error::kBadContent) << p.name;
  }
  const std::string truncated = ScratchPath("truncated.bmp");
  // The file has 54 + 4 * 20 = 134 bytes; cutting 10 leaves the last stored row half there, and
  // the load must fail rather than return a partial picture.
  WriteBytes(truncated, std::vector<uint8_t>(good.begin(), good.end() - 10));
  int rc = 0;
  LoadPicture(picture_type::kBmp, truncated, rc);
  EXPECT_EQ(rc, codec_error::kBadContent);
  EXPECT_EQ(PictureFile(path.c_str()).type, picture_type::kBmp);
}
