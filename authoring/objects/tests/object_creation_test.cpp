// Pages, notes, copies, insertions and moves made through the helpers, hit
// tests at a point, and capability masks.
#include "objects/object_creation.h"

#include "engine_fixture.h"
#include "objects/walk_helpers.h"

#include <qnden50/editing.h>
#include <qnden50/properties.h>

#include <string>
#include <vector>

namespace {

class ObjectCreationTest : public EngineFixture {
 protected:
  std::vector<qxObject*> walk(qxObject* container, LONG kind) {
    bxCIterator iterator;
    std::vector<qxObject*> found;
    qxObject* object = nullptr;
    if (FindFirstObject(container, kind, &iterator, &object) != qxOK) return found;
    for (; object; qxGetNext(&iterator, &object)) found.push_back(object);
    return found;
  }
};

TEST_F(ObjectCreationTest, PagesByPageKind) {
  struct Case {
    LONG kind;
    DWORD type;
    LONG list;
  };
  const Case cases[] = {{kPageKindSlide, qxTypeSlide, qxWalkSlides},
                        {kPageKindMaster, qxTypeMaster, qxWalkMasters},
                        {kPageKindPrintMaster, qxTypePrintMaster, qxWalkPrintMasters}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.kind);
    qxObject* page = nullptr;
    ASSERT_EQ(AddNewPage(presentation, test.kind, 2, nullptr, &page, "Added"), qxOK);
    EXPECT_EQ(TypeCodeOf(page), test.type);
    EXPECT_EQ(walk(presentation, test.list).back(), page);
    EXPECT_EQ(nameOf(page), "Added");
  }
}

TEST_F(ObjectCreationTest, AnotherPageKindMakesNothing) {
  const size_t slides = walk(presentation, qxWalkSlides).size();
  const size_t masters = walk(presentation, qxWalkMasters).size();
  for (LONG kind : {0, 5, 6, 10}) {
    qxObject* page = nullptr;
    EXPECT_EQ(AddNewPage(presentation, kind, 2, nullptr, &page, nullptr), qxNotFound) << kind;
    EXPECT_EQ(page, nullptr);
  }
  EXPECT_EQ(walk(presentation, qxWalkSlides).size(), slides);
  EXPECT_EQ(walk(presentation, qxWalkMasters).size(), masters);
}

TEST_F(ObjectCreationTest, PlacementsAndMovesOrderTheSlides) {
  qxObject* second = nullptr;
  qxObject* third = nullptr;
  ASSERT_EQ(AddNewObject(presentation, qxTypeSlide, &second), qxOK);
  ASSERT_EQ(AddNewObjectAt(presentation, qxTypeSlide, qxPlaceAtAnchor, slide, &third), qxOK);
  EXPECT_EQ(walk(presentation, qxWalkSlides), (std::vector<qxObject*>{slide, third, second}));
  ASSERT_EQ(MoveObjectAt(second, qxPlaceAtAnchor, slide), qxOK);
  EXPECT_EQ(walk(presentation, qxWalkSlides), (std::vector<qxObject*>{slide, second, third}));
  qxObject* first = nullptr;
  ASSERT_EQ(AddNewObjectPlacement(presentation, qxTypeSlide, qxPlaceFirst, &first), qxOK);
  EXPECT_EQ(walk(presentation, qxWalkSlides).front(), first);
}

TEST_F(ObjectCreationTest, InsertingDetachedItemsAndDuplicates) {
  qxObject* a = addItem(qxKindRectangle);
  qxObject* detachedItem = nullptr;
  ASSERT_EQ(qxCreateObject(qxItemType(qxKindEllipse), &detachedItem, nullptr), qxOK);
  ASSERT_EQ(InsertObjectMode2(slide, detachedItem), qxOK);
  qxObject* other = nullptr;
  ASSERT_EQ(qxCreateObject(qxItemType(qxKindText), &other, nullptr), qxOK);
  ASSERT_EQ(InsertObjectMode0(slide, other), qxOK);
  EXPECT_EQ(walk(slide, qxWalkTopItems), (std::vector<qxObject*>{a, detachedItem, other}));

  qxObject* copy = nullptr;
  ASSERT_EQ(DuplicateInto(slide, a, &copy), qxOK);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(TypeCodeOf(copy), qxItemType(qxKindRectangle));
  EXPECT_EQ(walk(slide, qxWalkTopItems).size(), 4u);
}

TEST_F(ObjectCreationTest, NotesPagesAndPictographs) {
  ASSERT_EQ(AddNotesPage(slide), qxOK);
  qxObject* notes = nullptr;
  ASSERT_EQ(qxGetLinkedObject(slide, qxTypeNotes, &notes), qxOK);
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(TypeCodeOf(notes), qxTypeNotes);

  qxObject* pictograph = nullptr;
  const LONG status = CreatePictograph(presentation, &pictograph, listOf({addItem(qxKindRectangle)}));
  ASSERT_EQ(status, qxOK);
  EXPECT_EQ(walk(presentation, qxWalkPictographs), (std::vector<qxObject*>{pictograph}));
}

TEST_F(ObjectCreationTest, MarkersAreSharedRecordsOfAPageWalkedByKindFour) {
  qxObject* first = nullptr;
  qxObject* second = nullptr;
  ASSERT_EQ(AddSharedRecord(slide, &first), qxOK);
  ASSERT_EQ(AddSharedRecord(slide, &second), qxOK);
  EXPECT_EQ(TypeCodeOf(first), qxTypeMarker);
  bxCIterator walk;
  qxObject* found = nullptr;
  ASSERT_EQ(FindFirstMode4Object(slide, &walk, &found), qxOK);
  EXPECT_EQ(found, first);
  ASSERT_EQ(GetNthMode4Object(slide, 1, &walk, &found), qxOK);
  EXPECT_EQ(found, second);
  ASSERT_EQ(GetNthMode4Object(slide, 2, &walk, &found), qxOK);
  EXPECT_EQ(found, nullptr);
}

TEST_F(ObjectCreationTest, RelatedObjectsGoIntoTheContainerUnlessTheyAreText) {
  qxObject* shape = nullptr;
  ASSERT_EQ(AddNewRelatedObject(slide, qxItemType(qxKindRectangle), qxPlaceLast, nullptr, &shape), qxOK);
  EXPECT_EQ(walk(slide, qxWalkTopItems), (std::vector<qxObject*>{shape}));
  // A text item is made in the text context the presentation relates to; the
  // context keeps no list of items, so the item comes back on its own.
  qxObject* context = nullptr;
  ASSERT_EQ(qxGetLinkedObject(presentation, 1032, &context), qxOK);
  ASSERT_NE(context, nullptr);
  qxObject* text = nullptr;
  ASSERT_EQ(AddNewRelatedObject(presentation, 0x0108, 0, nullptr, &text), qxOK);
  detached.push_back(text);
  EXPECT_EQ(TypeCodeOf(text), 0x0108u);
  qxObject* instance = nullptr;
  ASSERT_EQ(qxGetLinkedObject(text, 1031, &instance), qxOK);
  EXPECT_NE(instance, nullptr);
  EXPECT_NE(AddNewRelatedObject(slide, 0x0108, 0, nullptr, &text), qxOK) << "a page has no text context";
  EXPECT_EQ(text, nullptr);
}

TEST_F(ObjectCreationTest, HitTestsByAreaAndByPoint) {
  qxObject* port = nullptr;
  ASSERT_EQ(qxAddNewObject(presentation, nullptr, qxTypeViewPort, &port), qxOK);
  qxObject* item = addItem(qxKindRectangle);
  setFrame(item, kInch, kInch, 2 * kInch, kInch);
  qxStyleAttrs fill{};
  fill.fillKindState = fill.fillColor1State = qxStateValid;
  fill.fillKind = qxFillColors;
  fill.fillColor1 = RGB(0, 128, 128);
  ASSERT_EQ(qxSetObjectStyle(item, &fill), qxOK);
  const RECT pageRect{0, 0, 640, 480};
  // An area around everything finds the item as a list; a point in an empty corner finds nothing.
  const RECT around{-100000, -100000, 100000, 100000};
  qxObject* hits = nullptr;
  ASSERT_EQ(HitTestItemsAt(slide, port, pageRect, around, 0, &hits), qxOK);
  ASSERT_NE(hits, nullptr);
  detached.push_back(hits);
  EXPECT_TRUE(IsMember(hits, item));
  EXPECT_EQ(CountMembers(hits), 1);

  qxObject* none = nullptr;
  ASSERT_EQ(HitTestItems(slide, port, pageRect, 2, 2, 0, 0, &none, 0), qxOK);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(HitTestItems(presentation, port, pageRect, 2, 2, 0, 0, &none, 0), qxWrongType);
  // A point inside the item (one inch in at 96 pixels per inch) hits it; one just outside does not.
  const struct {
    LONG x, y;
    bool hits;
  } points[] = {{100, 100, true}, {200, 140, true}, {285, 187, true}, {80, 140, false}, {200, 200, false}};
  for (const auto& p : points) {
    qxObject* found = nullptr;
    ASSERT_EQ(HitTestItems(slide, port, pageRect, p.x, p.y, 0, 0, &found, 0), qxOK);
    EXPECT_EQ(found, p.hits ? item : nullptr) << p.x << "," << p.y;
  }
}

// Frame values given in any unit land as the same length in 16.16 inches.
TEST_F(ObjectCreationTest, GeometryTakesEveryUnit) {
  qxObject* item = addItem(qxKindRectangle);
  const struct {
    qxMeasure given;
    LONG inches;
  } cases[] = {{{qxUnitInches, 0x18000}, 0x18000},
               {{2, 1440}, kInch},
               {{2, 720}, kInch / 2},
               {{3, (1000 << 16) | 96}, kInch}};
  for (const auto& c : cases) {
    qxGeometryAttrs geometry{};
    geometry.frameStates[2] = qxStateValid;
    geometry.frame[2] = c.given;
    ASSERT_EQ(qxSetObjectGeometry(item, &geometry), qxOK);
    const qxGeometryAttrs read = frameOf(item);
    EXPECT_EQ(read.frame[2].unit, qxUnitInches);
    EXPECT_EQ(read.frame[2].value, c.inches) << c.given.unit << ":" << c.given.value;
  }
  qxGeometryAttrs unknown{};
  unknown.frameStates[2] = qxStateValid;
  unknown.frame[2] = {7, 1440};
  EXPECT_EQ(qxSetObjectGeometry(item, &unknown), qxBadArgument);
}

TEST_F(ObjectCreationTest, CapabilitiesNarrowTheMask) {
  qxObject* rectangle = addItem(qxKindRectangle);
  const DWORD all = QueryCapabilities(rectangle, 1, 0xFFFFFFFF);
  EXPECT_NE(all, 0u);
  EXPECT_TRUE(SupportsAll(rectangle, 1, all));
  EXPECT_EQ(QueryCapabilities(presentation, 1, 0xFFFFFFFF), 0u);
  EXPECT_FALSE(SupportsAll(presentation, 1, 1));
}

}  // namespace
