/*
 * Checks the engine's iterators: which objects each kind of walk yields, in what order, and how
 * bad containers, filters and ends are answered. The fixture creates a presentation, takes its
 * first slide as the usual container and adds objects by type number. Walk collects a whole pass
 * in either direction and Count asks the engine for the number, so a test can compare the two. One
 * iterator carries both the request (kind and filter) and the position, so it must be passed on
 * unchanged from the first call to the next.
 */
#include <gtest/gtest.h>

#include "model/model.h"
#include "model/upcalls.h"
#include "objects/object_list.h"
#include "tests/fakes.h"

class WalksTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(qxCreateObject(0x0200, &presentation, nullptr), qxOK);
    slide = reinterpret_cast<qxObject*>(reinterpret_cast<qxPresentation*>(presentation)->firstSlide);
  }
  // Disposed of before the base fixture takes the engine down.
  void TearDown() override {
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    EngineTest::TearDown();
  }
  qxObject* Add(qxObject* container, DWORD type) {
    qxObject* object = nullptr;
    EXPECT_EQ(qxAddNewObject(container, nullptr, type, &object), qxOK);
    return object;
  }
  // The end of a walk is a null object with qxOK, not an error, and an empty container gives that
  // at once. The guard stops after 100 objects, so a walk that runs in a circle fails the
  // comparison instead of hanging.
  std::vector<qxObject*> Walk(qxObject* container, LONG kind, bool forward = true) {
    qxIterator walk{kind, nullptr, 0, nullptr, nullptr, 0, 0};
    std::vector<qxObject*> out;
    qxObject* object = nullptr;
    EXPECT_EQ(forward ? qxGetFirst(container, &walk, &object) : qxGetLast(container, &walk, &object), qxOK);
    for (int guard = 0; object != nullptr && guard < 100; ++guard) {
      out.push_back(object);
      EXPECT_EQ(forward ? qxGetNext(&walk, &object) : qxGetPrev(&walk, &object), qxOK);
    }
    return out;
  }
  LONG Count(qxObject* container, LONG kind) {
    qxIterator walk{kind, nullptr, 0, nullptr, nullptr, 0, 0};
    // Starts at -1, so a count that was never written cannot pass for an empty container.
    LONG count = -1;
    EXPECT_EQ(qxCountObjects(container, &walk, &count), qxOK);
    return count;
  }
  qxObject* presentation = nullptr;
  qxObject* slide = nullptr;
};

// The order goes by type and not by when objects were added. Backward is not the exact reverse:
// the first four turn round, but the 0x0406 resource comes last both ways.
TEST_F(WalksTest, ResourceOrderForwardAndBackward) {
  qxObject* movie = Add(presentation, 0x0401);
  qxObject* sound = Add(presentation, 0x0404);
  qxObject* mci = Add(presentation, 0x0406);
  qxObject* actor = Add(presentation, 0x0402);
  qxObject* picture = Add(presentation, 0x0403);
  EXPECT_EQ(Walk(presentation, 0), (std::vector<qxObject*>{picture, actor, sound, movie, mci}));
  EXPECT_EQ(Walk(presentation, 0, false), (std::vector<qxObject*>{movie, sound, actor, picture, mci}));
}

// A picture with a texture stays in the presentation but is left out of the walk.
TEST_F(WalksTest, TexturedPicturesAreSkipped) {
  qxObject* picture = Add(presentation, 0x0403);
  qxObject* texture = nullptr;
  ASSERT_EQ(qxCreateObject(0x050A, &texture, nullptr), qxOK);
  reinterpret_cast<qxPicture*>(picture)->texture = texture;
  qxObject* actor = Add(presentation, 0x0402);
  EXPECT_EQ(Walk(presentation, 0), (std::vector<qxObject*>{actor}));
}

// Kind 1 goes into groups, giving the group before its members, and its backward walk is the exact
// reverse. Kind 2 stays at the top level.
TEST_F(WalksTest, GroupMembersAndHiddenItems) {
  qxObject* a = Add(slide, 0x0101);
  qxObject* group = Add(slide, 0x010A);
  qxObject* member1 = Add(slide, 0x0101);
  qxObject* member2 = Add(slide, 0x0101);
  // Move two items into the group by hand, as grouping would.
  for (qxObject* m : {member1, member2}) {
    // Taken off the slide first, then given the group as parent before being linked into its
    // contents, so the item is never in two lists.
    ASSERT_EQ(qxRemoveObject(nullptr, m), qxOK);
    auto* item = reinterpret_cast<qxItem*>(m);
    item->parent = reinterpret_cast<qxItem*>(group);
    item->page = reinterpret_cast<qxPage*>(slide);
    objLinkItem(reinterpret_cast<qxItem*>(group)->groupContents, item, kInsertLast, nullptr);
  }
  qxObject* b = Add(slide, 0x0101);
  EXPECT_EQ(Walk(slide, 1), (std::vector<qxObject*>{a, group, member1, member2, b}));
  EXPECT_EQ(Walk(slide, 1, false), (std::vector<qxObject*>{b, member2, member1, group, a}));
  EXPECT_EQ(Walk(slide, 2), (std::vector<qxObject*>{a, group, b}));
  EXPECT_EQ(Count(slide, 1), 5);
  EXPECT_EQ(Count(slide, 2), 3);
  // Hides one member and one top-level item. Kind 1 drops from 5 to 3 (a, group, member2) and kind
  // 2 from 3 to 2 (a, group).
  for (qxObject* hidden : {member1, b}) reinterpret_cast<qxItem*>(hidden)->style->flags |= kStyleHidden;
  EXPECT_EQ(Count(slide, 1), 3);
  EXPECT_EQ(Count(slide, 2), 2);
  // Walk kind 12 yields the hidden ones too, in the order of kind 1.
  EXPECT_EQ(Walk(slide, 12), (std::vector<qxObject*>{a, group, member1, member2, b}));
  EXPECT_EQ(Walk(slide, 12, false), (std::vector<qxObject*>{b, member2, member1, group, a}));
  qxIterator every{12, nullptr, 0, nullptr, nullptr, 0, 0};
  qxObject* list = nullptr;
  ASSERT_EQ(qxCreateList(slide, &every, &list), qxOK);
  EXPECT_EQ(objListMembers(list), (std::vector<qxObject*>{a, group, member1, member2, b}));
  EXPECT_EQ(qxDisposeObject(list), qxOK);
  // The parent's address may be null; the call still succeeds.
  EXPECT_EQ(qxGetParent(member2, nullptr), qxOK);
  qxObject* nth = nullptr;
  qxIterator walk{1, nullptr, 0, nullptr, nullptr, 0, 0};
  // The index counts from 0. One past the end gives a null object with qxOK, and the walk then has
  // no position, so asking for the next gives qxNotFound.
  EXPECT_EQ(qxGetNth(slide, &walk, 0, &nth), qxOK);
  EXPECT_EQ(nth, a);
  EXPECT_EQ(qxGetNth(slide, &walk, 9, &nth), qxOK);
  EXPECT_EQ(nth, nullptr);
  qxObject* none = nullptr;
  EXPECT_EQ(qxGetNext(&walk, &none), qxNotFound);
}

// Which items are shown is the views' answer: a walk of shown items keeps
// to it and a walk of every item does not ask.
TEST_F(WalksTest, ShownItemsAreTheViewsAnswer) {
  qxObject* a = Add(slide, 0x0101);
  qxObject* b = Add(slide, 0x0101);
  qxObject* c = Add(slide, 0x0101);
  // Static so that the lambda can read it without a capture.
  static qxObject* shownOnly = nullptr;
  shownOnly = b;
  const objViewHooks kept = objViews();
  objViewHooks fake = kept;
  fake.itemVisible = [](const qxItem* item) -> BOOL { return reinterpret_cast<const qxObject*>(item) == shownOnly; };
  objSetViewHooks(fake);
  const std::vector<qxObject*> shown = Walk(slide, 1);
  const std::vector<qxObject*> every = Walk(slide, 12);
  // Restored before the checks, so the fake answer cannot reach later tests.
  objSetViewHooks(kept);
  EXPECT_EQ(shown, std::vector<qxObject*>{b});
  EXPECT_EQ(every, (std::vector<qxObject*>{a, b, c}));
}

// A movie without markers walks as empty, and so it does again once its one marker is removed. On
// a slide, kinds 4 and 10 yield nothing but are not errors, since Walk expects qxOK.
TEST_F(WalksTest, MarkerWalksNeverYieldTheTerminator) {
  qxObject* movie = Add(presentation, 0x0401);
  EXPECT_TRUE(Walk(movie, 4).empty());
  qxObject* marker = nullptr;
  ASSERT_EQ(qxCreateObject(0x0502, &marker, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(movie, marker, nullptr), qxOK);
  const std::vector<qxObject*> one = Walk(movie, 4);
  ASSERT_EQ(one.size(), 1u);
  ASSERT_EQ(qxRemoveObject(movie, one[0]), qxOK);
  EXPECT_EQ(qxDisposeObject(one[0]), qxOK);
  EXPECT_TRUE(Walk(movie, 4).empty());
  EXPECT_TRUE(Walk(movie, 4, false).empty());
  EXPECT_TRUE(Walk(slide, 4).empty());
  EXPECT_TRUE(Walk(slide, 10).empty());
}

// Kind 1 refuses a presentation or a movie as the wrong type and a null container as a bad
// argument. Kind 3 accepts null and finds nothing, and kind 7 yields the presentation's slide.
TEST_F(WalksTest, ContainerChecks) {
  qxIterator walk{1, nullptr, 0, nullptr, nullptr, 0, 0};
  qxObject* object = nullptr;
  EXPECT_EQ(qxGetFirst(presentation, &walk, &object), qxWrongType);
  EXPECT_EQ(qxGetFirst(nullptr, &walk, &object), qxBadArgument);
  walk.kind = 3;
  EXPECT_EQ(qxGetFirst(nullptr, &walk, &object), qxOK);
  EXPECT_EQ(object, nullptr);
  walk.kind = 7;
  EXPECT_EQ(qxGetFirst(presentation, &walk, &object), qxOK);
  EXPECT_EQ(object, slide);
  qxObject* movie = Add(presentation, 0x0401);
  walk.kind = 1;
  EXPECT_EQ(qxGetFirst(movie, &walk, &object), qxWrongType);
}

// Of the two items only the 0x0102 one matches, for counting and for walking alike.
TEST_F(WalksTest, TypeFilter) {
  Add(slide, 0x0101);
  qxObject* ellipse = Add(slide, 0x0102);
  const DWORD types[] = {0x0102};
  const qxTypeFilter filter{0, types, 1};
  qxIterator walk{2, &filter, 0, nullptr, nullptr, 0, 0};
  LONG count = 0;
  EXPECT_EQ(qxCountObjects(slide, &walk, &count), qxOK);
  EXPECT_EQ(count, 1);
  qxObject* object = nullptr;
  EXPECT_EQ(qxGetFirst(slide, &walk, &object), qxOK);
  EXPECT_EQ(object, ellipse);
  // A filter with a count of 0 matches nothing; it does not mean no filter.
  const qxTypeFilter empty{0, types, 0};
  walk.filter = &empty;
  EXPECT_EQ(qxCountObjects(slide, &walk, &count), qxOK);
  EXPECT_EQ(count, 0);
}
