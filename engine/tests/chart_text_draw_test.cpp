// Chart texts drawn on a memory DC by the host's text callback: where the
// ink lands for bottom, centred and angled texts.
#include <gtest/gtest.h>

#include <platform/gdi.h>

#include <cstring>

#include "chart/cht_model.h"
#include "chart/cht_ops.h"
#include "chart/cht_text_draw.h"

namespace {

constexpr int kSize = 200;

class ChartTextDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dc_ = CreateCompatibleDC(0);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kSize, -kSize, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, 0, 0);
    old_ = SelectObject(dc_, bitmap_);
    PatBlt(dc_, 0, 0, kSize, kSize, WHITENESS);
    // One chart unit per 1/65536 inch: 200 pixels stand for 2 inches.
    chtSetDataRect(0, 0, 2 * 65536, 2 * 65536);
    const RECT device{0, 0, kSize, kSize};
    chtSetDeviceRect(nullptr, &device);
    std::strcpy(attrs_.face, "Arial");
    attrs_.size = 12;
    attrs_.color = 0;
  }
  void TearDown() override {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }

  // The box (in pixels) of the dark pixels; empty when none.
  RECT Ink() const {
    RECT r{kSize, kSize, -1, -1};
    const auto* pixels = static_cast<const uint32_t*>(bits_);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        if ((pixels[y * kSize + x] & 0xFF) >= 128) continue;
        r = {std::min<LONG>(r.left, x), std::min<LONG>(r.top, y), std::max<LONG>(r.right, x), std::max<LONG>(r.bottom, y)};
      }
    }
    return r;
  }

  LONG Draw(const char* text, LONG alignment, LONG angle = 0) {
    chtPrimitive p{};
    p.x0 = 0;
    p.y0 = 0;
    p.x1 = 2 * 65536;
    p.y1 = 2 * 65536;
    p.textAttrs = &attrs_;
    p.text = text;
    p.alignment = alignment;
    p.angle = angle;
    return chtDrawChartText(nullptr, dc_, &p);
  }

  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
  void* bits_ = nullptr;
  chtTextAttrs attrs_{};
};

TEST_F(ChartTextDrawTest, MissingRequestOrDeviceContextIs2) {
  EXPECT_EQ(chtDrawChartText(nullptr, dc_, nullptr), 2);
  chtPrimitive p{};
  EXPECT_EQ(chtDrawChartText(nullptr, 0, &p), 2);
}

TEST_F(ChartTextDrawTest, ABottomAlignedLineSitsOnTheBottomEdge) {
  ASSERT_EQ(Draw("Sales", 4), 0);
  const RECT ink = Ink();
  ASSERT_GE(ink.right, 0) << "something was drawn";
  EXPECT_GT(ink.top, kSize * 3 / 4);
  EXPECT_LT(ink.left, kSize / 4) << "left-aligned";
}

TEST_F(ChartTextDrawTest, ABottomAlignedMultiLineTextIsCentredVertically) {
  ASSERT_EQ(Draw("North\nSouth", 6), 0);
  const RECT ink = Ink();
  ASSERT_GE(ink.right, 0);
  const LONG middle = (ink.top + ink.bottom) / 2;
  EXPECT_NEAR(middle, kSize / 2, 8);
  EXPECT_NEAR((ink.left + ink.right) / 2, kSize / 2, 8) << "centred across";
}

TEST_F(ChartTextDrawTest, AnAngledTextIsDrawnFromTheCentre) {
  ASSERT_EQ(Draw("Up", 4, 900), 0);
  const RECT ink = Ink();
  ASSERT_GE(ink.right, 0);
  // Turned a quarter to the left it runs upwards from the centre, right of it.
  EXPECT_LE(ink.bottom, kSize / 2 + 1);
  EXPECT_GE(ink.left, kSize / 2 - 1);
  EXPECT_LT(ink.top, kSize / 2 - 5);
}

TEST_F(ChartTextDrawTest, TheFontFollowsTheMappingsScale) {
  ASSERT_EQ(Draw("H", 0), 0);
  const LONG small = Ink().bottom - Ink().top;
  PatBlt(dc_, 0, 0, kSize, kSize, WHITENESS);
  chtSetDataRect(0, 0, 65536, 65536);  // the same pixels stand for half the size: twice the scale
  ASSERT_EQ(Draw("H", 0), 0);
  const LONG large = Ink().bottom - Ink().top;
  EXPECT_NEAR(large, 2 * small, 3);
}

}  // namespace
