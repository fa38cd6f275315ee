// The floating pane window: its stored placement through a save and a
// restore (rolled-up state in the record's flags), visibility as shown and
// available, the view filling it, its notices and Alt+F4.
#include "panes/popup_view.h"

#include "notify/notifier.h"

#include <platform/afx/document.h>
#include <platform/afx/exception.h>
#include <platform/clock.h>
#include <platform/display.h>
#include <platform/user.h>
#include <qndul50/dlgutils.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

void PumpPanes() {
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// What the next pane view answers.
struct ViewAnswers {
  const char* key = nullptr;
  int restoreSize = 1;
  int freeMode = -1;  // the one mode the pane serves; -1 all
};
ViewAnswers answers;
CWnd* toolbarOwner = nullptr;

class PaneView : public CView, public bxCFloatingView {
  DECLARE_DYNCREATE(PaneView)
 public:
  BOOL GetFloatPosKey(int* restoreSize, LPCSTR* key) override {
    if (!answers.key) return FALSE;
    *restoreSize = answers.restoreSize;
    *key = answers.key;
    return TRUE;
  }
  BOOL IsFreeOfInPlaceItem(int viewMode, int) override { return answers.freeMode < 0 || viewMode == answers.freeMode; }
  void SetToolBarOwner(CWnd* owner) override { toolbarOwner = owner; }

 protected:
  void OnDraw(CDC*) override {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == BX_ROLLM_MINSIZE) {
      reinterpret_cast<POINT*>(lParam)->x = 180;
      return 1;
    }
    return CView::WindowProc(message, wParam, lParam);
  }
};
IMPLEMENT_DYNCREATE(PaneView, CView)

class PlainView : public CView {
  DECLARE_DYNCREATE(PlainView)
 protected:
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(PlainView, CView)

// Records the system commands that reach the main window.
class MainWnd : public CFrameWnd {
 public:
  UINT lastSysCommand = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SYSCOMMAND) {
      lastSysCommand = static_cast<UINT>(wParam);
      return 0;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
  }
};

class PopupViewTest : public testing::Test {
 protected:
  void SetUp() override {
    clock_ = std::make_shared<platform::VirtualClock>(1000);
    platform::SetClockSource(clock_);
    answers = ViewAnswers{};
    ASSERT_TRUE(main_.Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 600, 400}));
  }
  void TearDown() override {
    main_.DestroyWindow();
    PumpPanes();
    platform::SetClockSource(nullptr);
  }
  std::unique_ptr<bxCQndPopupView> MakePane(const RECT& rect, DWORD extra = 0x500) {
    auto pane = std::make_unique<bxCQndPopupView>(RUNTIME_CLASS(PaneView));
    EXPECT_TRUE(pane->Create("Pane", rect, &main_, nullptr, extra));
    return pane;
  }
  void Advance(int milliseconds) {
    for (int done = 0; done < milliseconds; done += 5) {
      clock_->advance(5);
      PumpPanes();
    }
  }
  static RECT Rect(CWnd& wnd) {
    RECT r{};
    wnd.GetWindowRect(&r);
    return r;
  }

  std::shared_ptr<platform::VirtualClock> clock_;
  MainWnd main_;
};

TEST_F(PopupViewTest, PlacementsComeBackFromOneRunToTheNext) {
  struct Case {
    const char* key;
    RECT at;
    int restoreSize;
    bool shown;
    bool rolled;
    RECT back;
  };
  const Case cases[] = {
      {"PlainPos", {100, 100, 300, 250}, 1, true, false, {100, 100, 300, 250}},
      // Partly left of the primary screen: a left edge below 0 is a place, not a state.
      {"LeftPos", {-150, 40, 50, 190}, 1, true, false, {-150, 40, 50, 190}},
      {"RolledAtZeroPos", {0, 60, 220, 260}, 1, true, true, {0, 60, 220, 260}},
      {"RolledLeftPos", {-100, 60, 120, 260}, 1, true, true, {-100, 60, 120, 260}},
      {"ClosedPos", {300, 80, 500, 280}, 1, false, false, {300, 80, 500, 280}},
      // Keeps its own size: only the place comes back.
      {"FixedPos", {120, 90, 420, 390}, 0, true, false, {120, 90, 320, 240}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    answers.key = c.key;
    answers.restoreSize = c.restoreSize;
    {
      auto pane = MakePane(c.at);
      pane->Show(c.shown);
      if (c.rolled) {
        pane->Rollup();
        Advance(300);
        ASSERT_TRUE(pane->IsRolled());
      }
      pane->SavePlacement();
    }
    WINDOWPLACEMENT stored{};
    ASSERT_TRUE(bxLoadWindowSettings(c.key, &stored));
    EXPECT_EQ((stored.flags & BX_PLACEMENT_ROLLED) != 0, c.rolled);
    EXPECT_EQ(stored.rcNormalPosition.left, c.at.left);
    EXPECT_EQ(stored.rcNormalPosition.bottom - stored.rcNormalPosition.top, c.at.bottom - c.at.top);
    EXPECT_EQ(stored.showCmd, c.shown ? static_cast<UINT>(SW_SHOW) : static_cast<UINT>(SW_HIDE));

    auto next = MakePane(RECT{10, 10, 210, 160});
    next->RestorePlacement();
    EXPECT_EQ(next->IsShown() != FALSE, c.shown);
    EXPECT_EQ(next->IsWindowVisible() != FALSE, c.shown);
    EXPECT_EQ(next->IsRolled() != FALSE, c.rolled);
    Advance(300);
    SIZE full{};
    next->GetFullSize(&full);
    const RECT r = Rect(*next);
    EXPECT_EQ(r.left, c.back.left);
    EXPECT_EQ(r.top, c.back.top);
    EXPECT_EQ(full.cx, c.back.right - c.back.left);
    EXPECT_EQ(full.cy, c.back.bottom - c.back.top);
  }
}

TEST_F(PopupViewTest, APaneStoredWhollyOffTheScreenComesBackToItsEdge) {
  const int screen = GetSystemMetrics(SM_CXFULLSCREEN);
  WINDOWPLACEMENT lost{};
  lost.length = 44;
  lost.showCmd = SW_SHOW;
  lost.rcNormalPosition = RECT{screen + 50, 20, screen + 250, 170};
  ASSERT_TRUE(bxSaveWindowSettings("LostPos", &lost));
  answers.key = "LostPos";
  auto pane = MakePane(RECT{10, 10, 210, 160});
  pane->RestorePlacement();
  const RECT r = Rect(*pane);
  EXPECT_EQ(r.right, screen);
  EXPECT_EQ(r.left, screen - 200);
  EXPECT_EQ(r.top, 20);
  EXPECT_FALSE(pane->IsRolled());
}

TEST_F(PopupViewTest, ADamagedRecordLeavesThePaneAsItWas) {
  const RECT damaged[] = {{300, 40, 100, 190}, {100, 40, 100, 190}, {2147483600, 0, 2147483647, 100},
                          {-2147483647 - 1, 0, 100, 100}, {0, 0, 40000, 100}};
  answers.key = "DamagedPos";
  answers.restoreSize = 0;
  for (const RECT& r : damaged) {
    SCOPED_TRACE(r.left);
    WINDOWPLACEMENT record{};
    record.length = 44;
    record.showCmd = SW_SHOW;
    record.flags = BX_PLACEMENT_ROLLED;
    record.rcNormalPosition = r;
    ASSERT_TRUE(bxSaveWindowSettings("DamagedPos", &record));
    auto pane = MakePane(RECT{10, 10, 210, 160});
    pane->RestorePlacement();
    EXPECT_EQ(Rect(*pane).left, 10);
    EXPECT_FALSE(pane->IsShown());
    EXPECT_FALSE(pane->IsRolled());
  }
}

TEST_F(PopupViewTest, WithoutAKeyNothingIsStoredOrRestored) {
  auto pane = MakePane(RECT{50, 50, 250, 200});
  EXPECT_EQ(pane->GetPositionKey(), nullptr);
  EXPECT_TRUE(pane->RestoresSize());
  pane->Show(TRUE);
  pane->SavePlacement();
  pane->RestorePlacement();
  EXPECT_EQ(Rect(*pane).left, 50);
}

TEST_F(PopupViewTest, VisibleOnlyWhileShownAndAvailable) {
  answers.key = "PreviewPos";
  answers.freeMode = 1;
  auto pane = MakePane(RECT{50, 50, 250, 200});
  EXPECT_FALSE(pane->IsWindowVisible());
  pane->UpdateAvailability(0, 0);
  pane->Show(TRUE);
  EXPECT_TRUE(pane->IsShown());
  EXPECT_FALSE(pane->IsAvailable());
  EXPECT_FALSE(pane->IsWindowVisible());
  // Stored as shown although not visible.
  pane->SavePlacement();
  WINDOWPLACEMENT stored{};
  ASSERT_TRUE(bxLoadWindowSettings("PreviewPos", &stored));
  EXPECT_EQ(stored.showCmd, static_cast<UINT>(SW_SHOW));
  pane->UpdateAvailability(1, 0);
  EXPECT_TRUE(pane->IsWindowVisible());
  EXPECT_TRUE(pane->GetView()->IsWindowVisible());

  // The close box hides it for this run and the next.
  pane->SendMessage(WM_CLOSE);
  EXPECT_FALSE(pane->IsShown());
  EXPECT_FALSE(pane->IsWindowVisible());
  pane->SavePlacement();
  ASSERT_TRUE(bxLoadWindowSettings("PreviewPos", &stored));
  EXPECT_EQ(stored.showCmd, static_cast<UINT>(SW_HIDE));
  pane->UpdateAvailability(0, 0);
  pane->UpdateAvailability(1, 0);
  EXPECT_FALSE(pane->IsWindowVisible());
}

TEST_F(PopupViewTest, TheViewFillsThePaneAndAnswersForIt) {
  auto pane = MakePane(RECT{50, 50, 250, 200});
  pane->SetToolBarOwner(&main_);
  EXPECT_EQ(toolbarOwner, &main_);
  EXPECT_EQ(pane->GetView()->GetParent(), pane.get());
  EXPECT_FALSE(pane->GetView()->IsWindowVisible());
  pane->Show(TRUE);
  pane->SetWindowPos(nullptr, 0, 0, 300, 260, SWP_NOMOVE | SWP_NOZORDER);
  RECT client{};
  pane->GetClientRect(&client);
  RECT view{};
  pane->GetView()->GetWindowRect(&view);
  pane->ScreenToClient(&view);
  EXPECT_EQ(view.right - view.left, client.right);
  EXPECT_EQ(view.bottom - view.top, client.bottom);
  POINT minimum{100, 100};
  EXPECT_EQ(pane->SendMessage(BX_ROLLM_MINSIZE, 0, reinterpret_cast<LPARAM>(&minimum)), 1);
  EXPECT_EQ(minimum.x, 180);
}

TEST_F(PopupViewTest, ShowingOrHidingQueuesThePaneNotice) {
  bxCNotifier notifier;
  auto pane = MakePane(RECT{50, 50, 250, 200});
  pane->SetNotifier(&notifier);
  pane->Show(TRUE);
  pane->Show(FALSE);
  EXPECT_EQ(notifier.GetQueueCount(), 2);
  EXPECT_EQ(notifier.FindQueued(BX_NOTIFY_PANE_SHOWN), 0);
}

TEST_F(PopupViewTest, AltF4InAPaneClosesTheProgram) {
  auto pane = MakePane(RECT{50, 50, 250, 200});
  pane->Show(TRUE);
  pane->SetActiveWindow();
  platform::display::InjectKey(VK_MENU, true);
  platform::display::InjectKey(VK_F4, true);
  PumpPanes();
  pane->SendMessage(WM_SYSCOMMAND, SC_CLOSE | 2, 0);
  EXPECT_EQ(main_.lastSysCommand, static_cast<UINT>(SC_CLOSE | 2));
  EXPECT_TRUE(pane->IsShown());
  platform::display::InjectKey(VK_F4, false);
  platform::display::InjectKey(VK_MENU, false);
  PumpPanes();
  main_.lastSysCommand = 0;
  // The close box alone only hides the pane.
  pane->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(main_.lastSysCommand, 0u);
  EXPECT_FALSE(pane->IsShown());
  EXPECT_FALSE(pane->IsWindowVisible());
}

TEST_F(PopupViewTest, AViewThatCannotFloatIsRefused) {
  for (const CRuntimeClass* viewClass : {RUNTIME_CLASS(PlainView), static_cast<const CRuntimeClass*>(nullptr)}) {
    EXPECT_THROW({ bxCQndPopupView pane(viewClass); }, CMemoryException);
  }
}

}  // namespace
