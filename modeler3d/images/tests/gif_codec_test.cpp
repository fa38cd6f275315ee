/*
 * Saves pictures with GifCodec and compares how other GIF programs and the codec itself decode
 * them, then turns this round and loads files made by those programs. Further tests look at single
 * bytes of the output, at the order of interlaced rows, at frame delays and at the error code for
 * damaged files. NewGif sets a codec up from a GifCase before it goes to SavePicture; the frame
 * and row order tests drive open, header, rows and close by hand. Several tests rely on fixed
 * offsets: with a 256-colour global table, the first block after it starts at byte 781.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec_test_support.h"
#include "images/gif_codec.h"
#include "images/lzw_coders.h"

using namespace pixel_code;

namespace {

struct GifCase {
  const char* name;
  bool interlaced;
  int loop;
  int loopCount;
  int transparent;
};

// Returns a codec that is configured but not yet opened, ready to be handed to SavePicture.
std::unique_ptr<GifCodec> NewGif(const std::string& path, const GifCase& c, int width, int height) {
  auto codec = std::make_unique<GifCodec>(path.c_str());
  codec->loop = c.loop;
  codec->loopCount = c.loopCount;
  codec->transparent = c.transparent;
  if (c.interlaced) {
    const Rect bounds{0, 0, width, height};
    // Interlacing is requested by asking for rows in the codec's own order over the full picture.
    // This must happen before the save, and the bounds must match the size of the picture saved.
    codec->StartRows(codec_flag::kCodecOrder, &bounds);
  }
  return codec;
}

// gif2rgb's one-file output: raw red, green, blue triplets.
bool Gif2RgbPicture(const std::string& path, int w, int h, RgbPicture& picture) {
  // The tool's output has no header, so the size must come from the caller, and a wrong one would
  // only show up in the later comparison.
  const std::string out = ScratchPath("gif2rgb.rgb");
  if (RunTool({"gif2rgb", "-1", "-o", out, path}, ScratchPath("gif2rgb.log")) != 0) return false;
  picture.width = w;
  picture.height = h;
  picture.rgb = ReadBytes(out);
  return true;
}

// Calls share one output file, so the text is copied into the returned string before a later call
// can replace it.
std::string GiftextOf(const std::string& path) {
  const std::string out = ScratchPath("giftext.txt");
  RunTool({"giftext", path}, out);
  const std::vector<uint8_t> bytes = ReadBytes(out);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST(GifCodecTest, OurFilesDecodeAlikeInEveryJudge) {
  for (const char* tool : {"giftopnm", "gif2rgb", "convert", "python3"}) QND_REQUIRE_PROGRAMS(tool);
  // The third case turns on looping, a loop count and a transparent index together. The judges
  // must still see the same colours, since these settings only add blocks around the picture.
  const GifCase cases[] = {{"single", false, 0, 0, 0}, {"interlaced", true, 0, 0, 0}, {"animated", false, 1, 3, 1}};
  PaletteRef palette = RampPalette();
  for (const GifCase& c : cases) {
    auto image = IndexedPicture(37, 23, palette.get());
    const std::string path = ScratchPath(std::string("ours_") + c.name + ".gif");
    ASSERT_EQ(SavePicture(*image, NewGif(path, c, 37, 23), PixelFormat(kIndexed8, palette.get())), 0) << c.name;
    const RgbPicture expected = RgbOf(*image);
    RgbPicture judged;
    ASSERT_TRUE(ToolPicture({"giftopnm", path}, judged, ScratchPath("giftopnm.ppm"))) << c.name;
    ExpectSamePicture(expected, judged, std::string("giftopnm ") + c.name);
    ASSERT_TRUE(Gif2RgbPicture(path, 37, 23, judged)) << c.name;
    ExpectSamePicture(expected, judged, std::string("gif2rgb ") + c.name);
    ASSERT_TRUE(MagickPicture(path, judged, ScratchPath("magick.ppm"))) << c.name;
    ExpectSamePicture(expected, judged, std::string("ImageMagick ") + c.name);
    ASSERT_TRUE(PillowPicture(path, judged, ScratchPath("pillow.ppm"))) << c.name;
    ExpectSamePicture(expected, judged, std::string("Pillow ") + c.name);

    int rc = 0;
    auto loaded = LoadPicture(picture_type::kGif, path, rc);
    ASSERT_EQ(rc, 0) << c.name;
    ExpectSamePicture(expected, RgbOf(*loaded), std::string("ours ") + c.name);
    // Equal colours could hide a swapped index where two palette entries look alike, so the stored
    // indices are compared as well.
    for (int y = 0; y < 23; ++y)
      for (int x = 0; x < 37; ++x) ASSERT_EQ(*loaded->GetPixelAddress(x, y), *image->GetPixelAddress(x, y));
  }
}

TEST(GifCodecTest, ToolFixturesReadAsTheToolsDecodeThem) {
  for (const char* tool : {"convert", "pamtogif", "gifsicle", "pnmquant"}) QND_REQUIRE_PROGRAMS(tool);
  auto colour = ColourPicture(29, 17);
  const std::string ppm = ScratchPath("gif_fixture.ppm");
  WritePpm(ppm, RgbOf(*colour));
  const std::string quantised = ScratchPath("gif_fixture_q.ppm");
  // The picture has 29 * 17 = 493 pixels and so may hold more than the 256 colours a GIF table can
  // take. It is reduced to 200 for pamtogif, while convert does its own reduction.
  ASSERT_EQ(RunTool({"pnmquant", "200", ppm}, quantised), 0);
  const std::string magick = ScratchPath("fx_magick.gif"), magickInterlaced = ScratchPath("fx_magick_i.gif"),
                    pam = ScratchPath("fx_pam.gif"), sicle = ScratchPath("fx_sicle.gif");
  ASSERT_EQ(RunTool({"convert", ppm, magick}, ScratchPath("log")), 0);
  ASSERT_EQ(RunTool({"convert", ppm, "-interlace", "GIF", magickInterlaced}, ScratchPath("log")), 0);
  // pamtogif writes the GIF to its standard output, which RunTool stores under the second path.
  ASSERT_EQ(RunTool({"pamtogif", quantised}, pam), 0);
  // Comment, loop and graphic control blocks before the image, interlaced.
  ASSERT_EQ(RunTool({"gifsicle", "-i", "-c", "made by a test", "-l=2", "-d", "7", pam}, sicle), 0);
  for (const std::string& path : {magick, magickInterlaced, pam, sicle}) {
    RgbPicture judged;
    // The judge decodes the GIF itself. Comparing with the source picture would fail wherever the
    // tools had reduced its colours.
    ASSERT_TRUE(MagickPicture(path, judged, ScratchPath("magick.ppm"))) << path;
    int rc = 0;
    // The type is worked out from the file instead of being passed in, so recognising these files
    // is part of the test.
    auto loaded = LoadPicture(PictureFile(path.c_str()).type, path, rc);
    ASSERT_EQ(rc, 0) << path;
    ExpectSamePicture(judged, RgbOf(*loaded), path);
  }
}

TEST(GifCodecTest, LocalColourTableReads) {
  QND_REQUIRE_PROGRAMS("convert");
  // Screen without a global table; the image brings 4 colours of its own.
  std::vector<uint8_t> file = {'G', 'I', 'F', '8', '9', 'a', 5, 0, 2, 0, 0x00, 0, 0};
  // A block of 5 x 2 pixels at the origin. In the last byte, bit 7 announces a local table and the
  // low three bits, here 1, give its size: 2 to the power of 1 + 1, or 4 entries, which are the 12
  // bytes that follow.
  const uint8_t descriptor[10] = {0x2C, 0, 0, 0, 0, 5, 0, 2, 0, 0x81};
  file.insert(file.end(), descriptor, descriptor + 10);
  const uint8_t table[12] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 250, 250, 250};
  file.insert(file.end(), table, table + 12);
  const std::string lzwPath = ScratchPath("local_lzw.bin");
  {
    // Nothing closes the file explicitly. It ends with this block, which is why the block must be
    // left before ReadBytes collects the data.
    GifLzwCoder coder(1, 2);
    CodecFile out;
    out.Open(lzwPath.c_str(), open_mode::kWrite, 0);
    const uint8_t rows[2][5] = {{0, 1, 2, 3, 0}, {3, 3, 2, 1, 1}};
    for (const auto& row : rows) coder.Encode(row, 5, out);
  }
  // Minimum code size, which precedes the data. Four colours could do with less, but the byte has
  // to agree with the codes the coder wrote.
  file.push_back(8);
  const std::vector<uint8_t> lzw = ReadBytes(lzwPath);
  file.insert(file.end(), lzw.begin(), lzw.end());
  // The coder's output does not include the empty block that ends the image data, so it is added
  // here, followed by the 0x3B that ends the file.
  file.push_back(0);
  file.push_back(0x3B);
  const std::string path = ScratchPath("local_table.gif");
  WriteBytes(path, file);
  RgbPicture judged;
  ASSERT_TRUE(MagickPicture(path, judged, ScratchPath("magick.ppm")));
  int rc = 0;
  auto loaded = LoadPicture(picture_type::kGif, path, rc);
  ASSERT_EQ(rc, 0);
  ExpectSamePicture(judged, RgbOf(*loaded), "local table");
}

TEST(GifCodecTest, InterlacedRowOrder) {
  PaletteRef palette = RampPalette();
  auto image = IndexedPicture(3, 10, palette.get());
  const std::string path = ScratchPath("order.gif");
  ASSERT_EQ(SavePicture(*image, NewGif(path, {"i", true, 0, 0, 0}, 3, 10), PixelFormat(kIndexed8, palette.get())), 0);
  GifCodec codec(path.c_str());
  ASSERT_EQ(codec.Open(33, 2560), 0);
  int w, h;
  double aspect;
  PixelFormat format;
  ASSERT_EQ(codec.ReadHeader(&w, &h, &aspect, &format), 0);
  std::vector<int> order;
  uint8_t row[3];
  for (int i = 0; i < 10; ++i) {
    // Asked before the read, because it names the picture row that the coming read delivers.
    // ReadRows itself counts rows in file order, so i and this index differ from the second row
    // on.
    order.push_back(codec.NextRowIndex());
    ASSERT_EQ(codec.ReadRows(i, 1, row, &format), 0);
    EXPECT_EQ(row[1], *image->GetPixelAddress(1, order.back()));
  }
  // Four passes: steps of 8 from row 0 give 0 and 8, steps of 8 from row 4 give 4, steps of 4 from
  // row 2 give 2 and 6, and steps of 2 from row 1 give the odd rows.
  EXPECT_EQ(order, (std::vector<int>{0, 8, 4, 2, 6, 1, 3, 5, 7, 9}));
  codec.Close();
}

TEST(GifCodecTest, ShortInterlacedPicturesKeepAValidOrder) {
  PaletteRef palette = RampPalette();
  // At these heights some passes have no rows and must be skipped whole. With height 2, the passes
  // that start at rows 4 and 2 are empty, so the order is 0, 1; with height 5 it is 0, 4, 2, 1, 3.
  for (int height : {1, 2, 3, 4, 5}) {
    auto image = IndexedPicture(4, height, palette.get());
    const std::string path = ScratchPath("short_interlaced.gif");
    ASSERT_EQ(SavePicture(*image, NewGif(path, {"i", true, 0, 0, 0}, 4, height),
                          PixelFormat(kIndexed8, palette.get())),
              0)
        << height;
    int rc = 0;
    auto loaded = LoadPicture(picture_type::kGif, path, rc);
    ASSERT_EQ(rc, 0) << height;
    ExpectSamePicture(RgbOf(*image), RgbOf(*loaded), "height " + std::to_string(height));
  }
}

TEST(GifCodecTest, ExtensionBlocksFollowTheSettings) {
  QND_REQUIRE_PROGRAMS("giftext");
  PaletteRef palette = RampPalette();
  auto image = IndexedPicture(6, 4, palette.get());
  const std::string plain = ScratchPath("plain87.gif"), looped = ScratchPath("loop0.gif");
  ASSERT_EQ(SavePicture(*image, NewGif(plain, {"p", false, 0, 0, 0}, 6, 4), PixelFormat(kIndexed8, palette.get())), 0);
  ASSERT_EQ(SavePicture(*image, NewGif(looped, {"l", false, 1, 0, 0}, 6, 4), PixelFormat(kIndexed8, palette.get())), 0);

  const std::vector<uint8_t> a = ReadBytes(plain);
  EXPECT_EQ(std::string(a.begin(), a.begin() + 6), "GIF87a");
  // 6 signature bytes, 7 of screen descriptor and 768 of colour table put the first block at 781.
  // Without looping that is already the image, and the file keeps the older signature.
  EXPECT_EQ(a[781], 0x2C);
  EXPECT_EQ(a.back(), 0x3B);
  const std::string textA = GiftextOf(plain);
  EXPECT_NE(textA.find("Image #1"), std::string::npos);
  EXPECT_EQ(textA.find("Ext Code"), std::string::npos);

  const std::vector<uint8_t> b = ReadBytes(looped);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 6), "GIF89a");
  // Looping brings a graphic control block ahead of the image. After its two marker bytes come a
  // size at 783 and flags at 784, so the delay stands at 785 and 786.
  ASSERT_EQ(b[781], 0x21);
  EXPECT_EQ(b[782], 0xF9);
  // A delay of 0 takes the default of 10 hundredths.
  EXPECT_EQ(b[785] | b[786] << 8, 10);
  const std::string textB = GiftextOf(looped);
  EXPECT_NE(textB.find("graphics control"), std::string::npos);
  // A loop count of 0 adds no application block, even though looping is on.
  EXPECT_EQ(textB.find("application block"), std::string::npos);
}

TEST(GifCodecTest, FramesAfterTheFirstCarryTheirDelay) {
  PaletteRef palette = RampPalette();
  const std::string path = ScratchPath("frames.gif");
  GifCodec codec(path.c_str());
  codec.loop = 1;
  codec.loopCount = 5;
  // Frames begun with delay 0, the first included, take the frame delay.
  codec.frameDelay = 12;
  ASSERT_EQ(codec.Open(18, 2048), 0);
  const PixelFormat format(kIndexed8, palette.get());
  ASSERT_EQ(codec.WriteHeader(4, 2, 1.0, &format, 0, 72), 0);
  const uint8_t rows[2][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
  ASSERT_EQ(codec.WriteRows(0, 1, rows[0], &format), 0);
  ASSERT_EQ(codec.WriteRows(1, 1, rows[1], &format), 0);
  // The first argument is the delay. Row numbers start again at 0 for the new frame.
  ASSERT_EQ(codec.BeginFrame(0, 1, 0, 2, 1), 0);
  ASSERT_EQ(codec.WriteRows(0, 1, rows[1], &format), 0);
  ASSERT_EQ(codec.BeginFrame(33, 0, 1, 1, 1), 0);
  ASSERT_EQ(codec.WriteRows(0, 1, rows[0], &format), 0);
  codec.Close();
  const std::vector<uint8_t> bytes = ReadBytes(path);
  std::vector<int> delays;
  // Looks for the marker bytes and block size of a graphic control block; the delay follows the
  // flags byte, at i + 4. Starting at 781 keeps the colour table out, where the same three bytes
  // could occur by chance.
  for (size_t i = 781; i + 5 < bytes.size(); ++i)
    if (bytes[i] == 0x21 && bytes[i + 1] == 0xF9 && bytes[i + 2] == 4) delays.push_back(bytes[i + 4] | bytes[i + 5] << 8);
  EXPECT_EQ(delays, (std::vector<int>{12, 12, 33}));
  // An extra check by an outside program; the delays above are tested whether or not gifsicle is
  // there.
  if ((qndtest::HaveProgram("gifsicle") || qndtest::MissingProgramsFail())) {
    const std::string out = ScratchPath("gifsicle_info.txt");
    EXPECT_EQ(RunTool({"gifsicle", "--info", path}, out), 0);
    const std::vector<uint8_t> info = ReadBytes(out);
    EXPECT_NE(std::string(info.begin(), info.end()).find("3 images"), std::string::npos);
  }
}

TEST(GifCodecTest, DamagedFilesAnswerFour) {
  PaletteRef palette = RampPalette();
  auto image = IndexedPicture(40, 30, palette.get());
  const std::string path = ScratchPath("good.gif");
  ASSERT_EQ(SavePicture(*image, NewGif(path, {"p", false, 0, 0, 0}, 40, 30), PixelFormat(kIndexed8, palette.get())), 0);
  const std::vector<uint8_t> good = ReadBytes(path);
  struct Damage {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Damage> damages;
  // Byte 800 lies beyond the 10-byte image descriptor at 781 and the code size at 791, so the cut
  // falls in the compressed data. Byte 300 is still inside the colour table, which runs from 13 to
  // 780.
  damages.push_back({"truncated in the data", std::vector<uint8_t>(good.begin(), good.begin() + 800)});
  damages.push_back({"truncated in the table", std::vector<uint8_t>(good.begin(), good.begin() + 300)});
  std::vector<uint8_t> unknownBlock = good;
  unknownBlock[781] = 0x55;
  damages.push_back({"unknown block", unknownBlock});
  std::vector<uint8_t> badCode = good;
  badCode[791] = 0;  // minimum code size 0
  damages.push_back({"bad code size", badCode});
  std::vector<uint8_t> emptyImage = good;
  // The width follows the descriptor's marker and the two 2-byte offsets: 781 + 5 = 786.
  emptyImage[786] = emptyImage[787] = 0;
  damages.push_back({"zero width", emptyImage});
  for (const Damage& d : damages) {
    const std::string damaged = ScratchPath("damaged.gif");
    WriteBytes(damaged, d.bytes);
    int rc = 0;
    // Only the code put into rc matters here, so the returned picture is dropped.
    LoadPicture(picture_type::kGif, damaged, rc);
    EXPECT_EQ(rc, codec_error::kBadContent) << d.name;
  }
  EXPECT_EQ(PictureFile(path.c_str()).type, picture_type::kGif);
  // A wrong signature is refused by Open itself, before any header is read.
  WriteBytes(ScratchPath("not.gif"), {'G', 'I', 'X', '8'});
  GifCodec refused(ScratchPath("not.gif").c_str());
  EXPECT_EQ(refused.Open(33, 2560), codec_error::kBadContent);
}
