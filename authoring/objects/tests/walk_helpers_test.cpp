// Walks over lists and pages: members, shared kinds, kind matches, text
// overrides and lock bits, and the walk kinds the helpers choose.
#include "objects/walk_helpers.h"

#include "engine_fixture.h"

#include <qnden50/editing.h>

namespace {

using WalkHelpersTest = EngineFixture;

TEST_F(WalkHelpersTest, ANullListIsEmptyButCountsAsOne) {
  EXPECT_EQ(CountMembers(nullptr), 1);
  EXPECT_TRUE(HasNoMembers(nullptr));
  EXPECT_FALSE(HasSeveralMembers(nullptr));
  EXPECT_EQ(IsSameKindMembers(nullptr), 0u);
}

TEST_F(WalkHelpersTest, MembersOfListsOfNoneOneAndTwo) {
  qxObject* a = addItem(qxKindRectangle);
  qxObject* b = addItem(qxKindEllipse);
  struct Case {
    qxObject* list;
    LONG count;
    BOOL none;
    BOOL several;
  };
  const Case cases[] = {{listOf({}), 0, TRUE, FALSE}, {listOf({a}), 1, FALSE, FALSE}, {listOf({a, b}), 2, FALSE, TRUE}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.count);
    EXPECT_EQ(CountMembers(test.list), test.count);
    EXPECT_EQ(HasNoMembers(test.list), test.none);
    EXPECT_EQ(HasSeveralMembers(test.list), test.several);
  }
  EXPECT_TRUE(HasNoMembers(slide)) << "an object that is no list has no members";
  EXPECT_TRUE(IsMember(cases[2].list, b));
  EXPECT_FALSE(IsMember(cases[1].list, b));
  bxCIterator walk;
  qxObject* last = nullptr;
  EXPECT_EQ(FindLastMember(cases[2].list, &walk, &last), qxOK);
  EXPECT_EQ(last, b);
}

TEST_F(WalkHelpersTest, NextMemberFromStepsThroughAContainer) {
  qxObject* a = addItem(qxKindRectangle);
  qxObject* b = addItem(qxKindEllipse);
  qxObject* c = addItem(qxKindLine);
  bxCIterator walk;
  qxObject* member = nullptr;
  std::vector<qxObject*> seen;
  for (LONG status = FindFirstMember(listOf({a, b, c}), &walk, &member); status == qxOK;
       status = FindNextMemberFrom(member, &walk, &member))
    seen.push_back(member);
  EXPECT_EQ(seen, (std::vector<qxObject*>{a, b, c}));
  EXPECT_NE(FindNextMemberFrom(c, &walk, &member), qxOK) << "nothing after the last";
  EXPECT_EQ(member, nullptr);
}

TEST_F(WalkHelpersTest, SharedKindsOfMembers) {
  qxObject* master = nullptr;
  ASSERT_EQ(qxAddNewObject(presentation, nullptr, qxTypeMaster, &master), qxOK);
  qxObject* rectangle = addItem(qxKindRectangle);
  qxObject* rectangle2 = addItem(qxKindRectangle);
  qxObject* ellipse = addItem(qxKindEllipse);
  struct Case {
    const char* label;
    qxObject* list;
    DWORD shared;
    qxObject* first;
  };
  const Case cases[] = {
      {"slide and master", listOf({slide, master}), 0x0300, slide},
      {"two rectangles", listOf({rectangle, rectangle2}), qxItemType(qxKindRectangle), rectangle},
      {"rectangle and ellipse", listOf({ellipse, rectangle}), 0x0100, ellipse},
      {"item and slide", listOf({rectangle, slide}), 0, rectangle},
      {"empty", listOf({}), 0, nullptr},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(IsSameKindMembers(test.list), test.shared) << test.label;
    // The same walk names the first member, also where the kinds differ.
    qxObject* first = slide;
    EXPECT_EQ(IsSameKindMembers(test.list, &first), test.shared) << test.label;
    EXPECT_EQ(first, test.first) << test.label;
  }
}

TEST_F(WalkHelpersTest, KindMatchesCountEveryMemberAgainstEveryEntry) {
  qxObject* list = listOf({addItem(qxKindRectangle), addItem(qxKindEllipse), addItem(qxKindRectangle)});
  const DWORD types[] = {qxItemType(qxKindRectangle), 0x0100};
  const BOOL classes[] = {FALSE, TRUE};
  struct Case {
    const BOOL* switches;
    int needed;
    BOOL expected;
  };
  // Rectangles match entry 0 twice; with class switches entry 1 matches all three members.
  const Case cases[] = {{nullptr, 2, TRUE}, {nullptr, 3, FALSE}, {classes, 5, TRUE}, {classes, 6, FALSE}, {nullptr, 0, TRUE}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.needed);
    EXPECT_EQ(CountKindMatches(list, types, test.switches, 2, test.needed), test.expected);
  }
}

TEST_F(WalkHelpersTest, AFormatOverrideNeedsTextInEveryMember) {
  qxObject* text1 = addItem(qxKindText);
  qxObject* text2 = addItem(qxKindText);
  qxObject* shape = addItem(qxKindRectangle);
  EXPECT_TRUE(HasFormatOverride(listOf({text1, text2})));
  EXPECT_FALSE(HasFormatOverride(listOf({text1, shape})));
  EXPECT_FALSE(HasFormatOverride(listOf({})));
  EXPECT_FALSE(HasFormatOverride(nullptr));
}

TEST_F(WalkHelpersTest, LockBitsOfItemsAndListsOfThem) {
  qxObject* shape = addItem(qxKindRectangle);
  qxObject* sound = addItem(qxKindSound);
  EXPECT_EQ(GetLockFlags(shape), 0);
  EXPECT_EQ(GetLockFlags(sound), 0x3C) << "sound icons are locked in place and size";
  EXPECT_EQ(GetLockFlags(listOf({shape, sound})), 0x3C);
  EXPECT_EQ(GetLockFlags(presentation), 0);
}

TEST_F(WalkHelpersTest, ModeOneWalksKeepATopLevelWalk) {
  qxObject* first = addItem(qxKindRectangle);
  qxObject* second = addItem(qxKindEllipse);
  qxObject* group = nullptr;
  ASSERT_EQ(qxGroupObjects(listOf({first, second}), &group), qxOK);
  qxObject* third = addItem(qxKindText);

  bxCIterator all;
  qxObject* found = nullptr;
  ASSERT_EQ(FindFirstMode1Object(slide, &all, &found), qxOK);
  EXPECT_EQ(all.kind, qxWalkAllItems);
  LONG count = 0;
  EXPECT_EQ(CountWalkObjects(slide, qxWalkAllItems, &all, &count), qxOK);
  EXPECT_EQ(count, 4);

  bxCIterator top;
  top.kind = qxWalkTopItems;
  ASSERT_EQ(FindLastMode1Object(slide, &top, &found), qxOK);
  EXPECT_EQ(top.kind, qxWalkTopItems);
  EXPECT_EQ(found, third);
  qxObject* list = nullptr;
  ASSERT_EQ(CreateMode1List(slide, &top, &list), qxOK);
  detached.push_back(list);
  EXPECT_EQ(CountMembers(list), 2);

  EXPECT_TRUE(HasAtLeastObjects(slide, qxWalkAllItems, 4));
  EXPECT_FALSE(HasAtLeastObjects(slide, qxWalkTopItems, 3));
  EXPECT_FALSE(HasAtLeastObjects(nullptr, qxWalkTopItems, 0));
}

TEST_F(WalkHelpersTest, AWalkOfOneTypeYieldsOnlyThatType) {
  qxObject* picture = nullptr;
  qxObject* sound = nullptr;
  ASSERT_EQ(qxCreateObject(qxTypePicture, &picture, nullptr), qxOK);
  ASSERT_EQ(qxCreateObject(qxTypeSound, &sound, nullptr), qxOK);
  const qxPlacement last{qxPlaceLast, nullptr, 0, 0, nullptr};
  ASSERT_EQ(qxInsertObject(presentation, picture, &last), qxOK);
  ASSERT_EQ(qxInsertObject(presentation, sound, &last), qxOK);

  bxCIterator walk;
  qxObject* found = nullptr;
  ASSERT_EQ(FindFirstOfType(presentation, &walk, qxTypeSound, &found), qxOK);
  EXPECT_EQ(found, sound);
  ASSERT_EQ(qxGetNext(&walk, &found), qxOK);
  EXPECT_EQ(found, nullptr);
  walk.Reset();
  EXPECT_EQ(walk.filter, nullptr);
  EXPECT_EQ(walk.kind, qxWalkList);
  EXPECT_NE(FindFirstOfType(slide, &walk, qxTypeSound, &found), qxOK) << "pages have no resources";
}

}  // namespace
