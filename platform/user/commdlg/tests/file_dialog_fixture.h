// A fixture folder for the open and save dialogs, and an owner window whose
// idle messages drive the modal dialog one scripted step at a time.
#pragma once

#include <platform/user.h>

#include "../../../internal/host_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fdtest {

using Step = std::function<void(HWND dialog)>;

// A static inside an inline function is a single object for the whole program, so the owner window
// and the tests share one queue.
inline std::deque<Step>& Steps() {
  static std::deque<Step> steps;
  return steps;
}

// Each WM_ENTERIDLE of the dialog runs the next step; with none left the
// dialog is cancelled, so a test never hangs.
inline LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A modal dialog sends this to its owner when its message queue is empty, so a step runs only
  // after the effects of the one before have settled.
  if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX) {
    const HWND dialog = static_cast<HWND>(lParam);
    if (Steps().empty()) {
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      return 0;
    }
    // Taken off the queue before it runs: if the step lets another idle message in, that one gets
    // the next step and not this one again.
    Step step = std::move(Steps().front());
    Steps().pop_front();
    step(dialog);
    // Something in the queue, so the next step gets its idle message too.
    PostMessageA(dialog, WM_NULL, 0, 0);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

inline std::string Text(HWND window) {
  char text[512] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

inline std::vector<std::string> ListItems(HWND list) {
  std::vector<std::string> items;
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[260] = {};
    SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    items.emplace_back(text);
  }
  return items;
}

inline std::vector<std::string> ViewItems(HWND dialog) {
  std::vector<std::string> items;
  // The list view is control 1 inside the shell view, which is control 0 of the dialog.
  const HWND view = GetDlgItem(GetDlgItem(dialog, 0), 1);
  const LRESULT count = SendMessageA(view, LVM_GETITEMCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[260] = {};
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(view, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    items.emplace_back(text);
  }
  return items;
}

// Types `text` into the file name and presses OK.
inline Step TypeAndOk(std::string text) {
  // The text is copied into the step, which runs long after this call has returned.
  return [text](HWND dialog) {
    SetDlgItemTextA(dialog, edt1, text.c_str());
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  };
}

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tmp = std::getenv("QND_TEST_TMP");
    // Each test gets a folder with its own name. Removing it first clears what an earlier run
    // left, which would otherwise show up in the listings.
    host_ = (tmp ? std::filesystem::path(tmp) : std::filesystem::temp_directory_path()) /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(host_);
    std::filesystem::create_directories(host_ / "Sub");
    for (const char* name : {"alpha.txt", "beta.txt", "notes.doc", "Sub/inner.txt"}) std::ofstream(host_ / name) << "x";
    folder_ = platform::WindowsPath(host_.string());
    ASSERT_FALSE(folder_.empty());
    // A class name can be registered only once in a process, so the static keeps the first result
    // for all later tests.
    static const bool registered = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = OwnerProc;
      wc.lpszClassName = "FileDialogTestOwner";
      return RegisterClassA(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    owner_ = CreateWindowExA(0, "FileDialogTestOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0,
                             0, 0, nullptr);
    Steps().clear();
    platform::user::ClearMessageBoxRecord();
    ofn_.lStructSize = sizeof ofn_;
    ofn_.hwndOwner = owner_;
    // ofn_ points into the fixture's own members, so the buffers live as long as the dialog needs
    // them.
    ofn_.lpstrFile = file_;
    ofn_.nMaxFile = sizeof file_;
    ofn_.lpstrFileTitle = title_;
    ofn_.nMaxFileTitle = sizeof title_;
    ofn_.lpstrInitialDir = folder_.c_str();
    // Pairs of label and pattern, each closed by a null; the literal's own null adds the second
    // one that ends the list. The filter index counts from 1, so the tests start with *.txt and
    // notes.doc is not listed.
    ofn_.lpstrFilter = "Text files\0*.txt\0Documents\0*.doc\0All files\0*.*\0";
    ofn_.nFilterIndex = 1;
  }
  void TearDown() override {
    Steps().clear();
    platform::user::SetMessageBoxHandler(nullptr);
    DestroyWindow(owner_);
  }

  std::string In(const std::string& name) const { return folder_ + "\\" + name; }

  // The same folder twice: host_ for the file system, folder_ as the Windows path that the dialog
  // shows.
  std::filesystem::path host_;
  std::string folder_;
  HWND owner_ = 0;
  char file_[260] = {};
  char title_[64] = {};
  OPENFILENAMEA ofn_{};
};

}  // namespace fdtest
