// Snapshots of the layout as pieces, and the piece search.
#include "tests/text_fixture.h"

#include "text/txobject.h"

#include <memory>

namespace {

class TextPiecesTest : public TextTest {
 protected:
  using Snapshot = std::unique_ptr<txSnapshot, void (*)(txSnapshot*)>;
  Snapshot Take(DWORD flags) {
    // One function both makes and frees: 0x1000 creates a snapshot of the text, and 0x2000 with
    // the snapshot as second argument gives it back.
    return Snapshot(txNewSnapshot(text, nullptr, 0x1000 | flags), [](txSnapshot* s) { txNewSnapshot(nullptr, s, 0x2000); });
  }
};

TEST_F(TextPiecesTest, EmptyTextHasOneLinePieceAtPositionOne) {
  Snapshot s = Take(3);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->pieces.size(), 1u);
  EXPECT_EQ(s->count, 1);
  EXPECT_EQ(s->pieces[0].first, 1);
  EXPECT_EQ(s->pieces[0].last, 1);
  // The low bits choose the kind of piece. The kinds 7 and 0 are refused with null.
  EXPECT_EQ(txNewSnapshot(text, nullptr, 0x1000 | 7), nullptr);
  EXPECT_EQ(txNewSnapshot(text, nullptr, 0x1000), nullptr);
}

TEST_F(TextPiecesTest, ParagraphPiecesCoverTheirLines) {
  // One inch is narrow enough to wrap the middle paragraph, so it has several lines but must still
  // give one piece.
  txSetLayoutSize(text, tx::kInch, 10 * tx::kInch);
  Type("one\ntwo words that wrap over lines\nthree");
  ASSERT_GT(text->lines.size(), 3u);
  Snapshot s = Take(4 | 0x400);
  ASSERT_EQ(s->count, 3);
  EXPECT_EQ(s->pieces[0].first, 1);
  // The line break belongs to its paragraph: "one" and the break fill 1 to 4, and the next piece
  // starts at 5.
  EXPECT_EQ(s->pieces[0].last, 4);
  EXPECT_EQ(s->pieces[1].first, 5);
  EXPECT_EQ(s->pieces[2].last, text->End() - 1);
  EXPECT_EQ(s->pieces[1].top, s->pieces[0].bottom);
  EXPECT_GT(s->pieces[1].bottom - s->pieces[1].top, s->pieces[0].bottom - s->pieces[0].top);
}

TEST_F(TextPiecesTest, WordsCharactersAndLinks) {
  Type("ab cd, ef");
  Snapshot words = Take(2 | 0x400 | 0x800);
  ASSERT_EQ(words->count, 3);
  EXPECT_EQ(words->pieces[1].first, 4);
  // With 0x800 the word is "cd", positions 4 and 5; without it, below, the comma at 6 belongs to
  // the word too.
  EXPECT_EQ(words->pieces[1].last, 5);
  Snapshot plainWords = Take(2 | 0x400);
  ASSERT_EQ(plainWords->count, 3);
  EXPECT_EQ(plainWords->pieces[1].last, 6);
  Snapshot chars = Take(1 | 0x400);
  // Nine characters less the two blanks.
  EXPECT_EQ(chars->count, 7);
  EXPECT_EQ(chars->pieces[1].left, chars->pieces[0].right);
  Select(4, 5);
  ASSERT_TRUE(txSetLink(text, 12));
  Snapshot links = Take(6);
  ASSERT_EQ(links->count, 1);
  EXPECT_EQ(links->pieces[0].first, 4);
  EXPECT_EQ(links->pieces[0].last, 5);
}

TEST_F(TextPiecesTest, LinkRangesListTheLinkedTextAndLeaveTheCaretAtTheStart) {
  Type("ab cd, ef");
  Select(4, 5);
  ASSERT_TRUE(txSetLink(text, 12));
  const auto ranges = txLinkRanges(reinterpret_cast<qxObject*>(text));
  ASSERT_EQ(ranges.size(), 1u);
  EXPECT_EQ(ranges[0].first, 4);
  // The end here is exclusive, 6 for characters 4 and 5, whereas a snapshot's `last` is inclusive.
  EXPECT_EQ(ranges[0].end, 6);
  EXPECT_EQ(ranges[0].link, 12);
  EXPECT_LT(ranges[0].rect.left, ranges[0].rect.right);
  txSelection caret{};
  ASSERT_TRUE(txGetSelection(text, &caret));
  EXPECT_EQ(caret.start, 1);
  EXPECT_EQ(caret.end, 1);
}

TEST_F(TextPiecesTest, SymbolBulletGivesAPieceNumberedFromItsLetter) {
  Type("point");
  const LONG bullets = txLookupFont(context, "Bullets", nullptr, 0);
  // Works on a copy, so the context's own style 6 stays unchanged.
  tx::Style s = *txGetStyleByNumber(context, 6);
  s.bullet = 'C';
  s.bulletFormat.font = bullets;
  text->runs[tx::kStyleRun][0].value = txFindOrAddStyle(text, &s);
  // The run's value was set directly, so the layout has to be redone before a snapshot can show
  // the bullet.
  txRelayout(text, 0);
  Snapshot snap = Take(3 | 0x20);
  ASSERT_EQ(snap->pieces.size(), 2u);
  // The bullet's piece stands in the list but isn't counted: two pieces, count 1.
  EXPECT_EQ(snap->count, 1);
  EXPECT_EQ(snap->pieces[0].flags, 2);
  // 'C' is the third letter, hence 3.
  EXPECT_EQ(snap->pieces[0].number, 3);
  Snapshot plain = Take(3 | 0x10);
  EXPECT_EQ(plain->pieces.size(), 1u);
}

TEST_F(TextPiecesTest, FindPieceSearchesWordsLinesAndParagraphs) {
  Type("alpha beta\ngamma");
  txSelection found{};
  ASSERT_TRUE(txFindPiece(text, 0x100, 8, &found));
  EXPECT_EQ(found.start, 7);
  EXPECT_EQ(found.end, 10);
  // 0x1000 asks for the next piece: from 2, inside "alpha", it finds "beta" at 7. From 13, inside
  // the last word, there is none.
  ASSERT_TRUE(txFindPiece(text, 0x100 | 0x1000, 2, &found));
  EXPECT_EQ(found.start, 7);
  EXPECT_FALSE(txFindPiece(text, 0x100 | 0x1000, 13, &found));
  ASSERT_TRUE(txFindPiece(text, 0x100 | 0x800, 13, &found));
  EXPECT_EQ(found.start, 12);
  ASSERT_TRUE(txFindPiece(text, 0x400, 3, &found));
  EXPECT_EQ(found.start, 1);
  // The range takes in the line break at position 11.
  EXPECT_EQ(found.end, 11);
}

}  // namespace
