// The Spelling dialog's walk over the real engine with a scripted speller:
// the words offered, Ignore All, Change and Change All with the case kept,
// the scope of one slide, and spellers that report words outside the text.
#include "app/spell_dictionary.h"
#include "textfmt/spelling_walk.h"
#include "textfmt_fixture.h"

namespace {

using textfmt_test::Presentation;
using textfmt_test::RecordingView;
using textfmt_test::ScriptedSpeller;
using textfmt_test::TextOf;

// Offers the words the walk is given until it ends.
std::vector<std::string> Offered(bxCSpellingWalk& walk) {
  // The limit of 20 keeps a walk that never ends from hanging the test. The walk is asked before
  // the size is checked, so a 21st word would be found and dropped.
  std::vector<std::string> words;
  while (walk.FindNextMisspelling() && words.size() < 20) words.emplace_back(walk.Word());
  return words;
}

// Holds what a walk needs and hands it out through Walk(). The walk works on these members, so the
// Spelling must outlive each walk taken from it.
struct Spelling {
  explicit Spelling(std::set<std::string> unknown, LONG scope = kSpellPresentation) : speller(std::move(unknown)) {
    view.page = presentation.Slide(0);
    // The parameter hides the member, so without this-> the line would assign the parameter to
    // itself and leave the member unset.
    this->scope = scope;
  }
  // The walk is built directly in the caller's variable, as C++17 guarantees for a returned
  // temporary, so the class need not be copyable for this.
  bxCSpellingWalk Walk() { return bxCSpellingWalk(view, presentation.Get(), qxWalkSlides, scope, speller); }
  Presentation presentation;
  RecordingView view;
  ScriptedSpeller speller;
  LONG scope;
};

TEST(SpellingWalk, NothingToCheckEndsAtOnce) {
  Spelling spelling({"teh"});
  bxCSpellingWalk walk = spelling.Walk();
  EXPECT_FALSE(walk.FindNextMisspelling());
  EXPECT_EQ(walk.WordsChecked(), 0);
}

TEST(SpellingWalk, OffersEachRejectedWordAndCountsTheWords) {
  Spelling spelling({"teh", "wrod"});
  spelling.presentation.AddText(spelling.presentation.Slide(0), "teh first wrod");
  spelling.presentation.AddText(spelling.presentation.Slide(1), "a good one");
  bxCSpellingWalk walk = spelling.Walk();
  EXPECT_EQ(Offered(walk), (std::vector<std::string>{"teh", "wrod"}));
  // Accepted words count too, over both slides: three in "teh first wrod" and three in "a good
  // one".
  EXPECT_EQ(walk.WordsChecked(), 6);
  EXPECT_EQ(walk.Suggestions("teh"), (std::vector<CString>{"the", "ten"}));
  EXPECT_TRUE(walk.Suggestions("wrod").empty());
}

TEST(SpellingWalk, IgnoreAllKeepsToTheSameSpelling) {
  // The speller's set tells case apart, so both spellings are listed to have both rejected.
  Spelling spelling({"teh", "Teh"});
  spelling.presentation.AddText(spelling.presentation.Slide(0), "teh Teh teh");
  bxCSpellingWalk walk = spelling.Walk();
  ASSERT_TRUE(walk.FindNextMisspelling());
  // IgnoreAll moves on by itself and returns whether it found another word. It stops at "Teh",
  // which differs in case from the ignored "teh" and starts at 4, after "teh" and a space.
  ASSERT_TRUE(walk.IgnoreAll());
  EXPECT_STREQ(walk.Word(), "Teh");
  EXPECT_EQ(walk.WordPosition(), 4);
  EXPECT_FALSE(walk.FindNextMisspelling()) << "the last teh is ignored";
}

TEST(SpellingWalk, ChangeKeepsTheCase) {
  Spelling spelling({"Teh", "wrod"});
  qxObject* item = spelling.presentation.AddText(spelling.presentation.Slide(0), "Teh wrod");
  bxCSpellingWalk walk = spelling.Walk();
  ASSERT_TRUE(walk.FindNextMisspelling());
  ASSERT_TRUE(walk.Change("the"));
  EXPECT_STREQ(walk.Word(), "wrod");
  EXPECT_EQ(TextOf(item), "The wrod");
  // FALSE means that no further misspelling follows, not that the change failed: the next line
  // finds "word" in the text.
  EXPECT_FALSE(walk.Change("word"));
  EXPECT_EQ(TextOf(item), "The word");
}

TEST(SpellingWalk, ChangeAllChangesWholeWordsOnly) {
  // "tehran" and "TEHRAN" are left out of the set, so they are never offered; they are there to
  // show that Change All does not touch a "teh" inside a longer word.
  Spelling spelling({"teh", "Teh", "wrod"});
  qxObject* first = spelling.presentation.AddText(spelling.presentation.Slide(0), "teh tehran wrod");
  qxObject* second = spelling.presentation.AddText(spelling.presentation.Slide(1), "Teh, TEHRAN teh");
  bxCSpellingWalk walk = spelling.Walk();
  ASSERT_TRUE(walk.FindNextMisspelling());
  // One call changes both slides at once, although the walk still stands on the first, and then
  // goes on to "wrod".
  ASSERT_TRUE(walk.ChangeAll("the"));
  EXPECT_STREQ(walk.Word(), "wrod");
  EXPECT_EQ(TextOf(first), "the tehran wrod");
  // The comma ends a word, so "Teh," is changed and keeps its capital, while "TEHRAN" stays whole.
  EXPECT_EQ(TextOf(second), "The, TEHRAN the");
  EXPECT_FALSE(walk.FindNextMisspelling()) << "no teh is left to offer";
}

// The walk to the next word and Change All's walk over every text show the
// wait cursor; the cursor before them comes back.
TEST(SpellingWalk, TheWaitCursorShowsWhileTheWalksRun) {
  Spelling spelling({"teh"});
  spelling.view.outline = true;
  spelling.presentation.AddText(spelling.presentation.Slide(0), "teh");
  spelling.presentation.AddText(spelling.presentation.Slide(1), "more teh");
  bxCSpellingWalk walk = spelling.Walk();
  // Loading a system cursor with a null instance gives a shared handle, so the handles recorded
  // later can be compared directly with these two.
  const HCURSOR arrow = LoadCursorA(0, IDC_ARROW);
  const HCURSOR wait = LoadCursorA(0, IDC_WAIT);
  SetCursor(arrow);
  ASSERT_TRUE(walk.FindNextMisspelling());
  EXPECT_EQ(GetCursor(), arrow);
  // The speller notes the cursor while it is being called, which is the only moment at which the
  // wait cursor can be seen; after FindNextMisspelling returns, the arrow is back.
  ASSERT_FALSE(spelling.speller.cursors.empty());
  EXPECT_EQ(spelling.speller.cursors.back(), wait);
  // Drops what the first walk left behind, so that the entries below come from Change All alone.
  spelling.view.cursors.clear();
  walk.ChangeAll("the");
  EXPECT_EQ(GetCursor(), arrow);
  // The size is asserted first because the loop below would pass on an empty list without checking
  // anything.
  ASSERT_GE(spelling.view.cursors.size(), 2u) << "both texts changed";
  for (HCURSOR shown : spelling.view.cursors) EXPECT_EQ(shown, wait);
}

TEST(SpellingWalk, OneSlideOffersNoWordOfTheNext) {
  // "wrod" is rejected as well, so only the scope can keep it from being offered.
  Spelling spelling({"teh", "wrod"}, kSpellSlide);
  spelling.presentation.AddText(spelling.presentation.Slide(0), "teh");
  spelling.presentation.AddText(spelling.presentation.Slide(1), "wrod");
  bxCSpellingWalk walk = spelling.Walk();
  EXPECT_EQ(Offered(walk), std::vector<std::string>{"teh"});
}

// Reports the same word for every text, wherever it is.
class MisplacingSpeller : public bxCSpellDictionary {
 public:
  MisplacingSpeller(LONG offset, LONG length) : offset_(offset), length_(length) {}
  BOOL SpellTextBlock(LPCSTR, LONG* offset, LONG* length, LONG* words) override {
    // The count lets the test see how often the walk asked, which the walk's result alone does not
    // show.
    ++calls;
    *offset = offset_;
    *length = length_;
    *words = 0;
    return FALSE;
  }
  int calls = 0;

 private:
  LONG offset_, length_;
};

TEST(SpellingWalk, WordsReportedOutsideTheTextEndTheWalk) {
  // "twelve chars" has 12 characters, at positions 0 to 11. So {12, 1} starts just past the end,
  // {2, 1000} starts inside but runs out, {-1, 2} starts before the text, and two of the reports
  // have no length at all.
  const std::pair<LONG, LONG> reports[] = {{50, 3}, {0, 0}, {3, 0}, {-1, 2}, {2, 1000}, {12, 1}};
  for (const auto& [offset, length] : reports) {
    Presentation presentation;
    presentation.AddText(presentation.Slide(0), "twelve chars");
    presentation.AddText(presentation.Slide(1), "more");
    RecordingView view;
    view.page = presentation.Slide(0);
    MisplacingSpeller speller(offset, length);
    bxCSpellingWalk walk(view, presentation.Get(), qxWalkSlides, kSpellPresentation, speller);
    EXPECT_FALSE(walk.FindNextMisspelling()) << offset << "," << length;
    // Two calls show that a bad report neither has the same text checked again nor keeps the walk
    // from reaching the second one.
    EXPECT_EQ(speller.calls, 2) << "one call per text";
  }
}

}  // namespace
