/*
 * Checks the background settings, the render flag modes, the view pane layout and the display
 * drawing calls. The background tests write a small bitmap into a folder of their own and follow
 * the picture through the registry by its handle and its mapFlags bit 0. The others compare global
 * state or the steps recorded by a fake picture. Since the settings are globals, the background
 * fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "geometry/camera_view.h"
#include "images/scene_context.h"
#include "render/background.h"
#include "render/display_drawing.h"
#include "render/pass_state.h"
#include "scene/display_producer.h"
#include "render/render_state.h"
#include "render/view_panes.h"
#include "render_fixture.h"
#include "scene/light_symbols.h"

namespace {

class BackgroundTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // The seed and test name go into the folder name, so tests running side by side don't delete
    // each other's files.
    folder = std::filesystem::temp_directory_path() /
             ("render_bg_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    picture = (folder / "Sky.bmp").string();
    WriteBmp(picture);
  }
  void TearDown() override {
    // The background lets go of its picture before the registry deletes the images.
    ResetBackground();
    context.Registry().DeleteAll();
    std::filesystem::remove_all(folder);
    RenderFixture::TearDown();
  }
  // A 2 x 2 24-bit picture.
  static void WriteBmp(const std::string& path) {
    const unsigned char bmp[] = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0,
                                 0,   0,   1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0,
                                 0,   0,   0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 255, 0, 255, 255, 255, 0, 0, 0};
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // A fatal failure leaves only this helper, but as SetUp calls it, the test body is then not
    // run.
    ASSERT_NE(f, nullptr);
    std::fwrite(bmp, 1, sizeof bmp, f);
    std::fclose(f);
  }
  SceneContext context;
  std::filesystem::path folder;
  std::string picture;
};

TEST_F(BackgroundTest, NameInAnotherLetterCaseKeepsTheRegistryEntry) {
  ASSERT_EQ(SetBackground(kBackgroundPicture, 0, 0, 0, picture.c_str(), 0), 1);
  const ImageHandle first = BackgroundPictureHandle;
  ASSERT_NE(first.GetImage(), nullptr);
  EXPECT_EQ(first.GetImage()->mapFlags.GetBit0(), 1);
  std::string upper = picture;
  // Only the last seven characters, the file name, change case; the folder part stays as it was.
  upper.replace(upper.size() - 7, 7, "SKY.BMP");
  ASSERT_EQ(SetBackground(kBackgroundPicture, 1, 2, 3, upper.c_str(), 0), 1);
  EXPECT_TRUE(BackgroundPictureHandle == first);
  // The new colour is taken although the picture stays the same.
  EXPECT_EQ(BackgroundColor[2], 3);
}

TEST_F(BackgroundTest, UnloadableNameChangesNothing) {
  ASSERT_EQ(SetBackground(kBackgroundPicture, 0, 0, 0, picture.c_str(), 0), 1);
  const ImageHandle kept = BackgroundPictureHandle;
  // The name is tried even in colour mode, and its failure must stop the mode and colour from
  // being set too.
  EXPECT_EQ(SetBackground(kBackgroundColour, 9, 9, 9, (folder / "missing.bmp").string().c_str(), 0), 0);
  EXPECT_EQ(BackgroundMode, kBackgroundPicture);
  EXPECT_EQ(BackgroundColor[0], 0);
  EXPECT_TRUE(BackgroundPictureHandle == kept);
}

TEST_F(BackgroundTest, EmptyNameKeepsThePictureOnlyInPictureMode) {
  ASSERT_EQ(SetBackground(kBackgroundPicture, 0, 0, 0, picture.c_str(), 0), 1);
  ImageSource* image = BackgroundPictureHandle.GetImage();
  ASSERT_EQ(SetBackground(kBackgroundPicture, 0, 0, 0, "", 0), 1);
  EXPECT_EQ(BackgroundPictureHandle.GetImage(), image);
  ASSERT_EQ(SetBackground(kBackgroundColour, 0, 0, 0, "", 0), 1);
  EXPECT_EQ(BackgroundPictureHandle.GetImage(), nullptr);
  EXPECT_EQ(BackgroundPictureShown, 0);
  // The registry still holds the image after the background drops it, so the pointer can be read
  // to see that bit 0 was cleared.
  EXPECT_EQ(image->mapFlags.GetBit0(), 0);
}

TEST_F(BackgroundTest, SuperblackLevelChangesOnlyWithModeTwo) {
  // The 50.0 comes with colour mode and must be ignored, leaving the level at 0.
  SetBackground(kBackgroundColour, 0, 0, 0, "", 50.0);
  EXPECT_EQ(SuperblackLevel, 0.0);
  SetBackground(kBackgroundSuperblack, 0, 0, 0, "", 99.3);
  EXPECT_EQ(SuperblackLevel, 99.3);
}

TEST_F(BackgroundTest, SaveSetRestoreGivesEverythingBack) {
  // The level is set in its own mode first. The switch to picture mode passes 0, which must not
  // overwrite it, so 99.3 is expected at the end.
  ASSERT_EQ(SetBackground(kBackgroundSuperblack, 0, 0, 0, "", 99.3), 1);
  ASSERT_EQ(SetBackground(kBackgroundPicture, 0x1000, 0x2000, 0x3000, picture.c_str(), 0), 1);
  ImageSource* image = BackgroundPictureHandle.GetImage();
  SaveBackground();
  ASSERT_EQ(SetBackground(kBackgroundColour, 0, 0, 0, "", 0), 1);
  // Shows that the picture was really dropped, so the checks after RestoreBackground can't pass on
  // leftover state.
  EXPECT_EQ(BackgroundPictureHandle.GetImage(), nullptr);
  RestoreBackground();
  EXPECT_EQ(BackgroundPictureHandle.GetImage(), image);
  EXPECT_EQ(image->mapFlags.GetBit0(), 1);
  EXPECT_EQ(BackgroundMode, kBackgroundPicture);
  EXPECT_EQ(BackgroundColor[1], 0x2000);
  EXPECT_EQ(SuperblackLevel, 99.3);
}

TEST_F(BackgroundTest, ContrastColourFlipsAtHalfIntensity) {
  std::uint8_t out[3];
  // Grey at 0x8000 calls for black and grey at 0x7FFE for white, which puts the switch between
  // them.
  SetBackgroundValues(0x8000, 0x8000, 0x8000, 0);
  GetBackgroundContrastColor(out);
  EXPECT_EQ(out[0], 0);
  SetBackgroundValues(0x7FFE, 0x7FFE, 0x7FFE, 0);
  GetBackgroundContrastColor(out);
  EXPECT_EQ(out[0], 255);
  // Pure red has a mean of 0x5555, below half, yet black is expected, so a plain mean of the
  // channels would fail here.
  SetBackgroundValues(0xFFFF, 0, 0, 0);
  GetBackgroundContrastColor(out);
  EXPECT_EQ(out[1], 0);
}

TEST_F(BackgroundTest, NoPictureOverNoPictureStaysOff) {
  EXPECT_EQ(SetBackgroundPicture(ImageHandle()), 1);
  EXPECT_EQ(BackgroundPictureShown, 0);
}

using QualityTest = RenderFixture;

TEST_F(QualityTest, FlagsModeSetsTheFourFlagsAndKeepsThemForOtherModes) {
  SetRenderFlagsMode(2);
  // The sum stands for four flags at 1 each. Mode 3 must then change the mode number alone, while
  // mode 1 leaves only RoundAtConversion on.
  EXPECT_EQ(RoundAtConversion + SubPixelMode + HighQualityFlag + HighlightsFlag, 4);
  SetRenderFlagsMode(3);
  EXPECT_EQ(RenderFlagsMode, 3);
  EXPECT_EQ(RoundAtConversion + SubPixelMode + HighQualityFlag + HighlightsFlag, 4);
  SetRenderFlagsMode(1);
  EXPECT_EQ(RoundAtConversion, 1);
  EXPECT_EQ(SubPixelMode + HighQualityFlag + HighlightsFlag, 0);
  SetRenderFlagsMode(0);
  EXPECT_EQ(RoundAtConversion, 0);
}

TEST_F(QualityTest, PaneLayoutIsFixedAndPanesSitInsideIt) {
  ComputeViewPaneLayout();
  const ViewPaneLayoutRecord& p = ViewPaneLayout;
  EXPECT_EQ(p.frameLeft, 0);
  EXPECT_EQ(p.frameRight, 639);
  EXPECT_EQ(p.frameTop, 80);
  EXPECT_EQ(p.frameBottom, 400);
  EXPECT_EQ(p.middleRow, 240);
  EXPECT_EQ(p.splitColumn, 426);
  struct Case {
    int pane, left, top, right, bottom;
  } cases[] = {{1, 2, 82, 424, 398}, {2, 427, 242, 637, 398}, {3, 427, 82, 637, 238}};
  for (const Case& c : cases) {
    SetPaneViewport(c.pane);
    int l, t, r, b;
    GetViewport(&l, &t, &r, &b);
    EXPECT_EQ(l, c.left);
    EXPECT_EQ(t, c.top);
    EXPECT_EQ(r, c.right);
    EXPECT_EQ(b, c.bottom);
  }
  // There is no pane 7 among the cases. The left edge must still be 427, as the loop's last pane
  // left it.
  SetPaneViewport(7);
  int l, t, r, b;
  GetViewport(&l, &t, &r, &b);
  EXPECT_EQ(l, 427);
}

TEST_F(QualityTest, DisplayDrawingTurnsYUpward) {
  RecordingPicture overlay(640, 480);
  TheDisplayProducer().AddConsumer(&overlay, 0);
  DisplayHeight = 480;
  DisplayMoveTo(0, 0);
  SetLineColor(1, 2, 3, 4);
  // The producer outlives this test, so the local overlay is taken off it before going out of
  // scope.
  TheDisplayProducer().RemoveLastConsumer();
  // Row 0 of a display 480 high becomes 480 - 1 - 0 = 479.
  EXPECT_EQ(overlay.steps.front(), "MoveTo 0 479");
  std::uint16_t c[4];
  GetLineColor(&c[0], &c[1], &c[2], &c[3]);
  EXPECT_EQ(c[3], 4);

  // Records the sum of the three channels, so one number shows how they were converted.
  class PixelPicture : public RecordingPicture {
   public:
    PixelPicture() : RecordingPicture(8, 8) {}
    void SetPixel(int x, int y, int r, int g, int b) override {
      Record("SetPixel " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(r + g + b));
    }
  } pixels;
  SizedProducer display(8, 8);
  display.AddConsumer(&pixels, 0);
  ActiveDisplayProducer = &display;
  DisplaySetPixel(2, 0, 0x0100, 0x0200, 0x03FF);
  // display is a local object, so the global pointer must be cleared before it goes away.
  ActiveDisplayProducer = nullptr;
  ASSERT_EQ(pixels.steps.size(), 1u);
  // The row is 8 - 1 - 0 = 7. The 16-bit channels keep their high bytes, 1 + 2 + 3 = 6; rounding
  // 0x03FF up to 4 would give 7.
  EXPECT_EQ(pixels.steps[0], "SetPixel 2 7 6");
}

}  // namespace
