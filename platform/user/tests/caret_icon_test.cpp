// The caret blinking on the virtual clock and hidden while its window
// paints; icons loaded and drawn through their masks.
#include "recorder.h"

#include <platform/clock.h>
#include <platform/gdi.h>
#include <platform/res.h>

namespace usertest {
namespace {

// Each test runs on a virtual clock that starts at 10000 and moves by advance() alone, so blinks
// happen at exact moments.
class CaretTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    clock_ = std::make_shared<platform::VirtualClock>(10000);
    platform::SetClockSource(clock_);
  }
  // The caret goes while the window system and the virtual clock are still up. The clock source is
  // reset last, so the base teardown still runs on virtual time.
  void TearDown() override {
    DestroyCaret();
    UserTest::TearDown();
    platform::SetClockSource(nullptr);
  }
  static COLORREF Pixel(HWND hwnd, int x, int y) {
    HDC dc = GetDC(hwnd);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return c;
  }
  std::shared_ptr<platform::VirtualClock> clock_;
};

TEST_F(CaretTest, BlinksOnTheClockAndStaysOffWhilePainting) {
  HWND top = Top(0, 0, 200, 150, WS_POPUP | WS_VISIBLE);
  Pump();
  const COLORREF background = Pixel(top, 10, 10);
  ASSERT_TRUE(CreateCaret(top, 0, 2, 12));
  SetCaretPos(10, 5);
  ASSERT_TRUE(ShowCaret(top));
  // A caret 2 wide and 12 high at 10, 5 covers x 10 to 11 and y 5 to 16, so the probed pixel 10,
  // 10 lies inside it. The XOR flips all 24 colour bits: white reads as black.
  EXPECT_EQ(Pixel(top, 10, 10), background ^ 0xFFFFFF);  // drawn inverted
  SetCaretBlinkTime(500);
  std::vector<bool> shown;
  for (int i = 0; i < 4; ++i) {
    // One step is exactly one blink period, so each round flips the caret once. The fourth round
    // leaves it shown, which the paint check below relies on.
    clock_->advance(500);
    Pump();
    shown.push_back(Pixel(top, 10, 10) != background);
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true}));
  // A paint takes the caret off and puts it back, so no trace stays.
  InvalidateRect(top, nullptr, TRUE);
  Pump();
  EXPECT_EQ(Pixel(top, 10, 10), background ^ 0xFFFFFF);
  HideCaret(top);
  EXPECT_EQ(Pixel(top, 10, 10), background);
  clock_->advance(1000);
  Pump();
  EXPECT_EQ(Pixel(top, 10, 10), background);  // a hidden caret does not blink
}

TEST_F(CaretTest, StandardIconsDrawThroughTheirMask) {
  HICON icon = LoadIconA(0, IDI_APPLICATION);
  ASSERT_TRUE(icon);
  EXPECT_EQ(LoadIconA(0, IDI_APPLICATION), icon);
  const int size = GetSystemMetrics(SM_CXICON);
  HDC dc = CreateCompatibleDC(0);
  HBITMAP canvas = CreateBitmap(size, size, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, canvas);
  HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
  // With a brush the square is filled before the icon is drawn, so a pixel that is still green is
  // one the mask left out.
  ASSERT_TRUE(DrawIconEx(dc, 0, 0, icon, 0, 0, 0, green, DI_NORMAL));
  int changed = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) changed += GetPixel(dc, x, y) != RGB(0, 128, 0);
  EXPECT_GT(changed, 0);  // the picture covers part of the square
  RECT all{0, 0, size, size};
  FillRect(dc, &all, green);
  ASSERT_TRUE(DrawIconEx(dc, 0, 0, icon, 0, 0, 0, 0, DI_MASK));
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  EXPECT_TRUE(info.fIcon);
  EXPECT_EQ(info.xHotspot, static_cast<DWORD>(size / 2));
  BITMAP mask{};
  ASSERT_TRUE(GetObjectA(info.hbmMask, sizeof mask, &mask));
  EXPECT_EQ(mask.bmBitsPixel, 1);
  // GetIconInfo hands out bitmaps that belong to the caller, so both are deleted here while the
  // icon itself is kept.
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  EXPECT_FALSE(DrawIcon(dc, 0, 0, 0));
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(canvas);
  DeleteObject(green);
  DeleteDC(dc);
}

}  // namespace
}  // namespace usertest
