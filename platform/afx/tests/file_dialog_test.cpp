// CFileDialog over the explorer-style dialog: the record its constructor
// prepares, the chosen name in pieces, and the dialog's notifications
// reaching the object's virtual functions (a refusal keeps the dialog up).
#include "../../user/commdlg/tests/file_dialog_fixture.h"

#include <platform/afx.h>

#include <cstring>

using namespace fdtest;

namespace {

// Counts the notifications that reach the object and can refuse a chosen name a set number of
// times.
class RecordingFileDialog : public CFileDialog {
 public:
  using CFileDialog::CFileDialog;

  int init_done = 0;
  int folder_changes = 0;
  int name_changes = 0;
  int type_changes = 0;
  int refusals_left = 0;
  int asked = 0;
  CString path_when_asked;

 protected:
  void OnInitDone() override { ++init_done; }
  void OnFolderChange() override { ++folder_changes; }
  void OnFileNameChange() override { ++name_changes; }
  void OnTypeChange() override { ++type_changes; }
  // A nonzero answer refuses the name and keeps the dialog open; zero accepts it. With
  // refusals_left at 1 the first call returns TRUE and the second FALSE, so asked ends at 2.
  BOOL OnFileNameOK() override {
    ++asked;
    // Read while the dialog is still up, which shows that the path is available before DoModal
    // returns.
    path_when_asked = GetPathName();
    if (refusals_left == 0) return FALSE;
    --refusals_left;
    return TRUE;
  }
};

TEST(CFileDialogRecord, ConstructorPreparesTheRecord) {
  CFileDialog dialog(FALSE, "txt", "start.txt", OFN_OVERWRITEPROMPT, "Text (*.txt)|*.txt|All|*.*||");
  EXPECT_EQ(dialog.m_ofn.lStructSize, sizeof(OPENFILENAMEA));
  EXPECT_EQ(dialog.m_ofn.lpstrFile, dialog.m_szFileName);
  EXPECT_EQ(dialog.m_ofn.nMaxFile, 260u);
  EXPECT_EQ(dialog.m_ofn.lpstrFileTitle, dialog.m_szFileTitle);
  EXPECT_EQ(dialog.m_ofn.nMaxFileTitle, 64u);
  EXPECT_STREQ(dialog.m_szFileName, "start.txt");
  EXPECT_EQ(dialog.m_ofn.Flags, static_cast<DWORD>(OFN_OVERWRITEPROMPT | OFN_ENABLEHOOK | OFN_EXPLORER));
  EXPECT_EQ(dialog.m_ofn.lpfnHook, &_AfxCommDlgProc);
  // Each bar of the filter becomes a NUL. The 28 characters and the closing terminator make 29
  // bytes, and memcmp is needed because a string comparison would stop at the first NUL.
  EXPECT_EQ(std::memcmp(dialog.m_ofn.lpstrFilter, "Text (*.txt)\0*.txt\0All\0*.*\0\0", 29), 0);
  EXPECT_FALSE(dialog.m_bOpenFileDialog);
  EXPECT_EQ(dialog.m_nIDHelp, 28677u);
}

TEST(CFileDialogRecord, ChosenNameInPieces) {
  struct Case {
    const char* path;
    const char* title;
    const char* name;
    const char* ext;
  };
  const Case cases[] = {
      {"C:\\Data\\report.final.txt", "report.final.txt", "report.final", "txt"},
      {"C:\\Data\\README", "README", "README", ""},
  };
  for (const Case& c : cases) {
    CFileDialog dialog(TRUE);
    std::strcpy(dialog.m_szFileName, c.path);
    std::strcpy(dialog.m_szFileTitle, c.title);
    const std::string path = c.path;
    // The name starts at index 8, just after "C:\Data\".
    dialog.m_ofn.nFileOffset = 8;
    const size_t dot = path.rfind('.');
    // The extension starts after the last dot: 21 for the first path, whose dot is at 20. A path
    // without a dot gets its own length, 14 for README, which points at the terminator and so
    // gives an empty extension.
    dialog.m_ofn.nFileExtension = static_cast<WORD>(dot == std::string::npos || dot < 8 ? path.size() : dot + 1);
    EXPECT_STREQ(dialog.GetPathName(), c.path);
    // GetFileName drops the extension, cutting at the last dot; the name with its extension comes
    // from GetFileTitle.
    EXPECT_STREQ(dialog.GetFileName(), c.name);
    EXPECT_STREQ(dialog.GetFileExt(), c.ext);
    EXPECT_STREQ(dialog.GetFileTitle(), c.title);
  }
}

TEST(CFileDialogRecord, MultipleChoiceIsWalkedPathByPath) {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT);
  // Several choices are stored as the folder, then each bare name, all NUL-separated, with an
  // empty string as the end. The 25th byte is the literal's own terminator, which supplies that
  // end.
  std::memcpy(dialog.m_szFileName, "C:\\Data\0one.txt\0two.txt\0", 25);
  std::vector<std::string> paths;
  // GetNextPathName advances the position and sets it to null after the last path, which ends the
  // loop.
  for (POSITION at = dialog.GetStartPosition(); at;) paths.emplace_back(dialog.GetNextPathName(at));
  EXPECT_EQ(paths, (std::vector<std::string>{"C:\\Data\\one.txt", "C:\\Data\\two.txt"}));

  // A single choice is one full path with no separate folder. The second NUL matters: "wo.txt"
  // from the earlier list still lies behind it in the buffer.
  std::memcpy(dialog.m_szFileName, "C:\\Data\\one.txt\0\0", 17);
  paths.clear();
  for (POSITION at = dialog.GetStartPosition(); at;) paths.emplace_back(dialog.GetNextPathName(at));
  EXPECT_EQ(paths, std::vector<std::string>{"C:\\Data\\one.txt"});
}

TEST_F(FileDialogTest, ExplorerDialogReachesTheObjectAndItsRefusalKeepsTheDialogUp) {
  RecordingFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "Text|*.txt|All|*.*||",
                             CWnd::FromHandle(owner_));
  dialog.m_ofn.lpstrInitialDir = folder_.c_str();
  dialog.refusals_left = 1;
  std::vector<std::string> listed;
  HWND attached = 0;
  HWND attached_parent = 0;
  HWND frame = 0;
  Steps().push_back([&](HWND d) {
    frame = d;
    // Captured during the run, since the object's handle is zero again once DoModal has returned.
    attached = dialog.m_hWnd;
    attached_parent = GetParent(attached);
    listed = ViewItems(d);
  });
  Steps().push_back([](HWND d) {
    // CB_SETCURSEL sends no CBN_SELCHANGE to the parent, so the next line sends it by hand.
    SendDlgItemMessageA(d, cmb1, CB_SETCURSEL, 1, 0);
    SendMessageA(d, WM_COMMAND, MAKELONG(cmb1, CBN_SELCHANGE), static_cast<LPARAM>(GetDlgItem(d, cmb1)));
  });
  // Naming a folder opens it instead of ending the dialog, so OnFileNameOK is not asked about it.
  Steps().push_back(TypeAndOk("Sub"));
  Steps().push_back(TypeAndOk("inner.txt"));  // refused by the object
  // The refused name is still in place, so a plain OK submits it again, and this time it is
  // accepted.
  Steps().push_back([](HWND d) { SendMessageA(d, WM_COMMAND, IDOK, 0); });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(listed, (std::vector<std::string>{"Sub", "alpha.txt", "beta.txt"}));
  // The object holds the hook's child window inside the file dialog.
  EXPECT_NE(attached, 0u);
  EXPECT_EQ(attached_parent, frame);
  EXPECT_EQ(dialog.m_hWnd, 0u);
  EXPECT_EQ(dialog.init_done, 1);
  EXPECT_EQ(dialog.folder_changes, 2);  // the first folder, then Sub
  EXPECT_EQ(dialog.type_changes, 1);
  EXPECT_EQ(dialog.asked, 2);
  EXPECT_STREQ(dialog.path_when_asked, In("Sub\\inner.txt").c_str());
  EXPECT_STREQ(dialog.GetPathName(), In("Sub\\inner.txt").c_str());
  EXPECT_STREQ(dialog.GetFileName(), "inner");
  EXPECT_STREQ(dialog.GetFileExt(), "txt");
  EXPECT_STREQ(dialog.GetFileTitle(), "inner.txt");
}

TEST_F(FileDialogTest, CancelledFrameworkDialogAnswersCancel) {
  CFileDialog dialog(FALSE, nullptr, nullptr, OFN_OVERWRITEPROMPT, nullptr, CWnd::FromHandle(owner_));
  dialog.m_ofn.lpstrInitialDir = folder_.c_str();
  Steps().push_back([](HWND d) { SendMessageA(d, WM_COMMAND, IDCANCEL, 0); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // Zero here tells a cancel from a failure, as the common dialog functions return FALSE for both.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

}  // namespace
