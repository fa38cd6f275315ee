// The drag box: the size a drag gives, the limit, the notification only
// while the square fits, and the square's outline by colour.
#include <qndul50/dragbox.h>

#include <platform/gdi.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <vector>
#include <qndtest/framework_windows.h>

namespace {

constexpr UINT kSizeChanged = WM_APP + 5;

LPCSTR HostClass() { return qndtest::FrameworkWindowClass("UiSlidersHost"); }

class Host : public CWnd {
 public:
  Host() { CreateEx(0, HostClass(), "host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, 0, 0); }
  ~Host() override { DestroyWindow(); }
  int notices = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kSizeChanged) ++notices;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class DragBoxTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(box_.Create(WS_VISIBLE, RECT{10, 10, 60, 60}, &host_, 3));
    box_.SetNotifyMessage(kSizeChanged);
  }
  void Drag(int x, int y) {
    box_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(5, 5));
    box_.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
    box_.SendMessage(WM_LBUTTONUP, 0, MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
  }
  COLORREF Pixel(int x, int y) {
    HDC dc = ::GetDC(box_.m_hWnd);
    const COLORREF c = ::GetPixel(dc, x, y);
    ::ReleaseDC(box_.m_hWnd, dc);
    return c;
  }
  Host host_;
  bxCDragBox box_;
};

TEST_F(DragBoxTest, SizeFollowsTheDragWithinTheLimit) {
  struct Case {
    int x, y, limit, size;
  };
  for (const Case& c : {Case{30, 12, 0, 28}, Case{1, 40, 0, 1}, Case{0, 0, 0, 1}, Case{40, 40, 10, 10},
                        Case{12, 30, 0, 28}}) {
    box_.SetMaxSize(c.limit);
    Drag(c.x, c.y);
    EXPECT_EQ(box_.GetSize(), c.size) << c.x << "," << c.y;
  }
  EXPECT_EQ(::GetCapture(), 0u);
}

TEST_F(DragBoxTest, OutsideTheBoxTheSizeChangesSilently) {
  Drag(20, 20);
  EXPECT_EQ(host_.notices, 2) << "the press and the move each notify";
  host_.notices = 0;
  Drag(200, 3);
  EXPECT_EQ(box_.GetSize(), 198);
  EXPECT_EQ(host_.notices, 1) << "only the press inside the box notified";
}

TEST_F(DragBoxTest, WhiteSquaresAreOutlinedAndOthersAreNot) {
  box_.SetSize(20);
  box_.SetColor(RGB(255, 0, 0));
  EXPECT_EQ(Pixel(2, 2), RGB(255, 0, 0));
  EXPECT_EQ(Pixel(21, 21), RGB(255, 0, 0)) << "the square keeps its full size";
  EXPECT_EQ(Pixel(22, 22), RGB(255, 255, 255));
  box_.SetColor(RGB(255, 255, 255));
  EXPECT_EQ(Pixel(2, 2), RGB(0, 0, 0));
  EXPECT_EQ(Pixel(21, 10), RGB(0, 0, 0));
  EXPECT_EQ(Pixel(10, 10), RGB(255, 255, 255));
}

}  // namespace
