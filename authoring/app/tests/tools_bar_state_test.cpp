// The Tools bar of the running program with the slide editors, headless:
// the current tool's button shows pressed, the Path tool is greyed until
// something that can become a path is selected, and a view without tools
// hides the bar; the print-master view's tools; the bar's picture at start.
// Delete through the program's loop: typed in the zoom box it stays there,
// in the slide editor it clears the selected item.
#include <platform/afx/control_bars.h>
#include <platform/display.h>
#include <qnden50/editing.h>
#include <qnden50/objects.h>
#include <unistd.h>

#include <qndtest/outside_tools.h>

#include <filesystem>
#include <string>

#include "app_fixture.h"
#include "frame/slide_bar.h"
#include "objects/walk_helpers.h"
#include "editor/slide_edit_view.h"
#include "editor/tool_host.h"
#include "shell/standin_views.h"
#include "shell/tools_bar_layout.h"

namespace {

using qndtest_app::AppTest;

class ToolsBarStateTest : public AppTest {
 protected:
  void SetUp() override {
    bxUseSlideEditViews();
    AppTest::SetUp();
    ASSERT_TRUE(Start());
    ASSERT_NE(Frame(), nullptr);
    Idle();
  }
  void TearDown() override {
    AppTest::TearDown();
    for (int index : {BX_VIEW_SLIDE, BX_VIEW_MASTER, BX_VIEW_PRINT_MASTER}) bxSetFixedViewClass(index, nullptr);
  }
  bxCMainWnd* Frame() { return dynamic_cast<bxCMainWnd*>(app->m_pMainWnd); }
  bxCQndTabView* Tabs() { return dynamic_cast<bxCQndTabView*>(Frame()->GetActiveView()); }
  bxCSlideEditView* Editor() { return dynamic_cast<bxCSlideEditView*>(Tabs()->GetCurrentView()); }
  // The messages waiting, then the idle time in which the bars follow the view.
  void Idle() {
    MSG msg;
    while (::PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE) && app->PumpMessage()) {
    }
    app->OnIdle(0);
  }
  UINT Style(UINT tool) {
    bxCToolsBar& bar = Frame()->GetToolsBar();
    return bar.GetButtonStyle(bar.CommandToIndex(tool));
  }
  bool Pressed(UINT tool) { return (Style(tool) & TBBS_PRESSED) != 0; }
  bool Greyed(UINT tool) { return (Style(tool) & TBBS_DISABLED) != 0; }
  // The tools whose buttons show pressed.
  std::vector<UINT> PressedTools() {
    std::vector<UINT> pressed;
    for (const UINT tool : kToolsBarButtons)
      if (tool != ID_SEPARATOR && Pressed(tool)) pressed.push_back(tool);
    return pressed;
  }
  // The button's click: the command goes to the main window.
  void Click(UINT tool) {
    Frame()->SendMessage(WM_COMMAND, tool, 0);
    Idle();
  }
  qxObject* AddItem(DWORD type) {
    qxObject* item = nullptr;
    EXPECT_EQ(qxAddNewObject(Editor()->GetCurrentPage(), nullptr, type, &item), qxOK);
    return item;
  }
  void SelectAlone(qxObject* item) {
    ASSERT_EQ(qxSelect(Editor()->GetPort(), Editor()->GetCurrentPage(), item, 0), qxOK);
    Idle();
  }
};

TEST_F(ToolsBarStateTest, TheCurrentToolShowsPressed) {
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(PressedTools(), std::vector<UINT>{BX_TOOL_SELECT});
  Click(BX_TOOL_TEXT);
  EXPECT_EQ(Editor()->GetCurrentTool(), bxToolText);
  EXPECT_EQ(PressedTools(), std::vector<UINT>{BX_TOOL_TEXT});
  Click(BX_TOOL_SELECT);
  EXPECT_EQ(PressedTools(), std::vector<UINT>{BX_TOOL_SELECT});
}

TEST_F(ToolsBarStateTest, PathIsGreyedUntilWhatIsSelectedCanBecomeAPath) {
  ASSERT_NE(Editor(), nullptr);
  EXPECT_TRUE(Greyed(BX_TOOL_PATH));
  EXPECT_FALSE(Greyed(BX_TOOL_SELECT));
  EXPECT_FALSE(Greyed(BX_TOOL_CHART));
  EXPECT_FALSE(Greyed(BX_TOOL_SOUND));
  qxObject* sound = AddItem(qxItemType(qxKindSound));
  qxObject* rectangle = AddItem(qxItemType(qxKindRectangle));
  SelectAlone(rectangle);
  EXPECT_FALSE(Greyed(BX_TOOL_PATH));
  // A sound cannot become a path, so neither can a selection holding one.
  ASSERT_EQ(qxSelect(Editor()->GetPort(), Editor()->GetCurrentPage(), sound, 1), qxOK);
  Idle();
  EXPECT_TRUE(Greyed(BX_TOOL_PATH));
  SelectAlone(sound);
  EXPECT_TRUE(Greyed(BX_TOOL_PATH));
  ASSERT_EQ(qxSelect(Editor()->GetPort(), Editor()->GetCurrentPage(), nullptr, 3), qxOK);
  Idle();
  EXPECT_TRUE(Greyed(BX_TOOL_PATH));
}

// The print-master view has its templates tool and neither paths, charts
// nor sounds, whatever is selected; a slide has no templates tool.
TEST_F(ToolsBarStateTest, ThePrintMasterViewGreysWhatPrintMastersCannotHold) {
  ASSERT_NE(Editor(), nullptr);
  EXPECT_TRUE(Greyed(BX_TOOL_PRINT_MASTER));
  const qxPlacement last{0, nullptr, 0, 1, "Handouts"};
  qxObject* page = nullptr;
  ASSERT_EQ(qxAddNewObject(Doc()->GetPresentation(), &last, qxTypePrintMaster, &page), qxOK);
  ASSERT_TRUE(Tabs()->SwitchView(BX_MODE_SLIDE, BX_LAYER_PRINT_MASTERS));
  Idle();
  ASSERT_NE(Editor(), nullptr);
  ASSERT_EQ(qxSelect(Editor()->GetPort(), Doc()->GetPresentation(), page, 0), qxOK);
  SelectAlone(AddItem(qxItemType(qxKindRectangle)));
  EXPECT_TRUE(Greyed(BX_TOOL_PATH));
  EXPECT_TRUE(Greyed(BX_TOOL_CHART));
  EXPECT_TRUE(Greyed(BX_TOOL_SOUND));
  EXPECT_FALSE(Greyed(BX_TOOL_PRINT_MASTER));
  EXPECT_FALSE(Greyed(BX_TOOL_TEXT));
  EXPECT_EQ(PressedTools(), std::vector<UINT>{BX_TOOL_SELECT});
}

// Select pressed, Path greyed with nothing selected, 3D text greyed without
// the 3D program, the rest ready.
TEST_F(ToolsBarStateTest, TheBarAtStartLooksAsReviewed) {
  QND_REQUIRE_PROGRAMS("convert", "compare");
  CWnd& bar = Frame()->GetToolsBar();
  ::RedrawWindow(bar.m_hWnd, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  const std::string shot = PathOf(std::to_string(getpid()) + "_tools_bar_editor.png");
  ASSERT_TRUE(platform::display::SaveWindowPng(bar.m_hWnd, shot));
  EXPECT_EQ(qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/tools_bar_editor.png"), "0");
}

// The outline and the sorter have no tools and the bar goes away with
// them; back in the slide view it shows the tool still current there.
TEST_F(ToolsBarStateTest, TheBarComesBackWithTheSlideViewsTool) {
  ASSERT_NE(Editor(), nullptr);
  Click(BX_TOOL_TEXT);
  for (const int mode : {BX_MODE_OUTLINE, BX_MODE_SORTER}) {
    SCOPED_TRACE(mode);
    ASSERT_TRUE(Tabs()->SwitchView(mode, -1));
    Idle();
    EXPECT_FALSE(Frame()->GetToolsBar().IsVisible());
  }
  ASSERT_TRUE(Tabs()->SwitchView(BX_MODE_SLIDE, -1));
  Idle();
  ASSERT_NE(Editor(), nullptr);
  EXPECT_TRUE(Frame()->GetToolsBar().IsVisible());
  EXPECT_EQ(PressedTools(), std::vector<UINT>{BX_TOOL_TEXT});
}

TEST_F(ToolsBarStateTest, DeleteInTheZoomBoxLeavesTheSlideAndInTheEditorClearsTheSelection) {
  ASSERT_NE(Editor(), nullptr);
  qxObject* rectangle = AddItem(qxItemType(qxKindRectangle));
  SelectAlone(rectangle);
  const auto itemCount = [&] {
    LONG count = 0;
    bxCIterator walk;
    qxObject* item = nullptr;
    for (LONG s = FindFirstObject(Editor()->GetCurrentPage(), qxWalkTopItems, &walk, &item);
         s == qxOK && item != nullptr; s = qxGetNext(&walk, &item))
      ++count;
    return count;
  };
  const LONG before = itemCount();
  const auto typeDelete = [&](HWND focus) {
    ::SetFocus(focus);
    platform::display::InjectKey(VK_DELETE, true);
    platform::display::InjectKey(VK_DELETE, false);
    Idle();
  };
  const HWND zoomEdit = ::GetWindow(Frame()->GetSlideBar().GetZoomList().m_hWnd, GW_CHILD);
  ASSERT_NE(zoomEdit, 0u);
  typeDelete(zoomEdit);
  EXPECT_EQ(itemCount(), before);
  typeDelete(Editor()->m_hWnd);
  EXPECT_EQ(itemCount(), before - 1);
}

}  // namespace
