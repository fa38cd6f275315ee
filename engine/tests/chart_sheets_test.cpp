// The datasheet entry points over the real library (its editor answered by
// the wrapper): listing, names, users, deletion, binding and editing.
#include <gtest/gtest.h>

#include <platform/afx/wnd.h>
#include <qnden50/charts.h>
#include <qnden50/objects.h>

#include <cstring>
#include <vector>

#include "chart/chart.h"
#include "model/model.h"
#include "services/services.h"
#include "tests/chart_library_wrapper.h"

namespace {

// Gives each test a presentation with one linked slide, over the wrapped datasheet library. Only
// the presentation is freed at the end; the document is reached through it and the slide is linked
// into it, so neither is released separately.
class ChartSheetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before the presentation exists, and withdrawn in TearDown only after it is freed,
    // so the presentation spends its whole life with the same library.
    chart_library::Install();
    presentation_ = objNewPresentation();
    ASSERT_NE(presentation_, nullptr);
    document_ = static_cast<chtDocument*>(presentation_->chartEngine);
    page_ = objNewSlide();
    objLinkPage(presentation_, page_, kInsertLast, nullptr);
  }
  void TearDown() override {
    objFreePresentation(presentation_);
    chtDatasheetLibrary().Use(nullptr);
  }

  qxObject* P() { return reinterpret_cast<qxObject*>(presentation_); }

  // Uses EXPECT because ASSERT cannot be used in a function that returns a value; a failed
  // creation is reported and the test carries on.
  DWORD NewSheet() {
    DWORD sheet = 0;
    EXPECT_EQ(qxCreateDatasheet(P(), &sheet), qxOK);
    return sheet;
  }

  // A chart item on the slide whose chart plots the sheet.
  qxItem* ChartItem(DWORD sheet) {
    qxItem* item = objNewItem(page_);
    item->type = type_code::kItemClass | item_kind::kChart;
    objLinkItem(page_, item, kInsertLast, nullptr);
    // Binding the sheet is also what leaves the item with a chart instance, which ChartOf relies
    // on.
    EXPECT_EQ(qxSetChartDatasheet(reinterpret_cast<qxObject*>(item), sheet), qxOK);
    return item;
  }

  // Follows item, chart record and instance without null checks, so the item must already have
  // been bound to a sheet.
  static chtChart* ChartOf(qxItem* item) {
    return static_cast<chtChart*>(reinterpret_cast<qxChart*>(item->chart)->instance);
  }

  qxPresentation* presentation_ = nullptr;
  chtDocument* document_ = nullptr;
  qxPage* page_ = nullptr;
};

TEST_F(ChartSheetsTest, EnumerationVisitsEverySheetOnceAndEndsWith1) {
  const std::vector<DWORD> made = {NewSheet(), NewSheet(), NewSheet()};
  std::vector<DWORD> seen;
  DWORD sheet = 0;
  LONG status = qxGetFirstDatasheet(P(), &sheet);
  while (status == qxOK) {
    seen.push_back(sheet);
    // The same variable is the current sheet going in and the next one coming out. At the end it
    // is set to 0 and the status is 1, distinct from the qxNotFound given for a null presentation.
    status = qxGetNextDatasheet(P(), sheet, &sheet);
  }
  EXPECT_EQ(status, 1);
  EXPECT_EQ(sheet, 0u);
  EXPECT_EQ(seen, made);
  EXPECT_EQ(qxGetFirstDatasheet(nullptr, &sheet), qxNotFound);
}

TEST_F(ChartSheetsTest, NamesNeedABufferOfThree) {
  const DWORD sheet = NewSheet();
  ASSERT_EQ(qxSetDatasheetName(sheet, "Sales"), qxOK);
  // The filler makes an unwritten buffer visible: it would read as seven characters and fail the
  // length check below.
  char buffer[8] = "zzzzzzz";
  EXPECT_EQ(qxGetDatasheetName(sheet, buffer, 2), 26);
  EXPECT_EQ(qxGetDatasheetName(sheet, buffer, 3), qxOK);
  EXPECT_LE(std::strlen(buffer), 1u) << "at most one character and the terminator";
  EXPECT_EQ(qxGetDatasheetName(sheet, buffer, sizeof buffer), qxOK);
  EXPECT_STREQ(buffer, "Sales");
  EXPECT_EQ(qxGetDatasheetName(0, buffer, sizeof buffer), qxNotFound);
}

TEST_F(ChartSheetsTest, DeletingASheetTwoChartsUseLeavesBothWithout) {
  const DWORD sheet = NewSheet();
  qxItem* first = ChartItem(sheet);
  qxItem* second = ChartItem(sheet);
  LONG users = 0;
  ASSERT_EQ(qxCountDatasheetUsers(P(), sheet, &users), qxOK);
  EXPECT_EQ(users, 2);
  ASSERT_EQ(qxDeleteDatasheet(P(), sheet), qxOK);
  // Starts nonzero so that the 0 expected below must have been written by the call.
  DWORD bound = 1;
  EXPECT_EQ(qxGetChartDatasheet(reinterpret_cast<qxObject*>(first), &bound), qxOK);
  EXPECT_EQ(bound, 0u);
  EXPECT_EQ(ChartOf(second)->datasheet, 0u);
  EXPECT_EQ(document_->datasheets.GetSize(), 0);
}

TEST_F(ChartSheetsTest, ANewChartItemsEmptyRecordTakesAChartOverTheSheet) {
  const DWORD sheet = NewSheet();
  qxObject* item = nullptr;
  ASSERT_EQ(qxAddNewObject(reinterpret_cast<qxObject*>(page_), nullptr, type_code::kItemClass | item_kind::kChart,
                           &item),
            qxOK);
  ASSERT_NE(reinterpret_cast<qxItem*>(item)->chart, nullptr);
  // The new item has a chart record but no instance yet; binding a sheet has to cope with that
  // state.
  ASSERT_EQ(reinterpret_cast<qxChart*>(reinterpret_cast<qxItem*>(item)->chart)->instance, nullptr);
  ASSERT_EQ(qxSetChartDatasheet(item, sheet), qxOK);
  DWORD bound = 0;
  ASSERT_EQ(qxGetChartDatasheet(item, &bound), qxOK);
  EXPECT_EQ(bound, sheet);
}

TEST_F(ChartSheetsTest, TheEditorStartsOneRowAboveANameRowAndMakesASheetWhenNeeded) {
  const DWORD sheet = NewSheet();
  qxItem* item = ChartItem(sheet);
  chtChart* chart = ChartOf(item);
  // The plotted cells start at column 1, row 2. The label row moves the editor's top up to 2 - 1 =
  // 1, while left stays 1 because there is no label column.
  chart->plotRange[0] = 1;
  chart->plotRange[1] = 2;
  chart->plotRange[2] = 3;
  chart->plotRange[3] = 5;
  chart->labelsInFirstRow = 1;
  chart->labelsInFirstColumn = 0;
  CWnd owner;
  LONG changed = -1;
  // Drops ranges recorded earlier, so that front() is the one passed by this edit.
  chart_library::Wrapped().ranges.clear();
  ASSERT_EQ(qxEditDatasheet(P(), reinterpret_cast<qxObject*>(item), 0, &owner, 1, &changed), qxOK);
  EXPECT_EQ(changed, 1);
  ASSERT_FALSE(chart_library::Wrapped().ranges.empty());
  // This refers into the wrapper's list, so it is read before the next edit can add to that list.
  const dshRangeRecord& given = chart_library::Wrapped().ranges.front();
  EXPECT_EQ(given.top, 1) << "one row above the plotted cells";
  EXPECT_EQ(given.left, 1);
  EXPECT_EQ(given.firstRowLabels, 1);

  // Only the chart's handle is cleared; the old sheet stays in the document. The edit must
  // therefore make a new one, raising the count by one, and bind it to the chart.
  ChartOf(item)->datasheet = 0;
  const LONG sheets = document_->datasheets.GetSize();
  ASSERT_EQ(qxEditDatasheet(P(), reinterpret_cast<qxObject*>(item), 0, &owner, 0, nullptr), qxOK);
  EXPECT_EQ(document_->datasheets.GetSize(), sheets + 1);
  EXPECT_NE(ChartOf(item)->datasheet, 0u);
  // With neither an item nor a sheet there is nothing to edit.
  EXPECT_EQ(qxEditDatasheet(P(), nullptr, 0, &owner, 0, nullptr), qxNotFound);

  // The wrapper now leaves the edit request unanswered. The sheet is passed directly, without an
  // item, so the call gets past the lookup and returns 28 instead of qxNotFound.
  chart_library::Wrapped().silent = {DSH_EDIT};
  EXPECT_EQ(qxEditDatasheet(P(), nullptr, sheet, &owner, 0, nullptr), 28);
}

}  // namespace
