// The colour well: grid geometry, the hit test, messages with their index
// checks, clicks, and colour drags within and out of the process.
#include "color_test_support.h"

#include <qndul50/colorwell.h>

#include <platform/afx/wnd.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using colortest::Host;
using colortest::Pump;

constexpr bxColor kRed = 0x000000FF;

class ColorWellTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(bxCColorWell::RegisterClass()); }
  void TearDown() override { Pump(); }
  // A 4 by 4 well on a 58 by 51 client area: cells of 14 by 12.
  std::unique_ptr<bxCColorWell> MakeWell(Host& host, DWORD style = WS_VISIBLE, int x = 10, int y = 10) {
    auto well = std::make_unique<bxCColorWell>();
    EXPECT_TRUE(well->Create(style, RECT{x, y, x + 58, y + 51}, &host, 42));
    well->SetGridSize(4, 4);
    return well;
  }
  static void Fill(bxCColorWell& well, int cells) {
    for (int i = 0; i < cells; ++i) well.SetCellColor(i, RGB(10 * i, 100, 200));
  }
};

TEST_F(ColorWellTest, HitTestMovesThePointThreeLeftAndSixDown) {
  Host host(0, 0);
  auto well = MakeWell(host);
  Fill(*well, 16);
  struct Case {
    int x, y, cell;
  };
  for (const Case& c : {Case{3, 0, 0}, Case{16, 5, 0}, Case{17, 5, 1}, Case{3, 6, 4}, Case{2, 0, -1},
                        Case{58, 40, 15}, Case{59, 40, -1}, Case{10, 45, -1}, Case{-5, -5, -1}}) {
    EXPECT_EQ(well->HitTest(c.x, c.y), c.cell) << c.x << "," << c.y;
  }
  well->SetCellColor(5, BX_COLOR_EMPTY);
  EXPECT_EQ(well->HitTest(20, 10), -1) << "an empty cell is not hit";
}

TEST_F(ColorWellTest, MessagesCheckTheirIndex) {
  Host host(0, 0);
  auto well = MakeWell(host);
  int columns = 0;
  int rows = 0;
  EXPECT_TRUE(well->GetGridSize(&columns, &rows));
  EXPECT_EQ(columns * rows, 16);
  EXPECT_EQ(well->SendMessage(BX_CWM_GETGRIDSIZE, 0, 0), 0);

  const bxColor colors[3] = {1, 2, 3};
  EXPECT_EQ(well->SetColors(colors, 3, 14), 2);
  bxColor color = 0;
  EXPECT_TRUE(well->GetCellColor(15, &color));
  EXPECT_EQ(color, 2u);
  EXPECT_EQ(well->SendMessage(BX_CWM_GETCELLCOLOR, 16), -1);
  EXPECT_EQ(well->SendMessage(BX_CWM_GETCELLCOLOR, static_cast<WPARAM>(-3)), -1);
  EXPECT_FALSE(well->GetCellColor(16, &color));
  EXPECT_FALSE(well->SetCellColor(16, kRed));

  well->SetCurSel(3);
  well->SetCurSel(16);
  EXPECT_EQ(well->GetCurSel(), 3) << "an index outside the cells changes nothing";
  well->SetCurSel(-1);
  EXPECT_EQ(well->GetCurSel(), -1);

  EXPECT_EQ(well->FindColor(3), -1);
  EXPECT_EQ(well->FindColor(2), 15);
  EXPECT_TRUE(well->SetItemData(4, 99));
  EXPECT_FALSE(well->SetItemData(16, 99));
  EXPECT_EQ(well->GetItemData(4), 99u);
  EXPECT_EQ(well->GetItemData(16), 0u);
  well->SetGridSize(2, 2);
  EXPECT_EQ(well->GetItemData(0), 0u);

  bxCColorWell empty;
  ASSERT_TRUE(empty.Create(0, RECT{0, 0, 20, 20}, &host, 43));
  const bxColor none[1] = {5};
  EXPECT_EQ(empty.SetColors(none, 1, 0), 0);
  EXPECT_EQ(empty.SendMessage(BX_CWM_GETCELLCOLOR, 0), -1);
}

TEST_F(ColorWellTest, EmptyCellsAreNeitherDrawnNorSelectable) {
  Host host(0, 0);
  auto well = MakeWell(host);
  well->SetCellColor(0, kRed);
  well->UpdateWindow();
  HDC dc = ::GetDC(well->m_hWnd);
  EXPECT_EQ(::GetPixel(dc, 7, 6), kRed);
  EXPECT_EQ(::GetPixel(dc, 21, 6), ::GetSysColor(COLOR_BTNFACE));
  ::ReleaseDC(well->m_hWnd, dc);

  well->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(20, 2));
  EXPECT_EQ(well->GetCurSel(), -1);
  EXPECT_TRUE(host.codes.empty());
}

TEST_F(ColorWellTest, ClickNotifiesAroundTheSelectionAndStartsADrag) {
  Host host(0, 0);
  auto well = MakeWell(host);
  Fill(*well, 16);
  well->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(20, 2));
  EXPECT_EQ(well->GetCurSel(), 1);
  EXPECT_EQ(host.codes, (std::vector<int>{BX_CWN_SELCHANGING, BX_CWN_SELCHANGE}));
  EXPECT_EQ(::GetCapture(), well->m_hWnd);
  well->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(::GetCapture(), 0u);
  well->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELONG(20, 2));
  EXPECT_EQ(host.codes.back(), BX_CWN_DBLCLK);

  auto still = MakeWell(host, WS_VISIBLE | BX_CWS_NODRAG, 100, 10);
  Fill(*still, 16);
  still->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(20, 2));
  EXPECT_EQ(still->GetCurSel(), 1);
  EXPECT_NE(::GetCapture(), still->m_hWnd);
}

TEST_F(ColorWellTest, DragOverAnotherProcessShowsNoEntryAndSendsNothing) {
  Host host(0, 0);
  Host foreign(400, 0);
  platform::user::SetWindowProcessId(foreign.m_hWnd, 4242);
  auto well = MakeWell(host);
  Fill(*well, 16);
  well->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(20, 2));
  // The foreign window lies 400 pixels right of the host; the well is at 10.
  well->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(450, 50));
  EXPECT_EQ(::GetCursor(), ::LoadCursorA(0, IDC_NO));
  well->SendMessage(WM_LBUTTONUP, 0, MAKELONG(450, 50));
  EXPECT_TRUE(foreign.drops.empty());
  EXPECT_EQ(::GetCapture(), 0u);
  EXPECT_EQ(::GetCursor(), ::LoadCursorA(0, IDC_ARROW));
  platform::user::SetWindowProcessId(foreign.m_hWnd, 0);
}

TEST_F(ColorWellTest, DropOnAnotherWellQueriesItsParentAndXorsTheHighlight) {
  Host host(0, 0);
  auto source = MakeWell(host);
  auto target = MakeWell(host, WS_VISIBLE, 100, 10);
  Fill(*source, 16);
  Fill(*target, 16);
  source->UpdateWindow();
  target->UpdateWindow();
  auto pixels = [&] {
    std::vector<COLORREF> out;
    HDC dc = ::GetDC(target->m_hWnd);
    for (int y = 12; y < 24; ++y) {
      for (int x = 14; x < 28; ++x) out.push_back(::GetPixel(dc, x, y));
    }
    ::ReleaseDC(target->m_hWnd, dc);
    return out;
  };
  const auto before = pixels();

  source->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(20, 2));
  // Over the target's cell 5 (client 20, 10 of the target is 110, 20 here).
  source->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(110, 10));
  EXPECT_EQ(::GetCursor(), ::LoadCursorA(0, IDC_ARROW));
  EXPECT_NE(pixels(), before) << "the highlight is drawn";
  // Onto the host itself: the target hears leave, the highlight goes.
  source->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(200, 150));
  EXPECT_EQ(pixels(), before) << "drawing the highlight again restores the pixels";
  source->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(110, 10));
  source->SendMessage(WM_LBUTTONUP, 0, MAKELONG(110, 10));
  EXPECT_EQ(host.queries, (std::vector<LONG>{BX_CWD_OVER, BX_CWD_LEAVE, BX_CWD_OVER, BX_CWD_DROP}));
  EXPECT_EQ(pixels(), before);
  EXPECT_EQ(::GetCapture(), 0u);
}

}  // namespace
