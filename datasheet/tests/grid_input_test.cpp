#include "frame/edit_commands.h"
#include "view/grid_input.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

class GridInputTest : public testing::Test {
 protected:
  GridInputTest() : tracker_(sheet_, [this](LONG at, bool vertical) { lines_.push_back({at, vertical}); }) {
    sheet_.m_layout.Reset(true);
  }
  bxGridPane pane_{{0, 0, 400, 300}, {true, true}, 0, 0};
  bxCSpreadsheetDoc sheet_;
  std::vector<std::pair<LONG, bool>> lines_;
  bxCGridTracker tracker_;
};

}  // namespace

TEST(GridCells, SpanAndCheck) {
  bxCellRect r;
  EXPECT_TRUE(dshSpanCells(5, 2, 1, 9, r));
  EXPECT_EQ(r, (bxCellRect{1, 2, 5, 9}));
  EXPECT_FALSE(dshSpanCells(3, 3, 3, 3, r));
  bxCellRect outside{0, 0, 702, 3};
  EXPECT_FALSE(dshCheckCellRange(outside));
  bxCellRect reversed{4, 9, 1, 2};
  EXPECT_TRUE(dshCheckCellRange(reversed));
  EXPECT_EQ(reversed, (bxCellRect{1, 2, 4, 9}));
}

TEST_F(GridInputTest, HitTestFindsCellsHeadersAndBorders) {
  struct Case {
    POINT point;
    int32_t column, row;
    bxHitZone zone;
  };
  // Columns end at 140, 210, ...; rows at 40, 60, ...
  const std::vector<Case> cases{
      {{10, 10}, -1, -1, bxHitZone::Inside},        {{100, 10}, 0, -1, bxHitZone::Inside},
      {{136, 10}, 0, -1, bxHitZone::ColumnBorder},  {{144, 10}, 0, -1, bxHitZone::ColumnBorder},
      {{145, 10}, 1, -1, bxHitZone::Inside},        {{144, 50}, 1, 1, bxHitZone::Inside},
      {{10, 57}, -1, 1, bxHitZone::RowBorder},      {{10, 50}, -1, 1, bxHitZone::Inside},
      {{399, 299}, 4, 13, bxHitZone::Inside},
  };
  for (const Case& c : cases) {
    const bxGridHit hit = dshHitTest(pane_, sheet_.m_layout, c.point);
    EXPECT_EQ(hit.column, c.column) << c.point.x << "," << c.point.y;
    EXPECT_EQ(hit.row, c.row) << c.point.x << "," << c.point.y;
    EXPECT_EQ(hit.zone, c.zone) << c.point.x << "," << c.point.y;
  }
}

TEST_F(GridInputTest, ColumnResizeStopsAtTwentyPixels) {
  tracker_.ButtonDown(pane_, {143, 10}, false);
  EXPECT_EQ(tracker_.Mode(), bxTrackMode::ColumnResize);
  tracker_.Move(pane_, {60, 10});
  // 70 + 60 - 143 is under 20: the line stops at 143 - 70 + 20.
  EXPECT_EQ(lines_.back(), (std::pair<LONG, bool>{93, true}));
  tracker_.ButtonUp(pane_, {60, 10});
  EXPECT_EQ(sheet_.m_layout.GetColumnWidth(0), 20);
  EXPECT_EQ(lines_.size(), 4u);  // drawn, erased, drawn, erased
  EXPECT_EQ(tracker_.Mode(), bxTrackMode::None);

  tracker_.ButtonDown(pane_, {10, 58}, false);
  EXPECT_EQ(tracker_.Mode(), bxTrackMode::RowResize);
  tracker_.ButtonUp(pane_, {10, 88});
  EXPECT_EQ(sheet_.m_layout.GetRowHeight(1), 50);
}

TEST_F(GridInputTest, EscapeDuringAResizeErasesTheLineAndKeepsSizeAndSelection) {
  const bxCellRect cell{2, 3, 2, 3};
  sheet_.SetSelection(&cell);
  tracker_.ButtonDown(pane_, {143, 10}, false);
  tracker_.Move(pane_, {200, 10});
  tracker_.Escape();
  EXPECT_EQ(lines_.size(), 4u);
  EXPECT_EQ(lines_[2], lines_[3]);
  EXPECT_EQ(sheet_.m_layout.GetColumnWidth(0), 70);
  EXPECT_EQ(sheet_.m_rcSelection, cell);
  EXPECT_EQ(tracker_.Mode(), bxTrackMode::None);
}

TEST_F(GridInputTest, HeaderAndCellSelections) {
  const bxCellRect cell{2, 3, 2, 3};
  sheet_.SetSelection(&cell);
  // Shift+click on the row header of row 7: rows 3 to 7, all columns.
  tracker_.ButtonDown(pane_, {10, 20 + 7 * 20 + 5}, true);
  tracker_.ButtonUp(pane_, {10, 20 + 7 * 20 + 5});
  EXPECT_EQ(sheet_.m_rcSelection, (bxCellRect{0, 3, kDshLastColumn, 7}));

  // Dragging over column headers B to D.
  tracker_.ButtonDown(pane_, {150, 10}, false);
  tracker_.Move(pane_, {290, 10});
  tracker_.ButtonUp(pane_, {290, 10});
  EXPECT_EQ(sheet_.m_rcSelection, (bxCellRect{1, 0, 3, kDshLastRow}));

  // A cell drag, then Escape falls back to the clicked cell.
  tracker_.ButtonDown(pane_, {80, 30}, false);
  tracker_.Move(pane_, {220, 70});
  EXPECT_EQ(sheet_.m_rcSelection, (bxCellRect{0, 0, 2, 2}));
  tracker_.Escape();
  EXPECT_EQ(sheet_.m_rcSelection, (bxCellRect{0, 0, 0, 0}));

  // The corner selects everything.
  tracker_.ButtonDown(pane_, {5, 5}, false);
  EXPECT_EQ(sheet_.m_rcSelection, (bxCellRect{0, 0, kDshLastColumn, kDshLastRow}));
  EXPECT_EQ(tracker_.Mode(), bxTrackMode::None);
}

TEST_F(GridInputTest, KeysMoveExtendAndWrap) {
  const bxVisibleRange visible{0, 16364, 4, 16384 - 1};
  int32_t anchorColumn = 0, anchorRow = 16380;
  bxCellRect cell{0, 16380, 0, 16380};
  sheet_.SetSelection(&cell);
  // Page Down from 16380 with a 19-row page stops at the last row.
  POINT shown = dshGridKey(sheet_, bxGridKey::PageDown, false, false, visible, anchorColumn, anchorRow);
  EXPECT_EQ(sheet_.m_nActiveRow, kDshLastRow);
  EXPECT_EQ(shown.y, kDshLastRow);
  // Down at the last row keeps the cell.
  dshGridKey(sheet_, bxGridKey::Down, false, false, visible, anchorColumn, anchorRow);
  EXPECT_EQ(sheet_.m_rcSelection, (bxCellRect{0, kDshLastRow, 0, kDshLastRow}));
  // Shift+Up twice extends from the active cell.
  dshGridKey(sheet_, bxGridKey::Up, true, false, visible, anchorColumn, anchorRow);
  dshGridKey(sheet_, bxGridKey::Up, true, false, visible, anchorColumn, anchorRow);
  EXPECT_EQ(sheet_.m_rcSelection, (bxCellRect{0, kDshLastRow - 2, 0, kDshLastRow}));
  EXPECT_EQ(sheet_.m_nActiveRow, kDshLastRow);
  // Ctrl+Home goes to A1.
  shown = dshGridKey(sheet_, bxGridKey::Home, false, true, visible, anchorColumn, anchorRow);
  EXPECT_EQ(sheet_.m_rcSelection, (bxCellRect{0, 0, 0, 0}));
  EXPECT_EQ(shown.x, 0);
  EXPECT_EQ(shown.y, 0);

  // Tab inside B2:C3 walks right, wraps to the next row, then back to the top.
  const bxCellRect range{1, 1, 2, 2};
  sheet_.SetSelection(&range);
  sheet_.SetActiveCell(1, 1);
  const std::vector<std::pair<int32_t, int32_t>> walk{{2, 1}, {1, 2}, {2, 2}, {1, 1}};
  for (const auto& [c, r] : walk) {
    dshGridKey(sheet_, bxGridKey::Tab, false, false, visible, anchorColumn, anchorRow);
    EXPECT_EQ(sheet_.m_nActiveCol, c);
    EXPECT_EQ(sheet_.m_nActiveRow, r);
    EXPECT_EQ(sheet_.m_rcSelection, range);
  }
  dshGridKey(sheet_, bxGridKey::Tab, true, false, visible, anchorColumn, anchorRow);
  EXPECT_EQ(sheet_.m_nActiveCol, 2);
  EXPECT_EQ(sheet_.m_nActiveRow, 2);
}

TEST(GridMenu, WholeRowsHideTheColumnItems) {
  EXPECT_FALSE(dshContextMenuItems({0, 2, kDshLastColumn, 4}).columnItems);
  EXPECT_TRUE(dshContextMenuItems({0, 2, kDshLastColumn, 4}).rowItems);
  EXPECT_FALSE(dshContextMenuItems({3, 0, 3, kDshLastRow}).rowItems);
  EXPECT_TRUE(dshContextMenuItems({1, 1, 2, 2}).columnItems);
}

TEST(GridTyping, EveryWaitingCharacterIsKept) {
  EXPECT_FALSE(dshStartsEdit('\t'));
  EXPECT_FALSE(dshStartsEdit('\r'));
  EXPECT_FALSE(dshStartsEdit(0x1B));
  EXPECT_FALSE(dshStartsEdit('\b'));
  EXPECT_TRUE(dshStartsEdit('1'));
  std::deque<char> waiting{'2'};
  EXPECT_EQ(dshGatherTyped('1', [&](char& ch) {
              if (waiting.empty()) return false;
              ch = waiting.front();
              waiting.pop_front();
              return true;
            }),
            "12");
  // Beyond the 63 characters a fixed buffer would hold.
  std::string many(150, 'x');
  size_t next = 1;
  const std::string typed = dshGatherTyped('x', [&](char& ch) {
    if (next == many.size()) return false;
    ch = many[next++];
    return true;
  });
  EXPECT_EQ(typed, many);
}
