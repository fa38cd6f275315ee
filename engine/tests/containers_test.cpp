#include <gtest/gtest.h>

#include "model/engine_state.h"
#include "model/model.h"
#include "objects/object_list.h"
#include "render/scale.h"
#include "tests/fakes.h"

class ContainersTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(qxCreateObject(0x0200, &presentation, nullptr), qxOK);
    slide = reinterpret_cast<qxObject*>(reinterpret_cast<qxPresentation*>(presentation)->firstSlide);
  }
  void TearDown() override {
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    EngineTest::TearDown();
  }
  qxObject* AddItem(qxObject* container, const qxPlacement* placement = nullptr, DWORD type = 0x0101) {
    qxObject* item = nullptr;
    EXPECT_EQ(qxAddNewObject(container, placement, type, &item), qxOK);
    return item;
  }
  std::vector<qxObject*> Slides() {
    std::vector<qxObject*> out;
    for (qxPage* p = reinterpret_cast<qxPresentation*>(presentation)->firstSlide; p != nullptr; p = p->next) {
      out.push_back(reinterpret_cast<qxObject*>(p));
    }
    return out;
  }
  std::vector<qxObject*> Items(qxObject* page) {
    std::vector<qxObject*> out;
    for (qxItem* i = reinterpret_cast<qxPage*>(page)->firstItem; i != nullptr; i = i->next) {
      out.push_back(reinterpret_cast<qxObject*>(i));
    }
    return out;
  }
  qxObject* presentation = nullptr;
  qxObject* slide = nullptr;
};

TEST_F(ContainersTest, DisposeRefusesAttachedObjects) {
  qxObject* item = AddItem(slide);
  EXPECT_EQ(qxDisposeObject(item), qxStillAttached);
  EXPECT_EQ(reinterpret_cast<qxItem*>(item)->page, reinterpret_cast<qxPage*>(slide));
  EXPECT_EQ(qxRemoveObject(nullptr, item), qxOK);
  EXPECT_EQ(qxGetParent(item, nullptr), qxNoContainer);
  EXPECT_EQ(qxDisposeObject(item), qxOK);
  EXPECT_EQ(qxDisposeObject(slide), qxStillAttached);
}

TEST_F(ContainersTest, SlidePlacementKinds) {
  qxObject* anchor = slide;
  qxObject* last = AddItem(presentation, nullptr, 0x0300);
  const qxPlacement atAnchor{3, anchor, 0, 0, nullptr};
  qxObject* afterAnchor = AddItem(presentation, &atAnchor, 0x0300);
  EXPECT_EQ(Slides(), (std::vector<qxObject*>{anchor, afterAnchor, last}));
  const qxPlacement atFront{3, nullptr, 0, 0, nullptr};
  qxObject* front = AddItem(presentation, &atFront, 0x0300);
  const qxPlacement afterNothing{4, nullptr, 0, 0, "Closing"};
  qxObject* end = AddItem(presentation, &afterNothing, 0x0300);
  EXPECT_EQ(Slides(), (std::vector<qxObject*>{front, anchor, afterAnchor, last, end}));
  EXPECT_STREQ(reinterpret_cast<qxPage*>(end)->name, "Closing");
  EXPECT_EQ(reinterpret_cast<qxPresentation*>(presentation)->lastSlide, reinterpret_cast<qxPage*>(end));
  // An anchor of another kind is refused and the new slide disposed.
  qxObject* item = AddItem(slide);
  const qxPlacement wrong{4, item, 0, 0, nullptr};
  qxObject* refused = reinterpret_cast<qxObject*>(1);
  EXPECT_EQ(qxAddNewObject(presentation, &wrong, 0x0300, &refused), qxWrongType);
  EXPECT_EQ(refused, nullptr);
}

TEST_F(ContainersTest, SlideNamesStayUniqueAsSlidesComeAndGo) {
  auto add = [&](const char* name, DWORD type = 0x0300) {
    const qxPlacement placement{2, nullptr, 0, 0, name};
    return reinterpret_cast<qxPage*>(AddItem(presentation, &placement, type));
  };
  EXPECT_STREQ(add(nullptr)->name, "Slide 2");
  qxPage* third = add(nullptr);
  qxPage* fourth = add(nullptr);
  EXPECT_STREQ(fourth->name, "Slide 4");
  EXPECT_EQ(qxDeleteObject(nullptr, reinterpret_cast<qxObject*>(reinterpret_cast<qxPage*>(slide)->next)), qxOK);
  EXPECT_STREQ(add(nullptr)->name, "Slide 2") << "a deleted slide's number is free again";
  EXPECT_STREQ(add("slide 3")->name, "slide 5") << "names are compared without regard to case";
  EXPECT_STREQ(add("Slide 07")->name, "Slide 07") << "not the name of number 7";
  EXPECT_STREQ(add("Closing")->name, "Closing");
  EXPECT_STREQ(add("Closing")->name, "Closing 1");
  EXPECT_STREQ(add(nullptr)->name, "Slide 6");

  const qxPlacement toEnd{4, nullptr, 0, 0, nullptr};
  EXPECT_EQ(qxMoveObject(slide, &toEnd), qxOK);
  EXPECT_STREQ(reinterpret_cast<qxPage*>(slide)->name, "Slide 1") << "moving renames nothing";
  EXPECT_EQ(qxRemoveObject(nullptr, reinterpret_cast<qxObject*>(third)), qxOK);
  EXPECT_STREQ(add(nullptr)->name, "Slide 3");
  EXPECT_EQ(qxInsertObject(presentation, reinterpret_cast<qxObject*>(third), nullptr), qxOK);
  EXPECT_STREQ(third->name, "Slide 7") << "its name was taken while it was out";
  EXPECT_STREQ(add(nullptr)->name, "Slide 8");
  EXPECT_STREQ(add(nullptr, 0x0301)->name, "Slide 1") << "masters are numbered in their own list";
}

TEST_F(ContainersTest, MoveItemRules) {
  qxObject* a = AddItem(slide);
  qxObject* b = AddItem(slide);
  qxObject* c = AddItem(slide);
  const qxPlacement beforeA{3, a, 0, 0, nullptr};
  EXPECT_EQ(qxMoveObject(c, &beforeA), qxOK);
  EXPECT_EQ(Items(slide), (std::vector<qxObject*>{c, a, b}));
  const qxPlacement afterB{4, b, 0, 0, nullptr};
  EXPECT_EQ(qxMoveObject(c, &afterB), qxOK);
  EXPECT_EQ(Items(slide), (std::vector<qxObject*>{a, b, c}));
  const qxPlacement first{1, nullptr, 0, 0, nullptr};
  const qxPlacement noAnchor{3, nullptr, 0, 0, nullptr};
  EXPECT_EQ(qxMoveObject(c, nullptr), qxBadArgument);
  EXPECT_EQ(qxMoveObject(c, &first), qxNotFound);
  EXPECT_EQ(qxMoveObject(c, &noAnchor), qxBadArgument);
  qxObject* other = AddItem(presentation, nullptr, 0x0300);
  qxObject* elsewhere = AddItem(other);
  const qxPlacement foreign{3, elsewhere, 0, 0, nullptr};
  EXPECT_EQ(qxMoveObject(c, &foreign), qxKindMismatch);
  qxObject* detached = nullptr;
  ASSERT_EQ(qxCreateObject(0x0101, &detached, nullptr), qxOK);
  EXPECT_EQ(qxMoveObject(detached, &beforeA), qxNoContainer);
  EXPECT_EQ(qxDisposeObject(detached), qxOK);
  EXPECT_EQ(qxMoveObject(nullptr, &beforeA), qxBadArgument);
}

TEST_F(ContainersTest, PlaceholderFramesOnA640By480Page) {
  const struct {
    DWORD type;
    LONG placeholder;
    RECT frame;
  } cases[] = {{0x0108, 2, {64, 48, 576, 96}},   {0x0108, 1, {64, 144, 576, 384}}, {0x0109, 1, {192, 144, 576, 432}},
               {0x010E, 1, {192, 192, 384, 336}}, {0x010F, 1, {288, 168, 512, 408}}, {0x0141, 1, {64, 48, 576, 240}},
               {0x0142, 1, {64, 264, 576, 432}}};
  for (const auto& c : cases) {
    const qxPlacement placement{2, nullptr, c.placeholder, 0, nullptr};
    qxObject* item = AddItem(slide, &placement, c.type);
    ASSERT_NE(item, nullptr);
    const RECT& frame = reinterpret_cast<qxItem*>(item)->frame.unscaled;
    EXPECT_EQ(frame.left, c.frame.left) << std::hex << c.type;
    EXPECT_EQ(frame.top, c.frame.top) << std::hex << c.type;
    EXPECT_EQ(frame.right, c.frame.right) << std::hex << c.type;
    EXPECT_EQ(frame.bottom, c.frame.bottom) << std::hex << c.type;
    EXPECT_EQ(reinterpret_cast<qxItem*>(item)->placeholderKind, c.placeholder);
  }
  const qxPlacement onRectangle{2, nullptr, 1, 0, nullptr};
  qxObject* refused = nullptr;
  EXPECT_EQ(qxAddNewObject(slide, &onRectangle, 0x0101, &refused), qxWrongType);
  EXPECT_EQ(refused, nullptr);
}

TEST_F(ContainersTest, PlaceholderItemsAreRescaledFromReferenceToScreen) {
  const qxPlacement title{2, nullptr, 2, 0, nullptr};
  qxObject* item = AddItem(slide, &title, 0x0108);
  ASSERT_NE(item, nullptr);
  // The placeholder frame is laid out at the reference scale (72 pixels an
  // inch) and shown at the screen's (96, at full size).
  ASSERT_EQ(gfxReferenceScale()->resolutionX, 72);
  ASSERT_EQ(gfxReferenceScale()->resolutionY, 72);
  const qxScaleRecord screen = engScreenScale();
  ASSERT_EQ(screen.resolutionX, 96);
  ASSERT_EQ(screen.resolutionY, 96);
  ASSERT_EQ(screen.scaleX, 0x10000);
  const RECT& kept = reinterpret_cast<qxItem*>(item)->frame.reference;
  const RECT& shown = reinterpret_cast<qxItem*>(item)->frame.unscaled;
  EXPECT_EQ(shown.left, gfxUnitsToCoord(kept.left, &screen, kAxisPositionX));
  EXPECT_EQ(shown.top, gfxUnitsToCoord(kept.top, &screen, kAxisPositionY));
  EXPECT_EQ(shown.right, gfxUnitsToCoord(kept.right, &screen, kAxisPositionX));
  EXPECT_EQ(shown.bottom, gfxUnitsToCoord(kept.bottom, &screen, kAxisPositionY));
  const RECT& frame = reinterpret_cast<qxItem*>(item)->frame.unscaled;
  EXPECT_EQ(frame.left, 64);
  EXPECT_EQ(frame.top, 48);
  EXPECT_EQ(frame.right, 576);
  EXPECT_EQ(frame.bottom, 96);
}

TEST_F(ContainersTest, MakeOnlyPlacementLinksPresentationWithoutInserting) {
  const qxPlacement makeOnly{5, nullptr, 0, 0, nullptr};
  qxObject* page = nullptr;
  ASSERT_EQ(qxAddNewObject(presentation, &makeOnly, 0x0300, &page), qxOK);
  EXPECT_EQ(reinterpret_cast<qxPage*>(page)->presentation, reinterpret_cast<qxPresentation*>(presentation));
  EXPECT_EQ(Slides().size(), 1u);
  EXPECT_EQ(qxGetParent(page, nullptr), qxNoContainer);
  EXPECT_EQ(qxDisposeObject(page), qxOK);
}

TEST_F(ContainersTest, DuplicateSlideGoesRightAfterItsSource) {
  qxObject* second = AddItem(presentation, nullptr, 0x0300);
  qxObject* copy = nullptr;
  ASSERT_EQ(qxDuplicateObject(nullptr, slide, &copy, nullptr), qxOK);
  EXPECT_EQ(Slides(), (std::vector<qxObject*>{slide, copy, second}));
  qxObject* detached = nullptr;
  ASSERT_EQ(qxCreateObject(0x0101, &detached, nullptr), qxOK);
  qxObject* loose = nullptr;
  EXPECT_EQ(qxDuplicateObject(nullptr, detached, &loose, nullptr), qxOK);
  EXPECT_EQ(qxGetParent(loose, nullptr), qxNoContainer);
  EXPECT_EQ(qxDisposeObject(loose), qxOK);
  EXPECT_EQ(qxDisposeObject(detached), qxOK);
}

TEST_F(ContainersTest, CopyOfMovieOrSoundIsRefused) {
  for (DWORD type : {0x0401u, 0x0404u}) {
    qxObject* resource = nullptr;
    ASSERT_EQ(qxCreateObject(type, &resource, nullptr), qxOK);
    qxObject* copy = nullptr;
    EXPECT_EQ(qxCopyObject(resource, &copy), qxWrongType);
    EXPECT_EQ(qxDisposeObject(resource), qxOK);
  }
}

TEST_F(ContainersTest, DeleteListDeletesMembersAndListStaysValid) {
  qxObject* list = nullptr;
  ASSERT_EQ(qxCreateObject(0xFF02, &list, nullptr), qxOK);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(qxInsertObject(list, AddItem(slide), nullptr), qxOK);
  EXPECT_EQ(qxDeleteObject(nullptr, list), qxOK);
  EXPECT_TRUE(Items(slide).empty());
  // The list no longer holds the freed members.
  EXPECT_TRUE(reinterpret_cast<qxObjectList*>(list)->pointers.empty());
  qxIterator walk{11, nullptr, 0, nullptr, nullptr, 0, 0};
  LONG count = -1;
  EXPECT_EQ(qxCountObjects(list, &walk, &count), qxOK);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(qxDisposeObject(list), qxOK);
}

TEST_F(ContainersTest, FreeingAPageDropsItsItemsFromLists) {
  qxObject* page = AddItem(presentation, nullptr, 0x0300);
  qxObject* item = AddItem(page);
  qxObject* list = nullptr;
  ASSERT_EQ(qxCreateObject(0xFF02, &list, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(list, item, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(list, page, nullptr), qxOK);
  const qxIterator walk{1, nullptr, 0, nullptr, nullptr, 0, 0};
  qxObject* live = nullptr;
  ASSERT_EQ(qxCreateList(page, &walk, &live), qxOK);
  EXPECT_EQ(qxDeleteObject(nullptr, page), qxOK);
  EXPECT_TRUE(reinterpret_cast<qxObjectList*>(list)->pointers.empty());
  EXPECT_EQ(reinterpret_cast<qxObjectList*>(live)->container, nullptr);
  EXPECT_EQ(objListFirst(reinterpret_cast<qxObjectList*>(live)), nullptr);
  EXPECT_EQ(qxDisposeObject(list), qxOK);
  EXPECT_EQ(qxDisposeObject(live), qxOK);
}

TEST_F(ContainersTest, ObjectListMembership) {
  qxObject* list = nullptr;
  ASSERT_EQ(qxCreateObject(0xFF02, &list, nullptr), qxOK);
  qxObject* a = AddItem(slide);
  qxObject* b = AddItem(slide);
  EXPECT_EQ(qxRemoveObject(list, a), qxNotMember);
  ASSERT_EQ(qxInsertObject(list, b, nullptr), qxOK);
  const qxPlacement beforeB{3, b, 0, 0, nullptr};
  ASSERT_EQ(qxInsertObject(list, a, &beforeB), qxOK);
  auto* record = reinterpret_cast<qxObjectList*>(list);
  EXPECT_EQ(record->pointers, (std::vector<qxObject*>{a, b}));
  EXPECT_EQ(record->memberType, 0x0101u);
  const qxIterator walk{1, nullptr, 0, nullptr, nullptr, 0, 0};
  qxObject* live = nullptr;
  ASSERT_EQ(qxCreateList(slide, &walk, &live), qxOK);
  EXPECT_EQ(qxInsertObject(live, a, nullptr), qxWrongType);
  const qxIterator resources{0, nullptr, 0, nullptr, nullptr, 0, 0};
  qxObject* refused = nullptr;
  EXPECT_EQ(qxCreateList(presentation, &resources, &refused), qxNotApplicable);
  EXPECT_EQ(refused, nullptr);
  EXPECT_EQ(qxDisposeObject(live), qxOK);
  EXPECT_EQ(qxDisposeObject(list), qxOK);
}

TEST_F(ContainersTest, RemovedMasterIsForgottenBySlides) {
  qxObject* master = AddItem(presentation, nullptr, 0x0301);
  auto* first = reinterpret_cast<qxPage*>(slide);
  first->master = reinterpret_cast<qxPage*>(master);
  EXPECT_EQ(qxDeleteObject(nullptr, master), qxOK);
  EXPECT_EQ(first->master, nullptr);
}

TEST_F(ContainersTest, MediaMarkersAppendAndRemove) {
  qxObject* movie = nullptr;
  ASSERT_EQ(qxAddNewObject(presentation, nullptr, 0x0401, &movie), qxOK);
  for (int i = 0; i < 2; ++i) {
    qxObject* marker = nullptr;
    ASSERT_EQ(qxCreateObject(0x0502, &marker, nullptr), qxOK);
    ASSERT_EQ(qxInsertObject(movie, marker, nullptr), qxOK);
  }
  qxMediaMarker* array = reinterpret_cast<qxMovie*>(movie)->markers;
  ASSERT_EQ(objMediaMarkerCount(array), 2);
  EXPECT_EQ(array[1].index, 1);
  EXPECT_EQ(array[2].markerByte, 0xFF);
  auto* first = reinterpret_cast<qxObject*>(&array[0]);
  EXPECT_EQ(qxDisposeObject(first), qxStillAttached);
  ASSERT_EQ(qxRemoveObject(nullptr, first), qxOK);
  EXPECT_EQ(objMediaMarkerCount(reinterpret_cast<qxMovie*>(movie)->markers), 1);
  EXPECT_EQ(qxDisposeObject(first), qxOK);
}

// A new shape shows as soon as it is made: filled and framed. A new text is
// not filled behind; the placement that only makes an object leaves the
// style as the record starts.
TEST_F(ContainersTest, NewShapesAreFilledAndFramedAndNewTextsAreNotFilled) {
  auto flags = [](qxObject* item) { return reinterpret_cast<qxItem*>(item)->style->flags & 0x3; };
  for (const DWORD kind : {1u, 2u, 3u, 5u, 11u, 13u, 33u, 60u}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(flags(AddItem(slide, nullptr, 0x0100 | kind)), 0x3);
  }
  EXPECT_EQ(flags(AddItem(slide, nullptr, 0x0108)) & 0x1, 0) << "text";
  EXPECT_EQ(flags(AddItem(slide, nullptr, 0x0109)), 0) << "picture";
  const qxPlacement makeOnly{5, nullptr, 0, 0, nullptr};
  qxObject* bare = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, &makeOnly, 0x0101, &bare), qxOK);
  EXPECT_EQ(flags(bare), 0);
  EXPECT_EQ(qxDisposeObject(bare), qxOK);
}
