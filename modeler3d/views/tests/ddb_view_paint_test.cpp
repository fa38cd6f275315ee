// The base view's double-buffered paint and its palette messages.
#include <platform/gdi.h>

#include "views/tests/view_fixture.h"

namespace viewstest {
namespace {

class PaintTest : public ViewTest {
 protected:
  // Paints the view for an invalid rectangle, as the message loop does.
  void PaintFor(const RECT& dirty) {
    view->ValidateRect(nullptr);
    view->InvalidateRect(&dirty, FALSE);
    gdi.copies.clear();
    view->UpdateWindow();
  }
  COLORREF WindowPixel(int x, int y) {
    HDC dc = ::GetDC(view->m_hWnd);
    const COLORREF c = GetPixel(dc, x, y);
    ::ReleaseDC(view->m_hWnd, dc);
    return c;
  }
  void FillBitmap(COLORREF colour) {
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, view->OffscreenBitmap());
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT all{0, 0, 200, 140};
    ::FillRect(dc, &all, brush);
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  bool Invalid() {
    RECT r{};
    return ::GetUpdateRect(view->m_hWnd, &r, FALSE) != FALSE;
  }
};

TEST_F(PaintTest, CopiesTheBoundingBoxOfClipAndValidRegion) {
  Open(200, 170);
  FillBitmap(RGB(200, 0, 0));
  // Two separate valid squares: the box around both is copied whole.
  HRGN second = CreateRectRgn(50, 50, 70, 70);
  SetRectRgn(view->ValidRegion(), 10, 10, 30, 30);
  CombineRgn(view->ValidRegion(), view->ValidRegion(), second, RGN_OR);
  DeleteObject(second);

  PaintFor(RECT{0, 0, 200, 140});
  EXPECT_EQ(view->PaintResult(), COMPLEXREGION);
  EXPECT_EQ(view->PaintedRect(), CRect(10, 10, 70, 70));
  ASSERT_EQ(gdi.copies.size(), 1u);
  EXPECT_EQ(gdi.copies[0].x, 10);
  EXPECT_EQ(gdi.copies[0].width, 60);
  EXPECT_EQ(WindowPixel(40, 40), RGB(200, 0, 0));
  EXPECT_NE(WindowPixel(80, 80), RGB(200, 0, 0));
  EXPECT_NE(WindowPixel(5, 5), RGB(200, 0, 0));

  // Only the part of the clip box that is valid.
  PaintFor(RECT{20, 0, 200, 25});
  EXPECT_EQ(view->PaintResult(), SIMPLEREGION);
  EXPECT_EQ(view->PaintedRect(), CRect(20, 10, 30, 25));
}

TEST_F(PaintTest, ClipBoxOutsideTheValidRegionCopiesNothing) {
  Open(200, 170);
  SetRectRgn(view->ValidRegion(), 0, 0, 50, 50);
  PaintFor(RECT{0, 0, 50, 50});
  ASSERT_EQ(view->PaintResult(), SIMPLEREGION);
  PaintFor(RECT{100, 100, 150, 140});
  EXPECT_EQ(view->PaintResult(), NULLREGION);
  EXPECT_TRUE(view->PaintedRect().IsRectEmpty());
  EXPECT_TRUE(gdi.copies.empty());

  view->ClearValidRegion();
  PaintFor(RECT{0, 0, 200, 140});
  EXPECT_EQ(view->PaintResult(), NULLREGION);
  EXPECT_TRUE(gdi.copies.empty());
}

TEST_F(PaintTest, WithoutBitmapNothingIsPainted) {
  Open(200, 170, false);
  PaintFor(RECT{0, 0, 200, 140});
  EXPECT_EQ(view->PaintResult(), NULLREGION);
  EXPECT_TRUE(gdi.copies.empty());
}

TEST_F(PaintTest, PaintDuringADrawingPassLendsTheBitmap) {
  Open(200, 170);
  FillBitmap(RGB(0, 0, 180));
  view->BeginDrawing();
  view->SetColor(0xFFFF, 0xFFFF, 0, 0);
  view->MoveTo(0, 100);
  view->LineTo(150, 100);
  view->EndUpdate();
  PaintFor(RECT{0, 0, 200, 140});
  EXPECT_EQ(WindowPixel(50, 100), RGB(255, 255, 0));
  EXPECT_EQ(WindowPixel(50, 50), RGB(0, 0, 180));
  // The pass draws on into the bitmap after the paint.
  view->MoveTo(0, 120);
  view->LineTo(150, 120);
  view->EndDrawing();
  EXPECT_EQ(WindowPixel(50, 120), RGB(255, 255, 0));
}

TEST_F(PaintTest, OverlayFollowsEveryPaintUnlessSuppressed) {
  Open(200, 170);
  static std::vector<RECT> overlays;
  overlays.clear();
  view->SetOverlayCallback(nullptr, [](void*, HDC, int l, int t, int r, int b) { overlays.push_back({l, t, r, b}); });
  SetRectRgn(view->ValidRegion(), 0, 0, 100, 100);
  PaintFor(RECT{10, 20, 30, 40});
  ASSERT_EQ(overlays.size(), 1u);
  EXPECT_EQ(CRect(overlays[0]), CRect(10, 20, 30, 40));
  view->SetOverlaySuppressed(true);
  PaintFor(RECT{10, 20, 30, 40});
  EXPECT_EQ(overlays.size(), 1u);
}

TEST_F(PaintTest, ExcludesThePaintedRectFromLaterDrawing) {
  Open(200, 170);
  SetRectRgn(view->ValidRegion(), 0, 0, 50, 50);
  PaintFor(RECT{0, 0, 200, 140});
  ASSERT_EQ(view->PaintResult(), SIMPLEREGION);
  CClientDC dc(view);
  view->ExcludePaintedRect(&dc, TRUE);
  EXPECT_FALSE(dc.RectVisible(CRect(10, 10, 40, 40)));
  EXPECT_TRUE(dc.RectVisible(CRect(60, 10, 80, 40)));
}

TEST_F(PaintTest, OwnPaletteChangeDoesNotInvalidate) {
  Open(200, 170);
  view->CreateDefaultPalette();
  view->ValidateRect(nullptr);
  view->SendMessage(WM_PALETTECHANGED, static_cast<WPARAM>(view->m_hWnd));
  EXPECT_FALSE(Invalid());
  view->SendMessage(WM_PALETTECHANGED, static_cast<WPARAM>(frame.m_hWnd));
  EXPECT_TRUE(Invalid());

  view->ValidateRect(nullptr);
  EXPECT_EQ(view->SendMessage(WM_QUERYNEWPALETTE), TRUE);
  EXPECT_TRUE(Invalid());
}

TEST_F(PaintTest, RunTimeClassIsAPlainView) {
  std::unique_ptr<CObject> made(RUNTIME_CLASS(ZTDDBView)->CreateObject());
  ASSERT_NE(dynamic_cast<ZTDDBView*>(made.get()), nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CView)));
  EXPECT_FALSE(made->IsKindOf(RUNTIME_CLASS(CScrollView)));
}

}  // namespace
}  // namespace viewstest
