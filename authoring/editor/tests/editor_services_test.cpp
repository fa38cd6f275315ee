// What the editor does for its tools: the program's own cursors and the
// one-shot cursor, the keypad's modes from the keyboard's state, and the
// activation of OLE object items.
#include <platform/display.h>

#include "editor_fixture.h"

namespace qndtest_editor {
namespace {

TEST_F(EditorTest, OwnCursorsComeFromTheProgramAndShowOnce) {
  MakeTabView();
  bxCSlideEditView* view = Editor(BX_VIEW_SLIDE);
  const HCURSOR arrow = ::LoadCursorA(0, IDC_ARROW);
  std::vector<HCURSOR> shown;
  for (UINT id : {508u, 511u, 512u, 508u}) {
    SCOPED_TRACE(id);
    ::SetCursor(arrow);
    view->SetCursorById(id, TRUE);
    ASSERT_NE(::GetCursor(), arrow);
    ICONINFO info{};
    ASSERT_TRUE(::GetIconInfo(::GetCursor(), &info));
    EXPECT_EQ(info.xHotspot, 0u) << "the arrow's tip";
    EXPECT_EQ(info.yHotspot, 0u);
    ::DeleteObject(info.hbmMask);
    if (info.hbmColor) ::DeleteObject(info.hbmColor);
    shown.push_back(::GetCursor());
  }
  EXPECT_NE(shown[0], shown[1]);
  EXPECT_NE(shown[1], shown[2]);
  EXPECT_EQ(shown[3], shown[0]) << "loaded once";
  // Kept, not set: the next WM_SETCURSOR of the view's window shows it, once.
  ::SetCursor(arrow);
  view->SetCursorById(32515, FALSE);
  EXPECT_EQ(::GetCursor(), arrow);
  EXPECT_TRUE(view->SendMessage(WM_SETCURSOR, static_cast<WPARAM>(view->m_hWnd), MAKELONG(HTCLIENT, WM_MOUSEMOVE)));
  EXPECT_EQ(::GetCursor(), ::LoadCursorA(0, IDC_CROSS));
  ::SetCursor(arrow);
  view->SendMessage(WM_SETCURSOR, static_cast<WPARAM>(view->m_hWnd), MAKELONG(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_NE(::GetCursor(), ::LoadCursorA(0, IDC_CROSS));
}

TEST_F(EditorTest, TheKeypadModeFollowsThePlusAndMinusKeys) {
  MakeTabView();
  bxCSlideEditView* view = Editor(BX_VIEW_SLIDE);
  using platform::display::InjectKey;
  EXPECT_EQ(view->GetKeypadMode(), 0);
  InjectKey(VK_ADD, true);
  EXPECT_EQ(view->GetKeypadMode(), 1);
  InjectKey(VK_SUBTRACT, true);
  EXPECT_EQ(view->GetKeypadMode(), 1) << "plus first";
  InjectKey(VK_ADD, false);
  EXPECT_EQ(view->GetKeypadMode(), 2);
  InjectKey(VK_SUBTRACT, false);
  EXPECT_EQ(view->GetKeypadMode(), 0);
  EXPECT_EQ(view->GetLastKeypadMode(), 0);
  qndtest::PumpMessages();
}

TEST_F(EditorTest, AnItemWithoutAContainerItemIsNotActivated) {
  MakeTabView();
  bxCSlideEditView* view = Editor(BX_VIEW_SLIDE);
  qxObject* rectangle = AddRectangle(slide1, 0, 0, kInch, kInch, RGB(0, 0, 0));
  EXPECT_EQ(view->ActivateOleItem(rectangle), 0) << "no OLE record";
  qxObject* ole = AddItem(slide1, qxItemType(qxKindOle), kInch, kInch, kInch, kInch);
  ASSERT_NE(ole, nullptr);
  EXPECT_EQ(view->ActivateOleItem(ole), 0) << "a record without a container item of the document";
}

// The Tools bar's commands are the slide editor's: the buttons follow the
// shown view at the idle pass after each switch.
TEST_F(EditorTest, ToolButtonsFollowTheShownViewAtTheNextIdlePass) {
  MakeTabView();
  CToolBar bar;
  ASSERT_TRUE(bar.Create(&frame));
  // Select and Text, which apply whatever is selected.
  const UINT ids[] = {BX_ID_TOOL_FIRST, BX_ID_TOOL_FIRST + 2};
  ASSERT_TRUE(bar.SetButtons(ids, 2));
  const auto enabled = [&bar] {
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    return (bar.GetButtonStyle(0) & TBBS_DISABLED) == 0 && (bar.GetButtonStyle(1) & TBBS_DISABLED) == 0;
  };
  EXPECT_TRUE(enabled());
  EXPECT_TRUE(enabled());
  tab->SendMessage(WM_COMMAND, BX_ID_VIEW_MODE_FIRST + 1);  // Outline
  ASSERT_EQ(tab->GetCurrentView(), tab->GetViewAt(BX_VIEW_OUTLINE));
  EXPECT_FALSE(enabled());
  tab->SendMessage(WM_COMMAND, BX_ID_VIEW_MODE_FIRST);  // Slide
  ASSERT_EQ(tab->GetCurrentView(), tab->GetViewAt(BX_VIEW_SLIDE));
  EXPECT_TRUE(enabled());
  // With no active view the frame has no handler either.
  frame.SetActiveView(nullptr, FALSE);
  EXPECT_FALSE(enabled());
  bar.DestroyWindow();
}

}  // namespace
}  // namespace qndtest_editor
