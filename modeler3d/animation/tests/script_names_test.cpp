/*
 * Covers how a script line yields a file name, how that file is then searched for, and how
 * numbered names are put together and taken apart. Name resolving and searching share the global
 * ScriptFiles, which remembers a folder and a name for each file kind, so the fixture resets it
 * before each test and restores it afterwards. Search tests also change the current folder,
 * because the program's folders are looked up relative to it.
 */
#include "animation/script_names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "images/host_files.h"

namespace {

namespace fs = std::filesystem;

class ScriptNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = ScriptFiles;
    ScriptFiles = ScriptFilePreferences{};
    ProgramOptionFlags = 0;
  }
  void TearDown() override {
    ScriptFiles = saved;
    ProgramOptionFlags = 0;
    // The current folder has to be left before the tree containing it is removed. Both paths are
    // empty in tests that did not call MakeTree.
    if (!oldDirectory.empty()) fs::current_path(oldDirectory);
    if (!tree.empty()) fs::remove_all(tree);
  }
  // A folder tree of the test's own with the current folder inside it.
  void MakeTree() {
    char name[] = "/tmp/script-names-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    tree = name;
    // On a case-sensitive disk, models is still expected to be found under the remembered name
    // MODELS\.
    for (const char* folder : {"own", "models", "PICTURES", "batch", "objects"}) fs::create_directory(tree / folder);
    oldDirectory = fs::current_path();
    fs::current_path(tree);
  }
  void Place(const std::string& folder) { std::ofstream(tree / folder / "logo.mdl") << "model"; }
  static FilePath Logo(const char* folder) {
    FilePath f;
    CopyField(f.directory, sizeof f.directory, folder, static_cast<int>(std::strlen(folder)));
    std::strcpy(f.name, "logo");
    std::strcpy(f.extension, "mdl");
    return f;
  }
  ScriptFilePreferences saved;
  fs::path tree;
  fs::path oldDirectory;
};

TEST_F(ScriptNamesTest, VersionSixSplitsTheQuotedPath) {
  FilePath f;
  f.drive = 'D';
  const char* line = "ModelName \"C:\\work\\logo.mdl\"\n";
  // The 9 is the length of the keyword, where the search for the quote begins. The extension comes
  // from the file kind and not from the text, and the drive in the path is ignored, so D stays.
  ASSERT_EQ(ResolveScriptFileName(&f, line, 9, 6, kFileKindModel), 0);
  EXPECT_STREQ(f.name, "logo");
  EXPECT_STREQ(f.directory, "\\work\\");
  EXPECT_STREQ(f.extension, "MDL");
  EXPECT_EQ(f.drive, 'D');
  ASSERT_EQ(ResolveScriptFileName(&f, "GroupName \"parts\\wheel.xyz\"", 9, 7, kFileKindGroup), 0);
  EXPECT_STREQ(f.name, "wheel");
  EXPECT_STREQ(f.directory, "parts\\");
  EXPECT_STREQ(f.extension, "grp");
  ASSERT_EQ(ResolveScriptFileName(&f, "ModelName none", 9, 6, kFileKindModel), 0);
  EXPECT_STREQ(f.name, "");
  EXPECT_STREQ(f.directory, "");
  // An object-file name that opens with a space is taken whole.
  ASSERT_EQ(ResolveScriptFileName(&f, "TARGET \" my shape\"", 6, 6, kFileKindObject), 0);
  EXPECT_STREQ(f.name, " my shape");
  EXPECT_STREQ(f.directory, "models\\");
  EXPECT_STREQ(f.extension, "obf");
  EXPECT_STREQ(ScriptFiles.files[kFileKindObject].name, " my shape");
  // From version 6 on, an unfinished quote is still a success; version 5 below answers -1 when
  // there is no quoted name.
  EXPECT_EQ(ResolveScriptFileName(&f, "TARGET \"\n", 6, 6, kFileKindObject), 0);  // empty name, no leading space
  EXPECT_EQ(ResolveScriptFileName(&f, "TARGET \" x", 6, 6, kFileKindObject), 0);
  EXPECT_EQ(ResolveScriptFileName(&f, "TARGET \"#\" x", 6, 6, kFileKindModel), 0);
}

TEST_F(ScriptNamesTest, VersionFiveUsesTheRememberedFolders) {
  FilePath f;
  ASSERT_EQ(ResolveScriptFileName(&f, "ModelName \"logo\"", 9, 5, kFileKindModel), 0);
  EXPECT_STREQ(f.name, "logo");
  // A version 5 line gives just a name, so the folder is the one remembered for the kind.
  EXPECT_STREQ(f.directory, "MODELS\\");
  EXPECT_STREQ(f.extension, "MDL");
  EXPECT_STREQ(ScriptFiles.files[kFileKindModel].name, "logo");
  EXPECT_EQ(ResolveScriptFileName(&f, "ModelName \"#x\"", 9, 5, kFileKindModel), -1);
  EXPECT_EQ(ResolveScriptFileName(&f, "ModelName", 9, 5, kFileKindModel), -1);
  ASSERT_EQ(ResolveScriptFileName(&f, "TARGET \"star\"", 0, 5, kFileKindObject), 0);
  EXPECT_STREQ(f.name, "star");
  EXPECT_STREQ(f.directory, "models\\");
  EXPECT_STREQ(f.extension, "obf");
  EXPECT_EQ(ResolveScriptFileName(&f, "TARGET none", 0, 5, kFileKindObject), -1);
  const FilePath before = f;
  // For a group, version 5 reports success but leaves the path untouched.
  EXPECT_EQ(ResolveScriptFileName(&f, "GroupName \"g\"", 9, 5, kFileKindGroup), 0);
  EXPECT_STREQ(f.name, before.name);
  // A start position beyond the end of the line is refused.
  EXPECT_EQ(ResolveScriptFileName(&f, "short", 99, 6, kFileKindModel), -1);
}

TEST_F(ScriptNamesTest, LongLinesAreCutNotOverrun) {
  std::string line = "ModelName \"" + std::string(400, 'a') + "\\" + std::string(300, 'b') + ".mdl\"";
  FilePath f;
  EXPECT_EQ(ResolveScriptFileName(&f, line.c_str(), 9, 6, kFileKindModel), 0);
  // The folder of 400 letters is dropped whole, while the name is cut to its first 80 letters.
  EXPECT_EQ(std::strlen(f.directory), 0u);
  EXPECT_EQ(std::strlen(f.name), 80u);
}

TEST_F(ScriptNamesTest, SearchTriesTheProgramFoldersInTurn) {
  MakeTree();
  struct Case {
    const char* placedIn;  // nullptr: nowhere
    int result;
    std::string folder;
  } cases[] = {
      {"own", 0, "own\\"},         {"models", 0, "MODELS\\"},   {"PICTURES", 0, "PICTURES\\"},
      {"batch", 0, "batch\\"},     {"objects", 0, "objects\\"}, {nullptr, -1, "objects\\"},
  };
  for (const Case& c : cases) {
    for (const auto& entry : fs::recursive_directory_iterator(tree)) {
      if (entry.is_regular_file()) fs::remove(entry.path());
    }
    if (c.placedIn != nullptr) Place(c.placedIn);
    ScriptFiles = ScriptFilePreferences{};
    FilePath f = Logo("own\\");
    EXPECT_EQ(LocateScriptFile(&f, kFileKindModel), c.result) << (c.placedIn ? c.placedIn : "nowhere");
    EXPECT_EQ(f.directory, c.folder);
    if (c.result == 0) {
      EXPECT_STREQ(ScriptFiles.files[kFileKindModel].folder, c.folder.c_str());
      EXPECT_STREQ(ScriptFiles.files[kFileKindModel].name, "logo");
    }
  }
}

TEST_F(ScriptNamesTest, CurrentFolderIsRememberedFromItsFirstBackslash) {
  MakeTree();
  std::ofstream(tree / "logo.mdl") << "model";
  FilePath f = Logo("elsewhere\\");
  ASSERT_EQ(LocateScriptFile(&f, kFileKindGroup), 0);
  const std::string windows = WindowsFolderName(tree.string());
  // The part before the first backslash is dropped, since a directory field holds no drive.
  EXPECT_EQ(std::string(f.directory), windows.substr(windows.find('\\')));
  EXPECT_STREQ(ScriptFiles.files[kFileKindGroup].folder, f.directory);
  EXPECT_STREQ(ScriptFiles.files[kFileKindModel].folder, "MODELS\\");  // other kinds untouched
}

TEST_F(ScriptNamesTest, ExactPathsOnlyTurnsSearchAndMemoryOff) {
  MakeTree();
  Place("batch");
  ProgramOptionFlags = kOptionExactPathsOnly;
  FilePath f = Logo("own\\");
  // The file does exist in batch, but with exact paths only the folder named in the path is looked
  // at.
  EXPECT_EQ(LocateScriptFile(&f, kFileKindModel), -1);
  EXPECT_STREQ(f.directory, "own\\");
  f = Logo("batch\\");
  EXPECT_EQ(LocateScriptFile(&f, kFileKindModel), 0);
  // The file was found in batch\, yet the remembered folder keeps its default.
  EXPECT_STREQ(ScriptFiles.files[kFileKindModel].folder, "MODELS\\");
  EXPECT_EQ(FilePathExists(&f), 0);
  f = Logo("batch\\");
  std::strcpy(f.extension, "xyz");
  EXPECT_EQ(FilePathExists(&f), -1);
}

TEST_F(ScriptNamesTest, QuotesAndQuotedParts) {
  std::int32_t p = 3;
  // The search starts at index 3, past the quote at 2, and returns the place it also stores in p.
  // Zero means none was found, and p then stays as it was.
  EXPECT_EQ(FindQuote("ab\"cd\"", &p), 5);
  EXPECT_EQ(p, 5);
  p = 6;
  EXPECT_EQ(FindQuote("ab\"cd\"", &p), 0);
  EXPECT_EQ(p, 6);
  char out[81] = "junk";
  EXPECT_EQ(QuotedPathName("x \"C:\\a\\b\\file.tga\" y", out, sizeof out), 1);
  EXPECT_STREQ(out, "file");
  EXPECT_EQ(QuotedPathFolder("x \"C:\\a\\b\\file.tga\" y", out, sizeof out), 1);
  EXPECT_STREQ(out, "\\a\\b\\");
  // A missing closing quote is accepted, and the end of the text ends the path.
  EXPECT_EQ(QuotedPathExtension("x \"C:\\a\\b\\file.tga", out, sizeof out), 1);
  EXPECT_STREQ(out, "tga");
  EXPECT_EQ(QuotedPathName("no quote", out, sizeof out), 0);
  EXPECT_STREQ(out, "");
}

TEST_F(ScriptNamesTest, NumberedNames) {
  struct Case {
    const char* base;
    int number, digits;
    const char* name;
    // Names hold at most eight characters and the base gives way to the number: sequence with four
    // digits becomes sequ0007. At most five digits are used, so 1234567 keeps 34567, and a width
    // of 9 acts as 5. The returned pointer marks where the number starts.
    int numberAt;
  } cases[] = {
      {"sequence", 7, 4, "sequ0007", 4}, {"sequence", 12, 0, "sequen12", 6}, {"ab", 5, 9, "ab00005", 2},
      {"frame", 1234567, 0, "fra34567", 3}, {"", 42, 3, "042", 0},           {"x", -3, 0, "x-3", 1},
  };
  for (const Case& c : cases) {
    char out[16];
    const char* part = MakeNumberedName(out, c.base, c.number, c.digits);
    EXPECT_STREQ(out, c.name);
    EXPECT_EQ(part - out, c.numberAt) << c.name;
  }
  char same[16] = "movie";
  // Without a base, the text already in the buffer serves as one.
  MakeNumberedName(same, nullptr, 3, 2);
  EXPECT_STREQ(same, "movie03");

  struct Split {
    const char* name;
    const char* base;
    // The digit count is set only when the number has a leading zero, so 0012 gives 4 and 12 gives
    // 0. No number at all reads as 1, and one too large for an int stops at INT_MAX.
    int number, digits;
  } splits[] = {{"frame0012", "frame", 12, 4}, {"frame12", "frame", 12, 0}, {"frame", "frame", 1, 0},
                {"0", "", 0, 1},               {"x99999999999", "x", INT_MAX, 0}};
  for (const Split& s : splits) {
    char name[32];
    std::strcpy(name, s.name);
    char base[32];
    int number = -1, digits = -1;
    SplitNumberedName(name, base, &number, &digits);
    EXPECT_STREQ(base, s.base);
    EXPECT_EQ(number, s.number) << s.name;
    EXPECT_EQ(digits, s.digits) << s.name;
    // Without a base buffer the name itself is cut down to its base.
    SplitNumberedName(name, nullptr, &number, &digits);
    EXPECT_STREQ(name, s.base);
  }
}

}  // namespace
