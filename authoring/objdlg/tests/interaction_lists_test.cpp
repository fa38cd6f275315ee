// The Object Interaction dialog's lists over the real engine: a page of
// named, unnamed and picture items, and a sound item left out; the slides
// by number and name.
#include "objdlg/interaction_lists.h"

#include <qnden50/editing.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace interaction_lists_test {
namespace {

class InteractionListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation, nullptr), qxOK);
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    ASSERT_EQ(qxGetFirst(presentation, &walk, &slide), qxOK);
  }
  void TearDown() override { EXPECT_EQ(qxDisposeObject(presentation), qxOK); }
  qxObject* Add(qxItemKind kind) {
    qxObject* item = nullptr;
    EXPECT_EQ(qxAddNewObject(slide, nullptr, qxItemType(kind), &item), qxOK);
    return item;
  }
  void Name(qxObject* object, const char* name) {
    qxNameAttrs attrs{};
    attrs.nameState = qxStateValid;
    attrs.name = name;
    ASSERT_EQ(qxSetObjectName(object, &attrs), qxOK);
  }
  std::vector<std::string> Texts(const std::vector<bxComboEntry>& entries) {
    std::vector<std::string> texts;
    for (const bxComboEntry& e : entries) texts.emplace_back(static_cast<LPCSTR>(e.text));
    return texts;
  }
  qxObject* presentation = nullptr;
  qxObject* slide = nullptr;
};

TEST_F(InteractionListsTest, ItemsShowTheirNamesKindsResourcesAndCountsInPageOrder) {
  qxObject* logo = Add(qxKindRectangle);
  Name(logo, "Logo");
  Add(qxKindRectangle);
  Add(qxKindSound);
  qxObject* picture = Add(qxKindPicture);
  qxObject* resource = nullptr;
  ASSERT_EQ(qxCreateObject(qxTypePicture, &resource, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(presentation, resource, nullptr), qxOK);
  Name(resource, "Photo");
  ASSERT_EQ(qxSetLinkedObject(picture, resource, nullptr), qxOK);
  Add(qxKindRectangle);
  const std::vector<bxComboEntry> entries = ObjectComboEntries(slide);
  EXPECT_EQ(Texts(entries), (std::vector<std::string>{"Logo (Rectangle)", "Rectangle 1", "Photo (Picture)", "Rectangle 2"}));
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].object, logo);
  EXPECT_EQ(entries[2].object, picture);
}

TEST_F(InteractionListsTest, SlidesAreNumberedAndAPageWithoutMarkersListsNone) {
  Name(slide, "Opening");
  const std::vector<bxComboEntry> slides = SlideOrMarkerEntries(presentation, TRUE);
  ASSERT_FALSE(slides.empty());
  EXPECT_EQ(Texts(slides).front(), "1.  Opening");
  EXPECT_EQ(slides.front().object, slide);
  EXPECT_TRUE(SlideOrMarkerEntries(presentation, FALSE).empty());
}

}  // namespace
}  // namespace interaction_lists_test
