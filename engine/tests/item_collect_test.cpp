/*
 * Exercises how a slide's items are gathered and what is built on that list. Collecting merges the
 * master's items with the slide's own, in painting order, and filters them by flags. Previews
 * paint the collected items into a bitmap, at once or in timed slices during idle calls, and are
 * kept until they age or are freed. The same idle step also counts font uses, one text at a time.
 * A fake painter and a virtual clock make the order and the timing exact.
 */
#include <gtest/gtest.h>

#include <platform/clock.h>
#include <qndul50/dib.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "model/model.h"
#include "render/font_use_count.h"
#include "render/item_collect.h"
#include "render/item_painter.h"
#include "render/preview_cache.h"
#include "text/txobject.h"
#include "tests/fakes.h"
#include "text/txengine.h"

namespace {

// Paints nothing; records each item and may move the virtual clock on.
class PreviewPainter : public engine::ItemPainter {
 public:
  std::vector<qxItem*> painted;
  RECT lastTarget{};
  // With no clock set, painting takes no virtual time; otherwise each painted item moves the clock
  // on by costMs.
  platform::VirtualClock* clock = nullptr;
  uint64_t costMs = 0;
  // What painting an item does beyond being recorded.
  std::function<void(qxItem*)> sideEffect;
  // The item is recorded before the side effect runs, because the side effect may free or replace
  // items.
  void gfxPaintItemMapped(qxItem* item, const RECT&, const RECT& target, BOOL) override {
    painted.push_back(item);
    lastTarget = target;
    if (clock != nullptr) clock->advance(costMs);
    if (sideEffect) sideEffect(item);
  }
};

}  // namespace

// A presentation with a master (background, title placeholder, rectangle)
// and a slide that overrides the title and adds a rectangle of its own.
class CollectTest : public EngineTest {
 protected:
  // Backgrounds are added with a null page and then hung on page->background by hand, so they are
  // not in the page's item list. The slide's title overrides the master's through its masterItem
  // link.
  void SetUp() override {
    EngineTest::SetUp();
    engine::InstallItemPainter(&painter_);
    clock_ = std::make_shared<platform::VirtualClock>(100000);
    platform::SetClockSource(clock_);
    p_ = objNewPresentation();
    p_->pageSetup.unscaled = {0, 0, 640, 480};
    master_ = objNewSlide();
    master_->type = type_code::kMaster;
    objLinkPage(p_, master_, kInsertLast, nullptr);
    slide_ = objNewSlide();
    objLinkPage(p_, slide_, kInsertLast, nullptr);
    slide_->master = master_;
    masterBackground_ = Add(nullptr, item_kind::kRectangle);
    masterBackground_->page = master_;
    master_->background = masterBackground_;
    masterTitle_ = Add(master_, item_kind::kText);
    masterTitle_->placeholderKind = 1;
    masterRect_ = Add(master_, item_kind::kRectangle);
    slideTitle_ = Add(slide_, item_kind::kText);
    slideTitle_->placeholderKind = 1;
    slideTitle_->masterItem = masterTitle_;
    slideRect_ = Add(slide_, item_kind::kRectangle);
  }
  // Both pages are linked into the presentation and are freed with it. A test that frees a page
  // itself must unlink it first. The painter and the clock are reset because both outlast the
  // fixture otherwise.
  void TearDown() override {
    objFreePresentation(p_);
    platform::SetClockSource(nullptr);
    engine::InstallItemPainter(nullptr);
    EngineTest::TearDown();
  }
  // Style flag 1 is the fill, given by default so that a shape has something to paint. With a null
  // page the item is linked nowhere, and the caller must attach or free it.
  qxItem* Add(qxPage* page, BYTE kind, WORD styleFlags = 1) {
    qxItem* item = objNewItem(page);
    item->type = type_code::kItemClass | kind;
    item->style->flags = styleFlags;
    item->frame.unscaled = {10, 10, 100, 100};
    if (page != nullptr) objLinkItem(page, item, kInsertLast, nullptr);
    return item;
  }
  // The collected block ends in a null entry, and count includes that entry: four items give a
  // count of 5. The caller owns the block and releases it with bxDisposPtr. A null block is
  // returned as an empty list.
  std::vector<qxItem*> Collect(qxPage* page, LONG flags) {
    LONG count = -1;
    qxItem** block = objCollectSlideItems(page, &count, flags);
    std::vector<qxItem*> items;
    if (block == nullptr) return items;
    for (LONG i = 0; block[i] != nullptr; ++i) items.push_back(block[i]);
    EXPECT_EQ(count, static_cast<LONG>(items.size()) + 1);
    bxDisposPtr(block);
    return items;
  }
  PreviewPainter painter_;
  std::shared_ptr<platform::VirtualClock> clock_;
  qxPresentation* p_ = nullptr;
  qxPage* master_ = nullptr;
  qxPage* slide_ = nullptr;
  qxItem* masterBackground_ = nullptr;
  qxItem* masterTitle_ = nullptr;
  qxItem* masterRect_ = nullptr;
  qxItem* slideTitle_ = nullptr;
  qxItem* slideRect_ = nullptr;
};

TEST_F(CollectTest, ASlidesOwnPlaceholderHidesTheMasters) {
  // The background comes first, then the master's items, then the slide's. The master's title is
  // missing because the slide's title points to it.
  EXPECT_EQ(Collect(slide_, kCollectEvery),
            (std::vector<qxItem*>{masterBackground_, masterRect_, slideTitle_, slideRect_}));
  // Placeholders are left out by the kind filter; the background by flag 1.
  EXPECT_EQ(Collect(slide_, kCollectNoBackground), (std::vector<qxItem*>{masterRect_, slideRect_}));
  // The slide's own background comes before the master's.
  qxItem* own = Add(nullptr, item_kind::kRectangle);
  own->page = slide_;
  slide_->background = own;
  EXPECT_EQ(Collect(slide_, 0).front(), own);
  EXPECT_EQ(objSlideBackgroundItem(slide_), own);
  EXPECT_TRUE(objIsBackgroundItem(own));
  // own and masterBackground_ are different items, so the argument tested is slideRect_, an
  // ordinary item of the page.
  EXPECT_FALSE(objIsBackgroundItem(masterBackground_ == own ? nullptr : slideRect_));
  // Without any background item there is no entry either way.
  slide_->background = nullptr;
  objFreeItem(own);
  master_->background = nullptr;
  EXPECT_EQ(Collect(slide_, 0), (std::vector<qxItem*>{masterRect_, slideRect_}));
  master_->background = masterBackground_;
}

TEST_F(CollectTest, TheItemFilterByFlagsAndKinds) {
  qxPage* page = objNewSlide();
  objLinkPage(p_, page, kInsertLast, nullptr);
  // It has no fill, yet its interaction gets it collected as a hotspot. plain, with neither fill
  // nor interaction, shows up under kCollectEvery alone.
  qxItem* hotspot = Add(page, item_kind::kRectangle, 0x0002);
  hotspot->interaction = objNewInteraction();
  qxItem* plain = Add(page, item_kind::kRectangle, 0);
  qxItem* hidden = Add(page, item_kind::kRectangle, 0x0081);
  qxItem* raster = Add(page, item_kind::kRectangle, 0x0041);
  qxItem* noPicture = Add(page, item_kind::kPicture);
  qxItem* emptyText = Add(page, item_kind::kText);
  qxItem* sound = Add(page, item_kind::kSound);
  qxItem* mci = Add(page, item_kind::kMCI);
  qxItem* offPage = Add(page, item_kind::kRectangle);
  // The page is 640 wide and this frame starts at 700. Being off the page matters under
  // kCollectOnPage and not otherwise.
  offPage->frame.unscaled = {700, 10, 800, 100};
  struct Case {
    LONG flags;
    std::vector<qxItem*> expected;
  };
  // Two results are easy to misread. kCollectEvery lifts the filter on kinds and empty items but
  // still leaves out those marked hidden (0x80) or raster (0x40). kCollectOnPage drops the MCI
  // item as well, although its frame lies on the page.
  const Case cases[] = {
      {0, {hotspot, mci, offPage}},
      {kCollectNoHotspots, {mci, offPage}},
      {kCollectShowHidden, {hotspot, hidden, mci, offPage}},
      {kCollectRasterOnly, {hotspot, raster, mci, offPage}},
      {kCollectOnPage, {hotspot}},
      {kCollectEvery, {hotspot, plain, noPicture, emptyText, sound, mci, offPage}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Collect(page, c.flags | kCollectNoBackground), c.expected) << c.flags;
  }
  EXPECT_TRUE(objIsHotspot(hotspot));
  EXPECT_FALSE(objItemHasText(emptyText));
}

TEST_F(CollectTest, GroupsAndTheirMembers) {
  qxPage* page = objNewSlide();
  objLinkPage(p_, page, kInsertLast, nullptr);
  qxItem* group = Add(page, item_kind::kGroup);
  group->groupContents = objNewSlide();
  qxItem* member = Add(group->groupContents, item_kind::kRectangle);
  member->parent = group;
  qxItem* after = Add(page, item_kind::kRectangle);
  // A group comes directly before its members. kCollectTopLevel drops the members and keeps the
  // group, while kCollectNoGroups does the reverse.
  EXPECT_EQ(Collect(page, 1), (std::vector<qxItem*>{group, member, after}));
  EXPECT_EQ(Collect(page, 1 | kCollectTopLevel), (std::vector<qxItem*>{group, after}));
  EXPECT_EQ(Collect(page, 1 | kCollectNoGroups), (std::vector<qxItem*>{member, after}));
  // A group marked 0x1000 keeps only members that carry the mark themselves.
  group->style->flags |= 0x1000;
  EXPECT_EQ(Collect(page, 1), (std::vector<qxItem*>{group, after}));
}

TEST_F(CollectTest, APreviewOfAFourByThreePageIs240By180) {
  // The arguments decide how a missing preview is made: here it is painted before the call
  // returns. The queued test below passes them the other way round and gets null at first. With
  // both FALSE, a finished preview is simply handed back.
  qxPicture* preview = objGetSlidePreview(slide_, FALSE, TRUE);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(objSlidePreviewState(slide_), kPreviewComplete);
  void* dib = GlobalLock(preview->dib);
  BITMAPINFOHEADER info{};
  ASSERT_TRUE(bxDibInfo(dib, &info));
  // 640 by 480 is scaled by 0.375, which gives 240 by 180.
  EXPECT_EQ(info.biWidth, 240);
  EXPECT_EQ(info.biHeight, 180);
  GlobalUnlock(preview->dib);
  // The slide's title is absent because it is an empty text, and the master's because the slide
  // overrides it.
  EXPECT_EQ(painter_.painted, (std::vector<qxItem*>{masterBackground_, masterRect_, slideRect_}));
  EXPECT_EQ(painter_.lastTarget.right, 240);
  EXPECT_EQ(painter_.lastTarget.bottom, 180);
  // Asked again, the same picture comes back without painting.
  painter_.painted.clear();
  EXPECT_EQ(objGetSlidePreview(slide_, FALSE, FALSE), preview);
  EXPECT_TRUE(painter_.painted.empty());
}

// A chart paints its own plotted members, and painting it may plot them
// anew: the preview never holds on to them.
TEST_F(CollectTest, APreviewPaintsAChartWholeThoughPaintingItReplotsItsMembers) {
  qxItem* chart = Add(slide_, item_kind::kChart);
  chart->groupContents = objNewSlide();
  qxItem* bar = Add(chart->groupContents, item_kind::kRectangle);
  bar->parent = chart;
  // While the chart is painted, its contents are freed and built again, so bar is a dangling
  // pointer from then on. A preview that had collected the members beforehand would go on to paint
  // freed memory; the expected list therefore ends with the chart itself. The lambda refers to the
  // local chart and is removed before the test ends.
  painter_.sideEffect = [&](qxItem* item) {
    if (item != chart) return;
    objFreeSlide(chart->groupContents);
    chart->groupContents = objNewSlide();
    Add(chart->groupContents, item_kind::kRectangle)->parent = chart;
  };
  ASSERT_NE(objGetSlidePreview(slide_, FALSE, TRUE), nullptr);
  EXPECT_EQ(painter_.painted, (std::vector<qxItem*>{masterBackground_, masterRect_, slideRect_, chart}));
  painter_.sideEffect = nullptr;
}

TEST_F(CollectTest, AQueuedPreviewIsBuiltInIdleTimeSlices) {
  painter_.clock = clock_.get();
  // The time is checked after each item: at 100 and 200 ms the slice goes on, at 300 it is over.
  painter_.costMs = 100;  // three items fill a 250 ms slice
  // With the background, the master's rectangle and the slide's own, these four make seven items
  // to paint.
  for (int i = 0; i < 4; ++i) Add(slide_, item_kind::kRectangle);
  EXPECT_EQ(objGetSlidePreview(slide_, TRUE, FALSE), nullptr);
  EXPECT_EQ(p_->pendingPreview, slide_);
  int calls = 0;
  // The limit of 20 calls turns a preview that never completes into a failed count instead of an
  // endless loop.
  while (objSlidePreviewState(slide_) != kPreviewComplete && calls < 20) {
    EXPECT_EQ(qxFlushResourceCache(reinterpret_cast<qxObject*>(p_)), qxOK);
    ++calls;
    if (calls == 1) {
      EXPECT_EQ(painter_.painted.size(), 3u);
    }
  }
  EXPECT_EQ(calls, 4);  // 3 + 3 + 1 items, then the completion
  EXPECT_EQ(painter_.painted.size(), 7u);
  EXPECT_NE(objGetSlidePreview(slide_, FALSE, FALSE), nullptr);
  // After one further idle call the page must no longer be queued.
  qxFlushResourceCache(reinterpret_cast<qxObject*>(p_));
  EXPECT_EQ(p_->pendingPreview, nullptr);
}

TEST_F(CollectTest, ModeZeroKeepsARecentlyUsedPreview) {
  ASSERT_NE(objGetSlidePreview(slide_, FALSE, TRUE), nullptr);
  // The virtual clock stands at 5 s after the build for the first attempt and at 11 s for the
  // second, so the age limit of mode 0 lies between the two.
  clock_->advance(5000);
  objFreeSlidePreview(slide_, 0);
  EXPECT_EQ(objSlidePreviewState(slide_), kPreviewComplete);
  clock_->advance(6000);
  objFreeSlidePreview(slide_, 0);
  EXPECT_EQ(objSlidePreviewState(slide_), 0);
  EXPECT_EQ(slide_->preview, nullptr);
  // Mode 1 on the master frees its slides' previews; a change to the page does too.
  ASSERT_NE(objGetSlidePreview(slide_, FALSE, TRUE), nullptr);
  // No time has passed since this preview was built, so mode 1 frees it regardless of age and
  // reaches it through the master.
  objFreeSlidePreview(master_, 1);
  EXPECT_EQ(slide_->preview, nullptr);
}

TEST_F(CollectTest, FreeingABuildingPreviewCancelsAndQueuesIt) {
  painter_.clock = clock_.get();
  // One item costs more than a whole slice, so each build call stops after painting one and leaves
  // the preview unfinished.
  painter_.costMs = 300;
  EXPECT_EQ(objBuildSlidePreview(slide_, FALSE), nullptr);  // one item, then the slice is over
  // Mode 0 leaves an unfinished preview alone. Mode 1 marks it cancelled and queues the page, but
  // the preview stays attached until the next build call drops it.
  objFreeSlidePreview(slide_, 0);
  EXPECT_NE(slide_->preview, nullptr);
  objFreeSlidePreview(slide_, 1);
  EXPECT_EQ(p_->pendingPreview, slide_);
  EXPECT_EQ(objBuildSlidePreview(slide_, FALSE), nullptr);  // the cancelled build is dropped
  EXPECT_EQ(slide_->preview, nullptr);
  // A page freed while its preview builds takes it along.
  objBuildSlidePreview(slide_, FALSE);
  ASSERT_NE(slide_->preview, nullptr);
  // Unlinking first keeps the presentation from freeing the slide a second time in TearDown.
  objUnlinkPage(p_, slide_, FALSE);
  objFreeSlide(slide_);
  slide_ = nullptr;
  EXPECT_FALSE(objPreviewIdleStep(p_));  // the freed page is no longer built
  EXPECT_EQ(p_->pendingPreview, nullptr);
}

// The use count of every font of the context's table.
std::vector<LONG> FontUses(qxObject* context) {
  std::vector<LONG> uses;
  for (const tx::FontEntry& f : tx::AsContext(context)->fonts) uses.push_back(f.inUse);
  return uses;
}

TEST_F(CollectTest, IdleStepsCountFontUsesOneTextAtATime) {
  qxObject* context = p_->textContext;
  ASSERT_NE(context, nullptr);
  std::vector<qxTextInstance*> texts;
  // New texts go to the front of the context's list. The loop below counts the whole list, so the
  // test does not assume that these three are the only ones.
  for (int i = 0; i < 3; ++i) texts.push_back(txNewInstance(context));
  EXPECT_FALSE(objFontUseCountStep(p_)) << "no count under way";
  size_t instances = 0;
  for (const qxTextInstance* t = tx::AsContext(context)->firstInstance; t != nullptr; t = t->next) ++instances;
  objRestartFontUseCount(p_);
  size_t steps = 0;
  // A null fontUseStep means that no count is running. The limit of 100 keeps a count that does
  // not finish from hanging the test.
  while (p_->fontUseStep != nullptr && steps < 100) {
    objPreviewIdleStep(p_);
    ++steps;
  }
  EXPECT_EQ(steps, 1 + instances) << "the context, then each text";
  const std::vector<LONG> counted = FontUses(context);
  // The uses are now counted again in one go, and the table must match the snapshot taken after
  // the stepwise count.
  txCountFontUses(context);
  EXPECT_EQ(FontUses(context), counted) << "the same counts as one whole count";
  // A text freed between two steps is never read: the count starts over.
  objRestartFontUseCount(p_);
  objPreviewIdleStep(p_);
  auto* next = static_cast<qxTextInstance*>(p_->fontUseStep);
  ASSERT_NE(std::find(texts.begin(), texts.end(), next), texts.end()) << "new texts come first";
  // This destroys the very text the next step would visit. It is also taken out of texts, so the
  // loop at the end does not destroy it twice.
  txDestroy(next);
  texts.erase(std::remove(texts.begin(), texts.end(), next), texts.end());
  objPreviewIdleStep(p_);
  // The step after the loss has begun again with the context, so the count now waits at the list's
  // new first text.
  EXPECT_EQ(p_->fontUseStep, tx::AsContext(context)->firstInstance);
  objFinishFontUseCount(p_);
  EXPECT_EQ(p_->fontUseStep, nullptr);
  for (qxTextInstance* t : texts) txDestroy(t);
}

TEST_F(CollectTest, TextOverAPlainFilledShapeTakesItsFill) {
  qxObject* instance = txObject(txNewInstance(p_->textContext));
  ASSERT_NE(instance, nullptr);
  ASSERT_GT(txReplaceSelection(instance, "Over"), 0);
  qxItem* text = Add(slide_, item_kind::kText, 0);
  text->text = objNewTextRecord(instance);
  // 85 of 90 pixels is about 94 percent each way, which is enough. The 80 percent case below
  // covers 72 of 90 in width and is refused.
  text->frame.unscaled = {15, 15, 100, 100};  // covers 85 of the shape's 90 pixels each way
  slideRect_->style->colors[0] = {10, 20, 30, 0};
  // The result is 0 when the two do not meet, 1 when they overlap but the fill is not taken, and 2
  // when the text takes it.
  EXPECT_EQ(objTextOverFilledShape(slideRect_, text), 2);
  EXPECT_EQ(text->takesShapeFill, 1);
  EXPECT_EQ(text->style->colors[0].blue, 30);

  struct Case {
    const char* what;
    RECT textFrame;
    WORD shapeFlags;
    BYTE shapeKind;
    LONG result;
  };
  const Case cases[] = {
      {"apart", {200, 200, 300, 300}, 1, item_kind::kRectangle, 0},
      {"80 % is not enough", {28, 10, 100, 100}, 1, item_kind::kRectangle, 1},
      {"unfilled", {10, 10, 100, 100}, 0, item_kind::kRectangle, 1},
      {"see-through", {10, 10, 100, 100}, 0x0009, item_kind::kRectangle, 1},
      {"gradient", {10, 10, 100, 100}, 0x0201, item_kind::kRectangle, 1},
      {"an ellipse", {10, 10, 100, 100}, 1, 2, 1},
      {"a button without a bevel", {10, 10, 100, 100}, 1, item_kind::kButton, 1},
  };
  for (const Case& c : cases) {
    // Each case rewrites the text's frame and the shape's flags and kind. The first one also shows
    // that takesShapeFill, left at 1 by the call above, is cleared again. The last one leaves the
    // shape a filled button, which the bevel check after the loop builds on.
    text->frame.unscaled = c.textFrame;
    slideRect_->style->flags = c.shapeFlags;
    slideRect_->type = type_code::kItemClass | c.shapeKind;
    EXPECT_EQ(objTextOverFilledShape(slideRect_, text), c.result) << c.what;
    EXPECT_EQ(text->takesShapeFill, 0) << c.what;
  }
  // A button qualifies through a bevel that paints its face.
  qxBevel bevel{};
  bevel.flags = 0x01;
  slideRect_->button = &bevel;
  text->frame.unscaled = {10, 10, 100, 100};
  EXPECT_EQ(objTextOverFilledShape(slideRect_, text), 2);
  slideRect_->button = nullptr;
  // The background and an empty text have nothing to do.
  EXPECT_EQ(objTextOverFilledShape(masterBackground_, text), 1);
  text->takesShapeFill = 1;
  EXPECT_EQ(objTextOverFilledShape(slideRect_, slideTitle_), 1);
}
