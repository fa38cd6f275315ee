// The extended file dialog's settings: the "All known types" filter, the
// history of chosen files, and the remembered folder and file type.
#include "data/uifiledlg_test_ids.h"

#include <platform/modules.h>
#include <qndul50/filedialog.h>
#include <qndul50/settings.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr char kSection[] = "File Dialog (Pictures)";

// The zero-separated fields of a converted filter, up to its empty end.
std::vector<std::string> Fields(LPCSTR filter) {
  std::vector<std::string> fields;
  // Each step jumps over a field and its zero: "Text\0*.txt\0\0" gives "Text" and "*.txt", then
  // meets the empty field and stops. A null filter gives no fields.
  for (LPCSTR field = filter; field && *field; field += std::strlen(field) + 1) fields.emplace_back(field);
  return fields;
}

// A host path in Windows form on drive C:, which maps the host's root.
std::string WindowsForm(const std::filesystem::path& host) {
  // "/tmp/x" becomes "C:\tmp\x".
  std::string text = "C:" + host.string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

// The dialog of this fixture is never shown: remembering and restoring settings work on its record
// and name buffer alone.
class ExtFileSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { settings_.DeleteSection(kSection); }

  // Stands in for a user's choice by writing the path into the dialog's name buffer, where
  // RememberChoice picks it up.
  void Choose(const std::string& path) {
    std::snprintf(dialog_.m_szFileName, sizeof dialog_.m_szFileName, "%s", path.c_str());
    ASSERT_TRUE(dialog_.RememberChoice());
  }

  std::vector<std::string> History() {
    std::vector<std::string> entries;
    // Looks one number past the ten entries that are kept, so an eleventh left in the settings
    // would be noticed.
    for (int i = 0; i <= 10; ++i) {
      CString entry;
      if (settings_.GetString(kSection, std::to_string(i).c_str(), "", entry)) entries.emplace_back(entry);
    }
    return entries;
  }

  std::string Value(const char* name) {
    CString text;
    settings_.GetString(kSection, name, "", text);
    return std::string(text);
  }

  bxCUserRegSettings settings_;
  bxCExtFileDialog dialog_{"Files", TRUE};
};

// The joined entry goes in front of "*.*", or to the end when there is no such entry. A filter
// with only "*.*" has no known types to join and stays as it is.
TEST(ExtFileFilterTest, AllKnownTypesJoinsThePatternsBeforeAllFiles) {
  struct Case {
    const char* filter;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"Pictures|*.bmp;*.gif|Text|*.txt|All files|*.*||",
       {"Pictures", "*.bmp;*.gif", "Text", "*.txt", "All known types", "*.bmp;*.gif;*.txt", "All files", "*.*"}},
      {"Text|*.txt|Pictures|*.bmp||", {"Text", "*.txt", "Pictures", "*.bmp", "All known types", "*.txt;*.bmp"}},
      {"All files|*.*||", {"All files", "*.*"}},
  };
  for (const Case& c : cases) {
    bxCExtFileDialog dialog("Files", TRUE);
    dialog.m_strFilterText = c.filter;
    // The text has to be converted first, since AddAllTypesFilter extends the converted filter.
    dialog.ConvertFilter();
    dialog.AddAllTypesFilter();
    EXPECT_EQ(Fields(dialog.m_ofn.lpstrFilter), c.fields) << c.filter;
  }
}

TEST(ExtFileFilterTest, LoadFilterConvertsTheStringAndNoFilterStaysEmpty) {
  bxCExtFileDialog dialog("Files", TRUE);
  // With no filter at all nothing is added, and the record's pointer stays null.
  dialog.AddAllTypesFilter();
  EXPECT_EQ(dialog.m_ofn.lpstrFilter, nullptr);
  dialog.LoadFilter(IDS_FILTER);
  EXPECT_EQ(Fields(dialog.m_ofn.lpstrFilter),
            (std::vector<std::string>{"Pictures", "*.bmp;*.gif", "Text", "*.txt", "All files", "*.*"}));
}

TEST_F(ExtFileSettingsTest, HistoryKeepsTenNewestFirstAndMovesRepeatsToTheHead) {
  ASSERT_TRUE(dialog_.RestoreLastDir("Pictures"));
  for (int i = 1; i <= 11; ++i) Choose("D:\\Pics\\Photo" + std::to_string(i) + ".BMP");
  std::vector<std::string> expected;
  // Photo11 down to Photo2; Photo1 has dropped out.
  for (int i = 11; i >= 2; --i) expected.push_back("D:\\Pics\\Photo" + std::to_string(i) + ".BMP");
  EXPECT_EQ(History(), expected) << "the eleventh file drops the oldest";

  // A repeat, spelt in another case, moves to the head without a duplicate.
  Choose("d:\\pics\\photo5.bmp");
  // After the eleven choices the list runs 11, 10, 9, 8, 7, 6, 5, so Photo5 is at index 6. Its old
  // spelling goes and the new one is put at the head.
  expected.erase(expected.begin() + 6);
  expected.insert(expected.begin(), "d:\\pics\\photo5.bmp");
  EXPECT_EQ(History(), expected);
  Choose("d:\\pics\\photo5.bmp");
  EXPECT_EQ(History(), expected) << "choosing the head again changes nothing";
}

// Repeats are found without regard to case, yet what is stored keeps the spelling it was chosen
// with.
TEST_F(ExtFileSettingsTest, PathsKeepTheirCase) {
  ASSERT_TRUE(dialog_.RestoreLastDir("Pictures"));
  Choose("D:\\Work\\Report.TXT");
  EXPECT_EQ(Value("0"), "D:\\Work\\Report.TXT");
  EXPECT_EQ(Value("LastDir"), "D:\\Work");
}

TEST_F(ExtFileSettingsTest, ChoosingAFolderStoresFolderAndTypeButNoHistory) {
  ASSERT_TRUE(dialog_.RestoreLastDir("Pictures"));
  Choose("D:\\a.bmp");
  // A directory that exists on the host, reached through drive C:.
  const std::string folder = WindowsForm(std::getenv("QND_TEST_TMP"));
  dialog_.m_ofn.nFilterIndex = 2;
  Choose(folder);
  EXPECT_EQ(History(), (std::vector<std::string>{"D:\\a.bmp"}));
  // The chosen folder is stored whole; for a file it would be the folder that holds it.
  EXPECT_EQ(Value("LastDir"), folder);
  // The file type is stored as "@" followed by the filter index.
  EXPECT_EQ(Value("LastFilter"), "@2");
}

TEST_F(ExtFileSettingsTest, RestoreLastDirReadsTheFolderAndTheFileType) {
  settings_.WriteString(kSection, "LastFilter", "@3");
  settings_.WriteString(kSection, "LastDir", "D:\\Pics");
  // This overload takes the history name from a string resource. It yields "Pictures", so the
  // values written above are found in the same section.
  ASSERT_TRUE(dialog_.RestoreLastDir(IDS_HISTORY_NAME));
  EXPECT_STREQ(dialog_.m_strHistoryName, "Pictures");
  EXPECT_EQ(dialog_.m_ofn.nFilterIndex, 3u);
  ASSERT_NE(dialog_.m_ofn.lpstrInitialDir, nullptr);
  EXPECT_STREQ(dialog_.m_ofn.lpstrInitialDir, "D:\\Pics");
}

TEST_F(ExtFileSettingsTest, DamagedOrMissingSettingsLeaveTheDefaults) {
  struct Case {
    const char* lastFilter;
  };
  // No "@", no number, a number that does not start with a digit, and a negative one. Each must
  // leave the index at 0, and RestoreLastDir still succeeds.
  for (const Case& c : {Case{"3"}, Case{"@"}, Case{"@x1"}, Case{"@-4"}}) {
    settings_.WriteString(kSection, "LastFilter", c.lastFilter);
    bxCExtFileDialog dialog("Files", TRUE);
    ASSERT_TRUE(dialog.RestoreLastDir("Pictures"));
    EXPECT_EQ(dialog.m_ofn.nFilterIndex, 0u) << c.lastFilter;
    // LastDir was never written, so the initial folder stays unset.
    EXPECT_EQ(dialog.m_ofn.lpstrInitialDir, nullptr);
  }
  EXPECT_FALSE(dialog_.RestoreLastDir(""));
  // An old name is set first so that its removal can be seen: a string id that does not load must
  // fail and also clear the name, not keep the previous one.
  dialog_.m_strHistoryName = "Old";
  EXPECT_FALSE(dialog_.RestoreLastDir(UINT{999}));
  EXPECT_TRUE(dialog_.m_strHistoryName.IsEmpty());
}

TEST_F(ExtFileSettingsTest, RecentDocumentsNeedTheShell) {
  std::snprintf(dialog_.m_szFileName, sizeof dialog_.m_szFileName, "%s", "D:\\Pics\\recent.bmp");
  // GetModuleHandleA only finds a module that is already loaded. The expected result is worked out
  // from the host, so the test holds both with and without the shell function.
  HMODULE shell = ::GetModuleHandleA("Shell32");
  const bool offered = shell && ::GetProcAddress(shell, "SHAddToRecentDocs");
  EXPECT_EQ(dialog_.AddToRecentDocs() != FALSE, offered);
}

}  // namespace
