// The directory browser on the headless display, answered as a person
// would: mouse clicks on its buttons and list entries, typed text and Enter
// in its prompts, and message boxes answered Yes.
#include <gtest/gtest.h>

#include "browse/ftp_browse_dlg.h"

#include <platform/display.h>
#include <platform/sync.h>
#include <platform/modules.h>
#include <platform/user.h>
#include <platform/user/message_box.h>

#include <qndft50/ftpids.h>
#include <qndft50/qndftp.h>
#include <qndtest/ftp_server.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::display::Button;
using platform::user::MessageBoxRequest;

// What the test does in the browser, one step a tick once the browser is
// connected and idle, and the texts its prompts are answered with.
struct Script {
  // Steps run in order, one for each idle tick of the browser. Answers form a separate queue that
  // prompts take from as they open.
  std::deque<std::function<void(HWND)>> steps;
  std::deque<std::string> answers;
  HWND browser = 0;
};
// Hook and timer callbacks are plain functions without a context argument, so they reach the
// running test through this pointer. It is null outside a test.
Script* script = nullptr;

void ClickAt(int x, int y) {
  platform::display::InjectMouse(x, y, Button::Left, true);
  platform::display::InjectMouse(x, y, Button::Left, false);
}

void Click(HWND dialog, int id) {
  RECT box;
  ::GetWindowRect(::GetDlgItem(dialog, id), &box);
  // Clicks the middle of the control, in screen coordinates, as GetWindowRect gives them.
  ClickAt((box.left + box.right) / 2, (box.top + box.bottom) / 2);
}

// Clicks the list entry with this text; false when there is none.
bool ClickEntry(HWND dialog, int id, const std::string& text) {
  HWND list = ::GetDlgItem(dialog, id);
  // Starting at -1 searches the whole list, and a text that is not there gives a negative index.
  // The entry is then scrolled to the top, because a click on one outside the visible part would
  // miss it.
  int index = static_cast<int>(::SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>(text.c_str())));
  if (index < 0) return false;
  ::SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
  RECT item;
  ::SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  // LB_GETITEMRECT answers in the list's client coordinates, so the centre is converted to screen
  // coordinates before the click.
  POINT centre{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  ::ClientToScreen(list, &centre);
  ClickAt(centre.x, centre.y);
  return true;
}

std::vector<std::string> Entries(HWND dialog, int id) {
  HWND list = ::GetDlgItem(dialog, id);
  std::vector<std::string> entries;
  int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[512] = "";
    ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    entries.push_back(text);
  }
  return entries;
}

// Answers one prompt: it stops its own timer, clears the field, types the next answer and presses
// Enter.
void CALLBACK PromptTick(HWND prompt, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(prompt, id);
  HWND edit = ::GetDlgItem(prompt, FTP_IDC_PROMPT_EDIT);
  ::SetWindowTextA(edit, "");
  ::SetFocus(edit);
  // With no answer left, the prompt is confirmed with an empty text instead of staying open and
  // blocking the test.
  std::string answer = script->answers.empty() ? std::string() : script->answers.front();
  if (!script->answers.empty()) script->answers.pop_front();
  for (char c : answer) platform::display::InjectChar(c);
  platform::display::InjectKey(VK_RETURN, true);
  platform::display::InjectKey(VK_RETURN, false);
}

void CALLBACK BrowserTick(HWND browser, UINT, UINT_PTR, DWORD) {
  // Busy: connecting, refreshing, or a prompt is open over it.
  if (!::IsWindowEnabled(browser) || !::IsWindowEnabled(::GetDlgItem(browser, FTP_IDC_REFRESH))) return;
  if (script->steps.empty()) return;
  // The step leaves the queue before it runs, so a tick that arrives while it is still running
  // cannot start it a second time.
  auto step = std::move(script->steps.front());
  script->steps.pop_front();
  step(browser);
}

// Runs when a window of this thread is about to be activated, which is how the test gets hold of
// dialogs that the library opens inside its modal call.
LRESULT CALLBACK WatchActivation(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && script) {
    HWND window = static_cast<HWND>(wParam);
    char caption[128] = "";
    ::GetWindowTextA(window, caption, sizeof caption);
    // The browser is activated again whenever a prompt or message box over it closes; the stored
    // handle keeps its timer from being set up anew. A prompt is known by its edit field, since
    // its caption changes with the question.
    if (std::string(caption) == "Browse for FTP Directory" && script->browser != window) {
      script->browser = window;
      ::SetTimer(window, 0x7701, 100, &BrowserTick);
    } else if (::GetDlgItem(window, FTP_IDC_PROMPT_EDIT)) {
      ::SetTimer(window, 0x7702, 50, &PromptTick);
    }
  }
  return CallNextHookEx(0, code, wParam, lParam);
}

// Runs the real export on the test's thread. Browse blocks in the modal dialog, so a test queues
// its steps and answers first, calls Browse, and checks the buffer, the server's files and the
// message boxes afterwards.
class BrowseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("QND_INET_TIMEOUT_CAP_MS", "3000", 1);
    script = &script_;
    hook_ = SetWindowsHookExA(WH_CBT, &WatchActivation, 0, GetCurrentThreadId());
    previous_ = platform::user::SetMessageBoxHandler([this](const MessageBoxRequest& box) {
      boxes_.push_back(box.text);
      // The low four bits of the type hold the button set. Questions are answered Yes, so
      // deletions go ahead, and the texts are kept for the test to compare.
      return (box.type & 0xF) == MB_YESNO ? IDYES : IDOK;
    });
    module_ = LoadLibraryA("QNDFT50.DLL");
    ASSERT_NE(module_, 0u);
    browse_ = platform::ProcAs<int (*)(qndFtpRequest*)>(GetProcAddress(module_, "qndBrowseFTPDirectory"));
    ASSERT_NE(browse_, nullptr);
  }
  void TearDown() override {
    // The hook is removed before the script pointer is cleared and the library released, so no
    // activation is handled half way through the clean-up.
    UnhookWindowsHookEx(hook_);
    platform::user::SetMessageBoxHandler(previous_);
    script = nullptr;
    if (module_) FreeLibrary(module_);
    unsetenv("QND_INET_TIMEOUT_CAP_MS");
  }
  int Browse(const qndtest::FtpServer& server, const char* start) {
    std::string address = server.address();
    // The start directory goes into the member buffer that the export also writes to, so tests can
    // see whether it was changed.
    std::snprintf(directory_, sizeof directory_, "%s", start);
    qndFtpRequest request{};
    request.version = 1;
    request.size = QND_FTP_REQUEST_SIZE;
    request.directory = directory_;
    request.server = address.c_str();
    request.userName = "good";
    request.password = "secret";
    return browse_(&request);
  }
  void Then(std::function<void(HWND)> step) { script_.steps.push_back(std::move(step)); }

  Script script_;
  HHOOK hook_ = 0;
  HMODULE module_ = 0;
  int (*browse_)(qndFtpRequest*) = nullptr;
  platform::user::MessageBoxHandler previous_;
  std::vector<std::string> boxes_;
  char directory_[QND_FTP_DIRECTORY_SIZE] = {};
};

// Walks through a refused creation and two removals. The name "<Parent> .." is already in the
// list, so no directory is made; "one" and "dotted" are then removed, each after two questions.
TEST_F(BrowseTest, ListsMakesAndRemovesDirectories) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  fs::create_directories(server.root() / "start" / "one");
  fs::create_directories(server.root() / "start" / "dotted");
  std::ofstream(server.root() / "start" / "one" / "only.txt") << "x";
  // The only file here is a dot-file: the browser must still see the directory as not empty and
  // ask before removing it.
  std::ofstream(server.root() / "start" / "dotted" / ".htaccess") << "deny";
  std::ofstream(server.root() / "start" / "a.txt") << "12345";

  Then([](HWND browser) {
    std::vector<std::string> dirs = Entries(browser, FTP_IDC_DIRS);
    ASSERT_FALSE(dirs.empty());
    EXPECT_EQ(dirs[0], "<Parent> ..");
    // The parent entry has to be first; the others come in the server's order, so they are sorted
    // before comparing.
    std::sort(dirs.begin() + 1, dirs.end());
    EXPECT_EQ(dirs, (std::vector<std::string>{"<Parent> ..", "dotted", "one"}));
    std::vector<std::string> files = Entries(browser, FTP_IDC_FILES);
    ASSERT_EQ(files.size(), 1u);
    // A prefix test: "12345" is five bytes long, and the time that follows depends on when the
    // test runs.
    EXPECT_EQ(files[0].rfind("a.txt\t[5]\t", 0), 0u);
    char shown[64] = "";
    ::GetDlgItemTextA(browser, FTP_IDC_DIRECTORY, shown, sizeof shown);
    EXPECT_STREQ(shown, "/start");
    Click(browser, FTP_IDC_MAKE_DIR);
  });
  // Queued before Browse is called, so the answer is waiting when the click above opens the
  // prompt.
  script_.answers.push_back("<Parent> ..");
  Then([](HWND browser) {
    EXPECT_TRUE(ClickEntry(browser, FTP_IDC_DIRS, "one"));
  });
  Then([](HWND browser) { Click(browser, FTP_IDC_REMOVE_DIR); });
  Then([](HWND browser) { EXPECT_TRUE(ClickEntry(browser, FTP_IDC_DIRS, "dotted")); });
  Then([](HWND browser) { Click(browser, FTP_IDC_REMOVE_DIR); });
  Then([](HWND browser) {
    EXPECT_EQ(Entries(browser, FTP_IDC_DIRS), std::vector<std::string>{"<Parent> .."});
    Click(browser, IDOK);
  });

  EXPECT_EQ(Browse(server, "/start"), 0);
  // An empty queue shows that the script was played to its end; the result 0 alone would also come
  // from a browser closed early.
  EXPECT_TRUE(script_.steps.empty());
  EXPECT_STREQ(directory_, "/start");
  EXPECT_FALSE(fs::exists(server.root() / "start" / "<Parent> .."));
  EXPECT_FALSE(fs::exists(server.root() / "start" / "one"));
  EXPECT_FALSE(fs::exists(server.root() / "start" / "dotted"));
  const std::string removeDir = "Remove the selected directory?";
  const std::string notEmpty = "The directory is not empty. Do you wish to remove all files and subdirectories in it?";
  // Five boxes in order: one refusal, then the removal question and the not-empty question for
  // each of the two directories.
  EXPECT_EQ(boxes_, (std::vector<std::string>{
                        "A directory with that name already exists. Can't create the new directory.", removeDir,
                        notEmpty, removeDir, notEmpty}));
}

// Of 300 selected files one command deletes 256, which leaves 300 - 256 = 44 both in the list and
// on the server's disk.
TEST_F(BrowseTest, DeletesAtMost256SelectedFiles) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  fs::create_directories(server.root() / "many");
  for (int i = 0; i < 300; ++i) std::ofstream(server.root() / "many" / ("f" + std::to_string(i) + ".txt")) << i;

  Then([](HWND browser) { Click(browser, FTP_IDC_CHANGE_DIR); });
  script_.answers.push_back("many");
  Then([](HWND browser) {
    HWND files = ::GetDlgItem(browser, FTP_IDC_FILES);
    ASSERT_EQ(::SendMessageA(files, LB_GETCOUNT, 0, 0), 300);
    // This plain click selects the first entry and sets the anchor from which the Shift+click of
    // the next step extends the selection.
    ASSERT_TRUE(ClickEntry(browser, FTP_IDC_FILES, Entries(browser, FTP_IDC_FILES)[0]));
  });
  Then([](HWND browser) {
    // A Shift+click on the last entry selects all of them.
    platform::display::InjectKey(VK_SHIFT, true);
    ASSERT_TRUE(ClickEntry(browser, FTP_IDC_FILES, Entries(browser, FTP_IDC_FILES).back()));
    platform::display::InjectKey(VK_SHIFT, false);
  });
  Then([](HWND browser) {
    EXPECT_EQ(::SendMessageA(::GetDlgItem(browser, FTP_IDC_FILES), LB_GETSELCOUNT, 0, 0), 300);
    Click(browser, FTP_IDC_DELETE_FILES);
  });
  Then([](HWND browser) {
    // This step waits until the browser is idle again, so the list has been refreshed after the
    // deletion.
    EXPECT_EQ(Entries(browser, FTP_IDC_FILES).size(), 44u);
    Click(browser, IDCANCEL);
  });

  // Cancelling a connected browser is no failure and answers 0.
  EXPECT_EQ(Browse(server, "/"), 0);
  EXPECT_TRUE(script_.steps.empty());
  EXPECT_STREQ(directory_, "/");  // Cancel leaves the buffer alone
  size_t left = 0;
  for (auto it = fs::directory_iterator(server.root() / "many"); it != fs::directory_iterator(); ++it) ++left;
  EXPECT_EQ(left, 44u);
  // One question covers the whole selection, not one for each file.
  EXPECT_EQ(boxes_, std::vector<std::string>{"Delete the selected files?"});
}

// The server has no "nowhere", so the browser must go on showing "/here", and OK must answer that
// directory.
TEST_F(BrowseTest, ChangingToAMissingDirectoryChangesNothing) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  fs::create_directories(server.root() / "here");
  Then([](HWND browser) { Click(browser, FTP_IDC_CHANGE_DIR); });
  script_.answers.push_back("nowhere");
  Then([](HWND browser) {
    char shown[64] = "";
    ::GetDlgItemTextA(browser, FTP_IDC_DIRECTORY, shown, sizeof shown);
    EXPECT_STREQ(shown, "/here");
    Click(browser, IDOK);
  });
  EXPECT_EQ(Browse(server, "/here"), 0);
  EXPECT_STREQ(directory_, "/here");
}

// Calls the line builder directly, without the library's dialog or a server.
TEST(BrowseLines, FileLinesCarryNameSizeAndTime) {
  CString line = qndFtpFileLine("a.txt", 1234, 0);
  EXPECT_EQ(std::string(line).rfind("a.txt\t[1234]\t", 0), 0u);
  // The prefix is 13 characters long, so more than 14 means that at least two characters of time
  // text follow it.
  EXPECT_GT(line.GetLength(), 14);
}

}  // namespace
