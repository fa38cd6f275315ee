/*
 * Tests reading and writing attributes of presentations, pages, items, resources and lists, from
 * the merge helpers up to page time, colour schemes, timing, geometry and motion paths. An
 * attribute record carries a state beside its values: a caller asks for fields through the states
 * or through all, and a read over a list answers valid, mixed or not applicable for a field. Most
 * tests build their objects on the first slide of a new presentation, which owns them; lists,
 * resources and returned arrays are released by the test itself. Lengths in unit 1 are 16.16
 * inches, while drawn frames are kept in pixels at the presentation's scale.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "attributes/attr_apply.h"
#include "model/alloc.h"
#include "model/model.h"
#include "model/timeline.h"
#include "render/outline.h"
#include "render/scale.h"
#include "render/shapes.h"
#include "tests/fakes.h"
#include "render/rescale.h"

// The merge helpers are called once per list member with its index. Index 0 stores the value, and
// later calls compare with it. With 5, 6, 5 the second call sets the state to mixed and clears the
// slot; the third must not bring the field back to valid. Mixed replaces the whole state word, so
// the high byte of 0x0101 is lost.
TEST(AttrMerge, ADifferingMemberMakesTheFieldMixedForGood) {
  WORD state = 0x0101;
  LONG slot = 0;
  const LONG values[3] = {5, 6, 5};
  for (LONG i = 0; i < 3; ++i) attrMergeInt(i, &state, &slot, values[i]);
  EXPECT_EQ(state, kStateMixed);
  EXPECT_EQ(slot, 0);
  state = 0x0200;
  attrMergeInt(0, &state, &slot, 9);
  EXPECT_EQ(state, 0x0201) << "state 1 keeps the high byte";

  CString text;
  state = 1;
  // Text is compared with case, so "Title" and "title" already differ. A null text is no error but
  // makes the field not applicable, while a null state pointer is refused.
  const char* texts[3] = {"Title", "title", "Title"};
  for (LONG i = 0; i < 3; ++i) EXPECT_EQ(attrMergeText(i, &state, &text, texts[i]), qxOK);
  EXPECT_EQ(state, kStateMixed);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(attrMergeText(0, &state, &text, nullptr), qxOK);
  EXPECT_EQ(state, kStateNotApplicable);
  EXPECT_EQ(attrMergeText(0, nullptr, &text, "x"), qxBadArgument);

  BYTE block[3] = {};
  const BYTE a[3] = {1, 2, 3}, b[3] = {1, 2, 4};
  state = 1;
  attrMergeBytes(0, &state, block, a, 3);
  attrMergeBytes(1, &state, block, a, 3);
  EXPECT_EQ(state, kStateValid);
  // A difference in the last byte alone is enough to mix the field, and the block is zeroed so
  // that no member's bytes are left to be taken for a common value.
  attrMergeBytes(2, &state, block, b, 3);
  EXPECT_EQ(state, kStateMixed);
  EXPECT_EQ(block[0], 0);
}

class AttributesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(qxCreateObject(0x0200, &presentation, nullptr), qxOK);
    p = reinterpret_cast<qxPresentation*>(presentation);
    slide = reinterpret_cast<qxObject*>(p->firstSlide);
  }
  void TearDown() override {
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    EngineTest::TearDown();
  }
  qxItem* AddItem() {
    qxObject* item = nullptr;
    EXPECT_EQ(qxAddNewObject(slide, nullptr, 0x0101, &item), qxOK);
    return reinterpret_cast<qxItem*>(item);
  }
  qxObject* presentation = nullptr;
  qxPresentation* p = nullptr;
  qxObject* slide = nullptr;
};

// Positions run from 0 to 32000 over the page's duration, so a longer page needs new positions for
// the same moments. Here 16000 is 5000 of 10000. After 5000 is inserted there, the entry end stays
// at 5000 of 15000, which is 10667; the exit start at 7500 moves to 12500, which is 26667. The end
// of the page stays 32000.
TEST_F(AttributesTest, InsertingTimeKeepsAbsoluteTimesBeforeThePoint) {
  auto* page = reinterpret_cast<qxPage*>(slide);
  page->duration = 10000;
  qxItem* item = AddItem();
  objSetItemFrame(item, 0, 16000, 24000, 32000);
  qxObject* marker = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, 0x0501, &marker), qxOK);
  reinterpret_cast<qxMarker*>(marker)->position = 24000;
  // This marker never gets a position, so it must keep kMarkerNotPlaced and not be scaled like a
  // real one.
  qxObject* unplaced = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, 0x0501, &unplaced), qxOK);

  EXPECT_EQ(qxInsertPageTime(slide, 16000, 5000, 1), qxOK);
  EXPECT_EQ(page->duration, 15000);
  const qxSpan span = objGetItemSpan(item);
  EXPECT_EQ(span.entryStart, 0);
  EXPECT_EQ(span.entryEnd, 10667);
  EXPECT_EQ(span.exitStart, 26667);
  EXPECT_EQ(span.exitEnd, 32000);
  EXPECT_EQ(reinterpret_cast<qxMarker*>(marker)->position, 26667);
  EXPECT_EQ(reinterpret_cast<qxMarker*>(unplaced)->position, kMarkerNotPlaced);
}

// Removing pulls later times back, but not past the point. The page shrinks from 10000 to 8000
// with the point at 5000. The entry start at 2500 becomes 10000 of 32000. The exit start at 5312
// would fall to 3312, so it stops at 5000, which is 20000. The exit end goes from 7500 to 5500,
// which is 22000.
TEST_F(AttributesTest, RemovingTimeStopsAtThePoint) {
  auto* page = reinterpret_cast<qxPage*>(slide);
  page->duration = 10000;
  qxItem* item = AddItem();
  objSetItemFrame(item, 8000, 16000, 17000, 24000);
  EXPECT_EQ(qxInsertPageTime(slide, 16000, 2000, 0), qxOK);
  EXPECT_EQ(page->duration, 8000);
  const qxSpan span = objGetItemSpan(item);
  EXPECT_EQ(span.entryStart, 10000);
  EXPECT_EQ(span.entryEnd, 20000);
  EXPECT_EQ(span.exitStart, 20000);
  EXPECT_EQ(span.exitEnd, 22000);
}

// Taking away as much as the page has, or more, leaves a duration of 1, never zero or less.
// Positions are kept as they are, since scaling them to such a page would push them together. The
// duration is restored after each pass so that both amounts start from 10000.
TEST_F(AttributesTest, RemovingTheWholeDurationKeepsTheTimeline) {
  auto* page = reinterpret_cast<qxPage*>(slide);
  page->duration = 10000;
  qxItem* item = AddItem();
  objSetItemFrame(item, 1000, 2000, 3000, 4000);
  for (LONG amount : {10000, 25000}) {
    EXPECT_EQ(qxInsertPageTime(slide, 16000, amount, 0), qxOK);
    EXPECT_EQ(page->duration, 1);
    const qxSpan span = objGetItemSpan(item);
    EXPECT_EQ(span.entryStart, 1000);
    EXPECT_EQ(span.exitEnd, 4000);
    page->duration = 10000;
  }
}

TEST_F(AttributesTest, InsertPageTimeChecksItsObjects) {
  EXPECT_EQ(qxInsertPageTime(nullptr, 0, 100, 1), qxBadArgument);
  EXPECT_EQ(qxInsertPageTime(presentation, 0, 100, 1), qxWrongType);
  // A list stands for its members: the slide in it gets the 100, going from 15000 to 15100. The
  // list has no owner, so it is disposed of here, and the slide outlives it.
  qxObject* list = nullptr;
  ASSERT_EQ(qxCreateObject(0xFF02, &list, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(list, slide, nullptr), qxOK);
  EXPECT_EQ(qxInsertPageTime(list, 0, 100, 1), qxOK);
  EXPECT_EQ(reinterpret_cast<qxPage*>(slide)->duration, 15100);
  EXPECT_EQ(qxDisposeObject(list), qxOK);
}

TEST_F(AttributesTest, SchemeOfPresentationAndPages) {
  qxSchemeAttrs attrs{1, 0, 0, nullptr, nullptr};
  ASSERT_EQ(qxGetColorScheme(presentation, &attrs), qxOK);
  EXPECT_EQ(attrs.scheme, reinterpret_cast<qxObject*>(p->scheme));
  EXPECT_EQ(attrs.schemeState & 0xFF, kStateValid);
  ASSERT_NE(attrs.colors, nullptr);
  EXPECT_EQ(std::memcmp(attrs.colors, p->scheme->colors, 96), 0);
  // The colours come back as a copy that the caller has to free.
  std::free(attrs.colors);

  // A page given the colours it already shows keeps no scheme of its own.
  qxColorScheme same = *p->scheme;
  qxSchemeAttrs set{0, kStateValid, 0, reinterpret_cast<qxObject*>(&same), nullptr};
  EXPECT_EQ(qxSetColorScheme(slide, &set), qxOK);
  EXPECT_EQ(reinterpret_cast<qxPage*>(slide)->scheme, nullptr);

  qxItem* item = AddItem();
  // The 3 in the last member ties this colour to the scheme's third entry, colors[2]. When the
  // slide receives a scheme with another colour there, the item's stored red has to become 0x12
  // too.
  item->style->colors[0] = {0, 0, 0, 3};
  qxColorScheme other = same;
  other.colors[2] = {0x12, 0x34, 0x56, 0};
  set.scheme = reinterpret_cast<qxObject*>(&other);
  // Earlier calls may have left notices, so they are cleared first; the count then shows that one
  // scheme change sends one notice.
  views.notices.clear();
  EXPECT_EQ(qxSetColorScheme(slide, &set), qxOK);
  ASSERT_NE(reinterpret_cast<qxPage*>(slide)->scheme, nullptr);
  EXPECT_EQ(item->style->colors[0].red, 0x12);
  EXPECT_EQ(views.notices.size(), 1u);

  // Two slides with different schemes read as mixed.
  qxObject* second = nullptr;
  ASSERT_EQ(qxAddNewObject(presentation, nullptr, 0x0300, &second), qxOK);
  qxObject* list = nullptr;
  ASSERT_EQ(qxCreateObject(0xFF02, &list, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(list, slide, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(list, second, nullptr), qxOK);
  // With all at 0, the two states ask for the fields one by one. A mixed answer leaves both
  // pointers null, so there is nothing to free after this call.
  qxSchemeAttrs get{0, kStateValid, kStateValid, nullptr, nullptr};
  EXPECT_EQ(qxGetColorScheme(list, &get), qxOK);
  EXPECT_EQ(get.schemeState, kStateMixed);
  EXPECT_EQ(get.scheme, nullptr);
  EXPECT_EQ(get.colorsState, kStateMixed);
  EXPECT_EQ(get.colors, nullptr);
  EXPECT_EQ(qxDisposeObject(list), qxOK);
  EXPECT_EQ(qxGetColorScheme(reinterpret_cast<qxObject*>(item), &get), qxWrongType);
  EXPECT_EQ(qxGetColorScheme(nullptr, &get), qxBadArgument);
}

TEST_F(AttributesTest, TimingOfAListMergesAndSettingKeepsTheOrder) {
  auto* page = reinterpret_cast<qxPage*>(slide);
  page->duration = 8000;
  qxItem* first = AddItem();
  qxItem* second = AddItem();
  objSetItemFrame(first, 0, 4000, 20000, 32000);
  // Only the entry start and entry end differ between the two items. The exits agree, and the
  // duration is that of the page they share, so those fields read as valid.
  objSetItemFrame(second, 16000, 20000, 20000, 32000);
  qxObject* list = nullptr;
  ASSERT_EQ(qxCreateObject(0xFF02, &list, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(list, reinterpret_cast<qxObject*>(first), nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(list, reinterpret_cast<qxObject*>(second), nullptr), qxOK);
  qxTimingAttrs get{};
  get.all = 1;
  ASSERT_EQ(qxGetObjectTiming(list, &get), qxOK);
  EXPECT_EQ(get.entryStartState, kStateMixed);
  EXPECT_EQ(get.entryStart, 0);
  EXPECT_EQ(get.exitEndState, kStateValid);
  EXPECT_EQ(get.exitEnd, 32000);
  EXPECT_EQ(get.durationState, kStateValid);
  EXPECT_EQ(get.duration, 8000);
  EXPECT_EQ(get.entryCountState, kStateNotApplicable);

  // A page reads its duration only; item positions are not applicable.
  qxTimingAttrs pageGet{};
  pageGet.all = 1;
  ASSERT_EQ(qxGetObjectTiming(slide, &pageGet), qxOK);
  EXPECT_EQ(pageGet.entryStartState, kStateNotApplicable);
  EXPECT_EQ(pageGet.duration, 8000);

  // Setting an entry end past the exit start carries the later positions along.
  qxTimingAttrs set{};
  set.entryEndState = kStateValid;
  // The entry end passes the exit start of 20000. The four positions have to stay in rising order,
  // so the exit start is carried to 25000 or beyond but not past the exit end.
  set.entryEnd = 25000;
  ASSERT_EQ(qxSetObjectTiming(reinterpret_cast<qxObject*>(first), &set), qxOK);
  const qxSpan span = objGetItemSpan(first);
  EXPECT_EQ(span.entryEnd, 25000);
  EXPECT_GE(span.exitStart, 25000);
  EXPECT_LE(span.exitStart, span.exitEnd);

  qxTimingAttrs duration{};
  duration.durationState = kStateValid;
  duration.duration = 12000;
  ASSERT_EQ(qxSetObjectTiming(slide, &duration), qxOK);
  EXPECT_EQ(page->duration, 12000);
  EXPECT_EQ(qxDisposeObject(list), qxOK);
}

namespace {

constexpr LONG kInch = 0x10000;

// An item whose frame and bounds are the given edges in 16.16 inches.
void PlaceItem(qxItem* item, LONG left, LONG top, LONG right, LONG bottom) {
  for (qxScaledRect* r : {&item->frame, &item->bounds}) {
    r->reference = {left, top, right, bottom};
    r->cached = r->unscaled;
  }
}

// Builds a request for one frame field: 0 is the left edge, 1 the top, 2 the width and 3 the
// height. The other states stay zero, so those fields are not touched. relative decides whether a
// list is treated as one block or member by member.
qxGeometryAttrs AskFrame(int field, LONG value, LONG relative) {
  qxGeometryAttrs a{};
  a.relative = relative;
  a.frameStates[field] = kStateValid;
  a.frame[field] = {1, value};
  return a;
}

}  // namespace

TEST_F(AttributesTest, GeometryWidthPastTheLeftEdgeExchangesTheEdgesAndFlips) {
  qxItem* item = AddItem();
  PlaceItem(item, kInch, kInch, 3 * kInch, 2 * kInch);
  // The left edge is at 1 inch, so a width of -1 puts the right edge at 0. Edges must stay in
  // order, so they are exchanged to 0 and 1 and flip bit 0x1 records the crossing. The width then
  // reads back as a positive inch.
  qxGeometryAttrs set = AskFrame(2, -kInch, 0);
  ASSERT_EQ(qxSetObjectGeometry(reinterpret_cast<qxObject*>(item), &set), qxOK);
  EXPECT_EQ(item->frame.reference.left, 0);
  EXPECT_EQ(item->frame.reference.right, kInch);
  qxGeometryAttrs get{};
  get.all = 1;
  ASSERT_EQ(qxGetObjectGeometry(reinterpret_cast<qxObject*>(item), &get), qxOK);
  EXPECT_EQ(get.flipState, kStateValid);
  EXPECT_EQ(get.flip & 0x1, 0x1);
  EXPECT_EQ(get.frame[0].value, 0);
  EXPECT_EQ(get.frame[2].value, kInch);
  EXPECT_EQ(get.frame[2].unit, 1);
  EXPECT_EQ(get.pageValueState, kStateNotApplicable);

  // Crossing back toggles the bit off again; the height crossing flips vertically.
  qxGeometryAttrs back = AskFrame(2, -kInch / 2, 0);
  back.frameStates[3] = kStateValid;
  back.frame[3] = {1, -kInch};
  // The pixels are copied before the change, because the call rewrites the item's frame in place.
  const RECT drawn = item->frame.unscaled;
  ASSERT_EQ(qxSetObjectGeometry(reinterpret_cast<qxObject*>(item), &back), qxOK);
  EXPECT_EQ(item->boundsFlags & 0x3, 0x2);
  // The item was rescaled: it is drawn in its new frame, which rescaling again keeps.
  const RECT now = item->frame.unscaled;
  EXPECT_FALSE(EqualRect(&now, &drawn));
  // Rescaling from the presentation's scale to that same scale must change nothing; it would if
  // the call had left the pixels out of step with the reference edges.
  objRescaleItemTo(item, &p->scale, &p->scale, FALSE, FALSE);
  EXPECT_TRUE(EqualRect(&item->frame.unscaled, &now));
}

// The members start at 0 and 2 inches. As a block, their bounding box moves from 0 to 1 inch and
// both shift by one, to 1 and 3. Member by member, both left edges are set to 1 inch. Either way
// the second item keeps its width and its top, which were not asked for.
TEST_F(AttributesTest, GeometryMovesAListAsABlockOrMemberByMember) {
  struct Case {
    LONG relative;
    LONG firstLeft, secondLeft;
  };
  for (const Case& c : {Case{1, kInch, 3 * kInch}, Case{0, kInch, kInch}}) {
    qxItem* first = AddItem();
    qxItem* second = AddItem();
    PlaceItem(first, 0, 0, kInch, kInch);
    PlaceItem(second, 2 * kInch, kInch, 4 * kInch, 3 * kInch);
    qxObject* list = nullptr;
    ASSERT_EQ(qxCreateObject(0xFF02, &list, nullptr), qxOK);
    ASSERT_EQ(qxInsertObject(list, reinterpret_cast<qxObject*>(first), nullptr), qxOK);
    ASSERT_EQ(qxInsertObject(list, reinterpret_cast<qxObject*>(second), nullptr), qxOK);

    qxGeometryAttrs box{};
    box.all = 1;
    box.relative = 1;
    ASSERT_EQ(qxGetObjectGeometry(list, &box), qxOK);
    EXPECT_EQ(box.frame[0].value, 0);
    EXPECT_EQ(box.frame[2].value, 4 * kInch) << "the members' bounding box";
    qxGeometryAttrs each{};
    each.all = 1;
    // Without relative the lefts are merged instead of boxed, and 0 against 2 inches reads as
    // mixed.
    ASSERT_EQ(qxGetObjectGeometry(list, &each), qxOK);
    EXPECT_EQ(each.frameStates[0], kStateMixed);

    qxGeometryAttrs set = AskFrame(0, kInch, c.relative);
    ASSERT_EQ(qxSetObjectGeometry(list, &set), qxOK);
    EXPECT_EQ(first->frame.reference.left, c.firstLeft) << c.relative;
    EXPECT_EQ(second->frame.reference.left, c.secondLeft) << c.relative;
    EXPECT_EQ(second->frame.reference.right - second->frame.reference.left, 2 * kInch);
    EXPECT_EQ(second->frame.reference.top, kInch);
    EXPECT_EQ(qxDisposeObject(list), qxOK);
  }
}

TEST_F(AttributesTest, GeometryOfAPageResizesOnlyOnAChange) {
  auto* page = reinterpret_cast<qxPage*>(slide);
  const LONG width = 10 * kInch;
  const LONG height = 7 * kInch;
  // The page in inches, its stored rectangle following at the presentation's scale.
  p->pageSetup.reference = {0, 0, width, height};
  gfxRescaleScaledRect(&p->pageSetup, gfxReferenceScale(), &p->scale, TRUE);
  qxItem* item = AddItem();
  PlaceItem(item, 0, 0, width / 2, height / 2);

  qxGeometryAttrs same = AskFrame(2, width, 0);
  views.updates.clear();
  // Asking for the width the page already has must leave no trace: no view update and no new
  // change stamp.
  const LONG stamp = p->changeStamp;
  ASSERT_EQ(qxSetObjectGeometry(slide, &same), qxOK);
  EXPECT_TRUE(views.updates.empty());
  EXPECT_EQ(p->changeStamp, stamp);

  // Doubling the width from 10 to 20 inches stretches the items by the same factor across only.
  // The item's right edge goes from 5 to 10 inches, and its bottom stays at 3.5 because the height
  // was not asked for.
  qxGeometryAttrs wider = AskFrame(2, 2 * width, 0);
  wider.pageValueState = kStateValid;
  wider.pageValue = 7;
  ASSERT_EQ(qxSetObjectGeometry(slide, &wider), qxOK);
  EXPECT_EQ(views.updates.size(), 2u);
  EXPECT_NE(page->pageSetupKind, 0) << "the page no longer shares the presentation's size";
  EXPECT_EQ(item->frame.reference.right, width);
  EXPECT_EQ(item->frame.reference.bottom, height / 2);

  qxGeometryAttrs get{};
  get.all = 1;
  ASSERT_EQ(qxGetObjectGeometry(slide, &get), qxOK);
  EXPECT_EQ(get.frame[2].value, 2 * width);
  EXPECT_EQ(get.natural[1].value, height);
  EXPECT_EQ(get.pageValue, 7);
  EXPECT_EQ(get.boundsStates[0], kStateNotApplicable);
}

// A new presentation's page setup holds its page in pixels, not yet
// converted: the page measures those pixels in inches, and doubling its
// width doubles its items.
TEST_F(AttributesTest, ANewPagesSizeIsItsPixelsInInches) {
  // The test depends on a page setup that has not been converted, so that state is asserted before
  // anything reads it.
  ASSERT_EQ(p->pageSetup.cached.left, -32000);
  const LONG dpi = p->scale.resolutionX;
  const LONG width = MulDiv(p->pageSetup.unscaled.right, kInch, dpi);
  qxGeometryAttrs get{};
  get.all = 1;
  ASSERT_EQ(qxGetObjectGeometry(slide, &get), qxOK);
  EXPECT_NEAR(get.frame[2].value, width, 1);
  EXPECT_NEAR(get.frame[3].value, MulDiv(p->pageSetup.unscaled.bottom, kInch, p->scale.resolutionY), 1);

  qxItem* item = AddItem();
  PlaceItem(item, 0, 0, kInch, kInch);
  qxGeometryAttrs wider = AskFrame(2, 2 * width, 0);
  ASSERT_EQ(qxSetObjectGeometry(slide, &wider), qxOK);
  // The asked width is twice a rounded number of inches, so the factor may be slightly off 2 and
  // the right edge gets a tolerance. The height keeps its factor of 1 and is compared exactly.
  EXPECT_NEAR(item->frame.reference.right, 2 * kInch, 2);
  EXPECT_EQ(item->frame.reference.bottom, kInch);
}

// A texture keeps its size as screen lengths of base 100, whatever unit it is given in.
TEST_F(AttributesTest, GeometryOfATextureTakesEveryUnit) {
  auto* texture = static_cast<qxPictureExtra*>(objAlloc(type_code::kPictureExtra));
  ASSERT_NE(texture, nullptr);
  // Two inches in three units: 16.16 inches, 1440 to the inch, and a screen length with its base
  // of 100 in the high word and the length 19 in the low word.
  const qxMeasure widths[] = {{1, 2 * kInch}, {2, 2880}, {3, (100 << 16) | 19}};
  for (const qxMeasure& width : widths) {
    // Cleared on each pass, so that the value checked below comes from this unit and not from the
    // one before.
    texture->scaleX = 0;
    qxGeometryAttrs set{};
    set.frameStates[2] = kStateValid;
    set.frame[2] = width;
    ASSERT_EQ(qxSetObjectGeometry(reinterpret_cast<qxObject*>(texture), &set), qxOK) << width.unit;
    EXPECT_EQ(texture->scaleX, 19) << width.unit;  // two inches at 96 dpi: 192 pixels, 19 in base 100
    qxGeometryAttrs get{};
    get.frameStates[2] = kStateValid;
    ASSERT_EQ(qxGetObjectGeometry(reinterpret_cast<qxObject*>(texture), &get), qxOK);
    // Reading answers in unit 3 whichever unit was set, since only the screen length is stored.
    EXPECT_EQ(get.frame[2].unit, 3);
    EXPECT_EQ(get.frame[2].value, (100 << 16) | 19);
  }
  objFreePictureExtra(texture);
}

// A two-inch square item of the kind on the slide, showing the resource through the link.
qxItem* TwoInchItem(qxObject* slide, WORD kind, qxMediaResource* qxItem::*link, qxMediaResource* resource) {
  qxObject* object = nullptr;
  EXPECT_EQ(qxAddNewObject(slide, nullptr, type_code::kItemClass | kind, &object), qxOK);
  auto* item = reinterpret_cast<qxItem*>(object);
  if (item == nullptr) return nullptr;
  item->*link = resource;
  PlaceItem(item, 0, 0, 2 * kInch, 2 * kInch);
  return item;
}

// The resource's own size, and its item's (the item's two-inch frame when the
// resource tells none), in unit 1.
void ExpectOwnSize(qxMediaResource* resource, qxItem* item, LONG width, LONG height) {
  qxGeometryAttrs own{};
  own.all = 1;
  ASSERT_EQ(qxGetObjectGeometry(reinterpret_cast<qxObject*>(resource), &own), qxOK);
  // The state is the same for a resource without a size: that case shows as the value 0, not as a
  // field that does not apply.
  EXPECT_EQ(own.naturalStates[0], kStateValid | 0x0100);
  EXPECT_NEAR(own.natural[0].value, width, 1);
  EXPECT_NEAR(own.natural[1].value, height, 1);
  qxGeometryAttrs placed{};
  placed.all = 1;
  ASSERT_EQ(qxGetObjectGeometry(reinterpret_cast<qxObject*>(item), &placed), qxOK);
  EXPECT_NEAR(placed.natural[0].value, width != 0 ? width : 2 * kInch, 1);
  EXPECT_NEAR(placed.natural[1].value, height != 0 ? height : 2 * kInch, 1);
}

// An actor's own size is its box at the screen's resolution, or without one
// (an actor made from a picture file's images) its largest cel's; its items
// report it too, and an actor with neither tells none.
TEST_F(AttributesTest, AnActorsOwnSizeIsItsBoxOrItsLargestCel) {
  auto* actor = reinterpret_cast<qxActor*>(objNewResource(type_code::kActor));
  ASSERT_NE(actor, nullptr);
  qxItem* item = TwoInchItem(slide, item_kind::kActor, &qxItem::actor, &actor->head);
  ASSERT_NE(item, nullptr);
  const qxScaleRecord* screen = gfxScreenScale();
  struct Case {
    RECT box;
    bool cels;           // two cels, 30 x 20 and 20 x 60
    LONG width, height;  // in unit 1; 0 for none
  };
  // The order matters: cels are added at the first case that wants them and stay on the actor, so
  // the cases without cels come first. In the third case the width of 30 comes from one cel and
  // the height of 60 from the other, so the largest is taken for each direction. In the last case
  // the box wins over the cels.
  const Case cases[] = {
      {{0, 0, 0, 0}, false, 0, 0},
      {{-40, -20, 40, 20}, false, MulDiv(80, kInch, screen->resolutionX), MulDiv(40, kInch, screen->resolutionY)},
      {{0, 0, 0, 0}, true, MulDiv(30, kInch, screen->resolutionX), MulDiv(60, kInch, screen->resolutionY)},
      {{-40, -20, 40, 20}, true, MulDiv(80, kInch, screen->resolutionX), MulDiv(40, kInch, screen->resolutionY)},
  };
  for (const Case& c : cases) {
    if (c.cels && actor->firstFrame == nullptr) {
      for (const RECT extent : {RECT{0, 0, 30, 20}, RECT{0, 0, 20, 60}}) {
        qxMediaInstance* cel = objNewMediaInstance();
        cel->rect = extent;
        cel->actor = &actor->head;
        objAddMediaInstance(&actor->head, cel);
      }
    }
    actor->rect = c.box;
    SCOPED_TRACE(c.box.right);
    ExpectOwnSize(&actor->head, item, c.width, c.height);
  }
  // The link is cleared before the actor is freed. The item lives until TearDown disposes of the
  // presentation and would otherwise still point to freed memory.
  item->actor = nullptr;
  objFreeResource(&actor->head);
}

// A movie's own size is the frame size its player found, at the screen's
// resolution; its items report it too, and a movie not yet opened tells none.
TEST_F(AttributesTest, AMoviesOwnSizeIsItsFrameSize) {
  auto* movie = reinterpret_cast<qxMovie*>(objNewResource(type_code::kMovie));
  ASSERT_NE(movie, nullptr);
  qxItem* item = TwoInchItem(slide, item_kind::kMovie, &qxItem::movie, &movie->head);
  ASSERT_NE(item, nullptr);
  const qxScaleRecord* screen = gfxScreenScale();
  struct Case {
    LONG frameWidth, frameHeight;  // pixels
    LONG width, height;            // in unit 1; 0 for none
  };
  // Both sides are needed: a frame of 80 by 0 tells no size, and the item falls back to its
  // two-inch frame. At 96 dpi, 80 by 40 pixels would read as 54613 by 27307 in unit 1.
  const Case cases[] = {
      {0, 0, 0, 0},
      {80, 0, 0, 0},
      {80, 40, MulDiv(80, kInch, screen->resolutionX), MulDiv(40, kInch, screen->resolutionY)},
  };
  for (const Case& c : cases) {
    movie->width = c.frameWidth;
    movie->height = c.frameHeight;
    SCOPED_TRACE(std::to_string(c.frameWidth) + " x " + std::to_string(c.frameHeight));
    ExpectOwnSize(&movie->head, item, c.width, c.height);
  }
  // As with the actor, the item must let go of the movie before it is freed.
  item->movie = nullptr;
  objFreeResource(&movie->head);
}

TEST_F(AttributesTest, GeometryRefusesOtherTypes) {
  qxObject* marker = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, 0x0501, &marker), qxOK);
  qxGeometryAttrs a{};
  a.all = 1;
  EXPECT_EQ(qxGetObjectGeometry(marker, &a), qxWrongType);
  EXPECT_EQ(qxSetObjectGeometry(marker, &a), qxWrongType);
  EXPECT_EQ(qxSetObjectGeometry(nullptr, &a), qxBadArgument);
}

TEST_F(AttributesTest, MotionPathIsMappedFromItsReferenceAndReadBack) {
  qxItem* item = AddItem();
  objSetItemFrame(item, 0, 0, 32000, 32000);
  const RECT page = p->pageSetup.unscaled;
  // The points are given in a 100 by 100 reference box and mapped onto the page: x 50 becomes half
  // the page's width and y 25 a quarter of its height, both rounded to the nearest pixel.
  POINT given[3] = {{0, 0}, {50, 25}, {100, 100}};
  qxPointsAttrs set{};
  set.referenceRight = 100;
  set.referenceBottom = 100;
  set.pointsState = kStateValid;
  set.points = given;
  set.count = 3;
  set.closed = 1;
  set.restState = kStateValid;
  // 0x320000 is 50 in 16.16, the percentage of the item's time spent at rest. Half of 32000 is
  // 16000, and what remains is split evenly between entry and exit, so the entry ends at 8000 and
  // the exit starts at 24000.
  set.rest = 0x320000;
  ASSERT_EQ(qxSetObjectPoints(reinterpret_cast<qxObject*>(item), &set), qxOK);
  EXPECT_EQ(item->entry.flags & 0x600, 0x600u);
  EXPECT_EQ(item->exit.flags & 0x600, 0x600u);
  ASSERT_NE(item->exit.outlines[0], nullptr);
  EXPECT_NE(item->exit.outlines[0], item->entry.outlines[0]) << "the exit effect holds its own copy";
  const qxSpan span = objGetItemSpan(item);
  EXPECT_EQ(span.entryEnd, 8000);
  EXPECT_EQ(span.exitStart, 24000);

  qxPointsAttrs get{};
  get.all = 1;
  ASSERT_EQ(qxGetObjectPoints(reinterpret_cast<qxObject*>(item), &get), qxOK);
  EXPECT_EQ(get.hasPath, 1);
  ASSERT_EQ(get.count, 3);
  EXPECT_EQ(get.closed, 1);
  EXPECT_EQ(get.rest, 0x320000);
  const LONG width = page.right - page.left;
  const LONG height = page.bottom - page.top;
  EXPECT_EQ(get.points[1].x, (width + 1) / 2);
  EXPECT_EQ(get.points[1].y, (height + 2) / 4);
  EXPECT_EQ(get.points[2].x, width);
  // The array of points was allocated for the caller, who frees it.
  std::free(get.points);

  // Points given with neither an array nor an outline remove the path.
  qxPointsAttrs remove{};
  remove.pointsState = kStateValid;
  ASSERT_EQ(qxSetObjectPoints(reinterpret_cast<qxObject*>(item), &remove), qxOK);
  EXPECT_EQ(item->entry.outlines[0], nullptr);
  qxPointsAttrs none{};
  none.all = 1;
  ASSERT_EQ(qxGetObjectPoints(reinterpret_cast<qxObject*>(item), &none), qxOK);
  EXPECT_EQ(none.hasPath, 0);
  EXPECT_EQ(none.restState, kStateNotApplicable);
}

// A reference box without height gives nothing to scale by, and a single point makes no path; both
// are answered with qxNotFound. Two points are the smallest path accepted.
TEST_F(AttributesTest, MotionPathRefusesDegenerateInput) {
  qxItem* item = AddItem();
  POINT one[1] = {{5, 5}};
  POINT two[2] = {{0, 0}, {5, 5}};
  struct Case {
    LONG right, bottom;
    POINT* points;
    LONG count;
    LONG status;
  };
  for (const Case& c : {Case{100, 0, two, 2, qxNotFound}, Case{100, 100, one, 1, qxNotFound},
                        Case{100, 100, two, 2, qxOK}}) {
    qxPointsAttrs set{};
    set.referenceRight = c.right;
    set.referenceBottom = c.bottom;
    set.pointsState = kStateValid;
    set.points = c.points;
    set.count = c.count;
    EXPECT_EQ(qxSetObjectPoints(reinterpret_cast<qxObject*>(item), &set), c.status) << c.count;
  }
  qxObject* loose = nullptr;
  ASSERT_EQ(qxCreateObject(0x0101, &loose, nullptr), qxOK);
  // No state is set here, so the container and type checks must come even when no field is asked
  // for. The loose item has no page whose size the points could be mapped to.
  qxPointsAttrs set{};
  set.referenceRight = set.referenceBottom = 100;
  EXPECT_EQ(qxSetObjectPoints(loose, &set), qxNoContainer);
  EXPECT_EQ(qxDisposeObject(loose), qxOK);
  EXPECT_EQ(qxSetObjectPoints(slide, &set), qxWrongType);
}

TEST_F(AttributesTest, MotionPathsMoveWithTheirItemUnlessKept) {
  qxItem* item = AddItem();
  POINT given[2] = {{0, 0}, {100, 100}};
  qxPointsAttrs path{};
  path.referenceRight = path.referenceBottom = 100;
  path.pointsState = kStateValid;
  path.points = given;
  path.count = 2;
  ASSERT_EQ(qxSetObjectPoints(reinterpret_cast<qxObject*>(item), &path), qxOK);
  PlaceItem(item, kInch, kInch, 2 * kInch, 2 * kInch);
  for (qxFillRecord* fill : {&item->entry, &item->exit}) {
    auto* outline = static_cast<qxShapeOutline*>(fill->outlines[0]);
    ASSERT_NE(outline, nullptr);
    objRescaleOutline(outline, &p->scale, &p->scale, FALSE);
  }
  const auto* entry = static_cast<qxShapeOutline*>(item->entry.outlines[0]);
  // In an outline, unscaled holds 16.16 inches and points holds the coordinates at the
  // presentation's scale. In a qxScaledRect the inches are in reference and unscaled holds the
  // pixels. The point is copied by value, as a later move changes the outline.
  const POINT exact = entry->unscaled[1];
  const LONG left = entry->unscaledBounds.left;

  // Kept paths stay where they are.
  qxGeometryAttrs kept = AskFrame(0, 2 * kInch, 0);
  kept.keepPaths = 1;
  ASSERT_EQ(qxSetObjectGeometry(reinterpret_cast<qxObject*>(item), &kept), qxOK);
  EXPECT_EQ(entry->unscaled[1].x, exact.x);

  // Two inches right and one down: both paths follow, their stored points at the presentation's scale.
  qxGeometryAttrs moved = AskFrame(0, 4 * kInch, 0);
  moved.frameStates[1] = kStateValid;
  moved.frame[1] = {1, 2 * kInch};
  ASSERT_EQ(qxSetObjectGeometry(reinterpret_cast<qxObject*>(item), &moved), qxOK);
  for (qxFillRecord* fill : {&item->entry, &item->exit}) {
    const auto* outline = static_cast<const qxShapeOutline*>(fill->outlines[0]);
    EXPECT_EQ(outline->unscaled[1].x, exact.x + 2 * kInch);
    EXPECT_EQ(outline->unscaled[1].y, exact.y + kInch);
    EXPECT_EQ(outline->unscaledBounds.left, left + 2 * kInch);
    EXPECT_EQ(outline->points[1].x, gfxUnitsToCoord(exact.x + 2 * kInch, &p->scale, kAxisPositionX));
    EXPECT_EQ(outline->points[1].y, gfxUnitsToCoord(exact.y + kInch, &p->scale, kAxisPositionY));
    EXPECT_EQ(fill->outlines[1], nullptr);
  }
}

TEST_F(AttributesTest, FlippedOutlinesMirrorAndReadyMadeShapesFollowTheirFrame) {
  auto add = [&](DWORD type) {
    qxObject* object = nullptr;
    EXPECT_EQ(qxAddNewObject(slide, nullptr, type, &object), qxOK);
    auto* item = reinterpret_cast<qxItem*>(object);
    PlaceItem(item, kInch, kInch, 3 * kInch, 2 * kInch);
    // PlaceItem wrote inches only, so the item is rescaled here to give its frame the pixels that
    // the outlines below are built from.
    objRescaleItemTo(item, gfxReferenceScale(), &p->scale, FALSE, FALSE);
    return item;
  };
  qxItem* polygon = add(0x0105);
  const RECT f = polygon->frame.unscaled;
  qxShapeOutline* points = gfxNewOutline(3);
  for (POINT pt : {POINT{f.left, f.top}, POINT{f.left + 10, f.bottom}, POINT{f.right, f.top + 5}})
    gfxRecordPoint(pt.x, pt.y, points);
  gfxShapeBounds(points, FALSE);
  objRescaleOutline(points, &p->scale, &p->scale, FALSE);
  polygon->outlines[0] = points;
  // A copy is needed because the stored points change with the flip.
  const std::vector<POINT> before(points->points, points->points + points->count);

  // The width past the left edge flips the polygon: its points mirror across the new frame.
  qxGeometryAttrs crossed = AskFrame(2, -kInch, 0);
  ASSERT_EQ(qxSetObjectGeometry(reinterpret_cast<qxObject*>(polygon), &crossed), qxOK);
  ASSERT_EQ(polygon->boundsFlags & 0x1, 0x1);
  const RECT g = polygon->frame.unscaled;
  const auto* mirrored = static_cast<const qxShapeOutline*>(polygon->outlines[0]);
  // The points are mirrored across the centre of the new frame g but not resized. With g from 0 to
  // 96, an x of 106 becomes -10. The y values stay, as only the width crossed.
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(mirrored->points[i].x, g.left + g.right - before[i].x) << i;
    EXPECT_EQ(mirrored->points[i].y, before[i].y) << i;
  }
  // A plain move flips nothing and mirrors nothing.
  const std::vector<POINT> flipped(mirrored->points, mirrored->points + mirrored->count);
  qxGeometryAttrs down = AskFrame(1, 2 * kInch, 0);
  ASSERT_EQ(qxSetObjectGeometry(reinterpret_cast<qxObject*>(polygon), &down), qxOK);
  EXPECT_EQ(mirrored->points[1].x, flipped[1].x);

  // A seven-pointed star is drawn again in its wider frame with its seven points.
  qxItem* star = add(0x010D);
  // The number of points is a shared setting that gfxShapeOutline reads. It is reset right after
  // drawing, so the redrawn star has to get its seven points from its own outline and not from the
  // setting.
  gfxShapes().starPoints = 7;
  star->outlines[0] = gfxShapeOutline(star->frame.unscaled, 13, nullptr, 0);
  gfxShapes() = {};
  // Taken before the geometry is set, since the star may then hold a different outline object.
  const WORD count = static_cast<qxShapeOutline*>(star->outlines[0])->count;
  qxGeometryAttrs wider = AskFrame(2, 4 * kInch, 0);
  ASSERT_EQ(qxSetObjectGeometry(reinterpret_cast<qxObject*>(star), &wider), qxOK);
  const auto* rebuilt = static_cast<const qxShapeOutline*>(star->outlines[0]);
  EXPECT_EQ(rebuilt->count, count);
  gfxShapes().starPoints = 7;
  // The comparison star belongs to no item, so it is freed by hand after its points have been
  // compared.
  qxShapeOutline* expected = gfxShapeOutline(star->frame.unscaled, 13, nullptr, 0);
  gfxShapes() = {};
  EXPECT_EQ(std::memcmp(rebuilt->points, expected->points, sizeof(POINT) * count), 0);
  gfxFreeOutline(expected);
  // Without an outline of its own a shape is drawn from its frame: nothing is made for it.
  qxItem* plain = add(0x010B);
  ASSERT_EQ(qxSetObjectGeometry(reinterpret_cast<qxObject*>(plain), &wider), qxOK);
  EXPECT_EQ(plain->outlines[0], nullptr);
}
