// The extended file dialog at work: the history list in place of the
// file-name field, a choice remembered on OK, the plain field without a
// history name, and the extra area beside and below the file list.
#include "data/uifiledlg_test_ids.h"
#include "file_dialog_probe.h"

#include <platform/paths.h>
#include <qndul50/filedialog.h>
#include <qndul50/settings.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using uifiledlg_test::ChildRect;
using uifiledlg_test::ClassOf;
using Ext = uifiledlg_test::Probe<bxCExtFileDialog>;

// The section that the history name "Pictures" leads to. The tests read it directly, so it must
// match the name they give to RestoreLastDir.
constexpr char kSection[] = "File Dialog (Pictures)";

// Each test gets a fresh folder mapped to drive E:, so the tests can use fixed Windows paths
// whatever the host's temporary directory is.
class ExtFileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("QND_TEST_TMP");
    root_ = fs::path(base ? base : fs::temp_directory_path().string()) / "ext_dialog";
    fs::remove_all(root_);
    fs::create_directories(root_ / "pics");
    // The file has to exist so that an open dialog can accept it.
    std::ofstream(root_ / "pics" / "Chosen.bmp") << "x";
    platform::SetDriveRoot('E', root_.string());
    // The dialogs can change the process's current directory, which would carry over into later
    // tests; TearDown sets it back.
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    saved_cwd_ = current;
    // Settings outlive a test, and leftover entries would change the expected history.
    settings_.DeleteSection(kSection);
  }
  void TearDown() override {
    // The current directory may lie on E:, so it is left before the mapping and the folder behind
    // it go.
    SetCurrentDirectoryA(saved_cwd_.c_str());
    platform::SetDriveRoot('E', "");
    fs::remove_all(root_);
  }

  // Reads the entries "0" to "9", newest first, and skips missing ones, so a gap in the numbering
  // would not show in the result.
  std::vector<std::string> History() {
    std::vector<std::string> entries;
    for (int i = 0; i < 10; ++i) {
      CString entry;
      if (settings_.GetString(kSection, std::to_string(i).c_str(), "", entry)) entries.emplace_back(entry);
    }
    return entries;
  }

  fs::path root_;
  std::string saved_cwd_;
  bxCUserRegSettings settings_;
};

TEST_F(ExtFileDialogTest, HistoryListTakesTheFileNameFieldAndRemembersTheChoice) {
  settings_.WriteString(kSection, "0", "E:\\pics\\Older.bmp");
  settings_.WriteString(kSection, "1", "E:\\pics\\Oldest.bmp");
  Ext dialog("Files", TRUE);
  // The history name given here is what turns the file-name field into a list; it must be set
  // before the dialog is built.
  ASSERT_TRUE(dialog.RestoreLastDir("Pictures"));
  dialog.m_ofn.lpstrInitialDir = "E:\\pics";
  dialog.until = [](Ext& d) -> bool {
    // The history list takes over the id of the edit field, 1152, so code that looks the field up
    // by id finds the list.
    HWND field = ::GetDlgItem(d.m_hWnd, 1152);
    EXPECT_EQ(field, d.m_hHistoryCombo);
    EXPECT_EQ(ClassOf(field), "ComboBox");
    EXPECT_EQ(::SendMessageA(field, CB_GETCOUNT, 0, 0), 2);
    char first[MAX_PATH] = {};
    ::SendMessageA(field, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_STREQ(first, "E:\\pics\\Older.bmp");
    // The original edit field is still there, under another id and off-screen at x = -5000.
    HWND hidden = ::GetDlgItem(d.m_hWnd, BX_IDC_FILENAME_HIDDEN);
    // An ASSERT cannot be used in a lambda that returns a value, so the if guards the next check
    // instead.
    EXPECT_TRUE(hidden);
    if (hidden) {
      EXPECT_EQ(ChildRect(hidden).left, -5000);
    }
    // Typing a name and pressing OK chooses it.
    ::SetWindowTextA(field, "E:\\pics\\Chosen.bmp");
    ::SendMessageA(d.m_hWnd, WM_COMMAND, IDOK, 0);
    return true;
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_STREQ(dialog.GetPathName(), "E:\\pics\\Chosen.bmp");
  // The choice becomes entry 0 and the two older ones move down by one.
  EXPECT_EQ(History(), (std::vector<std::string>{"E:\\pics\\Chosen.bmp", "E:\\pics\\Older.bmp", "E:\\pics\\Oldest.bmp"}));
  CString lastDir;
  settings_.GetString(kSection, "LastDir", "", lastDir);
  // The folder is stored without the file name and without a trailing backslash.
  EXPECT_STREQ(lastDir, "E:\\pics");
}

TEST_F(ExtFileDialogTest, PickingAHistoryEntryOpensItsFolder) {
  settings_.WriteString(kSection, "0", "E:\\pics\\Chosen.bmp");
  Ext dialog("Files", TRUE);
  ASSERT_TRUE(dialog.RestoreLastDir("Pictures"));
  // The dialog starts one level above the entry's folder, so arriving in E:\pics can only come
  // from the pick.
  dialog.m_ofn.lpstrInitialDir = "E:\\";
  std::string folder;
  // CB_SETCURSEL sends no notification to the parent, so the test sends CBN_SELCHANGE itself, with
  // the control's id in the low word and the code in the high word.
  dialog.check = [&](Ext& d) {
    ::SendMessageA(d.m_hHistoryCombo, CB_SETCURSEL, 0, 0);
    ::SendMessageA(d.m_hWnd, WM_COMMAND, static_cast<WPARAM>(MAKELONG(1152, CBN_SELCHANGE)),
                   static_cast<LPARAM>(d.m_hHistoryCombo));
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    folder = current;
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "the dialog stays open on the folder";
  EXPECT_TRUE(dialog.checked);
  EXPECT_EQ(folder, "E:\\pics");
}

TEST_F(ExtFileDialogTest, WithoutAHistoryNameThePlainFieldStaysAndNothingIsStored) {
  // RestoreLastDir is not called, so the dialog has no history name and no section to write to.
  Ext dialog("Files", TRUE);
  dialog.m_ofn.lpstrInitialDir = "E:\\pics";
  dialog.until = [](Ext& d) -> bool {
    HWND field = ::GetDlgItem(d.m_hWnd, 1152);
    EXPECT_EQ(ClassOf(field), "Edit");
    EXPECT_EQ(d.m_hHistoryCombo, 0u);
    ::SetWindowTextA(field, "E:\\pics\\Chosen.bmp");
    ::SendMessageA(d.m_hWnd, WM_COMMAND, IDOK, 0);
    return true;
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(History().empty());
  CString lastDir;
  EXPECT_FALSE(settings_.GetString(kSection, "LastDir", "", lastDir));
}

TEST_F(ExtFileDialogTest, CancellingRemembersNothing) {
  // A file name is preset, so there is a path that could wrongly be remembered on cancel.
  Ext dialog("Files", TRUE, nullptr, "E:\\pics\\Chosen.bmp");
  ASSERT_TRUE(dialog.RestoreLastDir("Pictures"));
  dialog.check = [](Ext&) {};
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(History().empty());
}

// Measures the same dialog twice, plain and with an extra area of 40 by 30, and compares the two.
// Only differences are checked, so the test does not depend on the absolute layout.
TEST_F(ExtFileDialogTest, ExtraAreaWidensTheFileListAndMovesItsNeighbours) {
  struct Layout {
    SIZE window;
    RECT list, folders, types;
  };
  auto measure = [](Ext& d, Layout& layout) {
    RECT window{};
    d.GetWindowRect(&window);
    layout.window = {window.right - window.left, window.bottom - window.top};
    layout.list = ChildRect(::GetDlgItem(d.m_hWnd, 1120));
    layout.folders = ChildRect(::GetDlgItem(d.m_hWnd, 1121));
    layout.types = ChildRect(::GetDlgItem(d.m_hWnd, 1136));
  };
  Layout plain{}, grown{};
  {
    Ext dialog("Files", TRUE);
    dialog.check = [&](Ext& d) { measure(d, plain); };
    dialog.DoModal();
  }
  Ext dialog("Files", TRUE);
  dialog.SetExtraSize({40, 30});
  dialog.check = [&](Ext& d) { measure(d, grown); };
  dialog.DoModal();
  // Without this a callback that never ran would leave the layout at zero and give misleading
  // failures below.
  ASSERT_TRUE(dialog.checked);
  EXPECT_EQ(grown.window.cx, plain.window.cx + 40);
  EXPECT_EQ(grown.window.cy, plain.window.cy + 30);
  // Only a lower bound: the list may gain more than the extra 40, while the window and the
  // neighbours must move by exact amounts.
  EXPECT_GE(grown.list.right - grown.list.left, plain.list.right - plain.list.left + 40);
  EXPECT_EQ(grown.folders.left, plain.folders.left + 40) << "right of the list";
  EXPECT_EQ(grown.types.top, plain.types.top + 30) << "below the list";
  // A control below the list moves down but not sideways.
  EXPECT_EQ(grown.types.left, plain.types.left);
}

TEST_F(ExtFileDialogTest, MergedControlsTakeTheTemplatesHelpTopic) {
  std::strcpy(bxHelpFileName, "suite.hlp");
  Ext dialog("Files", TRUE);
  dialog.m_nMergeKind = BX_MERGE_RIGHT;
  dialog.m_nMergeTemplate = IDD_MERGE_RIGHT;
  DWORD extra = 0, ok = 0;
  bool contextHelp = false;
  dialog.check = [&](Ext& d) {
    extra = GetWindowContextHelpId(::GetDlgItem(d.m_hWnd, IDC_EXTRA_CHECK));
    ok = GetWindowContextHelpId(::GetDlgItem(d.m_hWnd, IDOK));
    contextHelp = (d.GetExStyle() & WS_EX_CONTEXTHELP) != 0;
    // Cleared right before the key is sent, so the single request counted below is the one this
    // key caused.
    platform::user::ClearHelpRecord();
    platform::user::SendKeyHelp(::GetDlgItem(d.m_hWnd, IDC_EXTRA_CHECK));
  };
  dialog.DoModal();
  // The help file name is global. It is reset before the first ASSERT, which could otherwise leave
  // the test early and pass the name on to later tests.
  bxHelpFileName[0] = '\0';
  ASSERT_TRUE(dialog.checked);
  EXPECT_TRUE(contextHelp);
  // The topic joins the template's id in the high word with the control's id in the low word: 721
  // * 65536 + 1302 = 47252758.
  const DWORD expected = (static_cast<DWORD>(IDD_MERGE_RIGHT) << 16) | IDC_EXTRA_CHECK;
  EXPECT_EQ(extra, expected);
  EXPECT_EQ(ok, 0u) << "the common dialog's own buttons keep theirs";
  // F1 on the merged control asks the help file for its topic.
  const auto requests = platform::user::RecordedHelpRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].command, static_cast<UINT>(HELP_WM_HELP));
  EXPECT_EQ(requests[0].file, "suite.hlp");
  ASSERT_EQ(requests[0].ids.size(), 1u);
  // The request carries one pair, which links the control's id to its topic.
  EXPECT_EQ(requests[0].ids[0], (std::pair<DWORD, DWORD>{IDC_EXTRA_CHECK, expected}));
}

}  // namespace
