/*
 * Exercises the text side of items: which role a text plays, how items are looked up by role, the
 * prompts put into empty placeholders, and how shadow and colour pass between an item's style and
 * its text instance. Tests build items on the fixture's page with AddText, whose second argument
 * is the placeholder kind, then read the result back through the text instance. Several set a
 * caret first, because the calls under test select text themselves and must put the selection
 * back.
 */
#include "model/item_text.h"

#include <gtest/gtest.h>

#include "tests/text_items_fixture.h"
#include "tests/text_seam_fake.h"

using ItemTextTest = TextItemsTest;

// The item's own placeholder kind decides first. With kind 0 the role is taken from the master
// item, so a master of kind 3 gives kRoleBody, and without a master the text is plain. A shape
// without text and a null item both have no role.
TEST_F(ItemTextTest, RolesComeFromThePlaceholderKindOrTheMasterItems) {
  qxItem* shape = AddItem(type_code::kItemClass | item_kind::kRectangle);
  qxItem* master = AddText("m", 3);
  struct Case {
    WORD kind;
    qxItem* master;
    LONG role;
  } cases[] = {{2, nullptr, kRoleTitle}, {3, nullptr, kRoleBody}, {4, nullptr, kRoleSubtitle},
               {7, nullptr, kRolePlain}, {0, nullptr, kRolePlain}, {0, master, kRoleBody}};
  for (const Case& c : cases) {
    qxItem* item = AddText("x", c.kind);
    item->masterItem = c.master;
    EXPECT_EQ(txTextRole(item), c.role) << "kind " << c.kind;
    item->masterItem = nullptr;
  }
  EXPECT_EQ(txTextRole(shape), kRoleNone);
  EXPECT_EQ(txTextRole(nullptr), kRoleNone);
}

TEST_F(ItemTextTest, ChainsCountThroughTheirLinks) {
  EXPECT_EQ(engCountChain(nullptr), 0);
  qxObject* slide = nullptr;
  ASSERT_EQ(qxAddNewObject(presentation, nullptr, type_code::kSlide, &slide), qxOK);
  // The presentation already had one slide, so adding one makes a chain of two.
  EXPECT_EQ(engCountChain(p->firstSlide), 2);
}

// txFirstTitleItem answers the item of placeholder kind 3 and txFirstBodyItem the one of kind 2.
// Given an item instead of a page, the search starts after that item: from plain it reaches body,
// from body it finds nothing.
TEST_F(ItemTextTest, TitleAndBodyLookupsFollowTheirRoles) {
  qxItem* plain = AddText("p");
  qxItem* title = AddText("t", 2);
  qxItem* body = AddText("b", 3);
  EXPECT_EQ(txFirstTitleItem(page, nullptr), body);
  EXPECT_EQ(txFirstTitleItem(nullptr, plain), body);
  EXPECT_EQ(txFirstTitleItem(nullptr, body), nullptr);
  EXPECT_EQ(txFirstBodyItem(page), title);
}

// A title prompt narrows to the bare name and then to "Title" as the frame narrows.
TEST_F(ItemTextTest, TitlePromptsFallBackToShorterNames) {
  struct Case {
    LONG width;
    BOOL titleMaster;
    const char* text;
    LONG style;
  } cases[] = {{400, FALSE, "Type Slide Title Here", 4},
               {100, FALSE, "Slide Title", 4},
               {60, FALSE, "Title", 4},
               {400, TRUE, "Type Presentation Title Here", 2}};
  for (const Case& c : cases) {
    qxItem* item = AddText("old", 2);
    // The frame is set before the prompt is made because its width picks the wording: 400 takes
    // the full sentence, 100 the bare name and 60 the single word.
    item->frame.unscaled = {0, 0, c.width, 40};
    ASSERT_EQ(txMakePlaceholderPrompt(item, nullptr, c.titleMaster), 1);
    EXPECT_EQ(Chars(item), c.text) << c.width;
    EXPECT_EQ(ParagraphStyle(item, 0), c.style);
  }
  qxItem* subtitle = AddText("", 4);
  subtitle->frame.unscaled = {0, 0, 100, 40};
  ASSERT_EQ(txMakePlaceholderPrompt(subtitle, nullptr, FALSE), 1);
  EXPECT_EQ(Chars(subtitle), "Subtitle");
  EXPECT_EQ(ParagraphStyle(subtitle, 0), 3);
}

TEST_F(ItemTextTest, BodyPromptsListFiveBulletLevels) {
  qxItem* item = AddText("", 3);
  // Counted once the item already has an instance, so replacing that instance must leave the
  // number unchanged.
  const LONG before = LiveInstances();
  ASSERT_EQ(txMakePlaceholderPrompt(item, nullptr, FALSE), 1);
  EXPECT_EQ(LiveInstances(), before) << "the old instance is freed with its record";
  EXPECT_EQ(Chars(item), "Body Text\nBullet 1\nBullet 2\nBullet 3\nBullet 4\nBullet 5");
  ASSERT_EQ(Paragraphs(item), 6);
  // The heading line takes style 5 and the five bullets take 6 to 10, one style per level.
  for (LONG i = 0; i < 6; ++i) EXPECT_EQ(ParagraphStyle(item, i), 5 + i);
  EXPECT_EQ(Text(item)->scaleX, p->scale.scaleX);

  EXPECT_EQ(txMakePlaceholderPrompt(AddText("x"), nullptr, FALSE), 0) << "not a placeholder";
  EXPECT_EQ(txMakePlaceholderPrompt(nullptr, nullptr, FALSE), 0);
}

TEST_F(ItemTextTest, ShadowsFollowTheStyleAndTheStyleFollowsTheText) {
  qxItem* item = AddText("abcd");
  qxObject* instance = item->text->instance;
  txSetSelection(instance, 2, 2, 1);
  item->style->flags |= kStyleShadowBit;
  // A last argument of 1 carries the style's shadow to the text, and 0 further down carries the
  // text's shadow back to the style. The whole text is changed although only a caret at 2 is set.
  txSyncShadow(item->style, instance, 1);
  for (LONG i = 1; i <= 4; ++i) EXPECT_EQ(FormatAt(item, i).attrs & kTextShadowAttr, kTextShadowAttr) << i;
  LONG start = 0, end = 0;
  EXPECT_TRUE(txGetSelection(instance, &start, &end));
  EXPECT_EQ(start, 2) << "the selection is restored";
  EXPECT_EQ(end, 2);

  txSetRunAttr(instance, 0, kTextShadowAttr);  // mixed: the style keeps its shadow
  // Seeded with a value the sync would not leave, so the 1 read below must have been written by
  // the sync.
  item->style->groups[3].unset = -32000;
  txSyncShadow(item->style, instance, 0);
  EXPECT_NE(item->style->flags & kStyleShadowBit, 0);
  EXPECT_EQ(item->style->groups[3].value, 910);
  EXPECT_EQ(item->style->groups[3].unset, 1);

  // With the attribute cleared from every character the text is no longer mixed, and only then
  // does the style lose its shadow.
  txSelectAll(instance);
  txSetRunAttr(instance, 0, kTextShadowAttr);
  txSyncShadow(item->style, instance, 0);
  EXPECT_EQ(item->style->flags & kStyleShadowBit, 0);
}

TEST_F(ItemTextTest, TextColoursGoIntoTheTableAndOntoTheText) {
  qxItem* item = AddText("abc");
  qxObject* instance = item->text->instance;
  txSetSelection(instance, 1, 1, 1);
  const qxColor red{255, 0, 0, 0};
  const LONG index = txSetTextColor(instance, &red, 0);
  COLORREF rgb = 0;
  LONG link = 0;
  ASSERT_TRUE(txColorTableEntry(instance, index, &rgb, &link));
  EXPECT_EQ(rgb, RGB(255, 0, 0));
  // Character positions count from 1, so the three letters of "abc" are 1 to 3.
  for (LONG i = 1; i <= 3; ++i) EXPECT_EQ(FormatAt(item, i).color, index) << "the whole text when not edited";
  LONG start = 0, end = 0;
  EXPECT_TRUE(txGetSelection(instance, &start, &end));
  EXPECT_EQ(end, 1);

  const qxColor blue{0, 0, 255, 3};
  const LONG blueIndex = txSetTextColor(instance, &blue, 2);
  EXPECT_GE(blueIndex, 0);
  EXPECT_NE(blueIndex, index);
  EXPECT_EQ(FormatAt(item, 2).color, index) << "flag 2 only adds to the table";
  EXPECT_EQ(txSetTextColor(nullptr, &blue, 0), -1);
  EXPECT_EQ(txSetTextColor(instance, &blue, 1), -1) << "no linked child";

  qxColor out{};
  EXPECT_EQ(txGetColorEntry(instance, blueIndex, &out, nullptr), RGB(0, 0, 255));
  EXPECT_EQ(out.link, 3);
  // An index beyond the table answers 0 and also clears the colour passed in, so the blue left
  // there by the call before is gone.
  EXPECT_EQ(txGetColorEntry(instance, 999, &out, nullptr), 0u);
  EXPECT_EQ(out.blue, 0);

  qxColorScheme scheme{};
  scheme.count = 24;
  // A link counts scheme colours from 1, so link 3 of the blue entry reads colors[2]. The resolved
  // colour is therefore 10, 20, 30 and not the blue stored in the table.
  scheme.colors[2] = {10, 20, 30, 3};
  page->scheme = &scheme;
  EXPECT_EQ(clrResolveItemColor(item, instance, blueIndex, &out), static_cast<COLORREF>(10 | 20 << 8 | 30 << 16));
  // The scheme is a local variable, so the page must not keep its address after the test.
  page->scheme = nullptr;
}

TEST_F(ItemTextTest, TheColourBehindIsTheShapeUnderneathOrTheBackground) {
  qxItem* shape = AddItem(type_code::kItemClass | item_kind::kRectangle);
  qxItem* item = AddText("x");
  // The shape is added first and so lies under the text. Equal frames count as covered, while a
  // right edge of 90 against 100 leaves part of the text outside and the shape no longer
  // qualifies. The call then returns FALSE and gives white.
  shape->frame.unscaled = item->frame.unscaled = {10, 10, 100, 50};
  shape->style->flags |= 0x01;
  shape->style->colors[0] = {1, 2, 3, 0};
  qxColor out{};
  EXPECT_TRUE(objColorBehindItem(item, &out));
  EXPECT_EQ(out.blue, 3);
  shape->frame.unscaled.right = 90;
  EXPECT_FALSE(objColorBehindItem(item, &out)) << "no background item";
  EXPECT_EQ(out.red, 255);
  shape->style->fillPattern = 2;
  shape->frame.unscaled.right = 100;
  EXPECT_FALSE(objColorBehindItem(item, &out)) << "a pattern fill";
}

TEST_F(ItemTextTest, ResettingDefaultsLeavesOneColourAndOneTab) {
  qxItem* item = AddText("abc");
  // Grown to at least two entries first, so that ending with one proves that the reset removed
  // something.
  std::vector<tx::ColorEntry>& colours = Text(item)->ownColors;
  while (colours.size() < 2) colours.push_back({RGB(1, 2, 3), 0});
  txResetDefaults(item->text->instance);
  EXPECT_EQ(colours.size(), 1u);
  const std::vector<txTabStop> tabs = txGetTabs(item->text->instance);
  ASSERT_EQ(tabs.size(), 1u);
  EXPECT_EQ(tabs[0].position, 0x4000);
  EXPECT_EQ(tabs[0].kind, 129);
  EXPECT_EQ(tabs[0].leader, 32);
}

// The background, which the text engine keeps no record of, is seen by the stand-in.
TEST_F(ItemTextTest, ResettingDefaultsMakesTheBackgroundWhite) {
  FakeTextSeam seam;
  qxItem* item = AddText("abc");
  txResetDefaults(item->text->instance);
  EXPECT_EQ(seam.backgrounds[item->text->instance], 0xFFFFFFu);
}
