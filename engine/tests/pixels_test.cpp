// Shapes and gradients drawn by the engine against the same figures drawn by
// ImageMagick: at most 1 % of the pixels may differ by more than 6 %.
#include <gtest/gtest.h>

#include <platform/gdi.h>
#include <platform/gdi/png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <unistd.h>
#include <string>

#include <qndtest/outside_tools.h>
#include <qndul50/dib.h>

#include "render/draw_state.h"
#include "render/fill.h"
#include "render/outline.h"
#include "render/pen_state.h"
#include "render/shapes.h"
#include "tests/fakes.h"

namespace {

// Each outlined figure keeps a margin of 10 pixels inside this canvas, while the gradient, screen
// and picture tests cover all of it. The references are built from the same two constants, because
// the comparison needs pictures of equal size.
constexpr int kW = 420;
constexpr int kH = 220;

// Standard error is merged into the result because ImageMagick's compare prints its metric there.
// The exit status is dropped when the pipe closes, so callers judge by the text alone; a pipe that
// cannot be opened gives an empty string.
std::string Shell(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  if (!pipe) return out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) out += buffer;
  return out;
}


class PixelsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    QND_REQUIRE_PROGRAMS("convert", "compare");
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("qnd_pixels_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    dc_ = CreateCompatibleDC(0);
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down, so row 0 is the top row as in the PNG files.
    // An image size of 0 is allowed for uncompressed BI_RGB data.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kW, -kH, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, 0, 0);
    old_ = SelectObject(dc_, bitmap_);
    PatBlt(dc_, 0, 0, kW, kH, WHITENESS);
    previous_ = gfxSetCurrentDC(dc_);
    // The shapes are filled from this shared state, and black here has to agree with the fill
    // colour in Canvas().
    gfxState().fill = {0, 0, 0, 0};
    gfxState().lineMode = 1;
  }
  void TearDown() override {
    // googletest runs TearDown even when SetUp ended early, and dc_ is then still 0 with nothing
    // to restore.
    if (dc_ != 0) {
      gfxSetCurrentDC(previous_);
      gfxState().lineMode = 0;
      // The order matters: a bitmap cannot be deleted while it is selected into a device context,
      // so the old object goes back first.
      SelectObject(dc_, old_);
      DeleteObject(bitmap_);
      DeleteDC(dc_);
    }
    // With an error code remove_all reports a failure instead of throwing, so a leftover folder
    // does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
    EngineTest::TearDown();
  }
  // The share of pixels that differ from ImageMagick's drawing of `draw` by
  // more than 6 %; the drawing must also equal its golden picture exactly
  // (QND_WRITE_GOLDEN=1 writes the golden pictures instead).
  double Differs(const std::string& reference) {
    const std::string ours = (dir_ / "ours.png").string();
    const std::string theirs = (dir_ / "theirs.png").string();
    EXPECT_TRUE(QndSaveDCPng(dc_, ours.c_str()));
    const char* data = std::getenv("QND_TEST_DATA");
    // The golden picture is found by the name of the running test, so renaming a test means
    // renaming its picture too.
    const std::string golden = std::string(data != nullptr ? data : "") + "/pixels/" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
    const char* write = std::getenv("QND_WRITE_GOLDEN");
    if (data == nullptr) {
      ADD_FAILURE() << "QND_TEST_DATA names no folder of golden pictures";
    } else if (write != nullptr && std::string(write) == "1") {
      std::filesystem::copy_file(ours, golden, std::filesystem::copy_options::overwrite_existing);
    } else {
      EXPECT_TRUE(std::filesystem::exists(golden)) << golden;
      // Without a fuzz factor the AE metric counts every pixel that differs at all. The whole
      // reply must be the text "0", so an error message from compare fails here as well.
      EXPECT_EQ(Shell("compare -metric AE '" + ours + "' '" + golden + "' null:"), "0") << golden;
    }
    // TrueColor keeps the reference in RGB even when it holds only black and white, which could
    // otherwise be stored as greyscale.
    Shell("convert " + reference + " -type TrueColor '" + theirs + "'");
    std::istringstream count(Shell("compare -metric AE -fuzz 6% '" + ours + "' '" + theirs + "' null:"));
    double pixels = -1;
    count >> pixels;
    // The canvas has 420 * 220 = 92400 pixels, so the tests' limit of 0.01 lets 924 of them
    // differ.
    return pixels / (kW * kH);
  }
  std::filesystem::path dir_;
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
  HDC previous_ = 0;
};

std::string Canvas() { return "-size " + std::to_string(kW) + "x" + std::to_string(kH) + " xc:white +antialias -fill black"; }

}  // namespace

TEST_F(PixelsTest, EllipseMatches) {
  // The box from 10,10 to 410,210 has its centre at 210,110 and half-axes of 200 and 100, the
  // numbers given to ImageMagick below.
  gfxFillEllipse({10, 10, 410, 210});
  const double share = Differs(Canvas() + " -draw 'ellipse 210,110 200,100 0,360'");
  EXPECT_GE(share, 0.0);
  EXPECT_LE(share, 0.01);
}

TEST_F(PixelsTest, RoundedRectangleMatches) {
  qxShapeOutline* rounded = gfxShapeOutline({10, 10, 410, 210}, 4, nullptr, 0);
  gfxFillOutline(rounded);
  gfxFreeOutline(rounded);
  const double share = Differs(Canvas() + " -draw 'roundrectangle 10,10 410,210 25,25'");
  EXPECT_GE(share, 0.0);
  EXPECT_LE(share, 0.01);
}

TEST_F(PixelsTest, StarMatches) {
  qxShapeOutline* star = gfxShapeOutline({110, 10, 310, 210}, 13, nullptr, 0);
  gfxFillOutline(star);
  // The reference polygon uses the engine's own points, so this test checks how the star is filled
  // and not where its corners lie. They must be read before the outline is freed.
  std::string points;
  for (LONG i = 0; i < star->count; ++i) {
    points += std::to_string(star->points[i].x) + "," + std::to_string(star->points[i].y) + " ";
  }
  gfxFreeOutline(star);
  const double share = Differs(Canvas() + " -draw 'polygon " + points + "'");
  EXPECT_GE(share, 0.0);
  EXPECT_LE(share, 0.01);
}

TEST_F(PixelsTest, LinearGradientMatches) {
  const qxColor stops[2] = {{255, 0, 0, 0}, {0, 0, 255, 0}};
  // The fill holds only a pointer to the gradient, and the gradient one to its stops, so both must
  // live until gfxFillShape returns.
  const gfxGradient gradient{2, stops, nullptr, 2, 0, {}};
  gfxFillSpec fill;
  fill.gradient = &gradient;
  qxShapeOutline* box = gfxShapeOutline({0, 0, kW, kH}, 1, nullptr, 0);
  gfxFillShape(dc_, {0, 0, kW, kH}, box, fill, FALSE);
  gfxFreeOutline(box);
  // ImageMagick's plain gradient runs from top to bottom, so red must be at the top edge and blue
  // at the bottom.
  const double share = Differs("-size " + std::to_string(kW) + "x" + std::to_string(kH) + " gradient:red-blue");
  EXPECT_GE(share, 0.0);
  EXPECT_LE(share, 0.01);
}

TEST_F(PixelsTest, RadialGradientMatches) {
  const qxColor stops[2] = {{255, 0, 0, 0}, {0, 0, 255, 0}};
  // The fourth value, 0 here and 2 in the linear test, is all that sets the two gradients apart.
  const gfxGradient gradient{2, stops, nullptr, 0, 0, {}};
  gfxFillSpec fill;
  fill.gradient = &gradient;
  qxShapeOutline* box = gfxShapeOutline({0, 0, kW, kH}, 1, nullptr, 0);
  gfxFillShape(dc_, {0, 0, kW, kH}, box, fill, FALSE);
  gfxFreeOutline(box);
  // The diagonal extent makes blue arrive only at the corners, about 236 pixels from the centre,
  // and not at the nearer edges.
  const double share = Differs("-size " + std::to_string(kW) + "x" + std::to_string(kH) + " -define gradient:extent=diagonal radial-gradient:red-blue");
  EXPECT_GE(share, 0.0);
  EXPECT_LE(share, 0.01);
}

TEST_F(PixelsTest, ScreenedFillMatches) {
  gfxFillSpec fill;
  fill.screened = TRUE;
  fill.screenColors[0] = {255, 0, 0, 0};
  fill.screenMode = 0;
  gfxFillShape(dc_, {0, 0, kW, kH}, nullptr, fill, FALSE);
  gfxSetPenState(0, 0, nullptr, 0);
  // gray50 is a checkerboard whose black pixels are recoloured red. The phase counts too: a screen
  // shifted by one pixel would differ nearly everywhere.
  const double share = Differs("-size " + std::to_string(kW) + "x" + std::to_string(kH) +
                               " pattern:gray50 -fill red -opaque black");
  EXPECT_GE(share, 0.0);
  EXPECT_LE(share, 0.01);
}

TEST_F(PixelsTest, PictureFillMatches) {
  // Six colours in three columns and two rows, stretched over the canvas.
  const COLORREF colours[2][3] = {{RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)},
                                  {RGB(255, 255, 0), RGB(0, 255, 255), RGB(128, 0, 128)}};
  qxPicture picture{};
  picture.head.type = type_code::kPicture;
  bxPackedDib dib = bxCreateDib(24, 3, 2);
  for (LONG y = 0; y < 2; ++y) {
    for (LONG x = 0; x < 3; ++x) {
      BYTE* p = bxDibXY(dib, x, 1 - y);  // rows counted from the bottom
      // A 24-bit DIB stores its bytes as blue, green, red.
      p[0] = GetBValue(colours[y][x]);
      p[1] = GetGValue(colours[y][x]);
      p[2] = GetRValue(colours[y][x]);
    }
  }
  // The picture refers to its bitmap by handle, so the pointer is turned back into one and the
  // lock released. The test still owns the memory and frees it after the fill.
  picture.dib = GlobalHandle(dib);
  GlobalUnlock(picture.dib);
  gfxFillSpec fill;
  fill.picture = &picture.head;
  qxShapeOutline* box = gfxShapeOutline({0, 0, kW, kH}, 1, nullptr, 0);
  gfxFillShape(dc_, {0, 0, kW, kH}, box, fill, FALSE);
  gfxFreeOutline(box);
  GlobalFree(picture.dib);
  // Sampling repeats pixels without blending, and "!" ignores the aspect ratio, so each colour
  // becomes a block of 140 by 110. If every block edge were off by one pixel, 2 * 220 + 420 - 2 =
  // 858 pixels would differ, still within the limit.
  const double share = Differs(
      "-size 3x2 xc:white -fill red -draw 'point 0,0' -fill '#00A000' -draw 'point 1,0' -fill blue -draw 'point 2,0' "
      "-fill yellow -draw 'point 0,1' -fill cyan -draw 'point 1,1' -fill purple -draw 'point 2,1' -sample " +
      std::to_string(kW) + "x" + std::to_string(kH) + "!");
  EXPECT_GE(share, 0.0);
  EXPECT_LE(share, 0.01);
}
