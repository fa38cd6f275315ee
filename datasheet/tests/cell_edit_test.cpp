/*
 * Checks what happens when the text in the edit box is accepted or cancelled for the active cell.
 * A replot callback installed in the application object writes its calls to a shared list, which
 * the fixture empties before a test; the earlier callback is put back afterwards. The tests then
 * look at the returned text, the stored cells and the recorded calls.
 */
#include "frame/cell_edit.h"
#include "library/spread_app.h"
#include "view/grid_input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::pair<uint32_t, uint32_t>>& Replots() {
  static std::vector<std::pair<uint32_t, uint32_t>> calls;
  return calls;
}

void RecordReplot(uint32_t owner, uint32_t sheet) { Replots().push_back({owner, sheet}); }

class CellEditTest : public testing::Test {
 protected:
  void SetUp() override {
    Replots().clear();
    previous_ = dshApp().m_replot;
    dshApp().m_replot = RecordReplot;
    sheet_.m_dwOwner = 77;
  }
  void TearDown() override { dshApp().m_replot = previous_; }
  dshReplotCallback previous_ = nullptr;
  bxCSpreadsheetDoc sheet_;
};

}  // namespace

TEST_F(CellEditTest, AcceptStoresANumberAndDownMovesOn) {
  EXPECT_EQ(dshAcceptCellEdit(sheet_, "5"), "5");
  const bxCellRecord* cell = sheet_.m_cells.FindCell(0, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->isNumber, 1);
  EXPECT_EQ(cell->value, 5.0);
  // One accepted edit must cause exactly one replot, reported with the owner set in SetUp.
  ASSERT_EQ(Replots().size(), 1u);
  EXPECT_EQ(Replots()[0].first, 77u);
  int32_t anchorColumn = 0, anchorRow = 0;
  dshGridKey(sheet_, bxGridKey::Down, false, false, {0, 0, 4, 10}, anchorColumn, anchorRow);
  EXPECT_EQ(sheet_.m_nActiveRow, 1);
}

TEST_F(CellEditTest, AnEmptiedBoxRemovesTheCellAndCancelRestoresTheText) {
  sheet_.m_cells.SetCellText(0, 0, "old", 0, true);
  EXPECT_EQ(dshCancelCellEdit(sheet_), "old");
  EXPECT_EQ(dshAcceptCellEdit(sheet_, ""), "");
  // Empty text is not stored as an empty cell: the cell goes, and its row with it.
  EXPECT_EQ(sheet_.m_cells.FindCell(0, 0), nullptr);
  EXPECT_EQ(sheet_.m_cells.RowCount(), 0);
}

TEST_F(CellEditTest, TextsBeyondTheLimitAreCut) {
  EXPECT_EQ(dshAcceptCellEdit(sheet_, std::string(250, 'a')).size(), static_cast<size_t>(kDshEditLimit));
}
