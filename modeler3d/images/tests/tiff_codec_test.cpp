/*
 * Checks the TIFF codec from both sides: tiff2rgba, ImageMagick, ffmpeg and Pillow decode its
 * files, and it reads files made by tiffcp and small ones built or damaged byte by byte. For its
 * own files, the codec's reader supplies the pixels the outside decoders must match, after being
 * held against the source picture where the format keeps colour. Scratch names such as the log are
 * reused from step to step, so each result has to be read before the next tool runs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "codec_test_support.h"
#include "images/tiff_codec.h"

using namespace pixel_code;

namespace {

// lzw is 1 for compressed and 0 for plain files. The path is returned even if saving failed; the
// failure is recorded and the caller goes on.
std::string SaveTiff(ImageBuffer& image, const std::string& name, const PixelFormat& format, int lzw) {
  const std::string path = ScratchPath(name);
  EXPECT_EQ(SavePicture(image, std::make_unique<TiffCodec>(path.c_str()), format, lzw), 0) << name;
  return path;
}

std::string TextOf(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// A minimal little-endian grey TIFF: width w, height h, one strip at 8,
// without RowsPerStrip and StripByteCounts.
std::vector<uint8_t> MinimalGrey(int w, int h) {
  // Little-endian mark, the number 42, and four bytes for the directory's offset, filled in once
  // the pixel data's length is known.
  std::vector<uint8_t> b = {0x49, 0x49, 42, 0, 0, 0, 0, 0};
  for (int i = 0; i < w * h; ++i) b.push_back(static_cast<uint8_t>(i * 17));
  // TIFF wants the directory at an even offset. With 3 by 2 pixels it falls at 8 + 6 = 14 and
  // needs no padding; 3 by 1 would give 11 and get one zero.
  if (b.size() & 1) b.push_back(0);
  const uint32_t directory = static_cast<uint32_t>(b.size());
  // Only the low 16 bits of the offset are written, so the pixels must end below 64 KB.
  b[4] = static_cast<uint8_t>(directory), b[5] = static_cast<uint8_t>(directory >> 8);
  auto entry = [&](uint16_t tag, uint16_t type, uint32_t value) {
    // A 12-byte entry: tag, type, a count of one, then the value. Low byte first, a 16-bit value
    // lands in the leading bytes of the four-byte field, so one layout serves both types. Values
    // above 65535 do not fit this helper.
    const uint8_t e[12] = {static_cast<uint8_t>(tag), static_cast<uint8_t>(tag >> 8), static_cast<uint8_t>(type), 0, 1,
                           0, 0, 0, static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), 0, 0};
    b.insert(b.end(), e, e + 12);
  };
  // The entry count must match the calls below. Tags have to stay in rising order, and the damage
  // test finds its targets by their position here.
  b.insert(b.end(), {5, 0});
  entry(256, 3, static_cast<uint32_t>(w));
  entry(257, 3, static_cast<uint32_t>(h));
  entry(258, 3, 8);
  entry(262, 3, 1);
  entry(273, 4, 8);
  // A zero offset says that no further directory follows.
  b.insert(b.end(), {0, 0, 0, 0});
  return b;
}

}  // namespace

TEST(TiffCodecTest, PaletteFileHoldsItsMapAtEightAndDataAt1544) {
  PaletteRef palette = RampPalette();
  auto image = IndexedPicture(5, 3, palette.get());
  const std::vector<uint8_t> b = ReadBytes(SaveTiff(*image, "palette.tif", PixelFormat(kIndexed8, palette.get()), 0));
  // The map holds three runs of 256 values of two bytes, 512 bytes each, starting at 8, 520 and
  // 1032; 8 + 1536 = 1544 is where the 5 * 3 = 15 pixel bytes begin. The file must be longer
  // still, because the directory needs room too.
  ASSERT_GT(b.size(), 1544u + 15);
  EXPECT_EQ(b[0], 0x49);
  EXPECT_EQ(b[2], 42);
  // Red, green and blue of entry 1 as 16-bit values.
  EXPECT_EQ(b[8 + 2] | b[8 + 3] << 8, palette->entries[1].red * 257);
  // Multiplying by 257 spreads 0 to 255 over 0 to 65535: 255 * 257 = 65535.
  EXPECT_EQ(b[520 + 2] | b[520 + 3] << 8, palette->entries[1].green * 257);
  EXPECT_EQ(b[1032 + 2] | b[1032 + 3] << 8, palette->entries[1].blue * 257);
  EXPECT_EQ(b[1544], *image->GetPixelAddress(0, 0));
  // Rows run from the top without padding, so the second row starts five bytes on.
  EXPECT_EQ(b[1544 + 5], *image->GetPixelAddress(0, 1));
}

TEST(TiffCodecTest, OurFilesDecodeAlikeInEveryJudge) {
  for (const char* tool : {"tiff2rgba", "tiffinfo", "convert", "ffmpeg", "python3"}) QND_REQUIRE_PROGRAMS(tool);
  // Outlives the cases, whose formats were given its bare pointer.
  PaletteRef palette = RampPalette();
  struct Case {
    std::string name;
    std::unique_ptr<ImageBuffer> image;
    PixelFormat format;
    int lzw;
  };
  std::vector<Case> cases;
  // Each layout is saved both plain and with LZW. The one-row picture covers the smallest height.
  for (int lzw : {0, 1}) {
    const std::string suffix = lzw ? "_lzw" : "";
    cases.push_back({"rgb" + suffix, ColourPicture(37, 23), PixelFormat(kRgb24), lzw});
    cases.push_back({"palette" + suffix, IndexedPicture(31, 9, palette.get()), PixelFormat(kIndexed8, palette.get()), lzw});
    cases.push_back({"grey" + suffix, ColourPicture(19, 7), PixelFormat(kGrey8), lzw});
    auto opaque = ColourPicture(21, 5);
    // Alpha is made fully opaque because a decoder may multiply colours by it; at 255 that changes
    // nothing, so RGB results stay comparable.
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 21; ++x) opaque->GetPixelAddress(x, y)[3] = 255;
    cases.push_back({"rgba" + suffix, std::move(opaque), PixelFormat(kRgba32), lzw});
    cases.push_back({"one_row" + suffix, ColourPicture(17, 1), PixelFormat(kRgb24), lzw});
  }
  for (Case& c : cases) {
    const std::string path = SaveTiff(*c.image, "ours_" + c.name + ".tif", c.format, c.lzw);
    // The picture as it was stored: grey files keep the luminance.
    int rc = 0;
    auto loaded = LoadPicture(picture_type::kTiff, path, rc);
    ASSERT_EQ(rc, 0) << c.name;
    const RgbPicture expected = RgbOf(*loaded);
    // Grey files are left out because the source buffer still holds colour while the file keeps
    // only luminance.
    if (c.format.GetCode() != kGrey8) ExpectSamePicture(RgbOf(*c.image), expected, "ours " + c.name);

    const std::string log = ScratchPath("tiffinfo.txt");
    // The shell joins standard error to the log, so warnings are caught as well; the path arrives
    // as $0. -D makes tiffinfo read the image data too, not just the directory.
    ASSERT_EQ(RunTool({"sh", "-c", "tiffinfo -D \"$0\" 2>&1", path}, log), 0) << c.name;
    const std::string info = TextOf(log);
    EXPECT_EQ(info.find("Warning"), std::string::npos) << c.name << "\n" << info;
    // Leaving out the first letter matches both "Error" and "error".
    EXPECT_EQ(info.find("rror"), std::string::npos) << c.name << "\n" << info;
    if (c.format.GetCode() == kRgba32) {
      // The fourth sample must be marked as plain alpha that has not been multiplied into the
      // colours.
      EXPECT_NE(info.find("unassoc-alpha"), std::string::npos) << info;
    }

    RgbPicture judged;
    const std::string rgba = ScratchPath("tiff2rgba.tif");
    // tiff2rgba writes another TIFF, so Pillow is needed to turn its result into pixels.
    ASSERT_EQ(RunTool({"tiff2rgba", "-c", "none", path, rgba}, ScratchPath("log")), 0) << c.name;
    ASSERT_TRUE(PillowPicture(rgba, judged, ScratchPath("pillow.ppm"))) << c.name;
    ExpectSamePicture(expected, judged, "tiff2rgba " + c.name);
    ASSERT_TRUE(MagickPicture(path, judged, ScratchPath("magick.ppm"))) << c.name;
    ExpectSamePicture(expected, judged, "ImageMagick " + c.name);
    ASSERT_TRUE(ToolPicture({"ffmpeg", "-v", "error", "-i", path, "-f", "image2pipe", "-vcodec", "ppm", "-"}, judged,
                            ScratchPath("ffmpeg.ppm")))
        << c.name;
    ExpectSamePicture(expected, judged, "ffmpeg " + c.name);
    ASSERT_TRUE(PillowPicture(path, judged, ScratchPath("pillow.ppm"))) << c.name;
    ExpectSamePicture(expected, judged, "Pillow " + c.name);
  }
}

TEST(TiffCodecTest, RgbaKeepsItsAlphaAndLzwCarriesThePredictor) {
  auto image = ColourPicture(13, 6);
  const std::string path = SaveTiff(*image, "alpha.tif", PixelFormat(kRgba32), 1);
  int rc = 0;
  auto loaded = LoadPicture(picture_type::kTiff, path, rc);
  ASSERT_EQ(rc, 0);
  // Four bytes a pixel are compared, because an RGB comparison would not notice lost alpha.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 13; ++x) ASSERT_EQ(std::memcmp(loaded->GetPixelAddress(x, y), image->GetPixelAddress(x, y), 4), 0);
  // The pixel check above needs no outside program. Without tiffinfo this part is passed over,
  // unless the run is set to fail on absent programs; then it goes ahead and the searches fail.
  if ((qndtest::HaveProgram("tiffinfo") || qndtest::MissingProgramsFail())) {
    const std::string log = ScratchPath("tiffinfo.txt");
    RunTool({"tiffinfo", path}, log);
    const std::string info = TextOf(log);
    EXPECT_NE(info.find("Predictor: horizontal differencing"), std::string::npos) << info;
    EXPECT_NE(info.find("LZW"), std::string::npos) << info;
  }
}

TEST(TiffCodecTest, ToolFixturesReadAsTheToolsDecodeThemOrAreRefused) {
  for (const char* tool : {"tiffcp", "convert", "pnmquant"}) QND_REQUIRE_PROGRAMS(tool);
  auto colour = ColourPicture(29, 17);
  const std::string ppm = ScratchPath("tiff_fixture.ppm");
  WritePpm(ppm, RgbOf(*colour));
  const std::string quantised = ScratchPath("tiff_fixture_q.ppm");
  // At most 200 colours, so the palette picture fits an 8-bit map of 256 entries.
  ASSERT_EQ(RunTool({"pnmquant", "200", ppm}, quantised), 0);
  const std::string rgb = ScratchPath("base_rgb.tif"), pal = ScratchPath("base_pal.tif"),
                    grey = ScratchPath("base_grey.tif"), mono = ScratchPath("base_mono.tif");
  ASSERT_EQ(RunTool({"convert", ppm, "-compress", "none", rgb}, ScratchPath("log")), 0);
  ASSERT_EQ(RunTool({"convert", quantised, "-type", "Palette", "-compress", "none", pal}, ScratchPath("log")), 0);
  ASSERT_EQ(RunTool({"convert", ppm, "-colorspace", "Gray", "-depth", "8", "-compress", "none", grey}, ScratchPath("log")), 0);
  ASSERT_EQ(RunTool({"convert", ppm, "-monochrome", "-compress", "none", mono}, ScratchPath("log")), 0);
  // These vary compression, the predictor (lzw:2), big-endian order (-B) and rows per strip (-r).
  // With 17 rows, -r 3 gives six strips, the last holding two rows.
  const std::vector<std::vector<std::string>> options = {
      {"-c", "none"}, {"-c", "lzw"}, {"-c", "lzw:2"}, {"-c", "packbits"}, {"-B"}, {"-r", "3"}, {"-c", "lzw:2", "-B", "-r", "5"}};
  for (const std::string& base : {rgb, pal, grey, mono}) {
    for (const auto& option : options) {
      std::vector<std::string> argv = {"tiffcp"};
      argv.insert(argv.end(), option.begin(), option.end());
      const std::string out = ScratchPath("fixture.tif");
      // Removes the previous round's file, so an old result cannot pass for a new one.
      std::remove(out.c_str());
      argv.push_back(base);
      argv.push_back(out);
      if (RunTool(argv, ScratchPath("log")) != 0) continue;  // a layout tiffcp cannot make
      std::string label = base;
      for (const std::string& o : option) label += " " + o;
      RgbPicture judged;
      ASSERT_TRUE(MagickPicture(out, judged, ScratchPath("magick.ppm"))) << label;
      int rc = 0;
      // The type is taken from the file here, so each layout also tests that it is recognised as a
      // picture.
      auto loaded = LoadPicture(PictureFile(out.c_str()).type, out, rc);
      ASSERT_EQ(rc, 0) << label;
      ExpectSamePicture(judged, RgbOf(*loaded), label);
    }
  }
  const std::string cmyk = ScratchPath("cmyk.tif");
  ASSERT_EQ(RunTool({"convert", ppm, "-colorspace", "CMYK", "-compress", "none", cmyk}, ScratchPath("log")), 0);
  int rc = 0;
  LoadPicture(picture_type::kTiff, cmyk, rc);
  // The CMYK file is well formed, so it has to be refused as unsupported and not as a damaged
  // directory.
  EXPECT_EQ(rc, tiff_error::kUnsupported);
}

TEST(TiffCodecTest, MinimalFilesAndDamage) {
  const std::vector<uint8_t> minimal = MinimalGrey(3, 2);
  const std::string path = ScratchPath("minimal.tif");
  WriteBytes(path, minimal);
  int rc = 0;
  auto loaded = LoadPicture(PictureFile(path.c_str()).type, path, rc);
  ASSERT_EQ(rc, 0);
  // Without a byte count in the file, the strip's length has to follow from the picture size: 3 *
  // 2 = 6 bytes.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(loaded->GetPixelAddress(i % 3, i / 3)[0], static_cast<uint8_t>(i * 17));

  // The bytes overwrite the file from offset at onwards. Nothing is inserted, so the offsets
  // behind them stay valid.
  struct Damage {
    const char* name;
    size_t at;
    std::vector<uint8_t> bytes;
    int expected;
  };
  // The low byte is enough, as the directory starts at 14. Entry n starts at dir + 2 + 12 * n,
  // with its type 2 bytes in and its value 8 bytes in; the strip offset, entry 4, has its value at
  // 14 + 2 + 48 + 8 = 72.
  const size_t dir = minimal[4];
  // The strip offset becomes 0xFFF0 in an 80-byte file. Writing 0x99 over the low byte of tag 256
  // turns it into 409, so no width is found. "huge width" rewrites type, count and value together:
  // a 32-bit value of 0x00010000 = 65536.
  const std::vector<Damage> damages = {
      {"strip past the end", dir + 2 + 4 * 12 + 8, {0xF0, 0xFF, 0, 0}, tiff_error::kUnsupported},
      {"width missing", dir + 2, {0x99}, tiff_error::kDirectory},
      {"zero height", dir + 2 + 12 + 8, {0, 0}, tiff_error::kUnsupported},
      {"directory past the end", 4, {0xFF, 0xFF, 0, 0}, tiff_error::kDirectory},
      {"separated", dir + 2 + 3 * 12 + 8, {5, 0}, tiff_error::kUnsupported},
      {"sixteen bits", dir + 2 + 2 * 12 + 8, {16, 0}, tiff_error::kUnsupported},
      {"huge width", dir + 2 + 2, {4, 0, 1, 0, 0, 0, 0, 0, 1, 0}, tiff_error::kUnsupported},
  };
  for (const Damage& d : damages) {
    // Starts from the intact file each time, so damages do not add up.
    std::vector<uint8_t> b = minimal;
    std::copy(d.bytes.begin(), d.bytes.end(), b.begin() + static_cast<long>(d.at));
    WriteBytes(path, b);
    LoadPicture(picture_type::kTiff, path, rc);
    EXPECT_EQ(rc, d.expected) << d.name;
  }
  // The first two bytes must be "II" or "MM"; a mixed pair is refused by Open, before a header is
  // asked for.
  WriteBytes(path, {'I', 'M', 42, 0});
  TiffCodec refused(path.c_str());
  EXPECT_EQ(refused.Open(33, 2560), codec_error::kBadContent);
}
