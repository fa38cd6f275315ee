// Control bars: toolbar buttons by command, style words, idle updates from
// the frame's handlers, wrapping for a width, and bars docked along the
// frame's sides around its view.
#include <platform/afx/control_bars.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/win_app.h>
#include <platform/gdi.h>

#include <gtest/gtest.h>

namespace {

// Drives a toolbar of six items on a live frame and reads the results back as button styles,
// rectangles and counters. Commands and idle updates sent to the bar go on to the frame's message
// map, and the handlers' answers show up in the buttons. Layout calls also set or clear the
// buttons' wrapped flags, so their order within a test matters. The sizes expected throughout come
// from buttons of 23 by 22 pixels and a separator 8 pixels wide.
constexpr UINT kOpen = 100, kSave = 101, kBold = 102, kMixed = 103, kOrphan = 104, kList = 105;

// Leaves gaps on purpose in its map: kOpen has a command but no update handler, kOrphan has
// neither, and kList answers only a changed selection.
class Frame : public CFrameWnd {
 public:
  int opens = 0;
  int choices = 0;

 protected:
  afx_msg void OnOpen() { ++opens; }
  afx_msg void OnListChosen() { ++choices; }
  afx_msg void OnUpdateSave(CCmdUI* ui) { ui->Enable(FALSE); }
  afx_msg void OnUpdateBold(CCmdUI* ui) { ui->SetCheck(1); }
  // The value 2 stands for neither checked nor unchecked, and shows as TBBS_INDETERMINATE.
  afx_msg void OnUpdateMixed(CCmdUI* ui) { ui->SetCheck(2); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Frame, CFrameWnd)
  ON_COMMAND(kOpen, OnOpen)
  ON_CONTROL(CBN_SELCHANGE, kList, OnListChosen)
  ON_UPDATE_COMMAND_UI(kSave, OnUpdateSave)
  ON_UPDATE_COMMAND_UI(kBold, OnUpdateBold)
  ON_UPDATE_COMMAND_UI(kMixed, OnUpdateMixed)
END_MESSAGE_MAP()

class ControlBarsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame_.Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}));
    ASSERT_TRUE(bar_.Create(&frame_));
    // The order fixes the indexes the tests use: Open 0, Save 1, the separator 2, Bold 3, Mixed 4
    // and Orphan 5.
    const UINT ids[] = {kOpen, kSave, ID_SEPARATOR, kBold, kMixed, kOrphan};
    ASSERT_TRUE(bar_.SetButtons(ids, 6));
  }
  void TearDown() override {
    bar_.DestroyWindow();
    frame_.DestroyWindow();
  }
  Frame frame_;
  CToolBar bar_;
};

TEST_F(ControlBarsTest, ButtonsByCommandAndTheirRectangles) {
  EXPECT_EQ(bar_.GetCount(), 6);
  EXPECT_EQ(bar_.CommandToIndex(kBold), 3);
  // An id that no button has gives -1, not an error.
  EXPECT_EQ(bar_.CommandToIndex(999), -1);
  EXPECT_EQ(bar_.GetItemID(1), kSave);
  EXPECT_EQ(bar_.GetButtonStyle(2), static_cast<UINT>(TBBS_SEPARATOR));
  EXPECT_EQ(bar_.GetButtonStyle(0), static_cast<UINT>(TBBS_BUTTON));
  UINT id = 0, style = 0;
  int image = -1;
  // Open and Save have images 0 and 1, the separator is skipped, and Bold has 2, so the button at
  // index 4 has image 3.
  bar_.GetButtonInfo(4, id, style, image);
  EXPECT_EQ(id, kMixed);
  EXPECT_EQ(image, 3);  // separators take no image
  RECT first{}, second{};
  bar_.GetItemRect(0, &first);
  bar_.GetItemRect(1, &second);
  EXPECT_EQ(first.right - first.left, 23);
  EXPECT_EQ(first.bottom - first.top, 22);
  EXPECT_EQ(second.left, first.right);
  char name[32]{};
  GetClassNameA(bar_.m_hWnd, name, sizeof name);
  EXPECT_STREQ(name, TOOLBARCLASSNAMEA);
}

TEST_F(ControlBarsTest, HelpHitTestNamesTheButtonsCommand) {
  RECT save{}, separator{};
  bar_.GetItemRect(1, &save);
  bar_.GetItemRect(2, &separator);
  // The point is in the bar's client coordinates. Over a button the answer is the command's help
  // id; over the separator or past the last button it is 0.
  EXPECT_EQ(bar_.SendMessage(WM_HELPHITTEST, 0, MAKELONG(save.left + 2, save.top + 2)),
            static_cast<LRESULT>(HID_BASE_COMMAND + kSave));
  EXPECT_EQ(bar_.SendMessage(WM_HELPHITTEST, 0, MAKELONG(separator.left + 1, separator.top + 2)), 0);
  EXPECT_EQ(bar_.SendMessage(WM_HELPHITTEST, 0, MAKELONG(2000, 2)), 0);
}

// A combo box on the bar tells the bar, its parent: the frame that owns the
// bar acts on it, as on a list of the Slide bar.
TEST_F(ControlBarsTest, AControlOnTheBarReachesTheFrame) {
  CComboBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, RECT{0, 0, 60, 120}, &bar_, kList));
  // Sent by hand as the combo box would send it to its parent, with the notification in the high
  // word.
  bar_.SendMessage(WM_COMMAND, MAKELONG(kList, CBN_SELCHANGE), static_cast<LPARAM>(list.m_hWnd));
  EXPECT_EQ(frame_.choices, 1);
  // A notice the frame does not handle goes nowhere else.
  EXPECT_EQ(bar_.SendMessage(WM_COMMAND, MAKELONG(kList, CBN_DROPDOWN), static_cast<LPARAM>(list.m_hWnd)), 0);
  EXPECT_EQ(frame_.choices, 1);
  EXPECT_EQ(frame_.opens, 0);
}

TEST_F(ControlBarsTest, StyleWordsFoldStateWithDisabledInverted) {
  // The toolbar control keeps an enabled bit while the style word has a disabled one, so setting
  // TBBS_DISABLED must clear the control's bit.
  bar_.SetButtonStyle(0, TBBS_BUTTON | TBBS_DISABLED);
  EXPECT_FALSE(bar_.SendMessage(TB_ISBUTTONENABLED, kOpen));
  EXPECT_EQ(bar_.GetButtonStyle(0), static_cast<UINT>(TBBS_DISABLED));
  // The whole word is replaced, so leaving out TBBS_DISABLED enables the button again.
  bar_.SetButtonStyle(0, TBBS_CHECKBOX | TBBS_CHECKED);
  EXPECT_TRUE(bar_.SendMessage(TB_ISBUTTONENABLED, kOpen));
  EXPECT_TRUE(bar_.SendMessage(TB_ISBUTTONCHECKED, kOpen));
}

TEST_F(ControlBarsTest, IdleUpdatesAskTheFrame) {
  // TRUE disables buttons whose command nobody handles. Open stays enabled because it has a
  // command handler, even without an update handler.
  bar_.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_EQ(bar_.GetButtonStyle(0) & TBBS_DISABLED, 0u);  // has a handler
  EXPECT_NE(bar_.GetButtonStyle(1) & TBBS_DISABLED, 0u);
  EXPECT_NE(bar_.GetButtonStyle(3) & TBBS_CHECKED, 0u);
  EXPECT_NE(bar_.GetButtonStyle(4) & TBBS_INDETERMINATE, 0u);
  EXPECT_NE(bar_.GetButtonStyle(5) & TBBS_DISABLED, 0u);  // no handler at all

  // Through the program's idle pass, as the message loop runs it.
  CWinApp app;
  // The idle pass finds the frame through this pointer. It is cleared afterwards because the frame
  // belongs to the fixture, not to this local application object.
  app.m_pMainWnd = &frame_;
  // Enables Save again, so that only the idle pass can be what disables it.
  bar_.SetButtonStyle(1, TBBS_BUTTON);
  app.OnIdle(0);
  EXPECT_NE(bar_.GetButtonStyle(1) & TBBS_DISABLED, 0u);
  app.m_pMainWnd = nullptr;

  // A hidden bar is left alone.
  bar_.SetButtonStyle(1, TBBS_BUTTON);
  bar_.ShowWindow(SW_HIDE);
  bar_.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_EQ(bar_.GetButtonStyle(1) & TBBS_DISABLED, 0u);
}

TEST_F(ControlBarsTest, DynamicLayoutWrapsAtSeparatorsWhereItCan) {
  // 23 + 23 + 8 + 23 + 23 + 23: a width of 60 breaks at the separator,
  // then after two more buttons; the separator ending a row adds no width
  // but its own 8 pixels down the bar, between the rows.
  const CSize wrapped = bar_.CalcDynamicLayout(60, LM_HORZ);
  // The flag sits on the last item of a row: the separator ends the first row and button 4 the
  // second, leaving button 5 alone in the third.
  EXPECT_NE(bar_.GetButtonStyle(2) & TBBS_WRAPPED, 0u);
  EXPECT_NE(bar_.GetButtonStyle(4) & TBBS_WRAPPED, 0u);
  EXPECT_EQ(wrapped.cy, 3 * 22 + 8);
  EXPECT_EQ(wrapped.cx, 23 + 23);

  // The fixed layout undoes the wrapping, so the width is that of one row: 5 * 23 + 8 = 123.
  const CSize row = bar_.CalcFixedLayout(FALSE, TRUE);
  EXPECT_EQ(row, CSize(5 * 23 + 8, 22));
  EXPECT_EQ(bar_.GetButtonStyle(2) & TBBS_WRAPPED, 0u);
  // With stretching asked for, the length is a very large value and only the height is the bar's
  // own.
  EXPECT_EQ(bar_.CalcFixedLayout(TRUE, TRUE), CSize(32767, 22));
  const CSize column = bar_.CalcFixedLayout(FALSE, FALSE);
  EXPECT_EQ(column.cx, 23);

  // LM_LENGTHY makes the number a height instead of a width: the bar may be at most 44 pixels, two
  // rows, tall.
  const CSize tall = bar_.CalcDynamicLayout(2 * 22, LM_HORZ | LM_LENGTHY);
  EXPECT_LE(tall.cy, 2 * 22);
}

TEST_F(ControlBarsTest, AColumnGivesItsSeparatorTheGapDownTheBar) {
  // Docked on a side: one button a row, the separator a gap across the
  // column between Save and Bold, as wide as the buttons and as tall as it
  // is wide in a row.
  const CSize column = bar_.CalcFixedLayout(FALSE, FALSE);
  // Each button adds 22 down the column, but the separator at index 2 only 8, from 44 to 52, so
  // Bold starts at 52.
  const RECT want[] = {{0, 0, 23, 22},   {0, 22, 23, 44},   {0, 44, 23, 52},
                       {0, 52, 23, 74},  {0, 74, 23, 96},   {0, 96, 23, 118}};
  for (int i = 0; i < 6; ++i) {
    RECT r{};
    bar_.GetItemRect(i, &r);
    EXPECT_TRUE(::EqualRect(&r, &want[i])) << i << ": " << r.left << "," << r.top << " " << r.right << "," << r.bottom;
  }
  EXPECT_EQ(column, CSize(23, 5 * 22 + 8));
  // The first point lies in the gap between 44 and 52, where the negative answer marks a
  // separator; the second lies in Bold, between 52 and 74.
  POINT gap{10, 48}, bold{10, 60};
  EXPECT_EQ(bar_.SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&gap)), -3) << "the gap is the separator's";
  EXPECT_EQ(bar_.SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&bold)), 3);
}

TEST_F(ControlBarsTest, AHiddenButtonEndsNoRowOfAColumn) {
  // Buttons 0, 1, the separator 2, then 3, 4 and 5; 4 hidden between 3 and 5.
  bar_.SetButtonStyle(4, bar_.GetButtonStyle(4) | TBBS_HIDDEN);
  const CSize column = bar_.CalcFixedLayout(FALSE, FALSE);
  EXPECT_EQ(column.cx, 23);
  EXPECT_NE(bar_.GetButtonStyle(3) & TBBS_WRAPPED, 0u) << "the row ends after the button shown before 5";
  RECT three{}, five{};
  bar_.GetItemRect(3, &three);
  bar_.GetItemRect(5, &five);
  EXPECT_GT(five.top, three.top);
  EXPECT_EQ(five.left, three.left);
}

TEST_F(ControlBarsTest, BarsDockAlongTheSidesAroundTheView) {
  CWnd view;
  // The pane id marks the child that gets the space left over by the bars.
  ASSERT_TRUE(view.Create("STATIC", "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, &frame_, AFX_IDW_PANE_FIRST));
  CToolBar side;
  // This bar is never given to DockControlBar; its CBRS_LEFT style alone puts it on the left.
  ASSERT_TRUE(side.Create(&frame_, WS_CHILD | WS_VISIBLE | CBRS_LEFT, AFX_IDW_TOOLBAR + 1));
  const UINT ids[] = {kOpen, kSave};
  side.SetButtons(ids, 2);
  frame_.EnableDocking(CBRS_ALIGN_ANY);
  frame_.DockControlBar(&bar_, AFX_IDW_DOCKBAR_BOTTOM);
  frame_.RecalcLayout();

  RECT client{}, bottom{}, left{}, pane{};
  frame_.GetClientRect(&client);
  const auto placed = [&](CWnd& w, RECT& r) {
    w.GetWindowRect(&r);
    frame_.ScreenToClient(&r);
  };
  placed(bar_, bottom);
  placed(side, left);
  placed(view, pane);
  EXPECT_EQ(bottom.bottom, client.bottom);
  EXPECT_EQ(bottom.bottom - bottom.top, 22);
  // The client area starts at 0, so its right edge is also its width.
  EXPECT_EQ(bottom.right - bottom.left, client.right);
  EXPECT_EQ(left.left, 0);
  EXPECT_EQ(left.right, 23);
  // The bottom bar spans the whole width, and the side bar stops above it; the view then takes
  // what both leave.
  EXPECT_EQ(left.bottom, bottom.top);
  EXPECT_EQ(pane.left, 23);
  EXPECT_EQ(pane.bottom, bottom.top);
  EXPECT_EQ(pane.right, client.right);
  EXPECT_EQ(pane.top, 0);
  // Both windows belong to local objects and must go before the fixture's frame.
  side.DestroyWindow();
  view.DestroyWindow();
}

TEST_F(ControlBarsTest, DockingPicksASideBothAllow) {
  // The bar accepts each side but the frame only the right, so with no dock bar named the right is
  // chosen.
  bar_.SetBarStyle(CBRS_ALIGN_ANY);
  frame_.EnableDocking(CBRS_ALIGN_RIGHT);
  frame_.DockControlBar(&bar_);
  EXPECT_EQ(bar_.GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_RIGHT));
  EXPECT_FALSE(bar_.IsHorizontal());
  EXPECT_EQ(bar_.m_pDockSite, &frame_);
  RECT client{}, placed{};
  frame_.GetClientRect(&client);
  bar_.GetWindowRect(&placed);
  frame_.ScreenToClient(&placed);
  EXPECT_EQ(placed.right, client.right);
  EXPECT_EQ(placed.right - placed.left, 23);

  // No side in common: the bar stays where it is.
  bar_.SetBarStyle(CBRS_ALIGN_RIGHT);
  frame_.EnableDocking(CBRS_ALIGN_TOP);
  frame_.DockControlBar(&bar_);
  EXPECT_EQ(bar_.GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_RIGHT));
}

TEST_F(ControlBarsTest, PlainBarsUseTheirOwnClass) {
  class Empty : public CControlBar {
   public:
    // Does nothing, so idle updates change nothing on this bar.
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
  } plain;
  ASSERT_TRUE(plain.Create(&frame_, WS_VISIBLE | CBRS_TOP, 0xE801));
  char name[32]{};
  GetClassNameA(plain.m_hWnd, name, sizeof name);
  EXPECT_STREQ(name, "AfxControlBar");
  // The bar's style word holds only the CBRS bits, while the window's own style must not carry the
  // alignment bits.
  EXPECT_EQ(plain.GetBarStyle(), static_cast<DWORD>(CBRS_TOP));
  EXPECT_EQ(plain.GetStyle() & CBRS_ALIGN_ANY, 0u);
  EXPECT_EQ(plain.GetTargetFrame(), &frame_);
  plain.DestroyWindow();
}

TEST_F(ControlBarsTest, ImagesComeFromTheBitmapStrip) {
  // Two 16 x 15 images: red, then blue, on the button face.
  HDC screen = GetDC(0);
  HBITMAP strip = CreateCompatibleBitmap(screen, 32, 15);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, strip);
  // Each coloured patch sits 4 pixels inside its 16-pixel image, the blue one starting at 16 + 4 =
  // 20, so the centre of each image has a clear colour.
  RECT all{0, 0, 32, 15}, red{4, 4, 12, 11}, blue{20, 4, 28, 11};
  FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
  HBRUSH r = CreateSolidBrush(RGB(255, 0, 0)), b = CreateSolidBrush(RGB(0, 0, 255));
  FillRect(dc, &red, r);
  FillRect(dc, &blue, b);
  // The bitmap must leave this DC before the bar uses it, as a bitmap can be selected into only
  // one DC at a time.
  SelectObject(dc, old);
  DeleteObject(r);
  DeleteObject(b);
  DeleteDC(dc);
  ReleaseDC(0, screen);
  ASSERT_TRUE(bar_.SetBitmap(strip));
  frame_.RecalcLayout();
  // Paints at once, so that GetPixel below reads a finished bar.
  bar_.UpdateWindow();
  RECT second{};
  bar_.GetItemRect(1, &second);
  HDC bar_dc = GetDC(bar_.m_hWnd);
  // The button's centre falls inside the patch. The button at index 1 must show the second image,
  // blue, and the one at index 0 the first, red.
  const int cx = (second.left + second.right) / 2, cy = (second.top + second.bottom) / 2;
  EXPECT_EQ(GetPixel(bar_dc, cx, cy), RGB(0, 0, 255));
  RECT first{};
  bar_.GetItemRect(0, &first);
  EXPECT_EQ(GetPixel(bar_dc, (first.left + first.right) / 2, (first.top + first.bottom) / 2), RGB(255, 0, 0));
  ReleaseDC(bar_.m_hWnd, bar_dc);
}

}  // namespace
