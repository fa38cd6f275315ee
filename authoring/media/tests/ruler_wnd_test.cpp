// The ruler window on the headless display, in the program's main window:
// its scales, the tick spacing that follows them, scrolling, the unit
// menu, the cursor mark and its timer on a virtual clock, and a ruler of
// each unit against a reviewed picture.
#include "media/ruler_wnd.h"

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "resources/quendar_ids.h"
#include "shell/main_wnd.h"
#include "shell/qnd_tab_view.h"
#include "shell/tests/shell_fixture.h"

#include <platform/clock.h>
#include <platform/display.h>
#include <platform/user.h>
#include <qndul50/bitmapmenu.h>

#include <gtest/gtest.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kUnit = 65536;

// The parent of the rulers under test: remembers the commands it gets.
class RecordingHost : public CWnd {
 public:
  std::vector<UINT> commands;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) commands.push_back(LOWORD(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A ruler whose labels are `labelWidth` wide (the real GUI font's when 0)
// and whose page runs from 0 to `pageHigh`.
class TestRuler : public bxCRulerWnd {
 public:
  using bxCRulerWnd::bxCRulerWnd;
  int labelWidth = 16;
  int pageHigh = 0;
  int backgrounds = 0;
  void GetPageRange(int* low, int* high) override {
    ++backgrounds;
    *low = 0;
    *high = pageHigh;
  }

 protected:
  int MeasureLabelWidth() override { return labelWidth ? labelWidth : bxCRulerWnd::MeasureLabelWidth(); }
};

class RulerWndTest : public qndtest_shell::ShellTest<bxCQndApp, bxCQndDoc> {
 protected:
  void SetUp() override {
    clock = std::make_shared<platform::VirtualClock>(5000);
    platform::SetClockSource(clock);
    ASSERT_NO_FATAL_FAILURE(OpenShell("rulers", RECT{0, 0, 800, 600}, false));
    CCreateContext context{};
    context.m_pNewViewClass = RUNTIME_CLASS(bxCQndTabView);
    context.m_pCurrentDoc = doc.get();
    main = std::make_unique<bxCMainWnd>();
    ASSERT_TRUE(main->LoadFrame(IDR_QUENDAR, WS_OVERLAPPEDWINDOW, nullptr, &context));
    app->m_pMainWnd = main.get();
    main->SetWindowPos(nullptr, 0, 0, 800, 600, SWP_NOZORDER | SWP_SHOWWINDOW);
    ASSERT_TRUE(host.CreateEx(0, qndtest::FrameworkWindowClass("RulerHost"), "host", WS_CHILD | WS_VISIBLE,
                              RECT{100, 100, 520, 260}, main.get(), 4711));
    qndtest::PumpMessages();
  }
  void TearDown() override {
    ruler.reset();
    if (host.m_hWnd) host.DestroyWindow();
    if (main && main->m_hWnd) main->DestroyWindow();
    main.reset();
    app->m_pMainWnd = &frame;
    CloseShell();
    platform::SetClockSource(nullptr);
  }
  // A ruler along the host's top (or left) edge.
  TestRuler* MakeRuler(BOOL vertical, LONG units, int labelWidth = 16) {
    ruler = std::make_unique<TestRuler>(vertical);
    ruler->labelWidth = labelWidth;
    EXPECT_TRUE(ruler->Create(&host, 77));
    if (units) ruler->SetUnits(units);
    ruler->RecalcLayout(TRUE);
    qndtest::PumpMessages();
    return ruler.get();
  }
  // The ruler's pending repaint, then nothing pending.
  CRect TakeUpdate() {
    CRect update;
    ::GetUpdateRect(ruler->m_hWnd, &update, FALSE);
    ruler->ValidateRect(nullptr);
    return update;
  }

  std::shared_ptr<platform::VirtualClock> clock;
  std::unique_ptr<bxCMainWnd> main;
  RecordingHost host;
  std::unique_ptr<TestRuler> ruler;
};

TEST_F(RulerWndTest, TheTickSpacingFollowsTheUnitAndTheZoom) {
  struct Case {
    LONG units;
    int zoom;
    int labelStep;  // units of the ruler, -1 when none fits
    int subdivisions;
    int mediumDivisor;
  };
  // 96 pixels per inch, labels 16 pixels wide.
  const Case cases[] = {
      {1, 1000, 1, 8, 4},    // 96 px an inch: 48 and 24 are wider than 16, 12 is not
      {1, 250, 5, 10, 5},    // 24 px an inch: no room for two labels; five inches, 120 px
      {1, 100, 10, 8, 2},    // 9.6 px an inch: five inches (48 px) short of five labels
      {3, 1000, 100, 8, 8},  // 1 to 50 pixels are too narrow (50 < 5 x 16)
      {3, 2000, 20, 4, 4},   // 40 px for 20: 40/2 = 20 > 16, 40/4 = 10
      {5, 1000, 10, 4, 2},   // 10 mm are 38 px
      {5, 4000, 10, 16, 2},  // 5 mm are 76 px, short of 80; 10 mm are 151
  };
  for (const Case& c : cases) {
    TestRuler* r = MakeRuler(FALSE, c.units);
    r->SetZoom(c.zoom);
    SCOPED_TRACE(testing::Message() << "units " << c.units << " zoom " << c.zoom);
    EXPECT_EQ(r->GetLabelStep(), c.labelStep * kUnit);
    EXPECT_EQ(r->GetSubdivisions(), c.subdivisions);
    EXPECT_EQ(r->GetMediumDivisor(), c.mediumDivisor);
  }
}

TEST_F(RulerWndTest, ValuesAndPixelsConvertBothWays) {
  struct Case {
    LONG units;
    int zoom;
    int origin;
    int value;  // ruler units
    int pixel;
  };
  const Case cases[] = {
      {1, 1000, 0, kUnit, 96},           {1, 500, 10, 2 * kUnit, 106},       {1, 1000, -30, kUnit / 2, 18},
      {5, 1000, 0, 254 * kUnit / 10, 96}, {5, 2000, 4, 10 * kUnit, 80},       {3, 1000, 0, 100 * kUnit, 100},
      {3, 500, 20, 100 * kUnit, 70},     {3, 1000, 0, -40 * kUnit, -40},
  };
  for (const Case& c : cases) {
    TestRuler* r = MakeRuler(FALSE, c.units);
    r->SetZoom(c.zoom);
    r->ScrollBy(c.origin);
    SCOPED_TRACE(testing::Message() << "units " << c.units << " zoom " << c.zoom << " value " << c.value);
    EXPECT_EQ(r->UnitsToPixels(c.value), c.pixel);
    EXPECT_EQ(r->UnitsToPixels(r->PixelsToUnits(c.pixel)), c.pixel);
  }
  // Before a unit is set every value sits at the origin and nothing fits.
  TestRuler* r = MakeRuler(FALSE, 0);
  r->ScrollBy(7);
  EXPECT_EQ(r->GetUnitIndex(), -1);
  EXPECT_EQ(r->UnitsToPixels(5 * kUnit), 7);
  EXPECT_EQ(r->PixelsToUnits(50), 0);
  EXPECT_EQ(r->GetLabelStep(), -1);
  EXPECT_EQ(r->GetFirstTick(), 0);
}

TEST_F(RulerWndTest, DrawingStartsOneTickBeforeTheNearEdge) {
  TestRuler* r = MakeRuler(FALSE, 1);
  // Value 0 at pixel 0: the first tick is one eighth of an inch before -2 pixels.
  EXPECT_EQ(r->GetFirstTick(), -kUnit / 8);
  // Scrolled so that 0 lies 100 pixels left of the edge: PixelsToUnits(-2)
  // is 98/96 inch, so drawing starts at 7/8 inch.
  r->ScrollBy(-100);
  EXPECT_EQ(r->GetFirstTick(), 7 * kUnit / 8);
}

TEST_F(RulerWndTest, AnUnknownUnitChangesNothing) {
  TestRuler* r = MakeRuler(FALSE, 1);
  TakeUpdate();
  r->SetUnits(4);
  EXPECT_EQ(r->GetUnitIndex(), bxCRulerWnd::kInches);
  EXPECT_TRUE(TakeUpdate().IsRectEmpty());
  r->SetUnits(3);
  EXPECT_EQ(r->GetUnitIndex(), bxCRulerWnd::kPixels);
  EXPECT_FALSE(TakeUpdate().IsRectEmpty());
}

TEST_F(RulerWndTest, AShortScrollMovesThePixelsALongOneRepaintsAll) {
  TestRuler* r = MakeRuler(FALSE, 1);
  CRect client;
  r->GetClientRect(&client);
  TakeUpdate();
  // Less than the length: only the uncovered strip needs painting.
  r->ScrollBy(30);
  CRect update = TakeUpdate();
  EXPECT_EQ(r->GetOrigin(), 30);
  EXPECT_EQ(update.Width(), 30);
  r->ScrollBy(-20);
  update = TakeUpdate();
  EXPECT_EQ(update.left, client.right - 20);
  // As long as the ruler, or longer: all of it.
  r->ScrollBy(client.Width());
  EXPECT_EQ(TakeUpdate(), client);
  r->SetScrollPos(0);
  EXPECT_EQ(r->GetOrigin(), 0);
  EXPECT_EQ(TakeUpdate(), client);
}

TEST_F(RulerWndTest, TheUnitMenuMarksOneUnitAndSendsTheChoiceToTheParent) {
  TestRuler* r = MakeRuler(FALSE, 5);
  bxCBitmapMenu menu;
  ASSERT_TRUE(menu.LoadSubMenu(BX_IDR_CONTEXT_MENUS, BX_RULER_UNITS_POPUP));
  ASSERT_EQ(menu.GetMenuItemCount(), 3);
  for (UINT command = BX_ID_RULER_INCHES; command <= BX_ID_RULER_PIXELS; ++command)
    EXPECT_NE(menu.GetMenuState(command, MF_BYCOMMAND), 0xFFFFFFFFu) << command;
  platform::user::SetMenuTrackCommand(BX_ID_RULER_PIXELS);
  const POINT at{40, 8};
  r->SendMessage(WM_RBUTTONUP, 0, MAKELONG(at.x, at.y));
  EXPECT_EQ(host.commands, std::vector<UINT>{BX_ID_RULER_PIXELS});
  // The ruler only asks: its parent sets the unit.
  EXPECT_EQ(r->GetUnitIndex(), bxCRulerWnd::kMillimetres);
  EXPECT_EQ(bxCRulerWnd::CommandOfUnit(r->GetUnitIndex()), BX_ID_RULER_MILLIMETRES);
  // A cancelled menu sends nothing.
  platform::user::SetMenuTrackCommand(0);
  r->SendMessage(WM_RBUTTONUP, 0, MAKELONG(at.x, at.y));
  EXPECT_EQ(host.commands.size(), 1u);
}

TEST_F(RulerWndTest, TheUnitMenuShowsExactlyTheCurrentUnitMarked) {
  for (LONG units : {1L, 5L, 3L}) {
    TestRuler* r = MakeRuler(FALSE, units);
    bxCBitmapMenu menu;
    ASSERT_TRUE(r->PrepareUnitMenu(&menu));
    int marked = 0;
    for (UINT command = BX_ID_RULER_INCHES; command <= BX_ID_RULER_PIXELS; ++command) {
      if (menu.GetMenuState(command, MF_BYCOMMAND) & MF_CHECKED) {
        ++marked;
        EXPECT_EQ(command, bxCRulerWnd::CommandOfUnit(r->GetUnitIndex()));
      }
    }
    EXPECT_EQ(marked, 1) << units;
  }
}

TEST_F(RulerWndTest, TheCursorMarkIsOneInvertedLineThatGoesWhenTheMouseLeaves) {
  TestRuler* r = MakeRuler(FALSE, 1);
  qndtest::PumpMessages();
  auto pixel = [&](int x) {
    CClientDC dc(r);
    return dc.GetPixel(x, 1);
  };
  const COLORREF before = pixel(50);
  r->MoveCursorMark(50, nullptr);
  EXPECT_EQ(r->GetMarkPos(), 50);
  EXPECT_NE(pixel(50), before);
  EXPECT_EQ(pixel(51), pixel(49));
  // The mouse inside the host: a tick keeps the mark.
  POINT inside{200, 150};
  main->ClientToScreen(&inside);
  platform::display::InjectMouse(inside.x, inside.y);
  qndtest::PumpMessages();
  clock->advance(bxCRulerWnd::kMarkTimerInterval);
  qndtest::PumpMessages();
  EXPECT_EQ(r->GetMarkPos(), 50);
  // Outside: gone by the next tick, the ruler as it was.
  POINT outside{700, 500};
  main->ClientToScreen(&outside);
  platform::display::InjectMouse(outside.x, outside.y);
  qndtest::PumpMessages();
  clock->advance(bxCRulerWnd::kMarkTimerInterval);
  qndtest::PumpMessages();
  EXPECT_EQ(r->GetMarkPos(), -1);
  EXPECT_EQ(pixel(50), before);
}

TEST_F(RulerWndTest, ARulerInEachUnitLooksAsReviewed) {
  struct Case {
    LONG units;
    BOOL vertical;
    int zoom;
    const char* golden;
  };
  const Case cases[] = {
      {1, FALSE, 1000, "ruler_inches.png"},
      {5, FALSE, 1000, "ruler_millimetres.png"},
      {3, FALSE, 1000, "ruler_pixels.png"},
      {1, TRUE, 500, "ruler_vertical_inches.png"},
  };
  for (const Case& c : cases) {
    TestRuler* r = MakeRuler(c.vertical, c.units, 0);
    r->SetZoom(c.zoom);
    // The page from 20 pixels in, three inches long.
    r->ScrollBy(20);
    r->pageHigh = bxCRulerWnd::kPixels == r->GetUnitIndex() ? 288 * kUnit
                  : r->GetUnitIndex() == bxCRulerWnd::kMillimetres ? 762 * kUnit / 10
                                                                  : 3 * kUnit;
    r->Invalidate(TRUE);
    r->UpdateWindow();
    const std::string shot = (folder / c.golden).string();
    ASSERT_TRUE(platform::display::SaveWindowPng(r->m_hWnd, shot));
    EXPECT_EQ(qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/" + c.golden), "0") << c.golden;
  }
}

TEST_F(RulerWndTest, WithoutAUnitOnlyTheBackgroundIsDrawn) {
  TestRuler* r = MakeRuler(FALSE, 0, 0);
  r->Invalidate(TRUE);
  r->UpdateWindow();
  EXPECT_GT(r->backgrounds, 0);
  CClientDC dc(r);
  CRect client;
  r->GetClientRect(&client);
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  for (int x = 0; x < client.right; ++x) {
    for (int y = 0; y < client.bottom; ++y) ASSERT_EQ(dc.GetPixel(x, y), face) << x << "," << y;
  }
}

}  // namespace
