// The tab strip: tab geometry and hit testing, clicks to the parent, tab
// records and the slanted tabs as painted.
#include "frame/tab_beam.h"

#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

void PumpTabBeam() {
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Records the strip's selection messages.
class Parent : public CWnd {
 public:
  std::vector<WPARAM> selected;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == BX_TABM_SELECT) selected.push_back(wParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

int destroyed = 0;
struct Payload : CObject {
  ~Payload() override { ++destroyed; }
};

class TabBeamTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent_.CreateEx(0, FrameworkClass(), "tabs", WS_POPUP | WS_VISIBLE, 10, 10, 400, 100, 0, 0));
    ASSERT_TRUE(beam_.Create(WS_VISIBLE, &parent_, 59905));
    for (const int width : {40, 50, 60}) {
      const int index = beam_.AddTab("Tab");
      beam_.GetTab(index)->m_nWidth = width;
    }
  }
  void TearDown() override {
    beam_.DestroyWindow();
    parent_.DestroyWindow();
  }
  static LPCSTR FrameworkClass() {
    WNDCLASSA wc{};
    if (!GetClassInfoA(0, "TabBeamTestParent", &wc)) {
      wc.lpfnWndProc = &DefWindowProcA;
      wc.lpszClassName = "TabBeamTestParent";
      RegisterClassA(&wc);
    }
    return "TabBeamTestParent";
  }
  void Click(int x) {
    RECT r{};
    beam_.GetWindowRect(&r);
    platform::display::InjectMouse(r.left + x, r.top + 5, platform::display::Button::Left, true);
    platform::display::InjectMouse(r.left + x, r.top + 5, platform::display::Button::Left, false);
    PumpTabBeam();
  }

  Parent parent_;
  bxCTabBeam beam_;
};

TEST_F(TabBeamTest, TabsStartAfterTheirLeftNeighboursAndTheStripFitsThem) {
  EXPECT_EQ(beam_.GetTabStart(0), 0);
  EXPECT_EQ(beam_.GetTabStart(1), 47);
  EXPECT_EQ(beam_.GetTabStart(2), 104);
  EXPECT_EQ(beam_.FitWidth(), 178);
  RECT r{};
  beam_.GetClientRect(&r);
  EXPECT_EQ(r.right, 178);
  EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYHSCROLL));
}

TEST_F(TabBeamTest, HitTestingCoversEachTabsSlantedRun) {
  struct Case {
    int x;
    BOOL nearest;
    int tab;
  };
  const Case cases[] = {{-5, FALSE, -1}, {0, FALSE, -1}, {0, TRUE, 0},   {1, FALSE, 0},    {47, FALSE, 0},
                        {48, FALSE, 1},  {104, FALSE, 1}, {105, FALSE, 2}, {171, FALSE, 2}, {172, FALSE, -1},
                        {172, TRUE, 2},  {500, TRUE, 2}};
  for (const Case& c : cases) EXPECT_EQ(beam_.TabFromX(c.x, c.nearest), c.tab) << c.x << " " << c.nearest;
}

TEST_F(TabBeamTest, AddedTabsAreMeasuredInTheBoldFont) {
  const int empty = beam_.AddTab("");
  EXPECT_EQ(beam_.GetTab(empty)->m_nWidth, beam_.GetSlant());
  const int narrow = beam_.AddTab("i");
  const int wide = beam_.AddTab("Print Masters");
  EXPECT_GT(beam_.GetTab(narrow)->m_nWidth, beam_.GetSlant());
  EXPECT_GT(beam_.GetTab(wide)->m_nWidth, beam_.GetTab(narrow)->m_nWidth + 40);
}

TEST_F(TabBeamTest, InsertingBeforeTheCurrentTabKeepsItCurrent) {
  EXPECT_EQ(beam_.GetCurrentTab(), 0);
  EXPECT_EQ(beam_.AddTab("First", 0), 0);
  EXPECT_EQ(beam_.GetCurrentTab(), 1);
  EXPECT_TRUE(beam_.GetTab(1)->m_bCurrent);
  EXPECT_EQ(beam_.AddTab("Far", 99), 4);
  beam_.SetCurrentTab(4);
  EXPECT_FALSE(beam_.GetTab(1)->m_bCurrent);
  EXPECT_TRUE(beam_.GetTab(4)->m_bCurrent);
  beam_.SetCurrentTab(9);
  EXPECT_EQ(beam_.GetCurrentTab(), 4);
}

TEST_F(TabBeamTest, ATabOwningItsValueDeletesItWithTheStrip) {
  destroyed = 0;
  {
    bxCTabBeam strip;
    strip.AddTab("Owned", -1, reinterpret_cast<LONG_PTR>(new Payload), TRUE);
    strip.AddTab("Borrowed", -1, 1234, FALSE);
  }
  EXPECT_EQ(destroyed, 1);
}

TEST_F(TabBeamTest, OnlyEnabledTabsThatAreNotCurrentAreReported) {
  beam_.FitWidth();
  beam_.SetTabEnabled(2, FALSE);
  Click(60);   // tab 1
  Click(20);   // the current tab
  Click(120);  // disabled
  beam_.SetCurrentTab(1);
  Click(3);    // the first slant belongs to tab 0
  EXPECT_EQ(parent_.selected, (std::vector<WPARAM>{1, 0}));
}

TEST_F(TabBeamTest, TheCurrentTabJoinsTheViewAboveAndTheOthersAreFramed) {
  beam_.FitWidth();
  beam_.SetCurrentTab(1);
  beam_.RedrawWindow(nullptr, 0, RDW_INVALIDATE | RDW_UPDATENOW);
  const HDC dc = GetDC(beam_.m_hWnd);
  const int s = beam_.GetSlant();
  const int h = beam_.GetStripHeight();
  EXPECT_EQ(GetPixel(dc, 20, 0), GetSysColor(COLOR_SCROLLBAR));
  // Tab 0 (not current): framed at the top, filled with the face colour.
  EXPECT_EQ(GetPixel(dc, 5 + s, 1), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 3, 2), GetSysColor(COLOR_BTNFACE));
  // Tab 1 (current, from 47): its top line is its fill, the highlight.
  EXPECT_EQ(GetPixel(dc, 47 + 2 * s + 5, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(GetPixel(dc, 47 + 2 * s + 5, 2), GetSysColor(COLOR_BTNHIGHLIGHT));
  // The inner shadow under tab 2's label.
  EXPECT_EQ(GetPixel(dc, 104 + s + 20, h - 2), GetSysColor(COLOR_BTNSHADOW));
  // Beyond the last tab: the face colour.
  EXPECT_EQ(GetPixel(dc, 177, h / 2), GetSysColor(COLOR_BTNFACE));
  ReleaseDC(beam_.m_hWnd, dc);
}

}  // namespace
