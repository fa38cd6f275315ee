// The Color Scheme dialog driven as the user drives it, over a presentation
// of the real engine and a scheme folder of the test's own: "[Current]" for
// a scheme not in the library, Apply asking a name first, another library
// scheme asking Yes or No after a change, Delete removing the chosen scheme
// only, Apply To All, and a preview that leaves the document's pages alone;
// the dialog's look against its golden.
#include "fills/color_scheme_dlg.h"
#include "fills_test_support.h"

#include "controls/preview_ctrl.h"

#include <platform/user.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Replaces only the name prompter with a scripted one. Lists and buttons are worked through window
// messages, so the dialog's own handlers run.
class ScriptedSchemeDlg : public fills_test::Scripted<ScriptedSchemeDlg, bxCColorSchemeDlg> {
 public:
  using Scripted::Scripted;
  std::deque<std::string> names;  // "" cancels the prompter
  int prompts = 0;

  // The count goes up before anything can cancel, so prompts includes cancelled ones. An empty
  // queue cancels too, which keeps a name loop from running on when a test has given too few
  // names.
  bool PromptName(CString& name) override {
    ++prompts;
    if (names.empty()) return false;
    const std::string typed = names.front();
    names.pop_front();
    if (typed.empty()) return false;
    name = typed.c_str();
    return true;
  }
  // Reads the texts from the list box itself, in display order. The buffer holds 127 characters
  // and a terminator, so test names have to stay shorter than that.
  std::vector<std::string> ListTexts() {
    std::vector<std::string> texts;
    const HWND list = ::GetDlgItem(LibraryPage().m_hWnd, IDC_SCHEME_LIST);
    const LRESULT count = ::SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char text[128] = {};
      ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      texts.push_back(text);
    }
    return texts;
  }
  int Selected() {
    return static_cast<int>(::SendDlgItemMessageA(LibraryPage().m_hWnd, IDC_SCHEME_LIST, LB_GETCURSEL, 0, 0));
  }
  // Selecting by message does not make a list box notify its parent, so LBN_SELCHANGE is sent by
  // hand; without it the dialog would not learn of the choice. Starting at -1 searches from the
  // top, and the match is on the whole text.
  void Choose(const char* name) {
    const HWND list = ::GetDlgItem(LibraryPage().m_hWnd, IDC_SCHEME_LIST);
    const LRESULT index = ::SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
    ASSERT_NE(index, LB_ERR) << name;
    ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageA(LibraryPage().m_hWnd, WM_COMMAND, MAKELONG(IDC_SCHEME_LIST, LBN_SELCHANGE), static_cast<LPARAM>(list));
  }
  // Reaches the dialog's own buttons only. Those on a page, such as Delete and Add, need the
  // message sent to that page's window.
  void Click(int id) { SendMessage(WM_COMMAND, MAKELONG(id, BN_CLICKED), 0); }

};

// Each test gets its own scheme folder and a new presentation of two slides. The folder is set
// before a scheme is saved or a dialog opened, since both look it up.
class ColorSchemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(RegisterPreviewCtrlClass(), nullptr);
    folder = fills_test::TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    fills_test::SetFillsFolder("ColorSchemes", folder);
    ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation, nullptr), qxOK);
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    ASSERT_EQ(qxGetFirst(presentation, &walk, &slide), qxOK);
    ASSERT_EQ(qxAddNewObject(presentation, nullptr, qxTypeSlide, &second), qxOK);
    ASSERT_EQ(qxCreateObject(qxTypeObjectList, &pages, nullptr), qxOK);
    // Only the first slide goes into the list given to the dialog. A change on the second one
    // therefore shows that Apply To All went beyond that list.
    ASSERT_EQ(qxInsertObject(pages, slide, nullptr), qxOK);
    original = ColorsOf(slide);
  }
  void TearDown() override {
    qxDisposeObject(pages);
    qxDisposeObject(presentation);
  }

  // Puts a copy of the page's scheme into a temporary entry to use its GetColors; the entry owns
  // and frees the copy. The colour array returned by the read belongs to the caller and is
  // released here with free.
  static bxSchemeColors ColorsOf(qxObject* page) {
    qxSchemeAttrs read{};
    read.all = 1;
    EXPECT_EQ(qxGetColorScheme(page, &read), qxOK);
    bxCSchemeEntry held;
    held.TakeScheme(CopyOwnedObject(read.scheme));
    std::free(read.colors);
    bxSchemeColors colors{};
    held.GetColors(colors);
    return colors;
  }

  // Writes a scheme whose colours count up from base, so that their order can be checked: base
  // 0x204060 gives 0x204060 for colour 0 and 0x204077 for colour 23. Without a file name the entry
  // makes one from the scheme's name, as in "Dawn.QCS".
  void SaveLibraryScheme(const char* name, DWORD base, const char* file = nullptr) {
    bxCSchemeEntry entry;
    entry.TakeScheme(MakeOwnedObject(kColorSchemeType));
    ASSERT_TRUE(entry.SetName(name));
    bxSchemeColors colors{};
    for (int i = 0; i < kSchemeColorCount; ++i) colors[static_cast<size_t>(i)] = base + static_cast<DWORD>(i);
    ASSERT_TRUE(entry.SetColors(colors));
    ASSERT_TRUE(entry.Save(file, presentation));
  }

  fs::path folder;
  qxObject* presentation = nullptr;
  qxObject* slide = nullptr;
  qxObject* second = nullptr;
  qxObject* pages = nullptr;
  bxSchemeColors original{};
  // Belongs to the fixture, not to a dialog, so dialogs opened one after another in a test share
  // one list.
  bxCSchemeList library;
  fills_test::MessageBoxScript boxes;
};

TEST_F(ColorSchemeTest, ASchemeNotInTheLibraryIsCurrentAndApplyAsksANameFirst) {
  SaveLibraryScheme("Sunset", 0x204060);
  ScriptedSchemeDlg dialog(nullptr, library, presentation, pages);
  // One empty name cancels the prompter, so Apply must stop without closing the dialog.
  dialog.names = {""};
  std::vector<std::string> texts;
  int selected = -1;
  bool stayedOpen = false;
  bxSchemeColors previewed{};
  dialog.body = [&](ScriptedSchemeDlg& d) {
    texts = d.ListTexts();
    selected = d.Selected();
    fills_test::SnapshotMatches(d.m_hWnd, "color_scheme_library.png");
    d.SetSchemeColor(0, 0x0000FF);
    previewed = ColorsOf(d.PreviewCopy());
    d.Click(IDC_SCHEME_APPLY);
    // Still open: another scheme can be chosen, which asks about the change.
    boxes.answers = {IDNO};
    d.Choose("Sunset");
    // Exactly one box means that Apply itself raised none, and that the change still counted as
    // unsaved when Sunset was chosen.
    stayedOpen = boxes.texts.size() == 1;
    d.EndDialog(IDOK);
  };
  dialog.DoModal();
  EXPECT_EQ(texts, (std::vector<std::string>{"[Current]", "Sunset"}));
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(dialog.prompts, 1);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(previewed[0], 0x0000FFu);
  // Neither the preview nor the cancelled Apply reached the document.
  EXPECT_EQ(ColorsOf(slide), original);
}

// Answering No drops the green put into colour 1 and goes on to Sunset without a name prompt.
// Apply To All then has to give Sunset to the second slide, which is not in the pages list.
TEST_F(ColorSchemeTest, AnotherSchemeAfterAChangeAsksYesOrNoAndApplyToAllReachesEveryPage) {
  SaveLibraryScheme("Sunset", 0x204060);
  ScriptedSchemeDlg dialog(nullptr, library, presentation, pages);
  boxes.answers = {IDNO};
  dialog.body = [&](ScriptedSchemeDlg& d) {
    d.SetSchemeColor(1, 0x00FF00);
    d.Choose("Sunset");
    d.Click(IDC_SCHEME_APPLY_ALL);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "Save changes to color scheme?");
  // The type also carries icon bits, so it is masked down to the button set before comparing.
  EXPECT_EQ(boxes.types[0] & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(dialog.prompts, 0);
  const bxSchemeColors sunset = ColorsOf(slide);
  EXPECT_EQ(sunset[0], 0x204060u);
  EXPECT_EQ(ColorsOf(second), sunset);
}

// Both schemes have the same colours and differ only in name, so a delete that looked its scheme
// up by colours could take Dawn instead.
TEST_F(ColorSchemeTest, DeleteRemovesTheChosenSchemeNotItsTwin) {
  SaveLibraryScheme("Dawn", 0x102030);
  SaveLibraryScheme("Twin", 0x102030);
  ScriptedSchemeDlg dialog(nullptr, library, presentation, pages);
  std::vector<std::string> after;
  dialog.body = [&](ScriptedSchemeDlg& d) {
    d.Choose("Twin");
    d.LibraryPage().SendMessage(WM_COMMAND, MAKELONG(IDC_SCHEME_DELETE, BN_CLICKED), 0);
    after = d.ListTexts();
    d.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
  EXPECT_TRUE(fs::exists(folder / "Dawn.QCS"));
  EXPECT_FALSE(fs::exists(folder / "Twin.QCS"));
  EXPECT_EQ(after, (std::vector<std::string>{"[Current]", "Dawn"}));
}

TEST_F(ColorSchemeTest, AddToLibrarySavesTheEditedSchemeUnderItsName) {
  ScriptedSchemeDlg dialog(nullptr, library, presentation, pages);
  dialog.names = {"Dusk"};
  std::vector<std::string> texts;
  dialog.body = [&](ScriptedSchemeDlg& d) {
    d.SetActivePage(1);
    // Picks colour 4 in the well, the index checked again in the reread file.
    d.CustomPage().GetWell().SetCurSel(4);
    d.CustomPage().TakeColor(0x336699);
    d.CustomPage().SendMessage(WM_COMMAND, MAKELONG(IDC_SCHEME_ADD, BN_CLICKED), 0);
    texts = d.ListTexts();
    d.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
  ASSERT_TRUE(fs::exists(folder / "Dusk.QCS"));
  // A new list reads the folder afresh, so the check is on what reached the file and not on the
  // entry the dialog holds in memory.
  bxCSchemeList reread;
  ASSERT_TRUE(reread.Reload(TRUE, presentation));
  bxCSchemeEntry* dusk = reread.Find("Dusk");
  ASSERT_NE(dusk, nullptr);
  bxSchemeColors colors{};
  ASSERT_TRUE(dusk->GetColors(colors));
  EXPECT_EQ(colors[4], 0x336699u);
  EXPECT_EQ(texts, (std::vector<std::string>{"[Current]", "Dusk"}));
  EXPECT_FALSE(dialog.IsModified());
}

TEST_F(ColorSchemeTest, ADamagedSchemeFileIsLeftOutAndNamedOnce) {
  SaveLibraryScheme("Sunset", 0x204060);
  std::ofstream(folder / "Broken.QCS") << "not a presentation";
  std::vector<std::string> texts;
  // The second opening uses the same library, and one message is expected in total, so a damaged
  // file must not be reported again when the folder was already read.
  for (int opened = 0; opened < 2; ++opened) {
    ScriptedSchemeDlg dialog(nullptr, library, presentation, pages);
    dialog.body = [&](ScriptedSchemeDlg& d) {
      texts = d.ListTexts();
      d.EndDialog(IDCANCEL);
    };
    dialog.DoModal();
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"[Current]", "Sunset"}));
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "The color scheme file 'Broken.QCS' cannot be read; it is left out of the library.");
}

}  // namespace
