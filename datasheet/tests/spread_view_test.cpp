// The grid window driven through window messages, headless.
#include "view/spread_view.h"

#include "library/spread_app.h"

#include <platform/user.h>

#include <qndsh50/dshstrings.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <qndtest/framework_windows.h>

namespace {

class RecordingSink : public bxCEditorSink {
 public:
  void StartEdit(const std::string* text) override { edits.push_back(text ? *text : "<all>"); }
  void ShowCellReference(const std::string& reference) override { references.push_back(reference); }
  void ShowContextMenu(HMENU menu, POINT) override {
    menuIds.clear();
    for (int i = 0; i < GetMenuItemCount(menu); ++i) menuIds.push_back(GetMenuItemID(menu, i));
  }
  std::vector<std::string> edits;
  std::vector<std::string> references;
  std::vector<UINT> menuIds;
};

LPARAM At(LONG x, LONG y) { return static_cast<LPARAM>((static_cast<uint32_t>(y) << 16) | static_cast<uint16_t>(x)); }

void Pump() { qndtest::PumpMessages(); }

class SpreadViewTest : public testing::Test {
 protected:
  void SetUp() override {
    sheet_.m_layout.Reset(true);
    ASSERT_TRUE(view_.CreateGrid(nullptr, {0, 0, 420, 320}, 0, &sheet_, &sink_));
    view_.SetPanePlace(1, 1, 0, 0);
    Pump();
  }
  void TearDown() override {
    view_.DestroyWindow();
    Pump();
  }
  void Click(UINT down, UINT up, LONG x, LONG y, WPARAM keys = 0) {
    view_.SendMessage(down, keys, At(x, y));
    view_.SendMessage(up, keys, At(x, y));
  }
  void Key(UINT key) { view_.SendMessage(WM_KEYDOWN, key, 0); }

  bxCSpreadsheetDoc sheet_;
  RecordingSink sink_;
  bxCSpreadView view_;
};

}  // namespace

TEST_F(SpreadViewTest, HeaderBorderDragResizesDownToTwentyPixels) {
  view_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(212, 8));
  view_.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(100, 8));
  view_.SendMessage(WM_LBUTTONUP, 0, At(100, 8));
  EXPECT_EQ(sheet_.m_layout.GetColumnWidth(1), 20);
  EXPECT_EQ(sheet_.m_layout.GetColumnWidth(0), 70);

  // Escape abandons a row resize with the old height.
  view_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(10, 59));
  view_.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(10, 120));
  Key(VK_ESCAPE);
  view_.SendMessage(WM_LBUTTONUP, 0, At(10, 120));
  EXPECT_EQ(sheet_.m_layout.GetRowHeight(1), 20);
}

TEST_F(SpreadViewTest, ShiftClickOnARowHeaderSelectsWholeRows) {
  Click(WM_LBUTTONDOWN, WM_LBUTTONUP, 100, 50);  // B2 region: column 0, row 1
  EXPECT_EQ(sheet_.m_nActiveRow, 1);
  Click(WM_LBUTTONDOWN, WM_LBUTTONUP, 10, 20 + 5 * 20 + 5, MK_SHIFT);
  EXPECT_EQ(sheet_.m_rcSelection, (bxCellRect{0, 1, kDshLastColumn, 5}));
  EXPECT_EQ(sink_.references.back(), "A2:ZZ6");

  // Right-clicking a row header selects the whole row: the menu has no column items.
  Click(WM_RBUTTONDOWN, WM_RBUTTONUP, 10, 50);
  EXPECT_EQ(sheet_.m_rcSelection, (bxCellRect{0, 1, kDshLastColumn, 1}));
  EXPECT_EQ(sink_.menuIds, (std::vector<UINT>{57635, 57634, 57637, 57632, 32774, 32776, 32782}));
}

TEST_F(SpreadViewTest, KeysMoveAndScroll) {
  const bxCellRect cell{0, 16380, 0, 16380};
  sheet_.SetSelection(&cell);
  Key(VK_NEXT);
  EXPECT_EQ(sheet_.m_nActiveRow, kDshLastRow);
  EXPECT_GT(view_.Pane().firstVisibleRow, 16000);
  // A thumb beyond the range is clamped; scrolling past the last row changes nothing.
  view_.ScrollTo(SB_THUMBPOSITION, kDshLastRow + 50, false);
  EXPECT_EQ(view_.Pane().firstVisibleRow, kDshLastRow);
  EXPECT_FALSE(view_.ScrollTo(SB_LINEDOWN, 0, false));
  EXPECT_EQ(view_.Pane().firstVisibleRow, kDshLastRow);
  view_.ScrollTo(SB_THUMBPOSITION, kDshLastColumn, true);
  EXPECT_FALSE(view_.ScrollTo(SB_LINEDOWN, 0, true));
  EXPECT_EQ(view_.Pane().firstVisibleColumn, kDshLastColumn);

  // Tab wraps inside a selection.
  const bxCellRect range{1, 1, 2, 2};
  sheet_.SetSelection(&range);
  sheet_.SetActiveCell(2, 2);
  Key(VK_TAB);
  EXPECT_EQ(sheet_.m_nActiveCol, 1);
  EXPECT_EQ(sheet_.m_nActiveRow, 1);
  EXPECT_EQ(sheet_.m_rcSelection, range);
}

TEST_F(SpreadViewTest, TypingStartsAnEditWithEveryCharacterAndF2EditsTheCell) {
  view_.PostMessage(WM_CHAR, '1', 0);
  view_.PostMessage(WM_CHAR, '2', 0);
  Pump();
  EXPECT_EQ(sink_.edits, (std::vector<std::string>{"12"}));
  view_.PostMessage(WM_CHAR, '\t', 0);
  Pump();
  EXPECT_EQ(sink_.edits.size(), 1u);
  for (int i = 0; i < 100; ++i) view_.PostMessage(WM_CHAR, 'a' + i % 26, 0);
  Pump();
  ASSERT_EQ(sink_.edits.size(), 2u);
  EXPECT_EQ(sink_.edits[1].size(), 100u);
  Key(VK_F2);
  EXPECT_EQ(sink_.edits.back(), "<all>");
}

TEST_F(SpreadViewTest, TheCursorShowsWhatAPressStartsAndADragPastTheEdgeScrolls) {
  const bxCSpreadApp& app = dshApp();
  ASSERT_NE(app.m_hGridCursor, 0u);
  ASSERT_NE(app.m_hColumnCursor, 0u);
  ASSERT_NE(app.m_hRowCursor, 0u);
  struct Case {
    LONG x, y;
    HCURSOR cursor;
  } cases[] = {
      {212, 8, app.m_hColumnCursor},  // B's right border in the column strip
      {10, 59, app.m_hRowCursor},     // row 2's bottom border in the row strip
      {150, 150, app.m_hGridCursor},  // a cell
  };
  for (const Case& c : cases) {
    view_.SendMessage(WM_MOUSEMOVE, 0, At(c.x, c.y));
    EXPECT_EQ(GetCursor(), c.cursor) << c.x << "," << c.y;
  }

  // A cell selection dragged out to the right and below scrolls a column
  // and a row each time the mouse is seen out there.
  view_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(100, 50));
  view_.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(600, 50));
  EXPECT_EQ(view_.Pane().firstVisibleColumn, 1);
  EXPECT_EQ(view_.Pane().firstVisibleRow, 0);
  view_.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(600, 500));
  EXPECT_EQ(view_.Pane().firstVisibleColumn, 2);
  EXPECT_EQ(view_.Pane().firstVisibleRow, 1);
  view_.SendMessage(WM_LBUTTONUP, 0, At(600, 500));
  EXPECT_EQ(sheet_.m_rcSelection.left, 0);
  EXPECT_EQ(sheet_.m_rcSelection.top, 1);
  EXPECT_GT(sheet_.m_rcSelection.right, 2);
  EXPECT_GT(sheet_.m_rcSelection.bottom, 1);
  // Once the button is up, moving out scrolls nothing.
  view_.SendMessage(WM_MOUSEMOVE, 0, At(600, 500));
  EXPECT_EQ(view_.Pane().firstVisibleColumn, 2);
}
