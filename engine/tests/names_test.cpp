/*
 * Checks how objects get and report names, through qxGetObjectName and qxSetObjectName. The
 * fixture makes a new presentation for each test and keeps it as both a plain object and a typed
 * pointer, so tests can reach the first slide directly. Get requests every field at once, while
 * Set offers just a name. In the state fields checked here, the low byte is 1 for a usable value,
 * 2 for values that differ over a list and 3 where a name does not apply.
 */
#include <gtest/gtest.h>

#include <qnden50/properties.h>

#include <string>

#include "model/model.h"
#include "objects/object_list.h"
#include "tests/fakes.h"

namespace {

class NamesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(qxCreateObject(type_code::kPresentation, &presentation, nullptr), qxOK);
    p = reinterpret_cast<qxPresentation*>(presentation);
  }
  void TearDown() override {
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    EngineTest::TearDown();
  }
  qxObject* AddItem(BYTE kind) {
    qxObject* item = nullptr;
    // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
    // function that returns one.
    EXPECT_EQ(qxAddNewObject(reinterpret_cast<qxObject*>(p->firstSlide), nullptr, type_code::kItemClass | kind, &item),
              qxOK);
    return item;
  }
  static qxNameAttrs Get(qxObject* object) {
    qxNameAttrs a{};
    a.all = 1;
    EXPECT_EQ(qxGetObjectName(object, &a), qxOK);
    return a;
  }
  // The result code is handed back unchecked, so a test can also expect a refusal, as the data
  // pair's qxWrongType below.
  static LONG Set(qxObject* object, const char* name) {
    qxNameAttrs a{};
    a.nameState = 1;
    a.name = name;
    return qxSetObjectName(object, &a);
  }

  qxObject* presentation = nullptr;
  qxPresentation* p = nullptr;
};

TEST_F(NamesTest, ItemsWithoutANameShowTheirKind) {
  qxObject* item = AddItem(item_kind::kRectangle);
  qxNameAttrs a = Get(item);
  EXPECT_EQ(std::string(a.name), "Rectangle");
  // The flag beside the 1 tells a name borrowed from the kind from one that was given.
  EXPECT_EQ(a.nameState, kNameDefault | 1);
  EXPECT_EQ(std::string(a.kindName), "Rectangle");
  // Cleared so that the check below sees exactly one update, the one from the rename.
  views.updates.clear();
  ASSERT_EQ(Set(item, "Logo"), qxOK);
  a = Get(item);
  EXPECT_EQ(std::string(a.name), "Logo");
  EXPECT_EQ(a.nameState, 1);
  EXPECT_EQ(std::string(a.kindName), "Rectangle") << "a named item keeps its kind name";
  EXPECT_EQ(views.updates, std::vector<const qxObject*>{item});
  // An empty name takes the given one away, and the item falls back to its kind.
  ASSERT_EQ(Set(item, ""), qxOK);
  EXPECT_EQ(Get(item).nameState, kNameDefault | 1);
}

TEST_F(NamesTest, DifferentNamesOverAListAreMixed) {
  qxObject* a = AddItem(item_kind::kRectangle);
  qxObject* b = AddItem(item_kind::kRectangle);
  ASSERT_EQ(Set(a, "A"), qxOK);
  ASSERT_EQ(Set(b, "B"), qxOK);
  qxObjectList* list = objListNew();
  list->memberType = type_code::kItemClass;
  objListAddTail(list, a);
  objListAddTail(list, b);
  qxNameAttrs r = Get(reinterpret_cast<qxObject*>(list));
  // The state is masked to its low byte, so flags above it do not matter. "A" and "B" give 2 with
  // an empty name, while two rectangles agree on their kind and give 1.
  EXPECT_EQ(r.nameState & 0xFF, 2);
  EXPECT_TRUE(r.name.IsEmpty());
  EXPECT_EQ(r.kindState & 0xFF, 1);
  objListDestroy(list);
}

TEST_F(NamesTest, SlideNamesKeepThirtyCharactersAndTheNamedFlag) {
  auto* slide = reinterpret_cast<qxObject*>(p->firstSlide);
  ASSERT_EQ(Set(slide, "A slide name of forty characters in all!"), qxOK);
  const qxNameAttrs a = Get(slide);
  // The cut is silent: forty characters go in, thirty stay, and the set still returns qxOK.
  EXPECT_EQ(std::string(a.name), "A slide name of forty characte");
  EXPECT_EQ(a.nameState, 1);
  EXPECT_EQ(p->firstSlide->named, 1);
  EXPECT_EQ(std::string(a.kindName), "Slide");
}

TEST_F(NamesTest, KindNamesAndNamesOfOtherRecords) {
  qxObject* master = nullptr;
  ASSERT_EQ(qxAddNewObject(presentation, nullptr, type_code::kMaster, &master), qxOK);
  EXPECT_EQ(std::string(Get(master).kindName), "Master");
  EXPECT_EQ(std::string(Get(presentation).kindName), "Document");
  qxMediaResource* picture = objNewResource(type_code::kPicture);
  objAddResource(p, picture);
  auto* object = reinterpret_cast<qxObject*>(picture);
  ASSERT_EQ(Set(object, "A picture name that is longer than thirty"), qxOK);
  const qxNameAttrs a = Get(object);
  // The thirtieth character is the space after "longer"; it stays, so the cut does not trim.
  EXPECT_EQ(std::string(a.name), "A picture name that is longer ");
  EXPECT_EQ(a.nameState, 1);
  EXPECT_EQ(std::string(a.kindName), "Picture");
  // A record without a name: not applicable, and a set refuses its type.
  qxDataPair* pair = objNewDataPair();
  const qxNameAttrs none = Get(reinterpret_cast<qxObject*>(pair));
  EXPECT_EQ(none.nameState, 3);
  EXPECT_EQ(std::string(none.kindName), "Unknown");
  EXPECT_EQ(Set(reinterpret_cast<qxObject*>(pair), "x"), qxWrongType);
  // The pair was not added to the presentation, so the test frees it itself.
  objFreeDataPair(pair);
}

}  // namespace

namespace {

// The media reference of a web link is named by its address, and renaming
// it gives the interaction the new address.
TEST_F(NamesTest, AWebLinksReferenceIsNamedByItsAddress) {
  qxObject* item = AddItem(item_kind::kRectangle);
  qxActionProps action{};
  action.actionState = 1;
  action.action = 9;
  action.webAddressState = 1;
  action.webAddress = "http://example.test/a";
  ASSERT_EQ(qxSetInteraction(item, &action), qxOK);
  std::vector<qxObject*> refs;
  // A lambda without captures converts to a plain function pointer, so the vector travels through
  // the user argument instead.
  ASSERT_EQ(qxEnumReferences(
                reinterpret_cast<qxObject*>(p->firstSlide),
                [](LONG_PTR user, qxObject* object, DWORD kind) -> LONG {
                  if (kind == qxTypeMediaRef) reinterpret_cast<std::vector<qxObject*>*>(user)->push_back(object);
                  return 1;
                },
                reinterpret_cast<LONG_PTR>(&refs)),
            qxOK);
  ASSERT_EQ(refs.size(), 1u);
  qxNameAttrs a = Get(refs[0]);
  EXPECT_EQ(a.nameState, 1);
  EXPECT_EQ(std::string(a.name), "http://example.test/a");
  ASSERT_EQ(Set(refs[0], "http://example.test/b"), qxOK);
  // Read back through the item, not the reference, to show that the rename reached the interaction
  // itself.
  qxActionProps read{};
  read.all = 1;
  ASSERT_EQ(qxGetInteraction(item, &read), qxOK);
  EXPECT_EQ(std::string(read.webAddress), "http://example.test/b");
}

}  // namespace
