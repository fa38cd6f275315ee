#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <qndul50/memory.h>

#include "model/model.h"
#include "render/item_tree.h"
#include "render/outline.h"
#include "render/scale.h"
#include "tests/fakes.h"

namespace {

qxMediaResource* AddPicture(qxPresentation* p, const char* name) {
  qxMediaResource* picture = objNewResource(type_code::kPicture);
  objAddResource(p, picture);
  std::strcpy(reinterpret_cast<qxPicture*>(picture)->name, name);
  return picture;
}

qxItem* AddItem(qxPage* list, qxItem* parent = nullptr) {
  qxItem* item = objNewItem(nullptr);
  item->page = list;
  item->parent = parent;
  objLinkItem(list, item, kInsertLast, nullptr);
  return item;
}

qxItem* AddGroup(qxPage* page) {
  qxItem* group = AddItem(page);
  group->type = type_code::kItemClass | item_kind::kGroup;
  group->groupContents = objNewSlide();
  return group;
}

}  // namespace

class CopiesTest : public EngineTest {};

TEST_F(CopiesTest, CopiedPicturesGetNumberedNames) {
  qxPresentation* p = objNewPresentation();
  qxMediaResource* logo = AddPicture(p, "Logo");
  CHAR name[32];
  objCopyName(p, "Logo", name);
  EXPECT_STREQ(name, "Logo-2");
  AddPicture(p, "Logo-2");
  objCopyName(p, "Logo-2", name);
  EXPECT_STREQ(name, "Logo-3");
  AddPicture(p, "Logo12");
  objCopyName(p, "Logo12", name);
  EXPECT_STREQ(name, "Logo12-2");

  qxMediaResource* copy = objCopyPicture(logo);
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(reinterpret_cast<qxPicture*>(copy)->name, "Logo-3");
  EXPECT_FALSE(objResourceInList(p, copy));
  copy->presentation = nullptr;
  objFreeResource(copy);
  objFreePresentation(p);
}

TEST_F(CopiesTest, SlideTimingFallsBackToMasterThenDefault) {
  qxPage* master = objNewSlide();
  qxPage* page = objNewSlide();
  page->master = master;
  const struct {
    LONG own, masters, expected;
  } cases[] = {{4000, 9000, 4000}, {-1, 9000, 9000}, {-1, -1, 15000}};
  for (const auto& c : cases) {
    page->duration = c.own;
    master->duration = c.masters;
    EXPECT_EQ(objSlideTiming(page), c.expected);
  }
  objFreeSlide(page);
  objFreeSlide(master);
}

TEST_F(CopiesTest, TreeWalksGoThroughGroups) {
  qxPage* page = objNewSlide();
  qxItem* a = AddItem(page);
  qxItem* group = AddGroup(page);
  qxItem* m1 = AddItem(group->groupContents, group);
  qxItem* m2 = AddItem(group->groupContents, group);
  qxItem* b = AddItem(page);
  std::vector<qxItem*> forward;
  for (qxItem* i = page->firstItem; i != nullptr; i = objNextItemInTree(i)) forward.push_back(i);
  EXPECT_EQ(forward, (std::vector<qxItem*>{a, group, m1, m2, b}));
  std::vector<qxItem*> backward;
  for (qxItem* i = objLastItemInTree(page); i != nullptr; i = objPrevItemInTree(i)) backward.push_back(i);
  EXPECT_EQ(backward, (std::vector<qxItem*>{b, m2, m1, group, a}));
  EXPECT_EQ(objNextItemInGroup(m2, group), nullptr);
  EXPECT_EQ(objNextItemInGroup(group, group), m1);

  group->bounds.unscaled = {0, 0, 50, 50};
  m1->bounds.unscaled = {40, 40, 80, 80};
  RECT clipped{};
  EXPECT_TRUE(objClippedFrame(m1, &clipped));
  EXPECT_EQ(clipped.right, 50);
  m2->bounds.unscaled = {60, 60, 80, 80};
  EXPECT_FALSE(objClippedFrame(m2, &clipped));
  objFreeSlide(page);
}

TEST_F(CopiesTest, DeepItemCopyOwnsEverythingItHolds) {
  qxPage* page = objNewSlide();
  qxItem* group = AddGroup(page);
  qxItem* member = AddItem(group->groupContents, group);
  qxShapeOutline* outline = gfxNewOutline(3);
  for (POINT p : {POINT{0, 0}, POINT{10, 5}, POINT{3, 9}}) gfxRecordPoint(p.x, p.y, outline);
  member->outlines[0] = outline;
  member->interaction = objNewInteraction();
  member->interaction->text = static_cast<CHAR*>(bxNewPtrN(8));
  member->entry.flags = 0x02;
  member->entry.outlines[0] = gfxCopyOutline(outline);
  // Where the item rests on its path: 25 % to 75 %.
  member->entry.extra = bxNewPtrN(sizeof(qxFillExtra));
  *static_cast<qxFillExtra*>(member->entry.extra) = {0x190000, 0x4B0000};
  member->style->dataPair = objNewDataPair();
  member->frame.unscaled = {10, 10, 20, 20};
  member->frame.cached = member->frame.unscaled;

  qxItem* copy = objCopyItemTo(group, 5, 7);
  ASSERT_NE(copy, nullptr);
  qxItem* memberCopy = copy->groupContents->firstItem;
  ASSERT_NE(memberCopy, nullptr);
  EXPECT_EQ(memberCopy->parent, copy);
  EXPECT_NE(memberCopy->outlines[0], member->outlines[0]);
  EXPECT_EQ(static_cast<qxShapeOutline*>(memberCopy->outlines[0])->count, 3);
  EXPECT_NE(memberCopy->interaction, member->interaction);
  EXPECT_NE(memberCopy->interaction->text, member->interaction->text);
  EXPECT_NE(memberCopy->entry.outlines[0], member->entry.outlines[0]);
  ASSERT_NE(memberCopy->entry.extra, nullptr);
  EXPECT_NE(memberCopy->entry.extra, member->entry.extra);
  EXPECT_EQ(static_cast<qxFillExtra*>(memberCopy->entry.extra)->pathStart, 0x190000);
  EXPECT_EQ(static_cast<qxFillExtra*>(memberCopy->entry.extra)->pathEnd, 0x4B0000);
  EXPECT_NE(memberCopy->style->dataPair, member->style->dataPair);
  EXPECT_EQ(memberCopy->frame.unscaled.left, 15);
  EXPECT_EQ(memberCopy->frame.cached.left, kUnsetShadow);
  EXPECT_EQ(member->style->groups[1].unset, kUnsetShadow);  // the source recomputes its lengths
  objFreeItem(copy);
  objFreeSlide(page);
}

TEST_F(CopiesTest, CopiedPageButtonsFollowTheirOwnMarkers) {
  qxPage* other = objNewSlide();
  qxMarker* far = objNewMarker();
  far->page = other;
  other->firstMarker = far;
  qxPage* page = objNewSlide();
  qxMarker* near = objNewMarker();
  near->page = page;
  page->firstMarker = near;
  qxItem* toNear = AddItem(page);
  toNear->interaction = objNewInteraction();
  toNear->interaction->markerTarget = near;
  qxItem* toFar = AddItem(page);
  toFar->interaction = objNewInteraction();
  toFar->interaction->markerTarget = far;
  toFar->interaction->itemTargets[0] = toNear;

  qxPage* copy = objCopySlide(page);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->firstMarker, nullptr);
  EXPECT_NE(copy->firstMarker, near);
  EXPECT_EQ(copy->firstItem->interaction->markerTarget, copy->firstMarker);
  EXPECT_EQ(copy->lastItem->interaction->markerTarget, far);
  EXPECT_EQ(copy->lastItem->interaction->itemTargets[0], copy->firstItem);
  objFreeSlide(copy);
  objFreeSlide(page);
  objFreeSlide(other);
}

TEST_F(CopiesTest, RebindingMovesResourcesAndDropsNotesWithoutText) {
  qxPresentation* from = objNewPresentation();
  qxPresentation* to = objNewPresentation();
  qxPage* page = objNewSlide();
  qxItem* item = AddItem(page);
  item->style->picture = AddPicture(from, "Photo");
  page->notes = objNewSlide();
  AddItem(page->notes);
  objRebindSlide(page, to);
  EXPECT_EQ(page->presentation, to);
  EXPECT_EQ(page->pageSetup, &to->pageSetup);
  EXPECT_TRUE(objResourceInList(to, item->style->picture));
  EXPECT_FALSE(objResourceInList(from, item->style->picture));
  EXPECT_EQ(page->notes, nullptr);
  EXPECT_EQ(item->page, page);
  objFreeSlide(page);
  objFreePresentation(from);
  objFreePresentation(to);
}
