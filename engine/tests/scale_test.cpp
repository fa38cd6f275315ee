/*
 * Exercises the rescaling of slide geometry between scale records, from single coordinates up
 * through rectangles, styles, outlines, items and whole pages. A coordinate is turned into
 * resolution-independent units under the source record and then into a coordinate under the target
 * one. Rescaled values keep a shadow and an unscaled copy beside them, which lets an untouched
 * value return exactly while an edited one is converted afresh. Most tests seed the shadow with
 * kUnsetShadow so that the first conversion starts from the visible value.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include <qndul50/memory.h>

#include "model/model.h"
#include "render/outline.h"
#include "render/rescale.h"
#include "render/scale.h"
#include "services/services.h"
#include "tests/fakes.h"
#include "text/txobject.h"

namespace {

// Under this record 72 coordinate units equal 0x10000, one inch in 16.16 fixed point, so 36
// becomes 0x8000 and 144 becomes 0x20000.
constexpr qxScaleRecord kRef{0, 0, 0x10000, 0x10000, 72, 72};

// The scale is 16.16 fixed point: 0x20000 doubles and 0x4000 quarters. The other fields match
// kRef, so only the scale differs between the two.
qxScaleRecord Scaled(LONG scale) { return {0, 0, scale, scale, 72, 72}; }

// Every stored value of an item: frame, bounds, outline points and the style's eight lengths.
std::vector<LONG> StoredValues(const qxItem* item) {
  // The item must already have a style and an outline in slot 0, since neither is checked for
  // null. Only the points in use are read, so two snapshots are comparable only while the count
  // stays the same.
  std::vector<LONG> v;
  for (const RECT& r : {item->frame.unscaled, item->bounds.unscaled}) v.insert(v.end(), {r.left, r.top, r.right, r.bottom});
  const auto* outline = static_cast<const qxShapeOutline*>(item->outlines[0]);
  for (LONG i = 0; i < outline->count; ++i) v.insert(v.end(), {outline->points[i].x, outline->points[i].y});
  for (const qxStyleGroup& g : item->style->groups) v.push_back(g.value);
  for (const qxStyleGroup& g : item->style->lateGroups) v.push_back(g.value);
  return v;
}

}  // namespace

class ScaleTest : public EngineTest {
 protected:
  void TearDown() override {
    // The scale state is shared by the whole process, so it is cleared here to keep one test's
    // settings from reaching the next.
    gfxScaleState() = {};
    EngineTest::TearDown();
  }
};

TEST_F(ScaleTest, ConversionsRoundAndKeepNonZeroLengths) {
  // 0x1999 is 6553/65536, slightly under a tenth. Ten units therefore come to about 0.9999 and
  // reach the expected 1 only by rounding; truncation would give 0.
  const qxScaleRecord tenth = Scaled(0x1999);
  const struct {
    SHORT value;
    const qxScaleRecord* to;
    LONG axis;
    LONG expected;
  } cases[] = {
      {1, &tenth, 0x111, 1},     // a 1-unit pen never vanishes
      {-1, &tenth, 0x112, -1},
      {1, &tenth, 0x11, 0},      // without 0x100 it rounds to nothing
      {0, &tenth, 0x111, 0},     // a zero offset stays zero
      {72, &kRef, 0x21, 72},
      {-37, &kRef, 0x22, -37},
      {10, &tenth, 0x21, 1},
      {5, &tenth, 0x99, 0},      // unknown axis code
  };
  for (const auto& c : cases) {
    const LONG units = gfxCoordToUnits(c.value, &kRef, c.axis);
    EXPECT_EQ(gfxUnitsToCoord(units, c.to, c.axis), c.expected) << c.value << " axis " << std::hex << c.axis;
  }
  EXPECT_EQ(gfxCoordToUnits(72, &kRef, 0x11), 0x10000);
  // The third field is the divisor when converting 72 with this axis code, so a zero there has to
  // yield 0 instead of a division fault.
  const qxScaleRecord empty{0, 0, 0, 0x10000, 72, 72};
  EXPECT_EQ(gfxCoordToUnits(72, &empty, 0x11), 0);
}

TEST_F(ScaleTest, RectangleWithExtentKeepsOneUnit) {
  // At a quarter, the edges 10 and 11 become 2.5 and 2.75. Rounded separately they could meet, so
  // the extent of 1 has to be kept explicitly.
  RECT rect{10, 10, 11, 11};
  RECT shadow{kUnsetShadow, 0, 0, 0};
  RECT unscaled{};
  const qxScaleRecord quarter = Scaled(0x4000);
  gfxRescaleRect(&rect, &shadow, &unscaled, &kRef, &quarter, FALSE);
  EXPECT_EQ(rect.right - rect.left, 1);
  EXPECT_EQ(rect.bottom - rect.top, 1);
  EXPECT_EQ(shadow.left, rect.left);
}

TEST_F(ScaleTest, EditedValueWinsAndEqualRecordsOnlyRefresh) {
  SHORT value = 36;
  SHORT shadow = kUnsetShadow;
  // The stored copy starts at 0, so reaching 72 below proves that an unset shadow makes the call
  // read the value itself.
  LONG unscaled = 0;
  const qxScaleRecord twice = Scaled(0x20000);
  gfxRescaleValue(&value, &shadow, &unscaled, &kRef, &twice, 0x11, FALSE);
  EXPECT_EQ(value, 72);
  value = 100;  // edited since the last conversion
  gfxRescaleValue(&value, &shadow, &unscaled, &twice, &kRef, 0x11, FALSE);
  // 100 no longer matches the shadow of 72, so it is halved to 50. Using the stored 0x8000 would
  // have brought back 36 and lost the edit.
  EXPECT_EQ(value, 50);

  // Same record: nothing converted, the stale unscaled copy refreshed.
  value = 144;
  gfxRescaleValue(&value, &shadow, &unscaled, &kRef, &kRef, 0x11, FALSE);
  EXPECT_EQ(value, 144);
  EXPECT_EQ(unscaled, 0x20000);
  // Trust with equal records changes nothing.
  value = 9;
  gfxRescaleValue(&value, &shadow, &unscaled, &kRef, &kRef, 0x11, TRUE);
  EXPECT_EQ(value, 9);
  // Without trust, 9 would have refreshed the copy to 0x2000.
  EXPECT_EQ(unscaled, 0x20000);
}

TEST_F(ScaleTest, PageRescaledAwayAndBackRestoresEveryValue) {
  // A fixed seed makes a failing run repeatable.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coord(-2000, 2000);
  std::uniform_int_distribution<int> length(1, 150);
  for (LONG scale : {0x40000, 0x4000}) {
    qxPage* page = objNewSlide();
    ASSERT_NE(page, nullptr);
    // With no presentation to look records up in, both are passed explicitly below.
    page->presentation = nullptr;
    for (int n = 0; n < 20; ++n) {
      qxItem* item = objNewItem(page);
      ASSERT_NE(item, nullptr);
      item->type = type_code::kItemClass | 5;
      objLinkItem(page, item, kInsertLast, nullptr);
      item->page = page;
      // Odd positions do not divide evenly at a quarter scale: 101 becomes 25, which alone would
      // scale back to 100. Only the retained unscaled copy can restore 101.
      const LONG l = coord(random) | 1, t = coord(random) | 1;
      item->frame.unscaled = item->bounds.unscaled = {l, t, l + length(random), t + length(random)};
      item->frame.cached = item->bounds.cached = {kUnsetShadow, 0, 0, 0};
      auto* outline = gfxNewOutline(7);
      outline->count = 7;
      for (LONG i = 0; i < 7; ++i) outline->points[i] = {coord(random), coord(random)};
      outline->bounds = {-5, -5, 7, 9};
      item->outlines[0] = outline;
      for (qxStyleGroup& g : item->style->groups) g.value = static_cast<SHORT>(length(random));
      for (qxStyleGroup& g : item->style->lateGroups) g.value = static_cast<SHORT>(length(random));
    }
    std::vector<std::vector<LONG>> before;
    for (qxItem* item = page->firstItem; item != nullptr; item = item->next) before.push_back(StoredValues(item));
    const qxScaleRecord other = Scaled(scale);
    objRescaleSlideItems(page, &kRef, &other, FALSE, TRUE);
    // Guards against a false pass: if the first rescale did nothing, the round trip would match
    // trivially.
    ASSERT_NE(StoredValues(page->firstItem), before.front());
    objRescaleSlideItems(page, &other, &kRef, FALSE, TRUE);
    size_t i = 0;
    for (qxItem* item = page->firstItem; item != nullptr; item = item->next) {
      EXPECT_EQ(StoredValues(item), before[i++]) << "scale " << std::hex << scale;
    }
    objFreeSlide(page);
  }
}

TEST_F(ScaleTest, StyleClampsZeroAndHugePens) {
  qxItemStyle* style = objNewItemStyle();
  ASSERT_NE(style, nullptr);
  style->flags = 0x0003;
  style->groups[1].value = 0;      // pen width 0
  style->groups[2].value = 288;    // pen height 4 inches
  // Equal records convert nothing, yet the pen limits still apply.
  objRescaleItemStyle(style, &kRef, &kRef, FALSE);
  EXPECT_EQ(style->groups[1].value, 1);
  EXPECT_EQ(style->groups[1].length, 1);
  EXPECT_EQ(style->groups[2].value, 1);
  // The zero pen width clears bit 0x0002 and leaves 0x0001 alone.
  EXPECT_EQ(style->flags, 0x0001);

  style->flags = 0x0003;
  style->groups[2].value = 288;
  style->groups[2].unset = kUnsetShadow;
  objRescaleItemStyle(style, &kRef, &kRef, FALSE);
  EXPECT_EQ(style->groups[2].value, 1);
  EXPECT_EQ(style->flags, 0x0003);  // only a zero pen turns the frame off
  objFreeItemStyle(style);
}

TEST_F(ScaleTest, LookupNeedsAPresentationOrBothRecords) {
  qxPage* page = objNewSlide();
  page->presentation = nullptr;
  qxItem* item = objNewItem(page);
  item->page = page;
  item->frame.unscaled = {10, 10, 20, 20};
  item->frame.cached = {kUnsetShadow, 0, 0, 0};
  const qxScaleRecord twice = Scaled(0x20000);
  // A null source record cannot be looked up without a presentation, so the item stays untouched.
  objRescaleItemTo(item, nullptr, &twice, FALSE, FALSE);
  EXPECT_EQ(item->frame.unscaled.right, 20);
  objRescaleItemTo(item, &kRef, &twice, FALSE, TRUE);
  EXPECT_EQ(item->frame.unscaled.right, 40);
  // The item was never linked into the page's list, so it is freed separately.
  objFreeItem(item);
  objFreeSlide(page);
}

TEST_F(ScaleTest, OutlineGetsItsCopiesOnFirstRescale) {
  qxShapeOutline* outline = gfxNewOutline(4);
  ASSERT_NE(outline, nullptr);
  // The capacity is 4 but the count is still 0, which returns null.
  EXPECT_EQ(objRescaleOutline(outline, &kRef, &kRef, FALSE), nullptr);  // empty
  outline->count = 2;
  outline->points[0] = {36, 72};
  outline->points[1] = {72, 36};
  outline->bounds = {36, 36, 72, 72};
  EXPECT_EQ(objRescaleOutline(outline, &kRef, &kRef, FALSE), outline);
  ASSERT_NE(outline->unscaled, nullptr);
  EXPECT_EQ(outline->unscaled[0].x, 0x8000);
  EXPECT_EQ(outline->unscaled[0].y, 0x10000);
  // Entry 3 lies beyond the two points in use, so the shadows cover the full capacity and a point
  // added later starts out unset.
  EXPECT_EQ(outline->shadow[3].x, kUnsetShadow);
  EXPECT_EQ(outline->unscaledBounds.right, 0x10000);
  gfxFreeOutline(outline);
}

TEST_F(ScaleTest, BevelsChartLayoutsAndTextFollowTheItem) {
  qxChartLayout layout{};
  layout.rect.unscaled = {10, 20, 30, 41};
  layout.rect.cached.left = kUnsetShadow;
  layout.pair[0] = {7, kUnsetShadow, 0};
  layout.y = {5, kUnsetShadow, 0};
  qxItem* item = objNewItem(nullptr);
  item->frame.unscaled = {0, 0, 144, 72};
  item->frame.cached.left = kUnsetShadow;
  // Zero is not assumed for the shadows: each width is given an unset one before the item is
  // rescaled.
  auto* bevel = static_cast<qxBevel*>(bxNewPtrN(sizeof(qxLayoutRecord)));
  bevel->widths[0] = {3, kUnsetShadow, 0};
  bevel->widths[1] = {-5, kUnsetShadow, 0};
  item->button = bevel;
  qxChart chartRecord{};
  chartRecord.layout = &layout;
  item->chart = reinterpret_cast<qxObject*>(&chartRecord);
  qxTextContext* context = txNewContext();
  qxTextInstance* instance = txNewInstance(context);
  item->text = objNewTextRecord(txObject(instance));
  const qxScaleRecord twice = Scaled(0x20000);

  objRescaleItem(item, &kRef, &twice, FALSE, TRUE, FALSE);
  EXPECT_EQ(bevel->widths[0].value, 6);
  EXPECT_EQ(bevel->widths[1].value, -10);
  EXPECT_EQ(layout.rect.unscaled.left, 20);
  EXPECT_EQ(layout.rect.unscaled.bottom, 82);
  EXPECT_EQ(layout.pair[0].value, 14);
  EXPECT_EQ(layout.y.value, 10);
  // The layout size is in unscaled units, so doubling the item leaves it at two inches; the
  // enlargement is carried by scaleX.
  EXPECT_EQ(instance->layoutWidth, 2 * 0x10000);  // 144 units at 72 per inch
  EXPECT_EQ(instance->layoutHeight, 0x10000);
  EXPECT_EQ(instance->scaleX, 0x20000);
  EXPECT_EQ(item->text->scaleX, 0x20000);

  // Frame-only rescales keep bevels and text; text in its edit window keeps its layout.
  objRescaleItem(item, &twice, &kRef, FALSE, TRUE, TRUE);
  EXPECT_EQ(bevel->widths[0].value, 6);
  // The chart layout still follows a frame-only rescale, going from 14 back to 7.
  EXPECT_EQ(layout.pair[0].value, 7);
  EXPECT_EQ(instance->layoutWidth, 2 * 0x10000);
  EXPECT_EQ(instance->scaleX, 0x20000);
  instance->editWindow = 1;
  objRescaleItem(item, &kRef, &twice, FALSE, TRUE, FALSE);
  EXPECT_EQ(instance->layoutWidth, 2 * 0x10000);
  EXPECT_EQ(instance->scaleX, 0x20000);
  instance->editWindow = 0;

  // The chart record lives on the stack and the text instance is destroyed below, so both are
  // detached before the item is freed. The instance goes before the context it was created from.
  item->chart = nullptr;
  item->text->instance = nullptr;
  objFreeItem(item);
  txDestroy(instance);
  txDestroyContext(context);
}
