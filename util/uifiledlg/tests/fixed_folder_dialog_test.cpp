// The fixed-folder dialog: it opens in its folder, lists no folders, keeps
// Backspace from going up, and comes back when another folder is opened.
#include "file_dialog_probe.h"

#include <platform/modules.h>
#include <platform/paths.h>
#include <platform/user/listview.h>
#include <qndul50/filedialog.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Fixed = uifiledlg_test::Probe<bxCFixedFolderDialog>;

// Runs the fixed-folder dialog on a scratch tree mapped to drive E: and checks it from inside its
// own modal loop. The fixture builds the tree before a test and removes it afterwards. A test
// hands the probe an `until` function, which the probe's timer calls until it answers true; the
// dialog is then cancelled and DoModal returns. `checked` is asserted after that, because the
// expectations inside `until` prove nothing if the dialog closed before they ran.
std::string FolderOf(HWND dialog) {
  char folder[MAX_PATH] = {};
  ::SendMessageA(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
  // Trailing separators go so that folders compare equal, but a drive root keeps its own:
  // "E:\pics\" becomes "E:\pics", while "E:\" has only 3 characters and stays.
  std::string text = folder;
  while (text.size() > 3 && (text.back() == '\\' || text.back() == '/')) text.pop_back();
  return text;
}

// The list is the child with id 1 of the shell view, not of the dialog itself. Answers 0 while
// there is no such view.
HWND FileList(HWND dialog) {
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (uifiledlg_test::ClassOf(child) == "SHELLDLL_DefView") return ::GetDlgItem(child, 1);
  return 0;
}

class FixedFolderDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("QND_TEST_TMP");
    root_ = fs::path(base ? base : fs::temp_directory_path().string()) / "fixed_folder";
    fs::remove_all(root_);
    fs::create_directories(root_ / "pics" / "inner");
    fs::create_directories(root_ / "other");
    std::ofstream(root_ / "pics" / "one.bmp") << "x";
    platform::SetDriveRoot('E', root_.string());
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    saved_cwd_ = current;
  }
  void TearDown() override {
    // Goes back first, so that the process does not stand in a folder that is about to be removed.
    SetCurrentDirectoryA(saved_cwd_.c_str());
    platform::SetDriveRoot('E', "");
    fs::remove_all(root_);
  }

  fs::path root_;
  std::string saved_cwd_;
};

TEST_F(FixedFolderDialogTest, OpeningAnotherFolderBringsTheDialogBack) {
  Fixed dialog("E:\\pics", "Pictures|*.*||", "Pick a picture");
  int step = 0;
  dialog.until = [&](Fixed& d) -> bool {
    // The first tick types the other folder and presses OK; answering false keeps the dialog open,
    // so that a later tick can see where it ended up.
    if (step == 0) {
      EXPECT_EQ(FolderOf(d.m_hWnd), "E:\\pics");
      EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d.m_hWnd, 1137))) << "the look-in list is off";
      ::SetDlgItemTextA(d.m_hWnd, 1152, "E:\\other");
      ::SendMessageA(d.m_hWnd, WM_COMMAND, IDOK, 0);
      ++step;
      return false;
    }
    // The folder change was answered by going back.
    EXPECT_EQ(FolderOf(d.m_hWnd), "E:\\pics");
    return true;
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(dialog.checked);
}

TEST_F(FixedFolderDialogTest, FoldersAreNotListedAndBackspaceDoesNotGoUp) {
  Fixed dialog("E:\\pics", "Pictures|*.*||", "Pick a picture");
  dialog.until = [&](Fixed& d) -> bool {
    HWND list = FileList(d.m_hWnd);
    EXPECT_TRUE(list);
    // Answering true ends the dialog; false would keep the timer ticking with no list to test.
    if (!list) return true;
    HMODULE shell = ::GetModuleHandleA("Shell32");
    if (shell && ::GetProcAddress(shell, "SHGetFileInfoA")) {
      EXPECT_EQ(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 1) << "only one.bmp, not the folder inner";
    }
    ::SetFocus(list);
    ::SendMessageA(list, WM_KEYDOWN, VK_BACK, 0);
    ::SendMessageA(list, WM_KEYUP, VK_BACK, 0);
    EXPECT_EQ(FolderOf(d.m_hWnd), "E:\\pics");
    return true;
  };
  dialog.DoModal();
  EXPECT_TRUE(dialog.checked);
}

}  // namespace
