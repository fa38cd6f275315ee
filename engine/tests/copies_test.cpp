/*
 * Builds small object trees by hand, runs the engine's copy, rebinding, tree-walk and region
 * functions on them, and compares the result with the source. The helpers in the unnamed
 * namespaces make linked items, memory blocks and charts, and a recording chart service stands in
 * for the chart engine where a copy calls it. Deep copies are checked twice over: the pointers
 * must differ from the source's and the contents must match. Source and copy are then freed
 * separately, so a pointer shared by mistake would be released twice. Objects outside a
 * presentation's lists are released by the test itself, and borrowed stack or static addresses are
 * cleared before the owner is freed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <platform/gdi.h>
#include <platform/memory.h>
#include <qndul50/memory.h>

#include "chart/chart_service.h"
#include "chart/cht_element_styles.h"
#include "chart/cht_items.h"
#include "model/model.h"
#include "model/alloc.h"
#include "model/range_interactions.h"
#include "ole/ole.h"
#include "render/item_tree.h"
#include "render/media_copies.h"
#include "render/outline.h"
#include "render/scale.h"
#include "show/show_record.h"
#include "tests/fakes.h"
#include "text/txobject.h"

namespace {

// The resource is allocated with the picture type code, which is what makes the cast to qxPicture
// valid. Once listed it belongs to the presentation, so the tests free the presentation and not
// the picture.
qxMediaResource* AddPicture(qxPresentation* p, const char* name) {
  qxMediaResource* picture = objNewResource(type_code::kPicture);
  objAddResource(p, picture);
  std::strcpy(reinterpret_cast<qxPicture*>(picture)->name, name);
  return picture;
}

// Appends the item, so the order of calls is the order in the list. A group member needs both
// arguments: the group's groupContents as its list and the group itself as its parent.
qxItem* AddItem(qxPage* list, qxItem* parent = nullptr) {
  qxItem* item = objNewItem(nullptr);
  item->page = list;
  item->parent = parent;
  objLinkItem(list, item, kInsertLast, nullptr);
  return item;
}

// A group keeps its members on a page of its own, held in groupContents, and not in the list of
// the page that shows it.
qxItem* AddGroup(qxPage* page) {
  qxItem* group = AddItem(page);
  group->type = type_code::kItemClass | item_kind::kGroup;
  group->groupContents = objNewSlide();
  return group;
}

}  // namespace

// Adds no state to EngineTest; the separate name just groups these tests.
class CopiesTest : public EngineTest {};

// The counter follows a hyphen. With "Logo" taken the answer is "Logo-2"; once that is taken too,
// copying "Logo-2" raises the number to "Logo-3" and does not append a second suffix. The digits
// of "Logo12" have no hyphen before them, so they count as part of the name and give "Logo12-2".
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

  // "Logo" and "Logo-2" are both listed by now, so the copy becomes "Logo-3". It takes a name that
  // is free in the presentation without being put in its list.
  qxMediaResource* copy = objCopyPicture(logo);
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(reinterpret_cast<qxPicture*>(copy)->name, "Logo-3");
  EXPECT_FALSE(objResourceInList(p, copy));
  // Freeing the presentation does not reach an unlisted copy, so it is released here. Its
  // presentation pointer is cleared first, so that it is freed as a resource that belongs to none.
  copy->presentation = nullptr;
  objFreeResource(copy);
  objFreePresentation(p);
}

// A duration of -1 means that the page sets none. The page's 4000 wins over the master's 9000;
// with -1 on the page the 9000 applies; with -1 on both the result is 15000.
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

// The forward walk visits a group before its members and then climbs back to the group's next
// sibling, which is how m2 leads to b. The backward walk gives the exact reverse, so a group comes
// after its members there.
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
  // The walk within a group stops at its end: m2 has no successor although b follows on the page.
  // Passing the group as its own starting point yields the first member.
  EXPECT_EQ(objNextItemInGroup(m2, group), nullptr);
  EXPECT_EQ(objNextItemInGroup(group, group), m1);

  // A member is cut at its group's bounds. m1 reaches from 40 to 80 and the group ends at 50, so
  // the clipped right edge is 50.
  group->bounds.unscaled = {0, 0, 50, 50};
  m1->bounds.unscaled = {40, 40, 80, 80};
  RECT clipped{};
  EXPECT_TRUE(objClippedFrame(m1, &clipped));
  EXPECT_EQ(clipped.right, 50);
  // Starting at 60, m2 lies wholly outside the group's 50, so nothing of it remains and the
  // function returns FALSE.
  m2->bounds.unscaled = {60, 60, 80, 80};
  EXPECT_FALSE(objClippedFrame(m2, &clipped));
  objFreeSlide(page);
}

// Gives one group member an outline, an interaction with text, an entry effect with its own
// outline and extra block, and a data pair. Copying the group must duplicate each of them, because
// both trees are freed at the end.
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
  // The cached frame is filled in so that the copy's reset of it can be seen.
  member->frame.cached = member->frame.unscaled;

  // The offset reaches the members as well as the group: the member's left edge moves from 10 to
  // 10 + 5 = 15.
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
  // The upper 16 bits hold whole percent: 0x19 is 25 and 0x4B is 75.
  EXPECT_EQ(static_cast<qxFillExtra*>(memberCopy->entry.extra)->pathStart, 0x190000);
  EXPECT_EQ(static_cast<qxFillExtra*>(memberCopy->entry.extra)->pathEnd, 0x4B0000);
  EXPECT_NE(memberCopy->style->dataPair, member->style->dataPair);
  EXPECT_EQ(memberCopy->frame.unscaled.left, 15);
  // The cached frame belongs to the old position, so the copy must not inherit it; the unset mark
  // takes its place.
  EXPECT_EQ(memberCopy->frame.cached.left, kUnsetShadow);
  EXPECT_EQ(member->style->groups[1].unset, kUnsetShadow);  // the source recomputes its lengths
  objFreeItem(copy);
  objFreeSlide(page);
}

// A reference to something on the copied page must move to its counterpart in the copy, while a
// reference to another page stays as it is. One button aims at a marker on its own page, the other
// at a marker elsewhere and also at the first button.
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
  // The near marker was copied along with the page, so the first button's target becomes the new
  // marker. The far marker's page was not copied, so the second button keeps the original pointer.
  EXPECT_EQ(copy->firstItem->interaction->markerTarget, copy->firstMarker);
  EXPECT_EQ(copy->lastItem->interaction->markerTarget, far);
  // Item targets are translated in the same way: the copy of the second button refers to the copy
  // of the first.
  EXPECT_EQ(copy->lastItem->interaction->itemTargets[0], copy->firstItem);
  objFreeSlide(copy);
  objFreeSlide(page);
  objFreeSlide(other);
}

// Moves a page that uses a listed picture to another presentation. The picture must leave the old
// list and join the new one, or it would go away with the old presentation while the page still
// used it.
TEST_F(CopiesTest, RebindingMovesResourcesAndDropsNotesWithoutText) {
  qxPresentation* from = objNewPresentation();
  qxPresentation* to = objNewPresentation();
  qxPage* page = objNewSlide();
  qxItem* item = AddItem(page);
  item->style->picture = AddPicture(from, "Photo");
  page->notes = objNewSlide();
  // The notes page gets an item but no text, which is the case in which rebinding discards the
  // notes.
  AddItem(page->notes);
  objRebindSlide(page, to);
  EXPECT_EQ(page->presentation, to);
  // The page points at the setup stored inside the presentation itself, so this pointer has to
  // change together with the presentation pointer.
  EXPECT_EQ(page->pageSetup, &to->pageSetup);
  EXPECT_TRUE(objResourceInList(to, item->style->picture));
  EXPECT_FALSE(objResourceInList(from, item->style->picture));
  EXPECT_EQ(page->notes, nullptr);
  EXPECT_EQ(item->page, page);
  // The page was not linked into either presentation, so it is freed by itself, before the
  // presentation that holds its picture.
  objFreeSlide(page);
  objFreePresentation(from);
  objFreePresentation(to);
}

namespace {

// Stores the terminating zero too, because BytesOf reads the block back as a C string. "pixels"
// therefore takes 7 bytes. The caller owns the handle until it gives it to an object.
HGLOBAL BlockOf(const char* bytes) {
  const size_t n = std::strlen(bytes) + 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, n);
  std::memcpy(GlobalLock(block), bytes, n);
  GlobalUnlock(block);
  return block;
}

// Copies the text out before unlocking, so the result stays valid after the block is freed. The
// block must hold a zero-terminated string.
std::string BytesOf(HGLOBAL block) {
  std::string text(static_cast<const char*>(GlobalLock(block)));
  GlobalUnlock(block);
  return text;
}

}  // namespace

// A picture holds a memory block, a GDI bitmap and a texture description with a point array. The
// copy needs its own of each, since both pictures are freed.
TEST_F(CopiesTest, APictureCopyHoldsItsOwnMedia) {
  qxPresentation* p = objNewPresentation();
  auto* logo = reinterpret_cast<qxPicture*>(AddPicture(p, "Logo"));
  logo->dib = BlockOf("pixels");
  logo->bitmap = CreateBitmap(4, 4, 1, 1, nullptr);
  auto* extra = static_cast<qxPictureExtra*>(objAlloc(type_code::kPictureExtra));
  extra->points = static_cast<qxTexturePoint*>(bxNewPtrN(3 * sizeof(qxTexturePoint)));
  // The value sits in the last of the three points, so a copy that took fewer than pointCount
  // points would fail.
  extra->points[2].x = 77;
  extra->pointCount = 3;
  logo->texture = reinterpret_cast<qxObject*>(extra);
  logo->state.filePosition = 1234;

  auto* copy = reinterpret_cast<qxPicture*>(objCopyPicture(&logo->head));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->dib, logo->dib);
  EXPECT_EQ(BytesOf(copy->dib), "pixels");
  EXPECT_NE(copy->bitmap, logo->bitmap);
  BITMAP info{};
  // GetObjectA returns 0 for an invalid handle, so this shows that the copied handle is a live
  // bitmap before its width is read.
  ASSERT_NE(GetObjectA(copy->bitmap, sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 4);
  auto* copiedExtra = reinterpret_cast<qxPictureExtra*>(copy->texture);
  ASSERT_NE(copiedExtra, nullptr);
  EXPECT_NE(copiedExtra->points, extra->points);
  EXPECT_EQ(copiedExtra->points[2].x, 77);
  EXPECT_EQ(copy->state.filePosition, 0);  // the copy's data lives in memory only
  copy->head.presentation = nullptr;
  objFreeResource(&copy->head);
  objFreePresentation(p);
}

// The generic entry point receives a bare qxObject and has to recognise the texture description by
// its type. The copy goes back through the matching generic dispose call, the source through its
// own free function.
TEST_F(CopiesTest, ATextureDescriptionCopiesThroughTheEntryPoint) {
  auto* extra = static_cast<qxPictureExtra*>(objAlloc(type_code::kPictureExtra));
  extra->points = static_cast<qxTexturePoint*>(bxNewPtrN(3 * sizeof(qxTexturePoint)));
  extra->points[1].x = 41;
  extra->pointCount = 3;
  qxObject* copy = nullptr;
  ASSERT_EQ(qxCopyObject(reinterpret_cast<qxObject*>(extra), &copy), qxOK);
  auto* copied = reinterpret_cast<qxPictureExtra*>(copy);
  ASSERT_NE(copied, extra);
  EXPECT_NE(copied->points, extra->points);
  EXPECT_EQ(copied->points[1].x, 41);
  EXPECT_EQ(qxDisposeObject(copy), qxOK);
  objFreePictureExtra(extra);
}

// The first copy is made from a listed actor and must get a numbered name. The later ones start
// from an actor outside the list, where the file name decides whether an equal name is a clash.
TEST_F(CopiesTest, ActorCopiesKeepTheirNameAgainstOtherFiles) {
  qxPresentation* p = objNewPresentation();
  auto* walker = reinterpret_cast<qxActor*>(objNewResource(type_code::kActor));
  std::strcpy(walker->name, "Walker");
  std::strcpy(walker->fileName, "walk.flc");
  objAddResource(p, &walker->head);
  for (const char* bytes : {"one", "two"}) {
    auto* frame = static_cast<qxMediaInstance*>(bxNewPtrN(sizeof(qxMediaInstance)));
    frame->dib = BlockOf(bytes);
    frame->actor = &walker->head;
    // Each frame is put in front of the earlier ones, so the finished list reads "two", "one". The
    // checks below expect the copy to keep that order.
    frame->next = walker->firstFrame;
    if (walker->firstFrame != nullptr) walker->firstFrame->prev = frame;
    walker->firstFrame = frame;
  }
  auto* copy = reinterpret_cast<qxActor*>(objCopyActor(&walker->head));
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->name, "Walker-2");
  ASSERT_NE(copy->firstFrame, nullptr);
  ASSERT_NE(copy->firstFrame->next, nullptr);
  EXPECT_EQ(BytesOf(copy->firstFrame->dib), "two");
  EXPECT_EQ(BytesOf(copy->firstFrame->next->dib), "one");
  // The back links and the actor pointers must refer to the copy's own frames and head, not to the
  // source's.
  EXPECT_EQ(copy->firstFrame->next->prev, copy->firstFrame);
  EXPECT_EQ(copy->firstFrame->actor, &copy->head);
  EXPECT_NE(copy->firstFrame->dib, walker->firstFrame->dib);
  copy->head.presentation = nullptr;
  objFreeResource(&copy->head);

  // An unlisted actor of the same name clashes only when it comes from the same file.
  auto* loose = reinterpret_cast<qxActor*>(objNewResource(type_code::kActor));
  // The actor names p as its presentation, which gives the copy a list to compare names with, but
  // it is not itself in that list.
  loose->head.presentation = p;
  std::strcpy(loose->name, "Walker");
  std::strcpy(loose->fileName, "other.flc");
  auto* other = reinterpret_cast<qxActor*>(objCopyActor(&loose->head));
  ASSERT_NE(other, nullptr);
  EXPECT_STREQ(other->name, "Walker");
  // Name and file now both equal those of the listed "Walker", so the copy is numbered; with
  // "other.flc" it kept the plain name.
  std::strcpy(loose->fileName, "walk.flc");
  auto* again = reinterpret_cast<qxActor*>(objCopyActor(&loose->head));
  ASSERT_NE(again, nullptr);
  EXPECT_STREQ(again->name, "Walker-2");
  for (qxActor* a : {loose, other, again}) {
    a->head.presentation = nullptr;
    objFreeResource(&a->head);
  }
  objFreePresentation(p);
}

// objDupGlobal works in place: it reads the handle from the variable and puts the duplicate's
// handle there. The original therefore has to be kept in a second variable. It returns 0 on
// success, and a zero handle stays zero and also counts as success.
TEST_F(CopiesTest, GlobalBlocksAndStrings) {
  HGLOBAL block = BlockOf("abc");
  HGLOBAL copy = block;
  EXPECT_EQ(objDupGlobal(&copy), 0);
  EXPECT_NE(copy, block);
  EXPECT_EQ(BytesOf(copy), "abc");
  GlobalFree(copy);
  GlobalFree(block);
  HGLOBAL none = 0;
  EXPECT_EQ(objDupGlobal(&none), 0);
  EXPECT_EQ(none, 0u);

  // The slot starts as null because engSetString looks on it as a string pointer that may already
  // be set. A second call replaces the text, and null empties the slot.
  CHAR* slot = nullptr;
  EXPECT_TRUE(engSetString(&slot, "first"));
  EXPECT_STREQ(slot, "first");
  EXPECT_TRUE(engSetString(&slot, "second"));
  EXPECT_STREQ(slot, "second");
  EXPECT_TRUE(engSetString(&slot, nullptr));
  EXPECT_EQ(slot, nullptr);
}

// Spoils the back pointers of a linked slide, its item and a listed picture, then expects one call
// to restore them from the lists that p holds.
TEST_F(CopiesTest, RebindingAPresentationPointsEverythingAtIt) {
  qxPresentation* p = objNewPresentation();
  qxPresentation* stale = objNewPresentation();
  qxPage* slide = objNewSlide();
  objLinkPage(p, slide, kInsertLast, nullptr);
  qxItem* item = AddItem(slide);
  item->page = nullptr;
  qxMediaResource* picture = AddPicture(p, "Logo");
  slide->presentation = stale;
  picture->presentation = stale;
  objRebindPresentation(p);
  EXPECT_EQ(slide->presentation, p);
  EXPECT_EQ(item->page, slide);
  EXPECT_EQ(picture->presentation, p);
  objFreePresentation(p);
  objFreePresentation(stale);
}

// Without a show, a page has none. A normal show applies to each page of the presentation, but
// with the single-slide parameter set it applies to its firstSlide alone.
TEST_F(CopiesTest, ASingleSlideShowBelongsToItsPageOnly) {
  qxPresentation* p = objNewPresentation();
  qxPage* first = objNewSlide();
  qxPage* second = objNewSlide();
  objLinkPage(p, first, kInsertLast, nullptr);
  objLinkPage(p, second, kInsertLast, nullptr);
  EXPECT_EQ(objSlideShow(first), nullptr);
  shwShowRecord show;
  show.firstSlide = first;
  p->show = &show;
  EXPECT_EQ(objSlideShow(second), &show);
  show.params[show_param::kSingleSlide] = 1;
  EXPECT_EQ(objSlideShow(first), &show);
  EXPECT_EQ(objSlideShow(second), nullptr);
  // An item gets the answer of the page it lies on, so this one has no show either.
  qxItem* item = AddItem(second);
  EXPECT_EQ(objItemShow(item), nullptr);
  // The show lives on the stack, so the presentation must let go of it before it is freed.
  p->show = nullptr;
  objFreePresentation(p);
}

// Fills chains 0 and 3 and leaves the ones between empty, so that the copy must keep both the
// place of each chain and the gaps.
TEST_F(CopiesTest, MciScriptCopiesCarryEveryCommandChain) {
  auto* script = reinterpret_cast<qxMCIScript*>(objNewResource(type_code::kMCIScript));
  std::strcpy(script->name, "Intro");
  for (int chain : {0, 3}) {
    // The tail is the address of the pointer to fill next: first the chain's head, then each
    // node's next. That keeps the commands in order without a special case for the first one. The
    // last next is not written, so the chain ends only because bxNewPtrN returns zeroed memory.
    qxStringNode** tail = &script->commands[chain];
    for (const char* text : {"open cdaudio", "play cdaudio"}) {
      auto* node = static_cast<qxStringNode*>(bxNewPtrN(sizeof(qxStringNode)));
      ASSERT_TRUE(engSetString(&node->text, text));
      *tail = node;
      tail = &node->next;
    }
  }
  auto* copy = reinterpret_cast<qxMCIScript*>(objCopyMCIScript(&script->head));
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->name, "Intro");
  EXPECT_EQ(copy->commands[1], nullptr);
  for (int chain : {0, 3}) {
    ASSERT_NE(copy->commands[chain], nullptr);
    EXPECT_NE(copy->commands[chain], script->commands[chain]);
    EXPECT_NE(copy->commands[chain]->text, script->commands[chain]->text);
    EXPECT_STREQ(copy->commands[chain]->text, "open cdaudio");
    ASSERT_NE(copy->commands[chain]->next, nullptr);
    EXPECT_STREQ(copy->commands[chain]->next->text, "play cdaudio");
    EXPECT_EQ(copy->commands[chain]->next->next, nullptr);
  }
  for (qxMCIScript* s : {script, copy}) {
    s->head.presentation = nullptr;
    objFreeResource(&s->head);
  }
}

// The record is attached to the item on creation, so both records are released with their items.
// The copy needs its own storage block as well as the plain values.
TEST_F(CopiesTest, OleItemCopiesCarryTheirStoredObject) {
  qxItem* item = objNewItem(nullptr);
  qxOleRecord* record = objNewOleRecord(item);
  record->verb = 2;
  record->hostValue = 77;
  record->storage = BlockOf("compound");
  // "compound" has 8 characters, and BlockOf adds the terminating zero.
  record->storageSize = 9;
  qxItem* copy = objCopyItemTo(item, 0, 0);
  ASSERT_NE(copy, nullptr);
  const auto* copied = reinterpret_cast<const qxOleRecord*>(copy->oleRecord);
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, record);
  EXPECT_EQ(copied->verb, 2);
  EXPECT_EQ(copied->hostValue, 77);
  EXPECT_NE(copied->storage, record->storage);
  EXPECT_EQ(BytesOf(copied->storage), "compound");
  EXPECT_EQ(copied->storageSize, 9);
  objFreeItem(copy);
  objFreeItem(item);
}

namespace {

int g_instances[2];

// Duplicates chart instances as addresses of its own and records what the
// copy asks of the chart engine.
class RecordingChartCopies : public engine::ChartService {
 public:
  // Notes the source even when it is about to fail. A failing call gives a null instance and a
  // nonzero result.
  LONG chtDuplicate(void** out, void* source) override {
    duplicated.push_back(source);
    *out = failCopy ? nullptr : &g_instances[1];
    return failCopy ? 4 : 0;
  }
  // Succeeds only for a chart that has an instance. The tests expect a rebuild to follow in that
  // case and none after the error result.
  LONG chtSetUserData(qxObject* chart, qxItem* item) override {
    users.emplace_back(chart, item);
    return reinterpret_cast<qxChart*>(chart)->instance != nullptr ? 0 : 2;
  }
  LONG chtRebuildChartItem(qxItem* item, LONG mode) override {
    rebuilt.emplace_back(item, mode);
    return 0;
  }
  // Set before the copy to make chtDuplicate fail.
  bool failCopy = false;
  std::vector<void*> duplicated;
  std::vector<std::pair<qxObject*, qxItem*>> users;
  std::vector<std::pair<qxItem*, LONG>> rebuilt;
};

// Fills the element styles, since the full record copy is checked slot by slot. EXPECT_TRUE is
// used because ASSERT_TRUE does not compile in a function that returns a value.
qxChart* NewChart(bool withInstance) {
  auto* chart = static_cast<qxChart*>(objAlloc(type_code::kChart));
  EXPECT_TRUE(chtResetElementStyles(chart));
  if (withInstance) chart->instance = &g_instances[0];
  return chart;
}

// The item is on no page yet; a test that needs it in a tree links it itself.
qxItem* NewChartItem(bool withInstance = true) {
  qxItem* item = objNewItem(nullptr);
  item->type = type_code::kItemClass | item_kind::kChart;
  item->chart = reinterpret_cast<qxObject*>(NewChart(withInstance));
  return item;
}

// Fills a block of the given size with its own index.
void* Block(LONG size, BYTE fill) {
  void* block = bxNewPtrN(size);
  std::memset(block, fill, static_cast<size_t>(size));
  return block;
}

}  // namespace

// Two range interactions with different links and texts show that the copies keep their order and
// own their strings.
TEST_F(CopiesTest, ATextItemCopyTakesItsLayoutScaleAndCopiesOfItsRangeInteractions) {
  qxItem* item = objNewItem(nullptr);
  item->text = objNewTextRecord(nullptr);
  for (LONG link : {4, 9}) {
    qxInteraction** slot = objNewRangeSlot(item->text);
    ASSERT_NE(slot, nullptr);
    *slot = objNewInteraction();
    (*slot)->rangeLink = link;
    engSetString(&(*slot)->texts[0], link == 4 ? "four" : "nine");
  }
  // The two scales differ so that a copy that swapped the axes would be noticed.
  item->text->scaleX = 0x8000;
  item->text->scaleY = 0x18000;
  qxItem* copy = objCopyItemTo(item, 0, 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->text->scaleX, 0x8000) << "the copy's text is laid out for the source's scale";
  EXPECT_EQ(copy->text->scaleY, 0x18000);
  const auto source = objRangeInteractions(item->text);
  const auto copied = objRangeInteractions(copy->text);
  ASSERT_EQ(copied.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    ASSERT_NE(copied[i], nullptr);
    EXPECT_NE(copied[i], source[i]);
    EXPECT_EQ(copied[i]->rangeLink, source[i]->rangeLink);
    EXPECT_NE(copied[i]->texts[0], source[i]->texts[0]);
    EXPECT_STREQ(copied[i]->texts[0], source[i]->texts[0]);
  }
  objFreeItem(copy);
  objFreeItem(item);
}

// Runs the copy with and without a chart instance. In both cases the new record is bound to the
// new item by one chtSetUserData call; the duplicate and the rebuild happen only with an instance.
TEST_F(CopiesTest, ChartItemCopiesOwnACopiedChartRecordBoundToTheCopy) {
  struct Case {
    bool hasInstance;
    size_t rebuilds;
  };
  for (const Case c : {Case{true, 1}, Case{false, 0}}) {
    RecordingChartCopies chart;
    // The service is local to the loop body, so it is installed anew in each round and removed
    // before it goes out of scope.
    engine::InstallChart(&chart);
    qxItem* item = NewChartItem(c.hasInstance);
    qxItem* copy = objCopyItemTo(item, 0, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->chart, item->chart);
    EXPECT_EQ(chart.duplicated.size(), c.hasInstance ? 1u : 0u);
    ASSERT_EQ(chart.users.size(), 1u);
    EXPECT_EQ(chart.users[0], std::make_pair(copy->chart, copy));
    ASSERT_EQ(chart.rebuilt.size(), c.rebuilds);
    if (c.rebuilds == 1) {
      EXPECT_EQ(chart.rebuilt[0], std::make_pair(copy, LONG{0}));
    }
    // These instances are addresses inside g_instances, so they are cleared before freeing the
    // items could treat them as real charts.
    reinterpret_cast<qxChart*>(copy->chart)->instance = nullptr;
    reinterpret_cast<qxChart*>(item->chart)->instance = nullptr;
    objFreeItem(copy);
    objFreeItem(item);
    engine::InstallChart(nullptr);
  }
}

// The chart is a member of a group, so the failure has to travel up from the member's record to
// the group. The result is null and not a group without its chart.
TEST_F(CopiesTest, AChartRecordThatCannotBeCopiedFailsTheWholeCopy) {
  RecordingChartCopies chart;
  chart.failCopy = true;
  engine::InstallChart(&chart);
  qxPage* page = objNewSlide();
  qxItem* group = AddGroup(page);
  qxItem* member = NewChartItem();
  member->page = group->groupContents;
  member->parent = group;
  objLinkItem(group->groupContents, member, kInsertLast, nullptr);
  EXPECT_EQ(objCopyItemTo(group, 3, 3), nullptr);
  EXPECT_EQ(objCopyChartRecord(nullptr), nullptr);
  EXPECT_EQ(objCopyChartInfo(nullptr), nullptr);
  // The failure comes before any binding, so the chart engine has not been told of a copy that
  // does not exist.
  EXPECT_TRUE(chart.users.empty());
  EXPECT_TRUE(chart.rebuilt.empty());
  reinterpret_cast<qxChart*>(member->chart)->instance = nullptr;
  objFreeSlide(page);
  engine::InstallChart(nullptr);
}

// Copies the same source twice. The first time it has no description, and its styles, blocks and
// instance are copied; the second time it has one, and just that and the record around it are
// copied.
TEST_F(CopiesTest, ChartRecordsCopyTheirStylesAndBlocksButOnlyTheDescriptionWhenTheyHaveOne) {
  RecordingChartCopies chart;
  engine::InstallChart(&chart);
  qxChart* source = NewChart(true);
  std::strcpy(source->name, "Sales");
  source->id = 7;
  source->blocks[1] = Block(12, 0x5A);
  source->styles[kChartSeriesStyles + 1]->colors[0].red = 0x56;

  auto* copy = reinterpret_cast<qxChart*>(objCopyChartRecord(reinterpret_cast<qxObject*>(source)));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(TypeOf(copy), type_code::kChart);
  EXPECT_STREQ(copy->name, "Sales");
  EXPECT_EQ(copy->id, 7);
  EXPECT_EQ(copy->blocks[0], nullptr);
  ASSERT_NE(copy->blocks[1], nullptr);
  EXPECT_NE(copy->blocks[1], source->blocks[1]);
  // The block's length comes from its own allocation, which bxSizePtr reports: 12 bytes here.
  EXPECT_EQ(bxSizePtr(copy->blocks[1]), 12);
  EXPECT_EQ(std::memcmp(copy->blocks[1], source->blocks[1], 12), 0);
  for (int i = 0; i < kChartStyleCount; ++i) {
    ASSERT_NE(copy->styles[i], nullptr);
    EXPECT_NE(copy->styles[i], source->styles[i]);
  }
  EXPECT_EQ(copy->styles[kChartSeriesStyles + 1]->colors[0].red, 0x56);
  EXPECT_EQ(chart.duplicated, std::vector<void*>{&g_instances[0]});
  EXPECT_EQ(copy->instance, &g_instances[1]);
  EXPECT_EQ(copy->info, nullptr);

  // A chart of an earlier version copies its description alone.
  source->info = chtNewChartInfo();
  source->info->buffers[2] = Block(5, 0x11);
  source->info->blocks[0] = Block(3, 0x22);
  // Emptied so that the check below speaks of the second copy alone.
  chart.duplicated.clear();
  auto* old = reinterpret_cast<qxChart*>(objCopyChartRecord(reinterpret_cast<qxObject*>(source)));
  ASSERT_NE(old, nullptr);
  ASSERT_NE(old->info, nullptr);
  EXPECT_NE(old->info, source->info);
  // The test does not set these two values; they come from chtNewChartInfo and must survive the
  // copy.
  EXPECT_EQ(old->info->extents[0], 10000.0);
  EXPECT_EQ(old->info->unset[5], -32000);
  EXPECT_EQ(old->info->buffers[0], nullptr);
  ASSERT_NE(old->info->buffers[2], nullptr);
  EXPECT_NE(old->info->buffers[2], source->info->buffers[2]);
  EXPECT_EQ(std::memcmp(old->info->buffers[2], source->info->buffers[2], 5), 0);
  ASSERT_NE(old->info->blocks[0], nullptr);
  EXPECT_EQ(std::memcmp(old->info->blocks[0], source->info->blocks[0], 3), 0);
  // The source still has its styles and instance at this point, so the nulls show that they were
  // left out on purpose.
  EXPECT_EQ(old->styles[0], nullptr);
  EXPECT_EQ(old->instance, nullptr);
  EXPECT_TRUE(chart.duplicated.empty());

  for (qxChart* c : {copy, old, source}) {
    c->instance = nullptr;
    chtFreeChartData(reinterpret_cast<qxObject*>(c));
  }
  engine::InstallChart(nullptr);
}

// The chart record has a presentation pointer of its own, and its styles can use listed pictures.
// Rebinding the page must therefore reach through the item into the record and its styles.
TEST_F(CopiesTest, RebindingAChartItemMovesItsRecordAndTheStylePicturesAlong) {
  RecordingChartCopies chart;
  engine::InstallChart(&chart);
  qxPresentation* from = objNewPresentation();
  qxPresentation* to = objNewPresentation();
  qxPage* page = objNewSlide();
  qxItem* item = NewChartItem(false);
  objLinkItem(page, item, kInsertLast, nullptr);
  auto* record = reinterpret_cast<qxChart*>(item->chart);
  record->head.presentation = from;
  record->styles[kChartPlotStyle]->picture = AddPicture(from, "Backdrop");
  objRebindSlide(page, to);
  EXPECT_EQ(record->head.presentation, to);
  EXPECT_TRUE(objResourceInList(to, record->styles[kChartPlotStyle]->picture));
  // Rebinding also ties the chart to its item again, once, even though there is no instance.
  ASSERT_EQ(chart.users.size(), 1u);
  EXPECT_EQ(chart.users[0], std::make_pair(item->chart, item));
  objFreeSlide(page);
  objFreePresentation(from);
  objFreePresentation(to);
  engine::InstallChart(nullptr);
}

namespace {

// Returns a string allocated by engSetString. The table that receives it releases it, so the tests
// do not free these strings one by one.
CHAR* Text(const char* text) {
  CHAR* slot = nullptr;
  engSetString(&slot, text);
  return slot;
}

}  // namespace

// Fills some slots of each kind and leaves others null, so the copy must duplicate the strings
// that exist and keep the gaps.
TEST_F(CopiesTest, ComponentParameterTablesAreCopiedTextByText) {
  qxEntryTable* table = objNewEntryTable(2);
  ASSERT_NE(table, nullptr);
  table->kind = 3;
  table->strings[0] = Text("Clock");
  table->strings[4] = Text("clock.class");
  table->alternativeCount = 2;
  // Only the second of the two pointers is set; the first is expected to be null, which relies on
  // zeroed memory.
  table->alternatives = static_cast<CHAR**>(bxNewPtrN(2 * sizeof(CHAR*)));
  table->alternatives[1] = Text("No applets here");
  table->entries[1].name = Text("face");
  table->entries[1].texts[2] = Text("round");
  table->entries[1].values[3] = -7;
  table->entries[1].lastValue = 9;
  qxItem* item = objNewItem(nullptr);
  // From here the table belongs to the item and is freed with it.
  item->entryTable = table;

  qxItem* copy = objCopyItemTo(item, 0, 0);
  ASSERT_NE(copy, nullptr);
  const qxEntryTable* copied = copy->entryTable;
  ASSERT_NE(copied, nullptr);
  ASSERT_NE(copied, table);
  EXPECT_EQ(copied->kind, 3);
  EXPECT_EQ(copied->count, 2);
  EXPECT_STREQ(copied->strings[0], "Clock");
  EXPECT_NE(copied->strings[0], table->strings[0]);
  EXPECT_EQ(copied->strings[1], nullptr);
  EXPECT_STREQ(copied->strings[4], "clock.class");
  ASSERT_EQ(copied->alternativeCount, 2);
  EXPECT_EQ(copied->alternatives[0], nullptr);
  EXPECT_STREQ(copied->alternatives[1], "No applets here");
  EXPECT_NE(copied->alternatives[1], table->alternatives[1]);
  EXPECT_EQ(copied->entries[0].name, nullptr);
  EXPECT_STREQ(copied->entries[1].name, "face");
  EXPECT_STREQ(copied->entries[1].texts[2], "round");
  EXPECT_EQ(copied->entries[1].values[3], -7);
  EXPECT_EQ(copied->entries[1].lastValue, 9);
  objFreeItem(copy);
  objFreeItem(item);

  // A table without entries is valid and has no entry array, and its copy looks the same. A null
  // table gives a null copy, and a negative count gives no table.
  qxEntryTable* empty = objNewEntryTable(0);
  qxEntryTable* emptyCopy = objCopyEntryTable(empty);
  ASSERT_NE(emptyCopy, nullptr);
  EXPECT_EQ(emptyCopy->count, 0);
  EXPECT_EQ(emptyCopy->entries, nullptr);
  EXPECT_EQ(objCopyEntryTable(nullptr), nullptr);
  EXPECT_EQ(objNewEntryTable(-1), nullptr);
  objFreeEntryTable(emptyCopy);
  objFreeEntryTable(empty);
}

// Positions start at 1, which leaves 0 free to mean that the pair or the presentation is null.
// Asking again for a known pair returns its old position, so four calls leave just two links.
TEST_F(CopiesTest, DataLinkIndexFindsAnEqualPairOrAppendsACopy) {
  qxPresentation* presentation = objNewPresentation();
  qxDataPair* first = objNewDataPair();
  first->reference = 4;
  qxDataPair* second = objNewDataPair();
  second->reference = 5;
  qxDataPair* equalToFirst = objCopyDataPair(first);

  EXPECT_EQ(objDataLinkIndex(first, presentation), 1);
  EXPECT_EQ(objDataLinkIndex(second, presentation), 2);
  // A different object with equal contents finds position 1, so pairs are compared by value and
  // not by address.
  EXPECT_EQ(objDataLinkIndex(equalToFirst, presentation), 1);
  EXPECT_EQ(objDataLinkIndex(second, presentation), 2);
  const qxDataLink* head = presentation->firstPresentationLink;
  ASSERT_NE(head, nullptr);
  ASSERT_NE(head->next, nullptr);
  EXPECT_EQ(head->next->next, nullptr);
  // The list keeps its own copy of the pair, which is why the test may free its pairs before the
  // presentation.
  EXPECT_NE(head->pair, first);
  EXPECT_EQ(head->pair->reference, 4);
  EXPECT_EQ(head->position, 1);
  EXPECT_EQ(head->next->position, 2);
  EXPECT_EQ(head->presentation, presentation);
  EXPECT_EQ(objDataLinkIndex(nullptr, presentation), 0);
  EXPECT_EQ(objDataLinkIndex(first, nullptr), 0);

  objFreeDataPair(equalToFirst);
  objFreeDataPair(second);
  objFreeDataPair(first);
  objFreePresentation(presentation);
}

// An interaction names its targets either directly, where a group brings its members along, or
// through an object set number that is looked up on the master and then on the page.
TEST_F(CopiesTest, InteractionTargetsComeFromTheGroupOrTheObjectSet) {
  qxPage* master = objNewSlide();
  qxPage* page = objNewSlide();
  page->master = master;
  qxItem* onMaster = AddItem(master);
  qxItem* owner = AddItem(page);
  qxItem* group = AddGroup(page);
  qxItem* m1 = AddItem(group->groupContents, group);
  qxItem* m2 = AddItem(group->groupContents, group);
  qxItem* loose = AddItem(page);
  qxInteraction* interaction = objNewInteraction();
  interaction->ownerItem = owner;
  owner->interaction = interaction;
  // The counter is passed by value, so each walk starts afresh while objIterateItems advances the
  // local copy. The size check ends the loop should the iteration fail to stop.
  const auto walk = [&](LONG counter) {
    std::vector<qxItem*> targets;
    while (qxItem* item = objIterateItems(page, interaction, &counter)) {
      targets.push_back(item);
      if (targets.size() > 8) break;
    }
    return targets;
  };

  interaction->itemTargets[0] = group;
  // The bit 0x10000 in the counter asks for the owner item first. Without it the walk starts at
  // the targets.
  EXPECT_EQ(walk(0x10000), (std::vector<qxItem*>{owner, group, m1, m2}));
  EXPECT_EQ(walk(0), (std::vector<qxItem*>{group, m1, m2}));
  interaction->itemTargets[0] = nullptr;
  EXPECT_TRUE(walk(0).empty());

  interaction->objectSet = 3;
  onMaster->objectSet = 3;
  group->objectSet = 3;  // its members count through it
  loose->objectSet = 4;
  EXPECT_EQ(walk(0), (std::vector<qxItem*>{onMaster, group, m1, m2}));
  // Combines the owner bit with position 2. The first call returns the owner and clears the bit,
  // leaving 2. The next takes position 2 of onMaster, group, m1, m2, counted from 0, which is m1,
  // and leaves 3.
  LONG counter = 0x10002;
  EXPECT_EQ(objIterateItems(page, interaction, &counter), owner);
  EXPECT_EQ(counter, 2);
  EXPECT_EQ(objIterateItems(page, interaction, &counter), m1);
  EXPECT_EQ(counter, 3);

  // The owner is a back pointer, so the copied interaction must name the new item.
  qxItem* copy = objCopyItemTo(owner, 0, 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->interaction->ownerItem, copy);
  objFreeItem(copy);
  objFreeSlide(page);
  objFreeSlide(master);
}

namespace {

// Links the characters `first` to `last` (positions start at 1).
void Link(qxObject* instance, LONG first, LONG last, LONG link) {
  ASSERT_TRUE(txSetSelection(instance, first, last, 1));
  ASSERT_TRUE(txSetLink(instance, link));
}

// Takes const references so that a braced rectangle can be passed directly; EqualRect itself needs
// addresses.
bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

// The item must already have its text record, because the slot is created there.
qxInteraction* AddRange(qxItem* item, LONG link) {
  qxInteraction** slot = objNewRangeSlot(item->text);
  *slot = objNewInteraction();
  (*slot)->rangeLink = link;
  return *slot;
}

}  // namespace

// Expected rectangles are taken from the text engine's own layout, so the test does not depend on
// font metrics.
TEST_F(CopiesTest, LinkedTextRangesAreTheRegionsOfATextItem) {
  qxTextContext* context = txNewContext();
  qxObject* instance = txObject(txNewInstance(context));
  // The unlinked words between give no region.
  ASSERT_EQ(txReplaceSelection(instance, "four none seven\nfour four four four"), 35);
  // Both ends are included: "four" is 1 to 4, "seven" is 11 to 15, the line break is 16, and the
  // second line runs from 17 to 35.
  Link(instance, 1, 4, 4);
  Link(instance, 11, 15, 7);  // no interaction of that link
  Link(instance, 17, 35, 4);  // cut at the item's right and bottom
  std::vector<txLinkRange> linkedFour;
  bool seven = false;
  for (const txLinkRange& range : txLinkRanges(instance)) {
    if (range.link == 4) linkedFour.push_back(range);
    seven |= range.link == 7;
  }
  ASSERT_EQ(linkedFour.size(), 2u);
  ASSERT_TRUE(seven);
  const RECT& inside = linkedFour[0].rect;
  const RECT& cut = linkedFour[1].rect;
  // One unit less than the second range needs, so that range sticks out at the right and at the
  // bottom. The two checks below make sure the first range still fits whole.
  const LONG width = cut.right - 1;
  const LONG height = cut.bottom - 1;
  ASSERT_LE(inside.right, width);
  ASSERT_LE(inside.bottom, height);

  qxPage* page = objNewSlide();
  qxItem* item = AddItem(page);
  // The item lies at 100, 50 while the expected regions start from the text's own origin, so
  // region coordinates are relative to the item.
  item->frame.unscaled = {100, 50, 100 + width, 50 + height};
  item->bounds.unscaled = item->frame.unscaled;
  item->text = objNewTextRecord(instance);
  qxInteraction* four = AddRange(item, 4);
  // No text carries link 9, so this interaction gives no region, just as link 7 gives none for
  // lack of an interaction.
  AddRange(item, 9);
  item->interaction = objNewInteraction();
  qxRegionEntry* regions = nullptr;
  // The item's own interaction does not count while a linked range gives a region. The array is
  // allocated for the caller, who frees it with bxDisposPtr.
  ASSERT_EQ(objCollectItemRegions(item, &regions, FALSE), 2);
  ASSERT_NE(regions, nullptr);
  EXPECT_EQ(regions[0].interaction, four);
  EXPECT_TRUE(SameRect(regions[0].rect, inside));
  EXPECT_EQ(regions[0].first, linkedFour[0].first);
  EXPECT_EQ(regions[0].end, linkedFour[0].end);
  EXPECT_EQ(regions[0].shape, 0);
  EXPECT_TRUE(SameRect(regions[1].rect, {cut.left, cut.top, width, height}));
  bxDisposPtr(regions);

  // Without a linked range the item's own interaction is its region.
  Link(instance, 1, 35, 0);
  ASSERT_EQ(objCollectItemRegions(item, &regions, FALSE), 1);
  EXPECT_EQ(regions[0].interaction, item->interaction);
  EXPECT_TRUE(SameRect(regions[0].rect, {0, 0, width, height}));
  EXPECT_EQ(regions[0].first, 0);
  EXPECT_EQ(regions[0].end, 0);
  EXPECT_TRUE(regions[0].whole);
  bxDisposPtr(regions);
  // The test made the instance itself, so it is detached from the text record before the slide is
  // freed and destroyed afterwards, ahead of its context.
  item->text->instance = nullptr;
  objFreeSlide(page);
  txDestroy(instance);
  txDestroyContext(context);
}

// Members with an interaction give one region each, and the one added last comes first. Item kind
// 2 gives shape 2, kind 5 with an outline gives shape 1, and the plain item gives shape 0.
TEST_F(CopiesTest, MembersOfAnImageMapGiveEllipseAndPolygonRegionsLatestFirst) {
  qxPage* page = objNewSlide();
  qxItem* group = AddGroup(page);
  group->bounds.unscaled = {0, 0, 100, 100};
  group->style->mode |= 0x1000;
  qxItem* ellipse = AddItem(group->groupContents, group);
  ellipse->type = type_code::kItemClass | 2;
  qxItem* polygon = AddItem(group->groupContents, group);
  polygon->type = type_code::kItemClass | 5;
  polygon->outlines[0] = gfxNewOutline(4);
  qxItem* plain = AddItem(group->groupContents, group);
  qxItem* silent = AddItem(group->groupContents, group);
  // The members reach down to 120 and the group ends at 100, so the regions are cut there.
  for (qxItem* member : {ellipse, polygon, plain, silent}) member->bounds.unscaled = {10, 10, 40, 120};
  // The silent member gets no interaction and so must not appear among the regions.
  for (qxItem* member : {ellipse, polygon, plain}) member->interaction = objNewInteraction();

  qxRegionEntry* regions = nullptr;
  // With FALSE the members are not looked at; the group has no interaction of its own, so the
  // count is 0 and the pointer stays null.
  EXPECT_EQ(objCollectItemRegions(group, &regions, FALSE), 0);
  EXPECT_EQ(regions, nullptr);
  ASSERT_EQ(objCollectItemRegions(group, &regions, TRUE), 3);
  EXPECT_EQ(regions[0].interaction, plain->interaction);
  EXPECT_EQ(regions[0].shape, 0);
  EXPECT_FALSE(regions[0].whole);
  EXPECT_EQ(regions[1].interaction, polygon->interaction);
  EXPECT_EQ(regions[1].shape, 1);
  // The region borrows the member's outline and does not copy it, so it is valid only as long as
  // the member is.
  EXPECT_EQ(regions[1].outline, polygon->outlines[0]);
  EXPECT_EQ(regions[2].shape, 2);
  EXPECT_TRUE(SameRect(regions[2].rect, {10, 10, 40, 100}));
  bxDisposPtr(regions);
  objFreeSlide(page);
}
