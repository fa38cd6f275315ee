// Named folders: values taken as they stand or under the install folder,
// repaired to the default subfolder (made and stored) or to the current
// folder when that cannot be made; and the install folder seeded at the
// first start.
#include "preferences/app_settings.h"

#include <platform/modules.h>
#include <platform/paths.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Drive D: is a fresh folder of the test's own.
class FoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::path(std::getenv("QND_TEST_TMP")) / ("drive_d_" + std::to_string(++s_run));
    fs::create_directories(root / "x");
    fs::create_directories(root / "install" / "kept");
    platform::SetDriveRoot('D', root.string());
    for (const char* section : {"Directories", "General"}) bxCMachineRegSettings().DeleteSection(section);
    ASSERT_TRUE(app.CreateSettings());
    // What the first start registered of the build's program folder goes.
    bxCMachineRegSettings().DeleteSection("Directories");
    setInstallPath("D:\\install");
  }
  void TearDown() override { platform::SetDriveRoot('D', ""); }

  void setInstallPath(const char* path) { app.m_pMachineSettings->WriteString("General", "InstallPath", path); }
  void setFolder(const char* name, const char* value) { app.m_pMachineSettings->WriteString("Directories", name, value); }
  CString storedFolder(const char* name) {
    CString value;
    return app.m_pMachineSettings->GetString("Directories", name, "<none>", value) ? value : CString("<none>");
  }

  static inline int s_run = 0;
  fs::path root;
  bxCQndAppSettings app;
};

TEST_F(FoldersTest, LookupTakesDrivesAndRootsAsTheyStandAndTheRestUnderTheInstallFolder) {
  struct Case {
    const char* install;
    const char* value;
    const char* expected;
  };
  const Case cases[] = {
      {"D:\\install", "D:\\x", "D:\\x"},
      {"D:\\install", "\\shared\\help", "\\shared\\help"},
      {"D:\\install", "help", "D:\\install\\help"},
      {"D:\\install\\", "help\\", "D:\\install\\help\\"},
      {"D:\\install", "", ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.value);
    setInstallPath(test.install);
    setFolder("Context Help", test.value);
    CString path;
    EXPECT_EQ(app.LookupDirectory("Context Help", "", path), static_cast<int>(std::strlen(test.expected)));
    EXPECT_STREQ(path, test.expected);
    EXPECT_STREQ(storedFolder("Context Help"), test.value);
  }
}

TEST_F(FoldersTest, LookupOfAMissingValueTakesTheDefault) {
  CString path = "stale";
  EXPECT_EQ(app.LookupDirectory("Blank Presentation", "", path), 0);
  EXPECT_TRUE(path.IsEmpty());
  EXPECT_FALSE(app.GetBlankTemplatePath(path));
  EXPECT_EQ(app.LookupDirectory("Context Help", "local", path), 16);
  EXPECT_STREQ(path, "D:\\install\\local");

  setFolder("Blank Presentation", "template\\blank.qst");
  EXPECT_TRUE(app.GetBlankTemplatePath(path));
  EXPECT_STREQ(path, "D:\\install\\template\\blank.qst");
}

TEST_F(FoldersTest, AnExistingFolderIsKeptWithATrailingBackslash) {
  setFolder("Textures", "D:\\x\\");
  setFolder("ColorSchemes", "kept");
  CString path;
  EXPECT_EQ(app.GetDirectory("Textures", nullptr, path), 5);
  EXPECT_STREQ(path, "D:\\x\\");
  EXPECT_STREQ(storedFolder("Textures"), "D:\\x\\");
  app.GetDirectory("ColorSchemes", nullptr, path);
  EXPECT_STREQ(path, "D:\\install\\kept\\");
  EXPECT_STREQ(storedFolder("ColorSchemes"), "kept");
}

TEST_F(FoldersTest, AMissingFolderBecomesTheDefaultSubfolderMadeAndStored) {
  setFolder("Internet Components", "D:\\gone");
  struct Case {
    const char* name;
    const char* subfolder;
  };
  for (const Case& test : {Case{"TextureMaps", "txtrmap"}, Case{"Internet Components", "inetcomp"}}) {
    SCOPED_TRACE(test.name);
    CString path;
    app.GetDirectory(test.name, test.subfolder, path);
    EXPECT_STREQ(path, ("D:\\install\\" + std::string(test.subfolder) + "\\").c_str());
    EXPECT_TRUE(fs::is_directory(root / "install" / test.subfolder));
    EXPECT_STREQ(storedFolder(test.name), ("D:\\install\\" + std::string(test.subfolder)).c_str());
  }
}

TEST_F(FoldersTest, AFolderThatCannotBeMadeFallsBackToTheCurrentFolder) {
  setInstallPath("D:\\nowhere\\deeper");
  char current[MAX_PATH] = {};
  ASSERT_GT(GetCurrentDirectoryA(MAX_PATH, current), 0u);
  CString path;
  app.GetDirectory("TextureMaps", "txtrmap", path);
  EXPECT_STREQ(path, (std::string(current) + "\\").c_str());
  EXPECT_STREQ(storedFolder("TextureMaps"), current);
  EXPECT_FALSE(fs::exists(root / "nowhere"));
}

TEST_F(FoldersTest, TheFirstStartSeedsTheInstallFolderAndBlankTemplateWithTheProgramsOwn) {
  char program[MAX_PATH] = {};
  ASSERT_GT(GetModuleFileNameA(0, program, MAX_PATH), 0u);
  std::string folder(program);
  folder.erase(folder.rfind('\\'));

  app.DeleteSettings();
  bxCMachineRegSettings().DeleteSection("General");
  bxCMachineRegSettings().DeleteSection("TemplateLocations");
  bxCQndAppSettings first;
  ASSERT_TRUE(first.CreateSettings());
  EXPECT_STREQ(first.GetInstallPath(), folder.c_str());
  // The blank template the build ships in the program folder is registered.
  CString blank;
  ASSERT_GT(first.LookupDirectory("Blank Presentation", "", blank), 0);
  EXPECT_STREQ(blank, (folder + "\\template\\Blank.qst").c_str());
  EXPECT_NE(GetFileAttributesA(blank), INVALID_FILE_ATTRIBUTES);
  // Its folder is the template chooser's first location.
  CString location;
  ASSERT_TRUE(first.m_pMachineSettings->GetString("TemplateLocations", "DefLoc 0", "", location));
  CString templates;
  ASSERT_GT(first.LookupDirectory(location, "", templates), 0);
  EXPECT_STREQ(templates, (folder + "\\template").c_str());

  // A later start keeps what is there.
  first.m_pMachineSettings->WriteString("General", "InstallPath", "D:\\install");
  bxCQndAppSettings later;
  ASSERT_TRUE(later.CreateSettings());
  EXPECT_STREQ(later.GetInstallPath(), "D:\\install");
  CString path;
  later.GetDirectory("TextureMaps", "txtrmap", path);
  EXPECT_STREQ(path, "D:\\install\\txtrmap\\");
}

}  // namespace
