// Element styles of chart records, the visibility test of clipped segments,
// the text alignment flags, pictograph usability and the re-plot of chart
// items that show a changed chart.
#include <gtest/gtest.h>

#include <platform/user.h>

#include "chart/chart.h"
#include "chart/chart_service.h"
#include "chart/cht_element_styles.h"
#include "chart/cht_items.h"
#include "chart/cht_replot.h"
#include "model/model.h"
#include "model/pictographs.h"
#include "services/services.h"

namespace {

// Compares the three colour channels and leaves the fourth member of qxColor out.
bool SameRgb(const qxColor& c, BYTE r, BYTE g, BYTE b) { return c.red == r && c.green == g && c.blue == b; }

// Builds a presentation with one page and a gallery format in its chart engine. NewChartItem makes
// charts from that format, while gallery_ itself has no chart record and no item, which the tests
// use for the cases where a chart has no styles or nothing to replot. Items are linked under the
// presentation, and TearDown frees that alone.
class ChartElementStylesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    presentation_ = objNewPresentation();
    ASSERT_NE(presentation_, nullptr);
    document_ = static_cast<chtDocument*>(presentation_->chartEngine);
    ASSERT_EQ(chtNewFormat(document_, &gallery_), CHT_OK);
    page_ = objNewSlide();
    objLinkPage(presentation_, page_, kInsertLast, nullptr);
  }
  void TearDown() override {
    objFreePresentation(presentation_);
  }

  // The item is created against page_ but linked into the page given, which can also be the
  // contents of a group.
  qxItem* NewChartItem(qxPage* page) {
    qxItem* item = objNewItem(page_);
    item->type = type_code::kItemClass | item_kind::kChart;
    item->chart = chtNewChartData(reinterpret_cast<qxObject*>(gallery_));
    item->frame.reference = item->frame.unscaled = item->bounds.reference = item->bounds.unscaled = {0, 0, 288, 144};
    objLinkItem(page, item, kInsertLast, nullptr);
    // Ties the chart back to its item. gallery_ gets no such link, so a replot of it finds no
    // item.
    engine::chart().chtSetUserData(item->chart, item);
    return item;
  }
  static qxChart* Record(qxItem* item) { return reinterpret_cast<qxChart*>(item->chart); }
  static chtChart* Instance(qxItem* item) { return static_cast<chtChart*>(Record(item)->instance); }

  qxPresentation* presentation_ = nullptr;
  chtDocument* document_ = nullptr;
  chtChart* gallery_ = nullptr;
  qxPage* page_ = nullptr;
};

TEST_F(ChartElementStylesTest, ElementCodesNameTheirSlots) {
  struct Case {
    DWORD code;
    int slot;
  };
  // High bits choose the kind of element, low bits the index. Series indexes wrap at 32, so 40
  // gives slot 8 and 33 gives slot 1. Other kinds count from a base: 0x400000 + 3 gives 32 + 3 =
  // 35, and 0x10020000 + 3 gives 40 + 3 = 43. An index out of range gives -1 for some kinds, while
  // 0x20000007 falls back to 45.
  const Case cases[] = {
      {0x80000000u + 40, 8},   {0x800000u + 3, 3},          {0x2000000u + 33, 1},     {0x40000000u + 31, 31},
      {0x400000u + 3, 35},     {0x400000u + 4, -1},         {0x10010000u + 2, 38},    {0x8000000u + 1, 37},
      {0x10020000u + 3, 43},   {0x10030000u + 1, 37},       {0x10000000u + 1, -1},    {0x10010004u, -1},
      {0x4000000u, 44},        {0x4000001u, 44},            {0x20000001u, 45},        {0x20000002u, 46},
      {0x20000003u, 47},       {0x20000007u, 45},           {0x1000001u, 48},         {0x1000004u, 51},
      {0x1000005u, 52},        {0x1000006u, -1},            {0x100000u + 9, -1},      {0x200000u, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(chtElementSlot(c.code), c.slot) << std::hex << c.code;
}

// Defaults after the engine's style rescale, which gives a line of no width
// the width 1 and takes the line away.
TEST_F(ChartElementStylesTest, DefaultsFollowTheElement) {
  qxItem* item = NewChartItem(page_);
  chtChart* chart = Instance(item);
  // Series index 40 uses slot 8, and slot 8 takes default colour 8 % 8 + 1 = 1.
  const qxColor s1 = chtDefaultColor(1);
  struct Case {
    DWORD code;
    WORD mode;  // fill 1, line 2
    qxColor fill;
    qxColor line;
    SHORT width;
    // Expected value of groups[3]; width above is expected in both groups[1] and groups[2].
    SHORT values;
  };
  const qxColor grey{128, 128, 128, 0}, black{0, 0, 0, 0}, navy{0, 0, 128, 0};
  const Case cases[] = {
      {0x80000000u + 40, 1, s1, black, 1, 0},
      {0x400000u + 1, 1, navy, black, 1, 0},
      {0x10010000u + 0, 2, grey, black, 1, 0},
      {0x10010000u + 2, 2, grey, navy, 1, 0},
      {0x8000000u + 2, 2, grey, navy, 1, 0},
      {0x10020000u + 2, 2, grey, navy, 1, 0},
      {0x10020000u + 3, 2, grey, black, 1, 0},
      {0x4000000u, 1, grey, black, 1, 0},
      {0x20000002u, 1, grey, black, 1, 5},
      {0x1000001u, 2, grey, black, 2, 0},
      {0x1000002u, 2, grey, black, 1, 0},
      {0x1000005u, 1, {192, 192, 192, 0}, black, 1, 5},
      {0x100000u, 3, {255, 255, 255, 0}, black, 3, 0},
      {0x40000000u + 8, 2, s1, s1, 1, 0},
  };
  for (const Case& c : cases) {
    // The style returned belongs to the caller, who gives it back with chtFreeElementStyle.
    qxItemStyle* style = chtGetElementStyle(chart, c.code);
    ASSERT_NE(style, nullptr) << std::hex << c.code;
    // The two low flag bits are the fill and line switches; higher bits, such as the shadow's 4,
    // are masked out.
    EXPECT_EQ(style->flags & 3, c.mode) << std::hex << c.code;
    EXPECT_TRUE(SameRgb(style->colors[0], c.fill.red, c.fill.green, c.fill.blue)) << std::hex << c.code;
    EXPECT_TRUE(SameRgb(style->colors[2], c.line.red, c.line.green, c.line.blue)) << std::hex << c.code;
    EXPECT_EQ(style->groups[1].value, c.width) << std::hex << c.code;
    EXPECT_EQ(style->groups[2].value, c.width) << std::hex << c.code;
    EXPECT_EQ(style->groups[3].value, c.values) << std::hex << c.code;
    chtFreeElementStyle(style);
  }
}

TEST_F(ChartElementStylesTest, SeriesVariantsAreCopiesOfTheSeriesSlot) {
  qxItem* item = NewChartItem(page_);
  qxItemStyle* kept = Record(item)->styles[5];
  // Values that differ from the defaults, so that each copy below shows what it took from the slot
  // and what it replaced.
  kept->colors[0] = {10, 20, 30, 0};
  kept->groups[1].value = kept->groups[2].value = 7;
  kept->flags = 1;

  // The line variant drops the fill, draws in the fill's colour and goes back to width 1 instead
  // of 7.
  qxItemStyle* line = chtGetElementStyle(Instance(item), 0x40000000u + 5);
  EXPECT_EQ(line->flags & 3, 2);
  EXPECT_TRUE(SameRgb(line->colors[2], 10, 20, 30)) << "the line takes the fill colour";
  EXPECT_EQ(line->groups[1].value, 1);
  qxItemStyle* both = chtGetElementStyle(Instance(item), 0x2000000u + 5);
  EXPECT_EQ(both->flags & 3, 3);
  EXPECT_EQ(both->groups[2].value, 1);
  // Index 37 wraps to slot 5, since 37 - 32 = 5, so this is a copy of the same kept style.
  qxItemStyle* plain = chtGetElementStyle(Instance(item), 0x80000000u + 37);
  EXPECT_EQ(plain->groups[1].value, 7) << "widths stay unless given in chart units";
  // Marks the widths as given in chart units; the same kind of copy now rescales 7 to 1, where the
  // one above kept it.
  kept->beforeSixth = 2;
  qxItemStyle* units = chtGetElementStyle(Instance(item), 0x80000000u + 5);
  EXPECT_EQ(units->groups[1].value, 1);
  EXPECT_EQ(kept->groups[1].value, 7) << "the kept style is never changed";
  for (qxItemStyle* s : {line, both, plain, units}) chtFreeElementStyle(s);
}

TEST_F(ChartElementStylesTest, EmptySlotsAreMadeOnFirstUseAndTheTemporaryElementIsNeverKept) {
  qxItem* item = NewChartItem(page_);
  qxChart* record = Record(item);
  objFreeItemStyle(record->styles[36 + 2]);
  // The slot must be null and not just freed: null is what makes the next call build a new style
  // for it.
  record->styles[36 + 2] = nullptr;
  qxItemStyle* style = chtGetElementStyle(Instance(item), 0x8000000u + 2);
  ASSERT_NE(style, nullptr);
  EXPECT_NE(record->styles[38], nullptr);
  // The slot holds its own style and the caller gets a copy, so freeing the copy leaves the record
  // intact.
  EXPECT_NE(record->styles[38], style);
  chtFreeElementStyle(style);
  qxItemStyle* before[kChartStyleCount];
  // Keeps the pointers, not the contents: asking for the temporary element must neither fill an
  // empty slot nor replace a style.
  std::copy(std::begin(record->styles), std::end(record->styles), before);
  qxItemStyle* temporary = chtGetElementStyle(Instance(item), 0x100000u);
  ASSERT_NE(temporary, nullptr);
  EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(record->styles)));
  chtFreeElementStyle(temporary);
  // This code has no slot and is not the temporary element either, so there is nothing to return.
  EXPECT_EQ(chtGetElementStyle(Instance(item), 0x200000u), nullptr);
  EXPECT_EQ(chtGetElementStyle(gallery_, 0x4000000u), nullptr) << "a chart of no record has no styles";
}

TEST_F(ChartElementStylesTest, TextShadowIsOffForThreeDTypesAndShadowOffsetsComeOnlyWhenOn) {
  qxItem* item = NewChartItem(page_);
  // The type has to be set first, because the new text style takes its shadow flag, 4, from the
  // chart's type.
  Instance(item)->type = 0x8001;
  qxItemStyle* text = chtNewElementStyle(Record(item), 0x20000001u);
  EXPECT_EQ(text->flags & 4, 0);
  objFreeItemStyle(text);
  // Starting from -1 shows that an offset of 0 was really written. The result 1 says that the
  // element has a style, not that it has a shadow.
  LONG offsets[2] = {-1, -1};
  ASSERT_EQ(chtGetElementShadow(Instance(item), 0x20000001u, offsets), 1);
  EXPECT_EQ(offsets[0], 0);
  // Slot 45 is where code 0x20000001 leads; with its shadow flag on, the same call answers 5 and
  // 5.
  Record(item)->styles[45]->flags |= 4;
  ASSERT_EQ(chtGetElementShadow(Instance(item), 0x20000001u, offsets), 1);
  EXPECT_EQ(offsets[0], 5);
  EXPECT_EQ(offsets[1], 5);
  EXPECT_EQ(chtGetElementShadow(Instance(item), 0x200000u, offsets), 0);
}

TEST_F(ChartElementStylesTest, DefaultColoursCycleThroughTheTable) {
  EXPECT_TRUE(SameRgb(chtDefaultColor(0), 128, 128, 128));
  EXPECT_TRUE(SameRgb(chtDefaultColor(7), 128, 0, 0));
  EXPECT_TRUE(SameRgb(chtDefaultColor(8), 0, 128, 0));
  EXPECT_TRUE(SameRgb(chtDefaultColor(9), 0, 0, 128));
  qxItem* item = NewChartItem(page_);
  // Slot i starts with colour i % 8 + 1: slots 0 and 8 take colour 1 and slot 7 takes colour 8.
  // Index 40 wraps to slot 8, and as 32 is a multiple of 8 the formula still gives 1.
  for (int i : {0, 7, 8, 40}) {
    const qxColor want = chtDefaultColor(i % 8 + 1);
    EXPECT_TRUE(SameRgb(Record(item)->styles[i % 32]->colors[0], want.red, want.green, want.blue)) << i;
  }
}

TEST(ChartSegmentVisibility, TheDirectionCodeDecidesOnEqualDepth) {
  struct Case {
    chtSegmentTest test;
    BOOL visible;
  };
  // The third coordinate is the depth. A smaller depth in the first point makes the segment
  // visible whatever the code (1 against 2 with code 99); a greater one hides it, unless the last
  // field is set. On equal depth, code 1 wants the first x larger, 2 smaller, 4 the first y larger
  // and 8 smaller, and sums combine them. Ties differ: code 5 accepts two equal points, while 9
  // refuses equal y and 10 refuses equal x. Code 3 is refused.
  const Case cases[] = {
      {{{0, 0, 1}, {0, 0, 2}, 0, 0, 0}, TRUE},   {{{0, 0, 2}, {0, 0, 1}, 0, 0, 0}, FALSE},
      {{{0, 0, 2}, {0, 0, 1}, 0, 1, 1}, TRUE},   {{{0, 0, 1}, {0, 0, 2}, 99, 1, 0}, TRUE},
      {{{0, 0, 3}, {0, 0, 2}, 1, 1, 0}, FALSE},  {{{5, 0, 0}, {1, 0, 0}, 1, 1, 0}, TRUE},
      {{{1, 0, 0}, {5, 0, 0}, 1, 1, 0}, FALSE},  {{{1, 0, 0}, {5, 0, 0}, 2, 1, 0}, TRUE},
      {{{0, 5, 0}, {0, 1, 0}, 4, 1, 0}, TRUE},   {{{5, 5, 0}, {5, 5, 0}, 5, 1, 0}, TRUE},
      {{{4, 5, 0}, {5, 5, 0}, 5, 1, 0}, FALSE},  {{{4, 5, 0}, {5, 4, 0}, 6, 1, 0}, TRUE},
      {{{0, 1, 0}, {0, 5, 0}, 8, 1, 0}, TRUE},   {{{5, 1, 0}, {1, 5, 0}, 9, 1, 0}, TRUE},
      {{{5, 5, 0}, {1, 5, 0}, 9, 1, 0}, FALSE},  {{{5, 1, 0}, {1, 5, 0}, 10, 1, 0}, TRUE},
      {{{1, 1, 0}, {1, 5, 0}, 10, 1, 0}, FALSE}, {{{1, 1, 0}, {1, 5, 0}, 3, 1, 0}, FALSE},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(chtSegmentVisible(&cases[i].test), cases[i].visible) << i;
}

TEST(ChartTextFlags, AlignmentCodesGiveTheirDrawFlags) {
  struct Case {
    LONG alignment;
    const char* text;
    LONG wrap;
    UINT flags;
  };
  // Codes 1 and 2 set right and centre, 4 and 8 bottom and middle, and they add up: 9 is middle
  // right. DrawText honours DT_BOTTOM and DT_VCENTER only together with DT_SINGLELINE, which is
  // given to text without a line break. Bottom text with a break gets DT_VCENTER instead, and
  // wrapping leaves DT_WORDBREAK alone.
  const Case cases[] = {
      {0, "a", 0, DT_LEFT | DT_TOP},
      {1, "a", 0, DT_RIGHT},
      {2, "a", 0, DT_CENTER},
      {4, "a", 0, DT_BOTTOM | DT_SINGLELINE},
      {4, "a\nb", 0, DT_VCENTER},
      {5, "a", 0, DT_BOTTOM | DT_RIGHT | DT_SINGLELINE},
      {6, "a\nb", 0, DT_VCENTER | DT_CENTER},
      {8, "a", 0, DT_VCENTER | DT_SINGLELINE},
      {9, "a", 0, DT_VCENTER | DT_RIGHT | DT_SINGLELINE},
      {10, "a", 0, DT_VCENTER | DT_CENTER | DT_SINGLELINE},
      {6, "a", 1, DT_WORDBREAK},
  };
  for (const Case& c : cases) {
    // DT_NOCLIP is part of each result, so the table leaves it out.
    EXPECT_EQ(chtTextDrawFlags(c.alignment, c.text, c.wrap), c.flags | DT_NOCLIP) << c.alignment << " " << c.text;
  }
}

TEST_F(ChartElementStylesTest, PictographsAreUsableByIdOrByTheirSwitch) {
  qxPictograph* pictograph = objNewSlidePair();
  uint32_t number = objPictographNumber(pictograph);
  // Numbers of pictographs start above 16 bits, which keeps them apart from small ids such as 12
  // that are usable without a pictograph behind them.
  ASSERT_GT(number, 0xFFFFu);
  // gone lies above the range of small ids and names no pictograph, so it must be refused.
  uint32_t id = 12, none = 0, gone = number + 1000;
  EXPECT_EQ(chtIsChartUsable(0, nullptr), 0);
  EXPECT_EQ(chtIsChartUsable(0, &none), 0);
  EXPECT_EQ(chtIsChartUsable(0, &id), 1);
  EXPECT_EQ(chtIsChartUsable(0, &gone), 0);
  EXPECT_EQ(chtIsChartUsable(1, &number), 1);
  EXPECT_EQ(chtIsChartUsable(0, &number), 0);
  // The field and the first argument have to differ: with the field 0 only 1 was accepted, and now
  // only 0 is.
  pictograph->zero = 1;
  EXPECT_EQ(chtIsChartUsable(0, &number), 1);
  EXPECT_EQ(chtIsChartUsable(1, &number), 0);
  // The pictograph was not added to the presentation, so the test frees it itself.
  objFreeSlidePair(pictograph);
}

TEST_F(ChartElementStylesTest, AChartItemInsideAGroupIsReplotted) {
  qxItem* group = objNewItem(page_);
  group->type = type_code::kItemClass | item_kind::kGroup;
  group->groupContents = objNewSlide();
  objLinkItem(page_, group, kInsertLast, nullptr);
  qxItem* item = NewChartItem(group->groupContents);
  // The item hangs in the group's contents, but its page is the slide itself.
  item->page = page_;
  // No drawing exists before the replot, so contents found afterwards must come from it.
  ASSERT_EQ(item->groupContents, nullptr);
  document_->operations.replot(Instance(item));
  ASSERT_NE(item->groupContents, nullptr) << "the chart item was rebuilt into its drawing";
  EXPECT_NE(item->groupContents->firstItem, nullptr);
  EXPECT_EQ(chtReplotChartsOf(gallery_), 0) << "a chart of no item replots nothing";
}

}  // namespace
