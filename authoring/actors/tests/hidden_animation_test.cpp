// The hidden animation window: its flight as a model, and the window itself
// brought from Remove Format Overrides by an injected right double click
// with Ctrl and Shift, steered by injected keys, its picture against a
// reviewed golden.
#include "actors/flight_view.h"
#include "actors/hidden_animation_dlg.h"
#include "actors/override_mask.h"
#include "actors/remove_overrides_dlg.h"

#include "dialog_input.h"

#include <platform/display.h>
#include <platform/sync.h>
#include <platform/user.h>
#include <qndtest/framework_windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace actors_test;

TEST(FlightView, EachKeyMovesTheViewpointItsOwnWay) {
  struct Case {
    bxFlightKeys keys;
    int ticks;
    LONG heading, height, horizon, speedX, speedY, x;
  };
  bxFlightKeys up, down, left, right, del, pageDown, home, end;
  up.forward = down.backward = left.left = right.right = true;
  del.horizonUp = pageDown.horizonDown = home.climb = end.sink = true;
  const Case cases[] = {
      // Half a tile pixel a tick faster along the heading; the viewpoint
      // moves by the speed reached.
      {up, 3, 0, 60, -30, 3 * 0x8000, 0, 6 * 0x8000},
      {down, 2, 0, 60, -30, -2 * 0x8000, 0, -3 * 0x8000},
      {left, 1, 359, 60, -30, 0, 0, 0},
      {right, 361, 1, 60, -30, 0, 0, 0},
      {del, 2, 0, 60, -26, 0, 0, 0},
      {pageDown, 1, 0, 60, -32, 0, 0, 0},
      {home, 4, 0, 56, -30, 0, 0, 0},
      {end, 1, 0, 61, -30, 0, 0, 0},
  };
  for (const Case& c : cases) {
    bxFlightView view;
    for (int i = 0; i < c.ticks; ++i) view.Step(c.keys);
    EXPECT_EQ(view.Heading(), c.heading);
    EXPECT_EQ(view.Height(), c.height);
    EXPECT_EQ(view.Horizon(), c.horizon);
    EXPECT_EQ(view.SpeedX(), c.speedX);
    EXPECT_EQ(view.SpeedY(), c.speedY);
    EXPECT_EQ(view.X(), c.x);
  }
  // Turned a quarter, Up speeds along +y.
  bxFlightView turned;
  for (int i = 0; i < 90; ++i) turned.Step(right);
  turned.Step(up);
  EXPECT_EQ(turned.SpeedX(), 0);
  EXPECT_EQ(turned.SpeedY(), 0x8000);
}

TEST(FlightView, RowsFarAwayAreNarrowAndRowsAboveTheHorizonAreSky) {
  bxFlightView view;
  EXPECT_EQ(view.RowScale(30), 0) << "the horizon";
  EXPECT_EQ(view.RowScale(31), 60 * 65536);
  EXPECT_EQ(view.RowScale(199), 60 * 65536 / 169);
  // Page Down takes the horizon further down: more rows see no ground and
  // no row divides by zero.
  bxFlightKeys pageDown;
  pageDown.horizonDown = true;
  for (int i = 0; i < 10; ++i) view.Step(pageDown);
  EXPECT_EQ(view.Horizon(), -50);
  EXPECT_EQ(view.RowScale(50), 0);
  EXPECT_EQ(view.RowScale(51), 60 * 65536);
  std::vector<BYTE> tile(bxFlightView::kTile * bxFlightView::kTile);
  for (size_t i = 0; i < tile.size(); ++i) tile[i] = static_cast<BYTE>(1 + (i % bxFlightView::kTile) % 5);
  std::vector<BYTE> picture(bxFlightView::kWidth * bxFlightView::kHeight, 99);
  view.Fill(tile, picture);
  for (int row : {0, 50})
    EXPECT_EQ(picture[static_cast<size_t>(row) * bxFlightView::kWidth + 7], bxFlightView::kSky) << row;
  // Looking along +x from the origin the middle of a row is the ground as
  // far ahead as the row's distance.
  const int row = 100;
  const LONG ahead = view.RowScale(row) * bxFlightView::kTilePixelsPerUnit >> 16;
  EXPECT_EQ(picture[static_cast<size_t>(row) * bxFlightView::kWidth + bxFlightView::kWidth / 2],
            tile[ahead % bxFlightView::kTile]);
}

// What the watcher did with the window Remove Format Overrides opened.
struct Watch {
  HWND outer = 0;
  bool opened = false;
  std::string title;
  RECT client{};
  std::string golden = "not taken";
  LONG speedX = 0, heading = 0;
  int textLeft = 0;
};
Watch* g_watch = nullptr;

// The animation window of this thread, the dialog that opened it aside.
HWND FindAnimation(HWND outer) {
  std::pair<HWND, HWND> search{outer, 0};
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<std::pair<HWND, HWND>*>(data);
        if (window == s->first || dynamic_cast<bxCHiddenAnimationDlg*>(CWnd::FromHandlePermanent(window)) == nullptr)
          return TRUE;
        s->second = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.second;
}

void Press(UINT key, bool down) {
  platform::display::InjectKey(key, down);
  qndtest::PumpMessages();
}

// Once the window shows: its ticks stopped and run by hand, twenty of them
// with no key, the picture, then five with Up held and one with Left.
void CALLBACK OnWatch(HWND, UINT, UINT_PTR, DWORD) {
  Watch& w = *g_watch;
  // The watcher's own pumping brings its timer again.
  if (w.opened) return;
  const HWND window = FindAnimation(w.outer);
  if (window == 0 || !::IsWindowVisible(window)) return;
  auto* animation = dynamic_cast<bxCHiddenAnimationDlg*>(CWnd::FromHandlePermanent(window));
  w.opened = true;
  ::KillTimer(window, bxCHiddenAnimationDlg::kTimer);
  w.title = WindowText(window);
  ::GetClientRect(window, &w.client);
  // A tick or two may have come before the watcher: the line is taken to
  // the same place whatever came.
  while (animation->TextLeft() > bxFlightView::kWidth - 20 * bxCHiddenAnimationDlg::kTextStep)
    ::SendMessageA(window, WM_TIMER, bxCHiddenAnimationDlg::kTimer, 0);
  w.textLeft = animation->TextLeft();
  w.golden = Snapshot(window, "hidden_animation.png");
  Press(VK_UP, true);
  for (int i = 0; i < 5; ++i) ::SendMessageA(window, WM_TIMER, bxCHiddenAnimationDlg::kTimer, 0);
  Press(VK_UP, false);
  Press(VK_LEFT, true);
  ::SendMessageA(window, WM_TIMER, bxCHiddenAnimationDlg::kTimer, 0);
  Press(VK_LEFT, false);
  w.speedX = animation->View().SpeedX();
  w.heading = animation->View().Heading();
  ::PostMessageA(window, WM_CLOSE, 0, 0);
}

class HiddenAnimation : public testing::Test {
 protected:
  // Remove Format Overrides on a text with font and alignment overrides,
  // the boxes clicked, then the right double click with Ctrl and Shift on
  // the dialog beside its controls.
  Watch Run(const std::vector<int>& clicks) {
    Watch watch;
    g_watch = &watch;
    const UINT_PTR timer = ::SetTimer(0, 0, 5, &OnWatch);
    qndtest::ScriptedDialog<bxCRemoveOverridesDlg> dialog(nullptr);
    dialog.m_nMask = bxOverrideFont | bxOverrideAlignment;
    dialog.body = [&](qndtest::ScriptedDialog<bxCRemoveOverridesDlg>& d) {
      watch.outer = d.m_hWnd;
      for (int id : clicks) ClickOn(d.m_hWnd, id);
      RECT client{};
      ::GetClientRect(d.m_hWnd, &client);
      POINT p{client.right - 4, client.bottom - 4};
      EXPECT_EQ(::ChildWindowFromPoint(d.m_hWnd, p), d.m_hWnd);
      ::ClientToScreen(d.m_hWnd, &p);
      platform::display::InjectKey(VK_CONTROL, true);
      platform::display::InjectKey(VK_SHIFT, true);
      for (int i = 0; i < 2; ++i) {
        platform::display::InjectMouse(p.x, p.y, platform::display::Button::Right, true);
        platform::display::InjectMouse(p.x, p.y, platform::display::Button::Right, false);
      }
      platform::display::InjectKey(VK_SHIFT, false);
      platform::display::InjectKey(VK_CONTROL, false);
      qndtest::PumpMessages();
      ClickOn(d.m_hWnd, IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ::KillTimer(0, timer);
    g_watch = nullptr;
    return watch;
  }
};

TEST_F(HiddenAnimation, OnlyAlignmentClearedOpensTheFlightAndItsKeysSteerIt) {
  const Watch watch = Run({1989});
  ASSERT_TRUE(watch.opened);
  EXPECT_EQ(watch.title, "Quendar");
  EXPECT_EQ(watch.client.right, 320);
  EXPECT_EQ(watch.client.bottom, 200);
  EXPECT_EQ(watch.textLeft, 260);
  EXPECT_EQ(watch.golden, "0");
  EXPECT_EQ(watch.speedX, 5 * 0x8000);
  EXPECT_EQ(watch.heading, 359);
}

TEST_F(HiddenAnimation, AnyOtherChoiceOpensNothing) {
  for (const std::vector<int>& clicks : {std::vector<int>{}, std::vector<int>{1989, 1981}}) {
    EXPECT_FALSE(Run(clicks).opened) << clicks.size();
  }
}

}  // namespace
