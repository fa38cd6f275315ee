// Chart item rebuild with a chart engine that emits chosen primitives.
#include <gtest/gtest.h>
#include <platform/core.h>

#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "chart/cht_model.h"
#include "chart/cht_ops.h"
#include "model/alloc.h"
#include "model/model.h"
#include "render/chart_rebuild.h"
#include "render/outline.h"
#include "tests/fakes.h"
#include "text/txengine.h"

namespace {

constexpr LONG kInch = 0x10000;

class EmittingChart : public engine::ChartService {
 public:
  LONG chtSetAttr(void*, LONG code, LONG, const void* buffer, LONG) override {
    attrs[code] = *static_cast<const LONG*>(buffer);
    return 0;
  }
  LONG chtSetScale(void*, const LONG* record) override {
    layout.assign(record, record + 6);
    return layoutStatus;
  }
  LONG chtBuild(void*, LONG flags) override {
    builds.push_back(flags);
    return 0;
  }
  LONG chtDrawItems(void*) override {
    ++draws;
    return emit ? emit() : 0;
  }
  std::map<LONG, LONG> attrs;
  std::vector<LONG> layout;
  std::vector<LONG> builds;
  LONG layoutStatus = 0;
  int draws = 0;
  std::function<LONG()> emit;
};

int g_instance;

class ChartRebuildTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::InstallChart(&chart);
    presentation = objNewPresentation();
    ASSERT_NE(presentation, nullptr);
    page = objNewSlide();
    page->presentation = presentation;
    item = objNewItem(page);
    item->type = type_code::kItemClass | item_kind::kChart;
    auto* record = static_cast<qxChart*>(objAlloc(type_code::kChart));
    ASSERT_TRUE(chtResetElementStyles(record));
    record->instance = &g_instance;
    item->chart = reinterpret_cast<qxObject*>(record);
    item->frame = {{0, 0, 288, 144}, {0, 0, 288, 144}, {0, 0, 4 * kInch, 2 * kInch}};
    item->bounds = {{-5, -5, 300, 150}, {-5, -5, 300, 150}, {-kInch / 10, -kInch / 10, 5 * kInch, 3 * kInch}};
    item->entry.start = 1000;
    item->entry.end = 3000;
    item->exit.start = 20000;
    item->exit.end = 32000;
    objLinkItem(page, item, kInsertLast, nullptr);
  }
  void TearDown() override {
    objFreeSlide(page);
    objFreePresentation(presentation);
    engine::InstallChart(nullptr);
    EngineTest::TearDown();
  }

  std::vector<qxItem*> Members(const qxItem* group) const {
    std::vector<qxItem*> out;
    if (group->groupContents == nullptr) return out;
    for (qxItem* m = group->groupContents->firstItem; m != nullptr; m = m->next) out.push_back(m);
    return out;
  }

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
    return members.size() == 2 ? members[1] : nullptr;
  }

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
    return chart_items::chtDrawRect(nullptr, &a) | chart_items::chtDrawEllipse(nullptr, &b);
  };
  const qxScaledRect frame = item->frame;
  EXPECT_EQ(chtRebuildChartItem(item, chart_rebuild::kBuildItems), 0);
  EXPECT_EQ(std::memcmp(&item->frame, &frame, sizeof frame), 0);
  EXPECT_EQ(std::memcmp(&item->bounds, &frame, sizeof frame), 0);
  EXPECT_EQ(item->entry.start, 1000);
  EXPECT_EQ(item->entry.end, 3000);
  EXPECT_EQ(item->exit.start, 20000);
  EXPECT_EQ(item->exit.end, 32000);
  // The chart is told its times as fractions of the page time and its box about the centre.
  EXPECT_EQ(chart.attrs[97], MulDiv(kInch, 1000, 32000));
  EXPECT_EQ(chart.attrs[100], kInch);
  EXPECT_EQ(chart.layout, (std::vector<LONG>{-2 * kInch, -kInch, -2 * kInch, 2 * kInch, kInch, 2 * kInch}));
  EXPECT_EQ(chart.builds, std::vector<LONG>{0x20000});
  const auto members = Members(item);
  ASSERT_EQ(members.size(), 3u);
  // The root member spans the chart and paints nothing.
  EXPECT_EQ(members[0]->type & 0xFF, item_kind::kRectangle);
  EXPECT_EQ(members[0]->style->flags, 0);
  EXPECT_EQ(members[0]->frame.reference.right, 4 * kInch);
  EXPECT_EQ(members[1]->frame.reference.left, kInch);
  EXPECT_EQ(members[1]->frame.reference.top, kInch / 2);
  EXPECT_EQ(members[2]->type & 0xFF, 2);
  EXPECT_EQ(members[2]->drawing[0], static_cast<LONG>(0x80000001));
  EXPECT_EQ(members[1]->entry.end, 16000);
  EXPECT_EQ(members[1]->exit.end, 32000);
  // Stored values follow from the unscaled ones at the presentation's scale.
  EXPECT_EQ(members[1]->frame.unscaled.left, presentation->scale.resolutionX);
  EXPECT_EQ(members[1]->frame.unscaled.bottom, presentation->scale.resolutionY * 3 / 2);
  for (qxItem* m : members) EXPECT_EQ(m->parent, item);
}

TEST_F(ChartRebuildTest, AShowThatHasNotReachedTheEntryOnlyFreesTheContents) {
  chtRebuildChartItem(item, chart_rebuild::kBuildItems);
  ASSERT_NE(item->groupContents, nullptr);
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
  EXPECT_EQ(chtRebuildChartItem(item, chart_rebuild::kMacOnly), 2);
  chart.emit = [] { return LONG{4}; };
  EXPECT_EQ(chtRebuildChartItem(item, chart_rebuild::kBuildItems), 4);
  chart.layoutStatus = 7;
  chart.emit = nullptr;
  EXPECT_EQ(chtRebuildChartItem(item, chart_rebuild::kBuildItems), 7);
  // Without flag 1 the chart is laid out but no items are drawn.
  EXPECT_EQ(chtRebuildChartItem(item, 0), 7);
  EXPECT_EQ(item->groupContents, nullptr);
  reinterpret_cast<qxChart*>(item->chart)->instance = nullptr;
  EXPECT_EQ(chtRebuildChartItem(item, 1), 0);
}

TEST_F(ChartRebuildTest, AFramedStyleInsetsTheRectangleByHalfItsPen) {
  qxItemStyle* series = reinterpret_cast<qxChart*>(item->chart)->styles[0];
  series->flags = 0x0003;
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
  ASSERT_EQ(inner.size(), 1u);
  EXPECT_EQ(inner[0]->parent, members[1]);
  EXPECT_EQ(members[1]->frame.reference.left, 2 * kInch);
  EXPECT_EQ(members[1]->frame.reference.bottom, 2 * kInch);
  EXPECT_EQ(chart_items::chtEndGroup(), 2);
}

TEST_F(ChartRebuildTest, PolygonsCloseAndPolylinesStayOpen) {
  const POINT triangle[3] = {{0, 0}, {kInch, 0}, {0, kInch}};
  chart.emit = [&]() {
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
  EXPECT_EQ(closed->count, 4);
  EXPECT_EQ(open->count, 3);
  EXPECT_EQ(closed->unscaled[3].x, closed->unscaled[0].x);
  EXPECT_EQ(closed->unscaled[1].x, 3 * kInch);
  EXPECT_EQ(members[1]->frame.reference.left, 2 * kInch);
  EXPECT_EQ(members[1]->frame.reference.bottom, 2 * kInch);
}

TEST_F(ChartRebuildTest, TextSizesAreClampedToTheEnginesRange) {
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
    qxItem* text = TextItem(attrs, code);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(tx::AsInstance(text->text->instance)->anchoring, anchoring) << code;
  }
  qxItem* rotated = TextItem(attrs, 6, 900);
  ASSERT_NE(rotated, nullptr);
  EXPECT_EQ(tx::AsInstance(rotated->text->instance)->angle, 900);
}

TEST_F(ChartRebuildTest, ATextWithoutFormatIsRefused) {
  chtPrimitive p = Rect(0, 0, kInch, kInch);
  EXPECT_EQ(chart_items::chtDrawText(nullptr, &p), 2);
  EXPECT_EQ(chart_items::chtDrawText(nullptr, nullptr), 2);
}

TEST_F(ChartRebuildTest, TimesAggregateOverNestedGroups) {
  qxItem* group = objNewItem(page);
  group->groupContents = objNewSlide();
  qxItem* inner = objNewItem(page);
  inner->groupContents = objNewSlide();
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
  chtAggregateTimes(group);
  EXPECT_EQ(inner->entry.start, 100);
  EXPECT_EQ(inner->exit.end, 12000);
  EXPECT_EQ(group->entry.start, 100);
  EXPECT_EQ(group->entry.end, 2000);
  EXPECT_EQ(group->exit.start, 7000);
  EXPECT_EQ(group->exit.end, 12000);
  objFreeItem(group);
}

}  // namespace
