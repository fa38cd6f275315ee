// The display control's layout and drag, and the image button's toggling.
#include <qndul50/ctlclass.h>
#include <qndul50/displayctl.h>

#include <platform/afx/wnd.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <gtest/gtest.h>
#include <qndtest/framework_windows.h>

namespace {

LPCSTR FrameworkClass() { return qndtest::FrameworkWindowClass("UiDisplayTestWnd", true); }

class Host : public CWnd {
 public:
  Host() { CreateEx(0, FrameworkClass(), "Host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, 0, 0); }
  ~Host() override { DestroyWindow(); }
};

class Bitmap {
 public:
  Bitmap(int width, int height) {
    HDC screen = ::GetDC(0);
    handle = ::CreateCompatibleBitmap(screen, width, height);
    ::ReleaseDC(0, screen);
  }
  ~Bitmap() { ::DeleteObject(handle); }
  HBITMAP handle;
};

TEST(DisplayCtlTest, FitScaleIsTheSmallerRatioOfTheDisplayRectangle) {
  Host host;
  bxCDisplayCtl display;
  ASSERT_TRUE(display.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 300}, &host, 1));
  Bitmap bitmap(100, 50);
  display.SetImage(BX_DISPLAY_BITMAP, bitmap.handle);
  EXPECT_EQ(display.GetScale(), 2960);
  const RECT image = display.GetImageRect();
  EXPECT_EQ(image.right - image.left, 296);
  EXPECT_EQ(image.bottom - image.top, 148);
  EXPECT_EQ(image.left, 2);
  EXPECT_EQ(image.top, 2 + (296 - 148) / 2);
  HANDLE handle = 0;
  EXPECT_EQ(display.GetImage(&handle), BX_DISPLAY_BITMAP);
  EXPECT_EQ(handle, static_cast<HANDLE>(bitmap.handle));

  display.SetScaleMode(2960, BX_DISPLAY_KEEPCENTRE);
  EXPECT_EQ(display.GetImageRect().left, image.left) << "the same scale changes nothing";
  display.SetScaleMode(1000, nullptr);
  EXPECT_EQ(display.GetImageRect().right - display.GetImageRect().left, 100);
}

TEST(DisplayCtlTest, SmallImageDoesNotDragLargeImageStaysOverTheDisplay) {
  Host host;
  bxCDisplayCtl display;
  ASSERT_TRUE(display.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 300}, &host, 1));
  Bitmap bitmap(100, 50);
  display.SetImage(BX_DISPLAY_BITMAP, bitmap.handle);
  display.SetScaleMode(1000, nullptr);
  const RECT before = display.GetImageRect();
  display.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELONG(150, 150));
  EXPECT_NE(::LoadCursorA(bxLibraryInstance(), "IDC_COMMON_HAND"), static_cast<HCURSOR>(0));
  EXPECT_NE(::GetCursor(), static_cast<HCURSOR>(0));
  EXPECT_NE(::GetCursor(), ::LoadCursorA(0, IDC_ARROW)) << "the hand is shown";
  display.SendMessage(WM_MOUSEMOVE, MK_RBUTTON, MAKELONG(190, 170));
  display.SendMessage(WM_RBUTTONUP, 0, MAKELONG(190, 170));
  const RECT after = display.GetImageRect();
  EXPECT_TRUE(::EqualRect(&before, &after));

  // Four times as large: 400 by 200 over a 296 display; dragging right is
  // stopped where the image's left meets the display's.
  display.SetScaleMode(4000, nullptr);
  const RECT large = display.GetImageRect();
  EXPECT_EQ(large.right - large.left, 400);
  display.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELONG(150, 150));
  display.SendMessage(WM_MOUSEMOVE, MK_RBUTTON, MAKELONG(250, 150));
  EXPECT_EQ(display.GetImageRect().left, 2);
  display.SendMessage(WM_MOUSEMOVE, MK_RBUTTON, MAKELONG(0, 150));
  EXPECT_EQ(display.GetImageRect().right, 298);
  display.SendMessage(WM_RBUTTONUP, 0, MAKELONG(0, 150));
  EXPECT_EQ(::GetCapture(), 0u);
}

TEST(DisplayCtlTest, PaintingFramesTheClientAndFillsAroundTheImage) {
  Host host;
  bxCDisplayCtl display;
  ASSERT_TRUE(display.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, &host, 1));
  display.SetImageSize(SIZE{10, 10});
  display.SetScaleMode(1000, nullptr);
  display.UpdateWindow();
  HDC dc = ::GetDC(display.m_hWnd);
  EXPECT_EQ(::GetPixel(dc, 0, 50), ::GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(::GetPixel(dc, 99, 50), ::GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(::GetPixel(dc, 10, 10), ::GetSysColor(COLOR_BTNFACE));
  ::ReleaseDC(display.m_hWnd, dc);
}

TEST(ImageButtonTest, ClicksAndSpaceToggleTheState) {
  Host host;
  bxCImageButton button(static_cast<UINT>(0), 16);
  ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, RECT{0, 0, 30, 30}, &host, 7));
  EXPECT_EQ(button.GetState(), 0);
  button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(5, 5));
  EXPECT_EQ(button.GetState(), 1);
  // Outside while the capture is held: back to the remembered state.
  if (::GetCapture() == button.m_hWnd) {
    button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(100, 100));
    EXPECT_EQ(button.GetState(), 0);
    button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(5, 5));
    EXPECT_EQ(button.GetState(), 1);
  }
  button.SendMessage(WM_LBUTTONUP, 0, MAKELONG(5, 5));
  button.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(button.GetState(), 0);
}

}  // namespace
