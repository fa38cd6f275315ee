/*
 * Follows GDI handles from creation through selection into device contexts to deletion, and checks
 * that a handle is refused once its object is gone. Selection ties the tests together: a DC keeps
 * what is selected into it, or held in its saved states, alive past DeleteObject until it is
 * deselected or the DC is deleted. Stock objects stand outside this and survive deletion. Further
 * tests cover the stack of saved states, the rule of one DC per bitmap, and the screen's reported
 * capabilities. The tests make their own DCs and share just the stock objects.
 */
#include "gdi/objects.h"

#include <platform/gdi.h>

#include <gtest/gtest.h>

namespace {

TEST(GdiObjects, StockObjectsAreStableAndUndeletable) {
  HGDIOBJ white = GetStockObject(WHITE_BRUSH);
  ASSERT_NE(white, 0u);
  EXPECT_EQ(GetStockObject(WHITE_BRUSH), white);
  // Deleting a stock object reports success but does nothing, as the type query after it shows.
  EXPECT_TRUE(DeleteObject(white));
  EXPECT_EQ(GetObjectType(white), static_cast<DWORD>(OBJ_BRUSH));
  LOGBRUSH lb{};
  ASSERT_EQ(GetObjectA(GetStockObject(LTGRAY_BRUSH), sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
  EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_PALETTE)), static_cast<DWORD>(OBJ_PAL));
  // For a palette GetObject gives just the number of entries, as a WORD.
  WORD entries = 0;
  GetObjectA(GetStockObject(DEFAULT_PALETTE), sizeof entries, &entries);
  EXPECT_EQ(entries, 20);
  LOGFONTA lf{};
  ASSERT_EQ(GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf), static_cast<int>(sizeof lf));
  // A negative height asks for the character height without the internal leading.
  EXPECT_EQ(lf.lfHeight, -11);
  // One below and one above the range of stock indices.
  EXPECT_EQ(GetStockObject(-1), 0u);
  EXPECT_EQ(GetStockObject(DC_PEN + 1), 0u);
}

TEST(GdiObjects, StaleHandlesAreRefused) {
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  ASSERT_NE(pen, 0u);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_EQ(GetObjectType(pen), 0u);
  LOGPEN lp{};
  EXPECT_EQ(GetObjectA(pen, sizeof lp, &lp), 0);
  HDC dc = CreateCompatibleDC(0);
  EXPECT_EQ(SelectObject(dc, pen), 0u);
  // A number that was never handed out as a handle is refused like a stale one.
  EXPECT_EQ(SelectObject(dc, 0x12345678u), 0u);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
}

TEST(GdiObjects, SelectedObjectLivesUntilDeselected) {
  HDC dc = CreateCompatibleDC(0);
  HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
  HGDIOBJ old = SelectObject(dc, brush);
  EXPECT_EQ(old, GetStockObject(WHITE_BRUSH));
  // The deletion is accepted but put off while the DC holds the brush; selecting the old brush
  // back below completes it.
  EXPECT_TRUE(DeleteObject(brush));
  // Still usable while selected.
  EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
  EXPECT_EQ(SelectObject(dc, old), brush);
  EXPECT_EQ(GetObjectType(brush), 0u);
  DeleteDC(dc);
}

TEST(GdiObjects, DeleteDCReleasesItsObjects) {
  HDC dc = CreateCompatibleDC(0);
  HPEN pen = CreatePen(PS_DASH, 3, RGB(9, 9, 9));
  SelectObject(dc, pen);
  // The saved state holds the pen too, so DeleteDC has to let go of it in both places before it
  // can disappear.
  SaveDC(dc);
  DeleteObject(pen);
  EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
  DeleteDC(dc);
  EXPECT_EQ(GetObjectType(pen), 0u);
}

TEST(GdiObjects, SaveAndRestoreState) {
  HDC dc = CreateCompatibleDC(0);
  SetTextColor(dc, RGB(1, 0, 0));
  EXPECT_EQ(SaveDC(dc), 1);
  SetTextColor(dc, RGB(2, 0, 0));
  EXPECT_EQ(SaveDC(dc), 2);
  SetTextColor(dc, RGB(3, 0, 0));
  // -1 means the latest saved state and takes it off the stack, so one level is left. Level 5
  // doesn't exist; restoring level 1 empties the stack, and the last -1 finds nothing.
  EXPECT_TRUE(RestoreDC(dc, -1));
  EXPECT_EQ(GetTextColor(dc), RGB(2, 0, 0));
  EXPECT_FALSE(RestoreDC(dc, 5));
  EXPECT_TRUE(RestoreDC(dc, 1));
  EXPECT_EQ(GetTextColor(dc), RGB(1, 0, 0));
  EXPECT_FALSE(RestoreDC(dc, -1));
  DeleteDC(dc);
}

TEST(GdiObjects, BitmapSelectsIntoOneDCOnly) {
  HDC a = CreateCompatibleDC(0), b = CreateCompatibleDC(0);
  HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
  ASSERT_NE(bitmap, 0u);
  HGDIOBJ stock = SelectObject(a, bitmap);
  EXPECT_EQ(GetObjectType(stock), static_cast<DWORD>(OBJ_BITMAP));
  EXPECT_EQ(SelectObject(b, bitmap), 0u);
  // Putting the stock bitmap back frees this one for the other DC.
  SelectObject(a, stock);
  EXPECT_NE(SelectObject(b, bitmap), 0u);
  DeleteDC(a);
  DeleteDC(b);
  // Deleting the second DC has released the bitmap, so it can go now.
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(GdiObjects, DeviceCaps) {
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(screen, 0u);
  EXPECT_EQ(GetDeviceCaps(screen, TECHNOLOGY), DT_RASDISPLAY);
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1024);
  EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 768);
  EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  // A 32-bit screen has no hardware palette, so the flag must be clear.
  EXPECT_EQ(GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE, 0);
  HDC memory = CreateCompatibleDC(screen);
  EXPECT_EQ(GetObjectType(memory), static_cast<DWORD>(OBJ_MEMDC));
  EXPECT_EQ(GetDeviceCaps(memory, BITSPIXEL), 32);
  DeleteDC(memory);
  DeleteDC(screen);
  EXPECT_EQ(CreateDCA("WINSPOOL", "Printer", nullptr, nullptr), 0u);
}

}  // namespace
