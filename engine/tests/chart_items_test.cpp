// Chart records of presentations bound to the real chart engine.
#include <gtest/gtest.h>

#include <qndul50/memory.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "chart/chart.h"
#include "chart/chart_service.h"
#include "chart/cht_element_styles.h"
#include "chart/cht_items.h"
#include "model/model.h"
#include "model/pictographs.h"
#include "render/chart_rebuild.h"
#include "render/item_tree.h"
#include "services/services.h"
#include "spfile/spfile.h"

namespace {

// Gives each test an empty presentation, the chart document inside it and a format chart,
// gallery_, to make chart records from. The tests then follow a record's instance as it is copied,
// rebound, freed or rebuilt into items, mostly through the document's chart list and the
// instance's owner.
class ChartItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    presentation_ = objNewPresentation();
    ASSERT_NE(presentation_, nullptr);
    document_ = static_cast<chtDocument*>(presentation_->chartEngine);
    ASSERT_NE(document_, nullptr);
    ASSERT_EQ(chtNewFormat(document_, &gallery_), CHT_OK);
  }
  void TearDown() override {
    objFreePresentation(presentation_);
  }

  // Walks the list from its head; a null head counts as 0, which is how the tests see that the
  // last instance has gone.
  static LONG Count(chtChart* head) {
    LONG n = 0;
    for (; head != nullptr; head = head->next) ++n;
    return n;
  }

  qxPresentation* presentation_ = nullptr;
  chtDocument* document_ = nullptr;
  chtChart* gallery_ = nullptr;
};

TEST_F(ChartItemsTest, ANewChartRecordOwnsADuplicateOfItsSourceAndFreshStyles) {
  gallery_->type = CHT_BAR;
  auto* chart = reinterpret_cast<qxChart*>(chtNewChartData(reinterpret_cast<qxObject*>(gallery_)));
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(TypeOf(chart), type_code::kChart);
  auto* instance = static_cast<chtChart*>(chart->instance);
  ASSERT_NE(instance, nullptr);
  EXPECT_NE(instance, gallery_);
  EXPECT_EQ(instance->type, CHT_BAR);
  EXPECT_EQ(instance->owner, document_);
  EXPECT_EQ(instance->itemOwned, 1);
  for (qxItemStyle* style : chart->styles) EXPECT_NE(style, nullptr);
  // The format chart is not in this list, so the one entry is the record's duplicate, and freeing
  // the record takes it out again.
  EXPECT_EQ(Count(document_->charts), 1);
  chtFreeChartData(reinterpret_cast<qxObject*>(chart));
  EXPECT_EQ(Count(document_->charts), 0);
}

TEST_F(ChartItemsTest, ARecordWithoutSourceHasNoInstanceAndAnswersUserDataWith2) {
  qxObject* chart = chtNewChartData(nullptr);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(reinterpret_cast<qxChart*>(chart)->instance, nullptr);
  qxItem* item = objNewItem(nullptr);
  // The item is stored in the record even though the call answers 2 for lack of an instance, so
  // that result does not mean nothing happened.
  EXPECT_EQ(engine::chart().chtSetUserData(chart, item), 2);
  EXPECT_EQ(reinterpret_cast<qxChart*>(chart)->item, item);
  // The record was never put into item->chart, so item and record are freed separately.
  objFreeItem(item);
  chtFreeChartData(chart);
}

TEST_F(ChartItemsTest, CopyingAChartItemDuplicatesItsInstanceInTheSameDocument) {
  gallery_->pieStartAngle = 45;
  qxItem* item = objNewItem(nullptr);
  item->type = type_code::kItemClass | item_kind::kChart;
  item->chart = chtNewChartData(reinterpret_cast<qxObject*>(gallery_));
  ASSERT_NE(item->chart, nullptr);
  // The copy gets a record and an instance of its own in the same document, which makes two
  // entries in the list. Each item takes its own away when freed, in either order.
  qxItem* copy = objCopyItemTo(item, 0, 0);
  ASSERT_NE(copy, nullptr);
  const auto* copied = reinterpret_cast<const qxChart*>(copy->chart);
  const auto* source = reinterpret_cast<const qxChart*>(item->chart);
  ASSERT_NE(copied->instance, nullptr);
  EXPECT_NE(copied->instance, source->instance);
  EXPECT_EQ(static_cast<chtChart*>(copied->instance)->pieStartAngle, 45);
  // The copied record must point back to the new item, not to the one it was copied from.
  EXPECT_EQ(copied->item, copy);
  EXPECT_EQ(Count(document_->charts), 2);
  objFreeItem(copy);
  objFreeItem(item);
  EXPECT_EQ(Count(document_->charts), 0);
}

TEST_F(ChartItemsTest, DatasheetsNoChartUsesAnyMoreAreFoundAndDropped) {
  uint32_t sheet = 0;
  ASSERT_EQ(chtNewDatasheet(document_, &sheet), CHT_OK);
  // Set before the record is made, so that the duplicate carries the sheet number too.
  gallery_->datasheet = sheet;
  qxObject* chart = chtNewChartData(reinterpret_cast<qxObject*>(gallery_));
  ASSERT_NE(chart, nullptr);
  EXPECT_FALSE(chtHasUnusedChartData(presentation_));
  chtFreeChartData(chart);
  // The format chart still names the sheet at this point, yet the sheet counts as unused: a format
  // does not keep a datasheet alive.
  EXPECT_TRUE(chtHasUnusedChartData(presentation_));
  chtDropUnusedChartData(presentation_);
  EXPECT_FALSE(chtHasUnusedChartData(presentation_));
  // A first sheet of 0 means that the document has none left.
  EXPECT_EQ(chtFirstDatasheet(document_), 0u);
}

TEST_F(ChartItemsTest, ACopyOutlivesItsPresentationAndMovesIntoTheOneItIsReboundTo) {
  qxItem* item = objNewItem(nullptr);
  item->type = type_code::kItemClass | item_kind::kChart;
  item->chart = chtNewChartData(reinterpret_cast<qxObject*>(gallery_));
  qxItem* copy = objCopyItemTo(item, 0, 0);
  ASSERT_NE(copy, nullptr);
  auto* instance = static_cast<chtChart*>(reinterpret_cast<qxChart*>(copy->chart)->instance);
  objFreeItem(item);
  // Takes the chart document along. The surviving instance must drop its owner instead of keeping
  // a stale pointer, and document_ and gallery_ must not be used from here on in this test.
  objFreePresentation(presentation_);
  EXPECT_EQ(instance->owner, nullptr);

  // Reassigned so that TearDown frees this presentation and not the one already gone.
  presentation_ = objNewPresentation();
  qxPage* page = objNewSlide();
  objLinkPage(presentation_, page, kInsertLast, nullptr);
  objLinkItem(page, copy, kInsertLast, nullptr);
  // Rebinding gives the ownerless instance the new presentation's document and enters it in that
  // document's list, hence the count of 1.
  objRebindSlide(page, presentation_);
  EXPECT_EQ(instance->owner, presentation_->chartEngine);
  // Reads the engine from the new presentation because document_ still holds the old address.
  EXPECT_EQ(Count(static_cast<chtDocument*>(presentation_->chartEngine)->charts), 1);
}

TEST_F(ChartItemsTest, ACopyFreedAfterItsPresentationFreesItsInstance) {
  qxItem* item = objNewItem(nullptr);
  item->type = type_code::kItemClass | item_kind::kChart;
  item->chart = chtNewChartData(reinterpret_cast<qxObject*>(gallery_));
  qxItem* copy = objCopyItemTo(item, 0, 0);
  ASSERT_NE(copy, nullptr);
  objFreeItem(item);
  objFreePresentation(presentation_);
  presentation_ = objNewPresentation();
  // The copy's instance has no document by now and has to be freed without one. No check follows;
  // the test passes when this call and TearDown run through.
  objFreeItem(copy);
}

TEST_F(ChartItemsTest, PictographNumbersAreStableDistinctAndForgottenWhenFreed) {
  qxPictograph* first = objNewSlidePair();
  qxPictograph* second = objNewSlidePair();
  const DWORD a = objPictographNumber(first);
  const DWORD b = objPictographNumber(second);
  // Numbers start high, which keeps them apart from small save ids such as the 3 used in the next
  // test.
  EXPECT_GE(a, 0x40000000u);
  EXPECT_NE(a, b);
  EXPECT_EQ(objPictographNumber(first), a);
  EXPECT_EQ(objPictographOfNumber(a), first);
  EXPECT_EQ(objPictographOfNumber(b), second);
  EXPECT_EQ(objPictographOfNumber(1), nullptr);
  EXPECT_EQ(objPictographNumber(nullptr), 0u);
  objFreeSlidePair(first);
  // Freeing one pictograph forgets its number alone; the other must still be found by its own.
  EXPECT_EQ(objPictographOfNumber(a), nullptr);
  EXPECT_EQ(objPictographOfNumber(b), second);
  objFreeSlidePair(second);
}

TEST_F(ChartItemsTest, ALoadedChartLinkIsRelinkedToItsPictographAndCountsAsUse) {
  qxPictograph* pictograph = objNewSlidePair();
  objAddSlidePair(presentation_, pictograph);
  auto* chart = reinterpret_cast<qxChart*>(chtNewChartData(reinterpret_cast<qxObject*>(gallery_)));
  ASSERT_NE(chart, nullptr);
  auto* instance = static_cast<chtChart*>(chart->instance);
  instance->series = new chtSeries("Sales");
  instance->series->pictograph = 3;  // the save id the file gave
  // The link still holds the save id 3, which is not the pictograph's number, so it does not yet
  // count as use.
  EXPECT_FALSE(chtPictographInUse(presentation_, pictograph));
  pictograph->saveId = 3;
  // Matches the link's 3 with the save id set above and replaces it by the pictograph's running
  // number.
  spFixupPresentation(presentation_);
  const DWORD number = objPictographNumber(pictograph);
  EXPECT_EQ(instance->series->pictograph, number);
  EXPECT_TRUE(chtPictographInUse(presentation_, pictograph));
  // No link holds 3 any more after the fixup, so there is nothing to relink and the answer is 2.
  EXPECT_EQ(chtRelinkPictograph(presentation_, 3, number, 0), 2);
  EXPECT_EQ(chtChartPictographs(reinterpret_cast<qxObject*>(chart)), std::vector<DWORD>{number});
  chtFreeChartData(reinterpret_cast<qxObject*>(chart));
  EXPECT_FALSE(chtPictographInUse(presentation_, pictograph));
}

TEST_F(ChartItemsTest, RebindingAChartMovesItsPictographsOfAnotherPresentation) {
  qxPresentation* other = objNewPresentation();
  ASSERT_NE(other, nullptr);
  qxPictograph* kept = objNewSlidePair();
  // The middle one of three, so that moving it has to join both neighbours, which the next and
  // prev checks below confirm.
  qxPictograph* used = objNewSlidePair();
  qxPictograph* last = objNewSlidePair();
  for (qxPictograph* g : {kept, used, last}) objAddSlidePair(other, g);
  used->pages[0] = objNewSlide();
  // The page has its own pointer to the presentation, which must follow when the pair moves.
  used->pages[0]->presentation = other;

  qxItem* item = objNewItem(nullptr);
  item->type = type_code::kItemClass | item_kind::kChart;
  item->chart = chtNewChartData(reinterpret_cast<qxObject*>(gallery_));
  auto* instance = static_cast<chtChart*>(reinterpret_cast<qxChart*>(item->chart)->instance);
  instance->series = new chtSeries("Units");
  instance->series->pictograph = objPictographNumber(used);
  qxPage* page = objNewSlide();
  objLinkPage(presentation_, page, kInsertLast, nullptr);
  objLinkItem(page, item, kInsertLast, nullptr);
  // Reaches the pictograph through the chart's series: the slide holds the item, the item its
  // chart, and the series the number of a pair that still belongs to the other presentation.
  objRebindSlide(page, presentation_);

  EXPECT_EQ(used->presentation, presentation_);
  EXPECT_EQ(presentation_->firstPictograph, used);
  EXPECT_EQ(used->pages[0]->presentation, presentation_);
  EXPECT_EQ(other->firstPictograph, kept);
  EXPECT_EQ(kept->next, last);
  EXPECT_EQ(last->prev, kept);
  EXPECT_TRUE(chtPictographInUse(presentation_, used));
  // Freed after the move, when the pair is no longer in its list; presentation_ goes on holding it
  // until TearDown.
  objFreePresentation(other);
}

TEST_F(ChartItemsTest, ResettingElementStylesReplacesEveryStyle) {
  auto* chart = reinterpret_cast<qxChart*>(chtNewChartData(nullptr));
  ASSERT_NE(chart, nullptr);
  // A value that a fresh style does not have: slot 3 starts with mode 3, so reading 3 after the
  // reset proves the replacement.
  chart->styles[3]->mode = 9;
  ASSERT_TRUE(chtResetElementStyles(chart));
  EXPECT_EQ(chart->styles[3]->mode, 3);
  EXPECT_FALSE(chtResetElementStyles(nullptr));
  chtFreeChartData(reinterpret_cast<qxObject*>(chart));
}

TEST_F(ChartItemsTest, AChartOnASlideRebuildsIntoItemsThroughTheEngine) {
  constexpr LONG kInch = 0x10000;
  gallery_->type = CHT_BAR;
  qxPage* page = objNewSlide();
  // The slide only points to the presentation and is not linked into it, so the test has to free
  // it itself at the end.
  page->presentation = presentation_;
  qxItem* item = objNewItem(page);
  item->type = type_code::kItemClass | item_kind::kChart;
  item->chart = chtNewChartData(reinterpret_cast<qxObject*>(gallery_));
  ASSERT_NE(item->chart, nullptr);
  objLinkItem(page, item, kInsertLast, nullptr);
  auto* chart = static_cast<chtChart*>(reinterpret_cast<qxChart*>(item->chart)->instance);
  const double values[2][3] = {{1, 4, 2}, {3, 2, 5}};
  chart->rangeSeries = 2;
  chart->rangePoints = 3;
  bxDisposPtr(chart->values);
  chart->values = static_cast<double*>(bxNewPtrN(sizeof values));
  // Copies all six values row by row, so the second series starts at index 3 with its 3.
  std::copy(&values[0][0], &values[0][0] + 6, chart->values);
  chtRebuildSeries(chart);
  // The three rectangles describe one size, 4 by 3 inches: 384 by 288 at 96 to the inch, and the
  // last in units of 0x10000 to the inch.
  item->frame = {{0, 0, 384, 288}, {0, 0, 384, 288}, {0, 0, 4 * kInch, 3 * kInch}};
  item->bounds = item->frame;
  item->entry.end = 16000;
  // Kept to show that a rebuild fills the item without moving or resizing it; the comparisons
  // below are byte for byte.
  const qxScaledRect before = item->frame;
  EXPECT_EQ(engine::chart().chtRebuildChartItem(item, 0), 0);
  EXPECT_EQ(std::memcmp(&item->frame, &before, sizeof before), 0);
  EXPECT_EQ(std::memcmp(&item->bounds, &before, sizeof before), 0);
  ASSERT_NE(item->groupContents, nullptr);
  // The root member and six bars at least, besides the axes and their labels.
  LONG rectangles = 0, texts = 0;
  // Visits the members below the item until none is left. The low byte of the type holds the kind,
  // so the class bits are masked off before comparing.
  for (qxItem* m = objNextItemInGroup(item, item); m != nullptr; m = objNextItemInGroup(m, item)) {
    if ((m->type & 0xFF) == item_kind::kRectangle) ++rectangles;
    if ((m->type & 0xFF) == item_kind::kText) ++texts;
    EXPECT_EQ(m->page, page);
  }
  // Two series of three points give six bars, and the root member makes seven. It is a lower bound
  // because other parts of the chart may be rectangles as well.
  EXPECT_GE(rectangles, 7);
  EXPECT_GT(texts, 0);
  objFreeSlide(page);
}

}  // namespace
