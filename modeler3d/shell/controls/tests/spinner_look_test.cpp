// The spinner's arrows drawn on the software GDI: raised, held, disabled and
// with a border, against pictures worked out from the halves' coordinates;
// the arrows' triangles are checked inside their boxes, and the whole set is
// pinned by a golden picture that ImageMagick compares.
#include "controls_fixture.h"
#include "shell/controls/custom_controls.h"
#include "shell/controls/frame_controls.h"
#include "shell/controls/spinner.h"

#include <qndtest/outside_tools.h>

#include <cstdlib>

namespace {

using namespace controlstest;

constexpr int W = 16, H = 24;  // the client area; the halves are 13 high, so the arrows sit 4 in

struct Look {
  Expected picture{W, H, kBack};
  std::vector<RECT> arrows;  // where the triangles lie, checked apart
  COLORREF arrow = kBlack;
};

// One half: outline and light grey inside, then the edge, as the halves'
// rectangles and the border's widening give them.
void Half(Look& look, RECT half, bool increment, bool border, bool held) {
  RECT o = half;
  if (border) {
    o.right += 1;
    (increment ? o.top : o.bottom) += increment ? -1 : 1;
  }
  Expected& e = look.picture;
  auto clip = [](RECT r) { return RECT{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, W), std::min<LONG>(r.bottom, H)}; };
  e.Fill(clip(RECT{o.left + 1, o.top + 1, o.right - 1, o.bottom - 1}), kGrey);
  auto set = [&](int x, int y, COLORREF c) {
    if (x >= 0 && y >= 0 && x < W && y < H) e.Set(x, y, c);
  };
  for (int x = o.left; x < o.right; ++x) set(x, o.top, kBlack), set(x, o.bottom - 1, kBlack);
  for (int y = o.top; y < o.bottom; ++y) set(o.left, y, kBlack), set(o.right - 1, y, kBlack);
  const COLORREF lit = held ? kDark : kWhite;
  for (int y = o.bottom - 2; y > o.top + 1; --y) set(o.left + 1, y, lit);
  for (int x = o.left + 1; x < o.right - 2; ++x) set(x, o.top + 1, lit);
  if (!held) {
    for (int y = o.top + 1; y < o.bottom - 2; ++y) set(o.right - 2, y, kDark);
    for (int x = o.right - 2; x > o.left + 1; --x) set(x, o.bottom - 2, kDark);
  }
  // Inset 4 for a 13-pixel half; held arrows move by one.
  const int d = 4, s = held ? 1 : 0, b = border ? 1 : 0;
  const int apex = increment ? half.top - b + d + s : half.bottom + b - d + s - 2;
  const int base = increment ? half.bottom - d + s - 2 : half.top + d + s;
  look.arrows.push_back(RECT{half.left + d + s, std::min(apex, base), half.right - d + s + 1, std::max(apex, base) + 1});
}

Look Expect(bool border, bool held_up, bool disabled) {
  Look look;
  look.arrow = disabled ? kDark : kBlack;
  Half(look, RECT{0, 0, W, 13}, true, border, held_up);
  Half(look, RECT{0, 11, W, H}, false, border, false);
  return look;
}

class SpinnerLook : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterCustomControls(); }
  ZTSpinner& Make(DWORD style, int x, int width = W, int height = H) {
    const int border = (style & WS_BORDER) ? 1 : 0;
    HWND w = Child(host_, kSpinnerClass, style, RECT{x, 10, x + width + 2 * border, 10 + height + 2 * border}, 70 + x);
    return *dynamic_cast<ZTSpinner*>(CWnd::FromHandlePermanent(w));
  }
  Host host_;
};

TEST_F(SpinnerLook, ArrowsRaisedHeldDisabledAndBordered) {
  struct Case {
    const char* name;
    DWORD style;
    bool held;
  } const cases[] = {{"raised", kSpinVertical, false},
                     {"held", kSpinVertical, true},
                     {"disabled", kSpinVertical | WS_DISABLED, false},
                     {"bordered", kSpinVertical | WS_BORDER, false}};
  int x = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZTSpinner& spinner = Make(c.style, x);
    x += 30;
    if (c.held) spinner.SendMessage(WM_KEYDOWN, VK_UP, 0);
    Canvas canvas(W, H, kBack);
    spinner.DrawButtons(canvas.dc());
    const Look look = Expect((c.style & WS_BORDER) != 0, c.held, (c.style & WS_DISABLED) != 0);
    Expected masked = look.picture;
    for (const RECT& a : look.arrows) {
      for (int yy = a.top; yy < a.bottom; ++yy)
        for (int xx = a.left; xx < a.right; ++xx) {
          const COLORREF got = canvas.At(xx, yy);
          EXPECT_TRUE(got == look.arrow || got == kGrey) << xx << "," << yy;
          masked.Set(xx, yy, got);
        }
      const int apex_x = (a.left + a.right - 1) / 2;
      const bool up = &a == &look.arrows[0];
      EXPECT_EQ(canvas.At(apex_x, up ? a.top : a.bottom - 1), look.arrow) << "apex";
      EXPECT_EQ(canvas.At(a.left, up ? a.bottom - 1 : a.top), look.arrow) << "base";
      EXPECT_EQ(canvas.At(a.right - 1, up ? a.bottom - 1 : a.top), look.arrow) << "base";
      EXPECT_EQ(canvas.At(a.left, up ? a.top : a.bottom - 1), kGrey) << "beside the apex";
    }
    EXPECT_EQ(Differences(canvas, masked, RECT{0, 0, W, H}), "");
  }
}

std::string Snapshot(CWnd& window, const std::string& name) {
  const char* tmp = std::getenv("QND_TEST_TMP");
  const std::string path = std::string(tmp ? tmp : "/tmp") + "/" + name;
  Pump();
  window.RedrawWindow(nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  return platform::display::SaveWindowPng(window.m_hWnd, path) ? path : std::string();
}

TEST_F(SpinnerLook, TheSetOfControlsMatchesItsGolden) {
  QND_REQUIRE_PROGRAMS("compare");
  Make(kSpinVertical, 10);
  Make(kSpinVertical, 40).SendMessage(WM_KEYDOWN, VK_UP, 0);
  Make(kSpinVertical | WS_DISABLED, 70);
  Make(kSpinVertical | WS_BORDER, 100);
  Make(0, 130, 24, 14);
  Make(kSpinVertical | kSpinSunkenFrame, 160);
  int x = 10;
  for (DWORD style : {DWORD{0}, kFrameSunken, kFrameBump | kFrameEtched, kFrameEtched}) {
    Child(host_, kFrameClass, style, RECT{x, 50, x + 40, 80}, 0);
    x += 50;
  }
  const std::string picture = Snapshot(host_, "controls_look.png");
  ASSERT_FALSE(picture.empty());
  EXPECT_EQ(qndtest::GoldenDifference(picture, std::string(CONTROLS_GOLDEN_DIR) + "/controls_look.png"), "0");
}

}  // namespace
