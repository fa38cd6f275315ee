// The table chart over a datasheet stand-in with known cells and sizes.
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "chart/cht_datasheet.h"
#include "chart/cht_render.h"
#include "tests/chart_fixture.h"

namespace {

struct TableSheetCell {
  std::string text;
  double value = 0;
  bool numeric = false;
  LONG alignment = 1;
};

// These tables are file-wide because the library's slots are plain function pointers: the
// functions and lambdas put there cannot capture the fixture. SetUp refills both for each test.
std::map<std::pair<LONG, LONG>, TableSheetCell> tableSheetCells;  // by (row, column)
std::map<LONG, LONG> tableSheetWidths;

const TableSheetCell* TableSheetFind(LONG row, LONG column) {
  auto it = tableSheetCells.find({row, column});
  return it == tableSheetCells.end() ? nullptr : &it->second;
}

// A cell that is not in the map reads as empty text.
LONG TableSheetText(uint32_t, LONG row, LONG column, LPSTR buffer, LONG count) {
  const TableSheetCell* cell = TableSheetFind(row, column);
  const std::string text = cell != nullptr ? cell->text : "";
  // The count leaves out the closing zero, so the buffer needs count + 1 bytes: for "1234.5" and a
  // count of 4, "1234" is copied and the zero goes to buffer[4].
  const size_t n = std::min(text.size(), static_cast<size_t>(count));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
  return static_cast<LONG>(n);
}

LONG TableSheetValue(uint32_t, LONG row, LONG column, double* value) {
  const TableSheetCell* cell = TableSheetFind(row, column);
  *value = cell != nullptr ? cell->value : 0;
  // A missing cell is no failure either; it answers success with the value 0.
  return 1;
}

class ChartTableTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    // The text in (0, 0) starts with an apostrophe, which must not show up in the drawn label.
    // Cell (1, 1) is left out on purpose. The three alignments differ, so each text below expects
    // its own anchor code.
    tableSheetCells = {{{0, 0}, {"'Apples", 0, false, 1}},
                       {{0, 1}, {"Pears", 0, false, 3}},
                       {{1, 0}, {"1234.5", 1234.5, true, 2}}};
    // Column 1 has width 0, which stands for the default of 100 set below.
    tableSheetWidths = {{0, 200}, {1, 0}};
    calls_.getCellText = TableSheetText;
    calls_.getCellValue = TableSheetValue;
    calls_.getCellAlignment = [](uint32_t, LONG row, LONG column) {
      const TableSheetCell* cell = TableSheetFind(row, column);
      return cell != nullptr ? cell->alignment : LONG{1};
    };
    calls_.isCellNumeric = [](uint32_t, LONG row, LONG column) {
      const TableSheetCell* cell = TableSheetFind(row, column);
      return LONG{cell != nullptr && cell->numeric};
    };
    // Looking up a column that is not listed adds it with 0, so it counts as default width too.
    calls_.getColumnWidth = [](uint32_t, LONG column) { return tableSheetWidths[column]; };
    calls_.getDefaultColumnWidth = [](uint32_t) { return LONG{100}; };
    calls_.getRowHeight = [](uint32_t, LONG) { return LONG{20}; };
    calls_.getDefaultRowHeight = [](uint32_t) { return LONG{20}; };
    chtDatasheetLibrary().Use(&calls_);
  }

  void TearDown() override {
    if (chart_ != nullptr) chart_->datasheet = 0;
    chtDatasheetLibrary().Use(nullptr);
    ChartTest::TearDown();
  }

  // Two series of one point under a label row, read from sheet cells (0..1, 0..1).
  chtChart* Table() {
    chtChart* chart = Chart(12, {{1}, {2}});
    chart->datasheet = 1;
    chart_ = chart;
    chart->seriesCount = 2;
    chart->pointCount = 1;
    // One row of labels and one of values, with no label column, make a table of two by two cells.
    chart->labelsInFirstRow = 1;
    chart->labelsInFirstColumn = 0;
    chart->transpose = 0;
    chart->plotRange[0] = 0;
    chart->plotRange[1] = 1;
    chart->table.format = chtNumberFormat{};
    chart->table.format.decimals = 2;
    chart->table.format.leadingZero = 1;
    chart->table.format.negativeFormat = 1;
    std::strcpy(chart->table.format.decimalSymbol, ".");
    std::strcpy(chart->table.format.groupingSymbol, ",");
    chart->table.frame = 0;
    chart->table.columnLines = 0;
    chart->table.labelColumnLine = 1;
    chart->table.rowLines = 0;
    chart->table.labelRowLine = 1;
    chart->table.pairB[0] = chart->table.pairB[1] = 0;
    return chart;
  }

  chtDatasheetCalls calls_{};
  chtChart* chart_ = nullptr;
};

TEST_F(ChartTableTest, CellsFollowTheSheetSizesAndFormats) {
  chtChart* chart = Table();
  chtGroupPtr group(new chtGroup(chart));
  // The box divides evenly: widths of 200 and 100 fill 300, and two rows of equal height share
  // 1000, which puts the label row's line at 500.
  const chtBox box{0, 0, 0, 300, 1000, 0};
  ASSERT_EQ(chtRenderTable(chart, box, CHT_BUILD_FINISHED, group.get()), CHT_OK);
  // Only the line below the label row: there is no label column.
  auto* line = static_cast<chtPolyline*>(group->First());
  ASSERT_EQ(line->GetKind(), CHT_KIND_POLYLINE);
  EXPECT_EQ(line->id, 0x1000001u);
  EXPECT_EQ(line->GetPoint(0).y, 500);
  EXPECT_EQ(line->GetPoint(1).x, 300);
  // The first column is twice as wide; a width of 0 counts as the default.
  const struct {
    uint32_t id;
    const char* text;
    LONG bounds[4];
    uint8_t anchor;
  } texts[] = {{0x10000002u, "Apples", {0, 0, 200, 500}, 8},
               {0x10000003u, "1,234.50", {0, 500, 200, 1000}, 9},
               {0x10000002u, "Pears", {200, 0, 300, 500}, 10}};
  chtElement* e = line->next;
  // The texts come column by column, so the value under "Apples" stands before "Pears". Both
  // labels carry the same id. The value 1234.5 becomes "1,234.50" through the table's format with
  // two decimals and a grouping comma.
  for (const auto& expected : texts) {
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->GetKind(), CHT_KIND_TEXT);
    auto* text = static_cast<chtText*>(e);
    EXPECT_EQ(text->id, expected.id);
    EXPECT_EQ(text->text, expected.text);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(text->bounds[k], expected.bounds[k]) << expected.text;
    EXPECT_EQ(text->anchorCode, expected.anchor);
    EXPECT_EQ(text->useBounds, 1);
    e = e->next;
  }
  // The empty cell (1, 1) adds no text element, so the list ends after "Pears".
  EXPECT_EQ(e, nullptr);
}

TEST_F(ChartTableTest, CellTextThatDoesNotFitIsRefused) {
  chtChart* chart = Table();
  // Filled beforehand, so that the empty string afterwards shows that the call cleared it. There
  // is room for four characters and the zero, too little for the value in (1, 0).
  char buffer[5] = "xxxx";
  LONG align = -1;
  EXPECT_EQ(chtGetCellText(chart, buffer, sizeof buffer, 1, 0, &align), CHT_TOO_LONG);
  EXPECT_STREQ(buffer, "");
  // Column 9 is not in the sheet; that gives empty text and success, unlike a chart without a
  // datasheet below.
  EXPECT_EQ(chtGetCellText(chart, buffer, sizeof buffer, 0, 9, &align), CHT_OK);
  EXPECT_STREQ(buffer, "");
  chart->datasheet = 0;
  EXPECT_EQ(chtGetCellText(chart, buffer, sizeof buffer, 1, 0, &align), CHT_BAD_ARGUMENT);
}

}  // namespace
