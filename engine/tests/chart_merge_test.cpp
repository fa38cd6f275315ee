// A merged presentation's charts and datasheets move into the target's
// chart document with the pages that use them.
#include <gtest/gtest.h>

#include "chart/chart.h"
#include "chart/cht_items.h"
#include "model/model.h"
#include "services/services.h"
#include "spfile/merge.h"
#include "tests/fakes.h"

namespace {

// Gives a source presentation a datasheet, a chart on it and a slide item carrying that chart,
// then moves the contents into an empty target. The chart pointer and sheet number taken before
// the move serve as the handles afterwards, so the checks show the same objects under a new owner.
class ChartMergeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
  }
  void TearDown() override {
    EngineTest::TearDown();
  }
};

TEST_F(ChartMergeTest, ChartsAndDatasheetsMoveIntoTheTarget) {
  qxPresentation* target = objNewPresentation();
  qxPresentation* source = objNewPresentation();
  ASSERT_NE(target, nullptr);
  ASSERT_NE(source, nullptr);
  auto* into = static_cast<chtDocument*>(target->chartEngine);
  auto* from = static_cast<chtDocument*>(source->chartEngine);
  uint32_t sheet = 0;
  ASSERT_EQ(chtNewDatasheet(from, &sheet), CHT_OK);
  chtChart* made = nullptr;
  ASSERT_EQ(chtNewChart(from, &made, sheet), CHT_OK);
  qxPage* slide = objNewSlide();
  objLinkPage(source, slide, kInsertLast, nullptr);
  qxItem* item = objNewItem(slide);
  item->type = type_code::kItemClass | item_kind::kChart;
  item->chart = chtNewChartData(reinterpret_cast<qxObject*>(made));
  // The test goes on with the instance held by the item's record, so the chart it was built from
  // can go before the merge.
  chtDelete(from, made);
  ASSERT_NE(item->chart, nullptr);
  objLinkItem(slide, item, kInsertLast, nullptr);
  auto* chart = static_cast<chtChart*>(reinterpret_cast<qxChart*>(item->chart)->instance);

  spMoveContents(source, target);
  EXPECT_EQ(chtOwner(chart), into);
  EXPECT_EQ(chtDatasheetOwner(sheet), into);
  EXPECT_EQ(chtFirstDatasheet(from), 0u);
  EXPECT_EQ(chtMergeChartData(target, target), CHT_BAD_ARGUMENT);
  // The source goes first, so the slide and chart read below must no longer depend on it.
  objDisposePresentation(source);
  ASSERT_EQ(target->firstSlide, slide);
  EXPECT_EQ(chtOwner(chart), into);
  objDisposePresentation(target);
}

}  // namespace
