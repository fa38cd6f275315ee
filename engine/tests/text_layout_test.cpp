// Line layout, editing runs and paragraph attributes.
#include "tests/text_fixture.h"

namespace {

using TextLayoutTest = TextTest;

TEST_F(TextLayoutTest, EmptyTextHasOneLineWithAHeight) {
  ASSERT_EQ(text->lines.size(), 1u);
  EXPECT_EQ(text->lines[0].start, 1);
  EXPECT_EQ(text->lines[0].count, 0);
  EXPECT_EQ(text->lines[0].flags & 3, 3);
  EXPECT_GT(text->lines[0].height, 0);
}

TEST_F(TextLayoutTest, LongWordBreaksInsideItselfAndWordsWrapAtSpaces) {
  // The box is half an inch wide, so the row of Ms, which has no space to break at, has to be
  // split between letters.
  txSetLayoutSize(text, tx::kInch / 2, 10 * tx::kInch);
  Type("MMMMMMMMMMMM");
  ASSERT_GT(text->lines.size(), 1u);
  for (const tx::Line& line : text->lines) EXPECT_LE(line.left + line.width, tx::kInch / 2);
  // The second line starts right where the first one's characters end, so a break inside a word
  // drops no character.
  EXPECT_EQ(text->lines[1].start, 1 + text->lines[0].count);

  txSetLayoutSize(text, 2 * tx::kInch, 10 * tx::kInch);
  Select(1, 12);
  Type("one two three four five six seven");
  ASSERT_GT(text->lines.size(), 1u);
  const tx::Line& first = text->lines[0];
  // Positions index the text directly, the first character being 1. A first line holding "one two
  // " has start 1 and count 8, so index 8 is its last character: the space at a break stays with
  // the line above.
  EXPECT_EQ(text->text[static_cast<size_t>(first.start + first.count - 1)], ' ');
  EXPECT_GT(text->lines[1].top, first.top);
}

TEST_F(TextLayoutTest, CharacterSpacingIsKeptBetween75And500) {
  Type("spacing");
  struct Row {
    LONG value, code, stored;
  };
  // The rows share one text, so each starts from the value the one before it stored; the last
  // starts from 80 and ends at the lower bound.
  for (const Row& r : {Row{600, 6, 500}, Row{50, 6, 75}, Row{120, 6, 120}, Row{80, 6, 80},
                       Row{static_cast<LONG>(-10), 6 | 0x8000, 75}}) {
    SCOPED_TRACE(r.value);
    txParagraphAttr(text, r.value, r.code);
    EXPECT_EQ(txParagraphAttr(text, 0, 6 | 0x4000), r.stored);
  }
  // A charSpacing of 0 can't be set through txParagraphAttr, which would raise it to 75. A changed
  // copy of the style goes straight into the first style run instead, and txRelayout then brings
  // the lines up to date. The width has to equal that at 100.
  tx::Style zero = tx::ParagraphStyle(text, 1);
  zero.charSpacing = 0;
  text->runs[tx::kStyleRun][0].value = txFindOrAddStyle(text, &zero);
  txRelayout(text, 0);
  const LONG atZero = text->lines[0].width;
  txParagraphAttr(text, 100, 6);
  EXPECT_EQ(text->lines[0].width, atZero);
}

TEST_F(TextLayoutTest, RightAlignmentGivesWayToACentreTab) {
  txSetLayoutSize(text, 4 * tx::kInch, 10 * tx::kInch);
  Type("a\tb");
  txParagraphAttr(text, 0, 2);
  const tx::TabEntry left{tx::kInch, 1, 0};
  ASSERT_TRUE(txSetTabs(text, 1, &left));
  EXPECT_GT(text->lines[0].left, 2 * tx::kInch);
  // Only the second field of the tab differs, 3 instead of 1 at the same position, so the line's
  // return to the left edge comes from the kind of tab.
  const tx::TabEntry centre{tx::kInch, 3, 0};
  ASSERT_TRUE(txSetTabs(text, 1, &centre));
  EXPECT_EQ(text->lines[0].left, 0);
}

// A tab stop stands where the ruler shows it, from the text's left edge,
// whatever the paragraph's indent.
TEST_F(TextLayoutTest, TabStopsAreMeasuredFromTheTextsLeftEdge) {
  txSetLayoutSize(text, 4 * tx::kInch, 10 * tx::kInch);
  Type("\tb");
  const tx::TabEntry stop{tx::kInch, 1, 0};
  ASSERT_TRUE(txSetTabs(text, 1, &stop));
  const LONG end = text->lines[0].left + text->lines[0].width;
  EXPECT_GT(end, tx::kInch);
  // Were the stop measured from the indent, the line's end would move right with it. As the end
  // stays put, an indent of half an inch makes the line half an inch narrower.
  for (LONG indent : {tx::kInch / 2, tx::kInch / 4}) {
    SCOPED_TRACE(indent);
    txParagraphAttr(text, indent, 11);
    ASSERT_EQ(text->lines[0].left, indent);
    EXPECT_EQ(text->lines[0].left + text->lines[0].width, end);
  }
}

TEST_F(TextLayoutTest, QuarterTurnWrapsAtTheLayoutHeight) {
  txSetLayoutSize(text, 10 * tx::kInch, tx::kInch);
  Type("one two three four five six seven eight");
  EXPECT_EQ(text->lines.size(), 1u);
  // Angles count in tenths of a degree, so 900 is a quarter turn. The field is written directly
  // and takes effect in txRelayout, which also brings a full turn of 3600 back to 0.
  text->angle = 900;
  txRelayout(text, 0);
  EXPECT_GT(text->lines.size(), 1u);
  text->angle = 3600;
  txRelayout(text, 0);
  EXPECT_EQ(text->angle, 0);
  EXPECT_EQ(text->lines.size(), 1u);
}

TEST_F(TextLayoutTest, ToggleSwapsTheHalvesOfAHalfBoldSelection) {
  Type("abcdef");
  Select(1, 3);
  ASSERT_TRUE(txSetRunAttr(text, 1, 1));
  Select(1, 6);
  // The toggle flips each character by its own state: 1 to 3 lose the bold and 4 to 6 gain it.
  ASSERT_TRUE(txSetRunAttr(text, 0x87FF, 1));
  for (LONG p = 1; p <= 6; ++p) EXPECT_EQ(tx::FormatAt(text, p).attrs & 1, p <= 3 ? 0 : 1) << p;
  ASSERT_TRUE(txSetRunAttr(text, 0x10, 0x10));
  // The mask names 0x20 alone, yet 0x10 goes too: the two attributes exclude each other and the
  // later one wins.
  ASSERT_TRUE(txSetRunAttr(text, 0x20, 0x20));
  EXPECT_EQ(tx::FormatAt(text, 2).attrs & 0x30, 0x20);
}

TEST_F(TextLayoutTest, DeletingAcrossAParagraphEndKeepsTheFirstStyle) {
  Type("first\nsecond");
  Select(8, 8);
  ASSERT_TRUE(txApplyStyle(text, 4, 0));
  ASSERT_EQ(tx::ParagraphStyle(text, 8).number, 4);
  // Positions 4 to 9 are "st", the line feed at 6 and "sec". With the paragraph end gone, "ond"
  // joins the first paragraph, and the second one's style run goes too.
  Select(4, 9);
  ASSERT_TRUE(txDeleteSelection(text, FALSE));
  EXPECT_EQ(Chars(text), "firond");
  EXPECT_EQ(tx::ParagraphStyle(text, 5).number, 1);
  EXPECT_EQ(text->runs[tx::kStyleRun].size(), 1u);
  EXPECT_EQ(text->paragraphs.size(), 1u);
}

TEST_F(TextLayoutTest, InsertedTextTakesTheInsertionFormat) {
  Type("ab");
  // Nothing is selected here, so the attribute waits for what is typed next and leaves "ab" as it
  // was.
  ASSERT_TRUE(txSetRunAttr(text, 2, 2));
  Type("cd");
  EXPECT_EQ(tx::FormatAt(text, 2).attrs, 0);
  EXPECT_EQ(tx::FormatAt(text, 3).attrs, 2);
  EXPECT_EQ(tx::FormatAt(text, 4).attrs, 2);
  LONG limit = 100;
  tx::CharFormat f;
  ASSERT_TRUE(txGetFormatAt(text, 1, 0, &f, &limit));
  // The limit is the first position with another format: "ab" fills 1 and 2, so it is 3.
  EXPECT_EQ(limit, 3);
}

// Compares the lines field by field; a field not named here, such as rightLimit, can differ
// unnoticed.
bool SameLines(const std::vector<tx::Line>& a, const std::vector<tx::Line>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const tx::Line &x = a[i], &y = b[i];
    if (x.start != y.start || x.count != y.count || x.flags != y.flags || x.paragraph != y.paragraph ||
        x.left != y.left || x.top != y.top || x.width != y.width || x.height != y.height)
      return false;
  }
  return true;
}

// Typing and deleting one character lays out from two lines above the
// change and reuses the old lines once they line up: the result is the
// layout a full pass gives.
TEST_F(TextLayoutTest, IncrementalRelayoutMatchesAFullOne) {
  txSetLayoutSize(text, 2 * tx::kInch, 20 * tx::kInch);
  const std::string body =
      "one two three four five six seven eight nine ten eleven twelve\nshort\n"
      "thirteen fourteen fifteen sixteen seventeen eighteen nineteen twenty";
  struct Row {
    const char* what;
    LONG position;
    const char* typed;  // null: delete the character at the position
  };
  const Row rows[] = {
      {"a letter at the start", 1, "x"},       {"a letter mid-paragraph", 20, "W"},
      {"a space that rewraps", 30, " "},       {"a paragraph end", 40, "\n"},
      {"a letter at the end", 0, "z"},         {"a deleted letter", 25, nullptr},
      {"a deleted paragraph end", 64, nullptr}, {"a deleted space", 4, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Each row changes the text, so the whole body is typed again over the last result.
    Select(1, text->End() - 1);
    Type(body.c_str());
    // End() is the position after the last character, where a caret can still stand; 0 in a row
    // asks for it.
    const LONG at = r.position == 0 ? text->End() : r.position;
    const txSelection caret{at, at, 0};
    ASSERT_TRUE(txSetSelection(text, &caret));
    const size_t before = text->lines.size();
    ASSERT_GT(before, 6u);
    if (r.typed != nullptr) ASSERT_TRUE(tx::TypeAtCaret(text, r.typed));
    else ASSERT_TRUE(tx::DeleteAt(text, at));
    // Both vectors are copied before the full pass, which rebuilds them in the text.
    const std::vector<tx::Line> incremental = text->lines;
    const std::vector<tx::Paragraph> paragraphs = text->paragraphs;
    txRelayout(text, 0);
    EXPECT_TRUE(SameLines(incremental, text->lines));
    ASSERT_EQ(paragraphs.size(), text->paragraphs.size());
    for (size_t i = 0; i < paragraphs.size(); ++i) {
      EXPECT_EQ(paragraphs[i].start, text->paragraphs[i].start);
      EXPECT_EQ(paragraphs[i].length, text->paragraphs[i].length);
    }
  }
}

// Anchoring moves the block inside the layout box; rotated text is never
// anchored vertically.
TEST_F(TextLayoutTest, AnchoringMovesTheBlock) {
  txSetLayoutSize(text, 4 * tx::kInch, 2 * tx::kInch);
  Type("anchored");
  // A copy, since each txRelayout below replaces the lines it was read from.
  const tx::Line plain = text->lines[0];
  const LONG width = plain.width;
  struct Row {
    DWORD bits;
    LONG left, top;
  };
  const LONG limit = plain.rightLimit;
  // Bit 4 moves the line to the right limit and 1 with 4 centres it; 8 moves it to the bottom and
  // 2 with 8 to the middle. A line a quarter of an inch high in the two-inch box gets a top of
  // 1.75 inches for 8 and 0.875 for 2 with 8.
  const Row rows[] = {
      {0, plain.left, 0},
      {4, limit - width, 0},
      {1 | 4, plain.left + (limit - width) / 2 - plain.left, 0},
      {8, plain.left, 2 * tx::kInch - plain.height},
      {2 | 8, plain.left, (2 * tx::kInch - plain.height) / 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.bits);
    text->anchoring = r.bits;
    txRelayout(text, 0);
    EXPECT_EQ(text->lines[0].left, r.left);
    EXPECT_EQ(text->lines[0].top, r.top);
    EXPECT_EQ(text->lines[0].width, width);
  }
  text->angle = 450;
  // The same value put the unrotated line at the bottom above, so a top of 0 here is the angle's
  // doing.
  text->anchoring = 8;
  txRelayout(text, 0);
  EXPECT_EQ(text->lines[0].top, 0);
}

}  // namespace
