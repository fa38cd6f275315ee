/*
 * Checks the TGA codec byte for byte, by reading its files back, and by having Netpbm and
 * ImageMagick decode them; it also reads files those tools wrote and files built or damaged by
 * hand. Most pictures are compared as red, green, blue rows from the top, so the file's row order
 * and pixel format do not matter. The parameterised fixture saves one picture per variant in
 * SetUp, and its tests then decode that same file with different readers.
 */
#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <cstring>
#include <string>
#include <vector>

#include "external_tools.h"
#include "images/image_buffer.h"
#include "images/palette.h"
#include "images/tga_codec.h"
#include "test_files.h"

using namespace pixel_code;

namespace {

// A picture whose pixel (x, y) has distinct colours, with runs of equal
// pixels on every other row so run-length packets of both kinds appear.
void FillPattern(ImageBuffer& image) {
  int size[2];
  image.GetSize(size);
  for (int y = 0; y < size[1]; ++y) {
    for (int x = 0; x < size[0]; ++x) {
      uint8_t* p = image.GetPixelAddress(x, y);
      // On odd rows the colour holds for five pixels (0 for x 0 to 4, 40 for x 5 to 9), which
      // gives repeats; on even rows v grows by 16 a pixel. Values above 255 are meant to wrap in
      // the casts.
      const int v = (y % 2) ? (x / 5) * 40 : x * 16 + y * 8;
      p[0] = static_cast<uint8_t>(v * 8);      // blue
      p[1] = static_cast<uint8_t>(v + 8 * y);  // green
      p[2] = static_cast<uint8_t>(255 - v);    // red
      p[3] = static_cast<uint8_t>(x * 8);      // alpha
    }
  }
}

std::unique_ptr<ImageBuffer> MakeImage(int w, int h, const PixelFormat& format) {
  ImageDesc desc;
  desc.width = w;
  desc.height = h;
  desc.format = format;
  return std::make_unique<ImageBuffer>(desc);
}

// As the tests below show, option 0 writes plain pixels, 1 run-length packets, and 2 marks the
// alpha as premultiplied.
int SaveTga(ImageBuffer& image, const std::string& path, const PixelFormat& fileFormat, int option) {
  image.SetCodec(PictureFile(picture_type::kTga, 0).CreateCodec(path.c_str()), option);
  return image.Save(&fileFormat);
}

// The image is returned even when loading failed, so check rc before touching its pixels.
std::unique_ptr<ImageBuffer> LoadTga(const std::string& path, int& rc) {
  auto image = std::make_unique<ImageBuffer>(PictureFile(picture_type::kTga, 0), path.c_str());
  rc = image->Load(nullptr, 0);
  return image;
}

// The red, green, blue of every pixel of a buffer, rows top-down.
RgbPicture RgbOf(ImageBuffer& image) {
  RgbPicture picture;
  int size[2];
  image.GetSize(size);
  picture.width = size[0];
  picture.height = size[1];
  const PixelFormat rgba(kRgba32);
  std::vector<uint8_t> row(static_cast<size_t>(size[0]) * 4);
  for (int y = 0; y < size[1]; ++y) {
    const uint8_t* p = image.GetRow(row.data(), y, &rgba);
    for (int x = 0; x < size[0]; ++x) {
      // Stored order is blue, green, red, alpha; reading 2, 1, 0 turns it into RGB without alpha.
      picture.rgb.push_back(p[x * 4 + 2]);
      picture.rgb.push_back(p[x * 4 + 1]);
      picture.rgb.push_back(p[x * 4]);
    }
  }
  return picture;
}

}  // namespace

TEST(TgaCodecTest, ByteExact24BitFile) {
  auto image = MakeImage(3, 2, PixelFormat(kRgba32));
  for (int i = 0; i < 6; ++i) {
    // Pixel i sits at column i % 3 of row i / 3, so pixels 3 to 5 form the lower row. The alpha of
    // 9 must not turn up in the 24-bit file.
    uint8_t* p = image->GetPixelAddress(i % 3, i / 3);
    p[0] = static_cast<uint8_t>(i), p[1] = static_cast<uint8_t>(i + 10), p[2] = static_cast<uint8_t>(i + 20), p[3] = 9;
  }
  const std::string path = ScratchPath("exact.tga");
  ASSERT_EQ(SaveTga(*image, path, PackedPixelFormat(kRgb24), 0), 0);

  // The 18-byte header: type 2 is uncompressed true colour, then width 3, height 2 (low byte
  // first) and 24 bits a pixel. The last byte is 0, which means the bottom row comes first.
  std::vector<uint8_t> expected = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 24, 0};
  // The lower row, pixels 3 to 5, is therefore expected before the upper one, each pixel as blue,
  // green, red.
  for (int i : {3, 4, 5, 0, 1, 2}) expected.insert(expected.end(), {uint8_t(i), uint8_t(i + 10), uint8_t(i + 20)});
  std::vector<uint8_t> extension(495, 0);
  // The extension area begins with its own length, 0x01EF = 495.
  extension[0] = 0xEF, extension[1] = 0x01;
  std::memcpy(extension.data() + 426, "Zeltran 6.0", 11);
  // Both halves of the pixel aspect ratio are 0x03E8 = 1000, so pixels are square.
  extension[474] = 0xE8, extension[475] = 0x03, extension[476] = 0xE8, extension[477] = 0x03;
  expected.insert(expected.end(), extension.begin(), extension.end());
  // The footer gives the offset of the extension area: 18 header bytes plus 3 * 2 * 3 = 18 pixel
  // bytes is 36. The second offset is zero because there is no developer area.
  expected.insert(expected.end(), {36, 0, 0, 0, 0, 0, 0, 0});
  const char signature[] = "TRUEVISION-XFILE.";
  // sizeof counts the closing zero byte, which belongs to the file: 8 offset bytes and 18
  // signature bytes make the 26-byte footer.
  expected.insert(expected.end(), signature, signature + sizeof signature);
  EXPECT_EQ(ReadBytes(path), expected);
  EXPECT_EQ(expected.size(), 18u + 3 * 3 * 2 + 495 + 26);
}

struct Variant {
  const char* name;
  uint16_t bufferCode;  // the buffer saved
  uint16_t fileCode;    // the file's pixel format
  int option;
};

// Each layout comes twice, with option 0 and option 1, so plain and run-length writing face the
// same pixels.
const Variant kVariants[] = {
    {"rgb24", kRgba32, kRgb24, 0},   {"rgb24-rle", kRgba32, kRgb24, 1},   {"rgba32", kRgba32, kRgba32, 0},
    {"rgba32-rle", kRgba32, kRgba32, 1}, {"mapped", kIndexed8, kIndexed8, 0}, {"mapped-rle", kIndexed8, kIndexed8, 1},
    {"grey", kGrey8, kGrey8, 0},     {"grey-rle", kGrey8, kGrey8, 1},     {"rgb555", kRgba32, kRgb555, 0},
    {"rgb555-rle", kRgba32, kRgb555, 1},
};

class TgaVariantTest : public testing::TestWithParam<Variant> {
 protected:
  void SetUp() override {
    const Variant& v = GetParam();
    palette_ = PaletteRef::Make(0);
    for (int i = 0; i < 256; ++i)
      palette_->entries[i] = PaletteEntry{uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), 0};
    palette_->colourCount = 256;
    // Only indexed buffers get the palette; the other formats are given a null pointer.
    const PixelFormat format(v.bufferCode, v.bufferCode == kIndexed8 ? palette_.get() : nullptr);
    image_ = MakeImage(37, 9, format);
    if (v.bufferCode == kRgba32) {
      FillPattern(*image_);
      // Clearing the low four bits leaves values that five bits hold exactly: 0xB7 becomes 0xB0,
      // stored as 22, and 22 << 3 is 0xB0 again.
      if (v.fileCode == kRgb555) {
        // 5-bit exact values, so the carried dither changes nothing.
        for (uint32_t i = 0; i < image_->GetStorageSize(); ++i) image_->GetData()[i] &= 0xF0;
      }
    } else {
      // Index and grey pictures also mix rows with runs of six equal pixels and rows that change
      // by 5 a pixel. The largest value is 36 * 5 + 8 = 188, so nothing wraps.
      for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 37; ++x) *image_->GetPixelAddress(x, y) = uint8_t((y % 2) ? x / 6 * 30 : x * 5 + y);
    }
    path_ = ScratchPath(std::string("variant-") + v.name + ".tga");
    const PackedPixelFormat fileFormat(v.fileCode, v.fileCode == kIndexed8 ? palette_.get() : nullptr);
    // A failed assertion in SetUp keeps the test body from running, so no test reads a file that
    // was not saved.
    ASSERT_EQ(SaveTga(*image_, path_, fileFormat, v.option), 0);
    // Taken from the buffer and not from the file, so a mistake in writing shows up as a
    // difference.
    expected_ = RgbOf(*image_);
  }

  // 5-5-5 channels come back as v << 3 here; outside tools may scale them.
  void ExpectSamePixels(const RgbPicture& got, int tolerance, const char* judge) {
    // The sizes are settled first because the loop indexes expected_ by the length of the other
    // picture. A failed assertion here leaves only this helper, not the calling test.
    ASSERT_EQ(got.width, expected_.width) << judge;
    ASSERT_EQ(got.height, expected_.height) << judge;
    for (size_t i = 0; i < got.rgb.size(); ++i)
      ASSERT_NEAR(got.rgb[i], expected_.rgb[i], tolerance) << judge << " byte " << i;
  }

  // A tool that scales five bits to the full range turns 30 into 247, where our reader gives 30 <<
  // 3 = 240; 15 leaves room for that. Other formats must match exactly.
  int Tolerance() const { return GetParam().fileCode == kRgb555 ? 15 : 0; }

  // Declared before image_, so it is destroyed after the picture whose format was given its bare
  // pointer.
  PaletteRef palette_;
  std::unique_ptr<ImageBuffer> image_;
  std::string path_;
  RgbPicture expected_;
};

TEST_P(TgaVariantTest, ReadsBackPixelIdentical) {
  int rc = -1;
  auto loaded = LoadTga(path_, rc);
  ASSERT_EQ(rc, 0);
  // No tolerance even for 5-5-5 files, because SetUp left only values that survive the trip.
  ExpectSamePixels(RgbOf(*loaded), 0, "our reader");
}

TEST_P(TgaVariantTest, NetpbmDecodesTheSamePixels) {
  QND_REQUIRE_PROGRAMS("tgatoppm");
  const std::string out = path_ + ".netpbm.ppm";
  ASSERT_EQ(RunTool({"tgatoppm", path_}, out), 0);
  RgbPicture got;
  ASSERT_TRUE(ParsePnm(ReadBytes(out), got));
  ExpectSamePixels(got, Tolerance(), "tgatoppm");
}

TEST_P(TgaVariantTest, ImageMagickDecodesTheSamePixels) {
  QND_REQUIRE_PROGRAMS("convert");
  const std::string out = path_ + ".magick.ppm";
  // -auto-orient makes the rows run top-down, as in expected_, whatever order the file stores.
  ASSERT_EQ(RunTool({"convert", path_, "-auto-orient", "-depth", "8", "ppm:-"}, out), 0);
  RgbPicture got;
  ASSERT_TRUE(ParsePnm(ReadBytes(out), got));
  ExpectSamePixels(got, Tolerance(), "convert");
}

INSTANTIATE_TEST_SUITE_P(Written, TgaVariantTest, testing::ValuesIn(kVariants),
                         [](const testing::TestParamInfo<Variant>& info) {
                           // GoogleTest names may hold only letters, digits and underscores, so
                           // "rgb24-rle" becomes "rgb24_rle".
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

namespace {

// Rows 0, 3 and 6 hold runs of seven equal pixels and the others change at every pixel, so a
// packing tool has reason to write both kinds of packet. The result is the same at every call,
// which lets the helper below rely on it.
RgbPicture SourcePicture() {
  RgbPicture picture;
  picture.width = 41;
  picture.height = 7;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const int v = (y % 3 == 0) ? (x / 7) * 20 : x * 6 + y;
      picture.rgb.insert(picture.rgb.end(), {uint8_t(v), uint8_t(255 - v), uint8_t(v * 3)});
    }
  return picture;
}

// Has a tool turn the source picture into a TGA and expects our reader to give back the exact
// colours. The "{in}" argument is replaced by the path of the PPM written here, and the tool's
// standard output becomes the TGA file.
void ExpectReadsAsSource(const std::vector<std::string>& command, const std::string& tgaPath) {
  const std::string ppm = ScratchPath("source.ppm");
  const RgbPicture source = SourcePicture();
  WritePpm(ppm, source);
  std::vector<std::string> argv = command;
  for (std::string& a : argv)
    if (a == "{in}") a = ppm;
  ASSERT_EQ(RunTool(argv, tgaPath), 0);
  int rc = -1;
  auto loaded = LoadTga(tgaPath, rc);
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(RgbOf(*loaded).rgb, source.rgb);
}

}  // namespace

TEST(TgaForeignFilesTest, NetpbmRunLengthFile) {
  QND_REQUIRE_PROGRAMS("ppmtotga");
  ExpectReadsAsSource({"ppmtotga", "-rgb", "{in}"}, ScratchPath("netpbm-rle.tga"));
}

TEST(TgaForeignFilesTest, NetpbmUncompressedFile) {
  QND_REQUIRE_PROGRAMS("pamtotga");
  ExpectReadsAsSource({"pamtotga", "-rgb", "-norle", "{in}"}, ScratchPath("netpbm-raw.tga"));
}

TEST(TgaForeignFilesTest, ImageMagickRunLengthTopLeftFile) {
  QND_REQUIRE_PROGRAMS("convert");
  const std::string path = ScratchPath("magick-topleft.tga");
  ExpectReadsAsSource({"convert", "{in}", "-compress", "RLE", "-orient", "TopLeft", "tga:-"}, path);
  // Bit 0x20 of the descriptor byte means the top row comes first. Without this check the test
  // could pass on a bottom-up file and prove nothing about the other row order.
  EXPECT_EQ(ReadBytes(path)[17] & 0x20, 0x20);
}

struct HeaderCase {
  const char* name;
  std::vector<uint8_t> bytes;
  int expected;
};

TEST(TgaCodecTest, DamagedHeadersAreRefused) {
  std::vector<uint8_t> good(18, 0);
  // A valid plain file: type 2, 2 by 2 pixels, 24 bits, followed by 2 * 2 * 3 = 12 pixel bytes.
  good[2] = 2, good[12] = 2, good[14] = 2, good[16] = 24;
  good.resize(18 + 12, 7);
  // Works on a copy of the valid file, so a case differs from it only in the bytes it lists.
  auto with = [&](std::initializer_list<std::pair<int, uint8_t>> changes) {
    std::vector<uint8_t> b = good;
    for (auto [at, value] : changes) b[static_cast<size_t>(at)] = value;
    return b;
  };
  // The "good" case shows that the base file loads, so the refusals come from the changes. The
  // colour map case declares 0x0100 = 256 entries of 3 bytes, 768 in all, where only 12 bytes
  // follow the header; "truncated" stops after 10 of the 18 header bytes.
  const HeaderCase cases[] = {
      {"good", good, 0},
      {"image type 7", with({{2, 7}}), codec_error::kBadContent},
      {"depth 12", with({{16, 12}}), codec_error::kBadContent},
      {"huge size", with({{12, 0xFF}, {13, 0xFF}, {14, 0xFF}, {15, 0xFF}}), codec_error::kBadContent},
      {"zero width", with({{12, 0}}), codec_error::kBadContent},
      {"colour map past the end", with({{1, 1}, {2, 1}, {5, 0}, {6, 1}, {7, 24}, {16, 8}}), codec_error::kBadContent},
      {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + 10), codec_error::kBadContent},
  };
  for (const HeaderCase& c : cases) {
    const std::string path = ScratchPath("damaged.tga");
    WriteBytes(path, c.bytes);
    int rc = -1;
    LoadTga(path, rc);
    EXPECT_EQ(rc, c.expected) << c.name;
  }
}

TEST(TgaCodecTest, SixteenBitMapEntriesCarryAlpha) {
  std::vector<uint8_t> b(18, 0);
  // A colour-mapped file with two 16-bit map entries, 2 by 1 pixels and 8-bit indices.
  b[1] = 1, b[2] = 1, b[5] = 2, b[7] = 16, b[12] = 2, b[14] = 1, b[16] = 8;
  // Low byte first, the entries are 0x801F, top bit plus the five blue bits, and 0x7C00, the five
  // red bits.
  b.insert(b.end(), {0x1F, 0x80, 0x00, 0x7C, 1, 0});  // blue+alpha, red; pixels 1, 0
  const std::string path = ScratchPath("map16.tga");
  WriteBytes(path, b);
  TgaCodec codec(path.c_str());
  ASSERT_EQ(codec.Open(33, 2560), 0);
  int w, h;
  double aspect;
  PixelFormat format;
  ASSERT_EQ(codec.ReadHeader(&w, &h, &aspect, &format), 0);
  ASSERT_NE(format.GetPalette(), nullptr);
  EXPECT_EQ(format.GetPalette()->entries[0].alpha, 0x80);
  // Five set bits widen by a shift: 31 << 3 = 0xF8, not 0xFF.
  EXPECT_EQ(format.GetPalette()->entries[0].blue, 0xF8);
  EXPECT_EQ(format.GetPalette()->entries[1].red, 0xF8);
  EXPECT_EQ(codec.Close(), 0);
}

TEST(TgaCodecTest, PremultipliedAttributeRoundTrips) {
  auto image = MakeImage(2, 2, PixelFormat(kRgba32));
  const std::string path = ScratchPath("premultiplied.tga");
  ASSERT_EQ(SaveTga(*image, path, PackedPixelFormat(kRgba32), 2), 0);
  const auto bytes = ReadBytes(path);
  // The attribute type is the last byte of the extension area, directly before the 26-byte footer.
  // It is 4 for premultiplied alpha and 3 for ordinary alpha, as the second save shows.
  EXPECT_EQ(bytes[bytes.size() - 26 - 1], 4);
  ASSERT_EQ(SaveTga(*image, path, PackedPixelFormat(kRgba32), 1), 0);
  const auto rle = ReadBytes(path);
  // Image type 10 is run-length true colour, so option 1 took effect.
  EXPECT_EQ(rle[2], 10);
  EXPECT_EQ(rle[rle.size() - 26 - 1], 3);
}

TEST(TgaCodecTest, RowsReadInAnyOrder) {
  auto image = MakeImage(5, 6, PixelFormat(kRgba32));
  FillPattern(*image);
  const std::string path = ScratchPath("random-access.tga");
  ASSERT_EQ(SaveTga(*image, path, PackedPixelFormat(kRgba32), 1), 0);
  TgaCodec codec(path.c_str());
  ASSERT_EQ(codec.Open(1, 2048), 0);
  const PixelFormat rgba(kRgba32);
  std::vector<uint8_t> row(20);
  // The order jumps both ways and returns to row 0. Run-length rows differ in length, so a row's
  // place cannot be worked out from its number alone, and the codec has to cope with going back.
  for (int y : {0, 5, 2, 3, 1, 4, 0}) {
    ASSERT_NE(codec.GetRow(row.data(), y, &rgba), nullptr);
    // All 20 bytes count, five pixels of four bytes, so alpha is compared too.
    EXPECT_EQ(std::memcmp(row.data(), image->GetRowAddress(y), 20), 0) << y;
  }
  codec.Close();
}

TEST(TgaCodecTest, WriteHeaderRefusesUnwritableFormats) {
  TgaCodec codec(ScratchPath("refused.tga").c_str());
  ASSERT_EQ(codec.Open(18, 2048), 0);
  const PixelFormat bits(kIndexed1);
  EXPECT_EQ(codec.WriteHeader(2, 2, 1.0, &bits, 0, 72), codec_error::kBadContent);
  // After a refused WriteHeader the next step refuses as well, while Close still succeeds.
  EXPECT_EQ(codec.WriteFileHeader(), codec_error::kBadContent);
  EXPECT_EQ(codec.Close(), 0);
}
