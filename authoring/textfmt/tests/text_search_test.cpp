// Find and replace over the real engine: whole words and case, the case a
// replacement keeps, Replace All's count, the scopes' walks over pages and
// masters, the search history, and matches the outline cannot show.
#include <pthread.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "textfmt/search_history.h"
#include "textfmt/text_search.h"
#include "textfmt_fixture.h"

namespace {

using textfmt_test::Presentation;
using textfmt_test::RecordingView;
using textfmt_test::TextOf;

// In "start art2" the first "art" follows a letter and the second is followed by a digit, so
// neither is a whole word and the row expects -1. Without whole words the same text matches at 2,
// inside "start". The last row looks for a text longer than the one searched.
TEST(TextSearch, WholeWordsAndCase) {
  struct Case {
    const char* text;
    const char* find;
    BOOL wholeWords, matchCase;
    LONG found;  // the first match's position, -1 for none
  } const cases[] = {
      {"start art2", "art", TRUE, FALSE, -1},  {"art, start", "art", TRUE, FALSE, 0},
      {"the fine art", "art", TRUE, FALSE, 9}, {"art", "art", TRUE, FALSE, 0},
      {"start art2", "art", FALSE, FALSE, 2},  {"big TEXT", "Text", FALSE, FALSE, 4},
      {"big TEXT", "Text", FALSE, TRUE, -1},   {"ab", "abc", FALSE, FALSE, -1},
  };
  for (const Case& c : cases) {
    Presentation presentation;
    qxObject* item = presentation.AddText(presentation.Slide(0), c.text);
    RecordingView view;
    view.page = presentation.Slide(0);
    bxCTextSearch search(view, presentation.Get(), qxWalkSlides, FALSE);
    search.m_bWholeWords = c.wholeWords;
    search.m_bMatchCase = c.matchCase;
    const BOOL found = search.FindNext(c.find);
    EXPECT_EQ(found, c.found >= 0) << c.text << " / " << c.find;
    // A row that expects no match has no item, position or selection to compare.
    if (!found) continue;
    EXPECT_EQ(search.CurrentItem(), item);
    EXPECT_EQ(search.MatchPosition(), c.found) << c.text;
    qxTextSelection selection{};
    ASSERT_EQ(qxGetTextSelection(item, &selection), qxOK);
    // The selection's end is the last selected character, not the one after it, hence the + 1:
    // "art" found at 2 runs from 2 to 4, and 4 - 2 + 1 = 3.
    EXPECT_EQ(selection.end - selection.start + 1, static_cast<LONG>(std::strlen(c.find))) << c.text;
  }
}

TEST(TextSearch, WholeWordsNeedLettersAndDigits) {
  // A space or a comma rules whole words out, because a match must then be a single run of letters
  // and digits. The empty text still allows it.
  const std::pair<const char*, BOOL> cases[] = {{"art2", TRUE}, {"", TRUE}, {"two words", FALSE}, {"a,b", FALSE}};
  for (const auto& [text, possible] : cases) EXPECT_EQ(bxCTextSearch::WholeWordsPossible(text), possible) << text;
}

// Case is carried over letter by letter, and only upwards. "DOG" raises the first three letters of
// "mouse" and leaves the other two, giving "MOUse"; "dog" does not lower the capital of "Cat".
TEST(TextSearch, ReplaceKeepsTheCaseOfTheReplacedLetters) {
  struct Case {
    const char* text;
    const char* find;
    const char* with;
    BOOL maintain;
    const char* result;
  } const cases[] = {
      {"my Dog runs", "dog", "cat", TRUE, "my Cat runs"},
      {"my dog runs", "dog", "Cat", TRUE, "my Cat runs"},
      {"my DOG runs", "dog", "mouse", TRUE, "my MOUse runs"},
      {"my Dog runs", "dog", "cat", FALSE, "my cat runs"},
  };
  for (const Case& c : cases) {
    Presentation presentation;
    qxObject* item = presentation.AddText(presentation.Slide(0), c.text);
    RecordingView view;
    view.page = presentation.Slide(0);
    bxCTextSearch search(view, presentation.Get(), qxWalkSlides, TRUE);
    search.m_bMaintainCase = c.maintain;
    // Replace works on the match found here, so FindNext has to succeed first.
    ASSERT_TRUE(search.FindNext(c.find));
    // The result tells whether another match follows. It is FALSE although the text was changed,
    // as the next line checks.
    EXPECT_FALSE(search.Replace(c.find, c.with)) << "no second match";
    EXPECT_EQ(TextOf(item), c.result);
  }
}

TEST(TextSearch, ReplaceAllCountsOverEveryPage) {
  Presentation presentation;
  qxObject* first = presentation.AddText(presentation.Slide(0), "a dog and a Dog");
  qxObject* second = presentation.AddText(presentation.Slide(1), "doggy dog");
  RecordingView view;
  // The view stands on the second slide, yet the first one is searched too, because the scope
  // takes in all slides.
  view.page = presentation.Slide(1);
  bxCTextSearch search(view, presentation.Get(), qxWalkSlides, TRUE);
  search.m_nScope = kScopeAllSlides;
  search.m_bWholeWords = TRUE;
  // Two matches on the first slide and one on the second; "doggy" is no whole word. Neither
  // m_bMatchCase nor m_bMaintainCase is set here, so finding "Dog" and turning it into "Cat" rests
  // on their defaults.
  EXPECT_EQ(search.ReplaceAll("dog", "cat"), 3);
  EXPECT_EQ(TextOf(first), "a cat and a Cat");
  EXPECT_EQ(TextOf(second), "doggy cat");
  EXPECT_FALSE(search.IsPrepared()) << "the walk's end resets the search";
  EXPECT_EQ(search.ReplaceAll("horse", "cat"), 0);
}

TEST(TextSearch, ScopesWalkTheirPages) {
  Presentation presentation;
  std::vector<qxObject*> items;
  // Each text holds a single x, so an item can turn up only once per walk and the lists below
  // compare item by item.
  for (size_t n = 0; n < 3; ++n) items.push_back(presentation.AddText(presentation.Slide(n), "x marks"));
  qxObject* onMaster = presentation.AddText(presentation.Master(), "x on the master");
  // The order of the found items matters. From the second slide, forward gives the second and
  // third, backward gives the second and then the first, and neither wraps round. All slides
  // starts at the first slide wherever the view is. Text on the master is found only by the walk
  // over masters.
  struct Case {
    LONG scope;
    LONG walkMode;
    std::vector<qxObject*> found;
  } const cases[] = {
      {kScopeCurrentSlide, qxWalkSlides, {items[1]}},
      {kScopeForward, qxWalkSlides, {items[1], items[2]}},
      {kScopeBackward, qxWalkSlides, {items[1], items[0]}},
      {kScopeAllSlides, qxWalkSlides, {items[0], items[1], items[2]}},
      {kScopeAllSlides, qxWalkMasters, {onMaster}},
  };
  for (const Case& c : cases) {
    RecordingView view;
    // The view's page has to be of the kind that is walked: a slide for slides, the master for
    // masters.
    view.page = c.walkMode == qxWalkSlides ? presentation.Slide(1) : presentation.Master();
    bxCTextSearch search(view, presentation.Get(), c.walkMode, FALSE);
    search.m_nScope = c.scope;
    // The loop ends only when FindNext returns FALSE at the end of the scope; a search that
    // wrapped round would keep it running.
    std::vector<qxObject*> found;
    while (search.FindNext("x")) found.push_back(search.CurrentItem());
    EXPECT_EQ(found, c.found) << "scope " << c.scope;
  }
}

// Run on a small stack: a search that called itself once per match the
// outline cannot show would overflow it.
void* SearchPastUnshownMatches(void* argument) {
  auto* view = static_cast<RecordingView*>(argument);
  Presentation presentation;
  std::string text;
  // A thousand matches in one text, each of which the view will refuse to show.
  for (int i = 0; i < 1000; ++i) text += "cat ";
  presentation.AddText(presentation.Slide(0), text);
  bxCTextSearch search(*view, presentation.Get(), qxWalkSlides, FALSE);
  search.m_nScope = kScopeAllSlides;
  const BOOL found = search.FindNext("cat");
  // The outcome goes back through the thread's result, non-null for a match, so that the checks
  // stay in the test's own thread.
  return found ? argument : nullptr;
}

TEST(TextSearch, MatchesTheOutlineCannotShowArePassedInALoop) {
  RecordingView view;
  view.outline = true;
  // With showable off the view turns each match down, but it still notes the attempt in shown,
  // which is counted at the end.
  view.showable = false;
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  // 256 KB shared by 1000 nested calls leaves about 262 bytes for each, so recursion with larger
  // frames would run out of stack.
  pthread_attr_setstacksize(&attributes, 256 * 1024);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, SearchPastUnshownMatches, &view), 0);
  // Starts non-null, so the check for nullptr can pass only if the thread really returned it.
  void* result = &view;
  pthread_join(thread, &result);
  pthread_attr_destroy(&attributes);
  EXPECT_EQ(result, nullptr) << "no match could be shown";
  // One attempt per match: none was skipped and none was tried twice.
  EXPECT_EQ(view.shown.size(), 1000u);
}

// Find Next shows the wait cursor while it walks, and the cursor before it
// comes back whether or not a match was found.
TEST(TextSearch, TheWaitCursorShowsWhileFindNextWalks) {
  Presentation presentation;
  presentation.AddText(presentation.Slide(0), "a cat");
  RecordingView view;
  view.outline = true;
  bxCTextSearch search(view, presentation.Get(), qxWalkSlides, FALSE);
  const HCURSOR arrow = LoadCursorA(0, IDC_ARROW);
  for (LPCSTR find : {"cat", "dog"}) {
    SCOPED_TRACE(find);
    // Cleared on each pass, so after the loop the list holds only what the "dog" pass left, which
    // must be nothing.
    view.cursors.clear();
    SetCursor(arrow);
    search.FindNext(find);
    EXPECT_EQ(GetCursor(), arrow);
  }
  EXPECT_TRUE(view.cursors.empty()) << "no dog to show";
  // Starts the search afresh, so that the only "cat", already found in the first pass, is found
  // again.
  search.ResetSearch();
  search.FindNext("cat");
  EXPECT_EQ(view.cursors, std::vector<HCURSOR>{LoadCursorA(0, IDC_WAIT)});
}

TEST(SearchHistory, TenEntriesMostRecentFirst) {
  // QND_TEST_TMP must be set, since building a path from a null pointer is undefined.
  const std::filesystem::path file = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "history.ini";
  // Removes what an earlier run may have left, so that old values cannot be loaded; a missing file
  // is no error.
  std::filesystem::remove(file);
  bxCIniSettings store(file.string().c_str());
  for (int i = 0; i < 12; ++i) {
    CString text;
    text.Format("text %d", i);
    // Mid(5) cuts off "text ", so "text 3" is stored under "Find What 3". Twelve values are
    // written, two more than the history keeps.
    store.WriteString("Text Find/Replace Dialog", CString("Find What ") + text.Mid(5), text);
  }
  bxCSearchHistory history;
  history.Load(store, "Text Find/Replace Dialog", "Find What ");
  ASSERT_EQ(history.Entries().size(), 10u) << "only the first ten values are read";
  EXPECT_STREQ(history.Entries()[9], "text 9");
  history.Add("text 0");
  EXPECT_EQ(history.Entries().size(), 10u) << "already first";
  // An empty text is not taken. Had it been, it would have pushed out one more entry and the last
  // one below would be "text 7".
  history.Add("");
  history.Add("eleventh");
  history.Save(store, "Text Find/Replace Dialog", "Find What ", FALSE);
  bxCSearchHistory again;
  again.Load(store, "Text Find/Replace Dialog", "Find What ");
  ASSERT_EQ(again.Entries().size(), 10u);
  EXPECT_STREQ(again.Entries()[0], "eleventh");
  // "eleventh" went in at the front and moved the rest down by one, so "text 0" to "text 8" fill
  // places 1 to 9 and "text 9" dropped out.
  EXPECT_STREQ(again.Entries()[9], "text 8") << "the oldest is gone";
  for (const CString& entry : again.Entries()) EXPECT_STRNE(entry, "text 9");
}

}  // namespace
