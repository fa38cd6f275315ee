// The status bar: indicator panes from their strings, widths and the
// stretching pane, the message pane as window text, idle updates of the
// indicators from the frame, docking at the bottom and the show/hide
// command of the View menu.
#include <platform/afx/document.h>
#include <platform/afx/module_state.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/status_bar.h>
#include <platform/afx/win_app.h>
#include <platform/modules.h>

#include <gtest/gtest.h>

#include "data/doc_view_test_ids.h"

namespace {

// Answers only the test pane's update query; whatever else the frame is asked goes through to
// CFrameWnd's map.
class StatusFrame : public CFrameWnd {
 protected:
  afx_msg void OnUpdatePane(CCmdUI* ui) { ui->SetText("B7"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(StatusFrame, CFrameWnd)
  ON_UPDATE_COMMAND_UI(ID_TEST_PANE, OnUpdatePane)
END_MESSAGE_MAP()

int anchor = 0;

// Each test gets a visible frame holding a plain child window as its view and a status bar with
// four panes. The members are window objects whose windows are made in SetUp and destroyed in
// TearDown.
class StatusBarTest : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = AfxGetResourceHandle();
    // The address of a variable in this program finds the module that holds the test's strings. It
    // has to be set before SetIndicators, which looks up the pane texts by id.
    AfxSetResourceHandle(platform::ModuleForAddress(reinterpret_cast<const void*>(&anchor)));
    ASSERT_TRUE(frame_.Create(nullptr, "status", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 500, 300}));
    // The 10 by 10 size is only a start: the layout pass at the end of SetUp stretches this child
    // down to the top of the bar.
    ASSERT_TRUE(view_.Create(CFrameWnd::FrameClass(), "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, &frame_, 0xE900));
    ASSERT_TRUE(bar_.Create(&frame_));
    // Array order is pane order, and the tests rely on it: 0 is the message pane, 1 the test pane,
    // 2 caps lock, 3 num lock.
    const UINT ids[] = {ID_SEPARATOR, ID_TEST_PANE, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};
    ASSERT_TRUE(bar_.SetIndicators(ids, 4));
    frame_.RecalcLayout();
  }
  // Child windows go before their frame, and the resource handle is put back last because it is
  // shared state that outlives the fixture.
  void TearDown() override {
    bar_.DestroyWindow();
    view_.DestroyWindow();
    frame_.DestroyWindow();
    AfxSetResourceHandle(previous_);
  }
  // Reads what the control shows, while GetPaneText reads the text the bar keeps for the pane; the
  // two differ for a disabled pane. SB_GETTEXTA carries no buffer size, so pane texts here must
  // fit in 128 bytes.
  std::string ControlText(int part) const {
    char text[128]{};
    bar_.SendMessage(SB_GETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
    return text;
  }

  StatusFrame frame_;
  CWnd view_;
  CStatusBar bar_;
  HINSTANCE previous_ = 0;
};

TEST_F(StatusBarTest, PanesTakeTheirTextsAndWidthsAndTheFirstStretches) {
  EXPECT_EQ(bar_.GetCount(), 4);
  EXPECT_EQ(bar_.CommandToIndex(ID_INDICATOR_NUM), 3);
  EXPECT_EQ(bar_.CommandToIndex(999), -1);
  EXPECT_STREQ(bar_.GetPaneText(2), "CAP");
  EXPECT_EQ(bar_.GetPaneStyle(0), static_cast<UINT>(SBPS_NOBORDERS | SBPS_STRETCH));

  bar_.SetPaneInfo(1, ID_TEST_PANE, SBPS_NORMAL, 110);
  // Starting style at 1 proves that GetPaneInfo writes it, since SBPS_NORMAL is 0.
  UINT id = 0, style = 1;
  int width = 0;
  bar_.GetPaneInfo(1, id, style, width);
  EXPECT_EQ(id, static_cast<UINT>(ID_TEST_PANE));
  EXPECT_EQ(style, static_cast<UINT>(SBPS_NORMAL));
  EXPECT_EQ(width, 110);

  RECT client{}, parts[4]{};
  bar_.GetClientRect(&client);
  for (int i = 0; i < 4; ++i) bar_.GetItemRect(i, &parts[i]);
  // The width given to SetPaneInfo leaves out the pane's borders, so 110 makes a rectangle 118
  // wide.
  EXPECT_EQ(parts[1].right - parts[1].left, 110 + 8);
  EXPECT_EQ(parts[3].right, client.right);
  EXPECT_EQ(parts[0].left, 0);
  EXPECT_LT(parts[0].right, parts[1].left);
  // The stretching pane follows the bar's width.
  const int before = parts[0].right;
  // The frame grows from 500 to 600 wide. The other panes keep their widths, so the first pane
  // gains the whole 100.
  frame_.MoveWindow(0, 0, 600, 300);
  bar_.GetItemRect(0, &parts[0]);
  EXPECT_EQ(parts[0].right, before + 100);

  EXPECT_FALSE(bar_.SetPaneText(7, "x"));
}

TEST_F(StatusBarTest, MessagePaneIsTheWindowTextAndPromptsComeFromStrings) {
  // Pane 0 and the window text are one text: set through the window, it must read the same from
  // the pane, the control and GetWindowText.
  bar_.SetWindowText("Working");
  EXPECT_STREQ(bar_.GetPaneText(0), "Working");
  EXPECT_EQ(ControlText(0), "Working");
  char text[32]{};
  bar_.GetWindowText(text, sizeof text);
  EXPECT_STREQ(text, "Working");

  frame_.SendMessage(WM_SETMESSAGESTRING, ID_TEST_DOC_COMMAND);
  EXPECT_STREQ(bar_.GetPaneText(0), "Runs the document's command");
  // A menu select with flags 0xFFFF and no menu handle is how Windows reports that the menu has
  // closed, so the frame goes back to its idle prompt.
  frame_.SendMessage(WM_MENUSELECT, MAKELONG(0, 0xFFFF), 0);
  EXPECT_STREQ(bar_.GetPaneText(0), "Ready");
}

TEST_F(StatusBarTest, ToolbarButtonsShowTheirPromptsAndToolTipsFromTheirStrings) {
  CToolBar tools;
  // CBRS_TOOLTIPS gives the bar the tooltip control asked for below; CBRS_FLYBY makes hovering
  // over a button show its prompt in the status bar.
  ASSERT_TRUE(tools.CreateEx(&frame_, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY));
  const UINT ids[] = {ID_TEST_DOC_COMMAND, ID_SEPARATOR, ID_TEST_PANE};
  ASSERT_TRUE(tools.SetButtons(ids, 3));
  frame_.RecalcLayout();
  EXPECT_NE(tools.SendMessage(TB_GETTOOLTIPS), 0);

  RECT first{}, gap{};
  tools.GetItemRect(0, &first);
  tools.GetItemRect(1, &gap);
  tools.SendMessage(WM_MOUSEMOVE, 0, MAKELONG(first.left + 2, first.top + 2));
  EXPECT_STREQ(bar_.GetPaneText(0), "Runs the document's command");
  // A separator has no command, so moving onto it brings the idle prompt back.
  tools.SendMessage(WM_MOUSEMOVE, 0, MAKELONG(gap.left + 1, gap.top + 2));
  EXPECT_STREQ(bar_.GetPaneText(0), "Ready");
  // Leaving the bar from a button: its timer finds the mouse elsewhere.
  tools.SendMessage(WM_MOUSEMOVE, 0, MAKELONG(first.left + 2, first.top + 2));
  EXPECT_STREQ(bar_.GetPaneText(0), "Runs the document's command");
  RECT viewPlace{};
  view_.GetWindowRect(&viewPlace);
  // Moving the cursor sends the toolbar no message here, so the prompt can only change when the
  // timer handler looks at the cursor's position. The timer message is sent by hand instead of
  // being waited for.
  SetCursorPos(viewPlace.left + 20, viewPlace.top + 20);
  tools.SendMessage(WM_TIMER, CToolBar::kFlyByTimer);
  EXPECT_STREQ(bar_.GetPaneText(0), "Ready");

  struct Case {
    UINT id;
    const char* tip;
  } cases[] = {{ID_TEST_DOC_COMMAND, "Document Command"}, {ID_TEST_PANE, ""}, {999, ""}};
  // Builds the request a tooltip control sends, with the command id in idFrom. An id without a tip
  // must still give a text, an empty one, not a null pointer.
  for (const Case& c : cases) {
    NMTTDISPINFOA info{};
    info.hdr.hwndFrom = static_cast<HWND>(tools.SendMessage(TB_GETTOOLTIPS));
    info.hdr.idFrom = c.id;
    info.hdr.code = static_cast<UINT>(TTN_GETDISPINFOA);
    frame_.SendMessage(WM_NOTIFY, c.id, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_STREQ(info.lpszText, c.tip) << c.id;
  }
  tools.DestroyWindow();
}

TEST_F(StatusBarTest, IdleUpdatesAskTheFrameAndDisabledPanesShowNothing) {
  bar_.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_EQ(ControlText(1), "B7");
  // The low bit of GetKeyState is the toggle state. The expectations follow the real caps lock
  // key, so the test holds whether it is on or off.
  const bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
  EXPECT_EQ(ControlText(2), caps ? "CAP" : "");
  EXPECT_EQ((bar_.GetPaneStyle(2) & SBPS_DISABLED) != 0, !caps);
  // The text stays with the pane for when it is enabled again.
  EXPECT_STREQ(bar_.GetPaneText(2), "CAP");
  // A style without SBPS_DISABLED puts the kept text back into the control, whatever the key's
  // state.
  bar_.SetPaneStyle(2, SBPS_NORMAL);
  EXPECT_EQ(ControlText(2), "CAP");
}

TEST_F(StatusBarTest, DocksAtTheBottomAndTheViewMenuHidesIt) {
  RECT client{}, bar{}, view{};
  frame_.GetClientRect(&client);
  bar_.GetWindowRect(&bar);
  view_.GetWindowRect(&view);
  // Window rectangles are in screen coordinates; both are converted before being compared with the
  // frame's client area.
  frame_.ScreenToClient(&bar);
  frame_.ScreenToClient(&view);
  EXPECT_EQ(bar.bottom, client.bottom);
  EXPECT_EQ(bar.bottom - bar.top, bar_.CalcFixedLayout(TRUE, TRUE).cy);
  EXPECT_EQ(view.bottom, bar.top);

  // Takes the place of a menu item: SetCheck records the value, with -1 meaning none was given,
  // and Enable only notes that it was called because no menu or control stands behind the probe.
  struct Probe : CCmdUI {
    int checked = -1;
    void SetCheck(int check) override { checked = check; }
    void Enable(BOOL) override { m_bEnableChanged = TRUE; }
  } probe;
  probe.m_nID = ID_VIEW_STATUS_BAR;
  probe.DoUpdate(&frame_, TRUE);
  EXPECT_EQ(probe.checked, 1);

  // The command toggles the bar and lays the frame out again in the same call, so the view already
  // reaches the client area's bottom when it is measured.
  frame_.SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
  EXPECT_FALSE(bar_.IsVisible());
  view_.GetWindowRect(&view);
  frame_.ScreenToClient(&view);
  EXPECT_EQ(view.bottom, client.bottom);
  probe.DoUpdate(&frame_, TRUE);
  EXPECT_EQ(probe.checked, 0);
  frame_.SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
  EXPECT_TRUE(bar_.IsVisible());
}

// Answers the test pane before the frame does, while it is the active view.
class ActivePaneView : public CView {
 protected:
  afx_msg void OnUpdatePane(CCmdUI* ui) { ui->SetText("V1"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ActivePaneView, CView)
  ON_UPDATE_COMMAND_UI(ID_TEST_PANE, OnUpdatePane)
END_MESSAGE_MAP()

TEST_F(StatusBarTest, IdleUpdatesFollowTheRouteToTheHandlerThatAnswers) {
  auto* pane = new ActivePaneView;  // deletes itself when its window goes
  pane->m_bAutoDelete = TRUE;
  // Being a child of the frame does not put the view on the command route; the first pass still
  // gets the frame's "B7". Only SetActiveView does.
  ASSERT_TRUE(pane->Create(nullptr, nullptr, WS_CHILD, RECT{0, 0, 10, 10}, &frame_, 1, nullptr));
  bar_.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_EQ(ControlText(1), "B7");
  frame_.SetActiveView(pane, FALSE);
  bar_.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_EQ(ControlText(1), "V1");
  frame_.SetActiveView(nullptr, FALSE);
  bar_.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_EQ(ControlText(1), "B7");
  pane->DestroyWindow();

  // A pane given the command later is asked for it.
  UINT id = 0, style = 0;
  int width = 0;
  bar_.GetPaneInfo(3, id, style, width);
  // This pass asks pane 3 under its old id first, so the next one shows that the new id replaces
  // whatever was settled for the old.
  bar_.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  bar_.SetPaneInfo(3, ID_TEST_PANE, SBPS_NORMAL, width);
  bar_.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_EQ(ControlText(3), "B7");
}

}  // namespace

TEST_F(StatusBarTest, TheMessagePaneStartsWithTheIdlePrompt) {
  // The frame asks for its idle prompt when it is made; the bar made after
  // it shows the prompt once the queue has run.
  MSG msg;
  while (::PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
  EXPECT_EQ(ControlText(0), "Ready");
}
