/*
 * Tests creating, classifying, naming and disposing of model records. Most tests go through the
 * public object calls, which take a numeric type code and return a status, and then cast the
 * result to its record type to look at the fields. Others call the internal constructors directly,
 * which skip some of the setup the public calls do. An object inserted into a presentation is
 * disposed of with it, so tests dispose of the container alone.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "model/alloc.h"
#include "model/model.h"
#include "objects/object_list.h"
#include "tests/fakes.h"

namespace {

// Returns null when creation fails, after recording a failure that does not stop the test.
qxObject* Make(DWORD type) {
  qxObject* object = nullptr;
  EXPECT_EQ(qxCreateObject(type, &object, nullptr), qxOK) << std::hex << type;
  return object;
}

}  // namespace

class RecordsTest : public EngineTest {};

TEST_F(RecordsTest, ObjectClassOfTypesListsAndNull) {
  const struct {
    DWORD type;
    DWORD objectClass;
  } cases[] = {{0x0101, 0x0100}, {0x0148, 0x0100}, {0x0200, 0x0200}, {0x0300, 0x0300}, {0x0303, 0x0300},
               {0x0403, 0x0400}, {0x0501, 0x0500}, {0xFF04, 0xFF00}, {0xFF02, 0xFF00}};
  // The class is the type with its low byte cleared, as in 0x0148 to 0x0100. A list of type 0xFF02
  // is the exception, since it answers for its members.
  for (const auto& c : cases) {
    qxObject* object = Make(c.type);
    DWORD objectClass = 0;
    EXPECT_EQ(qxGetObjectClass(object, &objectClass), qxOK);
    // An empty list reports its (unset) member type's class.
    EXPECT_EQ(objectClass, c.type == 0xFF02 ? 0u : c.objectClass) << std::hex << c.type;
    EXPECT_EQ(qxDisposeObject(object), qxOK);
  }
  DWORD objectClass = 0;
  EXPECT_EQ(qxGetObjectClass(nullptr, &objectClass), qxBadArgument);
}

TEST_F(RecordsTest, ListOfSlidesHasSlideClass) {
  qxObject* p = Make(0x0200);
  const qxIterator walk{7, nullptr, 0, nullptr, nullptr, 0, 0};
  qxObject* list = nullptr;
  ASSERT_EQ(qxCreateList(p, &walk, &list), qxOK);
  DWORD objectClass = 0;
  EXPECT_EQ(qxGetObjectClass(list, &objectClass), qxOK);
  // The list was filled from slides, so it reports their class and not a list class.
  EXPECT_EQ(objectClass, 0x0300u);
  EXPECT_EQ(qxDisposeObject(list), qxOK);
  EXPECT_EQ(qxDisposeObject(p), qxOK);
}

TEST_F(RecordsTest, CreateRefusesUnknownCodes) {
  // Starts as a non-null value, so the null check below proves that a refused call clears the
  // output. Codes such as 0x0504 show that a known class in the high byte is not enough.
  qxObject* object = reinterpret_cast<qxObject*>(1);
  for (DWORD code : {0xFE01u, 0x0504u, 0x0407u, 0xFF0Bu, 0x1234u}) {
    EXPECT_EQ(qxCreateObject(code, &object, nullptr), qxWrongType) << std::hex << code;
    EXPECT_EQ(object, nullptr);
  }
  EXPECT_EQ(qxCreateObject(0x0300, nullptr, nullptr), qxBadArgument);
  EXPECT_EQ(qxDisposeObject(nullptr), qxBadArgument);
}

TEST_F(RecordsTest, NewPresentationDefaults) {
  qxPresentation* p = objNewPresentation();
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p->name, "Document");
  // The internal constructor makes no slide, whereas a presentation from qxCreateObject already
  // has one.
  EXPECT_EQ(p->firstSlide, nullptr);
  EXPECT_EQ(p->lastSlide, nullptr);
  const RECT page = p->pageSetup.unscaled;
  EXPECT_EQ(page.left, 0);
  EXPECT_EQ(page.top, 0);
  EXPECT_EQ(page.right, 640);
  EXPECT_EQ(page.bottom, 480);
  EXPECT_EQ(p->scale.resolutionX, 96);
  ASSERT_NE(p->scheme, nullptr);
  const BYTE expected[24][4] = {
      {0x00, 0x00, 0x00, 0}, {0xFF, 0xFF, 0xFF, 0}, {0x99, 0x99, 0x99, 0}, {0xFF, 0xFF, 0x00, 0},
      {0x66, 0x99, 0xCC, 0}, {0xFF, 0xFF, 0xFF, 0}, {0x00, 0x00, 0x80, 0}, {0x00, 0x00, 0x00, 0},
      {0x99, 0x99, 0x99, 0}, {0x00, 0x00, 0x00, 0}, {0xFF, 0x33, 0x33, 0}, {0xCC, 0x99, 0x66, 0},
      {0x99, 0xCC, 0xCC, 0}, {0x80, 0x00, 0x80, 0}, {0x66, 0x66, 0x33, 0}, {0x66, 0xCC, 0x33, 0},
      {0xFF, 0x99, 0x00, 0}, {0x80, 0x80, 0x80, 0}, {0xFF, 0x00, 0x00, 0}, {0x00, 0x00, 0xFF, 0},
      {0x00, 0xFF, 0x00, 0}, {0xFF, 0xFF, 0x00, 0}, {0x33, 0x99, 0xFF, 0}, {0xCC, 0x33, 0x66, 0}};
  // Compares raw bytes, so the fourth byte of a colour and the order of the fields count as well.
  EXPECT_EQ(std::memcmp(p->scheme->colors, expected, sizeof expected), 0);
  EXPECT_EQ(p->scheme->count, 24);
  EXPECT_EQ(p->colors[1].red, 0xFF);
  // The presentation's own colour table is separate from the scheme: entry 3 has full blue here
  // but none in the scheme.
  EXPECT_EQ(p->colors[3].blue, 0xFF);
  objFreePresentation(p);
}

TEST_F(RecordsTest, NewItemDefaultsAndInUseMark) {
  qxItem* item = objNewItem(nullptr);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->type, 0x0101u);
  // A new item is a box two units wide and high, placed at negative coordinates outside the page.
  EXPECT_EQ(item->frame.unscaled.left, -1000);
  EXPECT_EQ(item->frame.unscaled.bottom, -998);
  EXPECT_EQ(item->bounds.unscaled.right, -998);
  EXPECT_EQ(item->exit.start, 32000);
  item->inUse = -1;
  // While the item is marked in use, freeing it only clears the mark, so the record can still be
  // read. The second call releases it.
  objFreeItem(item);
  EXPECT_EQ(item->inUse, 0);
  objFreeItem(item);
}

TEST_F(RecordsTest, UniquePictureNames) {
  qxObject* p = Make(0x0200);
  auto addPicture = [&](const char* name, const char* path) {
    qxObject* picture = Make(0x0403);
    auto* record = reinterpret_cast<qxPicture*>(picture);
    std::strcpy(record->name, name);
    std::strcpy(record->path, path);
    EXPECT_EQ(qxInsertObject(p, picture, nullptr), qxOK);
    // Read after the insert, because inserting may rename the record in place.
    return std::string(record->name);
  };
  EXPECT_EQ(addPicture("Picture", "C:\\a.bmp"), "Picture");
  EXPECT_EQ(addPicture("Picture", "C:\\a.bmp"), "Picture 1");
  EXPECT_EQ(addPicture("Picture", "C:\\a.bmp"), "Picture 2");
  // Names need to differ only among pictures with the same path, so another path keeps the plain
  // name.
  EXPECT_EQ(addPicture("Picture", "C:\\b.bmp"), "Picture");
  EXPECT_EQ(addPicture("Picture 7", "C:\\c.bmp"), "Picture 7");
  // The old number is cut off and counting restarts at 1, so this does not become "Picture 8".
  // "Picture 1" is already taken, but under a different path.
  EXPECT_EQ(addPicture("Picture 7", "C:\\c.bmp"), "Picture 1");
  EXPECT_EQ(qxDisposeObject(p), qxOK);
}

TEST_F(RecordsTest, NumberedNameCutsDigitsAndBlanks) {
  CHAR out[32];
  // Trailing blanks go first, then the digits and the blank before them, leaving "Picture" for the
  // new number.
  objMakeNumberedName(out, "Picture 12  ", 3);
  EXPECT_STREQ(out, "Picture 3");
  objMakeNumberedName(out, "An extremely long picture name here", 1);
  // A long name is shortened to make room for the number: 25 characters remain, plus " 1".
  EXPECT_STREQ(out, "An extremely long picture 1");
}

TEST_F(RecordsTest, SlidesAreNumbered) {
  qxObject* p = Make(0x0200);
  qxObject* second = nullptr;
  ASSERT_EQ(qxAddNewObject(p, nullptr, 0x0300, &second), qxOK);
  // Creating the presentation made the first slide, so the one added here is number 2.
  EXPECT_STREQ(reinterpret_cast<qxPresentation*>(p)->firstSlide->name, "Slide 1");
  EXPECT_STREQ(reinterpret_cast<qxPage*>(second)->name, "Slide 2");
  EXPECT_EQ(qxDisposeObject(p), qxOK);
}
