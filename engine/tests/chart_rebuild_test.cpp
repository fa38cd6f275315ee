// Chart item rebuild with a chart engine that emits chosen primitives.
#include <gtest/gtest.h>
#include <platform/core.h>
#include <platform/user.h>

#include <cstring>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "chart/chart.h"
#include "chart/chart_service.h"
#include "chart/cht_element_styles.h"
#include "chart/cht_items.h"
#include "chart/cht_model.h"
#include "chart/cht_older.h"
#include "chart/cht_symbols.h"
#include "chart/cht_ops.h"
#include "model/alloc.h"
#include "model/model.h"
#include "model/pictographs.h"
#include "render/chart_rebuild.h"
#include "render/outline.h"
#include "render/picture_paint.h"
#include "render/scale.h"
#include "render/show_hooks.h"
#include "show/show_record.h"
#include "tests/fakes.h"
#include "text/txengine.h"

namespace {

// Rebuilds a chart item while EmittingChart stands in for the chart engine, and checks the member
// items that result. A test puts a function in emit; chtRebuildChartItem reaches it through
// chtDrawItems, and the function calls the chart_items callbacks, which add members to the item
// being rebuilt. The fake also records the attributes, layout and build flags it is given and
// returns the statuses a test chose. Members then reads the result, where a rebuilt chart has its
// root rectangle at index 0 and the emitted items after it. Primitives are placed about the item's
// centre, which is (2, 1) inches here.
constexpr LONG kInch = 0x10000;

bool SymbolRectIs(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }

// Stands in for the chart engine. Its public fields are both the record of what the rebuild asked
// for and the switches that decide the answers, so a test that rebuilds more than once resets the
// ones it counts on.
class EmittingChart : public engine::ChartService {
 public:
  // The buffer is read as one LONG whatever the code is, and a repeated code keeps its last value.
  LONG chtSetAttr(void*, LONG code, LONG, const void* buffer, LONG) override {
    attrs[code] = *static_cast<const LONG*>(buffer);
    return 0;
  }
  // The six values are recorded even when the status reports a failure.
  LONG chtSetScale(void*, const LONG* record) override {
    layout.assign(record, record + 6);
    return layoutStatus;
  }
  LONG chtBuild(void*, LONG flags) override {
    builds.push_back(flags);
    return 0;
  }
  // The count goes up even if emit is empty, so draws tells whether the rebuild got as far as
  // drawing. The status of emit is passed on as the engine's own.
  LONG chtDrawItems(void*) override {
    ++draws;
    return emit ? emit() : 0;
  }
  // Plays a conversion by deleting the old description and leaving null in its slot, which is how
  // the rebuild can tell a converted chart. With converts off nothing changes and 0 reports the
  // failure; the attempt is counted either way.
  LONG chtConvertMacChart(qxItem* item) override {
    ++conversions;
    if (converts) delete std::exchange(reinterpret_cast<qxChart*>(item->chart)->older[older_chart::kGraf], nullptr);
    return converts ? 1 : 0;
  }
  int conversions = 0;
  bool converts = false;
  std::map<LONG, LONG> attrs;
  std::vector<LONG> layout;
  std::vector<LONG> builds;
  LONG layoutStatus = 0;
  int draws = 0;
  // Called during a rebuild and kept afterwards. A function that captures by reference has to be
  // replaced before the next rebuild if its variables are gone by then.
  std::function<LONG()> emit;
};


class ChartRebuildTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::InstallChart(&chart);
    presentation = objNewPresentation();
    ASSERT_NE(presentation, nullptr);
    page = objNewSlide();
    page->presentation = presentation;
    // The page borrows the fixture's own rectangle, so a test can change pageRect and the page
    // sees it at once.
    page->pageSetup = &pageRect;
    item = objNewItem(page);
    item->type = type_code::kItemClass | item_kind::kChart;
    auto* record = static_cast<qxChart*>(objAlloc(type_code::kChart));
    ASSERT_TRUE(chtResetElementStyles(record));
    // A chart of the presentation's chart document, whose answers and drawing the test chooses.
    chtChart* instance = nullptr;
    // The instance comes from the real document of the presentation, although the installed
    // service answers for it.
    ASSERT_EQ(chtNewFormat(chtPresentationDocument(presentation), &instance), CHT_OK);
    record->instance = instance;
    item->chart = reinterpret_cast<qxObject*>(record);
    // The stored values are at 72 per inch and the last rectangle is in 16.16 inches: 288 / 72 is
    // 4 inches and 144 / 72 is 2.
    item->frame = {{0, 0, 288, 144}, {0, 0, 288, 144}, {0, 0, 4 * kInch, 2 * kInch}};
    // The bounds start out larger than the frame on purpose, so a test can see the rebuild set
    // them to the frame.
    item->bounds = {{-5, -5, 300, 150}, {-5, -5, 300, 150}, {-kInch / 10, -kInch / 10, 5 * kInch, 3 * kInch}};
    // Times count up to 32000 for the whole page, so the chart enters from 1000 to 3000 and is
    // gone at 32000.
    item->entry.start = 1000;
    item->entry.end = 3000;
    item->exit.start = 20000;
    item->exit.end = 32000;
    objLinkItem(page, item, kInsertLast, nullptr);
  }
  void TearDown() override {
    objFreeSlide(page);
    objFreePresentation(presentation);
    // The fake is a member of the fixture, so the service must stop pointing at it before the
    // fixture is destroyed.
    engine::InstallChart(nullptr);
    EngineTest::TearDown();
  }

  // Follows the list from its first item, so the order is that of the page's list. An item without
  // contents gives an empty vector. The pointers are good only until the next rebuild of the
  // chart, which replaces its contents.
  std::vector<qxItem*> Members(const qxItem* group) const {
    std::vector<qxItem*> out;
    if (group->groupContents == nullptr) return out;
    for (qxItem* m = group->groupContents->firstItem; m != nullptr; m = m->next) out.push_back(m);
    return out;
  }

  // Makes a primitive with the given corners and everything else zero or null. The interval holds
  // fractions of the page time in 16.16: it enters from 0 to one half and leaves from one half to
  // 1, which the members show as 0 to 16000 and 16000 to 32000.
  static chtPrimitive Rect(LONG x0, LONG y0, LONG x1, LONG y1) {
    chtPrimitive p{};
    p.x0 = x0;
    p.y0 = y0;
    p.x1 = x1;
    p.y1 = y1;
    p.interval[0] = 0;
    p.interval[1] = kInch / 2;
    p.interval[2] = kInch / 2;
    p.interval[3] = kInch;
    return p;
  }

  // The text item a text primitive of the format and alignment becomes.
  qxItem* TextItem(const chtTextAttrs& attrs, LONG alignment, LONG angle = 0) {
    // The function refers to the parameters of this call, so a test that rebuilds again later has
    // to set emit anew.
    chart.emit = [&]() {
      chtPrimitive p = Rect(-kInch, -kInch / 2, kInch, kInch / 2);
      p.textAttrs = &attrs;
      p.text = "Sales";
      p.alignment = alignment;
      p.angle = angle;
      return chart_items::chtDrawText(nullptr, &p);
    };
    EXPECT_EQ(chtRebuildChartItem(item, chart_rebuild::kBuildItems), 0);
    const auto members = Members(item);
    // Index 0 is the root rectangle. Any other count than two means that no text item, or more
    // than one, was made, and the caller gets null.
    return members.size() == 2 ? members[1] : nullptr;
  }

  // A 10 x 7.5 inch page stored at 72 dpi, as the chart item's frame: zoom 1.0.
  qxPageSetup pageRect{{0, 0, 720, 540}, {0, 0, 720, 540}, {0, 0, 10 * kInch, 15 * kInch / 2}};
  EmittingChart chart;
  qxPresentation* presentation = nullptr;
  qxPage* page = nullptr;
  qxItem* item = nullptr;
};

TEST_F(ChartRebuildTest, ARebuildKeepsFrameBoundsAndTimesAndBuildsTheMembers) {
  chart.emit = [&]() {
    chtPrimitive a = Rect(-kInch, -kInch / 2, 0, kInch / 2);
    chtPrimitive b = Rect(0, -kInch, kInch, kInch);
    b.id = 0x80000001;
    // The statuses are combined, so a failure of either callback makes the rebuild fail.
    return chart_items::chtDrawRect(nullptr, &a) | chart_items::chtDrawEllipse(nullptr, &b);
  };
  // The snapshot the editor drew the chart from, the item's own picture.
  item->style->picture = objNewResource(type_code::kPicture);
  ASSERT_NE(item->style->picture, nullptr);
  item->style->picture->presentation = nullptr;
  const qxScaledRect frame = item->frame;
  EXPECT_EQ(chtRebuildChartItem(item, chart_rebuild::kBuildItems), 0);
  EXPECT_EQ(std::memcmp(&item->frame, &frame, sizeof frame), 0);
  // The bounds are compared with the old frame, not with the old bounds: a rebuild shrinks them to
  // the frame.
  EXPECT_EQ(std::memcmp(&item->bounds, &frame, sizeof frame), 0);
  EXPECT_EQ(item->entry.start, 1000);
  EXPECT_EQ(item->entry.end, 3000);
  EXPECT_EQ(item->exit.start, 20000);
  EXPECT_EQ(item->exit.end, 32000);
  // The chart is told its times as fractions of the page time and its box about the centre.
  EXPECT_EQ(chart.attrs[97], MulDiv(kInch, 1000, 32000));
  EXPECT_EQ(chart.attrs[100], kInch);
  // The 4 x 2 inch frame becomes -2 to 2 by -1 to 1 about the centre, and the third coordinate
  // takes the range of the width.
  EXPECT_EQ(chart.layout, (std::vector<LONG>{-2 * kInch, -kInch, -2 * kInch, 2 * kInch, kInch, 2 * kInch}));
  EXPECT_EQ(chart.builds, std::vector<LONG>{0x20000});
  // The item's cached show picture is dropped.
  EXPECT_EQ(item->style->picture, nullptr);
  const auto members = Members(item);
  ASSERT_EQ(members.size(), 3u);
  // The root member spans the chart and paints nothing.
  EXPECT_EQ(members[0]->type & 0xFF, item_kind::kRectangle);
  EXPECT_EQ(members[0]->style->flags, 0);
  EXPECT_EQ(members[0]->frame.reference.right, 4 * kInch);
  // The rectangle's left edge is -1 from the centre at 2, which gives 1 inch; its top is -1/2 from
  // the centre at 1, which gives 1/2 inch.
  EXPECT_EQ(members[1]->frame.reference.left, kInch);
  EXPECT_EQ(members[1]->frame.reference.top, kInch / 2);
  EXPECT_EQ(members[2]->type & 0xFF, 2);
  // The primitive's id is stored in the first drawing value; the cast keeps its top bit through
  // the signed type.
  EXPECT_EQ(members[2]->drawing[0], static_cast<LONG>(0x80000001));
  EXPECT_EQ(members[1]->entry.end, 16000);
  EXPECT_EQ(members[1]->exit.end, 32000);
  // Stored values follow from the unscaled ones at the presentation's scale.
  EXPECT_EQ(members[1]->frame.unscaled.left, presentation->scale.resolutionX);
  // The bottom is 1/2 below the centre at 1, so 1 1/2 inches in stored units.
  EXPECT_EQ(members[1]->frame.unscaled.bottom, presentation->scale.resolutionY * 3 / 2);
  for (qxItem* m : members) EXPECT_EQ(m->parent, item);
}

TEST_F(ChartRebuildTest, AShowThatHasNotReachedTheEntryOnlyFreesTheContents) {
  chtRebuildChartItem(item, chart_rebuild::kBuildItems);
  ASSERT_NE(item->groupContents, nullptr);
  // One past the page time of 32000, so no position of the show can reach it. The draw count of 1
  // below belongs to the first rebuild.
  item->entry.start = 32001;
  EXPECT_EQ(chtRebuildChartItem(item, chart_rebuild::kBuildItems | chart_rebuild::kShowRefresh), 0);
  EXPECT_EQ(item->groupContents, nullptr);
  EXPECT_EQ(chart.draws, 1);
}

TEST_F(ChartRebuildTest, RefusalsAndFailures) {
  EXPECT_EQ(chtRebuildChartItem(nullptr, 1), 2);
  item->type = type_code::kItemClass | item_kind::kGroup;
  EXPECT_EQ(chtRebuildChartItem(item, 1), 2);
  item->type = type_code::kItemClass | item_kind::kChart;
  // The chart has no Macintosh description, so a rebuild limited to such charts refuses it with 2.
  EXPECT_EQ(chtRebuildChartItem(item, chart_rebuild::kMacOnly | chart_rebuild::kOfferConvert), 2);
  chart.emit = [] { return LONG{4}; };
  EXPECT_EQ(chtRebuildChartItem(item, chart_rebuild::kBuildItems), 4);
  // The layout status is left at 7 for the rest of the test, and the calls below rely on it.
  chart.layoutStatus = 7;
  chart.emit = nullptr;
  EXPECT_EQ(chtRebuildChartItem(item, chart_rebuild::kBuildItems), 7);
  // Without flag 1 the chart is laid out but no items are drawn.
  EXPECT_EQ(chtRebuildChartItem(item, 0), 7);
  EXPECT_EQ(item->groupContents, nullptr);
  reinterpret_cast<qxChart*>(item->chart)->instance = nullptr;
  // A chart without an instance gives 0 although the layout would still answer 7, which shows that
  // the rebuild ends before the layout.
  EXPECT_EQ(chtRebuildChartItem(item, 1), 0);
}

TEST_F(ChartRebuildTest, AFramedStyleInsetsTheRectangleByHalfItsPen) {
  qxItemStyle* series = reinterpret_cast<qxChart*>(item->chart)->styles[0];
  series->flags = 0x0003;
  // A pen of 2 inches insets by 1 on each side: the rectangle from 0 to 4 inches becomes 1 to 3.
  // The rectangle without a style keeps its left edge at 0.
  series->groups[1].length = 2 * kInch;
  chart.emit = [&]() {
    chtPrimitive framed = Rect(-2 * kInch, -kInch, 2 * kInch, kInch);
    framed.style = static_cast<int32_t>(0x80000000);
    chtPrimitive plain = Rect(-2 * kInch, -kInch, 2 * kInch, kInch);
    return chart_items::chtDrawRect(nullptr, &framed) | chart_items::chtDrawRect(nullptr, &plain);
  };
  ASSERT_EQ(chtRebuildChartItem(item, chart_rebuild::kBuildItems), 0);
  const auto members = Members(item);
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[1]->frame.reference.left, kInch);
  EXPECT_EQ(members[1]->frame.reference.right, 3 * kInch);
  EXPECT_EQ(members[1]->style->flags & 1, 1);
  EXPECT_EQ(members[2]->frame.reference.left, 0);
  EXPECT_EQ(members[2]->style->flags, 0);
}

TEST_F(ChartRebuildTest, GroupsNestAndAnEmptyGroupIsRemoved) {
  chart.emit = [&]() {
    chtPrimitive r = Rect(0, 0, kInch, kInch);
    chart_items::chtBeginGroup(1, 5);
    chart_items::chtBeginGroup(1, 6);
    // Closes group 6, which is still empty and so must vanish; the rectangle after it lands in
    // group 5.
    chart_items::chtEndGroup();
    chart_items::chtDrawRect(nullptr, &r);
    return chart_items::chtEndGroup();
  };
  ASSERT_EQ(chtRebuildChartItem(item, chart_rebuild::kBuildItems), 0);
  const auto members = Members(item);
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[1]->type & 0xFF, item_kind::kGroup);
  EXPECT_EQ(members[1]->drawing[0], 5);
  const auto inner = Members(members[1]);
  // Only the rectangle is inside: unlike the chart item, a nested group has no root rectangle.
  ASSERT_EQ(inner.size(), 1u);
  EXPECT_EQ(inner[0]->parent, members[1]);
  // The group's frame comes from its contents. The rectangle from 0 to 1 about the centre (2, 1)
  // ends up at 2 to 3 across and 1 to 2 down.
  EXPECT_EQ(members[1]->frame.reference.left, 2 * kInch);
  EXPECT_EQ(members[1]->frame.reference.bottom, 2 * kInch);
  // The rebuild is over, so there is no group left to close.
  EXPECT_EQ(chart_items::chtEndGroup(), 2);
}

TEST_F(ChartRebuildTest, PolygonsCloseAndPolylinesStayOpen) {
  const POINT triangle[3] = {{0, 0}, {kInch, 0}, {0, kInch}};
  chart.emit = [&]() {
    // The corners are all zero, so the frames checked below can only come from the points.
    chtPrimitive p = Rect(0, 0, 0, 0);
    p.points = triangle;
    p.count = 3;
    return chart_items::chtDrawPolygon(nullptr, &p) | chart_items::chtDrawPolyline(nullptr, &p);
  };
  ASSERT_EQ(chtRebuildChartItem(item, chart_rebuild::kBuildItems), 0);
  const auto members = Members(item);
  ASSERT_EQ(members.size(), 3u);
  auto* closed = static_cast<qxShapeOutline*>(members[1]->outlines[0]);
  auto* open = static_cast<qxShapeOutline*>(members[2]->outlines[0]);
  ASSERT_NE(closed, nullptr);
  ASSERT_NE(open, nullptr);
  // The polygon repeats its first point as a fourth to close the outline, while the polyline keeps
  // its three.
  EXPECT_EQ(closed->count, 4);
  EXPECT_EQ(open->count, 3);
  EXPECT_EQ(closed->unscaled[3].x, closed->unscaled[0].x);
  EXPECT_EQ(closed->unscaled[1].x, 3 * kInch);
  EXPECT_EQ(members[1]->frame.reference.left, 2 * kInch);
  EXPECT_EQ(members[1]->frame.reference.bottom, 2 * kInch);
}

TEST_F(ChartRebuildTest, TextSizesAreClampedToTheEnginesRange) {
  // Sizes come in points and are stored in sixteenths. 0 is raised to 6 points, or 96; -20 counts
  // by its magnitude as 20, or 320; 1000 is cut to 570, or 9120.
  for (const auto& [points, sixteenths] : {std::pair{0, 96}, {-20, 320}, {1000, 9120}}) {
    chtTextAttrs attrs{0x000000FF, static_cast<int16_t>(points), "Arial", 4};
    qxItem* text = TextItem(attrs, 0);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->text, nullptr);
    tx::CharFormat format{};
    LONG limit = 0;
    ASSERT_TRUE(txGetFormatAt(text->text->instance, 1, 0, &format, &limit));
    EXPECT_EQ(format.size, sixteenths) << points;
    EXPECT_EQ(format.attrs & 1, 1);
    // The text enters and leaves at once.
    EXPECT_EQ(text->entry.start, text->entry.end);
    EXPECT_EQ(text->exit.start, text->exit.end);
  }
}

TEST_F(ChartRebuildTest, ASchemeIndexAbove24IsDroppedFromTheTextColour) {
  for (const auto& [index, kept] : {std::pair{24u, 24}, {25u, 0}}) {
    // The top byte carries the scheme index and the lower three the colour as blue, green, red, so
    // 0x204080 is red 0x80, green 0x40, blue 0x20. An index of 25 becomes 0, while the colour
    // itself stays.
    const chtTextAttrs attrs{0x00204080u | index << 24, 12, "Arial", 0};
    qxItem* text = TextItem(attrs, 0);
    ASSERT_NE(text, nullptr);
    tx::CharFormat format{};
    LONG limit = 0;
    ASSERT_TRUE(txGetFormatAt(text->text->instance, 1, 0, &format, &limit));
    const tx::ColorEntry* colour = txGetColor(text->text->instance, format.color);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->user, kept) << index;
    EXPECT_EQ(colour->rgb, RGB(0x80, 0x40, 0x20));
  }
}

TEST_F(ChartRebuildTest, AlignmentCodesGiveAnchoringOrRotatedAlignment) {
  const chtTextAttrs attrs{0, 12, "Arial", 0};
  for (const auto& [code, anchoring] : {std::pair{6, 13u}, {0, 3u}, {9, 14u}, {3, 15u}}) {
    // Each call rebuilds the chart and so replaces the text item of the round before.
    qxItem* text = TextItem(attrs, code);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(tx::AsInstance(text->text->instance)->anchoring, anchoring) << code;
  }
  qxItem* rotated = TextItem(attrs, 6, 900);
  ASSERT_NE(rotated, nullptr);
  EXPECT_EQ(tx::AsInstance(rotated->text->instance)->angle, 900);
}

TEST_F(ChartRebuildTest, CallbacksOutsideARebuildMakeNothing) {
  chtPrimitive p = Rect(0, 0, kInch, kInch);
  const chtTextAttrs attrs{0, 12, "Arial", 0};
  p.textAttrs = &attrs;
  p.text = "lost";
  // The primitive is complete and the null document is also what the other tests pass during a
  // rebuild, so the 2 can only mean that no rebuild is running.
  EXPECT_EQ(chart_items::chtDrawRect(nullptr, &p), 2);
  EXPECT_EQ(chart_items::chtDrawText(nullptr, &p), 2);
  EXPECT_EQ(chart_items::chtBeginGroup(1, 0), 2);
  EXPECT_EQ(chart_items::chtEndGroup(), 2);
}

TEST_F(ChartRebuildTest, ATextWithoutFormatIsRefused) {
  chart.emit = [&]() {
    chtPrimitive p = Rect(0, 0, kInch, kInch);
    const LONG a = chart_items::chtDrawText(nullptr, &p);
    const LONG b = chart_items::chtDrawText(nullptr, nullptr);
    // Both refusals are turned into success, so the rebuild itself does not fail and the members
    // can be checked: only the root is there.
    return a == 2 && b == 2 ? 0 : 1;
  };
  EXPECT_EQ(chtRebuildChartItem(item, chart_rebuild::kBuildItems), 0);
  EXPECT_EQ(Members(item).size(), 1u);
}

TEST_F(ChartRebuildTest, TimesAggregateOverNestedGroups) {
  qxItem* group = objNewItem(page);
  group->groupContents = objNewSlide();
  qxItem* inner = objNewItem(page);
  inner->groupContents = objNewSlide();
  // One row for each leaf: entry start, entry end, exit start, exit end.
  const WORD times[3][4] = {{500, 900, 9000, 9500}, {100, 2000, 8000, 12000}, {700, 800, 7000, 7100}};
  qxItem* leaves[3];
  for (int i = 0; i < 3; ++i) {
    leaves[i] = objNewItem(page);
    leaves[i]->entry.start = times[i][0];
    leaves[i]->entry.end = times[i][1];
    leaves[i]->exit.start = times[i][2];
    leaves[i]->exit.end = times[i][3];
  }
  chtAppendItem(leaves[0], group);
  chtAppendItem(inner, group);
  chtAppendItem(leaves[1], inner);
  chtAppendItem(leaves[2], inner);
  // One call on the outer group also fills the inner one, whose times count towards the outer.
  // Starts take the minimum and ends the maximum: entry is min(500, 100, 700) = 100 to max(900,
  // 2000, 800) = 2000, and exit is 7000 to 12000.
  chtAggregateTimes(group);
  EXPECT_EQ(inner->entry.start, 100);
  EXPECT_EQ(inner->exit.end, 12000);
  EXPECT_EQ(group->entry.start, 100);
  EXPECT_EQ(group->entry.end, 2000);
  EXPECT_EQ(group->exit.start, 7000);
  EXPECT_EQ(group->exit.end, 12000);
  // The group was never linked into the page, so TearDown would not free it.
  objFreeItem(group);
}

TEST_F(ChartRebuildTest, ARebuildDuringAShowResumesTheRefreshedSlideWhereTheChartEnters) {
  shwShowRecord show;
  show.currentSlide = page;
  presentation->show = &show;
  EXPECT_EQ(chtRebuildChartItem(item, chart_rebuild::kBuildItems), 0);
  // Refreshed: the show ends its pass over the slide and goes to the same slide again.
  EXPECT_EQ(show.position, kEndOfSlide);
  EXPECT_EQ(show.targetSlide, page);
  EXPECT_EQ(show.startPosition, 1000);
  // The show's own refresh step neither refreshes again nor moves the resume time.
  show.startPosition = 0;
  show.position = 0;
  show.targetSlide = nullptr;
  EXPECT_EQ(chtRebuildChartItem(item, chart_rebuild::kBuildItems | chart_rebuild::kShowRefresh), 0);
  EXPECT_EQ(show.position, 0);
  EXPECT_EQ(show.targetSlide, nullptr);
  EXPECT_EQ(show.startPosition, 0);
  // The show record lives on the stack and must be detached before TearDown frees the
  // presentation.
  presentation->show = nullptr;
}

// The show is asked to replay the slide from the chart's entry, and the
// editor's snapshot of the chart is dropped, whether a show runs or not.
TEST_F(ChartRebuildTest, ARebuildHandsTheReplayAndTheSnapshotToTheirOwners) {
  struct Seen {
    std::vector<std::pair<shwShowRecord*, SHORT>> replays;
    std::vector<std::pair<qxItem*, LONG>> snapshots;
  };
  // The hooks are lambdas without captures, so what they record has to be static. It is emptied at
  // the start because it outlives a run of the test.
  static Seen seen;
  seen = {};
  const gfxShowHooks kept = gfxShows();
  gfxShowHooks fake = kept;
  fake.replayFrom = [](shwShowRecord* show, SHORT position) { seen.replays.emplace_back(show, position); };
  fake.chartSnapshot = [](qxItem* target, LONG make) { seen.snapshots.emplace_back(target, make); };
  gfxSetShowHooks(fake);
  shwShowRecord show;
  show.currentSlide = page;
  presentation->show = &show;
  const LONG during = chtRebuildChartItem(item, chart_rebuild::kBuildItems);
  presentation->show = nullptr;
  // Without a show there is nothing to replay, so the replay list keeps one entry while the
  // snapshot is dropped a second time.
  const LONG after = chtRebuildChartItem(item, chart_rebuild::kBuildItems);
  gfxSetShowHooks(kept);
  EXPECT_EQ(during, 0);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(seen.replays, (std::vector<std::pair<shwShowRecord*, SHORT>>{{&show, 1000}}));
  EXPECT_EQ(seen.snapshots, (std::vector<std::pair<qxItem*, LONG>>{{item, 0}, {item, 0}}));
  EXPECT_EQ(show.targetSlide, nullptr) << "the replay is the hook's";
}

TEST_F(ChartRebuildTest, AtScaleOneTheMembersTakeTheItemsZoom) {
  // The page is shown at half its stored width: the chart item is zoomed 2.0.
  pageRect.unscaled = pageRect.cached = {0, 0, 360, 270};
  presentation->scale.scaleX = presentation->scale.scaleY = kInch;
  chart.emit = [&]() {
    chtPrimitive a = Rect(-kInch, -kInch / 2, 0, kInch / 2);
    return chart_items::chtDrawRect(nullptr, &a);
  };
  EXPECT_EQ(chtRebuildChartItem(item, chart_rebuild::kBuildItems), 0);
  const auto members = Members(item);
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[1]->frame.reference.left, kInch);
  EXPECT_EQ(members[1]->frame.unscaled.left, 2 * presentation->scale.resolutionX);
  EXPECT_EQ(item->frame.unscaled.right, 288) << "the chart item keeps its frame";
  // A page rectangle not rescaled yet gives its inches from its stored width.
  pageRect.cached.left = kUnsetShadow;
  const LONG inches = gfxCoordToUnits(360, &presentation->scale, kAxisLengthX);
  // The expected zoom is the item's share of the page, 288 / 360 or 52429 in 16.16, times the page
  // width worked out from the 360 stored units, over the item's 4 inches.
  EXPECT_EQ(gfxItemZoom(item, item->frame.unscaled), MulDiv(MulDiv(288, kInch, 360), inches, 4 * kInch));
}

TEST_F(ChartRebuildTest, NativeMacintoshChartsAreKeptOfferedOrConvertedByTheFlags) {
  auto* record = reinterpret_cast<qxChart*>(item->chart);
  // Allocated with new because the fake's conversion deletes it.
  record->older[older_chart::kGraf] = new chtMacDescription;
  int asked = 0;
  int answer = IDNO;
  UINT style = 0;
  // The handler refers to local variables, so it is removed at the end of the test.
  platform::user::SetMessageBoxHandler([&](const platform::user::MessageBoxRequest& request) {
    ++asked;
    // The task-modal bit is masked out, so the style check below holds with or without it.
    style = request.type & ~UINT{MB_TASKMODAL};
    return answer;
  });
  struct Case {
    LONG flags;
    int answer;
    bool converts;
    LONG result;
    int draws;
  };
  // The order matters: the last case converts the chart for good, and the earlier ones need the
  // old description still in place. Without the offer nobody is asked and nothing is drawn. With
  // it, a No and a failed conversion both give 5, and only a successful conversion goes on to
  // draw.
  const Case cases[] = {
      {chart_rebuild::kKeepMacChart | chart_rebuild::kBuildItems, IDYES, true, 0, 0},
      {chart_rebuild::kMacOnly | chart_rebuild::kBuildItems, IDYES, true, 0, 0},
      {chart_rebuild::kOfferConvert | chart_rebuild::kBuildItems, IDNO, true, 5, 0},
      {chart_rebuild::kOfferConvert | chart_rebuild::kBuildItems, IDYES, false, 5, 0},
      {chart_rebuild::kOfferConvert | chart_rebuild::kMacOnly | chart_rebuild::kBuildItems, IDYES, true, 0, 1},
  };
  for (const Case& c : cases) {
    answer = c.answer;
    chart.converts = c.converts;
    chart.draws = 0;
    EXPECT_EQ(chtRebuildChartItem(item, c.flags), c.result) << c.flags << " " << c.answer;
    EXPECT_EQ(chart.draws, c.draws) << c.flags;
  }
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(style, static_cast<UINT>(MB_YESNO | MB_ICONHAND | MB_DEFBUTTON2));
  // Two of the three questions were answered with Yes, and only those reach the conversion.
  EXPECT_EQ(chart.conversions, 2);
  EXPECT_EQ(record->older[older_chart::kGraf], nullptr) << "converted";
  // A converted chart is no longer asked about.
  EXPECT_EQ(chtRebuildChartItem(item, chart_rebuild::kOfferConvert | chart_rebuild::kMacOnly), 2);
  EXPECT_EQ(asked, 3);
  platform::user::SetMessageBoxHandler(nullptr);
}

TEST_F(ChartRebuildTest, APictographSymbolIsACroppedCopyOfItsItemsFittedIntoTheSymbol) {
  qxPictograph* pictograph = objNewSlidePair();
  ASSERT_NE(pictograph, nullptr);
  // Full state: a bar 2 x 4 inches and a marker; empty state: the bar flat at the bottom.
  pictograph->pages[0] = objNewSlide();
  pictograph->pages[1] = objNewSlide();
  const RECT fullRects[2] = {{0, 0, 2 * kInch, 4 * kInch}, {0, 0, kInch, kInch}};
  const RECT emptyRects[2] = {{0, 4 * kInch, 2 * kInch, 4 * kInch}, {0, 0, kInch, kInch}};
  for (int state = 0; state < 2; ++state) {
    // Page 0 holds the empty state and page 1 the full one, with the parts in the same order on
    // both, so that a part has its counterpart at the same place in the list.
    for (const RECT& r : state == 0 ? emptyRects : fullRects) {
      qxItem* part = objNewItem(pictograph->pages[state]);
      part->frame.reference = part->bounds.reference = r;
      objLinkItem(pictograph->pages[state], part, kInsertLast, nullptr);
    }
  }
  chart.emit = [&]() {
    chtPrimitive p = Rect(-kInch, -kInch, 0, kInch);
    p.picture = objPictographNumber(pictograph);
    // Half an image: it sets how far the parts move from the empty to the full state, and how much
    // of the group is shown.
    p.pictureScale = kInch / 2;
    p.cropOrOpen = 1;
    p.id = 7;
    return chart_items::chtDrawSymbol(nullptr, &p);
  };
  EXPECT_EQ(chtRebuildChartItem(item, chart_rebuild::kBuildItems), 0);
  const auto members = Members(item);
  ASSERT_EQ(members.size(), 2u);
  qxItem* symbol = members[1];
  EXPECT_EQ(symbol->type & 0xFF, item_kind::kGroup);
  // The chart origin is the item's centre (2, 1): the symbol fills (1, 0)-(2, 2).
  EXPECT_TRUE(SymbolRectIs(symbol->frame.reference, RECT{kInch, 0, 2 * kInch, 2 * kInch}));
  // Half an image: the bar is halfway between its states, and the group shows its lower half.
  EXPECT_TRUE(SymbolRectIs(symbol->bounds.reference, RECT{kInch, kInch, 2 * kInch, 2 * kInch}));
  const auto parts = Members(symbol);
  ASSERT_EQ(parts.size(), 2u);
  // Halfway, the bar's top is at 2 of 4 inches. The 2 x 4 inch picture is fitted into 1 x 2, so
  // lengths are halved, and the bar covers 1 to 2 inches down.
  EXPECT_TRUE(SymbolRectIs(parts[0]->frame.reference, RECT{kInch, kInch, 2 * kInch, 2 * kInch}));
  // The marker is the same in both states, so it is only halved and moved to the symbol's corner.
  EXPECT_TRUE(SymbolRectIs(parts[1]->frame.reference, RECT{kInch, 0, kInch * 3 / 2, kInch / 2}));
  for (qxItem* part : parts) {
    // The copies belong to the chart's page, not to the pictograph's, and take the times and the
    // id of the primitive.
    EXPECT_EQ(part->page, page);
    EXPECT_EQ(part->entry.end, 16000);
    EXPECT_EQ(part->exit.end, 32000);
    EXPECT_EQ(part->drawing[0], 7);
  }
  EXPECT_EQ(parts[0]->frame.unscaled.top, presentation->scale.resolutionY) << "stored values follow";
  // A number that names no pictograph draws nothing.
  chart.emit = [&]() {
    chtPrimitive p = Rect(-kInch, -kInch, 0, kInch);
    p.picture = 0x7FFFFFF0;
    return chart_items::chtDrawSymbol(nullptr, &p);
  };
  // An unknown number is not an error: the rebuild succeeds and only the root member remains.
  EXPECT_EQ(chtRebuildChartItem(item, chart_rebuild::kBuildItems), 0);
  EXPECT_EQ(Members(item).size(), 1u);
  // The pictograph was made by the test and the symbol held copies of its items, so it is freed
  // here.
  objFreeSlidePair(pictograph);
}

}  // namespace
