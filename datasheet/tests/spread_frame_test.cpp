// The editor window's commands and its look, headless, without a run.
#include "frame/spread_frame.h"
#include "golden_sheet.h"
#include "library/spread_app.h"
#include "view/grid_geometry.h"

#include <platform/afx/win_app.h>
#include <platform/clipboard.h>
#include <platform/memory.h>
#include <platform/display.h>
#include <platform/shell.h>
#include <platform/user.h>
#include <platform/user/commdlg.h>
#include <platform/user/help.h>

#include <qndsh50/dshstrings.h>

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>
#include <qndtest/framework_windows.h>

namespace {

void Pump() { qndtest::PumpMessages(); }

std::vector<uint32_t>& Replots() {
  static std::vector<uint32_t> calls;
  return calls;
}

class SpreadFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::user::ClearMessageBoxRecord();
    Replots().clear();
    previous_ = dshApp().m_replot;
    dshApp().m_replot = [](uint32_t owner, uint32_t) { Replots().push_back(owner); };
    sheet_.m_layout.Reset(true);
    sheet_.m_dwOwner = 9;
  }
  void TearDown() override {
    if (frame_.m_hWnd) frame_.DestroyWindow();
    Pump();
    dshApp().m_replot = previous_;
  }
  void Open() {
    ASSERT_TRUE(frame_.CreateFrame(sheet_, 0));
    Pump();
  }
  std::string Text(int32_t row, int32_t column) {
    std::string text;
    sheet_.m_cells.GetCellText(row, column, text);
    return text;
  }

  bxCSheetModuleState state_;
  dshReplotCallback previous_ = nullptr;
  bxCSpreadsheetDoc sheet_;
  bxCSpreadFrame frame_;
};

}  // namespace

TEST_F(SpreadFrameTest, ClearAllAsksOnlyWhenRowsExist) {
  Open();
  frame_.RunCommand(57600);
  EXPECT_TRUE(platform::user::RecordedMessageBoxes().empty());
  sheet_.m_cells.SetCellText(0, 0, "x", 0, true);
  auto previous = platform::user::SetMessageBoxHandler([](const platform::user::MessageBoxRequest&) { return IDNO; });
  frame_.RunCommand(57600);
  EXPECT_EQ(Text(0, 0), "x");
  platform::user::SetMessageBoxHandler([](const platform::user::MessageBoxRequest& box) {
    EXPECT_EQ(box.text.rfind("This will clear the entire contents of this datasheet.", 0), 0u);
    return IDYES;
  });
  frame_.RunCommand(57600);
  EXPECT_EQ(sheet_.m_cells.RowCount(), 0);
  platform::user::SetMessageBoxHandler(previous);
}

TEST_F(SpreadFrameTest, ReplotAsksTheLayoutOnlyForAnAttachedChartThenCloses) {
  Open();
  sheet_.m_cells.SetCellText(0, 0, "1", 0, true);
  sheet_.m_cells.SetCellText(1, 0, "2", 0, true);
  sheet_.m_bChartAttached = 1;
  // The layout dialog is cancelled: the editor stays.
  const UINT_PTR timer = SetTimer(0, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
    if (const HWND layout = FindWindowA(nullptr, "Row and Column Layout")) PostMessageA(layout, WM_COMMAND, IDCANCEL, 0);
  });
  frame_.RunCommand(DSH_ID_REPLOT_CHARTS);
  KillTimer(0, timer);
  Pump();
  EXPECT_TRUE(IsWindow(frame_.m_hWnd));
  sheet_.m_bChartAttached = 0;
  frame_.RunCommand(DSH_ID_REPLOT_CHARTS);
  Pump();
  EXPECT_EQ(frame_.m_hWnd, 0u);
  EXPECT_EQ(dshApp().m_createChartAnswer, 0);
}

TEST_F(SpreadFrameTest, ADroppedFileIsOpenedIntoTheSheet) {
  bxCSpreadsheetDoc other;
  other.m_cells.SetCellText(2, 3, "dropped", 0, true);
  const std::string path = std::filesystem::temp_directory_path().string() + "/datasheet_drop_" +
                           std::to_string(::getpid()) + ".qds";
  ASSERT_EQ(other.SaveFile(path.c_str()), 0);
  Open();
  ASSERT_TRUE(platform::InjectDroppedFiles(frame_.View().m_hWnd, {path}, {5, 5}));
  Pump();
  EXPECT_EQ(Text(2, 3), "dropped");
  std::filesystem::remove(path);
}

TEST_F(SpreadFrameTest, CopyAndPasteThroughThePrivateFormatReplot) {
  Open();
  sheet_.m_cells.SetCellText(0, 0, "1", 0, true);
  sheet_.m_cells.SetCellText(0, 1, "2", 0, true);
  const bxCellRect range{0, 0, 1, 0};
  sheet_.SetSelection(&range);
  frame_.RunCommand(57634);
  const bxCellRect target{0, 4, 0, 4};
  sheet_.SetSelection(&target);
  frame_.RunCommand(57637);
  EXPECT_EQ(Text(4, 0), "1");
  EXPECT_EQ(Text(4, 1), "2");
  EXPECT_EQ(Replots(), (std::vector<uint32_t>{9}));
  // Cut empties the source.
  sheet_.SetSelection(&range);
  frame_.RunCommand(57635);
  EXPECT_EQ(Text(0, 0), "");
}

TEST_F(SpreadFrameTest, EditBoxKeysAcceptCancelAndIdleTheAccelerators) {
  Open();
  sheet_.m_cells.SetCellText(0, 0, "old", 0, true);
  const std::string typed = "new";
  frame_.StartEdit(&typed);
  EXPECT_EQ(frame_.m_bEditing, 1);
  // Ctrl+A would select all cells; while editing it stays in the box.
  MSG key{frame_.EditBox().m_hWnd, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
  EXPECT_FALSE(frame_.PreTranslate(key));
  MSG escape{frame_.EditBox().m_hWnd, WM_KEYUP, VK_ESCAPE, 0, 0, {0, 0}};
  EXPECT_TRUE(frame_.PreTranslate(escape));
  EXPECT_EQ(frame_.m_bEditing, 0);
  EXPECT_EQ(Text(0, 0), "old");
  char shown[32] = {};
  GetWindowTextA(frame_.EditBox().m_hWnd, shown, sizeof shown);
  EXPECT_STREQ(shown, "old");

  // F2, then Down moves the caret only; Enter stores.
  frame_.StartEdit(nullptr);
  frame_.EditBox().SetWindowText("");
  MSG down{frame_.EditBox().m_hWnd, WM_KEYDOWN, VK_DOWN, 0, 0, {0, 0}};
  EXPECT_FALSE(frame_.PreTranslate(down));
  EXPECT_EQ(Text(0, 0), "old");
  MSG enter{frame_.EditBox().m_hWnd, WM_KEYUP, VK_RETURN, 0, 0, {0, 0}};
  EXPECT_TRUE(frame_.PreTranslate(enter));
  EXPECT_EQ(sheet_.m_cells.FindCell(0, 0), nullptr);
  EXPECT_EQ(frame_.EditBox().SendMessage(EM_GETLIMITTEXT), static_cast<LRESULT>(200));
}

TEST_F(SpreadFrameTest, PanesOfATwoByTwoSplitShowTheirHeadersAndScrollTogether) {
  Open();
  frame_.MoveWindow(0, 0, 640, 480);
  CSplitterWnd& splitter = frame_.Splitter();
  ASSERT_TRUE(splitter.SplitRow(150));
  ASSERT_TRUE(splitter.SplitColumn(300));
  Pump();
  const bxCSpreadLayout& layout = sheet_.m_layout;
  struct Case {
    int row, column;
    bool rowHeader, columnHeader;
    bxVisibleRange visible;
  } cases[] = {
      // Columns of 70 px and rows of 20 px, a partly shown last one
      // counted: the left panes lose the 70 px row header, the top ones the
      // 20 px column header; the shared scroll bars lie beside the right
      // panes and under the bottom ones.
      {0, 0, true, true, {0, 0, 3, 6}},
      {0, 1, false, true, {0, 0, 4, 6}},
      {1, 0, true, false, {0, 0, 3, 9}},
      {1, 1, false, false, {0, 0, 4, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
    auto* pane = dynamic_cast<bxCSpreadView*>(splitter.GetPane(c.row, c.column));
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetSheet(), &sheet_);
    EXPECT_EQ(pane->Pane().headers, (bxPaneHeaders{c.rowHeader, c.columnHeader}));
    EXPECT_EQ(dshVisibleRange(pane->Pane(), layout), c.visible);
  }
  auto pane = [&](int row, int column) { return static_cast<bxCSpreadView*>(splitter.GetPane(row, column)); };
  // A column scroll moves the pane below too, a row scroll the pane beside.
  pane(0, 0)->SendMessage(WM_HSCROLL, SB_LINEDOWN);
  EXPECT_EQ(pane(0, 0)->Pane().firstVisibleColumn, 1);
  EXPECT_EQ(pane(1, 0)->Pane().firstVisibleColumn, 1);
  EXPECT_EQ(pane(0, 1)->Pane().firstVisibleColumn, 0);
  pane(1, 1)->SendMessage(WM_VSCROLL, MAKELONG(SB_THUMBPOSITION, 40));
  EXPECT_EQ(pane(1, 1)->Pane().firstVisibleRow, 40);
  EXPECT_EQ(pane(1, 0)->Pane().firstVisibleRow, 40);
  EXPECT_EQ(pane(0, 1)->Pane().firstVisibleRow, 0);
  // Keys that move past the pane's edge scroll its partners too.
  pane(0, 0)->MakeCellVisible(12, 30);
  EXPECT_EQ(pane(1, 0)->Pane().firstVisibleColumn, pane(0, 0)->Pane().firstVisibleColumn);
  EXPECT_EQ(pane(0, 1)->Pane().firstVisibleRow, pane(0, 0)->Pane().firstVisibleRow);
  EXPECT_GT(pane(0, 0)->Pane().firstVisibleColumn, 1);
  // A pane made later starts where the active pane is.
  splitter.DeleteColumn(1);
  pane(0, 0)->SetFocus();
  const int32_t shown = pane(0, 0)->Pane().firstVisibleColumn;
  ASSERT_TRUE(splitter.SplitColumn(300));
  EXPECT_EQ(pane(0, 1)->Pane().firstVisibleColumn, shown);
}

// With the mouse: the row split box at the top of the vertical bar drags a
// second row of grids out, and the shared bars scroll the grids beside them.
TEST_F(SpreadFrameTest, TheSplitBoxSplitsTheGridAndTheSharedBarsScrollIt) {
  using platform::display::Button;
  using platform::display::InjectMouse;
  Open();
  frame_.MoveWindow(0, 0, 640, 480);
  Pump();
  CSplitterWnd& splitter = frame_.Splitter();
  RECT client{};
  GetClientRect(splitter.m_hWnd, &client);
  const auto mouse = [&](int x, int y, Button button = Button::None, bool down = false) {
    POINT at{x, y};
    ClientToScreen(splitter.m_hWnd, &at);
    InjectMouse(at.x, at.y, button, down);
    Pump();
  };
  const int barX = client.right - GetSystemMetrics(SM_CXVSCROLL) / 2;
  mouse(barX, 3);
  mouse(barX, 3, Button::Left, true);
  mouse(barX, 80);
  mouse(barX, 160);
  mouse(barX, 160, Button::Left, false);
  ASSERT_EQ(splitter.GetRowCount(), 2);
  auto pane = [&](int row) { return dynamic_cast<bxCSpreadView*>(splitter.GetPane(row, 0)); };
  ASSERT_NE(pane(1), nullptr);
  EXPECT_EQ(pane(1)->GetSheet(), &sheet_);
  EXPECT_EQ(pane(0)->Pane().headers, (bxPaneHeaders{true, true}));
  EXPECT_EQ(pane(1)->Pane().headers, (bxPaneHeaders{true, false}));

  // The lower row's down arrow scrolls only the lower grid; the bar under
  // the column scrolls both, the grid's own mirroring keeping them together.
  RECT lower{};
  GetWindowRect(splitter.GetScrollBar(SB_VERT, 1)->m_hWnd, &lower);
  MapWindowPoints(0, splitter.m_hWnd, reinterpret_cast<POINT*>(&lower), 2);
  mouse(barX, lower.bottom - 4, Button::Left, true);
  mouse(barX, lower.bottom - 4, Button::Left, false);
  EXPECT_EQ(pane(1)->Pane().firstVisibleRow, 1);
  EXPECT_EQ(pane(0)->Pane().firstVisibleRow, 0);
  EXPECT_EQ(pane(1)->GetScrollPos(SB_VERT), 1);
  EXPECT_EQ(pane(0)->GetScrollPos(SB_VERT), 0);
  RECT under{};
  GetWindowRect(splitter.GetScrollBar(SB_HORZ, 0)->m_hWnd, &under);
  MapWindowPoints(0, splitter.m_hWnd, reinterpret_cast<POINT*>(&under), 2);
  const int barY = (under.top + under.bottom) / 2;
  mouse(under.right - 4, barY, Button::Left, true);
  mouse(under.right - 4, barY, Button::Left, false);
  EXPECT_EQ(pane(0)->Pane().firstVisibleColumn, 1);
  EXPECT_EQ(pane(1)->Pane().firstVisibleColumn, 1);
  EXPECT_EQ(pane(0)->GetScrollPos(SB_HORZ), 1);
}

// A press that reaches another window of the editor first ends a column
// resize in a grid or a split bar's drag: the frame cancels them as the
// framework's loop hands it the press.
TEST_F(SpreadFrameTest, ALeftPressElsewhereFirstCancelsTheRunningMouseOperation) {
  using platform::display::Button;
  using platform::display::InjectMouse;
  Open();
  frame_.MoveWindow(0, 0, 640, 480);
  CSplitterWnd& splitter = frame_.Splitter();
  ASSERT_TRUE(splitter.SplitRow(150));
  Pump();
  const auto loopPump = [&] {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      if (CWnd::WalkPreTranslateTree(frame_.m_hWnd, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  };
  const auto screen = [](HWND hwnd, POINT p) {
    ClientToScreen(hwnd, &p);
    return p;
  };
  RECT status{};
  GetClientRect(frame_.StatusBar().m_hWnd, &status);
  const POINT elsewhere = screen(frame_.StatusBar().m_hWnd, {10, status.bottom / 2});
  struct Case {
    const char* what;
    POINT press, drag;
  } cases[] = {
      // The border right of column A in the column strip, 70 px of row
      // header and 70 px of column.
      {"column resize", {140, 10}, {200, 10}},
      {"split bar", {200, 153}, {200, 250}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const POINT press = screen(splitter.m_hWnd, c.press);
    const POINT drag = screen(splitter.m_hWnd, c.drag);
    // Given quickly: all three are queued before the first is handled.
    InjectMouse(press.x, press.y);
    InjectMouse(press.x, press.y, Button::Left, true);
    InjectMouse(drag.x, drag.y);
    InjectMouse(elsewhere.x, elsewhere.y, Button::Left, true);
    loopPump();
    EXPECT_EQ(GetCapture(), static_cast<HWND>(0));
    InjectMouse(elsewhere.x, elsewhere.y, Button::Left, false);
    loopPump();
    EXPECT_EQ(sheet_.m_layout.GetColumnWidth(0), 70);
    int height = 0, minimum = 0;
    splitter.GetRowInfo(0, height, minimum);
    EXPECT_EQ(height, 150);
    EXPECT_EQ(splitter.GetRowCount(), 2);
  }
}

TEST_F(SpreadFrameTest, ToolbarStatusBarAndTheirIdleStates) {
  Open();
  CToolBar& tools = frame_.ToolBar();
  const UINT expected[] = {57600, 57601, 57604, 0, 57635, 57634, 57637, 0, 32778, 32780, 32779, 0, 32781, 0,
                           32772, 32773, 0, 57669};
  ASSERT_EQ(tools.GetCount(), 18);
  for (int i = 0; i < 18; ++i) EXPECT_EQ(tools.GetItemID(i), expected[i]) << i;
  EXPECT_NE(tools.GetStyle() & TBSTYLE_FLAT, 0u);
  EXPECT_NE(tools.GetBarStyle() & CBRS_TOOLTIPS, 0u);
  EXPECT_NE(tools.GetBarStyle() & CBRS_FLYBY, 0u);
  EXPECT_NE(tools.SendMessage(TB_GETTOOLTIPS), 0);
  EXPECT_NE(frame_.m_editBar.GetStyle() & TBSTYLE_FLAT, 0u);
  EXPECT_EQ(frame_.m_editBar.GetDlgCtrlID(), 200);
  EXPECT_EQ(frame_.EditBox().GetParent(), &frame_.m_editBar);

  CStatusBar& status = frame_.StatusBar();
  ASSERT_EQ(status.GetCount(), 4);
  UINT id = 0, style = 0;
  int width = 0;
  status.GetPaneInfo(1, id, style, width);
  EXPECT_EQ(id, static_cast<UINT>(DSH_ID_CELL_REFERENCE));
  EXPECT_EQ(width, 110);
  const bxCellRect range{1, 1, 2, 2};
  sheet_.SetSelection(&range);
  frame_.View().ShowReference();
  EXPECT_STREQ(status.GetPaneText(1), "B2:C3");

  // Alignment buttons: checked when all of the selection has it, mixed
  // when it is there with others; Accept and Cancel only while editing.
  sheet_.m_layout.SetAlignment(range, kDshAlignLeft);
  const bxCellRect corner{2, 2, 2, 2};
  sheet_.m_layout.SetAlignment(corner, kDshAlignRight);
  frame_.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE);
  const auto state = [&](UINT command) { return tools.GetButtonStyle(tools.CommandToIndex(command)); };
  EXPECT_NE(state(DSH_ID_ALIGN_LEFT) & TBBS_INDETERMINATE, 0u);
  EXPECT_NE(state(DSH_ID_ALIGN_RIGHT) & TBBS_INDETERMINATE, 0u);
  EXPECT_EQ(state(DSH_ID_ALIGN_CENTER) & (TBBS_CHECKED | TBBS_INDETERMINATE), 0u);
  sheet_.m_layout.SetAlignment(range, kDshAlignCenter);
  frame_.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_NE(state(DSH_ID_ALIGN_CENTER) & TBBS_CHECKED, 0u);
  EXPECT_EQ(state(DSH_ID_ALIGN_LEFT) & (TBBS_CHECKED | TBBS_INDETERMINATE), 0u);
  CToolBar& edit = frame_.m_editBar;
  EXPECT_NE(edit.GetButtonStyle(edit.CommandToIndex(DSH_ID_ACCEPT_EDIT)) & TBBS_DISABLED, 0u);
  frame_.StartEdit(nullptr);
  frame_.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_EQ(edit.GetButtonStyle(edit.CommandToIndex(DSH_ID_CANCEL_EDIT)) & TBBS_DISABLED, 0u);
  frame_.CancelEdit();

  // Paste: for the library's blocks and text, not for Biff3 alone.
  const auto offer = [&](UINT format) {
    ASSERT_TRUE(OpenClipboard(frame_.m_hWnd));
    EmptyClipboard();
    if (format) {
      const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 4);
      SetClipboardData(format, block);
    }
    CloseClipboard();
    frame_.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE);
  };
  const struct {
    UINT format;
    bool enabled;
  } pastes[] = {{0, false}, {dshApp().m_cfBiff3, false}, {CF_TEXT, true}, {dshApp().m_cfDatasheet, true}};
  for (const auto& p : pastes) {
    offer(p.format);
    EXPECT_EQ((state(57637) & TBBS_DISABLED) == 0, p.enabled) << p.format;
  }
  offer(0);

  // The View menu hides the toolbar; the panes take its room.
  RECT before{}, after{};
  frame_.Splitter().GetWindowRect(&before);
  frame_.SendMessage(WM_COMMAND, 59392);
  frame_.Splitter().GetWindowRect(&after);
  EXPECT_FALSE(tools.IsVisible());
  EXPECT_LT(after.top, before.top);
}

TEST_F(SpreadFrameTest, ContextHelpOnAToolbarButtonShowsItsTopicAsAPopup) {
  Open();
  frame_.MoveWindow(0, 0, 640, 480);
  platform::user::ClearHelpRecord();
  // The application shows topics as pop-ups while its main frame asks.
  dshApp().m_pMainWnd = &frame_;
  CToolBar& tools = frame_.ToolBar();
  RECT button{};
  tools.GetItemRect(tools.CommandToIndex(DSH_ID_GOTO), &button);
  tools.MapWindowPoints(&frame_, &button);
  frame_.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(button.left + 3, button.top + 3));
  frame_.SendMessage(WM_COMMAND, 57669);
  const auto requests = platform::user::RecordedHelpRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].command, static_cast<UINT>(HELP_CONTEXTPOPUP));
  EXPECT_EQ(requests[0].data, static_cast<ULONG_PTR>(0x10000 + DSH_ID_GOTO));
  EXPECT_FALSE(frame_.m_bHelpMode);
  dshApp().m_pMainWnd = nullptr;
}

TEST(FilterExtension, FirstPatternUpToThreeCharacters) {
  const struct {
    const char* filter;
    const char* extension;
  } cases[] = {
      {"Datasheets|*.qds|Excel Versions 2.0 - 7.0|*.xls||", "qds"},
      {"Text|*.txt;*.csv||", "txt"},
      {"Pages|*.html||", "htm"},
      {"Everything|*||", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(dshFilterExtension(c.filter), c.extension) << c.filter;
}

TEST_F(SpreadFrameTest, ImportTakesTheDefaultExtensionAndExportWritesTheSheet) {
  bxCSpreadsheetDoc other;
  other.m_cells.SetCellText(1, 1, "imported", 0, true);
  const std::string base = std::filesystem::temp_directory_path().string() + "/datasheet_import_" +
                           std::to_string(::getpid());
  ASSERT_EQ(other.SaveFile((base + ".qds").c_str()), 0);
  Open();
  static std::string typed;
  static std::string title;
  const auto answer = [](HWND, UINT, UINT_PTR, DWORD) {
    for (const char* caption : {"Import Datasheet", "Export Datasheet"})
      if (const HWND dialog = FindWindowA(nullptr, caption)) {
        title = caption;
        SetDlgItemTextA(dialog, edt1, typed.c_str());
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      }
  };
  typed = base;
  UINT_PTR timer = SetTimer(0, 0, 20, answer);
  frame_.RunCommand(57601);
  KillTimer(0, timer);
  EXPECT_EQ(title, "Import Datasheet");
  EXPECT_EQ(Text(1, 1), "imported");

  sheet_.m_cells.SetCellText(0, 0, "exported", 0, true);
  typed = base + "_out";
  timer = SetTimer(0, 0, 20, answer);
  frame_.RunCommand(57604);
  KillTimer(0, timer);
  EXPECT_EQ(title, "Export Datasheet");
  bxCSpreadsheetDoc back;
  ASSERT_EQ(back.LoadFile((base + "_out.qds").c_str()), 0);
  std::string text;
  back.m_cells.GetCellText(0, 0, text);
  EXPECT_EQ(text, "exported");
  std::filesystem::remove(base + ".qds");
  std::filesystem::remove(base + "_out.qds");
}

namespace {

using qndtest::CommandOutput;

}  // namespace

// The editor on a 3x3 sheet with a selection and a plot range, pinned by a
// golden image; QND_UPDATE_GOLDEN=1 rewrites it after a deliberate change.
TEST_F(SpreadFrameTest, EditorMatchesGoldenImage) {
  QND_REQUIRE_PROGRAMS("compare");
  FillGoldenSheet(sheet_);
  Open();
  const RECT& place = kGoldenEditorPlace;
  frame_.MoveWindow(place.left, place.top, place.right - place.left, place.bottom - place.top);
  // The bars' items as the editor's loop leaves them when idle.
  // An empty clipboard leaves Paste disabled.
  if (OpenClipboard(frame_.m_hWnd)) {
    EmptyClipboard();
    CloseClipboard();
  }
  frame_.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE);
  Pump();
  frame_.RedrawWindow(nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();

  const char* tmp = std::getenv("QND_TEST_TMP");
  const std::string snapshot =
      (tmp ? std::string(tmp) : std::filesystem::temp_directory_path().string()) + "/datasheet_editor.png";
  ASSERT_TRUE(platform::display::SaveWindowPng(frame_.m_hWnd, snapshot));
  const std::string golden = std::string(DSH_GOLDEN_DIR) + "/editor_3x3.png";
  if (std::getenv("QND_UPDATE_GOLDEN")) {
    std::filesystem::copy_file(snapshot, golden, std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "wrote " << golden;
  }
  ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
  EXPECT_EQ(CommandOutput("compare -metric AE '" + snapshot + "' '" + golden + "' null:"), "0")
      << "set QND_UPDATE_GOLDEN=1 to rewrite " << golden << " after a deliberate change of look";
}
