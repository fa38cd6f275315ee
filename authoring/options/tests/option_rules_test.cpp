// The Display page's spacing rule and units commands, and the General
// page's list of main dictionaries over a real folder.
#include "options/dictionary_list.h"
#include "options/display_rules.h"

#include <platform/paths.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Both limits belong to the range: 1200 passes and 1199 fails as horizontal, 65650 passes and
// 65651 fails as vertical. One edit is reported at a time, and with 0 and 0, where both are bad,
// it is the horizontal one.
TEST(GridSpacingRule, AcceptsTheRangeInclusiveAndNamesTheHorizontalEditFirst) {
  const struct {
    LONG horizontal, vertical;
    bxGridSpacingEdit invalid;
  } cases[] = {
      {4096, 4096, bxGridSpacingEdit::kNone},
      {1200, 65650, bxGridSpacingEdit::kNone},
      {1199, 4096, bxGridSpacingEdit::kHorizontal},
      {65651, 4096, bxGridSpacingEdit::kHorizontal},
      {4096, 655, bxGridSpacingEdit::kVertical},
      {4096, 65651, bxGridSpacingEdit::kVertical},
      {0, 0, bxGridSpacingEdit::kHorizontal},
      {-4096, 4096, bxGridSpacingEdit::kHorizontal},
  };
  for (const auto& c : cases)
    EXPECT_EQ(InvalidGridSpacing(c.horizontal, c.vertical), c.invalid) << c.horizontal << " " << c.vertical;
}

// Units 1, 5 and 3 give consecutive commands in that order, so the command cannot be computed from
// the unit's number. A unit without a command gives 0.
TEST(UnitsCommand, EachOfferedUnitHasTheMainWindowsCommand) {
  const struct {
    LONG units;
    UINT command;
  } cases[] = {{1, 42062}, {5, 42063}, {3, 42064}, {0, 0}, {4, 0}, {2, 0}};
  for (const auto& c : cases) EXPECT_EQ(UnitsCommand(c.units), c.command) << c.units;
}

class DictionaryListTest : public testing::Test {
 protected:
  void SetUp() override {
    // QND_TEST_TMP must be set, for getenv gives null otherwise and no path can be built from
    // that.
    folder_ = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "dictionaries";
    std::filesystem::remove_all(folder_);
    // A directory with the right extension, which the list must leave out. The call makes the
    // parent folder as well.
    std::filesystem::create_directories(folder_ / "Folder.spl");
    // The extension's case varies to show that it is ignored; "spl" has no dot and so no
    // extension.
    for (const char* name : {"usEng.spl", "Legal.SPL", "medical.Spl", "notes.txt", "spl"})
      std::ofstream(folder_ / name) << "words";
  }
  std::string Folder() const { return platform::WindowsPath(folder_.string()); }
  static std::vector<std::string> Names(const bxDictionaryList& list) {
    std::vector<std::string> names;
    for (const CString& name : list.names) names.emplace_back(name);
    return names;
  }
  std::filesystem::path folder_;
};

// The list is sorted, so `selected` is an index into LEGAL 0, MEDICAL 1, USENG 2. The path in use
// is matched by its file name alone: "C:\\elsewhere\\USENG.SPL" selects 2 although it lies in
// another folder. No match or an empty name gives -1.
TEST_F(DictionaryListTest, EverySplFileIsListedInUpperCaseWithTheOneInUseChosenWhateverItsCase) {
  const struct {
    std::string inUse;
    int selected;
  } cases[] = {
      {"C:\\elsewhere\\USENG.SPL", 2},
      {"c:\\x\\useng.spl", 2},
      {"medical.spl", 1},
      {"C:\\x\\French.spl", -1},
      {"", -1},
  };
  for (const auto& c : cases) {
    const bxDictionaryList list = ListMainDictionaries(Folder().c_str(), c.inUse.c_str());
    EXPECT_EQ(Names(list), (std::vector<std::string>{"LEGAL.SPL", "MEDICAL.SPL", "USENG.SPL"})) << c.inUse;
    EXPECT_EQ(list.selected, c.selected) << c.inUse;
  }
  // The folder's final backslash is optional.
  EXPECT_EQ(Names(ListMainDictionaries((Folder() + "\\").c_str(), "")).size(), 3u);
}

TEST_F(DictionaryListTest, AMissingFolderOrOneWithoutDictionariesGivesAnEmptyList) {
  const bxDictionaryList missing = ListMainDictionaries((Folder() + "\\gone").c_str(), "USEng.spl");
  EXPECT_TRUE(missing.names.empty());
  EXPECT_EQ(missing.selected, -1);
  std::filesystem::create_directories(folder_ / "empty");
  EXPECT_TRUE(ListMainDictionaries((Folder() + "\\empty").c_str(), "USEng.spl").names.empty());
}

TEST(DictionaryFileName, KeepsTheNamePartInUpperCase) {
  EXPECT_EQ(std::string(DictionaryFileName("C:\\Program\\USEng.spl")), "USENG.SPL");
  EXPECT_EQ(std::string(DictionaryFileName("custom.spl")), "CUSTOM.SPL");
  // Null is accepted and gives an empty name.
  EXPECT_EQ(std::string(DictionaryFileName(nullptr)), "");
}

}  // namespace
