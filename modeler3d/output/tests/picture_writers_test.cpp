// Every picture type in every pixel format it offers, written from a
// 17 x 11 picture with the stored options handed to its writer, judged by
// ImageMagick: format, size, depth and colour type; lossless ones equal to
// the picture; the options visible in the files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../images/tests/external_tools.h"
#include "images/host_files.h"
#include "images/image_buffer.h"
#include "images/picture_codec.h"
#include "images/picture_file.h"
#include "images/scene_context.h"
#include "images/scene_services.h"
#include "output/image_output_options.h"
#include "output/picture_types.h"
#include "output/picture_writing.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 17;
constexpr int kHeight = 11;
// How far (in percent) a colour may move when reduced to a 256-entry palette.
constexpr int kPaletteFuzz = 6;

class PictureWritersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context_.Init();
    // TIF, BMP and PNG go through the graphics filters, as in the program.
    g_imageServices->SetFilterMask(0x52);
    char pattern[] = "/tmp/qnd-writers-XXXXXX";
    root_ = mkdtemp(pattern);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        reference_.rgb.insert(reference_.rgb.end(), {uint8_t(x * 15), uint8_t(y * 23), uint8_t(200 - x * y)});
    reference_.width = kWidth;
    reference_.height = kHeight;
    WritePpm(Host("reference.ppm"), reference_);
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string Host(const std::string& name) const { return (root_ / name).string(); }

  // The picture as the renderer leaves it: 32 bits, opaque.
  std::unique_ptr<ImageBuffer> Rendered() {
    const PixelFormat format(pixel_code::kRgba32);
    auto picture = std::make_unique<ImageBuffer>(ImageDesc{kWidth, kHeight, format, 1.0, 0});
    for (int y = 0; y < kHeight; ++y) {
      uint8_t* row = picture->GetRowAddress(y);
      for (int x = 0; x < kWidth; ++x) {
        const uint8_t* rgb = &reference_.rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
        row[4 * x] = rgb[2], row[4 * x + 1] = rgb[1], row[4 * x + 2] = rgb[0], row[4 * x + 3] = 255;
      }
    }
    return picture;
  }
  int Write(const std::string& name, int type, int code, const ImageOutputOptions& options) {
    const std::string path = WindowsFolderName(root_.string()) + name;
    std::unique_ptr<PictureCodec> writer = PictureFile(type, 0).CreateCodec(path.c_str());
    ApplyOutputOptions(options, type, writer.get());
    const picture_output::PictureType* entry = picture_output::FindPictureType(type);
    int compression = 0;
    if (entry->compression == picture_output::Compression::Always) compression = 1;
    if (entry->compression == picture_output::Compression::TgaOption) compression = options.tgaCompression;
    if (entry->compression == picture_output::Compression::TiffOption) compression = options.tiffCompression;
    auto picture = Rendered();
    return WritePicture(*picture, std::move(writer), code, compression, options.TransparentFor(type) != 0, 256);
  }
  std::string Identify(const std::string& name, const std::string& format) {
    EXPECT_EQ(RunTool({"identify", "-format", format, Host(name) + "[0]"}, Host("identify.txt")), 0) << name;
    std::ifstream in(Host("identify.txt"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.pop_back();
    return text;
  }
  // Pixels whose colour differs from the picture by more than `fuzz` (a
  // percentage for ImageMagick).
  long Differences(const std::string& name, int fuzz = 0) {
    // The file's own orientation (bottom-up Targa rows) is turned upright first.
    RunTool({"sh", "-c", "convert " + Host(name) + "[0] -auto-orient ppm:- | compare -metric AE -fuzz " +
                             std::to_string(fuzz) + "% " + Host("reference.ppm") + " - null: 2>&1"},
            Host("ae.txt"));
    std::ifstream in(Host("ae.txt"));
    double count = -1;
    in >> count;
    return static_cast<long>(count);
  }

  SceneContext context_;
  fs::path root_;
  RgbPicture reference_;
};

TEST_F(PictureWritersTest, EveryTypeAndPixelFormatReadsBackWithItsFormatSizeDepthAndColourType) {
  QND_REQUIRE_PROGRAMS("identify", "compare");
  ImageOutputOptions options;
  options.pngTransparent = 0;
  struct Case {
    int type;
    int code;
    const char* magick;
    const char* depth;
    const char* colourClass;
    bool lossless;
  } cases[] = {
      {1, 17, "TGA", "8", "PseudoClass sRGB Matte", false},
      {1, 66, "TGA", "5", "DirectClass sRGB Matte", false},
      {1, 4, "TGA", "8", "DirectClass sRGB", true},
      {1, 68, "TGA", "8", "DirectClass sRGB Matte", true},
      {2, 17, "TIFF", "8", "PseudoClass sRGB", false},
      {2, 33, "TIFF", "8", "DirectClass Gray", false},
      {2, 4, "TIFF", "8", "DirectClass sRGB", true},
      {3, 17, "PCX", "8", "PseudoClass sRGB", false},
      {4, 17, "BMP3", "8", "PseudoClass sRGB", false},
      {4, 4, "BMP3", "8", "DirectClass sRGB", true},
      {5, 17, "GIF", "8", "PseudoClass sRGB", false},
      {7, 33, "JPEG", "8", "PseudoClass Gray", false},
      {7, 4, "JPEG", "8", "DirectClass sRGB", false},
      {9, 17, "PNG", "8", "PseudoClass sRGB", false},
      {9, 33, "PNG", "8", "DirectClass Gray", false},
      {9, 4, "PNG", "8", "DirectClass sRGB", true},
  };
  for (const Case& c : cases) {
    const std::string name = "p" + std::to_string(c.code) + "." + picture_output::ExtensionOfType(c.type);
    ASSERT_EQ(Write(name, c.type, c.code, options), 0) << name;
    const std::string expected =
        std::string(c.magick) + " 17x11 " + c.depth + " " + c.colourClass;
    EXPECT_EQ(Identify(name, "%m %wx%h %z %r"), expected) << name;
    // Colour maps and alpha channels alike leave the opaque picture opaque.
    EXPECT_EQ(Identify(name, "%[opaque]"), "true") << name;
    // 8-bit files hold the picture's colours reduced to one palette: every
    // pixel stays close to its colour.
    if (c.lossless) {
      EXPECT_EQ(Differences(name), 0) << name;
    } else if (c.code == 17) {
      EXPECT_EQ(Differences(name, kPaletteFuzz), 0) << name;
    }
  }
}

TEST_F(PictureWritersTest, TheStoredOptionsShowInTheFiles) {
  QND_REQUIRE_PROGRAMS("identify", "compare");
  ImageOutputOptions options;
  options.gifInterlaced = 1;
  options.gifTransparent = 1;
  options.pngInterlaced = 1;
  options.pngTransparent = 1;
  options.jpegProgressive = 1;
  options.jpegQuality = 75;
  ASSERT_EQ(Write("o.gif", 5, 17, options), 0);
  ASSERT_EQ(Write("o.png", 9, 4, options), 0);
  ASSERT_EQ(Write("o.jpg", 7, 4, options), 0);
  ASSERT_EQ(Write("o.tga", 1, 4, options), 0);
  ASSERT_EQ(Write("o.tif", 2, 4, options), 0);
  EXPECT_EQ(Identify("o.gif", "%[interlace]"), "GIF");
  EXPECT_NE(Identify("o.gif", "%A"), "False");
  EXPECT_EQ(Identify("o.png", "%[interlace]"), "PNG");
  EXPECT_NE(Identify("o.png", "%A"), "False");
  EXPECT_EQ(Identify("o.jpg", "%[interlace] %Q"), "JPEG 75");
  EXPECT_EQ(Identify("o.tga", "%C"), "RLE");
  EXPECT_EQ(Identify("o.tif", "%C"), "LZW");
  // Interlaced and run-length files still hold every row in its place (the
  // GIF's colours reduced to its palette).
  EXPECT_EQ(Differences("o.gif", kPaletteFuzz), 0);
  EXPECT_EQ(Differences("o.tga"), 0);

  options = ImageOutputOptions{};
  options.tgaCompression = 0;
  options.tiffCompression = 0;
  ASSERT_EQ(Write("n.tga", 1, 4, options), 0);
  ASSERT_EQ(Write("n.tif", 2, 4, options), 0);
  ASSERT_EQ(Write("n.jpg", 7, 4, options), 0);
  EXPECT_EQ(Identify("n.tga", "%C"), "None");
  EXPECT_EQ(Identify("n.tif", "%C"), "None");
  EXPECT_EQ(Identify("n.jpg", "%[interlace] %Q"), "None 90");
}

}  // namespace
