#include "views/tests/picture_frame_fixture.h"

namespace viewstest {
namespace {

// Pictures that ImageMagick writes, opened in the view and streamed by the
// codecs onto a 32-bit screen, show as ImageMagick decodes them.
TEST_F(PictureFrameTest, PicturesShowAsImageMagickDecodesThem) {
  OpenFrame();
  QND_REQUIRE_PROGRAMS("convert", "compare");
  constexpr int kWidth = 173, kHeight = 131;
  Convert("-size " + std::to_string(kWidth) + "x" + std::to_string(kHeight) + " -seed 9 plasma: -depth 8",
          "plasma.png");
  struct Case {
    const char* name;
    const char* options;
    bool exact;
  };
  // Bottom-first TGA files are not used here: they stream upside down
  // through the picture buffer's loader for now.
  const Case cases[] = {{"picture.tga", "-compress none -orient TopLeft", true},
                        {"picture.png", "", true},
                        {"picture.jpg", "-quality 95", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string decoded = Host(std::string(c.name) + ".decoded.png");
    const std::string shown = Host(std::string(c.name) + ".shown.png");
    Convert(Host("plasma.png") + " " + c.options, c.name);
    Convert(Host(c.name) + " -type TrueColor", std::string(c.name) + ".decoded.png");
    ASSERT_EQ(view->OpenPicture(Windows(c.name).c_str()), 0);
    qndtest::PumpMessages();
    ASSERT_EQ(ViewClient(), CSize(kWidth, kHeight));
    ASSERT_TRUE(platform::display::SaveWindowPng(view->m_hWnd, Host("window.png")));
    // The view's one-pixel border is not the picture's.
    Convert(Host("window.png") + " -crop " + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                "+1+1 +repage -type TrueColor",
            std::string(c.name) + ".shown.png");
    const std::string metric = c.exact ? "AE" : "PSNR";
    const std::string result =
        qndtest::CommandOutput("compare -metric " + metric + " " + decoded + " " + shown + " null: 2>&1");
    if (c.exact) {
      EXPECT_EQ(result, "0");
    } else {
      EXPECT_GE(std::stod(result), 45.0) << result;
    }
  }
}

}  // namespace
}  // namespace viewstest
