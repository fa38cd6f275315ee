// Dialog bars made from a template, whose controls report to the frame,
// and the bars' layout kept in the profile and put back.
#include <platform/afx/control_bars.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/profile.h>
#include <platform/afx/win_app.h>
#include <platform/display.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include "data/control_bars_test_ids.h"

namespace {

// Runs a toolbar and a template-made dialog bar against a live frame. Commands and idle updates
// sent to the dialog bar are expected to reach the frame's handlers, unless the bar has its own.
// Layouts written to the profile are loaded back after the bars have been moved, so the profile is
// the only link between saving and loading. The fixture docks the toolbar at the top and the
// dialog bar at the bottom, and each test starts from there. Saved entries name a bar by its
// control id, 0xE820 or 0xE821 here.
class CommandFrame : public CFrameWnd {
 public:
  int goClicks = 0;
  bool goEnabled = false;

 protected:
  afx_msg void OnGo() { ++goClicks; }
  afx_msg void OnUpdateGo(CCmdUI* ui) { ui->Enable(goEnabled); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommandFrame, CFrameWnd)
  ON_COMMAND(IDC_SEARCH_GO, OnGo)
  ON_UPDATE_COMMAND_UI(IDC_SEARCH_GO, OnUpdateGo)
END_MESSAGE_MAP()

class BarStateTest : public testing::Test {
 protected:
  void SetUp() override {
    // The screen gets a fixed size before any window exists, so the float point (300, 200) used
    // later lies on it.
    ASSERT_TRUE(platform::display::SetHeadlessScreenSize(1024, 768));
    // Profile reads and writes go under this key until TearDown passes null, so it must be set
    // before a layout is saved or loaded.
    AfxSetRegistryKey("Bar State Test");
    ASSERT_TRUE(frame_.Create(nullptr, "bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 640, 480}));
    // The frame and each bar must both allow a side before DockControlBar can use it.
    frame_.EnableDocking(CBRS_ALIGN_ANY);
    const UINT ids[] = {201, 202, 203};
    ASSERT_TRUE(tools_.Create(&frame_, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE820));
    ASSERT_TRUE(tools_.SetButtons(ids, 3));
    tools_.EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(search_.Create(&frame_, IDD_SEARCH_BAR, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0xE821));
    search_.EnableDocking(CBRS_ALIGN_ANY);
    frame_.DockControlBar(&tools_, AFX_IDW_DOCKBAR_TOP);
    frame_.DockControlBar(&search_, AFX_IDW_DOCKBAR_BOTTOM);
  }
  void TearDown() override {
    // The bars are child windows of the frame, so they are destroyed while it still exists.
    tools_.DestroyWindow();
    search_.DestroyWindow();
    frame_.DestroyWindow();
    AfxSetRegistryKey(nullptr);
  }
  // Converts the bar's screen rectangle to the frame's client coordinates, so that it compares
  // directly with GetClientRect and with an earlier place.
  CRect Place(CControlBar& bar) {
    CRect r;
    bar.GetWindowRect(&r);
    frame_.ScreenToClient(&r);
    return r;
  }

  CommandFrame frame_;
  CToolBar tools_;
  CDialogBar search_;
};

TEST_F(BarStateTest, ADialogBarTakesItsTemplateAndDocksAtItsHeight) {
  EXPECT_EQ(search_.GetDlgCtrlID(), 0xE821);
  EXPECT_TRUE(search_.IsVisible());
  EXPECT_GT(search_.m_sizeDefault.cx, 0);
  EXPECT_GT(search_.m_sizeDefault.cy, 0);
  CRect client;
  frame_.GetClientRect(&client);
  const CRect place = Place(search_);
  EXPECT_EQ(place.bottom, client.bottom);
  EXPECT_EQ(place.Height(), search_.m_sizeDefault.cy);
  EXPECT_EQ(place.Width(), client.Width()) << "docked across the side";
  ASSERT_NE(search_.GetDlgItem(IDC_SEARCH_TEXT), nullptr);
  // The button's parent is the bar, not the frame, so its notifications arrive at the bar first
  // and have to be passed on.
  EXPECT_EQ(::GetParent(search_.GetDlgItem(IDC_SEARCH_GO)->m_hWnd), search_.m_hWnd);
}

TEST_F(BarStateTest, TheDialogBarsCommandsAndUpdatesAreTheFramesOwn) {
  CWnd* go = search_.GetDlgItem(IDC_SEARCH_GO);
  ASSERT_NE(go, nullptr);
  // The low word carries the control's id and the high word the notification, as a real click
  // would send them.
  search_.SendMessage(WM_COMMAND, MAKELONG(IDC_SEARCH_GO, BN_CLICKED), static_cast<LPARAM>(go->m_hWnd));
  EXPECT_EQ(frame_.goClicks, 1);
  // TRUE asks for controls without a handler to be disabled. The button has one, and goEnabled is
  // still false, so OnUpdateGo greys it.
  search_.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  EXPECT_FALSE(go->IsWindowEnabled());
  frame_.goEnabled = true;
  search_.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  EXPECT_TRUE(go->IsWindowEnabled());
  EXPECT_TRUE(search_.GetDlgItem(IDC_SEARCH_TEXT)->IsWindowEnabled()) << "an edit without a handler stays enabled";
}

// A bar that handles a control's command itself keeps it up to date too,
// wherever it is docked: the frame has no say over it.
class OwnSearchBar : public CDialogBar {
 public:
  bool goEnabled = true;

 protected:
  // Empty, but its map entry gives the bar a command handler of its own for the button.
  afx_msg void OnGo() {}
  afx_msg void OnUpdateGo(CCmdUI* ui) { ui->Enable(goEnabled); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OwnSearchBar, CDialogBar)
  ON_COMMAND(IDC_SEARCH_GO, OnGo)
  ON_UPDATE_COMMAND_UI(IDC_SEARCH_GO, OnUpdateGo)
END_MESSAGE_MAP()

TEST_F(BarStateTest, ABarsOwnUpdateHandlerComesBeforeTheFrames) {
  OwnSearchBar own;
  ASSERT_TRUE(own.Create(&frame_, IDD_SEARCH_BAR, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0xE822));
  own.EnableDocking(CBRS_ALIGN_BOTTOM);
  frame_.DockControlBar(&own, AFX_IDW_DOCKBAR_BOTTOM);
  CWnd* go = own.GetDlgItem(IDC_SEARCH_GO);
  ASSERT_NE(go, nullptr);
  // The two flags are opposite in both halves, so the button's state tells which handler answered:
  // enabled here means the bar's, and disabled after the swap means the bar's again.
  frame_.goEnabled = false;
  own.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  EXPECT_TRUE(go->IsWindowEnabled());
  own.goEnabled = false;
  frame_.goEnabled = true;
  own.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  EXPECT_FALSE(go->IsWindowEnabled());
  // This bar is local to the test and must go before TearDown destroys its parent frame.
  own.DestroyWindow();
}

TEST_F(BarStateTest, AMissingTemplateMakesNoBar) {
  CDialogBar missing;
  EXPECT_FALSE(missing.Create(&frame_, 9999, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE822));
  // The handle stays null after the failed Create, which leaves no window to destroy.
  EXPECT_EQ(missing.m_hWnd, HWND{});
}

TEST_F(BarStateTest, TheSavedLayoutComesBackSidesFloatsAndVisibility) {
  frame_.DockControlBar(&tools_, AFX_IDW_DOCKBAR_LEFT);
  frame_.FloatControlBar(&search_, CPoint(300, 200), CBRS_ALIGN_TOP);
  const CRect toolsPlace = Place(tools_);
  frame_.SaveBarState("Layout");
  // The section "Layout-Summary" holds the number of bars; each bar's own values go in a numbered
  // section such as "Layout-Bar0".
  EXPECT_EQ(AfxGetProfileInt("Layout-Summary", "Bars", 0), 2);

  // Side, floating and visibility are all changed after the save, so the load has to restore each
  // of them.
  frame_.DockControlBar(&tools_, AFX_IDW_DOCKBAR_TOP);
  frame_.DockControlBar(&search_, AFX_IDW_DOCKBAR_BOTTOM);
  frame_.ShowControlBar(&tools_, FALSE, FALSE);
  ASSERT_FALSE(search_.IsFloating());
  frame_.LoadBarState("Layout");

  EXPECT_TRUE(tools_.IsVisible());
  EXPECT_EQ(tools_.GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_LEFT));
  EXPECT_EQ(Place(tools_), toolsPlace);
  ASSERT_TRUE(search_.IsFloating());
  // The point given to FloatControlBar is the client origin of the window that holds the floating
  // bar, not that window's outer corner.
  CPoint origin(0, 0);
  ::ClientToScreen(::GetParent(search_.m_hWnd), &origin);
  EXPECT_EQ(origin, CPoint(300, 200));
  EXPECT_EQ(frame_.GetControlBar(0xE821), &search_) << "a floating bar is still the frame's";
}

TEST_F(BarStateTest, ABarDockedBesideAnotherKeepsItsPlaceAndAHiddenOneStaysHidden) {
  CPoint corner(0, 0);
  frame_.ClientToScreen(&corner);
  // An empty rectangle in screen coordinates: only its position matters, and it puts the toolbar
  // at the dock bar's corner.
  const CRect atCorner(corner, corner);
  frame_.DockControlBar(&tools_, AFX_IDW_DOCKBAR_TOP, &atCorner);
  CRect beside;
  tools_.GetWindowRect(&beside);
  // The toolbar's own rectangle moved right by one pixel keeps the same top, which asks for a
  // place in the toolbar's row.
  beside.OffsetRect(1, 0);
  frame_.DockControlBar(&search_, AFX_IDW_DOCKBAR_TOP, &beside);
  const CRect searchPlace = Place(search_);
  ASSERT_EQ(searchPlace.top, Place(tools_).top) << "in the toolbar's row";
  frame_.SaveBarState("Layout");
  frame_.DockControlBar(&search_, AFX_IDW_DOCKBAR_BOTTOM);
  frame_.LoadBarState("Layout");
  EXPECT_EQ(search_.GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_TOP));
  // The bar must come back as docked at a given position, not merely on the right side.
  EXPECT_TRUE(search_.m_bDockedAt);
  EXPECT_EQ(Place(search_), searchPlace);

  // The bar is hidden when saved and shown before loading, so only the load can hide it again.
  frame_.ShowControlBar(&search_, FALSE, FALSE);
  frame_.SaveBarState("Layout");
  frame_.ShowControlBar(&search_, TRUE, FALSE);
  frame_.LoadBarState("Layout");
  EXPECT_FALSE(search_.IsVisible());
}

TEST_F(BarStateTest, EntriesOfBarsTheFrameLacksArePassedOver) {
  // Three hand-written entries: a bar the frame does not have, a known bar with an impossible
  // side, and a valid one. The valid entry is last, so loading must go on past the other two.
  AfxWriteProfileInt("Stale-Summary", "Bars", 3);
  AfxWriteProfileInt("Stale-Bar0", "BarID", 0xE899);
  AfxWriteProfileInt("Stale-Bar0", "DockSide", AFX_IDW_DOCKBAR_LEFT);
  AfxWriteProfileInt("Stale-Bar1", "BarID", 0xE820);
  AfxWriteProfileInt("Stale-Bar1", "DockSide", 12345);
  AfxWriteProfileInt("Stale-Bar2", "BarID", 0xE821);
  AfxWriteProfileInt("Stale-Bar2", "DockSide", AFX_IDW_DOCKBAR_RIGHT);
  frame_.LoadBarState("Stale");
  EXPECT_EQ(tools_.GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_TOP)) << "a side it cannot be";
  EXPECT_EQ(search_.GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_RIGHT));
  EXPECT_TRUE(search_.IsVisible());
  // A name with no stored entries leaves the current layout as it is.
  frame_.LoadBarState("Nothing Stored");
  EXPECT_EQ(search_.GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_RIGHT));
}

}  // namespace
