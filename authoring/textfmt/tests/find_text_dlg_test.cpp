// The Find and Replace dialogs run modally with injected input over the
// real engine: typed texts enable and clear their controls, Find Next
// shows the match, Replace All reports its count, the histories are kept,
// and the dialogs look as reviewed.
#include <qndtest/framework_windows.h>
#include <qndtest/message_boxes.h>

#include <filesystem>

#include "textfmt/find_text_dlg.h"
#include "textfmt/textfmt_ids.h"
#include "textfmt_fixture.h"

namespace {

using textfmt_test::Presentation;
using textfmt_test::RecordingView;
using textfmt_test::Click;
using textfmt_test::Enabled;
using textfmt_test::ExpectLooksAsReviewed;
using textfmt_test::Scratch;
using textfmt_test::Text;
using textfmt_test::Type;
using textfmt_test::TextOf;
using textfmt_test::WindowsPath;
using ScriptedFind = qndtest::ScriptedDialog<bxCFindTextDlg>;
using ScriptedReplace = qndtest::ScriptedDialog<bxCReplaceTextDlg>;


// Two slides with three occurrences of "dog" in different cases: two in the first slide's text, at
// 3 and 12, and one at 0 in the second's. The view starts on the first slide, so matches come in
// that order.
class FindDialogs : public testing::Test {
 protected:
  void SetUp() override {
    // Texts kept by an earlier test would come back in the boxes, and Find Next could then be
    // enabled from the start.
    std::filesystem::remove(Scratch("settings.ini"));
    first = presentation.AddText(presentation.Slide(0), "My Dog, the dog's start");
    second = presentation.AddText(presentation.Slide(1), "DOG days");
    view.page = presentation.Slide(0);
  }
  Presentation presentation;
  RecordingView view;
  bxCIniSettings store{WindowsPath(Scratch("settings.ini")).c_str()};
  qxObject* first = nullptr;
  qxObject* second = nullptr;
};

TEST_F(FindDialogs, TypedTextsEnableTheirControlsAndFindNextShowsTheMatch) {
  ScriptedFind dialog(view, presentation.Get(), qxWalkSlides, &store, nullptr);
  dialog.Search().m_nScope = kScopeAllSlides;
  qndtest::RecordedMessageBoxes boxes;
  dialog.body = [&](ScriptedFind& d) {
    EXPECT_EQ(view.tracking, std::vector<BOOL>{FALSE}) << "the Text bar stops following the selection";
    EXPECT_FALSE(Enabled(d, IDC_FIND_NEXT)) << "nothing to find";
    // Checked while the box is still empty, so that the text with a blank typed next has a check
    // to clear.
    Click(d, IDC_WHOLE_WORDS);
    Type(d, IDC_FIND_WHAT, "the dog");
    EXPECT_FALSE(Enabled(d, IDC_WHOLE_WORDS));
    EXPECT_NE(d.IsDlgButtonChecked(IDC_WHOLE_WORDS), BST_CHECKED) << "a blank clears whole words";
    Type(d, IDC_FIND_WHAT, "dog");
    EXPECT_TRUE(Enabled(d, IDC_WHOLE_WORDS));
    EXPECT_TRUE(Enabled(d, IDC_FIND_NEXT));
    Click(d, IDC_WHOLE_WORDS);
    Click(d, IDC_FIND_NEXT);
    EXPECT_EQ(d.Search().CurrentItem(), first);
    // The search ignores case: "Dog" follows "My " and so starts at 3.
    EXPECT_EQ(d.Search().MatchPosition(), 3);
    ExpectLooksAsReviewed(d, "find.png");
    Click(d, IDC_FIND_NEXT);
    // The apostrophe ends a word, so the "dog" of "dog's" counts as a whole one.
    EXPECT_EQ(d.Search().MatchPosition(), 12);
    Click(d, IDC_FIND_NEXT);
    EXPECT_EQ(d.Search().CurrentItem(), second);
    // The three matches are used up, so this fourth press reports the end of the walk, and it is
    // the one press that brings up a message.
    Click(d, IDC_FIND_NEXT);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Text searching is done."});
    Click(d, IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(view.tracking, (std::vector<BOOL>{FALSE, TRUE})) << "and follows it again when the dialog goes";
  CString kept;
  EXPECT_TRUE(store.GetString(QND_FIND_SECTION, "Find What 0", "", kept));
  EXPECT_STREQ(kept, "dog");
}

TEST_F(FindDialogs, ReplaceAllReportsItsCount) {
  // Written before the dialog is made, so that it is there when the dialog fills its boxes from
  // the store.
  store.WriteString(QND_REPLACE_SECTION, "Replace With 0", "cat");
  ScriptedReplace dialog(view, presentation.Get(), qxWalkSlides, &store, nullptr);
  dialog.Search().m_nScope = kScopeAllSlides;
  qndtest::RecordedMessageBoxes boxes;
  dialog.body = [&](ScriptedReplace& d) {
    CString with;
    d.GetDlgItemText(IDC_REPLACE_WITH, with);
    EXPECT_STREQ(with, "cat") << "the last replacement comes back";
    Type(d, IDC_FIND_WHAT, "dog");
    // Replace acts on a match already shown, while Replace All needs just a text to look for.
    EXPECT_FALSE(Enabled(d, IDC_FIND_REPLACE)) << "nothing found yet";
    EXPECT_TRUE(Enabled(d, IDC_REPLACE_ALL));
    Click(d, IDC_WHOLE_WORDS);
    ExpectLooksAsReviewed(d, "replace.png");
    Click(d, IDC_REPLACE_ALL);
    // A text that occurs nowhere still gets its message, with a count of 0.
    Type(d, IDC_FIND_WHAT, "horse");
    Click(d, IDC_REPLACE_ALL);
    Click(d, IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(view.tracking, (std::vector<BOOL>{FALSE, TRUE}));
  EXPECT_EQ(boxes.texts, (std::vector<std::string>{"Text searching is done. 3 words have been replaced.",
                                                   "Text searching is done. 0 words have been replaced."}));
  // Each replacement takes the case of the word it replaces: "cat" goes in as "Cat" for "Dog", as
  // "cat" for "dog" and as "CAT" for "DOG".
  EXPECT_EQ(TextOf(first), "My Cat, the cat's start");
  EXPECT_EQ(TextOf(second), "CAT days");
}

}  // namespace
