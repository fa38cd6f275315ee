/*
 * Checks that applying a numbered style gives the items of a page the right entry transitions and
 * timeline spans. Tests place items with explicit frames, call Apply and read the outcome back
 * through Entry and objGetItemSpan. The page lasts 15000 ms, which map onto 32000 timeline
 * positions, so expected spans are milliseconds x 32000 / 15000, rounded down. Charts are answered
 * by a recording service that is installed before each test and removed after it, and the chart
 * items must let go of their shared record before the base class tears down.
 */
#include "objects/animation_styles.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "attributes/transition_attrs.h"
#include "chart/chart_service.h"
#include "model/timeline.h"
#include "render/fill_style.h"
#include "spload/transitions.h"
#include "tests/text_items_fixture.h"

namespace {

// Charts of a given series count that record the attributes set on them.
class SeriesChart : public engine::ChartService {
 public:
  LONG series = 2;
  std::vector<std::pair<LONG, LONG>> sets;
  LONG chtGetAttr(void*, LONG code, LONG, void* buffer, LONG size) override {
    // Only the series count is answered; for other codes or sizes the buffer stays as the caller
    // left it, though the call still returns 0.
    if (code == 129 && size == sizeof(LONG)) *static_cast<LONG*>(buffer) = series;
    return 0;
  }
  LONG chtSetAttr(void*, LONG code, LONG, const void* buffer, LONG size) override {
    // Only one-byte values are kept and the rest become -1, so an expected 0 or 1 also proves the
    // value was sent as a byte.
    sets.emplace_back(code, size == 1 ? *static_cast<const BYTE*>(buffer) : -1);
    return 0;
  }
};

class AnimationStylesTest : public TextItemsTest {
 protected:
  void SetUp() override {
    TextItemsTest::SetUp();
    engine::InstallChart(&charts);
    page->duration = 15000;
  }
  void TearDown() override {
    // The chart record is a member of the fixture, not an allocated object, so the items drop it
    // before the base teardown reaches them.
    for (qxItem* item : chartItems) item->chart = nullptr;
    engine::InstallChart(nullptr);
    TextItemsTest::TearDown();
  }
  qxItem* Placed(qxItem* item, RECT frame) {
    item->frame.unscaled = frame;
    return item;
  }
  qxItem* AddChart() {
    // A shape standing as the chart item, holding the test's chart record.
    qxItem* item = Placed(AddItem(type_code::kItemClass | item_kind::kRectangle), {100, 100, 300, 300});
    item->type = type_code::kItemClass | item_kind::kChart;
    // SeriesChart ignores the instance it is given, so the record's own address serves. Charts
    // added by one test share this record.
    chart.instance = &chart;
    item->chart = reinterpret_cast<qxObject*>(&chart);
    chartItems.push_back(item);
    return item;
  }
  // The flags are passed as masked bits, so a set one is non-zero but not necessarily 1. Without a
  // single item the style goes to the whole page.
  BOOL Apply(LONG style, LONG options, qxItem* single = nullptr) {
    return optApplyAnimationStyle(p, page, single, style, options & anim_option::kTextPauses,
                                  options & anim_option::kAnimateCharts, options & anim_option::kChartPauses,
                                  options & anim_option::kOptimizeTimelines);
  }
  static const qxTransitionParams* Entry(const qxItem* item) {
    return static_cast<const qxTransitionParams*>(item->entry.pattern);
  }

  SeriesChart charts;
  qxChart chart{};
  std::vector<qxItem*> chartItems;
};

TEST_F(AnimationStylesTest, StylesOutsideTheTableChangeNothing) {
  qxItem* title = Placed(AddText("Quarterly results", 2), {0, 0, 640, 80});
  for (LONG style : {0, 19, -1}) EXPECT_FALSE(Apply(style, anim_option::kOptimizeTimelines)) << style;
  EXPECT_FALSE(optApplyAnimationStyle(p, nullptr, nullptr, 8, 0, 0, 0, 0));
  EXPECT_FALSE(optApplyAnimationStyle(nullptr, page, nullptr, 8, 0, 0, 0, 0));
  EXPECT_EQ(Entry(title), nullptr);
}

// Category 1 (1500 ms) comes first: 1500 x 32000 / 15000 = 3200; the title
// (category 2) follows 10 positions later.
TEST_F(AnimationStylesTest, OptimizedTimelinesLayEntriesOutByCategory) {
  qxItem* title = Placed(AddText("Quarterly results", 2), {0, 0, 640, 80});
  qxItem* subtitle = Placed(AddText("Second quarter", 4), {0, 200, 640, 260});
  ASSERT_TRUE(Apply(8, anim_option::kOptimizeTimelines));
  // The subtitle was added second but plays first, since the order follows the category.
  const qxSpan s = objGetItemSpan(subtitle);
  EXPECT_EQ(s.entryStart, 0);
  EXPECT_EQ(s.entryEnd, 3200);
  EXPECT_EQ(s.exitStart, kTimelineEnd);
  const qxSpan t = objGetItemSpan(title);
  EXPECT_EQ(t.entryStart, 3210);
  EXPECT_EQ(t.entryEnd, 6410);
  ASSERT_NE(Entry(title), nullptr);
  EXPECT_EQ(Entry(title)->effect, 4);
  EXPECT_EQ(Entry(title)->parameters[1], 655364);
  EXPECT_EQ(title->exit.pattern, nullptr);
  EXPECT_EQ(title->batchMark, 0);
}

TEST_F(AnimationStylesTest, StyleTwoTellsTitlesFromSubtitlesAndBodies) {
  qxItem* title = Placed(AddText("Quarterly results", 2), {0, 0, 640, 80});
  qxItem* subtitle = Placed(AddText("Second quarter", 4), {0, 200, 640, 260});
  ASSERT_TRUE(Apply(2, 0));
  EXPECT_EQ(Entry(title)->parameters[1], 1310740);
  EXPECT_EQ(Entry(subtitle)->parameters[1], 2621480);
  // Without kOptimizeTimelines the transition is set but the span stays as it was.
  EXPECT_EQ(objGetItemSpan(title).entryEnd, 0);
}

TEST_F(AnimationStylesTest, ChartsAnimateOnlyWhenAskedAndTakeAtLeastFourSeries) {
  qxItem* item = AddChart();
  // With charts not asked for, nothing on the page is left to style, and the call reports that
  // with FALSE.
  ASSERT_FALSE(Apply(4, anim_option::kOptimizeTimelines));
  EXPECT_EQ(Entry(item), nullptr);
  EXPECT_TRUE(charts.sets.empty());

  ASSERT_TRUE(Apply(4, anim_option::kOptimizeTimelines | anim_option::kAnimateCharts | anim_option::kChartPauses));
  // Each series takes 600 ms. Two series count as four, 2400 ms or 5120 positions; six below give
  // 3600 ms or 7680.
  EXPECT_EQ(objGetItemSpan(item).entryEnd, 2400 * 32000 / 15000);
  EXPECT_EQ(Entry(item)->parameters[1], 0);
  ASSERT_EQ(charts.sets.size(), 1u);
  EXPECT_EQ(charts.sets[0], (std::pair<LONG, LONG>{94, 1}));

  charts.series = 6;
  ASSERT_TRUE(Apply(4, anim_option::kOptimizeTimelines | anim_option::kAnimateCharts));
  EXPECT_EQ(objGetItemSpan(item).entryEnd, 3600 * 32000 / 15000);
  EXPECT_EQ(charts.sets.back(), (std::pair<LONG, LONG>{94, 0}));
}

// Texts of five characters or fewer outside placeholders are left alone;
// longer ones take the category of the region they lie in most.
TEST_F(AnimationStylesTest, PlainTextsGoByTheirRegion) {
  // Hello has exactly five characters, the longest text still skipped, even though it shares its
  // frame with one that is styled.
  qxItem* tiny = Placed(AddText("Hello"), {0, 0, 640, 80});
  qxItem* top = Placed(AddText("Welcome all"), {0, 0, 640, 80});
  qxItem* left = Placed(AddText("Left column"), {0, 200, 300, 360});
  qxItem* right = Placed(AddText("Right column"), {400, 200, 640, 360});
  qxItem* outside = Placed(AddText("Off the page"), {700, 500, 800, 600});
  ASSERT_TRUE(Apply(2, anim_option::kOptimizeTimelines));
  EXPECT_EQ(Entry(tiny), nullptr);
  EXPECT_EQ(Entry(outside), nullptr);
  EXPECT_EQ(Entry(top)->parameters[1], 1310740);   // category 2
  EXPECT_EQ(Entry(left)->parameters[1], 2621480);  // category 3
  EXPECT_EQ(objGetItemSpan(top).entryStart, 0);
  // 1500 ms of the top band, then 2500 ms for each middle text.
  EXPECT_EQ(objGetItemSpan(left).entryStart, 3210);
  // 2500 x 32000 / 15000 is 5333.3, cut to 5333; the right column then starts at 8553.
  EXPECT_EQ(objGetItemSpan(left).entryEnd, 3210 + 5333);
  EXPECT_EQ(objGetItemSpan(right).entryStart, 3210 + 5333 + 10);
}

// Element builds by paragraph: the pause follows the option for body texts,
// and a short list takes a second per paragraph.
TEST_F(AnimationStylesTest, ElementBuildsTakeThePausesAndAsLongAsTheirParagraphs) {
  qxItem* body = Placed(AddText("One\nTwo\nThree"), {0, 200, 300, 360});
  ASSERT_TRUE(Apply(3, anim_option::kOptimizeTimelines | anim_option::kTextPauses));
  const qxTransitionParams* block = Entry(body);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->effect, 1);
  EXPECT_EQ(block->extended[0], 2);
  qxBuildParams params{};
  // The build settings sit packed in the two parameter words; objConvertFillStyle spreads them
  // into fields the test can check one by one.
  params.packed[0] = static_cast<DWORD>(block->parameters[0]);
  params.packed[1] = static_cast<DWORD>(block->parameters[1]);
  objConvertFillStyle(&params, 0);
  EXPECT_EQ(params.interaction, 1);
  EXPECT_EQ(params.unit, 4);
  EXPECT_EQ(params.direction, 1);
  EXPECT_EQ(objGetItemSpan(body).entryEnd, 3000 * 32000 / 15000);
}

TEST_F(AnimationStylesTest, StyleOneCopiesTheMasterItemsTransitions) {
  qxObject* m = nullptr;
  ASSERT_EQ(qxAddNewObject(presentation, nullptr, type_code::kMaster, &m), qxOK);
  qxItem* source = AddItem(type_code::kItemClass | item_kind::kPicture, reinterpret_cast<qxPage*>(m));
  spTransitionParams(&source->entry)->effect = 6;
  // Positions laid out by category would start at 0, so finding 100 and 25000 again shows that the
  // follower took the master's span even with kOptimizeTimelines set.
  objSetItemFrame(source, 100, 900, 20000, 25000);
  qxItem* follower = AddItem(type_code::kItemClass | item_kind::kPicture);
  follower->masterItem = source;
  qxItem* alone = AddItem(type_code::kItemClass | item_kind::kPicture);
  ASSERT_TRUE(Apply(1, anim_option::kOptimizeTimelines));
  ASSERT_NE(Entry(follower), nullptr);
  // The follower must hold a block of its own, not share the master item's.
  EXPECT_NE(Entry(follower), Entry(source));
  EXPECT_EQ(Entry(follower)->effect, 6);
  const qxSpan s = objGetItemSpan(follower);
  EXPECT_EQ(s.entryStart, 100);
  EXPECT_EQ(s.exitEnd, 25000);
  EXPECT_EQ(Entry(alone), nullptr);
}

// A transition code of 512 + style styles the one item through the engine's own styles.
TEST_F(AnimationStylesTest, TheTransitionEntryStylesOneItem) {
  InstallAnimationStyles(nullptr);
  qxItem* picture = AddItem(type_code::kItemClass | item_kind::kPicture);
  qxItem* other = AddItem(type_code::kItemClass | item_kind::kPicture);
  // The entry takes the bare style number, without the 512, and stays with the item given: the
  // second picture on the page is left alone.
  EXPECT_TRUE(animationStyles().optApplyAnimationStyle(picture, 15));
  EXPECT_EQ(Entry(picture)->parameters[0], 2);
  EXPECT_EQ(Entry(picture)->parameters[1], 655368);
  EXPECT_EQ(Entry(other), nullptr);
  EXPECT_FALSE(animationStyles().optApplyAnimationStyle(picture, 19));
}

}  // namespace
