// The grid pane's drawing: pixels that show the rules, and a golden image
// of a 3x3 sheet judged by ImageMagick. QND_UPDATE_GOLDEN=1 rewrites the
// golden image after a deliberate change of look.
#include "library/spread_app.h"
#include "view/grid_paint.h"

#include <platform/gdi.h>

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// A 32-bit top-down surface with a memory DC selected into it.
class Surface {
 public:
  Surface(int width, int height) : width_(width) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(0);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, 0, 0);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~Surface() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  COLORREF Pixel(int x, int y) const {
    const uint32_t v = static_cast<const uint32_t*>(bits_)[y * width_ + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }

 private:
  int width_;
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
  void* bits_ = nullptr;
};

using qndtest::CommandOutput;

// A 3x3 sheet: labels across the top and down the left, numbers inside, a
// linked cell, B2:C3 selected and A1:C3 the plot range.
void FillSheet(bxCSpreadsheetDoc& sheet) {
  sheet.m_layout.Reset(true);
  sheet.m_cells.SetCellText(0, 1, "East", 0, true);
  sheet.m_cells.SetCellText(0, 2, "West", 0, true);
  sheet.m_cells.SetCellText(1, 0, "'2024", 0, true);
  sheet.m_cells.SetCellText(2, 0, "'2025", 0, true);
  sheet.m_cells.SetCellText(1, 1, "12.5", 0, true);
  sheet.m_cells.SetCellText(1, 2, "40", 0, true);
  sheet.m_cells.SetCellText(2, 1, "7", 0, true);
  sheet.m_cells.SetCellText(2, 2, "19", 3, true);
  sheet.m_layout.SetAlignment({1, 1, 2, 2}, kDshAlignRight);
  sheet.m_rcPlotRange = {0, 0, 2, 2};
  sheet.m_rcSelection = {1, 1, 2, 2};
  sheet.m_nActiveCol = 1;
  sheet.m_nActiveRow = 1;
}

constexpr int kWidth = 360;
constexpr int kHeight = 120;

}  // namespace

TEST(GridPaint, SelectionIsInvertedAndGridLinesAreDotted) {
  bxCSheetModuleState state;
  bxCSpreadsheetDoc sheet;
  FillSheet(sheet);
  Surface surface(kWidth, kHeight);
  const bxGridPane pane{{0, 0, kWidth, kHeight}, {true, true}, 0, 0};
  dshPaintGrid(surface.dc(), pane, sheet, dshApp().PaintObjects(), true);
  // A cell of the selection away from its text is black; one outside stays white.
  EXPECT_EQ(surface.Pixel(70 + 70 + 5, 20 + 20 + 4), RGB(0, 0, 0));
  EXPECT_EQ(surface.Pixel(70 + 3 * 70 + 30, 20 + 5 * 20 + 10 - 20), RGB(255, 255, 255));
  // The column line at x = 70 + 3 * 70 - 1 alternates below the headers.
  const int x = 70 + 4 * 70 - 1;
  EXPECT_NE(surface.Pixel(x, 100), surface.Pixel(x, 101));
  // The header strip has the button face colour.
  EXPECT_EQ(surface.Pixel(72, 10), GetSysColor(COLOR_BTNFACE));
}

TEST(GridPaint, ThreeByThreeSheetMatchesGoldenImage) {
  QND_REQUIRE_PROGRAMS("compare");
  bxCSheetModuleState state;
  bxCSpreadsheetDoc sheet;
  FillSheet(sheet);
  Surface surface(kWidth, kHeight);
  const bxGridPane pane{{0, 0, kWidth, kHeight}, {true, true}, 0, 0};
  dshPaintGrid(surface.dc(), pane, sheet, dshApp().PaintObjects(), true);

  const char* tmp = std::getenv("QND_TEST_TMP");
  const std::string snapshot =
      (tmp ? std::string(tmp) : std::filesystem::temp_directory_path().string()) + "/datasheet_grid_3x3.png";
  ASSERT_TRUE(QndSaveBitmapPng(surface.bitmap(), snapshot.c_str()));
  const std::string golden = std::string(DSH_GOLDEN_DIR) + "/grid_3x3.png";
  if (std::getenv("QND_UPDATE_GOLDEN")) {
    std::filesystem::copy_file(snapshot, golden, std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "wrote " << golden;
  }
  ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
  EXPECT_EQ(CommandOutput("compare -metric AE '" + snapshot + "' '" + golden + "' null:"), "0")
      << "set QND_UPDATE_GOLDEN=1 to rewrite " << golden << " after a deliberate change of look";
}
