// The edit control's text rules: selection, limits, undo, lines and DBCS.
#include "user/controls/edit_text.h"

#include <platform/core.h>

#include <gtest/gtest.h>

using platform::user::controls::EditText;

namespace {

// Drives the edit control's text model directly, with no window: each test builds an EditText for
// a code page, loads it with SetText, edits it and checks what it reports. Positions are byte
// offsets, so under kJapanese one character may span two of them. Steps within a test build on the
// caret, text and undo state left by the steps before, so their order matters.
constexpr UINT kWestern = 1252;
constexpr UINT kJapanese = 932;

TEST(EditText, SelectionFollowsSetSelRules) {
  struct Case {
    long start, end;
    size_t anchor, caret;
  };
  const Case cases[] = {
      {0, -1, 0, 5},  // all
      {2, 4, 2, 4},   {4, 2, 4, 2},  // the caret goes to the end given
      {3, 99, 3, 5},  // clamped
      {9, 1, 5, 1},
  };
  for (const Case& c : cases) {
    EditText text(kWestern);
    text.SetText("hello");
    text.SetSelection(c.start, c.end);
    EXPECT_EQ(text.anchor(), c.anchor) << c.start << "," << c.end;
    EXPECT_EQ(text.caret(), c.caret) << c.start << "," << c.end;
  }
  EditText text(kWestern);
  text.SetText("hello");
  text.SetSelection(1, 3);
  // A start of -1 drops the selection and ignores the end given: the caret stays at 3, where the
  // call before put it, and does not go to 0.
  text.SetSelection(-1, 0);
  EXPECT_FALSE(text.has_selection());
  EXPECT_EQ(text.caret(), 3u);
}

TEST(EditText, ReplaceHonoursLimitAndReportsTruncation) {
  EditText text(kWestern);
  text.SetText("abc");
  text.SetSelection(3, 3);
  // The limit counts the whole text, so 5 less the 3 bytes held leaves room for "de" of "defgh".
  // The next call finds no room at all and reports truncation without a change.
  auto change = text.Replace("defgh", 5);
  EXPECT_TRUE(change.changed);
  EXPECT_TRUE(change.truncated);
  EXPECT_EQ(text.text(), "abcde");
  change = text.Replace("x", 5);
  EXPECT_FALSE(change.changed);
  EXPECT_TRUE(change.truncated);
  // Replacing a selection frees its room first.
  text.SetSelection(0, 2);
  change = text.Replace("XY", 5);
  EXPECT_FALSE(change.truncated);
  EXPECT_EQ(text.text(), "XYcde");
}

TEST(EditText, BackspaceAndDeleteRemoveOneCharacterOrTheSelection) {
  EditText text(kWestern);
  text.SetText("abcd");
  text.MoveCaret(2, false);
  EXPECT_TRUE(text.DeleteBack());
  EXPECT_EQ(text.text(), "acd");
  EXPECT_TRUE(text.DeleteForward());
  EXPECT_EQ(text.text(), "ad");
  text.MoveCaret(0, false);
  EXPECT_FALSE(text.DeleteBack());
  text.MoveCaret(2, false);
  EXPECT_FALSE(text.DeleteForward());
  text.SetSelection(0, 2);
  EXPECT_TRUE(text.DeleteForward());
  EXPECT_EQ(text.text(), "");
}

TEST(EditText, UndoJoinsTypingAndASecondUndoRedoes) {
  EditText text(kWestern);
  text.SetText("ab");
  EXPECT_FALSE(text.CanUndo());
  text.MoveCaret(2, false);
  text.Replace("c", 100, true);
  // With the last argument true, this insert joins the one before it in a single undo step, so one
  // Undo takes out both "c" and "d".
  text.Replace("d", 100, true);
  EXPECT_EQ(text.text(), "abcd");
  ASSERT_TRUE(text.Undo());
  EXPECT_EQ(text.text(), "ab");
  ASSERT_TRUE(text.Undo());
  EXPECT_EQ(text.text(), "abcd");
  // A caret move ends the typing run.
  text.MoveCaret(0, false);
  text.Replace("x", 100, true);
  text.Undo();
  EXPECT_EQ(text.text(), "abcd");
}

TEST(EditText, WordStepsAndWordAt) {
  EditText text(kWestern);
  text.SetText("one two  three");
  EXPECT_EQ(text.WordRight(0), 4u);
  // The next word starts at 9 because both spaces, at 7 and 8, are stepped over.
  EXPECT_EQ(text.WordRight(4), 9u);
  EXPECT_EQ(text.WordLeft(9), 4u);
  EXPECT_EQ(text.WordLeft(6), 4u);
  EXPECT_EQ(text.WordAt(10), (std::pair<size_t, size_t>{9, 14}));
}

TEST(EditText, LinesSplitAtLineBreaksThatTheCaretNeverEnters) {
  EditText text(kWestern);
  // The four lines start at 0, 4, 9 and 11. Offset 3 lies between \r and \n, so Align moves it
  // back to 2 and Next goes from 2 straight to 4.
  text.SetText("ab\r\ncde\r\n\r\nf");
  EXPECT_EQ(text.LineCount(), 4u);
  EXPECT_EQ(text.LineIndex(1), 4u);
  EXPECT_EQ(text.LineIndex(3), 11u);
  EXPECT_EQ(text.LineLength(1), 3u);
  EXPECT_EQ(text.LineLength(2), 0u);
  EXPECT_EQ(text.LineFromChar(5), 1u);
  EXPECT_EQ(text.Align(3), 2u);
  EXPECT_EQ(text.Next(2), 4u);
  EXPECT_EQ(text.Previous(4), 2u);
}

// "a", a double-byte character, "b", another double-byte character.
const char kMixed[] = "a\x82\xa0" "b\x88\x9f";

TEST(EditText, DoubleByteCharactersAreNeverSplit) {
  EditText text(kJapanese);
  text.SetText(kMixed);
  EXPECT_EQ(text.Next(1), 3u);
  EXPECT_EQ(text.Previous(3), 1u);
  EXPECT_EQ(text.Align(2), 1u);
  EXPECT_EQ(text.Align(5), 4u);
  // Both ends fall on trail bytes and move back to their lead bytes, 2 to 1 and 5 to 4, which
  // selects three bytes.
  text.SetSelection(2, 5);
  EXPECT_EQ(text.selected(), "\x82\xa0" "b");
  text.MoveCaret(3, false);
  text.DeleteBack();
  EXPECT_EQ(text.text(), "ab\x88\x9f");
  // The limit drops a double-byte character that does not fit whole.
  text.MoveCaret(1, false);
  // Four bytes are held, so the limit of 7 leaves three. One character takes two of them, and the
  // third stays unused because it could hold only a lead byte; the text ends at six bytes.
  const auto change = text.Replace("\x82\xa0\x82\xa0", 7);
  EXPECT_TRUE(change.truncated);
  EXPECT_EQ(text.text(), "a\x82\xa0" "b\x88\x9f");
}

TEST(EditText, WesternCodePageTreatsHighBytesAsSingleCharacters) {
  EditText text(kWestern);
  text.SetText(kMixed);
  EXPECT_EQ(text.Next(1), 2u);
  EXPECT_EQ(text.Align(2), 2u);
}

}  // namespace
