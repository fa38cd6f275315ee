// The shell's two prompts run modally on the headless screen: "&Download"
// hands the Free.url shortcut's address to the opener (a recording script)
// and tells the user when there is none; Escape opens nothing; Exit and
// Return answers OK for its default "Yes".
#include <gtest/gtest.h>
#include <platform/afx.h>
#include <platform/display.h>
#include <platform/user.h>
#include <qndtest/framework_windows.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "dialogs/empty_catalog_dialog.h"
#include "dialogs/exit_return_dialog.h"
#include "images/host_files.h"
#include "images/scene_context.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own temporary folder with a shortcut, a recording opener script and a list
// of the message boxes shown. QND_OPENER points the dialog's download at the script.
class PromptsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::display::SetHeadlessScreenSize(1024, 768));
    context_.Init();
    // mkdtemp replaces the X's in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/qnd-prompts-XXXXXX";
    root_ = mkdtemp(pattern);
    context_.Path(0).Assign(WindowsFolderName(root_.string()).c_str());
    std::ofstream(root_ / "Free.url") << "[InternetShortcut]\r\nURL=https://objects.example.org/free\r\n";
    opener_ = root_ / "opener.sh";
    // The script writes a .partial file and then renames it. A rename within one folder happens in
    // one step, so Opened never finds opened.txt half written.
    std::ofstream(opener_) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << (root_ / "opened.txt").string() << ".partial'\nmv '"
                           << (root_ / "opened.txt").string() << ".partial' '" << (root_ / "opened.txt").string() << "'\n";
    // A file made by ofstream has no execute permission. The stream is a temporary that closes at
    // the end of its statement, so the script is complete by now.
    chmod(opener_.c_str(), 0755);
    setenv("QND_OPENER", opener_.c_str(), 1);
    // Answering IDOK at once keeps a message box from waiting for a user who is not there.
    platform::user::SetMessageBoxHandler([this](const platform::user::MessageBoxRequest& box) {
      boxes_.push_back(box.text);
      return IDOK;
    });
  }
  void TearDown() override {
    // The handler captures this fixture, so it has to go before the fixture does.
    platform::user::SetMessageBoxHandler(nullptr);
    unsetenv("QND_OPENER");
    qndtest::PumpMessages();
    fs::remove_all(root_);
  }
  // What the opener was given, waiting a little for the started process.
  std::string Opened() {
    // The opener is a separate process and may finish after DoModal returns. The wait ends after
    // 100 times 50 ms, about five seconds; the result is then an empty string, so the comparison
    // fails instead of hanging.
    for (int i = 0; i < 100 && !fs::exists(root_ / "opened.txt"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(root_ / "opened.txt");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  SceneContext context_;
  fs::path root_;
  fs::path opener_;
  std::vector<std::string> boxes_;
};

using EmptyCatalog = qndtest::ScriptedDialog<ZTEmptyCatalogDlg>;
using ExitReturn = qndtest::ScriptedDialog<ZTExitReturnDlg>;

TEST_F(PromptsTest, DownloadHandsTheShortcutsAddressToTheOpener) {
  EmptyCatalog dialog(nullptr);
  dialog.body = [](EmptyCatalog& d) {
    char caption[64] = {};
    ::GetWindowTextA(d.m_hWnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "Empty Catalog Object");
    // "&Download" is the default button: Enter presses it.
    EXPECT_EQ(d.GetDlgItem(IDOK)->GetStyle() & 0x0F, static_cast<DWORD>(BS_DEFPUSHBUTTON));
    d.SendMessage(WM_COMMAND, IDOK, 0);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(Opened(), "https://objects.example.org/free");
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(PromptsTest, WithoutABrowserTheUserIsToldAndTheDialogStillCloses) {
  // Nothing exists at this path, so starting the opener fails. TearDown clears the variable again.
  setenv("QND_OPENER", (root_ / "missing-opener").c_str(), 1);
  EmptyCatalog dialog(nullptr);
  dialog.body = [](EmptyCatalog& d) { d.SendMessage(WM_COMMAND, IDOK, 0); };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // An ASSERT, because the next line indexes the first entry.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "You need a standard default web browser to see this web link.");
}

TEST_F(PromptsTest, EscapeOpensNothing) {
  EmptyCatalog dialog(nullptr);
  dialog.body = [](EmptyCatalog& d) { d.SendMessage(WM_COMMAND, IDCANCEL, 0); };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // A file that should not appear cannot be waited for, so a fixed pause gives a wrongly started
  // opener time to write it.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(fs::exists(root_ / "opened.txt"));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(PromptsTest, ExitAndReturnAnswersOkForYesAndCancelForNo) {
  // DoModal returns the id of the pressed button, so Yes comes back as IDOK and No as IDCANCEL.
  for (const int button : {IDOK, IDCANCEL}) {
    ExitReturn dialog(nullptr);
    dialog.body = [button](ExitReturn& d) {
      char caption[64] = {};
      ::GetWindowTextA(d.m_hWnd, caption, sizeof caption);
      EXPECT_STREQ(caption, "Exit and Return");
      char yes[16] = {};
      ::GetWindowTextA(d.GetDlgItem(IDOK)->m_hWnd, yes, sizeof yes);
      EXPECT_STREQ(yes, "Yes");
      // The low four bits of a button's style hold its type; the mask drops the other style flags.
      EXPECT_EQ(d.GetDlgItem(IDOK)->GetStyle() & 0x0F, static_cast<DWORD>(BS_DEFPUSHBUTTON));
      d.SendMessage(WM_COMMAND, button, 0);
    };
    EXPECT_EQ(dialog.DoModal(), button);
  }
}

}  // namespace
