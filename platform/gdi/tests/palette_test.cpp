/*
 * Checks logical palettes, the stock and halftone palettes, and the 8-bit and 16-bit screen
 * formats through the public GDI calls. The fixture-based tests change the screen format shared by
 * the whole process, draw through a DISPLAY DC, and read back either colours or the raw values
 * stored in the screen surface. A palette has to be selected and then realised before its colours
 * reach the system slots, so the tests follow that order and put the old palette back before
 * deleting their own.
 */
#include "gdi/dc.h"
#include "gdi_fixtures.h"

#include <gtest/gtest.h>

namespace {

// Laid out like LOGPALETTE, whose own array is declared with one entry, so its address can be cast
// for CreatePalette. Lists given to MakePalette may hold at most four entries.
struct Logical {
  WORD version;
  WORD count;
  PALETTEENTRY entries[4];
};

HPALETTE MakePalette(std::initializer_list<PALETTEENTRY> entries) {
  Logical lp{0x300, static_cast<WORD>(entries.size()), {}};
  int i = 0;
  for (const PALETTEENTRY& e : entries) lp.entries[i++] = e;
  return CreatePalette(reinterpret_cast<LOGPALETTE*>(&lp));
}

TEST(Palettes, EntriesAndNearest) {
  HPALETTE pal = MakePalette({{0, 0, 0, 0}, {200, 10, 10, 0}, {10, 200, 10, 0}, {10, 10, 200, 0}});
  ASSERT_NE(pal, 0u);
  // A null buffer asks for the total number of entries.
  EXPECT_EQ(GetPaletteEntries(pal, 0, 0, nullptr), 4u);
  PALETTEENTRY e[4] = {};
  // Ten entries are asked for from index 2, but just entries 2 and 3 exist, so the count is cut to
  // 2 and e[0] is entry 2.
  EXPECT_EQ(GetPaletteEntries(pal, 2, 10, e), 2u);
  EXPECT_EQ(e[0].peGreen, 200);
  // Entry 1 differs from this red by 50, 10 and 10, while black differs by 250 in red alone.
  EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(250, 0, 0)), 1u);
  EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(0, 0, 180)), 3u);
  const PALETTEENTRY white{255, 255, 255, 0};
  EXPECT_EQ(SetPaletteEntries(pal, 3, 1, &white), 1u);
  // The lookup must use the entry just overwritten: light grey now lands on the white at index 3.
  EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(240, 240, 240)), 3u);
  // Index 4 is one past the end, so nothing is set.
  EXPECT_EQ(SetPaletteEntries(pal, 4, 1, &white), 0u);
  DeleteObject(pal);
  EXPECT_EQ(GetPaletteEntries(pal, 0, 0, nullptr), 0u);
  // The count is valid here; the version alone makes the call fail.
  Logical bad{0x200, 1, {}};
  EXPECT_EQ(CreatePalette(reinterpret_cast<LOGPALETTE*>(&bad)), 0u);
}

TEST(Palettes, DefaultAndHalftone) {
  PALETTEENTRY e[20] = {};
  ASSERT_EQ(GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 20, e), 20u);
  // The static colours with their values.
  EXPECT_EQ(RGB(e[8].peRed, e[8].peGreen, e[8].peBlue), RGB(192, 220, 192));
  EXPECT_EQ(RGB(e[9].peRed, e[9].peGreen, e[9].peBlue), RGB(166, 202, 240));
  EXPECT_EQ(RGB(e[10].peRed, e[10].peGreen, e[10].peBlue), RGB(255, 251, 240));
  EXPECT_EQ(RGB(e[11].peRed, e[11].peGreen, e[11].peBlue), RGB(160, 160, 164));
  EXPECT_EQ(RGB(e[19].peRed, e[19].peGreen, e[19].peBlue), RGB(255, 255, 255));
  HPALETTE halftone = CreateHalftonePalette(0);
  EXPECT_EQ(GetPaletteEntries(halftone, 0, 0, nullptr), 256u);
  PALETTEENTRY last{};
  GetPaletteEntries(halftone, 255, 1, &last);
  EXPECT_EQ(RGB(last.peRed, last.peGreen, last.peBlue), RGB(255, 255, 255));
  PALETTEENTRY cube{};
  // The three channels are 1, 2 and 3 times 51, so the colour lies on a grid of steps of 51 and
  // must be found exactly, not just approximated.
  GetPaletteEntries(halftone, GetNearestPaletteIndex(halftone, RGB(51, 102, 153)), 1, &cube);
  EXPECT_EQ(RGB(cube.peRed, cube.peGreen, cube.peBlue), RGB(51, 102, 153));
  DeleteObject(halftone);
}

class ScreenFormat : public ::testing::Test {
 protected:
  // Runs even when an ASSERT ends the test early, so later tests get the 32-bit screen back.
  void TearDown() override { platform::gdi::SetScreenFormat(1024, 768, 32); }
};

TEST_F(ScreenFormat, PaletteDisplayRealizes) {
  ASSERT_TRUE(platform::gdi::SetScreenFormat(64, 32, 8));
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 8);
  EXPECT_NE(GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE, 0);
  EXPECT_EQ(GetDeviceCaps(screen, SIZEPALETTE), 256);
  EXPECT_EQ(GetDeviceCaps(screen, NUMCOLORS), 20);
  // The last two entries have the same colour, but PC_NOCOLLAPSE demands a slot of its own. Two
  // slots therefore change, since black matches a static colour.
  HPALETTE pal = MakePalette({{0, 0, 0, 0}, {12, 34, 56, 0}, {12, 34, 56, PC_NOCOLLAPSE}});
  HPALETTE old = SelectPalette(screen, pal, FALSE);
  EXPECT_EQ(RealizePalette(screen), 2u);  // black is static and shared
  EXPECT_EQ(RealizePalette(screen), 0u) << "realised again, nothing changes";
  PALETTEENTRY sys[256] = {};
  EXPECT_EQ(GetSystemPaletteEntries(screen, 0, 256, sys), 256u);
  // The lower ten static colours fill slots 0 to 9, so new colours start at slot 10.
  EXPECT_EQ(sys[10].peRed, 12);
  EXPECT_EQ(sys[11].peBlue, 56);
  EXPECT_EQ(SetPixel(screen, 0, 0, RGB(12, 34, 56)), RGB(12, 34, 56));
  SelectPalette(screen, old, FALSE);
  DeleteObject(pal);
  DeleteDC(screen);
}

TEST_F(ScreenFormat, AnimatedEntriesShowThroughPaletteIndexPictures) {
  ASSERT_TRUE(platform::gdi::SetScreenFormat(8, 2, 8));
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  // Returns the previous mode. It must come before RealizePalette, as it decides how many slots
  // the static colours keep.
  EXPECT_EQ(SetSystemPaletteUse(screen, SYSPAL_NOSTATIC), static_cast<UINT>(SYSPAL_STATIC));
  EXPECT_EQ(GetSystemPaletteUse(screen), static_cast<UINT>(SYSPAL_NOSTATIC));
  HPALETTE pal = MakePalette({{0, 0, 0, PC_RESERVED}, {255, 255, 255, PC_RESERVED}, {200, 0, 0, PC_RESERVED},
                              {1, 2, 3, 0}});
  HPALETTE old = SelectPalette(screen, pal, FALSE);
  // With only black and white static, the reserved entries take slots 1 on.
  EXPECT_EQ(RealizePalette(screen), 4u);
  // A picture of palette indexes 0-3 and the same black drawn by colour.
  struct {
    // With DIB_PAL_COLORS the colour table holds 16-bit indexes into the selected palette instead
    // of RGBQUADs.
    BITMAPINFOHEADER header;
    WORD indexes[4];
  } info{{sizeof(BITMAPINFOHEADER), 4, 1, 1, 8, BI_RGB, 0, 0, 0, 4, 0}, {0, 1, 2, 3}};
  const BYTE pixels[4] = {0, 1, 2, 3};
  // Pixel value 2 picks indexes[2], which is palette entry 2, realised in slot 3. The surface
  // stores that slot number.
  StretchDIBits(screen, 0, 0, 4, 1, 0, 0, 4, 1, pixels, reinterpret_cast<BITMAPINFO*>(&info), DIB_PAL_COLORS, SRCCOPY);
  SetPixel(screen, 0, 1, RGB(0, 0, 0));
  EXPECT_EQ(platform::gdi::ScreenSurface().pixel(0, 0), 1u);
  EXPECT_EQ(platform::gdi::ScreenSurface().pixel(2, 0), 3u);
  const PALETTEENTRY fades[4] = {{10, 20, 30, PC_RESERVED}, {40, 50, 60, PC_RESERVED}, {70, 80, 90, PC_RESERVED},
                                 {9, 9, 9, PC_RESERVED}};
  // Changes the colours of the slots without redrawing, so the pixels already on the screen change
  // with them.
  EXPECT_TRUE(AnimatePalette(pal, 0, 4, fades));
  EXPECT_EQ(GetPixel(screen, 0, 0), RGB(10, 20, 30));
  EXPECT_EQ(GetPixel(screen, 1, 0), RGB(40, 50, 60));
  EXPECT_EQ(GetPixel(screen, 2, 0), RGB(70, 80, 90));
  // Entries without PC_RESERVED, and black drawn by colour, stay.
  EXPECT_EQ(GetPixel(screen, 3, 0), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(screen, 0, 1), RGB(0, 0, 0));
  EXPECT_FALSE(AnimatePalette(0, 0, 1, fades));
  // A memory DC realises in the background and leaves the slots alone.
  HDC memory = CreateCompatibleDC(screen);
  HPALETTE other = MakePalette({{77, 66, 55, 0}});
  HPALETTE previous = SelectPalette(memory, other, FALSE);
  EXPECT_EQ(RealizePalette(memory), 0u);
  EXPECT_EQ(GetPixel(screen, 0, 0), RGB(10, 20, 30));
  SelectPalette(memory, previous, FALSE);
  DeleteObject(other);
  DeleteDC(memory);
  // Leaving SYSPAL_NOSTATIC puts the static colours back at once, with no new realisation: slot 8
  // is checked below.
  EXPECT_EQ(SetSystemPaletteUse(screen, SYSPAL_STATIC), static_cast<UINT>(SYSPAL_NOSTATIC));
  PALETTEENTRY sys[2] = {};
  GetSystemPaletteEntries(screen, 8, 2, sys);
  EXPECT_EQ(RGB(sys[0].peRed, sys[0].peGreen, sys[0].peBlue), RGB(192, 220, 192));
  SelectPalette(screen, old, FALSE);
  DeleteObject(pal);
  DeleteDC(screen);
  HDC plain = CreateCompatibleDC(0);
  // The DC stays valid, but a 32-bit screen has no system palette to change.
  platform::gdi::SetScreenFormat(8, 2, 32);
  EXPECT_EQ(SetSystemPaletteUse(plain, SYSPAL_NOSTATIC), static_cast<UINT>(SYSPAL_ERROR));
  DeleteDC(plain);
}

TEST_F(ScreenFormat, SixteenBitLayouts) {
  ASSERT_TRUE(platform::gdi::SetScreenFormat(8, 8, 16, true));
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  SetPixel(screen, 0, 0, RGB(0, 255, 0));
  // With true as the last argument green has six bits: 63 << 5 is 0x07E0. With false it has five,
  // and 31 << 5 is 0x03E0.
  EXPECT_EQ(platform::gdi::ScreenSurface().pixel(0, 0), 0x07E0u);
  HBITMAP compatible = CreateCompatibleBitmap(screen, 2, 2);
  DIBSECTION ds{};
  // A BITMAP is the first member of DIBSECTION, so asking for that size fills dsBm only.
  GetObjectA(compatible, sizeof(BITMAP), &ds);
  EXPECT_EQ(ds.dsBm.bmBitsPixel, 16);
  DeleteObject(compatible);
  DeleteDC(screen);
  ASSERT_TRUE(platform::gdi::SetScreenFormat(8, 8, 16, false));
  screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  SetPixel(screen, 0, 0, RGB(0, 255, 0));
  EXPECT_EQ(platform::gdi::ScreenSurface().pixel(0, 0), 0x03E0u);
  DeleteDC(screen);
  EXPECT_FALSE(platform::gdi::SetScreenFormat(8, 8, 12));
}

}  // namespace
