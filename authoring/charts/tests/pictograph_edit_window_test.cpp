// The pictograph edit window as a person uses it, by mouse and keys
// injected headless: clicks and rubber bands select, Shift adds, a
// Ctrl-drag on a corner crops within the picture's extent, the marker sets
// the level and tells the parent, arrows move, and a drag can be cancelled.
#include "charts/pictograph_edit_window.h"

#include <platform/display.h>
#include <qndtest/framework_windows.h>
#include <qnden50/charts.h>

#include <string>
#include <vector>

#include "charts/pictograph_edit_geometry.h"
#include "charts_fixture.h"

namespace {

using platform::display::Button;
using platform::display::InjectKey;
using platform::display::InjectMouse;

constexpr UINT kWindowId = 28407;

// The window's parent: it hears the level notifications.
class Host : public CWnd {
 public:
  std::vector<HWND> notified;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == kWindowId && HIWORD(wParam) == 0) notified.push_back(static_cast<HWND>(lParam));
    return TRUE;
  }
};

class PictographEditWindowTest : public ChartsFixture {
 protected:
  void SetUp() override {
    ChartsFixture::SetUp();
    ASSERT_NE(RegisterPictographEditClass(), nullptr);
    pictograph = reinterpret_cast<qxPictograph*>(AddPictograph("Pair", false, 2));
    qxPictographAttrs attrs{};
    attrs.all = 1;
    ASSERT_EQ(qxGetPictographProperties(pictograph, &attrs), qxOK);
    page = attrs.fullPage;
    ASSERT_TRUE(host.CreateEx(0, qndtest::FrameworkWindowClass("PictographEditHost"), "Host",
                              WS_POPUP | WS_VISIBLE, RECT{40, 40, 300, 300}, nullptr, 0));
    // Made by its class, as a dialog template makes it.
    const HWND made = CreateWindowExA(0, bxCPictographEditWindow::kClassInfo.name, "", WS_CHILD | WS_VISIBLE, 10, 10,
                                      220, 220, host.GetSafeHwnd(), reinterpret_cast<HMENU>(kWindowId), 0, nullptr);
    window = dynamic_cast<bxCPictographEditWindow*>(CWnd::FromHandlePermanent(made));
    ASSERT_NE(window, nullptr);
    window->SetPictograph(pictograph, page);
    window->UpdateWindow();
  }
  void TearDown() override {
    for (UINT key : {VK_SHIFT, VK_CONTROL}) InjectKey(key, false);
    qndtest::PumpMessages();
    host.DestroyWindow();
    ChartsFixture::TearDown();
  }
  // A window point as the screen's.
  POINT Screen(POINT client) {
    window->ClientToScreen(&client);
    return client;
  }
  // Presses a second apart: two clicks are never one double click.
  void Press(POINT at) {
    const POINT s = Screen(at);
    clock += 1000;
    InjectMouse(s.x, s.y, Button::None, false, clock);
    InjectMouse(s.x, s.y, Button::Left, true, clock);
    qndtest::PumpMessages();
  }
  void MoveTo(POINT at) {
    const POINT s = Screen(at);
    InjectMouse(s.x, s.y, Button::None, false, clock += 10);
    qndtest::PumpMessages();
  }
  void Release(POINT at) {
    const POINT s = Screen(at);
    InjectMouse(s.x, s.y, Button::Left, false, clock += 10);
    qndtest::PumpMessages();
  }
  void Drag(POINT from, POINT to) {
    Press(from);
    MoveTo({(from.x + to.x) / 2, (from.y + to.y) / 2});
    MoveTo(to);
    Release(to);
  }
  void Click(POINT at) {
    Press(at);
    Release(at);
  }
  void Hold(UINT key, bool down) {
    InjectKey(key, down);
    qndtest::PumpMessages();
  }
  void Tap(UINT key) {
    Hold(key, true);
    Hold(key, false);
  }
  // A point of the drawing, in window pixels: the fraction across its width
  // (2.25 inches: the first rectangle, a quarter-inch gap, the second) and
  // down its height.
  POINT Across(double x, double y) {
    const RECT& r = window->GetInnerRect();
    return {r.left + static_cast<LONG>((r.right - r.left) * x), r.top + static_cast<LONG>((r.bottom - r.top) * y)};
  }
  POINT First() { return Across(0.5 / 2.25, 0.5); }
  POINT Second() { return Across(1.75 / 2.25, 0.5); }
  POINT Gap() { return Across(1.125 / 2.25, 0.5); }
  size_t Selected() { return window->GetEditState().selection.size(); }
  // The shown part of the only selected item, in page coordinates.
  RECT Shown() {
    const qxPictographEdit& e = window->GetEditState();
    EXPECT_EQ(e.itemHandles.GetSize(), 8);
    return {e.itemHandles.GetPoint(0).x, e.itemHandles.GetPoint(0).y, e.itemHandles.GetPoint(7).x,
            e.itemHandles.GetPoint(7).y};
  }
  // The window pixel of the selection's handle.
  POINT HandlePoint(int handle) {
    return PageToWindow(window->GetEditState().handles[handle], window->GetEditState().frame,
                        window->GetInnerRect());
  }

  Host host;
  DWORD clock = GetTickCount();
  bxCPictographEditWindow* window = nullptr;
  qxPictograph* pictograph = nullptr;
  qxPage* page = nullptr;
};

std::string RectText(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

TEST_F(PictographEditWindowTest, AClickSelectsAnEmptyPlaceStartsARubberBandAndShiftAdds) {
  Click(First());
  ASSERT_EQ(Selected(), 1u);
  const qxItem* first = window->GetEditState().selection.front();
  // An empty place clears the selection at once and spans a band; the band
  // round the second rectangle selects it alone.
  Press(Across(1.125 / 2.25, 0.0));
  EXPECT_EQ(Selected(), 0u);
  EXPECT_EQ(window->IsTracking(), TRUE);
  MoveTo(Across(0.8, 0.6));
  MoveTo(Across(1.0, 1.0));
  Release(Across(1.0, 1.0));
  EXPECT_FALSE(window->IsTracking());
  ASSERT_EQ(Selected(), 1u);
  const qxItem* second = window->GetEditState().selection.front();
  EXPECT_NE(second, first);
  // With Shift a click adds, and a second takes away again.
  Hold(VK_SHIFT, true);
  Click(First());
  EXPECT_EQ(Selected(), 2u);
  Click(First());
  ASSERT_EQ(Selected(), 1u);
  EXPECT_EQ(window->GetEditState().selection.front(), second);
  Hold(VK_SHIFT, false);
  // A double click selects everything in the drawing.
  const POINT s = Screen(Gap());
  clock += 1000;
  for (bool down : {true, false, true, false}) InjectMouse(s.x, s.y, Button::Left, down, clock += 20);
  qndtest::PumpMessages();
  EXPECT_EQ(Selected(), 2u);
}

TEST_F(PictographEditWindowTest, ACtrlDragOnACornerCropsAndStopsAtThePicturesFullExtent) {
  Click(First());
  const RECT whole = Shown();
  Hold(VK_CONTROL, true);
  const POINT corner = HandlePoint(7);
  Drag(corner, {corner.x - 20, corner.y - 30});
  const RECT cropped = Shown();
  EXPECT_EQ(cropped.left, whole.left);
  EXPECT_EQ(cropped.top, whole.top);
  EXPECT_LT(cropped.right, whole.right);
  EXPECT_LT(cropped.bottom, whole.bottom);
  // Pulled out far past the picture, the shown part comes back to the
  // picture's edges and no further.
  const POINT back = HandlePoint(7);
  Drag(back, {back.x + 200, back.y + 200});
  EXPECT_EQ(RectText(Shown()), RectText(whole));
  Hold(VK_CONTROL, false);
}

TEST_F(PictographEditWindowTest, AHandleDragWithoutCtrlResizesAndADragMovesTheSelection) {
  Click(First());
  const RECT before = Shown();
  const POINT corner = HandlePoint(7);
  Drag(corner, {corner.x - 10, corner.y - 10});
  const RECT smaller = Shown();
  EXPECT_LT(smaller.right - smaller.left, before.right - before.left);
  EXPECT_LT(smaller.bottom - smaller.top, before.bottom - before.top);
  const POINT inside = PageToWindow({(smaller.left + smaller.right) / 2, (smaller.top + smaller.bottom) / 2},
                                    window->GetEditState().frame, window->GetInnerRect());
  Drag(inside, {inside.x + 6, inside.y + 4});
  const RECT moved = Shown();
  EXPECT_GT(moved.left, smaller.left);
  EXPECT_GT(moved.top, smaller.top);
  EXPECT_EQ(moved.right - moved.left, smaller.right - smaller.left);
}

TEST_F(PictographEditWindowTest, TheMarkerGivesLevelZeroAtTheBottomAndFullAtTheTopAndTellsTheParent) {
  const RECT& inner = window->GetInnerRect();
  const LONG stripX = 6;  // inside the strip at the left edge
  Press({stripX, inner.bottom - 2});
  MoveTo({stripX, inner.bottom + 30});
  EXPECT_EQ(window->GetLevel(), 0);
  EXPECT_TRUE(host.notified.empty()) << "the parent hears of the level once it is let go";
  MoveTo({stripX, inner.top - 30});
  Release({stripX, inner.top - 30});
  EXPECT_EQ(window->GetLevel(), kPictographFullLevel);
  EXPECT_EQ(host.notified, std::vector<HWND>{window->GetSafeHwnd()});
  Drag({stripX, inner.top + 5}, {stripX, inner.bottom});
  EXPECT_EQ(window->GetLevel(), 0);
  EXPECT_EQ(host.notified.size(), 2u);
}

TEST_F(PictographEditWindowTest, ArrowsMoveTheSelectionByAPixelWithinThePage) {
  window->SetFocus();
  Tap(VK_RIGHT);
  EXPECT_EQ(Selected(), 0u);
  Click(Second());
  const RECT before = Shown();
  Tap(VK_LEFT);
  Tap(VK_LEFT);
  const RECT after = Shown();
  EXPECT_LT(after.left, before.left);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  // The rectangles are as high as the page: up and down leave them there.
  Tap(VK_UP);
  Tap(VK_DOWN);
  EXPECT_EQ(RectText(Shown()), RectText(after));
}

TEST_F(PictographEditWindowTest, ACancelledDragChangesNothing) {
  Click(First());
  const RECT before = Shown();
  Press(First());
  MoveTo({First().x + 15, First().y + 10});
  ASSERT_TRUE(window->IsTracking());
  window->CancelTracking();
  EXPECT_FALSE(window->IsTracking());
  Release({First().x + 15, First().y + 10});
  EXPECT_EQ(RectText(Shown()), RectText(before));
}

}  // namespace
