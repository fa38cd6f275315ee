/*
 * Checks the calls that read and write text formats, text styles and fonts on items, lists and
 * presentations. A format record carries a state beside each field: the caller sets it to ask for
 * or give the field, and a get answers with 1 for a uniform value, kStateMixed for differing ones
 * and 3 for a field that does not apply. Tests write through one side, the public calls or the
 * text engine's tx functions, and read back through the other, so the conversion of units and
 * codes is checked in both directions. Values the engine keeps no record of come from the seam
 * object in the fixture. The last test runs on the plain engine fixture instead, with a real font
 * file.
 */
#include <qnden50/text.h>

#include <gtest/gtest.h>
#include <qndtest/private_font.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "attributes/attr_apply.h"
#include "model/upcalls.h"
#include "model/item_text.h"
#include "tests/text_items_fixture.h"
#include "tests/text_seam_fake.h"

namespace {

// A get record asking for every field.
qxTextFormat AllFields() {
  qxTextFormat f{};
  f.all = 1;
  // The unit of an indent is an input even for a get. Unit 1 is inches in 16.16 fixed point, so
  // 0x8000 is half an inch.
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

// The stand-in answers what the text engine keeps no record of (overrides,
// font classes and metrics) and refuses a value on request.
class TextFormatTest : public TextItemsTest {
 protected:
  qxObject* ListOf(std::initializer_list<qxItem*> items) {
    qxObject* list = nullptr;
    EXPECT_EQ(qxCreateObject(type_code::kObjectList, &list, nullptr), qxOK);
    for (qxItem* item : items) EXPECT_EQ(qxInsertObject(list, reinterpret_cast<qxObject*>(item), nullptr), qxOK);
    // The fixture keeps each list so that TearDown can dispose of it; a test only uses the
    // pointer.
    lists.push_back(list);
    return list;
  }
  void TearDown() override {
    // The lists refer to items of the base fixture, so they go before it is torn down.
    for (qxObject* list : lists) EXPECT_EQ(qxDisposeObject(list), qxOK);
    TextItemsTest::TearDown();
  }
  // Selects the paragraph (the caret at its start).
  static void InParagraph(const qxItem* item, LONG paragraph) {
    ASSERT_TRUE(txSelectRange(item->text->instance, paragraph, 0, paragraph, 0));
  }
  // A paragraph attribute of the paragraph (the text engine's codes).
  static LONG Attr(const qxItem* item, LONG paragraph, LONG code) {
    // Reading moves the selection to a caret in this paragraph, so a test that sets a format for
    // the whole text calls SelectAll again after using Attr.
    InParagraph(item, paragraph);
    // A read adds 0x4000 to the attribute code, while SetAttr writes with the bare code.
    return txParagraphAttr(item->text->instance, 0, code | 0x4000);
  }
  static void SetAttr(const qxItem* item, LONG paragraph, LONG value, LONG code) {
    // Like Attr, this leaves a caret in the paragraph and drops the earlier selection.
    InParagraph(item, paragraph);
    ASSERT_TRUE(txApplyCharFormat(item->text->instance, value, code));
  }
  // Selects characters `from` to `to` (the first is 1).
  static void Select(const qxItem* item, LONG from, LONG to) { txSetSelection(item->text->instance, from, to, 1); }
  static void SelectAll(const qxItem* item) { txSelectAll(item->text->instance); }
  std::vector<qxObject*> lists;
  // Tests fill its tables before a call and inspect them after it: overrides and cleared bits are
  // keyed by instance, font classes and metrics by font number, and refuse names the one code
  // whose value is turned down.
  FakeTextSeam seam;
};

TEST_F(TextFormatTest, GetReportsUniformValuesAndMixedOnes) {
  qxItem* item = AddText("ab\ncd");
  qxObject* instance = item->text->instance;
  // The style goes on before the font and size, which are then set over the whole text, so that
  // the two paragraphs differ in style but agree in font and size.
  SetParagraphStyle(item, 1, 6);
  SelectAll(item);
  ASSERT_TRUE(txSetFont(instance, 2));
  // The engine keeps sizes in sixteenths of a point: 24 * 16 = 384 is stored and 24 is read back.
  ASSERT_TRUE(txSetFontSize(instance, 24 * 16));
  // The line break counts as character 3, so character 5 is the "d". Run bit 0 is set there alone,
  // which makes that field mixed, while bit 1 stays uniform.
  Select(item, 5, 5);
  ASSERT_TRUE(txSetRunAttr(instance, 0x1, 0x1));
  for (LONG paragraph : {0, 1}) {
    // The engine holds spacing with 100 added: 120 here is reported as 20 below, and a spacing of
    // 50 set through the public call is stored as 150.
    SetAttr(item, paragraph, 120, 5);
    SetAttr(item, paragraph, 0, 3);
    SetAttr(item, paragraph, 1000 * 0x10000, 9);
    SetAttr(item, paragraph, 0x8000, 10);
  }
  // Only a caret at the first character is left, yet bit 0, which differs at character 5, is
  // reported as mixed: the get covers the whole text and not the selection.
  txSetSelection(instance, 1, 1, 0);
  qxTextFormat f = AllFields();
  ASSERT_EQ(qxGetTextFormat(O(item), &f), qxOK);
  EXPECT_EQ(f.states[qxTfFont], 1);
  EXPECT_EQ(LONG(f.font), 2);
  EXPECT_EQ(f.states[qxTfSize], 1);
  EXPECT_EQ(LONG(f.size), 24);
  EXPECT_EQ(f.states[qxTfRunBit0], kStateMixed);
  // A mixed field has no single value, so it reads 0; a caller has to look at the state first.
  EXPECT_EQ(LONG(f.runBit0), 0);
  EXPECT_EQ(f.states[qxTfRunBit1], 1);
  EXPECT_EQ(f.states[qxTfStyle], kStateMixed) << "two paragraph styles";
  EXPECT_EQ(LONG(f.spacing), 20);
  EXPECT_EQ(LONG(f.alignment), 1) << "attribute code 3 is alignment 1";
  EXPECT_EQ(f.rightIndent.value, 0) << "1000 inches reads 0";
  EXPECT_EQ(f.leftIndent.unit, 1);
  EXPECT_EQ(f.leftIndent.value, 0x8000);

  // The record is built anew, because the states from the previous get would ask for all those
  // fields again.
  f = Giving(qxTfFont);
  ASSERT_EQ(qxGetTextFormat(O(item), &f), qxOK);
  EXPECT_EQ(f.states[qxTfSize], 0) << "only what was asked";
}

TEST_F(TextFormatTest, RunBitsOverAListApplyToEveryMember) {
  qxItem* a = AddText("one");
  qxItem* b = AddText("two");
  qxTextFormat f = Giving(qxTfRunBit0);
  f.runBit0 = 1;
  // Nothing was selected in either text, and still all three characters of both take the bit.
  ASSERT_EQ(qxSetTextFormat(ListOf({a, b}), &f), qxOK);
  for (qxItem* item : {a, b})
    for (LONG position = 1; position <= 3; ++position) EXPECT_EQ(FormatAt(item, position).attrs & 1, 1);

  SelectAll(b);
  // Clears all eleven run bits in b only. Bit 0 is still set in a, so the list is mixed there; bit
  // 1 is clear in both texts and so stays uniform.
  ASSERT_TRUE(txSetRunAttr(b->text->instance, 0, 0x7FF));
  f = AllFields();
  ASSERT_EQ(qxGetTextFormat(ListOf({a, b}), &f), qxOK);
  EXPECT_EQ(f.states[qxTfRunBit0], kStateMixed);
  EXPECT_EQ(f.states[qxTfRunBit1], 1);
}

TEST_F(TextFormatTest, ButtonsNotesAndPlaceholdersReportNotApplicable) {
  qxItem* button = AddItem(type_code::kItemClass | item_kind::kButton);
  qxTextFormat f = AllFields();
  ASSERT_EQ(qxGetTextFormat(O(button), &f), qxOK);
  // State 3 means the field does not apply to this kind of item. The call still succeeds, and
  // fields that do apply, such as the font, are answered in the same record.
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
  // Here no field applies, yet the result is qxOK: a caller that checks only the return value
  // would take the fields for real values.
  ASSERT_EQ(qxGetTextFormat(O(AddText("x", 2)), &f), qxOK);
  EXPECT_TRUE(std::all_of(std::begin(f.states), std::end(f.states), [](WORD s) { return s == 3; }));

  qxItem* shape = AddItem(type_code::kItemClass | item_kind::kRectangle);
  EXPECT_EQ(qxGetTextFormat(O(shape), &f), qxWrongType) << "no text instance";
  EXPECT_EQ(qxGetTextFormat(presentation, &f), qxWrongType);
  EXPECT_EQ(qxGetTextFormat(nullptr, &f), qxBadArgument);
}

TEST_F(TextFormatTest, AnUnknownLayoutCodeGivesNotFound) {
  qxItem* item = AddText("y");
  // 99 has no public counterpart (engine code 11, for one, is layout 1), and one code that cannot
  // be translated fails the whole get.
  txSetLayoutCode(item->text->instance, 99);
  qxTextFormat f = AllFields();
  EXPECT_EQ(qxGetTextFormat(O(item), &f), qxNotFound);
}

TEST_F(TextFormatTest, SetAppliesValuesInTheEnginesUnits) {
  qxItem* item = AddText("abc");
  qxObject* instance = item->text->instance;
  SetParagraphStyle(item, 0, 7);
  const tx::Style* bullet2 = txGetStyleByNumber(p->textContext, 7);
  ASSERT_NE(bullet2, nullptr);
  // If both neighbours were the same style, the check on promote below would pass whichever way
  // the paragraph moved.
  ASSERT_NE(bullet2->promote, bullet2->demote);
  const size_t colours = Text(item)->ownColors.size();
  SelectAll(item);
  qxTextFormat f{};
  for (qxTextFormatField field : {qxTfStyle, qxTfSize, qxTfSpacing, qxTfAlignment, qxTfLayout, qxTfFirstIndent,
                                  qxTfLeftIndent, qxTfRightIndent, qxTfColor})
    f.states[field] = 1;
  // Style numbers run from 1 to 10; 20 is a relative request that moves the paragraph from its
  // current style, 7, to a neighbouring one.
  f.style = 20;
  f.size = 18;
  f.spacing = 50;
  f.alignment = 2;
  f.layout = 1;
  f.firstIndent = {2, 1440};  // one inch in twips
  f.leftIndent = {1, 0x20000};
  f.rightIndent = {1, 0x8000};
  // Red is the lowest byte, so 0x000000FF is RGB(255, 0, 0).
  f.color = 0x000000FF;
  ASSERT_EQ(qxSetTextFormat(O(item), &f), qxOK);
  EXPECT_EQ(ParagraphStyle(item, 0), bullet2->promote) << "20 and 21 are exchanged: 21 moves a level up";
  EXPECT_EQ(FormatAt(item, 1).size, 18 * 16);
  EXPECT_EQ(Attr(item, 0, 5), 150);
  EXPECT_EQ(Attr(item, 0, 1), 2);
  EXPECT_EQ(txLayoutCode(instance), 11);
  // 1440 twips are one inch, 0x10000 in 16.16. The left indent is already in that unit and passes
  // unchanged, while the right indent is stored negated: 0x8000 becomes -0x8000.
  EXPECT_EQ(Attr(item, 0, 11), 0x10000);
  EXPECT_EQ(Attr(item, 0, 10), 0x20000);
  EXPECT_EQ(Attr(item, 0, 9), -0x8000);
  // A new colour is appended to the text's own table, and the runs refer to that entry.
  ASSERT_EQ(Text(item)->ownColors.size(), colours + 1);
  const tx::ColorEntry* colour = ::txGetColor(instance, FormatAt(item, 3).color);
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(colour, &Text(item)->ownColors.back());
  EXPECT_EQ(colour->rgb, RGB(255, 0, 0));

  // The layout code alone lays the text out afresh.
  qxItem* relaid = AddText("abc");
  // The lines are emptied by hand, so that finding some afterwards proves a new layout.
  Text(relaid)->lines.clear();
  qxTextFormat layout = Giving(qxTfLayout);
  layout.layout = 1;
  ASSERT_EQ(qxSetTextFormat(O(relaid), &layout), qxOK);
  EXPECT_FALSE(Text(relaid)->lines.empty());
}

TEST_F(TextFormatTest, ABulletSwitchedOnTwiceMovesTheIndentOnce) {
  qxItem* item = AddText("abc");
  SelectAll(item);
  qxTextFormat f = Giving(qxTfBulletOn);
  f.bulletOn = 1;
  ASSERT_EQ(qxSetTextFormat(O(item), &f), qxOK);
  EXPECT_EQ(Attr(item, 0, 12), 45) << "the default bullet";
  EXPECT_EQ(Attr(item, 0, 10), 0x4000);
  SelectAll(item);
  ASSERT_EQ(qxSetTextFormat(O(item), &f), qxOK);
  // Switching on a bullet that is already on must leave the indent at a quarter inch; a second
  // move would give 0x8000.
  EXPECT_EQ(Attr(item, 0, 10), 0x4000);

  f.bulletOn = 0;
  SelectAll(item);
  ASSERT_EQ(qxSetTextFormat(O(item), &f), qxOK);
  EXPECT_EQ(Attr(item, 0, 12), 0);
  EXPECT_EQ(Attr(item, 0, 10), 0) << "the indent moves back";

  // The state of bulletOn is still set from above, so this call gives both the switch and the
  // bullet's text.
  f.states[qxTfBulletText] = 1;
  f.bulletOn = 1;
  f.bulletText = "\x82\xa0";
  SelectAll(item);
  ASSERT_EQ(qxSetTextFormat(O(item), &f), qxOK);
  // The two bytes are packed into one code with the first byte high: 0x82 * 256 + 0xA0 = 0x82A0.
  // The get below unpacks them into a string again.
  EXPECT_EQ(Attr(item, 0, 12), 0x82A0) << "a double-byte bullet";
  qxTextFormat g = AllFields();
  ASSERT_EQ(qxGetTextFormat(O(item), &g), qxOK);
  EXPECT_STREQ(static_cast<const char*>(g.bulletText), "\x82\xa0");
  EXPECT_EQ(LONG(g.bulletOn), 1);
}

// The bullet's font, size and colour are the paragraphs' own: written to
// every paragraph of the selection, read like the other fields, and given
// by a style as well.
TEST_F(TextFormatTest, TheBulletsFontSizeAndColourAreReadAndWritten) {
  qxItem* item = AddText("ab\ncd");
  SelectAll(item);
  qxTextFormat f = Giving(qxTfBulletFont);
  f.states[qxTfBulletSize] = f.states[qxTfBulletColor] = 1;
  f.bulletFont = 3;
  f.bulletSize = 30;
  f.bulletColor = 0x000000FF;
  ASSERT_EQ(qxSetTextFormat(O(item), &f), qxOK);
  for (LONG paragraph : {0, 1}) {
    SCOPED_TRACE(paragraph);
    InParagraph(item, paragraph);
    qxTextFormat g = AllFields();
    ASSERT_EQ(qxGetTextFormat(O(item), &g), qxOK);
    for (qxTextFormatField field : {qxTfBulletFont, qxTfBulletSize, qxTfBulletColor}) EXPECT_EQ(g.states[field], 1);
    EXPECT_EQ(LONG(g.bulletFont), 3);
    EXPECT_EQ(LONG(g.bulletSize), 30);
    // Only the three colour bytes are compared; the top byte is masked off.
    EXPECT_EQ(DWORD(g.bulletColor) & 0xFFFFFF, 0x0000FFu);
  }
  qxTextStyleAttrs style{};
  style.number = 6;
  // Two levels of asking: formatState requests the nested format, and format.all requests each
  // field in it.
  style.formatState = 1;
  style.format.all = 1;
  ASSERT_EQ(qxGetTextStyle(presentation, &style), qxOK);
  for (qxTextFormatField field : {qxTfBulletFont, qxTfBulletSize, qxTfBulletColor})
    EXPECT_EQ(style.format.states[field], 1) << "a style gives its bullet";
  EXPECT_GT(LONG(style.format.bulletSize), 0);
}

TEST_F(TextFormatTest, ClearedOverrideBitsResetToTheStyle) {
  qxItem* item = AddText("abc");
  qxObject* instance = item->text->instance;
  const LONG styleSize = FormatAt(item, 1).size;
  SelectAll(item);
  // Eight points above the style's size, so that there is an override to clear.
  ASSERT_TRUE(txSetFontSize(instance, styleSize + 8 * 16));
  ASSERT_TRUE(txSetRunAttr(instance, 0x2, 0x2));
  qxTextFormat f = Giving(qxTfOverrides);
  // Bits left set keep their override and a missing bit resets it: 0x7FF & ~0x2 is 0x7FD, which
  // gives up one override and keeps the other ten.
  f.overrides = 0x7FF & ~0x2;  // size comes from the style again
  ASSERT_EQ(qxSetTextFormat(O(item), &f), qxOK);
  // The engine numbers override bits in its own way, so the one public bit arrives as 0x202. In
  // the other direction, the engine's 0x408 is reported as 0x14 below.
  EXPECT_EQ(seam.cleared[instance], 0x2 | 0x200);
  EXPECT_EQ(FormatAt(item, 1).attrs & 0x2, 0) << "the runs take the style's attributes";

  seam.overrides[instance] = 0x8 | 0x400;
  qxTextFormat g = AllFields();
  ASSERT_EQ(qxGetTextFormat(O(item), &g), qxOK);
  EXPECT_EQ(LONG(g.overrides), 0x4 | 0x10);
}

TEST_F(TextFormatTest, ARefusedValueStopsWithEarlierOnesKept) {
  qxItem* item = AddText("abc");
  SelectAll(item);
  seam.refuse = 6;
  qxTextFormat f{};
  f.states[qxTfSize] = f.states[qxTfValue6] = f.states[qxTfAlignment] = 1;
  f.size = 30;
  f.alignment = 3;
  // Fields are applied one after another with no roll-back: the size is already 30 * 16 = 480 when
  // value 6 is refused, and the alignment is never reached. A caller cannot take a failure to mean
  // that nothing changed.
  EXPECT_EQ(qxSetTextFormat(O(item), &f), qxNotFound);
  EXPECT_EQ(FormatAt(item, 1).size, 30 * 16);
  EXPECT_EQ(Attr(item, 0, 1), 1) << "alignment comes after the refused value";
}

TEST_F(TextFormatTest, TheNotifyPortHearsOfChangesOutsideTheEditor) {
  qxItem* item = AddText("abc");
  qxTextFormat f = Giving(qxTfSize);
  f.size = 12;
  // The format's own address stands in for a port, since the test only counts the notices and
  // checks which object they name.
  auto* port = reinterpret_cast<qxObject*>(&f);
  f.notifyPort = port;
  const size_t before = views.notices.size();
  ASSERT_EQ(qxSetTextFormat(O(item), &f), qxOK);
  ASSERT_EQ(views.notices.size(), before + 1);
  EXPECT_EQ(views.notices.back().object, O(item));
  // A nonzero edit window marks the text as open in its editor, and then the change is made
  // without a notice.
  Text(item)->editWindow = 7;
  ASSERT_EQ(qxSetTextFormat(O(item), &f), qxOK);
  EXPECT_EQ(views.notices.size(), before + 1);
  // Put back because 7 is not a real window and teardown should not find the text open.
  Text(item)->editWindow = 0;
}

TEST_F(TextFormatTest, StylesOutsideOneToTenAreNotFound) {
  qxTextStyleAttrs style{};
  // all on the style record reaches the nested format as well: its fields come back with state 1
  // below though format.all is not set.
  style.all = 1;
  for (LONG number : {0, 11}) {
    style.number = number;
    EXPECT_EQ(qxGetTextStyle(presentation, &style), qxNotFound);
  }
  const char* names[] = {"Normal", "Presentation Title", "Presentation Subtitle", "Slide Title", "Body Text",
                         "Bullet 1", "Bullet 2", "Bullet 3", "Bullet 4", "Bullet 5"};
  // The count is taken before the ten gets, so that an instance left over by any one of them would
  // show.
  const LONG live = LiveInstances();
  for (LONG number = 1; number <= 10; ++number) {
    style.number = number;
    ASSERT_EQ(qxGetTextStyle(presentation, &style), qxOK);
    EXPECT_STREQ(static_cast<const char*>(style.name), names[number - 1]);
    EXPECT_EQ(style.format.states[qxTfStyle], 1);
    EXPECT_EQ(LONG(style.format.style), number);
  }
  EXPECT_EQ(LiveInstances(), live) << "temporary instances are destroyed";
  EXPECT_EQ(qxGetTextStyle(O(AddText("x")), &style), qxOK) << "a text item stands for its presentation";
  EXPECT_EQ(qxGetTextStyle(reinterpret_cast<qxObject*>(page), &style), qxWrongType);
}

TEST_F(TextFormatTest, SettingAStyleRedefinesItAndGrowsFramesThatNoLongerHoldTheirText) {
  qxItem* item = AddText("abc");
  // Only 16 units high, too little for the 32-point size set below; the roomy item's 100 units
  // hold that text, so its frame must stay.
  item->frame.unscaled = item->frame.reference = {0, 0, 200, 16};
  qxItem* roomy = AddText("abc");
  roomy->frame.unscaled = roomy->frame.reference = {0, 0, 200, 100};
  qxTextStyleAttrs style{};
  style.number = 1;
  style.nameState = 1;
  // The call is refused as a whole, so the name state has to be taken back before the format can
  // be set.
  EXPECT_EQ(qxSetTextStyle(presentation, &style), qxNotFound) << "names cannot be set";
  style.nameState = 0;
  style.formatState = 1;
  style.format.states[qxTfSize] = 1;
  style.format.size = 32;
  style.format.firstIndent = style.format.rightIndent = style.format.leftIndent = {1, 0};
  ASSERT_EQ(qxSetTextStyle(presentation, &style), qxOK);
  const tx::Style* normal = txGetStyleByNumber(p->textContext, 1);
  ASSERT_NE(normal, nullptr);
  EXPECT_EQ(normal->format.size, 32 * 16);
  EXPECT_GT(item->frame.reference.bottom - item->frame.reference.top, 16) << "the frame grew to the text";
  EXPECT_EQ(roomy->frame.reference.bottom, 100);
}

TEST_F(TextFormatTest, FontInformationComesFromTheFontTable) {
  qxItem* item = AddText("abc");
  SelectAll(item);
  ASSERT_TRUE(txSetFont(item->text->instance, 2));
  seam.fontClasses[2] = 1;
  std::array<LONG, 15> metrics{};
  // Fifteen different values, 100 to 114, so that metrics[14] == 114 shows that the last one
  // arrived in its place.
  for (LONG m = 0; m < 15; ++m) metrics[static_cast<size_t>(m)] = 100 + m;
  seam.metrics[2] = metrics;
  const tx::qxTextContext* context = tx::AsContext(p->textContext);
  ASSERT_GE(context->fonts.size(), 2u);
  qxFontInfo info{};
  info.all = 1;
  // Valid numbers run from 1 to the table's size; these are the numbers just outside either end.
  // Number 2 is therefore entry fonts[1].
  for (LONG font : {LONG{0}, static_cast<LONG>(context->fonts.size()) + 1}) {
    info.font = font;
    EXPECT_EQ(qxGetFontInfo(presentation, &info), qxNotFound);
  }
  info.font = 2;
  ASSERT_EQ(qxGetFontInfo(presentation, &info), qxOK);
  EXPECT_STREQ(static_cast<const char*>(info.name), context->fonts[1].logfont.lfFaceName);
  EXPECT_EQ(LONG(info.useCount), 1);
  EXPECT_EQ(LONG(info.value), context->fonts[1].type);
  EXPECT_EQ(LONG(info.fontClass), 1);
  EXPECT_EQ(LONG(info.metrics[14]), 114);
  EXPECT_FALSE(seam.metricsMisaligned) << "the packed record's metrics went to the text engine as they lie";
  EXPECT_EQ(qxGetFontInfo(O(item), &info), qxWrongType);
  EXPECT_EQ(qxGetFontInfo(presentation, nullptr), qxBadArgument);
}

// A function static lets the lambda below reach the list without a capture. It outlives a test, so
// it is cleared before use.
std::vector<qxObject*>& Shown() {
  static std::vector<qxObject*> shown;
  return shown;
}

// Each text whose font changed is laid out afresh and shown again; the
// views' receiver records which.
TEST_F(TextFormatTest, ReplacingAFontChangesEveryTextThatUsesIt) {
  qxItem* a = AddText("abc");
  qxItem* b = AddText("def");
  SelectAll(a);
  ASSERT_TRUE(txSetFont(a->text->instance, 2));
  const LONG bFont = FormatAt(b, 1).font;
  const objViewHooks kept = objViews();
  // Starts as a copy of the hooks in force, so that only notifyViews is replaced.
  objViewHooks recording = kept;
  recording.notifyViews = [](qxObject*, qxObject* object) { Shown().push_back(object); };
  objSetViewHooks(recording);
  Shown().clear();
  const LONG status = qxReplaceFont(presentation, 2, 3);
  // The hooks go back before the first check, since an ASSERT that fails leaves the test at once.
  objSetViewHooks(kept);
  ASSERT_EQ(status, qxOK);
  EXPECT_EQ(FormatAt(a, 1).font, 3);
  EXPECT_EQ(Shown(), std::vector<qxObject*>{O(a)}) << "a text that takes its font from its style is left as it was";
  EXPECT_EQ(FormatAt(b, 1).font, bFont);
  EXPECT_EQ(qxReplaceFont(O(a), 1, 3), qxWrongType);
  EXPECT_EQ(qxReplaceFont(nullptr, 1, 3), qxBadArgument);
}

// A font's description is the logical font of the font table's entry:
// the face and, for a symbol font, the symbol character set.
TEST_F(EngineTest, AFontsDescriptionTellsASymbolFont) {
  // The process number in the name keeps test runs at the same time from sharing one file.
  const std::filesystem::path ttf =
      std::filesystem::temp_directory_path() / ("qnd_symbols_" + std::to_string(getpid()) + ".ttf");
  ASSERT_TRUE(qndtest::WritePrivateFont(ttf, qndtest::kPrivateSymbolFamily, qndtest::SymbolMark::kCodePage));
  // Registered before the presentation is created, so that the new font table can list the family.
  // The call returns the number of fonts added.
  ASSERT_EQ(AddFontResourceA(ttf.c_str()), 1);
  qxObject* presentation = nullptr;
  ASSERT_EQ(qxCreateObject(type_code::kPresentation, &presentation, nullptr), qxOK);
  std::map<std::string, LOGFONTA> described;
  qxFontInfo info{};
  info.metricsState = info.nameState = 1;
  // Font numbers have no gaps, so the first one not found is one past the end of the table.
  for (info.font = 1; qxGetFontInfo(presentation, &info) == qxOK; ++info.font) {
    LOGFONTA logfont{};
    // A LOGFONTA is 60 bytes (five LONGs, eight single bytes and a 32-character face), the size of
    // fifteen 4-byte metrics, so here that field carries the whole description. It is copied out
    // by bytes, which needs no alignment.
    std::memcpy(&logfont, info.metrics, sizeof logfont);
    described[std::string(info.name)] = logfont;
  }
  // The presentation, the font and its file are cleaned up before the ASSERTs below, so a failure
  // there leaves no font registered.
  EXPECT_EQ(qxDisposeObject(presentation), qxOK);
  EXPECT_TRUE(RemoveFontResourceA(ttf.c_str()));
  std::filesystem::remove(ttf);
  ASSERT_EQ(described.count(qndtest::kPrivateSymbolFamily), 1u);
  EXPECT_EQ(described[qndtest::kPrivateSymbolFamily].lfCharSet, SYMBOL_CHARSET);
  EXPECT_STREQ(described[qndtest::kPrivateSymbolFamily].lfFaceName, qndtest::kPrivateSymbolFamily);
  ASSERT_EQ(described.count("Arial"), 1u);
  EXPECT_EQ(described["Arial"].lfCharSet, ANSI_CHARSET);
  EXPECT_STREQ(described["Arial"].lfFaceName, "Arial");
}
