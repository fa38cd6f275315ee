#include <gtest/gtest.h>

#include <platform/gdi.h>
#include <qndul50/dcutil.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "model/model.h"
#include "render/button_paint.h"
#include "render/draw_state.h"
#include "render/paint_state.h"
#include "render/pen_state.h"
#include "startup/colors.h"
#include "tests/fakes.h"
#include "tests/solid_picture.h"
#include "text/txengine.h"

namespace {

constexpr COLORREF kButtonPaper = RGB(255, 255, 255);

LONG BevelLuminance(const qxColor& c) {
  bxHSL hsl{};
  clrToHSL(&c, &hsl);
  return hsl.luminance;
}

COLORREF BevelRef(const qxColor& c) { return RGB(c.red, c.green, c.blue); }

}  // namespace

TEST(BevelColors, ADarkFillIsRaisedAndStepsBySet) {
  const qxColor grey{23, 23, 23, 0};  // luminance about 5900
  ASSERT_LT(BevelLuminance(grey), 13107);
  qxColor set1[5], set2[5];
  gfxBevelColors(grey, grey, set1, set2, FALSE, FALSE);
  EXPECT_EQ(BevelRef(set1[2]), BevelRef(grey));
  EXPECT_EQ(BevelRef(set2[2]), BevelRef(grey));
  // Set 1 steps by 13107 / 6 = 2184 from 13107, set 2 by 13107 itself.
  const LONG expected1[5] = {13107 + 2 * 2184, 13107 + 2184, -1, 13107 - 2184, 13107 - 2 * 2184};
  for (int i : {0, 1, 3, 4}) EXPECT_NEAR(BevelLuminance(set1[i]), expected1[i], 300) << i;
  EXPECT_NEAR(BevelLuminance(set2[0]), 3 * 13107, 300);
  EXPECT_NEAR(BevelLuminance(set2[1]), 2 * 13107, 300);
  EXPECT_EQ(BevelRef(set2[3]), RGB(0, 0, 0));
  EXPECT_EQ(BevelRef(set2[4]), RGB(0, 0, 0));
  // Reversed swaps the lighter and the darker sides; plain copies the colour.
  qxColor rev1[5], rev2[5];
  gfxBevelColors(grey, grey, rev1, rev2, FALSE, TRUE);
  EXPECT_EQ(BevelRef(rev1[0]), BevelRef(set1[4]));
  EXPECT_EQ(BevelRef(rev1[3]), BevelRef(set1[1]));
  gfxBevelColors(grey, {200, 0, 0, 0}, rev1, rev2, TRUE, FALSE);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(BevelRef(rev1[i]), BevelRef(grey));
    EXPECT_EQ(BevelRef(rev2[i]), RGB(200, 0, 0));
  }
}

// A white 64 x 64 canvas as the current DC and a grey button style.
class ButtonPaintTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dc_ = CreateCompatibleDC(0);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 64, -64, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, 0, 0);
    old_ = SelectObject(dc_, bitmap_);
    Clear();
    previous_ = gfxSetCurrentDC(dc_);
    style_ = objNewItemStyle();
    style_->colors[0] = {128, 128, 128, 0};
    style_->colors[1] = {0, 0, 160, 0};
    style_->fillPattern = 0;
    gfxBevelColors(style_->colors[0], style_->colors[1], raised_, raised2_, FALSE, FALSE);
    gfxBevelColors(style_->colors[0], style_->colors[1], sunken_, sunken2_, FALSE, TRUE);
  }
  void TearDown() override {
    gfxPaintState().shadowMode = FALSE;
    objFreeItemStyle(style_);
    gfxSetCurrentDC(previous_);
    gfxSetPenState(0, 0, nullptr, 0);
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    EngineTest::TearDown();
  }
  void Clear() { PatBlt(dc_, 0, 0, 64, 64, WHITENESS); }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y) & 0xFFFFFF; }
  std::vector<COLORREF> Pixels() const {
    std::vector<COLORREF> all;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) all.push_back(At(x, y));
    }
    return all;
  }
  qxBevel Bevel(BYTE kind, BYTE flags, SHORT a, SHORT b = 0, SHORT c = 0) const {
    qxBevel bevel{};
    bevel.kind = kind;
    bevel.flags = flags;
    bevel.widths[0].value = a;
    bevel.widths[1].value = b;
    bevel.widths[2].value = c;
    return bevel;
  }
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
  HDC previous_ = 0;
  qxItemStyle* style_ = nullptr;
  qxColor raised_[5], raised2_[5], sunken_[5], sunken2_[5];
};

TEST_F(ButtonPaintTest, BandsGoFromTheOutsideInAndSkipZeroWidths) {
  const RECT rect{10, 10, 50, 50};
  const qxBevel bevel = Bevel(0, kBevelBands, 4, 0, 2);
  gfxDrawBevel(&rect, style_, &bevel, FALSE);
  // The outer band 4 wide, then the second inset by 4 and 2 wide: both lit from the top left.
  for (int y : {11, 15}) EXPECT_EQ(At(30, y), BevelRef(raised_[0])) << y;
  for (int x : {11, 15}) EXPECT_EQ(At(x, 30), BevelRef(raised_[1])) << x;
  EXPECT_EQ(At(48, 30), BevelRef(raised_[3]));
  EXPECT_EQ(At(30, 48), BevelRef(raised_[4]));
  EXPECT_EQ(At(30, 17), kButtonPaper);  // no face without flag 0x01
  EXPECT_EQ(At(5, 5), kButtonPaper);
  // With the face flag the face fills the inside, in the style's own colour.
  Clear();
  const qxBevel faced = Bevel(0, kBevelBands | kBevelFace, 4, 0, 2);
  gfxDrawBevel(&rect, style_, &faced, FALSE);
  EXPECT_EQ(At(30, 17), RGB(128, 128, 128));
  EXPECT_EQ(At(30, 30), RGB(128, 128, 128));
  EXPECT_EQ(At(30, 15), BevelRef(raised_[0]));
  EXPECT_EQ(BevelRef(style_->colors[0]), RGB(128, 128, 128));  // the style gets its colours back
}

TEST_F(ButtonPaintTest, ANegativeWidthIsASunkenBandAndPressedFlipsTheLight) {
  const RECT rect{10, 10, 50, 50};
  const qxBevel sunken = Bevel(0, kBevelBands | kBevelFace, -3);
  gfxDrawBevel(&rect, style_, &sunken, FALSE);
  EXPECT_EQ(At(30, 11), BevelRef(sunken_[0]));
  EXPECT_EQ(At(30, 48), BevelRef(sunken_[4]));
  EXPECT_EQ(At(30, 13), RGB(128, 128, 128));  // inset by 3
  EXPECT_LT(BevelLuminance(sunken_[0]), BevelLuminance(style_->colors[0]));
  // A sunken band on a pressed button is lit from the top left again.
  Clear();
  gfxDrawBevel(&rect, style_, &sunken, TRUE);
  EXPECT_EQ(At(30, 11), BevelRef(raised_[0]));
}

TEST_F(ButtonPaintTest, RoundAndEllipseBandsFollowTheirArcs) {
  const RECT rect{4, 4, 60, 60};
  for (BYTE kind : {kBevelEllipse, kBevelRounded}) {
    Clear();
    const qxBevel bevel = Bevel(kind, kBevelBands | kBevelFace, 6);
    gfxDrawBevel(&rect, style_, &bevel, FALSE);
    EXPECT_EQ(At(4, 4), kButtonPaper) << int(kind);  // the corner stays outside
    EXPECT_EQ(At(32, 6), BevelRef(raised_[0])) << int(kind);
    EXPECT_EQ(At(6, 32), BevelRef(raised_[1])) << int(kind);
    EXPECT_EQ(At(57, 32), BevelRef(raised_[3])) << int(kind);
    EXPECT_EQ(At(32, 57), BevelRef(raised_[4])) << int(kind);
    EXPECT_EQ(At(32, 32), RGB(128, 128, 128)) << int(kind);
  }
  // The ellipse's lower-right diagonal is on the band, lit from the bottom right.
  EXPECT_NE(At(10, 10), kButtonPaper);
}

TEST_F(ButtonPaintTest, ATallCapsulePaintsAsAnEllipse) {
  const RECT rect{12, 2, 52, 62};  // 40 wide, 60 high
  const qxBevel capsule = Bevel(kBevelCapsule, kBevelBands | kBevelFace, 4);
  gfxDrawBevel(&rect, style_, &capsule, FALSE);
  const std::vector<COLORREF> asCapsule = Pixels();
  Clear();
  const qxBevel ellipse = Bevel(kBevelEllipse, kBevelBands | kBevelFace, 4);
  gfxDrawBevel(&rect, style_, &ellipse, FALSE);
  const std::vector<COLORREF> asEllipse = Pixels();
  int differ = 0, painted = 0;
  for (size_t i = 0; i < asCapsule.size(); ++i) {
    differ += asCapsule[i] != asEllipse[i];
    painted += asCapsule[i] != kButtonPaper;
  }
  EXPECT_GT(painted, 1500);
  EXPECT_LT(differ, painted / 20);  // only the rims' rounding differs
  EXPECT_EQ(asCapsule[2 * 64 + 12], kButtonPaper);  // the corner is outside the ellipse
}

TEST_F(ButtonPaintTest, AWideCapsuleHasStraightStripsAndRoundEnds) {
  const RECT rect{2, 12, 62, 42};  // 60 wide, 30 high
  const qxBevel capsule = Bevel(kBevelCapsule, kBevelBands | kBevelFace, 3);
  gfxDrawBevel(&rect, style_, &capsule, FALSE);
  EXPECT_EQ(At(32, 13), BevelRef(raised_[0]));
  EXPECT_EQ(At(32, 40), BevelRef(raised_[4]));
  EXPECT_EQ(At(3, 27), BevelRef(raised_[1]));
  EXPECT_EQ(At(60, 27), BevelRef(raised_[3]));
  EXPECT_EQ(At(32, 27), RGB(128, 128, 128));
  EXPECT_EQ(At(2, 12), kButtonPaper);
}

TEST_F(ButtonPaintTest, ShadowModeNeedsTheShadowFlag) {
  const RECT rect{10, 10, 50, 50};
  gfxPaintState().shadowMode = TRUE;
  const qxBevel plain = Bevel(0, kBevelBands | kBevelFace, 4);
  gfxDrawBevel(&rect, style_, &plain, FALSE);
  EXPECT_EQ(Pixels(), std::vector<COLORREF>(64 * 64, kButtonPaper));
  // With 0x04 and a face, only the face: one plain colour over the rectangle.
  const qxBevel shadowed = Bevel(0, kBevelBands | kBevelFace | kBevelInShadow, 4);
  gfxDrawBevel(&rect, style_, &shadowed, FALSE);
  EXPECT_EQ(At(11, 11), RGB(128, 128, 128));
  EXPECT_EQ(At(30, 30), RGB(128, 128, 128));
}

TEST_F(ButtonPaintTest, APressedButtonMovesItsTextOnlyWithBothFlags) {
  // The button's text is kept as a red picture, so the red pixels show the rectangle it is painted in.
  void* context = txNewContext();
  void* instance = txNewInstance(context);
  ASSERT_GT(txReplaceSelection(instance, "Go"), 0);
  SolidPicture picture(4, 4, RGB(255, 0, 0));
  qxTextRecord text{};
  text.instance = static_cast<qxObject*>(instance);
  text.picture = picture.get();
  qxItem item{};
  item.type = type_code::kItemClass | item_kind::kButton;
  item.style = style_;
  item.text = &text;
  qxBevel bevel = Bevel(0, kBevelBands | kBevelFace, 2);
  item.button = &bevel;
  const RECT rect{10, 10, 50, 30};
  // The smallest rectangle holding every red pixel; empty when there is none.
  auto painted = [&] {
    RECT box{64, 64, 0, 0};
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        if (At(x, y) != RGB(255, 0, 0)) continue;
        box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
               std::max<LONG>(box.bottom, y + 1)};
      }
    }
    return box;
  };
  struct Case {
    WORD flags;
    LONG shift;
  };
  for (const Case& c : {Case{0x0840, 2}, Case{0x0040, 0}, Case{0x0800, 0}, Case{0, 0}}) {
    Clear();
    item.showState = c.flags;
    gfxPaintButtonItem(&item, rect);
    const RECT box = painted();
    EXPECT_EQ(box.left, 10 + c.shift) << c.flags;
    EXPECT_EQ(box.top, 10 + c.shift) << c.flags;
    EXPECT_EQ(box.right, 50 + c.shift) << c.flags;
  }
  // Pressed, the bands are lit from the bottom right (seen without a text over
  // them); in shadow mode there is no text.
  item.showState = kButtonPressed;
  item.text = nullptr;
  Clear();
  gfxPaintButtonItem(&item, rect);
  EXPECT_EQ(At(30, 10), BevelRef(sunken_[0]));
  item.text = &text;
  Clear();
  gfxPaintState().shadowMode = TRUE;
  gfxPaintButtonItem(&item, rect);
  const RECT none = painted();
  EXPECT_TRUE(none.right <= none.left) << "no text in shadow mode";
  txDestroy(instance);
  txDestroyContext(context);
}
