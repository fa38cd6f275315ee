// Folder listings in list boxes and combo boxes: LB_DIR's choice of
// entries by attribute flag, and DlgDirList's path handling and selection.
#include "lists_fixture.h"

#include <platform/files.h>
#include <platform/paths.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace liststest {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Each test gets a newly built folder with plain, read-only and dot-named files and two
// subfolders, then fills a list through LB_DIR, CB_DIR or the DlgDir functions. Items reads a
// control back as strings and Sorted puts them in a fixed order for comparison. DlgDirListA
// changes the current directory, so SetUp saves it and TearDown puts it back.
class DirListTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // QND_TEST_TMP must be set, because the path is built straight from its value.
    folder_ = fs::path(std::getenv("QND_TEST_TMP")) / "dirlist";
    // Anything left by an earlier test would show up in the listings, so the tree is wiped before
    // it is rebuilt.
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "sub");
    fs::create_directories(folder_ / ".secret");
    for (const char* name : {"a.txt", "b.doc", "r.txt", ".h.txt"}) std::ofstream(folder_ / name) << name;
    // Mode 0444 takes away the write permission, which is what makes r.txt count as read-only: it
    // is listed only when DDL_READONLY is given.
    chmod((folder_ / "r.txt").c_str(), 0444);
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof current, current);
    saved_cwd_ = current;
  }
  void TearDown() override {
    SetCurrentDirectoryA(saved_cwd_.c_str());
    ControlTest::TearDown();
  }
  // The folder in the system's form.
  std::string Spec(const char* pattern) const { return "C:" + folder_.string() + "/" + pattern; }
  // The default messages suit a list box; a combo box passes CB_GETCOUNT and CB_GETLBTEXT instead.
  static Strings Items(HWND list, UINT count_message = LB_GETCOUNT, UINT text_message = LB_GETTEXT) {
    Strings out;
    const LRESULT n = SendMessageA(list, count_message, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      char text[MAX_PATH] = {};
      SendMessageA(list, text_message, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      out.push_back(text);
    }
    return out;
  }
  static Strings Sorted(Strings items) {
    // Comparison is by byte value, so '.' comes before '[' and '[' before small letters: ".h.txt",
    // "[..]", "a.txt". Expected lists must be written in that order.
    std::sort(items.begin(), items.end());
    return items;
  }
  static bool Has(const Strings& items, const char* item) {
    return std::find(items.begin(), items.end(), item) != items.end();
  }
  fs::path folder_;
  std::string saved_cwd_;
};

TEST_F(DirListTest, FlagsChooseTheEntries) {
  struct Case {
    UINT flags;
    const char* pattern;
    Strings items;
  };
  // Without DDL_EXCLUSIVE a flag adds its kind to the ordinary files; with it, the flagged kinds
  // stand alone. Folders ignore the pattern, so "*.txt" still yields [sub], and .secret needs both
  // DDL_DIRECTORY and DDL_HIDDEN.
  const Case cases[] = {
      {DDL_READWRITE, "*.*", {"a.txt", "b.doc"}},
      {DDL_READWRITE, "*.txt", {"a.txt"}},
      {DDL_READONLY, "*.txt", {"a.txt", "r.txt"}},
      {DDL_HIDDEN, "*.txt", {".h.txt", "a.txt"}},
      {DDL_EXCLUSIVE | DDL_READONLY, "*.*", {"r.txt"}},
      {DDL_DIRECTORY, "*.txt", {"[..]", "[sub]", "a.txt"}},
      {DDL_EXCLUSIVE | DDL_DIRECTORY, "*.*", {"[..]", "[sub]"}},
      {DDL_EXCLUSIVE | DDL_DIRECTORY | DDL_HIDDEN, "*.*", {".h.txt", "[..]", "[.secret]", "[sub]"}},
  };
  for (const Case& c : cases) {
    HWND list = Make(WC_LISTBOXA, 0, 10, 10, 150, 100);
    const std::string spec = Spec(c.pattern);
    const LRESULT last = SendMessageA(list, LB_DIR, c.flags, reinterpret_cast<LPARAM>(spec.c_str()));
    EXPECT_EQ(Sorted(Items(list)), c.items) << std::hex << c.flags << " " << c.pattern;
    // LB_DIR returns the index of the last entry added. The list is new in each round, so three
    // entries give 2.
    EXPECT_EQ(last, c.items.empty() ? LB_ERR : static_cast<LRESULT>(c.items.size()) - 1) << c.flags;
    DestroyWindow(list);
  }
}

TEST_F(DirListTest, DrivesAreListedInBracketsAndNothingFoundIsAnError) {
  HWND list = Make(WC_LISTBOXA, 0, 10, 10, 150, 100);
  const std::string spec = Spec("*.none");
  EXPECT_EQ(SendMessageA(list, LB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>(spec.c_str())), LB_ERR);
  // Drives don't depend on the pattern: the same "*.none" that found no file still lists them.
  EXPECT_GE(SendMessageA(list, LB_DIR, DDL_DRIVES | DDL_EXCLUSIVE, reinterpret_cast<LPARAM>(spec.c_str())), 0);
  EXPECT_TRUE(Has(Items(list), "[-c-]"));
  EXPECT_EQ(SendMessageA(list, LB_DIR, DDL_READWRITE, 0), LB_ERR);
}

TEST_F(DirListTest, DlgDirListEntersTheFolderAndSelectTellsFoldersFromFiles) {
  HWND list = Make(WC_LISTBOXA, LBS_SORT, 10, 10, 150, 100, 5);
  HWND path = Make(WC_STATICA, 0, 10, 120, 300, 20, 6);
  // This entry must be gone afterwards, which shows that DlgDirListA empties the list before
  // filling it.
  SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("stale"));
  std::string spec = Spec("*.doc");
  // The path is passed as a writable buffer because the call overwrites it with the file part. The
  // items are read right after it without a Pump, so they must be in place on return even with
  // DDL_POSTMSGS.
  ASSERT_TRUE(DlgDirListA(parent_, spec.data(), 5, 6, DDL_DIRECTORY | DDL_POSTMSGS));
  EXPECT_STREQ(spec.c_str(), "*.doc");  // the file part comes back
  const Strings listed = Items(list);
  EXPECT_EQ(Sorted(listed), (Strings{"[..]", "[sub]", "b.doc"}));
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof current, current);
  char shown[MAX_PATH] = {};
  GetWindowTextA(path, shown, sizeof shown);
  EXPECT_STREQ(shown, current);
  EXPECT_NE(std::string(current).find("dirlist"), std::string::npos);

  // index counts in the sorted copy {"[..]", "[sub]", "b.doc"}, and out is the name without
  // brackets, with a backslash added for a folder.
  struct Pick {
    int index;
    BOOL folder;
    const char* out;
  };
  for (const Pick p : {Pick{1, TRUE, "sub\\"}, Pick{2, FALSE, "b.doc"}}) {
    const std::string item = Sorted(listed)[static_cast<size_t>(p.index)];
    // A start of -1 searches the list from its top.
    SendMessageA(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(item.c_str()));
    char out[MAX_PATH] = {};
    EXPECT_EQ(DlgDirSelectExA(parent_, out, sizeof out, 5), p.folder);
    EXPECT_STREQ(out, p.out);
  }
  // The folder alone lists all it holds; a missing folder fails.
  std::string sub = "sub";
  // "sub" is relative and resolves because the first DlgDirListA made the test folder current. The
  // 0 stands for no static control to show the path.
  EXPECT_TRUE(DlgDirListA(parent_, sub.data(), 5, 0, DDL_READWRITE));
  EXPECT_TRUE(Items(list).empty());
  std::string missing = "C:\\no\\such\\folder\\*.*";
  EXPECT_FALSE(DlgDirListA(parent_, missing.data(), 5, 0, DDL_READWRITE));
}

TEST_F(DirListTest, ComboBoxesListFoldersToo) {
  HWND combo = Make(WC_COMBOBOXA, CBS_DROPDOWNLIST | CBS_SORT, 10, 10, 150, 100, 9);
  std::string spec = Spec("*.txt");
  ASSERT_TRUE(DlgDirListComboBoxA(parent_, spec.data(), 9, 0, DDL_DRIVES | DDL_READONLY));
  const Strings items = Items(combo, CB_GETCOUNT, CB_GETLBTEXT);
  EXPECT_TRUE(Has(items, "[-c-]"));
  EXPECT_TRUE(Has(items, "a.txt"));
  EXPECT_TRUE(Has(items, "r.txt"));
  // Folders stay out because DDL_DIRECTORY is not among the flags.
  EXPECT_FALSE(Has(items, "[sub]"));
  SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("[-c-]"));
  char out[16] = {};
  // A drive counts as a folder here: the call returns TRUE and turns "[-c-]" into "c:".
  EXPECT_TRUE(DlgDirSelectComboBoxExA(parent_, out, sizeof out, 9));
  EXPECT_STREQ(out, "c:");
  const std::string doc = Spec("*.doc");
  // With the combo emptied, b.doc is the single new entry and CB_DIR returns index 0.
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageA(combo, CB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>(doc.c_str())), 0);
}

}  // namespace
}  // namespace liststest
