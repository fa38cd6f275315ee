/*
 * Checks picture loading from codec to window against ImageMagick. One seeded plasma picture is
 * converted into each format under test; ImageMagick decodes that file to a PNG, while ImageBuffer
 * loads it into a view surface whose window is saved as a second PNG, and compare judges the two.
 * The cases share one temporary directory, but each opens and tears down its own window.
 */
#include <qndtest/outside_tools.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "images/image_buffer.h"
#include "views/tests/surface_fixture.h"

namespace viewstest {
namespace {

class SurfacePicturesTest : public SurfaceTest {
 protected:
  // At three bytes a pixel a row takes 97 * 3 = 291 bytes, which a BMP pads to 292.
  static constexpr int kWidth = 97, kHeight = 61;
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("view_pictures_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    SurfaceTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }

  // Streams the picture from its codec into a view of its size (the
  // loader sends its rows to the consumer as they arrive) and saves what the
  // window shows.
  void Show(const std::string& picture, const std::string& shown) {
    Open(kWidth, kHeight);
    surface->CreateOffscreenBitmap(kWidth, kHeight);
    ImageBuffer image(picture.c_str());
    ASSERT_EQ(image.Load(surface.get(), 0), 0);
    // Loading can leave the last rows waiting in a band that is not full; this shows them before
    // the window is saved.
    surface->AbortUpdate();
    ASSERT_TRUE(SavePng(shown));
  }
  std::string Compare(const std::string& metric, const std::string& a, const std::string& b) {
    // compare writes its metric to stderr, hence the redirection; null: discards the difference
    // picture.
    return qndtest::CommandOutput("compare -metric " + metric + " " + a + " " + b + " null: 2>&1");
  }

  std::filesystem::path dir;
};

TEST_F(SurfacePicturesTest, PicturesShowAsImageMagickDecodesThem) {
  QND_REQUIRE_PROGRAMS("convert", "compare");
  const std::string plasma = Path("plasma.png");
  ASSERT_EQ(qndtest::CommandOutput("convert -size " + std::to_string(kWidth) + "x" + std::to_string(kHeight) + " -seed 7 plasma: -depth 8 " + plasma + " 2>&1"), "");
  struct Case {
    const char* name;
    const char* options;
    // Lossless formats must give an AE of 0 differing pixels; JPEG loses detail and has to reach
    // 45 dB.
    bool exact;
  };
  const Case cases[] = {{"picture.jpg", "-quality 95", false},
                        {"picture.bmp", "-type TrueColor", true},
                        {"picture.tga", "-compress none -orient TopLeft", true},
                        {"bottom-first.tga", "-compress none -orient BottomLeft", true},
                        {"bottom-first-rle.tga", "-compress RLE -orient BottomLeft", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string picture = Path(c.name), decoded = Path(std::string(c.name) + ".png"),
                      shown = Path(std::string(c.name) + ".shown.png");
    ASSERT_EQ(qndtest::CommandOutput("convert " + plasma + " " + c.options + " " + picture + " 2>&1"), "");
    // ImageMagick keeps a TGA's stored rows and records its origin as the
    // orientation: -auto-orient gives the upright picture.
    ASSERT_EQ(qndtest::CommandOutput("convert " + picture + " -auto-orient -type TrueColor " + decoded + " 2>&1"), "");
    Show(picture, shown);
    if (c.exact) {
      EXPECT_EQ(Compare("AE", decoded, shown), "0");
    } else {
      const std::string psnr = Compare("PSNR", decoded, shown);
      EXPECT_GE(std::stod(psnr), 45.0) << psnr;
    }
    // The base version is called by name: this class's own TearDown would also delete the
    // directory with the plasma picture that the next case needs.
    SurfaceTest::TearDown();
    gdi.dibs.clear();
  }
}

}  // namespace
}  // namespace viewstest
