/*
 * Builds small presentations and checks what the model can find in them: the list a page belongs
 * to, items reached through groups and masters, the users of a picture, and data links already
 * held. Each test starts from a new presentation with one slide, adds objects through the engine's
 * calls and then sets the reference fields by hand, so a lookup can only succeed by following
 * those fields. The fixture disposes of the presentation afterwards, before the base fixture is
 * torn down.
 */
#include <gtest/gtest.h>

#include <qndul50/memory.h>

#include <cstring>
#include <vector>

#include "chart/cht_element_styles.h"
#include "model/lookups.h"
#include "model/alloc.h"
#include "model/model.h"
#include "model/refs.h"
#include "tests/fakes.h"

class LookupsTest : public EngineTest {
 protected:
  // The presentation has its first slide as soon as it is created, so the tests use slide without
  // adding one.
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(qxCreateObject(0x0200, &presentation, nullptr), qxOK);
    p = reinterpret_cast<qxPresentation*>(presentation);
    slide = p->firstSlide;
  }
  void TearDown() override {
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    EngineTest::TearDown();
  }
  // The result is cast without a check, so T has to fit the type code. With no position given, a
  // new item goes behind those already on the page, which the walk order below relies on.
  template <class T = qxObject>
  T* Add(void* container, DWORD type) {
    qxObject* object = nullptr;
    EXPECT_EQ(qxAddNewObject(static_cast<qxObject*>(container), nullptr, type, &object), qxOK);
    return reinterpret_cast<T*>(object);
  }
  qxObject* presentation = nullptr;
  qxPresentation* p = nullptr;
  qxPage* slide = nullptr;
};

TEST_F(LookupsTest, ListMembership) {
  auto* master = Add<qxPage>(p, 0x0301);
  auto* print = Add<qxPage>(p, 0x0303);
  EXPECT_TRUE(objIsNormalSlide(slide));
  EXPECT_FALSE(objIsMasterSlide(slide));
  EXPECT_TRUE(objIsMasterSlide(master));
  EXPECT_TRUE(objIsNotesSlide(print));
  EXPECT_EQ(objPageInPresentation(master), p);
  // Being on the master list is not use; a page's master field has to point at it.
  EXPECT_FALSE(objMasterInUse(master));
  slide->master = master;
  EXPECT_TRUE(objMasterInUse(master));
  std::strcpy(master->name, "Title");
  EXPECT_EQ(objFindMasterByName(slide, "Title"), master);
  EXPECT_EQ(objFindMasterByName(master, ""), nullptr) << "a page is not its own namesake";
  // The only page named Title is on the master list, which the print master search must not reach.
  EXPECT_EQ(objFindPrintMasterByName(slide, "Title"), nullptr);
}

TEST_F(LookupsTest, ItemsInPagesAndGroups) {
  auto* a = Add<qxItem>(slide, 0x0108);
  auto* group = Add<qxItem>(slide, 0x010A);
  qxObject* made = nullptr;
  ASSERT_EQ(qxCreateObject(0x0108, &made, nullptr), qxOK);
  auto* member = reinterpret_cast<qxItem*>(made);
  // The member is created outside any page, so its parent and page are filled in here before it is
  // linked. Its page is the slide, although the list it joins belongs to the group.
  member->parent = group;
  member->page = slide;
  objLinkItem(group->groupContents, member, kInsertLast, nullptr);
  auto* b = Add<qxItem>(slide, 0x0108);
  EXPECT_EQ(objSlideContainsItem(member, nullptr), slide);
  auto* other = Add<qxPage>(p, 0x0300);
  EXPECT_EQ(objSlideContainsItem(member, other), nullptr);
  // Three items have type 0x0108: a, the group's member and b. The member counts although it is
  // nested, and the group (0x010A) does not; the range 0 to 0 leaves one.
  EXPECT_EQ(objCountMatchingItems(slide, b, 0, -1), 3);
  EXPECT_EQ(objCountMatchingItems(slide, member, -1, -1), 3);
  EXPECT_EQ(objCountMatchingItems(slide, a, 0, 0), 1);

  std::vector<qxObject*> seen;
  auto record = [](qxObject* object, void* data) -> LONG {
    static_cast<std::vector<qxObject*>*>(data)->push_back(object);
    return 0;
  };
  // The walk goes on while the callback returns 0. It visits the slide itself because of
  // kWalkSelf, then a group ahead of its members, and those ahead of the group's next sibling.
  objWalkSlide(slide, record, &seen, kWalkSelf);
  EXPECT_EQ(seen, (std::vector<qxObject*>{reinterpret_cast<qxObject*>(slide), reinterpret_cast<qxObject*>(a),
                                          reinterpret_cast<qxObject*>(group), reinterpret_cast<qxObject*>(member),
                                          reinterpret_cast<qxObject*>(b)}));
  // A result other than 0 ends the walk and comes back to the caller, here 7 through the
  // presentation, its slide and the group.
  auto stopAtGroup = [](qxObject* object, void*) -> LONG { return (object->type & 0xFF) == 0x0A ? 7 : 0; };
  EXPECT_EQ(objWalkPresentation(p, stopAtGroup, nullptr, 0), 7);

  EXPECT_FALSE(objRecordInUse(b));
  a->linkedItem = b;
  EXPECT_TRUE(objRecordInUse(b));
}

TEST_F(LookupsTest, SoundItemsOfMastersComeFirst) {
  auto* outer = Add<qxPage>(p, 0x0301);
  auto* inner = Add<qxPage>(p, 0x0301);
  inner->master = outer;
  slide->master = inner;
  auto* s1 = Add<qxItem>(outer, 0x0140);
  Add<qxItem>(outer, 0x0101);
  auto* s2 = Add<qxItem>(inner, 0x0140);
  auto* s3 = Add<qxItem>(slide, 0x0140);
  auto* s4 = Add<qxItem>(slide, 0x0140);
  std::vector<qxItem*> order;
  // The next sound may lie on another page of the master chain, so the call takes the slide as
  // well as the current item. The chain is read from its far end: outer, inner, slide.
  for (qxItem* s = objFindFirstSoundItem(slide); s != nullptr; s = objNextSoundItem(slide, s)) order.push_back(s);
  EXPECT_EQ(order, (std::vector<qxItem*>{s1, s2, s3, s4}));
}

TEST_F(LookupsTest, SameResourcesAndMergedReferences) {
  auto* first = Add<qxPicture>(p, 0x0403);
  std::strcpy(first->path, "C:\\a.bmp");
  auto* second = Add<qxPicture>(p, 0x0403);
  EXPECT_EQ(objFindSameResource(&second->head), nullptr);
  // Equal data ids make the two pictures the same resource, even though only the first has a path.
  std::memcpy(second->dataId, "\1\2\3\4\5\6", 6);
  std::memcpy(first->dataId, "\1\2\3\4\5\6", 6);
  EXPECT_EQ(objFindSameResource(&second->head), &first->head);

  std::vector<qxItem*> items;
  for (int i = 0; i < 3; ++i) {
    items.push_back(Add<qxItem>(slide, 0x0109));
    items.back()->style->picture = &first->head;
  }
  EXPECT_TRUE(objResourceInUse(&first->head));
  EXPECT_FALSE(objResourceInUse(&second->head));
  // References move from the first argument to the second, and all three styles have to follow.
  objMergeResourceRefs(&first->head, &second->head);
  for (qxItem* item : items) EXPECT_EQ(item->style->picture, &second->head);
  EXPECT_FALSE(objResourceInUse(&first->head));
  // Unlinking a picture that three styles use leaves their slots empty.
  EXPECT_EQ(qxRemoveObject(nullptr, reinterpret_cast<qxObject*>(second)), qxOK);
  for (qxItem* item : items) EXPECT_EQ(item->style->picture, nullptr);
  // Removal only unlinked the picture, so it still has to be disposed of here.
  EXPECT_EQ(qxDisposeObject(reinterpret_cast<qxObject*>(second)), qxOK);
}

TEST_F(LookupsTest, PicturesOfChartElementStylesAreInUse) {
  auto* onItem = Add<qxPicture>(p, 0x0403);
  auto* onHolder = Add<qxPicture>(p, 0x0403);
  auto* item = Add<qxItem>(slide, 0x0101);
  auto* chart = static_cast<qxChart*>(objAlloc(type_code::kChart));
  // The style slots are dereferenced below, so they have to be filled first.
  ASSERT_TRUE(chtResetElementStyles(chart));
  chart->styles[kChartSeriesStyles - 1]->picture = &onItem->head;
  item->chart = reinterpret_cast<qxObject*>(chart);
  EXPECT_TRUE(objResourceInUse(&onItem->head));
  EXPECT_FALSE(objResourceInUse(&onHolder->head));

  auto* holder = static_cast<qxChart*>(objAlloc(type_code::kChart));
  ASSERT_TRUE(chtResetElementStyles(holder));
  holder->styles[kChartLegendStyles + 4]->picture = &onHolder->head;
  // The second chart belongs to no item; it is put at the head of the presentation's chart list,
  // the other place where the search has to look.
  holder->head.next = p->firstChart;
  p->firstChart = &holder->head;
  EXPECT_TRUE(objResourceInUse(&onHolder->head));
  objMergeResourceRefs(&onItem->head, &onHolder->head);
  EXPECT_EQ(chart->styles[kChartSeriesStyles - 1]->picture, &onHolder->head);
}

TEST_F(LookupsTest, DataLinksStayUnique) {
  qxDataPair* pair = objNewDataPair();
  ASSERT_NE(pair, nullptr);
  pair->kind = 2;
  // Kind 2 goes with two values.
  pair->values = static_cast<LONG*>(bxNewPtrN(2 * sizeof(LONG)));
  pair->values[0] = 7;
  pair->values[1] = 9;
  pair->rect = {1, 2, 3, 4};
  ASSERT_TRUE(objAddDataLink(p, pair));
  // Adding an equal pair again succeeds but leaves the list with one link.
  ASSERT_TRUE(objAddDataLink(p, pair));
  ASSERT_NE(p->firstDataLink, nullptr);
  EXPECT_EQ(p->firstDataLink->next, nullptr);
  EXPECT_NE(p->firstDataLink->pair, pair) << "the list keeps a copy";
  // The listed copy keeps 7 and 9, so the changed pair, 7 and 10, is new and gets a second link
  // behind the first.
  pair->values[1] = 10;
  ASSERT_TRUE(objAddDataLink(p, pair));
  ASSERT_NE(p->firstDataLink->next, nullptr);
  EXPECT_EQ(p->firstDataLink->next->pair->values[1], 10);

  // This search does not cover the firstDataLink list, where an equal pair already stands; it
  // finds only links added by objAddPresentationLink, comparing contents, since the link holds a
  // copy.
  EXPECT_EQ(objFindDataLink(pair, p), nullptr);
  auto* link = static_cast<qxDataLink*>(bxNewPtrN(sizeof(qxDataLink)));
  link->pair = objCopyDataPair(pair);
  objAddPresentationLink(link, p);
  EXPECT_EQ(objFindDataLink(pair, p), link);
  qxObject* copy = nullptr;
  ASSERT_EQ(qxCopyObject(reinterpret_cast<qxObject*>(pair), &copy), qxOK);
  EXPECT_TRUE(objDataPairsEqual(pair, reinterpret_cast<qxDataPair*>(copy)));
  EXPECT_EQ(qxDisposeObject(copy), qxOK);
  objFreeDataPair(pair);
}
