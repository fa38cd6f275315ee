// The screen eyedropper on the headless screen: a picked pixel and the close
// notice, Escape and focus loss, the capture let go over its own frame and
// taken back once the mouse leaves, the swatch and its values.
#include "color_test_support.h"

#include <qndul50/eyedropper.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using platform::display::Button;
using platform::display::InjectKey;
using platform::display::InjectMouse;

// An owner window painted all over in one colour, recording what the
// eyedropper posts to it.
class Owner : public CWnd {
 public:
  explicit Owner(COLORREF fill) : fill_(fill) {
    CreateEx(0, colortest::FrameworkClass(), "Owner", WS_POPUP | WS_VISIBLE, 0, 200, 400, 300, 0, 0);
  }
  ~Owner() override { DestroyWindow(); }
  static UINT Message() {
    static const UINT message = RegisterWindowMessageA("eyedropTESTMSG");
    return message;
  }
  struct Post {
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Post&) const = default;
  };
  std::vector<Post> posts;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == Message()) {
      posts.push_back({wParam, lParam});
      return 0;
    }
    if (message == WM_ERASEBKGND) {
      RECT client{};
      GetClientRect(&client);
      HBRUSH brush = CreateSolidBrush(fill_);
      FillRect(static_cast<HDC>(wParam), &client, brush);
      DeleteObject(brush);
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  COLORREF fill_;
};

class EyedropperTest : public testing::Test {
 protected:
  void SetUp() override {
    owner_.UpdateWindow();
    dropper_ = new bxCEyedropWnd(owner_.m_hWnd, Owner::Message());
    ASSERT_TRUE(dropper_->Create("Eyedropper", RECT{600, 0, 800, 100}));
    hwnd_ = dropper_->m_hWnd;
    colortest::Pump();
  }
  void TearDown() override {
    if (IsWindow(hwnd_)) ::DestroyWindow(hwnd_);
    colortest::Pump();
  }
  bool Open() const { return IsWindow(hwnd_) != FALSE; }

  Owner owner_{RGB(10, 20, 30)};
  bxCEyedropWnd* dropper_ = nullptr;  // owns itself
  HWND hwnd_ = 0;
};

TEST_F(EyedropperTest, PickingAPixelPostsItsColourThenTheClose) {
  EXPECT_EQ(GetCapture(), hwnd_);
  EXPECT_TRUE(IsWindow(dropper_->GetCatcher()));
  EXPECT_EQ(GetWindowLongPtrA(dropper_->GetCatcher(), GWLP_ID), 0x9671111);
  InjectMouse(100, 300);
  InjectMouse(100, 300, Button::Left, true);
  InjectMouse(100, 300, Button::Left, false);
  colortest::Pump();
  EXPECT_FALSE(Open());
  EXPECT_EQ(owner_.posts, (std::vector<Owner::Post>{{1, 0x1E140A}, {0, 0}}));
}

TEST_F(EyedropperTest, EscapeOnlyCloses) {
  InjectKey(VK_ESCAPE, true);
  InjectKey(VK_ESCAPE, false);
  colortest::Pump();
  EXPECT_FALSE(Open());
  EXPECT_EQ(owner_.posts, (std::vector<Owner::Post>{{0, 0}}));
}

TEST_F(EyedropperTest, LosingTheFocusCloses) {
  owner_.SetFocus();
  colortest::Pump();
  EXPECT_FALSE(Open());
  EXPECT_EQ(owner_.posts, (std::vector<Owner::Post>{{0, 0}}));
}

TEST_F(EyedropperTest, CaptureIsLetGoOverItsFrameAndTakenBack) {
  InjectMouse(700, 50);
  colortest::Pump();
  EXPECT_NE(GetCapture(), hwnd_) << "over its own frame the eyedropper can be moved";
  InjectMouse(100, 300);
  colortest::Pump();
  const auto start = std::chrono::steady_clock::now();
  while (GetCapture() != hwnd_ && std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    colortest::Pump();
  }
  EXPECT_EQ(GetCapture(), hwnd_);
  EXPECT_TRUE(Open());
}

TEST_F(EyedropperTest, SwatchAndStatusShowTheSampledColour) {
  InjectMouse(100, 300);
  colortest::Pump();
  EXPECT_EQ(dropper_->GetSampledColor(), RGB(10, 20, 30));
  const HWND bar = GetDlgItem(hwnd_, 0x8000);
  ASSERT_TRUE(bar);
  char text[64]{};
  SendMessageA(bar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "    R = 010  G = 020  B = 030");
  RECT client{};
  GetClientRect(hwnd_, &client);
  HDC dc = GetDC(hwnd_);
  EXPECT_EQ(GetPixel(dc, client.right / 2, 5), RGB(10, 20, 30));
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0)) << "outlined with the black pen";
  ReleaseDC(hwnd_, dc);
}

}  // namespace
