// The Spelling and User Dictionaries dialogs run modally with injected
// clicks over the real engine and a scripted speller: nothing to check
// ends at once with the count, Change keeps the case of the suggestion,
// Add goes to the speller, a changed word equal to the word cannot be
// changed, the last dictionary cannot be removed, a file the speller
// refuses is no dictionary, and the dialogs look as reviewed.
#include <qndtest/framework_windows.h>
#include <qndtest/message_boxes.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "textfmt/spelling_dlg.h"
#include "textfmt/textfmt_ids.h"
#include "textfmt_fixture.h"

namespace {

using textfmt_test::Presentation;
using textfmt_test::RecordingView;
using textfmt_test::ScriptedSpeller;
using textfmt_test::Click;
using textfmt_test::Enabled;
using textfmt_test::ExpectLooksAsReviewed;
using textfmt_test::Scratch;
using textfmt_test::Text;
using textfmt_test::TextOf;
using textfmt_test::WindowsPath;
using ScriptedSpelling = qndtest::ScriptedDialog<bxCSpellingDlg>;
using ScriptedDictionaries = qndtest::ScriptedDialog<bxCUserDictionariesDlg>;

// Both dialogs run against this host instead of a real document. Its dictionary list and in-use
// index are plain public members, so a test can seed them before DoModal and read them after it.
// It holds the speller by reference, so the speller must outlive it.
class FakeDocument : public bxCSpellingHost {
 public:
  FakeDocument(qxObject* presentation, bxCSpellDictionary& speller) : presentation_(presentation), speller_(speller) {}
  qxObject* Presentation() override { return presentation_; }
  bxCSpellDictionary* Speller() override { return &speller_; }
  LONG OpenSpeller() override { return 0; }
  void CloseSpeller() override {}
  LONG ListUserDictionaries(std::vector<CString>& list, LONG* inUse) override {
    // The parameter inUse hides the member of the same name, hence the this-> below. Both outputs
    // are filled in even when the list is empty and the nonzero 6 is returned.
    list = names;
    *inUse = this->inUse;
    return names.empty() ? 6 : 0;
  }
  LONG SetUserDictionaryInUse(LONG index) override {
    inUse = index;
    return 0;
  }
  LONG AddUserDictionary(LPCSTR path) override {
    names.emplace_back(path);
    return 0;
  }
  LONG RemoveUserDictionary(LONG index) override {
    // The index must name an existing entry, since erasing at end() or beyond is undefined.
    names.erase(names.begin() + index);
    return 0;
  }
  // A single entry is the starting state the tests rely on: it is the name shown in
  // IDC_ADD_WORDS_TO, and it is what keeps Remove disabled in the first dictionaries dialog.
  std::vector<CString> names{"Custom.dic"};
  LONG inUse = 0;

 private:
  qxObject* presentation_;
  bxCSpellDictionary& speller_;
};

struct SpellingSetup {
  explicit SpellingSetup(std::set<std::string> unknown) : speller(std::move(unknown)), document(presentation.Get(), speller) {
    view.page = presentation.Slide(0);
  }
  // Members are built in the order declared here, not in that of the initializer list. The
  // document takes presentation.Get() and a reference to the speller, so it has to stay last.
  Presentation presentation;
  RecordingView view;
  ScriptedSpeller speller;
  FakeDocument document;
};

TEST(SpellingDialog, NothingToCheckEndsBeforeItShows) {
  SpellingSetup spelling({"teh"});
  qndtest::RecordedMessageBoxes boxes;
  ScriptedSpelling dialog(spelling.view, spelling.document, qxWalkSlides, kSpellPresentation, nullptr);
  // This body is not expected to run. If the dialog did show, it would close at once with
  // IDCANCEL, and the -1 below would fail instead of the test waiting in the modal loop.
  dialog.body = [](ScriptedSpelling& d) { d.EndDialog(IDCANCEL); };
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"Spell checking is done. 0 words have been checked."});
  // Only FALSE entries are counted, so a lone TRUE would not fail this test.
  EXPECT_EQ(std::count(spelling.view.tracking.begin(), spelling.view.tracking.end(), FALSE), 0)
      << "a dialog that never shows leaves the Text bar alone";
}

TEST(SpellingDialog, ChangeAddAndTheEnd) {
  // The speller is told "Teh" with its capital, as it stands in the text. "here" is not in the
  // set, so the walk passes it without a stop but still counts it.
  SpellingSetup spelling({"Teh", "Quendar", "wrod"});
  qxObject* item = spelling.presentation.AddText(spelling.presentation.Slide(0), "Teh Quendar wrod here");
  qndtest::RecordedMessageBoxes boxes;
  ScriptedSpelling dialog(spelling.view, spelling.document, qxWalkSlides, kSpellPresentation, nullptr);
  dialog.body = [&](ScriptedSpelling& d) {
    EXPECT_EQ(spelling.view.tracking, std::vector<BOOL>{FALSE}) << "the Text bar stops following the selection";
    EXPECT_EQ(Text(d, IDC_NOT_IN_DICTIONARY), "Teh");
    EXPECT_EQ(Text(d, IDC_CHANGE_TO), "the") << "the first suggestion";
    EXPECT_EQ(Text(d, IDC_ADD_WORDS_TO), "Custom.dic");
    EXPECT_TRUE(Enabled(d, IDC_CHANGE));
    // The picture has to be compared before the first click, because each click moves the dialog
    // on to another word.
    ExpectLooksAsReviewed(d, "spelling.png");
    Click(d, IDC_CHANGE);
    EXPECT_EQ(Text(d, IDC_NOT_IN_DICTIONARY), "Quendar");
    EXPECT_EQ(Text(d, IDC_CHANGE_TO), "");
    EXPECT_FALSE(Enabled(d, IDC_SUGGESTIONS)) << "[No Suggestions]";
    EXPECT_FALSE(Enabled(d, IDC_CHANGE));
    // Change was already disabled for the empty field. Filling in the misspelled word itself must
    // not enable it.
    d.SetDlgItemText(IDC_CHANGE_TO, "Quendar");
    EXPECT_FALSE(Enabled(d, IDC_CHANGE)) << "the same word cannot be changed";
    Click(d, IDC_ADD_WORD);
    EXPECT_EQ(Text(d, IDC_NOT_IN_DICTIONARY), "wrod");
    // "wrod" is the last rejected word, so Ignore finds nothing more and the dialog closes by
    // itself with -1; the body never calls EndDialog.
    Click(d, IDC_IGNORE);
  };
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_EQ(spelling.view.tracking, (std::vector<BOOL>{FALSE, TRUE}));
  // "Teh" was changed with the suggestion "the" and came out as "The". Add and Ignore left their
  // words as they were.
  EXPECT_EQ(TextOf(item), "The Quendar wrod here");
  EXPECT_EQ(spelling.speller.added, std::vector<std::string>{"Quendar"});
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"Spell checking is done. 4 words have been checked."});
}

TEST(UserDictionariesDialog, TheLastEntryStaysAndDoneChoosesTheOneInUse) {
  SpellingSetup spelling({});
  ScriptedDictionaries single(spelling.document, nullptr);
  single.body = [&](ScriptedDictionaries& d) {
    EXPECT_FALSE(Enabled(d, IDC_REMOVE_DICTIONARY)) << "one dictionary";
    d.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(single.DoModal(), IDCANCEL);
  // The second name has to be in the host before the next dialog opens, so that it lists two
  // entries and may remove one.
  spelling.document.names.emplace_back("Names.dic");
  ScriptedDictionaries dialog(spelling.document, nullptr);
  dialog.body = [&](ScriptedDictionaries& d) {
    EXPECT_TRUE(Enabled(d, IDC_REMOVE_DICTIONARY));
    ::SendMessageA(::GetDlgItem(d.m_hWnd, IDC_DICTIONARY_LIST), LB_SETCURSEL, 1, 0);
    ExpectLooksAsReviewed(d, "user_dictionaries.png");
    Click(d, IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Index 1 is "Names.dic". LB_SETCURSEL sends the parent no LBN_SELCHANGE, so OK has to take the
  // choice from the list itself.
  EXPECT_EQ(spelling.document.inUse, 1);
}

TEST(UserDictionariesDialog, AFileTheSpellerRefusesIsNoDictionary) {
  // This test uses the Hunspell speller rather than the scripted one, and stops here if its
  // library cannot be loaded.
  bxCHunspellDictionary speller;
  ASSERT_TRUE(speller.LoadSpellerLibrary());
  // The length 7 is passed because the bytes include zeros, at the first of which a plain C string
  // would end. The literal is split after \x7F because the E that follows is a hex digit and would
  // be read as part of the escape.
  std::ofstream(Scratch("binary.dic"), std::ios::binary) << std::string("\x7F" "ELF\0\0\x01", 7);
  std::ofstream(Scratch("words.dic"), std::ios::binary) << "Quendar\r\n";
  const std::string binary = WindowsPath(Scratch("binary.dic")), words = WindowsPath(Scratch("words.dic")),
                    missing = WindowsPath(Scratch("new.dic"));
  qndtest::RecordedMessageBoxes boxes;
  bxCUserDictFileDialog dialog(&speller, nullptr);
  EXPECT_FALSE(dialog.AcceptName(binary.c_str()));
  EXPECT_FALSE(dialog.IsAccepted());
  EXPECT_TRUE(dialog.AcceptName(words.c_str()));
  EXPECT_TRUE(dialog.AcceptName(missing.c_str())) << "a missing file is made later";
  // Three names were tried but only the refused one brought up a message; neither the word list
  // nor the missing file did.
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"Invalid user dictionary file."});
}

}  // namespace
