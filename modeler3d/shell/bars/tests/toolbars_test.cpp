// The standard toolbar and the text ribbon made in a frame: their buttons,
// where the controls sit in them, the zoom box's state while busy.
#include "shell/bars/main_toolbar.h"
#include "shell/bars/text_ribbon_bar.h"

#include <qndtest/outside_tools.h>

#include <cmath>
#include <cstdlib>

#include "bars_fixture.h"
#include "images/scene_context.h"

namespace {

using namespace barstest;

// The rectangle of a bar item in the bar's client coordinates.
CRect ItemRect(CToolBar& bar, int index) {
  CRect r;
  bar.GetItemRect(index, &r);
  return r;
}

// The child's rectangle moved from screen to bar client coordinates, so that it can be compared
// directly with ItemRect.
CRect ChildRect(CWnd& bar, CWnd& child) {
  CRect r;
  child.GetWindowRect(&r);
  bar.ScreenToClient(&r);
  return r;
}

// The controls sit over separator items that only reserve their space, so the test checks both the
// item's style and width and the position of the child window above it.
TEST_F(BarsTest, TheStandardToolbarHoldsItsButtonsAndTheZoomBox) {
  MainToolBar bar;
  ASSERT_EQ(bar.Create(&frame), 1);
  links.box = &bar.GetZoomBox();
  EXPECT_EQ(bar.GetDlgCtrlID(), 59392);
  ASSERT_EQ(bar.GetCount(), 28);
  EXPECT_EQ(bar.GetItemID(0), 57600u);
  EXPECT_EQ(bar.GetItemID(13), 32837u);
  EXPECT_EQ(bar.GetItemID(27), 57669u);
  // An ordinary button's width is the unit for the controls: the three held buttons are one wide,
  // the zoom box two and a half, with the fraction dropped. A width of 23 would give 57.
  const int width = ItemRect(bar, 0).Width();
  const struct {
    int index;
    CWnd& button;
    UINT id;
  } held[] = {{8, bar.GetBackgroundButton(), 40030},
              {9, bar.GetColorButton(), 102},
              {16, bar.GetPreviewButton(), 40054}};
  for (const auto& h : held) {
    EXPECT_TRUE(bar.GetButtonStyle(h.index) & TBBS_SEPARATOR) << h.index;
    EXPECT_EQ(ItemRect(bar, h.index).Width(), width) << h.index;
    EXPECT_EQ(ChildRect(bar, h.button).left, ItemRect(bar, h.index).left) << h.index;
    EXPECT_EQ(ChildRect(bar, h.button).Width(), width) << h.index;
    EXPECT_EQ(h.button.GetDlgCtrlID(), static_cast<int>(h.id)) << h.index;
  }
  ZoomComboBox& zoom = bar.GetZoomBox();
  EXPECT_EQ(zoom.GetDlgCtrlID(), 40047);
  EXPECT_EQ(ChildRect(bar, zoom).left, ItemRect(bar, 19).left);
  EXPECT_EQ(ChildRect(bar, zoom).Width(), static_cast<int>(std::trunc(2.5 * width)));
  EXPECT_EQ(zoom.GetCount(), 8);
  // The first text comes from the view zoom of 1.0 that the fixture sets before the bar is made,
  // not from the links.
  EXPECT_EQ(Text(zoom.edit().GetSafeHwnd()), "100%");
}

TEST_F(BarsTest, TheZoomBoxInTheBarTakesTypedAndChosenZooms) {
  MainToolBar bar;
  ASSERT_EQ(bar.Create(&frame), 1);
  ZoomComboBox& zoom = bar.GetZoomBox();
  // Without this pointer the view's answer would never reach the field, since ShowZoomInBox asks
  // the links for the box.
  links.box = &zoom;
  const HWND edit = zoom.edit().GetSafeHwnd();
  ::SetFocus(edit);
  SetWindowTextA(edit, "");
  // Enter confirms "200"; the box adds the "%", the links take zoom 2.0 and write "200%" back.
  Type("200\r");
  EXPECT_EQ(Text(edit), "200%");
  EXPECT_DOUBLE_EQ(GetViewZoom(), 2.0);

  zoom.SetCurSel(zoom.FindStringExact(-1, "Fit To Window"));
  bar.SendMessage(WM_COMMAND, MAKELONG(kZoomBoxId, CBN_SELCHANGE), static_cast<LPARAM>(zoom.m_hWnd));
  Pump();
  EXPECT_EQ(links.calls.back(), "FocusModelView");
  EXPECT_EQ(Text(edit), "87%");
}

// The box follows the context's flag at each update, in both directions, so a finished job enables
// it again. MFC normally makes this call from idle processing; here the test makes it directly.
TEST_F(BarsTest, TheZoomBoxIsDisabledWhileBusy) {
  MainToolBar bar;
  ASSERT_EQ(bar.Create(&frame), 1);
  SceneContext context;
  bar.OnUpdateCmdUI(&frame, FALSE);
  EXPECT_TRUE(bar.GetZoomBox().IsWindowEnabled());
  context.rendererFlag = 1;
  bar.OnUpdateCmdUI(&frame, FALSE);
  EXPECT_FALSE(bar.GetZoomBox().IsWindowEnabled());
  context.rendererFlag = 0;
  bar.OnUpdateCmdUI(&frame, FALSE);
  EXPECT_TRUE(bar.GetZoomBox().IsWindowEnabled());
}

TEST_F(BarsTest, TheTextRibbonHoldsTheFaceListAndTheSizeBoxFilledByTheTextTool) {
  TextRibbonBar bar;
  ASSERT_EQ(bar.Create(&frame), 1);
  EXPECT_EQ(bar.GetDlgCtrlID(), 40013);
  ASSERT_EQ(bar.GetCount(), 6);
  EXPECT_EQ(bar.GetItemID(4), 6038u);
  EXPECT_EQ(bar.GetItemID(5), 6039u);
  // Items 0 and 2 are separators widened to the boxes' widths. The size box lines up with item 2
  // only if its position was read after item 0 had grown to 150.
  EXPECT_EQ(ItemRect(bar, 0).Width(), 150);
  EXPECT_EQ(ItemRect(bar, 2).Width(), 50);
  const CRect faces = ChildRect(bar, bar.GetFaceList());
  EXPECT_EQ(faces.left, ItemRect(bar, 0).left);
  EXPECT_EQ(faces.top, 3);
  EXPECT_EQ(faces.Width(), 150);
  const CRect sizes = ChildRect(bar, bar.GetSizeBox());
  EXPECT_EQ(sizes.left, ItemRect(bar, 2).left);
  EXPECT_EQ(sizes.Width(), 50);
  EXPECT_EQ(bar.GetFaceList().GetCount(), 2);
  CString face;
  // The face list is sorted, so the chosen face is read through the current selection rather than
  // at a fixed index.
  bar.GetFaceList().GetLBText(bar.GetFaceList().GetCurSel(), face);
  EXPECT_STREQ(face, "Arial");
  EXPECT_EQ(bar.GetSizeBox().minimum(), 8);
  EXPECT_EQ(bar.GetSizeBox().maximum(), 260);
  EXPECT_EQ(bar.GetSizeBox().last_text(), CString("12"));
}

// A choice updates the font without touching the focus, and closing the list moves the focus
// without a second font update.
TEST_F(BarsTest, AFaceChosenInTheRibbonRestylesTheTextAndTheClosedListGivesTheViewTheKeys) {
  TextRibbonBar bar;
  ASSERT_EQ(bar.Create(&frame), 1);
  CComboBox& faces = bar.GetFaceList();
  faces.SetCurSel(faces.FindStringExact(-1, "Times New Roman"));
  const struct {
    WORD notification;
    std::vector<std::string> calls;
  } cases[] = {{CBN_SELCHANGE, {"UpdateFont 0"}}, {CBN_CLOSEUP, {"FocusModelView"}}};
  for (const auto& c : cases) {
    links.calls.clear();
    // WM_COMMAND carries the notification in the high word and the control id in the low one:
    // CBN_SELCHANGE, which is 1, gives 65536 + 1001 = 66537.
    bar.SendMessage(WM_COMMAND, (c.notification << 16) | 1001, static_cast<LPARAM>(faces.m_hWnd));
    EXPECT_EQ(links.calls, c.calls) << c.notification;
  }
}

// Compares a picture of the docked bars with the stored one; a difference of "0" is the only pass.
TEST_F(BarsTest, TheDockedBarsMatchTheirGolden) {
  QND_REQUIRE_PROGRAMS("compare");
  MainToolBar bar;
  TextRibbonBar ribbon;
  ASSERT_EQ(bar.Create(&frame), 1);
  ASSERT_EQ(ribbon.Create(&frame), 1);
  frame.EnableDocking(CBRS_ALIGN_ANY);
  bar.EnableDocking(CBRS_ALIGN_ANY);
  ribbon.EnableDocking(CBRS_ALIGN_ANY);
  frame.DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
  frame.DockControlBar(&ribbon, AFX_IDW_DOCKBAR_TOP);
  frame.RecalcLayout();
  // Fixed, distinct colours make the two colour buttons easy to tell apart in the picture.
  bar.GetBackgroundButton().SetColor(RGB(0, 0, 255));
  bar.GetColorButton().SetColor(RGB(255, 0, 0));
  const char* tmp = std::getenv("QND_TEST_TMP");
  const std::string path = std::string(tmp ? tmp : "/tmp") + "/torvex_toolbars.png";
  Pump();
  // RDW_UPDATENOW paints the frame and its children before the call returns, so the picture is not
  // taken from a window still waiting for its paint messages.
  frame.RedrawWindow(nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  ASSERT_TRUE(platform::display::SaveWindowPng(frame.m_hWnd, path));
  EXPECT_EQ(qndtest::GoldenDifference(path, std::string(BARS_GOLDEN_DIR) + "/toolbars.png"), "0");
}

}  // namespace
