// System-colour brushes and bitmaps, the GUI font and fonts described by
// string resources.
#include "canvas.h"
#include "data/uidraw_test_ids.h"

#include <qndul50/dcutil.h>
#include <qndul50/drawobjects.h>

#include <platform/core.h>
#include <platform/user/images.h>
#include <platform/user/metrics.h>

#include <cstring>

namespace {

bool Alive(HGDIOBJ object) { return GetObjectType(object) != 0; }

LONG ScreenDpi() {
  const HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  const LONG dpi = GetDeviceCaps(screen, LOGPIXELSY);
  DeleteDC(screen);
  return dpi;
}

TEST(FontResource, TenPointBoldOfTheNamedFace) {
  LOGFONT font;
  ASSERT_TRUE(bxParseFontResource(&font, 0, IDS_FONT_BOLD));
  EXPECT_EQ(font.lfHeight, -MulDiv(10, ScreenDpi(), 72));
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_STREQ(font.lfFaceName, "Arial");
  EXPECT_EQ(font.lfItalic, 0);
}

TEST(FontResource, ThirteenFieldsAreNotAFont) {
  LOGFONT font;
  EXPECT_FALSE(bxParseFontResource(&font, 0, IDS_FONT_SHORT));
  EXPECT_EQ(font.lfWeight, 700) << "what was read stays";
  EXPECT_EQ(font.lfFaceName[0], '\0');
  EXPECT_EQ(bxCreateResourceFont(0, IDS_FONT_SHORT), HFONT{0});
  EXPECT_FALSE(bxParseFontResource(&font, 0, 999));
}

TEST(FontResource, ZeroHeightStaysZeroAndNegativeHeightsArePixels) {
  LOGFONT font;
  ASSERT_TRUE(bxParseFontResource(&font, 0, IDS_FONT_ZERO));
  EXPECT_EQ(font.lfHeight, 0);
  EXPECT_STREQ(font.lfFaceName, "Courier New");
  ASSERT_TRUE(bxParseFontResource(&font, 0, IDS_FONT_PIXELS));
  EXPECT_EQ(font.lfHeight, -16);
  EXPECT_EQ(font.lfWidth, 7);
  EXPECT_EQ(font.lfItalic, 1);
  EXPECT_EQ(font.lfUnderline, 1);
  EXPECT_EQ(font.lfCharSet, 0) << "256 has a zero low byte";
  EXPECT_EQ(font.lfOutPrecision, 3);
  EXPECT_EQ(font.lfClipPrecision, 2);
  EXPECT_EQ(font.lfQuality, 3);
  EXPECT_EQ(font.lfPitchAndFamily, 34);
}

TEST(FontResource, CreatesTheDescribedFont) {
  const HFONT made = bxCreateResourceFont(0, IDS_FONT_BYTES);
  ASSERT_NE(made, HFONT{0});
  LOGFONT font{};
  ASSERT_NE(GetObjectA(made, sizeof font, &font), 0);
  EXPECT_STREQ(font.lfFaceName, "Symbol");
  EXPECT_EQ(font.lfStrikeOut, 1);
  EXPECT_EQ(font.lfCharSet, 2);
  DeleteObject(made);
}

TEST(GuiFont, TheDefaultFontIsSharedNotDeleted) {
  HGDIOBJ shared = 0;
  {
    bxCGuiFont font;
    shared = font.m_hObject;
    EXPECT_EQ(shared, uiGuiFont(0, nullptr));
  }
  EXPECT_TRUE(Alive(shared));
}

TEST(GuiFont, AResourceFontIsOwnedAndAMissingOneLeavesItEmpty) {
  HGDIOBJ owned = 0;
  {
    bxCGuiFont font(IDS_FONT_BOLD);
    owned = font.m_hObject;
    ASSERT_NE(owned, HGDIOBJ{0});
  }
  EXPECT_FALSE(Alive(owned));
  bxCGuiFont shortText(IDS_FONT_SHORT);
  EXPECT_EQ(shortText.m_hObject, HGDIOBJ{0});
  bxCGuiFont missing(998);
  EXPECT_EQ(missing.m_hObject, HGDIOBJ{0});
}

TEST(SysColorBrush, HoldsTheSystemBrushWithoutDeletingIt) {
  HGDIOBJ held = 0;
  {
    bxCSysColorBrush brush(COLOR_BTNFACE);
    held = brush.m_hObject;
    EXPECT_EQ(held, GetSysColorBrush(COLOR_BTNFACE));
  }
  EXPECT_TRUE(Alive(held));
  bxCSysColorBrush none(9999);
  EXPECT_EQ(none.m_hObject, HGDIOBJ{0});
}

class SysColorBitmap : public testing::Test {
 protected:
  void SetUp() override {
    const INT index = COLOR_3DFACE;
    saved_ = GetSysColor(index);
    const COLORREF face = RGB(10, 20, 30);
    SetSysColors(1, &index, &face);
  }
  void TearDown() override {
    const INT index = COLOR_3DFACE;
    SetSysColors(1, &index, &saved_);
  }
  static COLORREF PixelOf(CBitmap& bitmap, int x, int y) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    const HGDIOBJ old = ::SelectObject(dc.m_hDC, bitmap.m_hObject);
    const COLORREF color = dc.GetPixel(x, y);
    ::SelectObject(dc.m_hDC, old);
    return color;
  }
  COLORREF saved_ = 0;
};

TEST_F(SysColorBitmap, GreysBecomeTheSystemColours) {
  bxCSysColorBitmap bitmap;
  EXPECT_EQ(bitmap.GetResourceName(), nullptr);
  ASSERT_TRUE(bitmap.LoadBitmap(MAKEINTRESOURCEA(IDB_GREYS)));
  EXPECT_EQ(bitmap.GetResourceName(), MAKEINTRESOURCEA(IDB_GREYS));
  // The file's bottom row comes first: the top row is white, black, dark
  // grey, light grey.
  EXPECT_EQ(PixelOf(bitmap, 3, 0), RGB(10, 20, 30));
  EXPECT_EQ(PixelOf(bitmap, 2, 0), GetSysColor(COLOR_3DSHADOW));
}

TEST_F(SysColorBitmap, AFailedLoadKeepsThePreviousBitmap) {
  bxCSysColorBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadBitmap("NamedGreys"));
  const HGDIOBJ first = bitmap.m_hObject;
  EXPECT_STREQ(bitmap.GetResourceName(), "NamedGreys");
  EXPECT_FALSE(bitmap.LoadBitmap("NoSuchBitmap"));
  EXPECT_EQ(bitmap.m_hObject, first);
  EXPECT_STREQ(bitmap.GetResourceName(), "NamedGreys");
  ASSERT_TRUE(bitmap.LoadBitmap(MAKEINTRESOURCEA(IDB_GREYS)));
  EXPECT_FALSE(Alive(first)) << "the previous bitmap is deleted";
}

}  // namespace
