#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "attributes/attr_apply.h"
#include "model/model.h"
#include "model/timeline.h"
#include "tests/fakes.h"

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

TEST_F(AttributesTest, InsertingTimeKeepsAbsoluteTimesBeforeThePoint) {
  auto* page = reinterpret_cast<qxPage*>(slide);
  page->duration = 10000;
  qxItem* item = AddItem();
  objSetItemFrame(item, 0, 16000, 24000, 32000);
  qxObject* marker = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, 0x0501, &marker), qxOK);
  reinterpret_cast<qxMarker*>(marker)->position = 24000;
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
  std::free(attrs.colors);

  // A page given the colours it already shows keeps no scheme of its own.
  qxColorScheme same = *p->scheme;
  qxSchemeAttrs set{0, kStateValid, 0, reinterpret_cast<qxObject*>(&same), nullptr};
  EXPECT_EQ(qxSetColorScheme(slide, &set), qxOK);
  EXPECT_EQ(reinterpret_cast<qxPage*>(slide)->scheme, nullptr);

  qxItem* item = AddItem();
  item->style->colors[0] = {0, 0, 0, 3};
  qxColorScheme other = same;
  other.colors[2] = {0x12, 0x34, 0x56, 0};
  set.scheme = reinterpret_cast<qxObject*>(&other);
  rendering.notices.clear();
  EXPECT_EQ(qxSetColorScheme(slide, &set), qxOK);
  ASSERT_NE(reinterpret_cast<qxPage*>(slide)->scheme, nullptr);
  EXPECT_EQ(item->style->colors[0].red, 0x12);
  EXPECT_EQ(rendering.notices.size(), 1u);

  // Two slides with different schemes read as mixed.
  qxObject* second = nullptr;
  ASSERT_EQ(qxAddNewObject(presentation, nullptr, 0x0300, &second), qxOK);
  qxObject* list = nullptr;
  ASSERT_EQ(qxCreateObject(0xFF02, &list, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(list, slide, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(list, second, nullptr), qxOK);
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
