/*
 * Runs the presentation optimizer and the conversion to images on small presentations built in
 * memory. An optimize record works in both directions: qxAnalyzeOptimization sets the switches
 * that would help, and qxApplyOptimization carries out the ones the caller set. Most tests add
 * items to the current slide, give them timeline spans with Animate, then compare spans, item
 * order or pictures after the call. The views of the fixture collect notices and updates, so the
 * tests can also see which objects were announced.
 */
#include <qnden50/editing.h>
#include <qnden50/undo.h>

#include <gtest/gtest.h>

#include <platform/memory.h>
#include <platform/rect.h>

#include <cstring>
#include <vector>

#include "model/model.h"
#include "model/timeline.h"
#include "objects/object_list.h"
#include "spload/transitions.h"
#include "tests/fakes.h"

namespace {

// The low byte of a type is the item kind, which is why later checks mask with 0xFF.
constexpr DWORD kText = type_code::kItemClass | item_kind::kText;
constexpr DWORD kRect = type_code::kItemClass | item_kind::kRectangle;
constexpr DWORD kPictureItem = type_code::kItemClass | item_kind::kPicture;

class OptimizerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(qxCreateObject(type_code::kPresentation, &presentation, nullptr), qxOK);
    p = reinterpret_cast<qxPresentation*>(presentation);
    slide = p->firstSlide;
    // Spans are in timeline units, not milliseconds. The whole slide is 32000 units, so at 15000
    // ms a length of 6400 units lasts 6400 * 15000 / 32000 = 3000 ms.
    slide->duration = 15000;
  }
  void TearDown() override {
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    EngineTest::TearDown();
  }
  // Adds to whatever slide points to at the moment; a test that moves slide to another page
  // redirects later calls. Frame and bounds are set alike, so the item's size is the same by
  // either.
  qxItem* Add(DWORD type, RECT frame = {0, 0, 100, 100}) {
    qxObject* item = nullptr;
    EXPECT_EQ(qxAddNewObject(reinterpret_cast<qxObject*>(slide), nullptr, type, &item), qxOK);
    auto* i = reinterpret_cast<qxItem*>(item);
    i->frame.unscaled = i->bounds.unscaled = frame;
    return i;
  }
  // An entry effect over the span given.
  static void Animate(qxItem* item, LONG entryStart, LONG entryEnd, LONG exitStart = kTimelineEnd,
                      LONG exitEnd = kTimelineEnd) {
    spTransitionParams(&item->entry)->effect = 4;
    // An empty exit span, which is the default, means no exit effect. The item then has an entry
    // animation only.
    if (exitStart != exitEnd) spTransitionParams(&item->exit)->effect = 4;
    objSetItemFrame(item, entryStart, entryEnd, exitStart, exitEnd);
  }
  static qxOptimizeRecord Record(std::initializer_list<int> words = {}) {
    qxOptimizeRecord r{};
    r.size = 92;
    // Switches are named by their word number, and word 2 is element 0. Numbers below 2 would
    // index before the array.
    for (int word : words) r.switches[word - 2] = 1;
    return r;
  }
  // The reverse of Record: lists the words from 2 to 21 whose switch is set, in rising order.
  static std::vector<int> Found(const qxOptimizeRecord& r) {
    std::vector<int> words;
    for (int word = 2; word <= 21; ++word) {
      if (r.switches[word - 2] != 0) words.push_back(word);
    }
    return words;
  }
  // List order runs from back to front, so the last element is the frontmost item.
  std::vector<qxItem*> Items() {
    std::vector<qxItem*> out;
    for (qxItem* item = slide->firstItem; item != nullptr; item = item->next) out.push_back(item);
    return out;
  }
  // The resource is added to the presentation but tied to no item; the test sets it in an item's
  // style itself.
  qxMediaResource* NewPicture(WORD bits) {
    qxMediaResource* picture = objNewResource(type_code::kPicture);
    reinterpret_cast<qxPicture*>(picture)->bitCount = bits;
    objAddResource(p, picture);
    return picture;
  }

  qxObject* presentation = nullptr;
  qxPresentation* p = nullptr;
  qxPage* slide = nullptr;
};

TEST_F(OptimizerTest, RecordAndTargetAreChecked) {
  qxOptimizeRecord r = Record({4});
  EXPECT_EQ(qxAnalyzeOptimization(nullptr, &r), qxBadArgument);
  EXPECT_EQ(qxApplyOptimization(presentation, nullptr), qxBadArgument);
  // One byte short of the accepted 92. The call must refuse the record and leave its contents as
  // they were, which the byte comparison shows.
  r.size = 91;
  const qxOptimizeRecord before = r;
  EXPECT_EQ(qxAnalyzeOptimization(presentation, &r), qxNotApplicable);
  EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
  r.size = 92;
  // Only the kind of target differs now: an item and a master are not found, while a slide is
  // accepted as well as a presentation.
  EXPECT_EQ(qxAnalyzeOptimization(reinterpret_cast<qxObject*>(Add(kRect)), &r), qxNotFound);
  qxObject* master = nullptr;
  ASSERT_EQ(qxAddNewObject(presentation, nullptr, type_code::kMaster, &master), qxOK);
  EXPECT_EQ(qxApplyOptimization(master, &r), qxNotFound);
  EXPECT_EQ(qxAnalyzeOptimization(reinterpret_cast<qxObject*>(slide), &r), qxOK);
}

TEST_F(OptimizerTest, ALone24BitPictureAsksOnlyForAShallowerDepth) {
  qxItem* item = Add(kPictureItem);
  item->style->picture = NewPicture(24);
  // These switches and the style are leftovers on purpose. The analysis has to clear them, so that
  // its answer holds only what it found itself.
  qxOptimizeRecord r = Record({2, 3, 20});
  r.animationStyle = 5;
  ASSERT_EQ(qxAnalyzeOptimization(presentation, &r), qxOK);
  EXPECT_EQ(Found(r), std::vector<int>{16});
  EXPECT_EQ(r.animationStyle, 0);
}

TEST_F(OptimizerTest, TextTransitionsAreCutToThreeSeconds) {
  qxItem* text = Add(kText);
  Animate(text, 1000, 1000 + 8533);  // 4000 ms of a 15000 ms slide
  // Exactly at the limit of 6400 units, so it must stay as it is.
  qxItem* quick = Add(kText);
  Animate(quick, 0, 6400);
  qxOptimizeRecord r = Record();
  ASSERT_EQ(qxAnalyzeOptimization(presentation, &r), qxOK);
  EXPECT_EQ(r.switches[10 - 2], 1);
  r = Record({10});
  ASSERT_EQ(qxApplyOptimization(presentation, &r), qxOK);
  // The start is kept and only the end moves: 9533 becomes 7400.
  EXPECT_EQ(objGetItemSpan(text).entryEnd, 1000 + 6400);
  EXPECT_EQ(objGetItemSpan(quick).entryEnd, 6400);
  EXPECT_EQ(objGetItemSpan(text).exitStart, kTimelineEnd);
}

TEST_F(OptimizerTest, TheThirdLargeAnimatedItemLosesItsAnimation) {
  std::vector<qxItem*> large;
  for (int i = 0; i < 3; ++i) {
    large.push_back(Add(kRect, {0, 0, 400, 300}));
    // The spans are 0 to 2000, 1000 to 3000 and 2000 to 4000, so each large item overlaps its
    // neighbour in time. The small item runs through all of them and still does not lose its
    // animation.
    Animate(large.back(), 1000 * i, 1000 * i + 2000);
  }
  qxItem* small = Add(kRect, {0, 0, 100, 100});
  Animate(small, 0, 4000);
  qxOptimizeRecord r = Record();
  ASSERT_EQ(qxAnalyzeOptimization(presentation, &r), qxOK);
  EXPECT_EQ(r.switches[4 - 2], 1);
  // Adding and animating the items may have left notices; only those of the optimization are to
  // count.
  views.notices.clear();
  r = Record({4});
  ASSERT_EQ(qxApplyOptimization(presentation, &r), qxOK);
  EXPECT_EQ(objGetItemSpan(large[0]).entryEnd, 2000);
  EXPECT_EQ(objGetItemSpan(large[1]).entryEnd, 3000);
  // An animation is removed by making its span empty, with the end equal to the start.
  EXPECT_EQ(objGetItemSpan(large[2]).entryEnd, objGetItemSpan(large[2]).entryStart);
  EXPECT_EQ(objGetItemSpan(small).entryEnd, 4000);
  const auto announced = [&](const qxItem* item) {
    for (const Notice& n : views.notices) {
      if (n.object == reinterpret_cast<const qxObject*>(item)) return true;
    }
    return false;
  };
  EXPECT_TRUE(announced(large[2]));
  EXPECT_FALSE(announced(large[0]));
}

TEST_F(OptimizerTest, NothingChosenChangesNothingAndTellsNoView) {
  // The 9000 units are over the text limit of 6400 and the picture has 24 bits, so there is
  // something to optimize. With no switch set it must all stay.
  qxItem* text = Add(kText, {0, 0, 600, 400});
  Animate(text, 0, 9000);
  qxItem* picture = Add(kPictureItem);
  picture->style->picture = NewPicture(24);
  const qxSpan before = objGetItemSpan(text);
  views.notices.clear();
  views.updates.clear();
  qxOptimizeRecord r = Record();
  ASSERT_EQ(qxApplyOptimization(presentation, &r), qxOK);
  const qxSpan after = objGetItemSpan(text);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  EXPECT_EQ(reinterpret_cast<qxPicture*>(picture->style->picture)->bitCount, 24);
  EXPECT_TRUE(views.notices.empty());
  EXPECT_TRUE(views.updates.empty());
  // Zero again after the call, so no mark of the batch is left on the item.
  EXPECT_EQ(text->batchMark, 0);
}

// The item finishing last moves to the front, the others keep their order.
TEST_F(OptimizerTest, AnimationsMoveToTheFrontByTheirFinish) {
  qxItem* late = Add(kRect);
  // The finish is that of the exit, 24000, although the entry ends at 1000. By entry alone this
  // item would come before the one ending at 10000.
  Animate(late, 0, 1000, 20000, 24000);
  qxItem* still = Add(kRect);
  qxItem* early = Add(kRect);
  // Without an exit effect the finish is the end of the entry. The default exit at the end of the
  // timeline does not count, or this item would be the last to finish.
  Animate(early, 0, 10000);
  qxOptimizeRecord r = Record({13});
  ASSERT_EQ(qxApplyOptimization(presentation, &r), qxOK);
  EXPECT_EQ(Items(), (std::vector<qxItem*>{still, early, late}));
  EXPECT_EQ(late->page, slide);
  // Once the items are in order, a new analysis has nothing left to suggest for the same switch.
  r = Record();
  ASSERT_EQ(qxAnalyzeOptimization(presentation, &r), qxOK);
  EXPECT_EQ(r.switches[13 - 2], 0);
}

// Transitions of other items give way to a movie's play from 8000 to 20000.
TEST_F(OptimizerTest, MoviesPlayWithoutTransitionsAround) {
  qxItem* movie = Add(type_code::kItemClass | item_kind::kMovie);
  qxMovie* resource = reinterpret_cast<qxMovie*>(objNewResource(type_code::kMovie));
  objAddResource(p, &resource->head);
  // The player lives on this stack frame. The pointer to it is cleared at the end of the test,
  // before TearDown disposes of the presentation that owns the resource.
  qxMoviePlayer player{};
  resource->player = &player;
  movie->movie = &resource->head;
  // The play is what lies between the two transitions, from the end of the entry at 8000 to the
  // start of the exit at 20000.
  Animate(movie, 4000, 8000, 20000, 24000);
  struct Case {
    LONG entry[2];
    LONG cut[2];
  } cases[] = {{{6000, 22000}, {6000, 8000}},   // covers the play
               {{6000, 10000}, {6000, 8000}},   // runs into it
               {{9000, 12000}, {9000, 9000}},   // inside it
               {{0, 5000}, {0, 5000}}};         // before it
  std::vector<qxItem*> items;
  for (const Case& c : cases) {
    items.push_back(Add(kRect));
    Animate(items.back(), c.entry[0], c.entry[1]);
  }
  qxOptimizeRecord r = Record({9});
  ASSERT_EQ(qxApplyOptimization(presentation, &r), qxOK);
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(objGetItemSpan(items[i]).entryStart, cases[i].cut[0]) << i;
    EXPECT_EQ(objGetItemSpan(items[i]).entryEnd, cases[i].cut[1]) << i;
  }
  resource->player = nullptr;
}

TEST_F(OptimizerTest, DrawingsBecomePicturesSharedBySameSizedItems) {
  qxItem* first = Add(kPictureItem, {0, 0, 100, 50});
  qxItem* same = Add(kPictureItem, {200, 200, 300, 250});
  qxItem* other = Add(kPictureItem, {0, 0, 40, 40});
  // A bit count of 0 together with drawing data makes this a drawing rather than a bitmap.
  qxMediaResource* drawing = NewPicture(0);
  reinterpret_cast<qxPicture*>(drawing)->drawingData = GlobalAlloc(GMEM_MOVEABLE, 16);
  // All three items start with the same resource. Afterwards the two of 100 by 50 share one
  // picture, even though they lie in different places, and the one of 40 by 40 has another.
  for (qxItem* item : {first, same, other}) item->style->picture = drawing;
  qxOptimizeRecord r = Record();
  ASSERT_EQ(qxAnalyzeOptimization(presentation, &r), qxOK);
  EXPECT_EQ(r.switches[3 - 2], 1);
  r = Record({3});
  ASSERT_EQ(qxApplyOptimization(presentation, &r), qxOK);
  // The item of another size is converted on its own: each becomes a picture drawn of its item.
  for (qxItem* item : {first, other}) {
    const auto* picture = reinterpret_cast<const qxPicture*>(item->style->picture);
    EXPECT_NE(picture->dib, HGLOBAL{});
    EXPECT_EQ(picture->drawingData, HGLOBAL{});
  }
  EXPECT_NE(first->style->picture, drawing);
  EXPECT_EQ(same->style->picture, first->style->picture);
  EXPECT_NE(other->style->picture, drawing);
  EXPECT_NE(other->style->picture, first->style->picture);
}

// A list becomes one picture: its items go to the conversion back to front
// whatever the list's order, the frontmost shows it and the others go.
TEST_F(OptimizerTest, AListBecomesOnePictureAtItsFrontmostItemsPlace) {
  qxItem* back = Add(kRect, {0, 0, 50, 50});
  qxItem* between = Add(kRect, {0, 300, 50, 350});
  qxItem* front = Add(type_code::kItemClass | 2, {100, 0, 150, 50});
  qxObjectList* list = objListNew();
  list->memberType = type_code::kItemClass;
  // Front is put in before back, the reverse of their order on the slide, so the result cannot
  // depend on the order of the list.
  objListAddTail(list, reinterpret_cast<qxObject*>(front));
  objListAddTail(list, reinterpret_cast<qxObject*>(back));
  // An item passed on its own is refused here with format 5; the same item converts below as a
  // member of a list.
  EXPECT_EQ(qxConvertToImage(reinterpret_cast<qxObject*>(back), 5, 0), qxNotFound);
  EXPECT_EQ(qxConvertToImage(reinterpret_cast<qxObject*>(list), 2, 0xFFFFFF), qxOK);
  // One picture of the two, drawn on the colour (so without a mask), over
  // their drawn area (their frames and a pixel of line around) and not the
  // item between them.
  EXPECT_EQ(front->type & 0xFF, item_kind::kPicture);
  // The frames together cover 0, 0 to 150, 50, and one pixel more on each side gives this
  // rectangle.
  const RECT both{-1, -1, 151, 51};
  EXPECT_TRUE(EqualRect(&front->frame.unscaled, &both));
  EXPECT_EQ(reinterpret_cast<const qxPicture*>(front->style->picture)->mask, HBITMAP{});
  // Back is gone, so between is now first. Front is the same object as before, turned into a
  // picture in its old place.
  EXPECT_EQ(slide->firstItem, between);
  EXPECT_EQ(between->next, front);
  EXPECT_EQ(front->next, nullptr);
  // The conversion leaves the list with the caller, who destroys it.
  objListDestroy(list);
  qxObjectList* empty = objListNew();
  EXPECT_EQ(qxConvertToImage(reinterpret_cast<qxObject*>(empty), 1, 0), qxNotFound);
  objListDestroy(empty);
}

// Items of different lists are not made into one picture: nothing changes.
TEST_F(OptimizerTest, ItemsOfDifferentPagesAreRefused) {
  qxItem* here = Add(kRect);
  qxObject* other = nullptr;
  ASSERT_EQ(qxAddNewObject(presentation, nullptr, type_code::kSlide, &other), qxOK);
  qxObject* there = nullptr;
  ASSERT_EQ(qxAddNewObject(other, nullptr, kRect, &there), qxOK);
  qxObjectList* list = objListNew();
  list->memberType = type_code::kItemClass;
  objListAddTail(list, reinterpret_cast<qxObject*>(here));
  objListAddTail(list, there);
  // The refusal has to come before any change, so both items are checked to be rectangles still.
  EXPECT_EQ(qxConvertToImage(reinterpret_cast<qxObject*>(list), 4, 0), qxNotFound);
  EXPECT_EQ(here->type & 0xFF, item_kind::kRectangle);
  EXPECT_EQ(reinterpret_cast<qxItem*>(there)->type & 0xFF, item_kind::kRectangle);
  objListDestroy(list);
}

// The undo history's hold on an item is a mark of its own, which the
// optimizer's batch leaves alone: the deletion undoes and the item is freed once.
TEST_F(OptimizerTest, AnItemHeldByUndoSurvivesAnOptimisationAndTheUndo) {
  qxItem* kept = Add(kText);
  Animate(kept, 0, 12000);
  qxItem* held = Add(kText);
  Animate(held, 0, 12000);
  ASSERT_EQ(qxRecordUndo(presentation, reinterpret_cast<qxObject*>(held), 25, nullptr), qxOK);
  // This is the hold of the undo history. It must read the same after the optimization, which
  // would not hold if the batch used this field for its own marking.
  ASSERT_EQ(held->inUse, -1);
  qxOptimizeRecord r = Record({2, 4, 9, 10, 12, 13, 15, 21});
  ASSERT_EQ(qxApplyOptimization(presentation, &r), qxOK);
  EXPECT_EQ(held->inUse, -1);
  ASSERT_EQ(qxDeleteObject(nullptr, reinterpret_cast<qxObject*>(held)), qxOK);
  // Runs again while the item is off the slide and only the undo history holds it.
  ASSERT_EQ(qxApplyOptimization(presentation, &r), qxOK);
  ASSERT_EQ(qxUndo(presentation), qxOK);
  // The undo puts the deleted item back beside the other one. TearDown then disposes of both with
  // the presentation.
  EXPECT_EQ(Items().size(), 2u);
}

TEST_F(OptimizerTest, EvenTextTimesShareOneLength) {
  qxItem* a = Add(kText);
  Animate(a, 0, 2133);  // 1000 ms
  qxItem* b = Add(kText);
  Animate(b, 0, 6400);  // 3000 ms
  qxOptimizeRecord r = Record();
  ASSERT_EQ(qxAnalyzeOptimization(presentation, &r), qxOK);
  EXPECT_EQ(r.switches[12 - 2], 1);
  r = Record({12});
  ASSERT_EQ(qxApplyOptimization(presentation, &r), qxOK);
  const LONG lengthA = objGetItemSpan(a).entryEnd - objGetItemSpan(a).entryStart;
  const LONG lengthB = objGetItemSpan(b).entryEnd - objGetItemSpan(b).entryStart;
  EXPECT_EQ(lengthA, lengthB);
  // The mean of 1000 and 3000 ms is 2000 ms, or 2000 * 32000 / 15000 = 4266 units. The tolerance
  // of 2 allows for rounding between units and milliseconds.
  EXPECT_NEAR(lengthA, 4266, 2);
  r = Record();
  ASSERT_EQ(qxAnalyzeOptimization(presentation, &r), qxOK);
  // Equal lengths leave nothing to even out, so applying the switch settles the matter in one
  // pass.
  EXPECT_EQ(r.switches[12 - 2], 0);
}

// Every changed record is announced once, slide by slide in the
// presentation's order, whether its slide changed during the walk or at its
// end (the even text times).
TEST_F(OptimizerTest, ChangesAreAnnouncedOnceInSlideOrder) {
  std::vector<const qxObject*> expected;
  // Slides 0 and 2 get three large rectangles, of which the third loses its animation while the
  // slides are walked. Slides 1 and 3 get one text each, whose times can be evened only when both
  // are known.
  for (int n = 0; n < 4; ++n) {
    if (n > 0) {
      qxObject* next = nullptr;
      ASSERT_EQ(qxAddNewObject(presentation, nullptr, type_code::kSlide, &next), qxOK);
      // Add works on this slide from here on. The first slide already has its duration from SetUp.
      slide = reinterpret_cast<qxPage*>(next);
      slide->duration = 15000;
    }
    if (n % 2 == 1) {
      qxItem* text = Add(kText);
      // The two lengths are on different slides, so the evening has to work across the
      // presentation.
      Animate(text, 0, n == 1 ? 2133 : 6400);
      expected.push_back(reinterpret_cast<qxObject*>(text));
      continue;
    }
    for (int i = 0; i < 3; ++i) Animate(Add(kRect, {0, 0, 400, 300}), 1000 * i, 1000 * i + 2000);
    // The third rectangle was added last, so it is the slide's last item and the one expected to
    // change.
    expected.push_back(reinterpret_cast<qxObject*>(slide->lastItem));
  }
  views.updates.clear();
  qxOptimizeRecord r = Record({4, 12});
  ASSERT_EQ(qxApplyOptimization(presentation, &r), qxOK);
  // Comparing the whole list catches a missing or repeated update as well as a wrong order.
  // Announcing the texts only at the end would give slides 0, 2, 1, 3.
  EXPECT_EQ(views.updates, expected);
  for (qxPage* page = p->firstSlide; page != nullptr; page = page->next) {
    // No item of any slide may keep a batch mark, changed or not.
    for (qxItem* item = page->firstItem; item != nullptr; item = item->next) EXPECT_EQ(item->batchMark, 0);
  }
}

}  // namespace
