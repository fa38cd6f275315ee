// The folder browser: the write check on writable, read-only, missing and
// CD-ROM folders, and the old-style fallback dialog with its messages.
#include <platform/paths.h>
#include <platform/user/message_box.h>
#include <qndul50/folderbrowser.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::user::MessageBoxRequest;

// E: is a scratch folder; F: a second one that reports a CD-ROM drive.
class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("QND_TEST_TMP");
    // The folder carries the name of the running test, so tests do not find each other's files.
    root_ = fs::path(base ? base : fs::temp_directory_path().string()) /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root_);
    fs::create_directories(root_ / "disk" / "sub");
    fs::create_directories(root_ / "cd" / "sub");
    std::ofstream(root_ / "disk" / "file.txt") << "x";
    platform::SetDriveRoot('E', (root_ / "disk").string());
    platform::SetDriveRoot('F', (root_ / "cd").string());
    platform::SetDriveTypeOverride('F', DRIVE_CDROM);
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    saved_cwd_ = current;
    platform::user::ClearMessageBoxRecord();
  }
  void TearDown() override {
    // Some tests move into a mapped drive, so the old directory is restored before the mappings
    // and the tree go.
    SetCurrentDirectoryA(saved_cwd_.c_str());
    platform::SetDriveTypeOverride('F', DRIVE_UNKNOWN);
    platform::SetDriveRoot('E', "");
    platform::SetDriveRoot('F', "");
    // AReadOnlyFolderIsRefused takes the write permission away. It is given back first, because
    // entries in a folder without it cannot be deleted.
    fs::permissions(root_ / "disk" / "sub", fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root_);
  }

  fs::path root_;
  std::string saved_cwd_;
};

TEST_F(FolderTest, CheckWritableTellsWhyAFolderCannotBeWritten) {
  struct Case {
    const char* folder;
    int verdict;
  };
  // 60111 and 60112 are the string ids that CheckWritable returns for no write access and for a
  // CD-ROM. A file given as the folder fails like a missing one, since no temporary file can be
  // made in it; F: is refused by its drive type alone, before anything is written.
  const Case cases[] = {
      {"E:\\sub", 0},
      {"E:\\", 0},
      {"E:\\missing", 60111},
      {"E:\\file.txt", 60111},
      {"F:\\sub", 60112},
      {"Q:\\sub", -2},  // a drive that is not there
      {"", -2},
  };
  for (const Case& c : cases) EXPECT_EQ(bxCFolderBrowser::CheckWritable(c.folder), c.verdict) << c.folder;
}

TEST_F(FolderTest, TheWriteTestLeavesNoFileBehind) {
  // Must succeed first: after a refused check the empty folder would prove nothing.
  ASSERT_EQ(bxCFolderBrowser::CheckWritable("E:\\sub"), 0);
  EXPECT_TRUE(fs::is_empty(root_ / "disk" / "sub"));
}

TEST_F(FolderTest, AReadOnlyFolderIsRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  fs::permissions(root_ / "disk" / "sub", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_EQ(bxCFolderBrowser::CheckWritable("E:\\sub"), 60111);
}

// Presses buttons of the fallback dialog from a timer once it is up: each
// step gets the dialog and answers whether it is done.
class DialogScript {
 public:
  using Step = std::function<void(HWND)>;
  // Must be built before DoModal, which blocks until the dialog ends. The timer callback has no
  // parameter for an object, so it finds the script through current_, and only one script can be
  // active at a time.
  explicit DialogScript(std::vector<Step> steps) : steps_(std::move(steps)) {
    current_ = this;
    timer_ = ::SetTimer(0, 0, 30, &Tick);
  }
  ~DialogScript() {
    ::KillTimer(0, timer_);
    current_ = nullptr;
  }
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    DialogScript* script = current_;
    HWND dialog = ::GetActiveWindow();
    // Ticks that come before the dialog is visible, or after the last step, are passed over
    // without using up a step.
    if (!script || !dialog || !::IsWindowVisible(dialog) || script->next_ >= script->steps_.size()) return;
    // Only the folder dialog has this list, so a message box that is active at the moment does not
    // receive a step.
    if (!::GetDlgItem(dialog, 1121)) return;
    // The index moves on before the step runs. A step that presses OK may open a message box with
    // its own message loop, and a tick arriving there must not run the same step again.
    script->steps_[script->next_++](dialog);
  }

  static inline DialogScript* current_ = nullptr;
  std::vector<Step> steps_;
  size_t next_ = 0;
  UINT_PTR timer_ = 0;
};

// Sent and not posted, so the dialog has handled the button by the time this returns.
void Press(HWND dialog, int id) { ::SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(MAKELONG(id, BN_CLICKED)), 0); }

TEST_F(FolderTest, FallbackShowsTheFolderListInPlaceOfTheFileListAndReturnsTheOpenFolder) {
  // The fallback gets no start folder from the browser and opens in the current directory, which
  // is how the tests pick its folder.
  ASSERT_TRUE(SetCurrentDirectoryA("E:\\sub"));
  bxCFolderBrowser browser(BX_FOLDER_FALLBACK);
  bool checked = false;
  DialogScript script({[&](HWND dialog) {
    HWND files = ::GetDlgItem(dialog, 1120);
    HWND folders = ::GetDlgItem(dialog, 1121);
    EXPECT_FALSE(::IsWindowVisible(files));
    EXPECT_FALSE(::IsWindowEnabled(files));
    EXPECT_TRUE(::IsWindowVisible(folders));
    EXPECT_EQ(::GetFocus(), folders);
    checked = true;
    // Without this the modal loop would wait for a user, as the script has no further step.
    Press(dialog, IDOK);
  }});
  EXPECT_EQ(browser.DoModal(), IDOK);
  EXPECT_TRUE(checked);
  CString path;
  ASSERT_TRUE(browser.GetPath(path));
  // The backslash at the end comes from GetFolder, which keeps the last separator.
  EXPECT_STREQ(path, "E:\\sub\\");
}

TEST_F(FolderTest, FallbackRefusesACdRomFolderWithItsMessageAndLetsTheUserChooseAgain) {
  ASSERT_TRUE(SetCurrentDirectoryA("F:\\sub"));
  bxCFolderBrowser browser(BX_FOLDER_FALLBACK);
  browser.m_bCheckWritable = TRUE;
  int shown = 0;
  // The first step has its OK refused; the second can run only if the dialog is still up after
  // that. Had the folder been accepted, DoModal would answer IDOK and `shown` would stay 0.
  DialogScript script({[](HWND dialog) { Press(dialog, IDOK); },
                       [&](HWND dialog) {
                         shown = 1;  // still open after the refusal
                         Press(dialog, IDCANCEL);
                       }});
  EXPECT_EQ(browser.DoModal(), IDCANCEL);
  EXPECT_EQ(shown, 1);
  const std::vector<MessageBoxRequest> boxes = platform::user::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "You cannot write to a folder on a CD-ROM.");
  EXPECT_EQ(boxes[0].type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
  CString path;
  // A cancelled fallback does not fill m_strPath, and there is no item list either, so the refused
  // folder is not reported.
  EXPECT_FALSE(browser.GetPath(path));
}

TEST_F(FolderTest, WithoutTheWriteCheckACdRomFolderIsAcceptedAtOnce) {
  ASSERT_TRUE(SetCurrentDirectoryA("F:\\sub"));
  bxCFolderBrowser browser(BX_FOLDER_FALLBACK);
  // With m_bCheckWritable off, OnFileNameOK accepts without looking at the drive, so one step is
  // enough.
  DialogScript script({[](HWND dialog) { Press(dialog, IDOK); }});
  EXPECT_EQ(browser.DoModal(), IDOK);
  EXPECT_TRUE(platform::user::RecordedMessageBoxes().empty());
  CString path;
  ASSERT_TRUE(browser.GetPath(path));
  EXPECT_STREQ(path, "F:\\sub\\");
}

// Answers the shell's browser: each time it opens, selects the next folder
// of the list and presses OK.
struct BrowseAnswers {
  std::vector<const char*> folders;
  size_t next = 0;

  // The object arrives through the lParam of the browse information and must outlive DoModal. The
  // selection is sent and OK is posted, so the folder is already selected when the button press is
  // handled.
  static int CALLBACK Callback(HWND hwnd, UINT message, LPARAM, LPARAM data) {
    auto* self = reinterpret_cast<BrowseAnswers*>(data);
    // Comes once each time the browser opens, so one entry of `folders` is used per opening.
    if (message != BFFM_INITIALIZED) return 0;
    // With no answers left the browser is cancelled, so a loop that opens it too often ends
    // instead of hanging the test.
    if (self->next >= self->folders.size()) {
      ::PostMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);
      return 0;
    }
    ::SendMessageA(hwnd, BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>(self->folders[self->next++]));
    ::PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
    return 0;
  }
};

TEST_F(FolderTest, TheShellBrowserOpensAgainAfterACdRomFolderWasRefused) {
  bxCFolderBrowser probe;
  if (!probe.IsShellAvailable()) GTEST_SKIP() << "no shell folder browser";
  // The first opening picks F:\sub, whose verdict 60112 shows the message and opens the browser
  // again; the second picks E:\sub with verdict 0, and DoModal answers IDOK. That makes `next` 2
  // and leaves one message box on record.
  BrowseAnswers answers{{"F:\\sub", "E:\\sub"}};
  bxCFolderBrowser browser("Pick", 0, 0, BIF_RETURNONLYFSDIRS, nullptr, &BrowseAnswers::Callback,
                           reinterpret_cast<LPARAM>(&answers));
  browser.m_bCheckWritable = TRUE;
  EXPECT_EQ(browser.DoModal(), IDOK);
  EXPECT_EQ(answers.next, 2u);
  CString path;
  ASSERT_TRUE(browser.GetPath(path));
  // No backslash at the end here: the shell turns the item list into the path, unlike the
  // fallback.
  EXPECT_STREQ(path, "E:\\sub");
  const std::vector<MessageBoxRequest> boxes = platform::user::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "You cannot write to a folder on a CD-ROM.");
  // A detached list is the caller's to free.
  LPITEMIDLIST list = browser.DetachIdList();
  ASSERT_NE(list, nullptr);
  // The browser's destructor passes over a detached list, so this is the only free.
  ILFree(list);
}

TEST_F(FolderTest, CancellingTheShellBrowserReturnsCancel) {
  bxCFolderBrowser probe;
  if (!probe.IsShellAvailable()) GTEST_SKIP() << "no shell folder browser";
  // An empty list makes the very first opening cancel itself.
  BrowseAnswers answers{};
  bxCFolderBrowser browser("Pick", 0, 0, BIF_RETURNONLYFSDIRS, nullptr, &BrowseAnswers::Callback,
                           reinterpret_cast<LPARAM>(&answers));
  EXPECT_EQ(browser.DoModal(), IDCANCEL);
  CString path;
  EXPECT_FALSE(browser.GetPath(path));
}

TEST(FolderBrowserTest, StartsWithNothingChosen) {
  bxCFolderBrowser browser("Pick", 0, 0, BIF_RETURNONLYFSDIRS);
  EXPECT_FALSE(browser.m_bCheckWritable);
  EXPECT_STREQ(browser.GetBrowseInfo().lpszTitle, "Pick");
  EXPECT_EQ(browser.GetBrowseInfo().ulFlags, static_cast<UINT>(BIF_RETURNONLYFSDIRS));
  CString path;
  EXPECT_FALSE(browser.GetPath(path));
  // With no list there is nothing to hand over, and the browser does not mark itself as detached.
  EXPECT_EQ(browser.DetachIdList(), nullptr);
}

}  // namespace
