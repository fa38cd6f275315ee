// Built-in styles, style references, own styles, colours and tab stops.
#include "tests/text_fixture.h"

#include "text/txobject.h"

namespace {

using TextStylesTest = TextTest;

// Each row is checked against the style of that number. The demote and promote columns hold style
// numbers, 0 meaning that there is no step that way: 5 leads to 6, 7 and 8 by demoting, and 10 can
// only go back to 9. Sizes are sixteenths of a point, so 192 is 12 points and 384 is 24.
TEST_F(TextStylesTest, BuiltInStyles) {
  struct Row {
    LONG number, size, demote, promote, first, left, bullet;
  };
  const Row rows[] = {
      {1, 192, 0, 0, 0, 0, 0},           {2, 384, 4, 0, 0, 0, 0},           {3, 320, 0, 0, 0, 0, 0},
      {4, 288, 0, 2, 0, 0, 0},           {5, 256, 6, 0, 0, 0, 0},           {6, 192, 7, 5, 0, 0x4000, '-'},
      {7, 192, 8, 6, 0x4000, 0x8000, '-'}, {10, 192, 0, 9, 0x10000, 0x14000, '-'},
  };
  ASSERT_EQ(context->styles.size(), 10u);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.number);
    const tx::Style* s = txGetStyleByNumber(context, r.number);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->format.size, r.size);
    EXPECT_EQ(s->bulletFormat.size, r.size);
    EXPECT_EQ(s->demote, r.demote);
    EXPECT_EQ(s->promote, r.promote);
    EXPECT_EQ(s->firstIndent, r.first);
    EXPECT_EQ(s->leftIndent, r.left);
    EXPECT_EQ(s->bullet, r.bullet);
    EXPECT_EQ(s->defines, 15);
    EXPECT_EQ(s->format.font, txFindFont(context, "Arial"));
  }
  // Numbers run from 1 to 10, so 0 and 11 sit just outside either end.
  EXPECT_EQ(txGetStyleByNumber(context, 0), nullptr);
  EXPECT_EQ(txGetStyleByNumber(context, 11), nullptr);
}

TEST_F(TextStylesTest, UnresolvableReferencesFallBackToTheFirstStyleOnlyThroughGetStyle) {
  // Three kinds of reference, each one step too far: 0x1000 plus a style number names a built-in
  // style and 11 is past the last, 10 is an index into a table of ten, and 0x4000 is the first of
  // the text's own styles while it has none. txGetStyleEntry reports the miss as null, txGetStyle
  // hides it behind style 1.
  for (LONG id : {0x1000 + 11, 10, 0x4000}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(txGetStyleEntry(text, id, nullptr), nullptr);
    EXPECT_EQ(txGetStyle(text, id), &context->styles[0]);
  }
  LONG resolved = -1;
  // A reference by number comes back resolved to a table index: 0x1000 + 4 is style 4, which
  // stands at index 3.
  EXPECT_EQ(txGetStyleEntry(text, 0x1000 + 4, &resolved), &context->styles[3]);
  EXPECT_EQ(resolved, 3);
}

TEST_F(TextStylesTest, IdenticalOwnStyleIsFoundNotAdded) {
  tx::Style s = *txGetStyleByNumber(context, 1);
  // One changed field is enough to make the copy differ from every shared style, so it has to go
  // into the text's own table.
  s.charSpacing = 150;
  const LONG ref = txFindOrAddStyle(text, &s);
  EXPECT_EQ(ref, 0x4000);
  EXPECT_EQ(txFindOrAddStyle(text, &s), 0x4000);
  EXPECT_EQ(text->ownStyles.size(), 1u);
  const tx::Style builtIn = *txGetStyleByNumber(context, 2);
  // The shared table is searched as well: an exact copy of style 2 gives its index 1 and adds
  // nothing to the text.
  EXPECT_EQ(txFindOrAddStyle(text, &builtIn), 1);
  EXPECT_EQ(text->ownStyles.size(), 1u);
}

TEST_F(TextStylesTest, PartialStyleIsCompletedFromItsBase) {
  tx::Style partial{};
  // The id of a partial style is the index of its base, so 4 means style number 5.
  partial.id = 4;  // body text
  // The mask names the one field the partial style sets itself. All others are still zero here, so
  // the size 256 and number 5 read below can come from nowhere but the base.
  partial.mask = tx::kOvLeftIndent;
  partial.leftIndent = 0x8000;
  text->ownStyles.push_back(partial);
  const tx::Style* s = txGetStyleEntry(text, 0x4000, nullptr);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->complete, 0);
  EXPECT_EQ(s->leftIndent, 0x8000);
  EXPECT_EQ(s->format.size, 256);
  EXPECT_EQ(s->number, 5);
  // The completed style carries its base's stamp, not one of its own.
  EXPECT_EQ(s->stamp, context->styles[4].stamp);
}

TEST_F(TextStylesTest, PackingKeepsReferencedAndCompleteStylesOnly) {
  tx::Style a = *txGetStyleByNumber(context, 1);
  // Both entries are marked incomplete, since an own style marked complete is kept even when no
  // run refers to it.
  a.complete = 0;
  a.mask = tx::kOvCharSpacing;
  a.charSpacing = 120;
  tx::Style b = a;
  b.charSpacing = 140;
  ASSERT_EQ(txFindOrAddStyle(text, &a), 0x4000);
  ASSERT_EQ(txFindOrAddStyle(text, &b), 0x4001);
  // The run is pointed at the second entry directly, which leaves the first one without a
  // reference.
  text->runs[tx::kStyleRun][0].value = 0x4001;
  txPackStyles(text);
  ASSERT_EQ(text->ownStyles.size(), 1u);
  EXPECT_EQ(text->ownStyles[0].charSpacing, 140);
  // Dropping the first entry moves the second down to index 0, so the run must be renumbered from
  // 0x4001 to 0x4000. Left as it was, it would name an entry past the end.
  EXPECT_EQ(text->runs[tx::kStyleRun][0].value, 0x4000);
}

TEST_F(TextStylesTest, ColoursAreFoundOrAddedInTheirOwnTable) {
  const tx::ColorEntry red{RGB(255, 0, 0), 0};
  const tx::ColorEntry teal{RGB(0, 128, 128), 3};
  LONG ref = -1;
  // The result tells the two outcomes apart: 1 for a colour that was found, 2 for one that was
  // added. Red is already in the table at 1, and teal takes the first free place, 8.
  EXPECT_EQ(txFindOrAddColor(context, &red, &ref), 1);
  EXPECT_EQ(ref, 1);
  EXPECT_EQ(txFindOrAddColor(context, &teal, &ref), 2);
  EXPECT_EQ(ref, 8);
  // Unlike styles, a colour asked of a text is looked up in the text's own table alone: teal is
  // added again at 0x4000 although the shared table holds it at 8.
  EXPECT_EQ(txFindOrAddColor(text, &teal, &ref), 2);
  EXPECT_EQ(ref, 0x4000);
  EXPECT_EQ(txGetColor(text, 0x4000)->user, 3);
  // Reading does span both tables: below 0x4000 a reference goes to the shared colours, from there
  // on to the text's own.
  EXPECT_EQ(txGetColor(text, 8)->rgb, RGB(0, 128, 128));
  EXPECT_EQ(txGetColor(text, 0x4001), nullptr);
  EXPECT_EQ(txGetColor(context, 9), nullptr);
}

TEST_F(TextStylesTest, TabStopsAreSortedWithTheRepeatingStopLast) {
  // Two of the stops share the position of one inch. The bit 0x80 marks the repeating stop, which
  // must end up last although its position would put it before the stop at two inches. A third
  // field of 0 is stored as 32, while 46 is kept.
  const tx::TabEntry given[] = {{2 * tx::kInch, 1, 0}, {tx::kInch, 0x81, 0}, {tx::kInch, 2, 46}};
  ASSERT_TRUE(txSetTabs(context, 3, given));
  ASSERT_EQ(context->tabs.size(), 3u);
  EXPECT_EQ(context->tabs[0], (tx::TabEntry{tx::kInch, 2, 46}));
  EXPECT_EQ(context->tabs[1], (tx::TabEntry{2 * tx::kInch, 1, 32}));
  EXPECT_EQ(context->tabs[2], (tx::TabEntry{tx::kInch, 0x81, 32}));
  // The default stop is given as plain type 1 and stored as 0x81, so the call adds the repeating
  // bit itself.
  ASSERT_TRUE(txSetDefaultTab(text, 1, 0, tx::kInch / 2));
  EXPECT_EQ(text->tabs, (std::vector<tx::TabEntry>{{tx::kInch / 2, 0x81, 32}}));
}

TEST_F(TextStylesTest, DemotingSlideTitleKeepsItAndPromotingGivesTheTitle) {
  Type("Title");
  ASSERT_TRUE(txApplyStyle(text, 4, 0));
  EXPECT_EQ(tx::ParagraphStyle(text, 1).number, 4);
  // Besides style numbers the call takes 20 to demote and 21 to promote. Style 4 has no style to
  // demote to, so the call fails and the paragraph stays as it is; its promote entry is 2.
  EXPECT_FALSE(txApplyStyle(text, 20, 0));
  EXPECT_EQ(tx::ParagraphStyle(text, 1).number, 4);
  ASSERT_TRUE(txApplyStyle(text, 21, 0));
  EXPECT_EQ(tx::ParagraphStyle(text, 1).number, 2);
}

TEST_F(TextStylesTest, ScalingSizesLeavesStyleSizesAlone) {
  Type("ab");
  Select(1, 1);
  ASSERT_TRUE(txSetFontSize(text, 200));
  Select(2, 2);
  // A size of 0x7FFF is a mark and no measure. Scaling must pass it by, or the run would turn into
  // a real and enormous size.
  ASSERT_TRUE(txSetFontSize(text, 0x7FFF));
  // By 3/2 the run's 200 becomes 300. The context is handed in too, and its style sizes are scaled
  // with the text: style 1 goes from 192 to 288.
  txScaleFontSizes(text, context, 3, 2);
  EXPECT_EQ(tx::RunValue(text->runs[tx::kSizeRun], 1), 300);
  EXPECT_EQ(tx::RunValue(text->runs[tx::kSizeRun], 2), 0x7FFF);
  EXPECT_EQ(txGetStyleByNumber(context, 1)->format.size, 288);
}

TEST_F(TextStylesTest, CopyingStylesTakesTheMaskedFieldsAndPlacesColours) {
  qxTextContext* other = txNewContext();
  ASSERT_NE(other, nullptr);
  tx::Style* source = txGetStyleByNumber(other, 5);
  // Three fields of style 5 are changed in the source, but the first copy below masks only size
  // and colour, so spacing and alignment must keep the values 100 and 1.
  source->format.size = 400;
  source->lineSpacing = 150;
  source->alignment = 3;
  const tx::ColorEntry teal{RGB(0, 128, 128), 0};
  LONG tealRef = 0;
  ASSERT_EQ(txFindOrAddColor(other, &teal, &tealRef), 2);
  // This reference counts only in the other context's table. The copy has to place the colour in
  // the receiving table and store the number it gets there, so the test compares the RGB value and
  // not the reference.
  source->format.color = tealRef;
  const LONG stamp = txGetStyleByNumber(context, 5)->stamp;

  // One mask for each of the ten styles, at its number less one.
  DWORD mask[10] = {};
  mask[4] = 0x20 | 0x40;  // size and colour of style 5
  EXPECT_TRUE(txCopyStyles(context, other, mask));
  const tx::Style* copied = txGetStyleByNumber(context, 5);
  EXPECT_EQ(copied->format.size, 400);
  EXPECT_EQ(copied->lineSpacing, 100);
  EXPECT_EQ(copied->alignment, 1);
  EXPECT_EQ(txGetColor(context, copied->format.color)->rgb, RGB(0, 128, 128));
  // A copied style gets a higher stamp than it had before.
  EXPECT_GT(copied->stamp, stamp);

  // Without a mask all fields are taken. The pointer from the first copy is read again afterwards,
  // which holds because styles are overwritten in place.
  EXPECT_TRUE(txCopyStyles(context, other, nullptr));
  EXPECT_EQ(copied->lineSpacing, 150);
  EXPECT_EQ(copied->alignment, 3);
  EXPECT_EQ(context->colors.size(), 9u) << "the colour is found the second time";
  EXPECT_FALSE(txCopyStyles(context, nullptr, nullptr));
  txDestroyContext(other);
}

// Writing a selection back into a built-in style: what a paragraph sets
// over its style and the character format the selection holds throughout
// go into the style, and every text of the context follows it.
TEST_F(TextStylesTest, WritingASelectionBackChangesTheBuiltInStyleForEveryText) {
  // Positions count from 1 and the paragraph break takes one: "One" is 1 to 3, the break 4, "Two"
  // 5 to 7.
  Type("One\nTwo");
  Select(1, 7);
  ASSERT_TRUE(txApplyStyle(text, 5, 0));
  ASSERT_TRUE(txSetFontSize(text, 512));
  ASSERT_TRUE(txSetRunAttr(text, 1, 1));
  // The second argument is the value and the third says what it sets: these two calls end up as
  // alignment 3 and line spacing 150 in the style.
  ASSERT_TRUE(txParagraphAttr(text, 3, 3));
  ASSERT_TRUE(txParagraphAttr(text, 150, 7));
  Select(1, 3);
  // Italic covers the first paragraph only, so it must not reach the style, while bold, set over 1
  // to 7, must.
  ASSERT_TRUE(txSetRunAttr(text, 2, 2));
  qxTextInstance* other = txNewInstance(context);
  ASSERT_NE(other, nullptr);
  ASSERT_GT(txReplaceSelection(other, "Body"), 0);
  const txSelection all{1, 4, 1};
  ASSERT_TRUE(txSetSelection(other, &all));
  ASSERT_TRUE(txApplyStyle(other, 5, 0));
  // The second text has to inherit its size. With a size of its own it would not follow the style,
  // and the height check at the end would show nothing.
  ASSERT_TRUE(txSetFontSize(other, tx::kInherit));
  const LONG before = other->lines.front().height;
  // A copy by value of a neighbouring style, to prove that writing style 5 leaves style 6
  // untouched.
  const tx::Style bullet = *txGetStyleByNumber(context, 6);
  const LONG stamp = txGetStyleByNumber(context, 5)->stamp;

  Select(1, 7);
  EXPECT_TRUE(txUpdateStyles(text, 5, 0));
  const tx::Style* body = txGetStyleByNumber(context, 5);
  EXPECT_EQ(body->format.size, 512);
  EXPECT_EQ(body->format.attrs, 1) << "bold throughout, italic only in part";
  EXPECT_EQ(body->alignment & 7, 3);
  EXPECT_EQ(body->lineSpacing, 150);
  EXPECT_EQ(body->number, 5);
  EXPECT_GT(body->stamp, stamp);
  EXPECT_EQ(*txGetStyleByNumber(context, 6), bullet);
  tx::CharFormat format;
  ASSERT_TRUE(txGetFormatAt(other, 1, 0, &format, nullptr));
  EXPECT_EQ(format.size, 512);
  EXPECT_GT(other->lines.front().height, before) << "laid out again in the new size";
  txDestroy(other);
}

TEST_F(TextStylesTest, WritingBackTakesOnlyWhatTheSelectionHoldsThroughout) {
  Type("One\nTwo");
  Select(1, 7);
  ASSERT_TRUE(txApplyStyle(text, 2, 0));
  Select(1, 3);
  // Each paragraph gets its own size, and only the first an alignment over the style both share.
  ASSERT_TRUE(txSetFontSize(text, 480));
  ASSERT_TRUE(txParagraphAttr(text, 2, 2));
  Select(5, 7);
  ASSERT_TRUE(txSetFontSize(text, 320));
  // Copies and not pointers, since the calls below write into these very table entries.
  const tx::Style title = *txGetStyleByNumber(context, 2);
  const tx::Style body = *txGetStyleByNumber(context, 5);

  // Two sizes: the size stays; the first paragraph's alignment goes into
  // the style of its own number.
  Select(1, 7);
  // With 0 as the number, the first paragraph's own style is the target, here 2.
  EXPECT_TRUE(txUpdateStyles(text, 0, 0));
  const tx::Style* written = txGetStyleByNumber(context, 2);
  EXPECT_EQ(written->format.size, title.format.size);
  EXPECT_EQ(written->alignment & 7, 2);
  EXPECT_EQ(*txGetStyleByNumber(context, 5), body);

  // A paragraph in the shared style has nothing of its own to give but
  // its characters' format.
  Select(5, 7);
  EXPECT_TRUE(txUpdateStyles(text, 5, 0));
  EXPECT_EQ(txGetStyleByNumber(context, 5)->alignment, body.alignment);
  EXPECT_EQ(txGetStyleByNumber(context, 5)->format.size, 320);
  // No style has the number 11, so there is nothing to write to, and a missing text fails
  // likewise.
  EXPECT_FALSE(txUpdateStyles(text, 11, 0));
  EXPECT_FALSE(txUpdateStyles(nullptr, 5, 0));
}

// An empty text in a style, given one attribute, writes only that one back.
TEST_F(TextStylesTest, AnEmptyTextWritesBackOnlyWhatWasSetInIt) {
  ASSERT_TRUE(txApplyStyle(text, 2, 0));
  txInheritStyleFormat(text);
  const tx::Style title = *txGetStyleByNumber(context, 2);
  // There is no character to carry the bold bit, so the empty text itself must remember it until
  // the style is written.
  ASSERT_TRUE(txSetRunAttr(text, 1, 1));
  EXPECT_TRUE(txUpdateStyles(text, 2, 0));
  const tx::Style* written = txGetStyleByNumber(context, 2);
  EXPECT_EQ(written->format.attrs, title.format.attrs | 1);
  EXPECT_EQ(written->format.size, title.format.size);
  EXPECT_EQ(written->format.color, title.format.color);
  EXPECT_EQ(written->format.font, title.format.font);
}

// A colour of the text's own table is placed in the shared table before
// the shared style names it.
TEST_F(TextStylesTest, WritingBackPlacesTheTextsOwnColourInTheSharedTable) {
  Type("Teal");
  const tx::ColorEntry teal{RGB(0, 128, 128), 0};
  LONG own = 0;
  ASSERT_EQ(txFindOrAddColor(text, &teal, &own), 2);
  // An own reference starts at tx::kOwnBase and means nothing to the other texts of the context.
  // Stored as it is in a shared style, it would name a different colour, or none, in each of them.
  ASSERT_GE(own, tx::kOwnBase);
  Select(1, 4);
  ASSERT_TRUE(txSetRunColor(text, own));
  EXPECT_TRUE(txUpdateStyles(text, 5, 0));
  const tx::Style* body = txGetStyleByNumber(context, 5);
  ASSERT_LT(body->format.color, tx::kOwnBase);
  EXPECT_EQ(txGetColor(context, body->format.color)->rgb, RGB(0, 128, 128));
}

// A text moved to another context keeps its faces, colours and styles, and
// outlives the context it came from.
TEST_F(TextStylesTest, MovedTextKeepsItsLookInTheNewContext) {
  qxTextContext* other = txNewContext();
  ASSERT_NE(other, nullptr);
  const tx::ColorEntry olive{RGB(128, 128, 0), 0};
  LONG oliveRef = 0;
  ASSERT_EQ(txFindOrAddColor(context, &olive, &oliveRef), 2);
  // Two fillers take the first free places in the new table, 8 and 9, so olive cannot land on the
  // reference 8 it has in the old one. A move that merely kept the number would show the wrong
  // colour.
  const tx::ColorEntry other1{RGB(1, 2, 3), 0}, other2{RGB(4, 5, 6), 0};
  txFindOrAddColor(other, &other1, nullptr);
  txFindOrAddColor(other, &other2, nullptr);
  const LONG odd = txLookupFont(context, "Odd Face", nullptr, TRUETYPE_FONTTYPE);
  Type("ab\ncd");
  Select(1, 1);
  ASSERT_TRUE(txSetFont(text, odd));
  ASSERT_TRUE(txSetRunColor(text, oliveRef));
  ASSERT_TRUE(txApplyStyle(text, 7, 0));
  // A second text stays behind, to show that the first is unlinked from the old context's list
  // without cutting off the other.
  qxTextInstance* second = txNewInstance(context);

  txMoveToContext(text, other);
  EXPECT_EQ(text->context, other);
  EXPECT_EQ(other->firstInstance, text);
  EXPECT_EQ(context->firstInstance, second);
  EXPECT_EQ(second->next, nullptr);
  const tx::CharFormat f = tx::FormatAt(text, 1);
  ASSERT_GT(f.font, 0);
  // Font numbers start at 1, hence the step back by one for the index.
  EXPECT_STREQ(other->fonts[static_cast<size_t>(f.font - 1)].logfont.lfFaceName, "Odd Face");
  EXPECT_EQ(txGetColor(text, f.color)->rgb, RGB(128, 128, 0));
  EXPECT_EQ(tx::ParagraphStyle(text, 1).number, 7);
  // Addresses are compared: a paragraph in a built-in style must use the new context's own entry
  // and not a copy carried along.
  EXPECT_EQ(&tx::ParagraphStyle(text, 1), txGetStyleByNumber(other, 7));

  // Moving every text of a context: the second text follows, stamps part.
  EXPECT_FALSE(txCopyContextStyles(context, nullptr));
  EXPECT_TRUE(txCopyContextStyles(context, other));
  EXPECT_EQ(context->firstInstance, nullptr);
  EXPECT_EQ(second->context, other);
  EXPECT_NE(other->nextStamp, context->nextStamp);
  // From here on the old context is gone. The fixture's member must be pointed at the new one, and
  // the relayout below proves that the text reads nothing from the old.
  txDestroyContext(context);
  context = other;
  txDestroy(second);
  EXPECT_EQ(txRelayout(text, 0), 1);
  EXPECT_EQ(Chars(text), "ab\ncd");
}

// A shared style that is not built in goes along as one of the text's own,
// with its face found in the new context.
TEST_F(TextStylesTest, MovingEveryTextCarriesTheirSharedStylesAlong) {
  qxTextContext* other = txNewContext();
  ASSERT_NE(other, nullptr);
  // A filler face shifts the numbering in the new context, so the carried face has to be looked up
  // there by name; its old number would name another font.
  txLookupFont(other, "Filler Face", nullptr, TRUETYPE_FONTTYPE);
  tx::Style shared = context->styles[0];
  // Number 0 marks a style that is not built in, and its id is its own index in the shared table,
  // here the first place after the built-in ten.
  shared.number = 0;
  shared.leftIndent = tx::kInch / 3;
  shared.format.font = txLookupFont(context, "Carried Face", nullptr, TRUETYPE_FONTTYPE);
  shared.id = static_cast<LONG>(context->styles.size());
  context->styles.push_back(shared);
  Type("styled");
  // The run refers to the shared style by its plain index, not yet by an own reference.
  text->runs[tx::kStyleRun] = {{0, shared.id}};
  txRelayout(text, 0);

  ASSERT_TRUE(txCopyContextStyles(context, other));
  const tx::Style& moved = tx::ParagraphStyle(text, 1);
  EXPECT_EQ(moved.leftIndent, tx::kInch / 3);
  ASSERT_GT(moved.format.font, 0);
  EXPECT_STREQ(other->fonts[static_cast<size_t>(moved.format.font - 1)].logfont.lfFaceName, "Carried Face");
  EXPECT_GE(text->runs[tx::kStyleRun][0].value, 0x4000);
  EXPECT_STREQ(context->fonts[static_cast<size_t>(context->styles.back().format.font - 1)].logfont.lfFaceName,
               "Carried Face")
      << "the first context keeps its own fonts";
  // The text goes before its old context is destroyed, and the fixture is left with a fresh text
  // and the context that remains.
  txDestroy(text);
  text = txNewInstance(other);
  txDestroyContext(context);
  context = other;
}

TEST_F(TextStylesTest, TheStyleBasisChangesWithEveryPartOfTheSharedStateAndOnlyThen) {
  std::string before, after;
  ASSERT_TRUE(txStyleBasis(context, &before));
  ASSERT_TRUE(txStyleBasis(context, &after));
  EXPECT_EQ(before, after) << "nothing changed";
  Type("typing into a text leaves the shared state alone");
  ASSERT_TRUE(txStyleBasis(context, &after));
  EXPECT_EQ(before, after);

  struct Change {
    const char* what;
    void (*apply)(qxTextContext*);
  };
  // Each change touches one part of the shared state. Flipping bits with ^= gives a different
  // value whatever stood there before.
  const Change changes[] = {
      {"a style's size", [](qxTextContext* c) { c->styles[4].format.size += 16; }},
      {"a style's bullet", [](qxTextContext* c) { c->styles[5].bullet = '*'; }},
      {"a colour added",
       [](qxTextContext* c) {
         const tx::ColorEntry teal{RGB(0, 128, 128), 0};
         LONG ref = 0;
         txFindOrAddColor(c, &teal, &ref);
       }},
      {"a font's face", [](qxTextContext* c) { c->fonts.front().logfont.lfFaceName[0] ^= 1; }},
      {"the default tab stops",
       [](qxTextContext* c) {
         const tx::TabEntry stop{0x8000, 0x80, 32};
         txSetTabs(c, 1, &stop);
       }},
      {"the window colour", [](qxTextContext* c) { c->windowColor ^= 0xFF; }},
      {"the resolution", [](qxTextContext* c) { c->dpiX += 24; }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // Taken anew for each change, because the changes pile up in the one context and are never
    // undone.
    ASSERT_TRUE(txStyleBasis(context, &before));
    change.apply(context);
    ASSERT_TRUE(txStyleBasis(context, &after));
    EXPECT_NE(before, after);
  }

  qxTextContext* other = txNewContext();
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(txStyleBasis(other, &after));
  ASSERT_TRUE(txStyleBasis(context, &before));
  EXPECT_NE(before, after) << "another context";
  txDestroyContext(other);
  // A refused call must leave the output string as it was.
  after = "kept";
  EXPECT_FALSE(txStyleBasis(text, &after)) << "an instance is no context";
  EXPECT_EQ(after, "kept");
}

}  // namespace

TEST_F(TextStylesTest, RunColoursCoverTheTextInOrder) {
  Type("abcdefgh");
  const tx::ColorEntry teal{RGB(0, 128, 128), 0};
  LONG ref = 0;
  txFindOrAddColor(text, &teal, &ref);
  Select(3, 6);
  ASSERT_TRUE(txSetRunColor(text, ref));
  const auto runs = txRunColours(reinterpret_cast<qxObject*>(text));
  ASSERT_EQ(runs.size(), 3u);
  // Eight characters with 3 to 6 coloured split into runs of 2, 4 and 2; together they cover the
  // whole text, and the outer two share the default colour.
  EXPECT_EQ(runs[0].second, 2);
  EXPECT_EQ(runs[1], std::make_pair(COLORREF{RGB(0, 128, 128)}, LONG{4}));
  EXPECT_EQ(runs[2].second, 2);
  EXPECT_EQ(runs[0].first, runs[2].first);
  EXPECT_TRUE(txRunColours(nullptr).empty());
}
