#include <qnden50/text.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "attributes/attr_apply.h"
#include "model/item_text.h"
#include "tests/text_items_fixture.h"

namespace {

// A get record asking for every field.
qxTextFormat AllFields() {
  qxTextFormat f{};
  f.all = 1;
  f.firstIndent = f.rightIndent = f.leftIndent = {1, 0};
  return f;
}

// A set record giving one field.
qxTextFormat Giving(qxTextFormatField field) {
  qxTextFormat f{};
  f.states[field] = 1;
  f.firstIndent = f.rightIndent = f.leftIndent = {1, 0};
  return f;
}

}  // namespace

class TextFormatTest : public FakeTextItemsTest {
 protected:
  qxObject* ListOf(std::initializer_list<qxItem*> items) {
    qxObject* list = nullptr;
    EXPECT_EQ(qxCreateObject(type_code::kObjectList, &list, nullptr), qxOK);
    for (qxItem* item : items) EXPECT_EQ(qxInsertObject(list, reinterpret_cast<qxObject*>(item), nullptr), qxOK);
    lists.push_back(list);
    return list;
  }
  void TearDown() override {
    for (qxObject* list : lists) EXPECT_EQ(qxDisposeObject(list), qxOK);
    FakeTextItemsTest::TearDown();
  }
  std::vector<qxObject*> lists;
};

TEST_F(TextFormatTest, GetReportsUniformValuesAndMixedOnes) {
  qxItem* item = AddText("ab\ncd");
  FakeTextInstance* t = Text(item);
  t->chars[0].font = 2;
  t->chars[1].font = 2;
  t->chars[3].font = 2;
  t->chars[4].font = 2;
  t->chars[2].font = 2;
  for (FakeCharFormat& c : t->chars) c.size = 24 * 16;
  t->chars[4].attrs = 0x1;
  t->paragraphs[0].values[5] = 120;
  t->paragraphs[0].alignment = 3;
  t->paragraphs[0].values[9] = 1000 * 0x10000;
  t->paragraphs[0].values[10] = 0x8000;
  t->paragraphs[1].style = 6;
  qxTextFormat f = AllFields();
  ASSERT_EQ(qxGetTextFormat(O(item), &f), qxOK);
  EXPECT_EQ(f.states[qxTfFont], 1);
  EXPECT_EQ(LONG(f.font), 2);
  EXPECT_EQ(f.states[qxTfSize], 1);
  EXPECT_EQ(LONG(f.size), 24);
  EXPECT_EQ(f.states[qxTfRunBit0], kStateMixed);
  EXPECT_EQ(LONG(f.runBit0), 0);
  EXPECT_EQ(f.states[qxTfRunBit1], 1);
  EXPECT_EQ(f.states[qxTfStyle], kStateMixed) << "two paragraph styles";
  EXPECT_EQ(LONG(f.spacing), 20);
  EXPECT_EQ(LONG(f.alignment), 1) << "attribute code 3 is alignment 1";
  EXPECT_EQ(f.rightIndent.value, 0) << "1000 inches reads 0";
  EXPECT_EQ(f.leftIndent.unit, 1);
  EXPECT_EQ(f.leftIndent.value, 0x8000);

  f = Giving(qxTfFont);
  ASSERT_EQ(qxGetTextFormat(O(item), &f), qxOK);
  EXPECT_EQ(f.states[qxTfSize], 0) << "only what was asked";
}

TEST_F(TextFormatTest, RunBitsOverAListApplyToEveryMember) {
  qxItem* a = AddText("one");
  qxItem* b = AddText("two");
  qxTextFormat f = Giving(qxTfRunBit0);
  f.runBit0 = 1;
  ASSERT_EQ(qxSetTextFormat(ListOf({a, b}), &f), qxOK);
  for (qxItem* item : {a, b})
    for (const FakeCharFormat& c : Text(item)->chars) EXPECT_EQ(c.attrs & 1, 1);

  for (FakeCharFormat& c : Text(b)->chars) c.attrs = 0;
  f = AllFields();
  ASSERT_EQ(qxGetTextFormat(ListOf({a, b}), &f), qxOK);
  EXPECT_EQ(f.states[qxTfRunBit0], kStateMixed);
  EXPECT_EQ(f.states[qxTfRunBit1], 1);
}

TEST_F(TextFormatTest, ButtonsNotesAndPlaceholdersReportNotApplicable) {
  qxItem* button = AddItem(type_code::kItemClass | item_kind::kButton);
  qxTextFormat f = AllFields();
  ASSERT_EQ(qxGetTextFormat(O(button), &f), qxOK);
  for (qxTextFormatField field : {qxTfStyle, qxTfRunBit7, qxTfRunBit6}) EXPECT_EQ(f.states[field], 3) << field;
  EXPECT_EQ(f.states[qxTfFont], 1);

  qxObject* notes = nullptr;
  ASSERT_EQ(qxAddNewObject(reinterpret_cast<qxObject*>(page), nullptr, type_code::kNotes, &notes), qxOK);
  qxItem* noteText = reinterpret_cast<qxPage*>(notes)->firstItem;
  ASSERT_NE(noteText, nullptr);
  f = AllFields();
  ASSERT_EQ(qxGetTextFormat(O(noteText), &f), qxOK);
  for (qxTextFormatField field : {qxTfValue15, qxTfSpacing, qxTfLayout, qxTfLeftIndent, qxTfBulletColor, qxTfOverrides})
    EXPECT_EQ(f.states[field], 3) << field;
  EXPECT_EQ(f.states[qxTfSize], 1);

  f = AllFields();
  ASSERT_EQ(qxGetTextFormat(O(AddText("x", 2)), &f), qxOK);
  EXPECT_TRUE(std::all_of(std::begin(f.states), std::end(f.states), [](WORD s) { return s == 3; }));

  qxItem* shape = AddItem(type_code::kItemClass | item_kind::kRectangle);
  EXPECT_EQ(qxGetTextFormat(O(shape), &f), qxWrongType) << "no text instance";
  EXPECT_EQ(qxGetTextFormat(presentation, &f), qxWrongType);
  EXPECT_EQ(qxGetTextFormat(nullptr, &f), qxBadArgument);
}

TEST_F(TextFormatTest, AnUnknownLayoutCodeGivesNotFound) {
  qxItem* item = AddText("y");
  Text(item)->layoutCode = 99;
  qxTextFormat f = AllFields();
  EXPECT_EQ(qxGetTextFormat(O(item), &f), qxNotFound);
}

TEST_F(TextFormatTest, SetAppliesValuesInTheEnginesUnits) {
  qxItem* item = AddText("abc");
  qxTextFormat f{};
  for (qxTextFormatField field : {qxTfStyle, qxTfSize, qxTfSpacing, qxTfAlignment, qxTfLayout, qxTfFirstIndent,
                                  qxTfLeftIndent, qxTfRightIndent, qxTfColor})
    f.states[field] = 1;
  f.style = 20;
  f.size = 18;
  f.spacing = 50;
  f.alignment = 2;
  f.layout = 1;
  f.firstIndent = {2, 1440};  // one inch in twips
  f.leftIndent = {1, 0x20000};
  f.rightIndent = {1, 0x8000};
  f.color = 0x000000FF;
  ASSERT_EQ(qxSetTextFormat(O(item), &f), qxOK);
  FakeTextInstance* t = Text(item);
  EXPECT_TRUE(text.Logged("style", item->text->instance, 21)) << "20 and 21 are exchanged";
  EXPECT_EQ(t->chars[0].size, 18 * 16);
  EXPECT_EQ(t->paragraphs[0].values[5], 150);
  EXPECT_EQ(t->paragraphs[0].alignment, 2);
  EXPECT_EQ(t->layoutCode, 11);
  EXPECT_EQ(t->relayouts, 1);
  EXPECT_EQ(t->paragraphs[0].values[11], 0x10000);
  EXPECT_EQ(t->paragraphs[0].values[10], 0x20000);
  EXPECT_EQ(t->paragraphs[0].values[9], -0x8000);
  ASSERT_EQ(t->colors.size(), 2u);
  EXPECT_EQ(t->colors[1].first, RGB(255, 0, 0));
  EXPECT_EQ(t->chars[2].color, 1);
}

TEST_F(TextFormatTest, ABulletSwitchedOnTwiceMovesTheIndentOnce) {
  qxItem* item = AddText("abc");
  FakeTextInstance* t = Text(item);
  qxTextFormat f = Giving(qxTfBulletOn);
  f.bulletOn = 1;
  ASSERT_EQ(qxSetTextFormat(O(item), &f), qxOK);
  EXPECT_EQ(t->paragraphs[0].values[12], 45) << "the default bullet";
  EXPECT_EQ(t->paragraphs[0].values[10], 0x4000);
  ASSERT_EQ(qxSetTextFormat(O(item), &f), qxOK);
  EXPECT_EQ(t->paragraphs[0].values[10], 0x4000);

  f.bulletOn = 0;
  ASSERT_EQ(qxSetTextFormat(O(item), &f), qxOK);
  EXPECT_EQ(t->paragraphs[0].values[12], 0);
  EXPECT_EQ(t->paragraphs[0].values[10], 0) << "the indent moves back";

  f.states[qxTfBulletText] = 1;
  f.bulletOn = 1;
  f.bulletText = "\x82\xa0";
  ASSERT_EQ(qxSetTextFormat(O(item), &f), qxOK);
  EXPECT_EQ(t->paragraphs[0].values[12], 0x82A0) << "a double-byte bullet";
  qxTextFormat g = AllFields();
  ASSERT_EQ(qxGetTextFormat(O(item), &g), qxOK);
  EXPECT_STREQ(static_cast<const char*>(g.bulletText), "\x82\xa0");
  EXPECT_EQ(LONG(g.bulletOn), 1);
}

TEST_F(TextFormatTest, ClearedOverrideBitsResetToTheStyle) {
  qxItem* item = AddText("abc");
  qxTextFormat f = Giving(qxTfOverrides);
  f.overrides = 0x7FF & ~0x2;  // size comes from the style again
  ASSERT_EQ(qxSetTextFormat(O(item), &f), qxOK);
  EXPECT_TRUE(text.Logged("clear", item->text->instance, 0x2 | 0x200));

  Text(item)->overrides = 0x8 | 0x400;
  qxTextFormat g = AllFields();
  ASSERT_EQ(qxGetTextFormat(O(item), &g), qxOK);
  EXPECT_EQ(LONG(g.overrides), 0x4 | 0x10);
}

TEST_F(TextFormatTest, ARefusedValueStopsWithEarlierOnesKept) {
  qxItem* item = AddText("abc");
  text.refuse = 6;
  qxTextFormat f{};
  f.states[qxTfSize] = f.states[qxTfValue6] = f.states[qxTfAlignment] = 1;
  f.size = 30;
  f.alignment = 3;
  EXPECT_EQ(qxSetTextFormat(O(item), &f), qxNotFound);
  EXPECT_EQ(Text(item)->chars[0].size, 30 * 16);
  EXPECT_EQ(Text(item)->paragraphs[0].alignment, 1) << "alignment comes after the refused value";
}

TEST_F(TextFormatTest, TheNotifyPortHearsOfChangesOutsideTheEditor) {
  qxItem* item = AddText("abc");
  qxTextFormat f = Giving(qxTfSize);
  f.size = 12;
  auto* port = reinterpret_cast<qxObject*>(&f);
  f.notifyPort = port;
  const size_t before = views.notices.size();
  ASSERT_EQ(qxSetTextFormat(O(item), &f), qxOK);
  ASSERT_EQ(views.notices.size(), before + 1);
  EXPECT_EQ(views.notices.back().object, O(item));
  Text(item)->window = 7;
  ASSERT_EQ(qxSetTextFormat(O(item), &f), qxOK);
  EXPECT_EQ(views.notices.size(), before + 1);
}

TEST_F(TextFormatTest, StylesOutsideOneToTenAreNotFound) {
  qxTextStyleAttrs style{};
  style.all = 1;
  for (LONG number : {0, 11}) {
    style.number = number;
    EXPECT_EQ(qxGetTextStyle(presentation, &style), qxNotFound);
  }
  const char* names[] = {"Normal", "Presentation Title", "Presentation Subtitle", "Slide Title", "Body Text",
                         "Bullet 1", "Bullet 2", "Bullet 3", "Bullet 4", "Bullet 5"};
  const LONG live = text.live();
  for (LONG number = 1; number <= 10; ++number) {
    style.number = number;
    ASSERT_EQ(qxGetTextStyle(presentation, &style), qxOK);
    EXPECT_STREQ(static_cast<const char*>(style.name), names[number - 1]);
    EXPECT_EQ(style.format.states[qxTfStyle], 1);
    EXPECT_EQ(LONG(style.format.style), number);
  }
  EXPECT_EQ(text.live(), live) << "temporary instances are destroyed";
  EXPECT_EQ(qxGetTextStyle(O(AddText("x")), &style), qxOK) << "a text item stands for its presentation";
  EXPECT_EQ(qxGetTextStyle(reinterpret_cast<qxObject*>(page), &style), qxWrongType);
}

TEST_F(TextFormatTest, SettingAStyleRedefinesItAndGrowsFramesThatNoLongerHoldTheirText) {
  qxItem* item = AddText("abc");
  item->frame.unscaled = item->frame.reference = {0, 0, 200, 16};
  qxItem* roomy = AddText("abc");
  roomy->frame.unscaled = roomy->frame.reference = {0, 0, 200, 100};
  qxTextStyleAttrs style{};
  style.number = 1;
  style.nameState = 1;
  EXPECT_EQ(qxSetTextStyle(presentation, &style), qxNotFound) << "names cannot be set";
  style.nameState = 0;
  style.formatState = 1;
  style.format.states[qxTfSize] = 1;
  style.format.size = 32;
  style.format.firstIndent = style.format.rightIndent = style.format.leftIndent = {1, 0};
  ASSERT_EQ(qxSetTextStyle(presentation, &style), qxOK);
  auto* context = FakeText::Of(p->defaultText)->context;
  EXPECT_EQ(context->styles[1].size, 32 * 16);
  EXPECT_GT(item->frame.reference.bottom - item->frame.reference.top, 16) << "the frame grew to the text";
  EXPECT_EQ(roomy->frame.reference.bottom, 100);
}

TEST_F(TextFormatTest, FontInformationComesFromTheFontTable) {
  qxItem* item = AddText("abc");
  for (FakeCharFormat& c : Text(item)->chars) c.font = 2;
  qxFontInfo info{};
  info.all = 1;
  for (LONG font : {0, 4}) {
    info.font = font;
    EXPECT_EQ(qxGetFontInfo(presentation, &info), qxNotFound);
  }
  info.font = 2;
  ASSERT_EQ(qxGetFontInfo(presentation, &info), qxOK);
  EXPECT_STREQ(static_cast<const char*>(info.name), "Times New Roman");
  EXPECT_EQ(LONG(info.useCount), 1);
  EXPECT_EQ(LONG(info.value), 22);
  EXPECT_EQ(LONG(info.fontClass), 1);
  EXPECT_EQ(LONG(info.metrics[14]), 114);
  EXPECT_FALSE(text.metricsMisaligned) << "the packed record's metrics went to the service as they lie";
  EXPECT_EQ(qxGetFontInfo(O(item), &info), qxWrongType);
  EXPECT_EQ(qxGetFontInfo(presentation, nullptr), qxBadArgument);
}

TEST_F(TextFormatTest, ReplacingAFontChangesEveryTextThatUsesIt) {
  qxItem* a = AddText("abc");
  qxItem* b = AddText("def");
  for (FakeCharFormat& c : Text(a)->chars) c.font = 1;
  ASSERT_EQ(qxReplaceFont(presentation, 1, 3), qxOK);
  EXPECT_EQ(Text(a)->chars[0].font, 3);
  EXPECT_EQ(Text(a)->relayouts, 1);
  EXPECT_EQ(Text(b)->relayouts, 0);
  EXPECT_EQ(qxReplaceFont(O(a), 1, 3), qxWrongType);
  EXPECT_EQ(qxReplaceFont(nullptr, 1, 3), qxBadArgument);
}
