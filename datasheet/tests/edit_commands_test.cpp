#include "frame/edit_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the hints the sheet sends.
class RecordingView : public CView {
 public:
  void OnUpdate(CView*, LPARAM hint, CObject* object) override {
    hints.push_back(hint);
    const auto* rect = dynamic_cast<const bxCRectHint*>(object);
    rects.push_back(rect ? rect->m_rect : bxCellRect{-1, -1, -1, -1});
  }
  std::vector<LPARAM> hints;
  std::vector<bxCellRect> rects;
};

class EditCommandsTest : public testing::Test {
 protected:
  void SetUp() override {
    sheet_.m_layout.Reset(true);
    sheet_.AddView(&view_);
  }
  void TearDown() override { sheet_.RemoveView(&view_); }
  std::string Text(int32_t row, int32_t column) {
    std::string text;
    sheet_.m_cells.GetCellText(row, column, text);
    return text;
  }
  bxCSpreadsheetDoc sheet_;
  RecordingView view_;
};

}  // namespace

TEST_F(EditCommandsTest, InsertRowInsertsAsManyRowsAsSelectedAboveTheFirst) {
  for (int32_t r = 0; r < 6; ++r) sheet_.m_cells.SetCellText(r, 0, "r" + std::to_string(r), 0, true);
  sheet_.m_rcSelection = {0, 2, kDshLastColumn, 4};
  dshInsertRows(sheet_);
  EXPECT_EQ(Text(1, 0), "r1");
  EXPECT_EQ(Text(2, 0), "");
  EXPECT_EQ(Text(4, 0), "");
  EXPECT_EQ(Text(5, 0), "r2");
  EXPECT_EQ(Text(8, 0), "r5");
  EXPECT_EQ(view_.hints, (std::vector<LPARAM>{kDshHintRedrawAll}));
  dshDeleteRows(sheet_);
  EXPECT_EQ(Text(2, 0), "r2");

  sheet_.m_rcSelection = {0, 0, 1, 0};
  sheet_.m_cells.SetCellText(0, 2, "c2", 0, true);
  dshInsertColumns(sheet_);
  EXPECT_EQ(Text(0, 4), "c2");
  EXPECT_EQ(Text(0, 2), "r0");
  dshDeleteColumns(sheet_);
  EXPECT_EQ(Text(0, 0), "r0");
  EXPECT_EQ(Text(0, 2), "c2");
}

TEST_F(EditCommandsTest, ClearingFormatsOfWholeColumnsRestoresWidthsAndAlignmentAndKeepsTexts) {
  sheet_.m_layout.SetColumnWidths(1, 2, 150, true);
  sheet_.m_layout.SetRowHeights(0, 0, 40, true);
  sheet_.m_layout.SetAlignment({1, 0, 2, 10}, kDshAlignCenter);
  sheet_.m_cells.SetCellText(3, 1, "keep", 0, true);
  sheet_.m_rcSelection = {1, 0, 2, kDshLastRow};
  dshClearSelection(sheet_, bxClearKind::Formats);
  EXPECT_EQ(sheet_.m_layout.GetColumnWidth(1), 70);
  EXPECT_EQ(sheet_.m_layout.GetColumnWidth(2), 70);
  EXPECT_EQ(sheet_.m_layout.GetRowHeight(0), 40);  // not all columns: heights stay
  EXPECT_EQ(sheet_.m_layout.GetAlignment(3, 1), kDshAlignLeft);
  EXPECT_EQ(Text(3, 1), "keep");
  EXPECT_EQ(view_.hints, (std::vector<LPARAM>{kDshHintRedrawAll}));

  sheet_.m_rcSelection = {0, 0, kDshLastColumn, 0};
  dshClearSelection(sheet_, bxClearKind::All);
  EXPECT_EQ(sheet_.m_layout.GetRowHeight(0), 20);

  sheet_.m_rcSelection = {1, 3, 1, 3};
  dshClearSelection(sheet_, bxClearKind::Contents);
  EXPECT_EQ(Text(3, 1), "");
  EXPECT_EQ(view_.hints.back(), kDshHintRedrawRange);
  EXPECT_EQ(view_.rects.back(), (bxCellRect{1, 3, 1, 3}));
}

TEST_F(EditCommandsTest, CellPropertiesStartFromTheSelectionAndApplyTheTickedParts) {
  sheet_.m_layout.SetColumnWidths(2, 2, 100, true);
  sheet_.m_rcSelection = {0, 0, 1, 3};
  bxCellProperties p = dshCellPropertiesOf(sheet_);
  EXPECT_EQ(p.columnWidth, 70);
  EXPECT_EQ(p.rowHeight, 20);
  EXPECT_EQ(p.alignment, -1);
  sheet_.m_rcSelection = {1, 0, 2, 3};
  p = dshCellPropertiesOf(sheet_);
  EXPECT_EQ(p.columnWidth, -1);

  p.applyColumnWidth = 1;
  p.columnWidth = 120;
  p.applyRowHeight = 1;
  p.rowHeightDefault = 1;
  p.rowHeight = 99;
  p.applyAlignment = 1;
  p.alignment = 1;
  dshApplyCellProperties(sheet_, p);
  EXPECT_EQ(sheet_.m_layout.GetColumnWidth(1), 120);
  EXPECT_EQ(sheet_.m_layout.GetColumnWidth(2), 120);
  EXPECT_EQ(sheet_.m_layout.GetRowHeight(2), 20);
  EXPECT_EQ(sheet_.m_layout.GetAlignment(0, 1), kDshAlignRight);
  EXPECT_EQ(dshAlignmentButtonState(sheet_, kDshAlignRight), 1);
  sheet_.m_rcSelection = {0, 0, 2, 3};
  EXPECT_EQ(dshAlignmentButtonState(sheet_, kDshAlignRight), 2);
  EXPECT_EQ(dshAlignmentButtonState(sheet_, kDshAlignLeft), 2);
  EXPECT_EQ(dshAlignmentButtonState(sheet_, kDshAlignCenter), 0);
  dshAlignSelection(sheet_, kDshAlignCenter);
  EXPECT_EQ(dshAlignmentButtonState(sheet_, kDshAlignCenter), 1);
  EXPECT_EQ(view_.hints.back(), kDshHintRedrawRange);
}

TEST_F(EditCommandsTest, OptionsReplaceTheDefaultsOnlyWhenChanged) {
  EXPECT_FALSE(dshApplyOptions(sheet_, 20, 70));
  EXPECT_TRUE(view_.hints.empty());
  EXPECT_TRUE(dshApplyOptions(sheet_, 30, 90));
  EXPECT_EQ(sheet_.m_layout.GetColumnWidth(5), 90);
  EXPECT_EQ(sheet_.m_layout.GetRowHeight(5), 30);
  EXPECT_EQ(view_.hints, (std::vector<LPARAM>{kDshHintRedrawAll}));
}
