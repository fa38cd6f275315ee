// The popup dialog: placement inside the screen, the ways it ends (a
// choice, an outside click that reaches no other window, Enter, Escape,
// cancel mode, deactivation, a child's popITEMSEL), right-button mode, the
// item operations and the popITEMSEL focus rule.
#include "data/uipopup_test_ids.h"
#include "user/tests/png_pixel.h"

#include <platform/display.h>
#include <platform/afx/msg_map.h>
#include <qndul50/popup.h>

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::display::Button;
using platform::display::InjectMouse;

// Runs modal popups against injected mouse input and posted messages, then checks where they were
// placed, what they drew, what they notified and which value DoModalAt returned. The probe's body
// runs from a message posted during initialisation, so its input arrives once the modal loop is
// pumping. The steps follow one per timer tick, for checks that need earlier input to have been
// handled. Results come back through placed, events and locals captured by the lambdas. Something
// in the body or the steps has to end the popup, or DoModalAt does not return.
class PopupProbe : public bxCPopupDialog {
 public:
  PopupProbe() : bxCPopupDialog(IDD_POPUP, nullptr) {}
  std::function<void(PopupProbe&)> body;
  // Run one per timer tick once the popup shows, after the body's input.
  std::vector<std::function<void(PopupProbe&)>> steps;
  // Screen rectangle read right after the base OnInitDialog; a copy, so it can still be checked
  // once the window is gone.
  RECT placed{};
  std::vector<std::string> events;

  BOOL OnInitDialog() override {
    const BOOL result = bxCPopupDialog::OnInitDialog();
    // The base class call has to come first: the tests take this rectangle as the popup's final
    // position.
    GetWindowRect(&placed);
    // Posted, not called directly, so that the body runs after initialisation has returned and the
    // message loop has started.
    PostMessage(WM_APP);
    return result;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP) {
      if (body) body(*this);
      if (!steps.empty()) SetTimer(kStepTimer, 20);
      return 0;
    }
    // Only the probe's own timer id is taken here; any other timer goes on to the popup class.
    if (message == WM_TIMER && wParam == kStepTimer) {
      // A tick before the popup is visible uses up no step. The timer keeps running after the last
      // step, so the bounds check is what makes those ticks harmless.
      if (!::IsWindowVisible(m_hWnd) || next_step_ >= steps.size()) return 0;
      // The index advances before the step is called, so a tick that arrives while a step pumps
      // messages runs the next step and not the same one again.
      steps[next_step_++](*this);
      return 0;
    }
    return bxCPopupDialog::WindowProc(message, wParam, lParam);
  }
  void OnItemHover(UINT id, int, int) override { events.push_back("hover " + std::to_string(id)); }
  void OnItemClick(UINT id, POINT) override { events.push_back("click " + std::to_string(id)); }
  // A choice of item 1001 with a point is recorded as "chosen 1001 at"; a null point leaves the
  // suffix off.
  void OnItemChosen(UINT id, const POINT* point) override {
    events.push_back("chosen " + std::to_string(id) + (point ? " at" : ""));
  }

  // The centre of a child in screen coordinates.
  POINT Centre(int id) const {
    RECT rect{};
    ::GetWindowRect(::GetDlgItem(m_hWnd, id), &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }

 private:
  static constexpr UINT_PTR kStepTimer = 3;
  size_t next_step_ = 0;
};

// The plain move comes first so that the popup sees the pointer at the spot before the button goes
// down; the item mode test expects a hover as its first event.
void Click(POINT at, Button button) {
  InjectMouse(at.x, at.y);
  InjectMouse(at.x, at.y, button, true);
  InjectMouse(at.x, at.y, button, false);
}

// Measured on a real popup, because the dialog manager turns template units into pixels through
// the font.
SIZE PopupSize() {
  PopupProbe probe;
  SIZE size{};
  probe.body = [&](PopupProbe& d) {
    size = {d.placed.right - d.placed.left, d.placed.bottom - d.placed.top};
    d.EndPopup(0, nullptr);
  };
  probe.DoModalAt(0, 0, 0);
  return size;
}

TEST(PopupDialogTest, PlacementStaysInsideTheScreen) {
  const SIZE size = PopupSize();
  // Every expected position below is computed from this size, so the test stops here if it could
  // not be measured.
  ASSERT_GT(size.cx, 0);
  const int sw = GetSystemMetrics(SM_CXSCREEN);
  const int sh = GetSystemMetrics(SM_CYSCREEN);
  struct Case {
    POINT anchor;
    UINT flags;
    POINT expected;
  };
  // With a popup of 120 by 80, the anchor (300, 320) gives (180, 240) for right and above, and
  // (240, 280) when centred. The anchor (10, 10) with right and above would give (-110, -70) and
  // is moved to (0, 0). On a 1024 by 768 screen the anchor (1019, 763) ends at (904, 688).
  const Case cases[] = {
      {{100, 120}, 0, {100, 120}},
      {{300, 320}, BX_POPUP_RIGHT | BX_POPUP_ABOVE, {300 - size.cx, 320 - size.cy}},
      {{300, 320}, BX_POPUP_HCENTER | BX_POPUP_VCENTER, {300 - size.cx / 2, 320 - size.cy / 2}},
      {{-40, -25}, 0, {0, 0}},
      {{10, 10}, BX_POPUP_RIGHT | BX_POPUP_ABOVE, {0, 0}},
      {{sw - 5, sh - 5}, 0, {sw - size.cx, sh - size.cy}},
      {{sw + 50, sh + 50}, BX_POPUP_HCENTER, {sw - size.cx, sh - size.cy}},
  };
  for (const Case& c : cases) {
    PopupProbe popup;
    popup.body = [](PopupProbe& d) { d.EndPopup(0, nullptr); };
    EXPECT_EQ(popup.DoModalAt(c.anchor.x, c.anchor.y, c.flags), 0);
    EXPECT_EQ(popup.placed.left, c.expected.x) << c.anchor.x << "," << c.anchor.y << " flags " << c.flags;
    EXPECT_EQ(popup.placed.top, c.expected.y) << c.anchor.x << "," << c.anchor.y << " flags " << c.flags;
  }
}

TEST(PopupDialogTest, ReleasingTheButtonOnAnItemChoosesIt) {
  PopupProbe popup;
  popup.body = [](PopupProbe& d) {
    // The popup holds the mouse capture while it runs, which is how clicks outside its window
    // reach it. It must be released again by the time DoModalAt returns.
    EXPECT_EQ(::GetCapture(), d.m_hWnd);
    Click(d.Centre(IDC_ITEM_B), Button::Left);
  };
  EXPECT_EQ(popup.DoModalAt(200, 200, 0), IDC_ITEM_B);
  EXPECT_EQ(::GetCapture(), 0u);
}

// A window under the popup's outside click, counting the clicks it gets.
int g_clicks_below = 0;

LRESULT CALLBACK BelowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Press and release are counted separately, so a release that slips through alone is noticed
  // too.
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) ++g_clicks_below;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST(PopupDialogTest, OutsideClickEndsWithNothingAndReachesNoOtherWindow) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = BelowProc;
  wc.lpszClassName = "PopupTestBelow";
  RegisterClassA(&wc);
  // Covers 400 to 600 in both directions, so the click at (450, 450) lands on it.
  const HWND below = CreateWindowExA(0, "PopupTestBelow", "", WS_POPUP | WS_VISIBLE, 400, 400, 200, 200, 0, 0, 0, 0);
  ASSERT_TRUE(below);
  g_clicks_below = 0;
  PopupProbe popup;
  popup.body = [](PopupProbe&) { Click({450, 450}, Button::Left); };
  EXPECT_EQ(popup.DoModalAt(20, 20, 0), 0);
  // Messages still queued when the popup ends are dispatched before the count is checked; a click
  // passed on late would otherwise go unnoticed.
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  EXPECT_EQ(g_clicks_below, 0);
  DestroyWindow(below);
}

TEST(PopupDialogTest, RightButtonModeIgnoresLeftClicks) {
  PopupProbe popup;
  // Both left clicks must leave the popup open. Had the first ended it, the result would be 1001,
  // and had the second, 0; only the right click gives 1002.
  popup.body = [](PopupProbe& d) {
    Click(d.Centre(IDC_ITEM_A), Button::Left);
    Click({d.placed.right + 30, d.placed.bottom + 30}, Button::Left);
    Click(d.Centre(IDC_ITEM_B), Button::Right);
  };
  EXPECT_EQ(popup.DoModalAt(50, 50, BX_POPUP_RIGHTBUTTON), IDC_ITEM_B);
}

TEST(PopupDialogTest, ItemModeReportsHoverClickAndChoice) {
  PopupProbe popup;
  popup.body = [](PopupProbe& d) { Click(d.Centre(IDC_ITEM_A), Button::Left); };
  EXPECT_EQ(popup.DoModalAt(50, 50, BX_POPUP_ITEMMODE), IDC_ITEM_A);
  const std::string a = std::to_string(IDC_ITEM_A);
  // Checked with ASSERT because front and back may not be called on an empty vector. Hovers may
  // repeat, so only the first event, the last one and the presence of the click are fixed.
  ASSERT_GE(popup.events.size(), 3u);
  EXPECT_EQ(popup.events.front(), "hover " + a);
  EXPECT_EQ(popup.events.back(), "chosen " + a + " at");
  const auto click = std::find(popup.events.begin(), popup.events.end(), "click " + a);
  EXPECT_NE(click, popup.events.end());
  EXPECT_EQ(std::count(popup.events.begin(), popup.events.end(), "chosen " + a + " at"), 1);
}

// Enter and Escape reach the popup as the dialog manager's IDOK and IDCANCEL.
TEST(PopupDialogTest, EnterChoosesTheChildUnderTheCursorAndEscapeCancels) {
  PopupProbe popup;
  popup.body = [](PopupProbe& d) {
    const POINT label = d.Centre(IDC_LABEL);
    InjectMouse(label.x, label.y);
  };
  // Enter is posted from a step, on a later tick than the mouse move that puts the cursor over the
  // label.
  popup.steps = {[](PopupProbe& d) { d.PostMessage(WM_COMMAND, IDOK); }};
  EXPECT_EQ(popup.DoModalAt(60, 60, 0), IDC_LABEL);

  PopupProbe background;
  background.body = [](PopupProbe& d) {
    InjectMouse(d.placed.left + 2, d.placed.bottom - 3);  // the popup's own background
  };
  // Enter over the background must choose nothing and leave the popup open. The second step's 77
  // matches no item or button id, so getting it back proves that the first step did not end the
  // popup.
  background.steps = {[](PopupProbe& d) { d.PostMessage(WM_COMMAND, IDOK); },
                      [](PopupProbe& d) { d.EndPopup(77, nullptr); }};
  EXPECT_EQ(background.DoModalAt(60, 60, 0), 77);

  PopupProbe escaped;
  escaped.steps = {[](PopupProbe& d) { d.PostMessage(WM_COMMAND, IDCANCEL); }};
  // Escape returns IDCANCEL, unlike an outside click or cancel mode, which return 0.
  EXPECT_EQ(escaped.DoModalAt(60, 60, 0), IDCANCEL);
}

TEST(PopupDialogTest, CancelModeDeactivationAndChildRequestEnd) {
  PopupProbe cancelled;
  cancelled.body = [](PopupProbe& d) { d.SendMessage(WM_CANCELMODE); };
  EXPECT_EQ(cancelled.DoModalAt(60, 60, 0), 0);

  // Created on the test's own thread, since SetActiveWindow works only on windows of the calling
  // thread.
  const HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 500, 10, 50, 50, 0, 0, 0, 0);
  PopupProbe deactivated;
  deactivated.body = [&](PopupProbe&) { ::SetActiveWindow(other); };
  EXPECT_EQ(deactivated.DoModalAt(60, 60, 0), 0);
  DestroyWindow(other);

  PopupProbe requested;
  requested.body = [](PopupProbe& d) {
    ::SendMessageA(d.m_hWnd, bxCPopupDialog::s_nItemSelMessage, IDC_ITEM_A, 0);
  };
  // The id sent in wParam becomes the result.
  EXPECT_EQ(requested.DoModalAt(60, 60, 0), IDC_ITEM_A);
}

// A child that answers popITEMSEL with non-zero: it keeps the focus away.
class Refusing : public CWnd {
 public:
  afx_msg LRESULT OnItemSel(WPARAM, LPARAM) { return 1; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Refusing, CWnd)
  ON_REGISTERED_MESSAGE(bxCPopupDialog::s_nItemSelMessage, OnItemSel)
END_MESSAGE_MAP()

TEST(PopupDialogTest, HoverFocusesChildrenThatAnswerZero) {
  PopupProbe popup;
  Refusing refusing;
  std::vector<int> focus;
  popup.body = [&](PopupProbe& d) {
    // Subclassed before the pointer reaches the item, so that its answer is already 1 by then. A
    // failed ASSERT leaves only this lambda; the steps still run and end the popup.
    ASSERT_TRUE(refusing.SubclassDlgItem(IDC_ITEM_B, &d));
    const POINT a = d.Centre(IDC_ITEM_A);
    InjectMouse(a.x, a.y);
  };
  // Each step records the focus left by the previous move. The first finds 1001 and moves to the
  // second item; that one refuses, so the second step finds 1001 again. Had it answered zero, the
  // list would be 1001, 1002.
  popup.steps = {
      [&](PopupProbe& d) {
        focus.push_back(::GetDlgCtrlID(::GetFocus()));
        const POINT b = d.Centre(IDC_ITEM_B);
        InjectMouse(b.x, b.y);
      },
      [&](PopupProbe& d) {
        focus.push_back(::GetDlgCtrlID(::GetFocus()));
        d.EndPopup(0, nullptr);
      },
  };
  EXPECT_EQ(popup.DoModalAt(80, 80, 0), 0);
  EXPECT_EQ(focus, (std::vector<int>{IDC_ITEM_A, IDC_ITEM_A}));
}

TEST(PopupDialogTest, DefaultOwnerDrawingIsAButtonFrameAroundRed) {
  QND_REQUIRE_PROGRAMS("convert");
  const char* tmp = std::getenv("QND_TEST_TMP");
  const std::string png = std::string(tmp ? tmp : "/tmp") + "/popup_owner_drawn.png";
  PopupProbe popup;
  RECT item{};
  // A step and not the body, because steps wait until the popup is visible. The item's screen
  // rectangle is shifted by the popup's corner, as the picture starts there.
  popup.steps = {[&](PopupProbe& d) {
    ::GetWindowRect(::GetDlgItem(d.m_hWnd, IDC_OWNERDRAWN), &item);
    ::OffsetRect(&item, -d.placed.left, -d.placed.top);
    EXPECT_TRUE(platform::display::SaveWindowPng(d.m_hWnd, png));
    d.EndPopup(0, nullptr);
  }};
  popup.DoModalAt(30, 30, 0);
  const int cx = (item.left + item.right) / 2;
  const int cy = (item.top + item.bottom) / 2;
  // The centre and a point 6 pixels in from the corner are red, while 3 pixels in from the left
  // edge is still frame.
  EXPECT_EQ(usertest::PngPixel(png, cx, cy), RGB(255, 0, 0));
  EXPECT_EQ(usertest::PngPixel(png, item.left + 6, item.top + 6), RGB(255, 0, 0));
  EXPECT_NE(usertest::PngPixel(png, item.left + 3, cy), RGB(255, 0, 0));
}

}  // namespace
