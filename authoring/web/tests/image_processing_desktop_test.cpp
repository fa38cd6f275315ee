// quendar on the sample under a virtual X server with the sdl backend,
// driven by xdotool alone: the picture of slide 2's context menu opens
// Image Processing, the arrow keys choose Emboss, whose live preview shows
// a second later (a reviewed golden picture), "&Apply" and "&Close", then
// Ctrl+S; the picture the saved file holds is the original embossed as the
// effect function makes it, stored as the file stores its pictures
// (ImageMagick compare, no pixel apart).
#include <qndul50/imagefiles.h>
#include <qndul50/picapi.h>
#include <qndul50/streams.h>

#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "media/image_effects.h"
#include "media/tests/saved_picture.h"
#include "shell/tests/quendar_desktop.h"

namespace {

namespace fs = std::filesystem;
using qndtest::Capture;
using qndtest_quendar::At;
using qndtest_quendar::kPointerAside;

// The next-slide button and the picture of slide 2 at the fit zoom.
constexpr int kNextSlideX = 1014, kNextSlideY = 735;
constexpr int kPictureX = 750, kPictureY = 470;
// "Image Processing" in the picture's context menu opened there.
constexpr int kMenuEntryX = 820, kMenuEntryY = 708;
// Emboss's place in the sorted effect list.
constexpr int kEmbossIndex = 7;

class ImageProcessingDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare");
    MakeFolder("image_processing_desktop");
  }
};

TEST_F(ImageProcessingDesktop, EmbossIsPreviewedAppliedAndSaved) {
  std::string seen;
  const fs::path original = folder_ / "original.bmp";
  ASSERT_TRUE(qndtest_media::ExportPicture(sample_, "Sunrise", original, seen, "ImageProcessingDesktopTest")) << seen;

  const std::string frame = Launch();
  ASSERT_FALSE(frame.empty()) << "no main window";
  Settled("root", "opened");
  Xdotool(At(kNextSlideX, kNextSlideY) + "click 1");
  Settled("root", "slide_2");
  // The picture selected, its context menu, its "Image Processing".
  Xdotool(At(kPictureX, kPictureY) + "click 1");
  Settled("root", "selected");
  Xdotool(At(kPictureX, kPictureY) + "click 3");
  Settled("root", "menu");
  Xdotool(At(kMenuEntryX, kMenuEntryY) + "click 1");
  const std::string dialog = desktop_->WaitForShownWindow("^Image Processing$", 200);
  ASSERT_FALSE(dialog.empty()) << "no Image Processing dialog";
  Settled(dialog, "dialog");
  std::string keys = "key Home";
  for (int i = 0; i < kEmbossIndex; ++i) keys += " Down";
  Xdotool("windowfocus --sync " + dialog + " " + keys + " " + kPointerAside);
  // The live preview a second after the choice: two captures more than a
  // second apart agree once it has come.
  Settled(dialog, "chosen", std::chrono::milliseconds(1300));
  EXPECT_EQ(GoldenScreen(dialog, "emboss", GOLDEN_DIR "/image_processing_desktop_emboss.png"), "0");
  const auto before = fs::last_write_time(sample_);
  Xdotool("windowfocus --sync " + dialog + " key alt+a");
  Settled(dialog, "applied");
  Xdotool("windowfocus --sync " + dialog + " key alt+c");
  ASSERT_TRUE(desktop_->WaitForWindowGone(dialog)) << "the dialog stayed";
  EXPECT_EQ(GoldenScreen("root", "after", GOLDEN_DIR "/image_processing_desktop_after.png"), "0");
  Xdotool("windowfocus --sync " + frame + " key ctrl+s");
  ASSERT_TRUE(WaitForSave(sample_, before));

  // What the effect function makes of the original, beside what was saved.
  bxCDib source;
  {
    CFile in(original.string().c_str(), CFile::modeRead);
    ASSERT_TRUE(source.ReadBmp(&in));
  }
  ImageEffectParams params = DefaultImageEffectParams();
  ComputeEffectCall(params, 7);
  bxCDib expected;
  ASSERT_TRUE(ApplyImageEffect(source, expected, params, ""));
  // The sample's pictures are saved compressed: what the effect made, as
  // the picture codec stores it at the save's quality.
  const fs::path wanted = folder_ / "expected.jpg";
  {
    std::string name = wanted.string();
    const LONG stream = bxOpenEx(name.data(), BXF_CREATE | BXF_WRITE);
    ASSERT_NE(stream, -1);
    bxImageRequest request{};
    request.format = BXIMG_JPEG;
    request.dib = expected.GetDib();
    request.quality = 3;
    EXPECT_EQ(bxSaveFileImage(stream, &request), BXIR_OK);
    bxClose(stream, nullptr);
  }
  const fs::path saved = folder_ / "saved.bmp";
  ASSERT_TRUE(qndtest_media::ExportPicture(sample_, "Sunrise", saved, seen, "ImageProcessingDesktopTest")) << seen;
  EXPECT_EQ(Capture("compare -metric AE '" + saved.string() + "' '" + wanted.string() + "' null: 2>&1"), "0");
}

}  // namespace
