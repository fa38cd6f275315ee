#include "objects/load_fixup.h"

#include <gtest/gtest.h>

#include "ole/ole.h"
#include "tests/text_items_fixture.h"

namespace {

class LoadFixupTest : public TextItemsTest {
 protected:
  qxPage* AddPage(DWORD type) {
    qxObject* added = nullptr;
    EXPECT_EQ(qxAddNewObject(presentation, nullptr, type, &added), qxOK);
    return reinterpret_cast<qxPage*>(added);
  }
  static LONG Count(const qxPage* page, BYTE kind) {
    LONG n = 0;
    for (const qxItem* item = page->firstItem; item != nullptr; item = item->next) {
      n += (item->type & 0xFF) == kind ? 1 : 0;
    }
    return n;
  }
  static BYTE Kind(const qxItem* item) { return static_cast<BYTE>(item->type & 0xFF); }
};

TEST_F(LoadFixupTest, OleItemsWithoutTheirDataBecomePictures) {
  qxItem* empty = AddItem(type_code::kItemClass | item_kind::kOle);
  if (empty->oleRecord == nullptr) {
    ASSERT_NE(objNewOleRecord(empty), nullptr);
  }
  spFixupLoaded(p, nullptr);
  EXPECT_EQ(Kind(empty), item_kind::kPicture);
  EXPECT_EQ(empty->oleRecord, nullptr);
}

// Repeat -2 reaches the next two slides; -5 stops where the slides run out.
TEST_F(LoadFixupTest, SoundsAcrossSlidesAreCopiedOntoTheFollowingSlides) {
  qxPage* second = AddPage(type_code::kSlide);
  qxPage* third = AddPage(type_code::kSlide);
  qxPage* fourth = AddPage(type_code::kSlide);
  qxItem* sound = AddItem(type_code::kItemClass | item_kind::kSound);
  sound->file.soundValue = -2;
  qxItem* late = AddItem(type_code::kItemClass | item_kind::kSound, third);
  late->file.soundValue = -5;
  spFixupLoaded(p, nullptr);
  EXPECT_EQ(sound->file.soundValue, 1);
  EXPECT_EQ(late->file.soundValue, 1);
  EXPECT_EQ(Count(page, item_kind::kSound), 1);
  EXPECT_EQ(Count(second, item_kind::kSound), 1);
  EXPECT_EQ(Count(third, item_kind::kSound), 2);
  EXPECT_EQ(Count(fourth, item_kind::kSound), 1);
  EXPECT_EQ(third->lastItem->page, third);
  EXPECT_EQ(third->lastItem->file.soundValue, 1);
}

TEST_F(LoadFixupTest, PlaceholderKindsStayOnlyOnMastersWhoseEmptyPlaceholdersGetPrompts) {
  qxPage* master = AddPage(type_code::kMaster);
  qxItem* onSlide = AddText("Agenda", 3);
  qxItem* title = AddItem(type_code::kItemClass | item_kind::kText, master);
  title->placeholderKind = 2;
  title->frame.unscaled = {0, 0, 400, 40};
  qxItem* body = AddText("kept", 3);
  objUnlinkItem(body, FALSE);
  objLinkItem(master, body, kInsertLast, nullptr);
  body->page = master;
  spFixupLoaded(p, nullptr);
  EXPECT_EQ(onSlide->placeholderKind, 0);
  EXPECT_EQ(Text(onSlide)->text, "Agenda");
  EXPECT_EQ(title->placeholderKind, 2);
  EXPECT_EQ(Text(title)->text, "Type Slide Title Here");
  EXPECT_EQ(Text(body)->text, "kept");
}

// An older file's slide without its master's title gets one holding a blank;
// a slide that has one keeps it alone, and an ordinary load adds none.
TEST_F(LoadFixupTest, OlderSlidesGetTheirMastersTitle) {
  qxPage* master = AddPage(type_code::kMaster);
  qxItem* title = AddItem(type_code::kItemClass | item_kind::kText, master);
  title->placeholderKind = 2;
  Text(title)->text = "Type Slide Title Here";
  Text(title)->chars.assign(Text(title)->text.size(), FakeCharFormat{});
  qxPage* second = AddPage(type_code::kSlide);
  page->master = second->master = master;
  qxItem* own = AddItem(type_code::kItemClass | item_kind::kText, second);
  own->masterItem = title;

  spConvertPresentation(p, FALSE, FALSE);
  EXPECT_EQ(Count(page, item_kind::kText), 0);

  spConvertPresentation(p, TRUE, FALSE);
  ASSERT_EQ(Count(page, item_kind::kText), 1);
  EXPECT_EQ(page->firstItem->masterItem, title);
  EXPECT_EQ(page->firstItem->placeholderKind, 0);
  EXPECT_EQ(Text(page->firstItem)->text, " ");
  EXPECT_EQ(Count(second, item_kind::kText), 1);
  EXPECT_EQ(p->fitToScreen, 0);
}

TEST_F(LoadFixupTest, OlderStylesAreNormalisedByKind) {
  struct Case {
    DWORD kind;
    WORD flags;
  } cases[] = {{item_kind::kText, 0x04}, {item_kind::kPicture, 0x01}, {item_kind::kActor, 0x05},
               {item_kind::kRectangle, 0x06}, {item_kind::kSound, 0x00}};
  std::vector<qxItem*> items;
  for (const Case& c : cases) {
    items.push_back(AddItem(type_code::kItemClass | c.kind));
    items.back()->style->flags = 0x06;
  }
  spConvertPresentation(p, TRUE, FALSE);
  for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->style->flags, cases[i].flags) << cases[i].kind;
}

TEST_F(LoadFixupTest, MembersWithInteractionsMakeTheirGroupsActive) {
  qxItem* group = AddItem(type_code::kItemClass | item_kind::kGroup);
  qxItem* plain = AddItem(type_code::kItemClass | item_kind::kGroup);
  qxItem* member = AddItem(type_code::kItemClass | item_kind::kRectangle);
  objUnlinkItem(member, FALSE);
  if (group->groupContents == nullptr) group->groupContents = objNewSlide();
  objLinkItem(group->groupContents, member, kInsertLast, nullptr);
  member->parent = group;
  member->page = page;
  member->interaction = objNewInteraction();
  qxPage* second = AddPage(type_code::kSlide);
  spFixupLoaded(p, second);
  EXPECT_EQ(Kind(group), item_kind::kGroup);
  spFixupLoaded(p, page);
  EXPECT_EQ(Kind(group), item_kind::kGroup2);
  EXPECT_EQ(Kind(plain), item_kind::kGroup);
}

}  // namespace
