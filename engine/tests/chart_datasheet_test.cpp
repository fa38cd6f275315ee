// Charts bound to sheets of the real datasheet library.
#include <cstring>

#include "chart/cht_datasheet.h"
#include "tests/chart_fixture.h"

namespace {

// Adds the real datasheet library to the shared chart fixture, which supplies document_ and host.
// The value-returning helpers check with EXPECT because ASSERT needs a function that returns void,
// so after a failed call they still return and the test goes on.
class ChartDatasheetTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    // A fatal failure here keeps the test body from running, so no test works on sheets without a
    // library.
    ASSERT_TRUE(chtDatasheetLibrary().Bound()) << "the datasheet library did not load";
  }

  uint32_t NewSheet() {
    uint32_t sheet = 0;
    EXPECT_EQ(chtNewDatasheet(&document_, &sheet), CHT_OK);
    EXPECT_NE(sheet, 0u);
    return sheet;
  }

  std::string Name(uint32_t sheet) {
    char name[256] = {};
    EXPECT_EQ(chtGetDatasheetName(sheet, name, sizeof name), CHT_OK);
    return name;
  }

  // A chart bound to the sheet plotting columns left..right and rows top..bottom.
  chtChart* Plot(uint32_t sheet, LONG left, LONG top, LONG right, LONG bottom) {
    chtChart* chart = nullptr;
    EXPECT_EQ(chtNewChart(&document_, &chart, sheet), CHT_OK);
    chart->type = 1;
    // Both ends count, so left 0 and right 62 cover 63 columns.
    const LONG range[4] = {left, top, right, bottom};
    EXPECT_EQ(chtSetDataRange(chart, range), CHT_OK);
    return chart;
  }
};

TEST_F(ChartDatasheetTest, SheetsGetUniqueNames) {
  uint32_t first = NewSheet();
  uint32_t second = NewSheet();
  EXPECT_EQ(Name(first), "Datasheet #1");
  EXPECT_EQ(Name(second), "Datasheet #2");
  // Frees the name "Datasheet #1" for the third sheet below; 5 is the length of the text without
  // its terminator.
  EXPECT_EQ(chtSetDatasheetName(first, "SALES", 5), CHT_OK);
  // This sheet is made by the library itself, so it joins the document only through
  // chtRegisterDatasheet.
  dshRequestRecord request{};
  request.tag = DSH_REQUEST_TAG;
  request.size = DSH_REQUEST_SIZE;
  request.command = DSH_CREATE;
  ASSERT_NE(chtDatasheetLibrary().Request(request), 0);
  // "Sales" and "SALES" differ in case alone, which counts as a clash, so registering renames the
  // sheet to the free "Datasheet #1".
  chtDatasheetLibrary().SetTitle(request.sheet, "Sales");
  ASSERT_EQ(chtRegisterDatasheet(&document_, request.sheet), CHT_OK);
  EXPECT_EQ(Name(request.sheet), "Datasheet #1");
  EXPECT_EQ(chtDatasheetOwner(request.sheet), &document_);
  EXPECT_EQ(chtFirstDatasheet(&document_), first);
  EXPECT_EQ(chtNextDatasheet(&document_, second), request.sheet);
  EXPECT_EQ(chtNextDatasheet(&document_, request.sheet), 0u);
  EXPECT_EQ(chtHasUnusedDatasheet(&document_), 1);
  // Makes second the one sheet in use, so the purge drops the two others and leaves a count of 1.
  chtChart* chart = Plot(second, 0, 0, 0, 0);
  EXPECT_EQ(chtCountDatasheetUsers(&document_, second), 1);
  EXPECT_EQ(chtPurgeUnusedDatasheets(&document_), CHT_OK);
  EXPECT_EQ(document_.datasheets.GetSize(), 1);
  // A sheet in use can still be deleted; the chart survives with datasheet 0.
  EXPECT_EQ(chtDeleteDatasheet(&document_, second), CHT_OK);
  EXPECT_EQ(chart->datasheet, 0u);
}

TEST_F(ChartDatasheetTest, RangesLabelsAndSeriesNames) {
  uint32_t sheet = NewSheet();
  // Cells are addressed row first, then column, the reverse of a data range, which starts with its
  // left column.
  ASSERT_EQ(chtSetCell(sheet, 0, 1, 0, "North"), CHT_OK);
  ASSERT_EQ(chtSetCell(sheet, 0, 2, 0, "South"), CHT_OK);
  for (LONG row = 1; row <= 3; ++row) {
    ASSERT_EQ(chtSetCell(sheet, row, 0, 0, ("Q" + std::to_string(row)).c_str()), CHT_OK);
    ASSERT_EQ(chtSetCell(sheet, row, 1, row, nullptr), CHT_OK);
    ASSERT_EQ(chtSetCell(sheet, row, 2, 10 * row, nullptr), CHT_OK);
  }
  chtChart* chart = nullptr;
  ASSERT_EQ(chtNewChart(&document_, &chart, sheet), CHT_OK);
  chart->type = 1;
  chart->labelsInFirstRow = 1;
  chart->labelsInFirstColumn = 1;
  const LONG range[4] = {0, 0, 2, 3};
  ASSERT_EQ(chtSetDataRange(chart, range), CHT_OK);
  // The label row and column are cut off: 0,0..2,3 becomes 1,1..2,3, two series of three points.
  EXPECT_EQ(chart->plotRange[0], 1);
  EXPECT_EQ(chart->plotRange[1], 1);
  EXPECT_EQ(chart->plotRange[3], 3);
  ASSERT_EQ(chtLoadData(chart), CHT_OK);
  EXPECT_EQ(chart->rangeSeries, 2);
  EXPECT_EQ(chart->rangePoints, 3);
  ASSERT_NE(chart->series, nullptr);
  EXPECT_EQ(chart->series->name, "North");
  EXPECT_EQ(chart->series->next->name, "South");
  EXPECT_DOUBLE_EQ(chart->series->next->maximum, 30);
  char label[32];
  EXPECT_EQ(chtCategoryLabel(chart, 1, label, sizeof label), CHT_OK);
  EXPECT_STREQ(label, "Q2");
  // Points count from 0, so 5 lies past the three rows; the call still succeeds and builds a label
  // from the number.
  EXPECT_EQ(chtCategoryLabel(chart, 5, label, sizeof label), CHT_OK);
  EXPECT_STREQ(label, "Data 5");

  chart->labelsInFirstRow = chart->labelsInFirstColumn = 0;
  const LONG plain[4] = {1, 1, 2, 3};
  ASSERT_EQ(chtSetDataRange(chart, plain), CHT_OK);
  ASSERT_EQ(chtLoadData(chart), CHT_OK);
  EXPECT_EQ(chart->series->name, "Series 0");
  EXPECT_EQ(chart->series->next->name, "Series 1");
  EXPECT_EQ(chart->labelCount, 0);
}

TEST_F(ChartDatasheetTest, TooManyCellsAreRefusedThroughTheHost) {
  uint32_t sheet = NewSheet();
  chtChart* fits = Plot(sheet, 0, 0, 62, 64);  // 63 x 65 = 4095 cells
  ASSERT_EQ(chtLoadData(fits), CHT_OK);
  EXPECT_NE(fits->values, nullptr);
  EXPECT_TRUE(host.messages.empty());
  // 64 x 64 = 4096 cells, one more than the range that loaded. The load still returns CHT_OK; the
  // refusal shows in the missing values, the host message and the zeroed plot range.
  chtChart* tooMany = Plot(sheet, 0, 0, 63, 63);
  ASSERT_EQ(chtLoadData(tooMany), CHT_OK);
  EXPECT_EQ(tooMany->values, nullptr);
  EXPECT_EQ(host.messages, std::vector<LONG>{2422});
  for (int16_t edge : tooMany->plotRange) EXPECT_EQ(edge, 0);
}

TEST_F(ChartDatasheetTest, CumulativeValuesAndLineGrouping) {
  uint32_t sheet = NewSheet();
  for (LONG column = 0; column < 7; ++column)
    for (LONG row = 0; row < 3; ++row) ASSERT_EQ(chtSetCell(sheet, row, column, row + 1, nullptr), CHT_OK);
  chtChart* chart = Plot(sheet, 0, 0, 6, 2);
  chart->cumulative = 1;
  ASSERT_EQ(chtLoadData(chart), CHT_OK);
  // The first column's 1, 2, 3 become running sums: 1, 1 + 2 = 3, 3 + 3 = 6.
  EXPECT_EQ(chart->values[0], 1);
  EXPECT_EQ(chart->values[1], 3);
  EXPECT_EQ(chart->values[2], 6);
  int32_t type = 5;
  int on = 0;
  ASSERT_EQ(chtSetAttr(chart, 80, 0, &on, 4), CHT_OK);
  ASSERT_EQ(chtSetAttr(chart, 1, 0, &type, 2), CHT_OK);
  int count = 0;
  for (chtSeries* s = chart->series; s != nullptr; s = s->next) ++count;
  // Writing the type regroups the seven columns into two series.
  EXPECT_EQ(count, 2);
  // Written code 80 makes the next build reload the values.
  const chtBox frame{0, 0, 0, 6400, 4800, 0};
  chtSetScale(chart, &frame);
  // With the sums switched off the third value is the plain cell again, 3 instead of 6.
  EXPECT_EQ(chart->values[2], 3);
}

}  // namespace
