// The numbered preferences over a fresh and a written registry: defaults,
// the inverted splash switch, values kept only for the run, the recent-file
// list's section and the profile accessors with and without stores.
#include "preferences/app_settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr const char* kSections[] = {"Preferences", "TipOfTheDay", "Directories", "General", "File Dialog (OPENDOC)"};

// Every test starts from an empty program key in both roots.
class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bxCUserRegSettings user;
    bxCMachineRegSettings machine;
    ASSERT_TRUE(user.HasRoot());
    for (const char* section : kSections) {
      user.DeleteSection(section);
      machine.DeleteSection(section);
    }
  }

  // A start of the program as far as its settings go.
  static void start(bxCQndAppSettings& app) {
    ASSERT_TRUE(app.CreateSettings());
    app.ReadPreferences(4);
  }

  static LONG stored(const char* section, const char* name, LONG missing = -12345) {
    bxCUserRegSettings user;
    LONG value = 0;
    return user.GetInt(section, name, missing, &value) ? value : missing;
  }
};

TEST_F(PreferencesTest, AFreshRegistryGivesTheDefaults) {
  bxCQndAppSettings app;
  start(app);
  const DWORD_PTR expected[] = {1, 1, 1, 0, 0x1000007F, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 5, 5, 1, 0};
  for (int i = 0; i < bxCQndAppSettings::kPreferenceCount; ++i) {
    if (i == bxCQndAppSettings::kDefaultOLMaster) continue;
    EXPECT_EQ(app.GetPreference(i), expected[i]) << "preference " << i;
  }
  EXPECT_STREQ(reinterpret_cast<LPCSTR>(app.GetPreference(7)), "1 Column");
  EXPECT_EQ(app.m_nNumPreviewPages, 0u);
  EXPECT_EQ(app.m_nUseAddIns, 0);
}

TEST_F(PreferencesTest, NoSplashIsHeldInvertedBothWays) {
  struct Case {
    LONG storedBefore;
    LONG shownWhileRunning;
    DWORD_PTR setTo;
    LONG storedAfter;
  };
  for (const Case& test : {Case{1, 0, 1, 0}, Case{0, 1, 0, 1}, Case{1, 0, 0, 1}}) {
    SCOPED_TRACE(test.storedBefore * 10 + static_cast<LONG>(test.setTo));
    bxCUserRegSettings().WriteInt("Preferences", "NoSplash", test.storedBefore);
    bxCQndAppSettings app;
    start(app);
    EXPECT_EQ(app.GetPreference(1), static_cast<DWORD_PTR>(test.shownWhileRunning));
    app.SetPreference(1, test.setTo);
    EXPECT_TRUE(app.SavePreferences());
    EXPECT_EQ(stored("Preferences", "NoSplash"), test.storedAfter);
  }
}

TEST_F(PreferencesTest, NumbersOutsideTheTableReadAllOnesAndChangeNothing) {
  bxCQndAppSettings app;
  start(app);
  EXPECT_EQ(app.GetPreference(23), 0xFFFFFFFFu);
  EXPECT_EQ(app.GetPreference(-1), 0xFFFFFFFFu);
  DWORD_PTR before[23];
  for (int i = 0; i < 23; ++i) before[i] = app.GetPreference(i);
  app.SetPreference(23, 99);
  app.SetPreference(-1, 99);
  for (int i = 0; i < 23; ++i) EXPECT_EQ(app.GetPreference(i), before[i]) << i;
}

TEST_F(PreferencesTest, StoredValuesSurviveARestartAndRunOnlyValuesDoNot) {
  char master[] = "2 Columns";
  {
    bxCQndAppSettings app;
    start(app);
    for (int i = 0; i < 23; ++i)
      if (i != 7) app.SetPreference(i, static_cast<DWORD_PTR>(100 + i));
    app.SetPreference(7, reinterpret_cast<DWORD_PTR>(master));
    std::strcpy(master, "changed");  // the preference holds its own copy
    EXPECT_STREQ(reinterpret_cast<LPCSTR>(app.GetPreference(7)), "2 Columns");
    app.m_nNumPreviewPages = 2;
    g_nOutlinerAppearance = 3;
    EXPECT_TRUE(app.SavePreferences());
    app.DeleteSettings();
  }
  EXPECT_EQ(stored("TipOfTheDay", "TipOnStartUp"), 102);
  EXPECT_EQ(stored("Preferences", "TipOnStartUp"), -12345);
  EXPECT_EQ(stored("Preferences", "PrtNoGrad"), 115);

  g_nOutlinerAppearance = 0;
  bxCQndAppSettings app;
  start(app);
  for (int i = 0; i < 23; ++i) {
    if (i == 7) continue;
    // The splash switch is a yes or no; 19 and 20 live only for a run.
    const DWORD_PTR expected = i == 1 ? 1 : i == 19 || i == 20 ? 5 : static_cast<DWORD_PTR>(100 + i);
    EXPECT_EQ(app.GetPreference(i), expected) << "preference " << i;
  }
  EXPECT_STREQ(reinterpret_cast<LPCSTR>(app.GetPreference(7)), "2 Columns");
  EXPECT_EQ(app.m_nNumPreviewPages, 2u);
  EXPECT_EQ(g_nOutlinerAppearance, 3);
}

TEST_F(PreferencesTest, NoPreviewPagesWhileRunningLeavesTheStoredNumber) {
  bxCUserRegSettings().WriteInt("Preferences", "PreviewPages", 2);
  bxCQndAppSettings app;
  start(app);
  EXPECT_EQ(app.m_nNumPreviewPages, 2u);
  app.m_nNumPreviewPages = 0;
  app.SavePreferences();
  EXPECT_EQ(stored("Preferences", "PreviewPages"), 2);
}

TEST_F(PreferencesTest, TheRecentFileListLivesInTheOpenDialogsSection) {
  bxCUserRegSettings user;
  user.WriteString("File Dialog (OPENDOC)", "0", "C:\\talks\\first.qsd");
  user.WriteString("File Dialog (OPENDOC)", "1", "C:\\talks\\second.qsd");
  bxCQndAppSettings app;
  start(app);
  ASSERT_TRUE(app.m_pRecentFileList);
  EXPECT_EQ(app.m_pRecentFileList->GetSize(), 4);
  EXPECT_STREQ((*app.m_pRecentFileList)[0], "C:\\talks\\first.qsd");
  EXPECT_STREQ((*app.m_pRecentFileList)[1], "C:\\talks\\second.qsd");
  EXPECT_TRUE((*app.m_pRecentFileList)[2].IsEmpty());

  app.m_pRecentFileList->Add("C:\\talks\\third.qsd");
  app.SavePreferences();
  CString entry;
  EXPECT_TRUE(user.GetString("File Dialog (OPENDOC)", "2", "", entry));
  EXPECT_STREQ(entry, "C:\\talks\\second.qsd");
}

TEST_F(PreferencesTest, NoRecentFileListWithoutASize) {
  bxCQndAppSettings app;
  ASSERT_TRUE(app.CreateSettings());
  app.ReadPreferences(0);
  EXPECT_FALSE(app.m_pRecentFileList);
}

TEST_F(PreferencesTest, WithoutStoresReadsGiveDefaultsAndWritesFail) {
  bxCQndAppSettings app;
  app.ReadPreferences(4);
  EXPECT_EQ(app.GetPreference(4), 0x1000007Fu);
  EXPECT_STREQ(reinterpret_cast<LPCSTR>(app.GetPreference(7)), "1 Column");
  for (int store : {0, 1}) {
    SCOPED_TRACE(store);
    EXPECT_EQ(app.GetProfileInt(store, "Preferences", "Units", 7), 7);
    EXPECT_FALSE(app.WriteProfileInt(store, "Preferences", "Units", 2));
    CString text = "old";
    EXPECT_FALSE(app.GetProfileText(store, "Preferences", "X", "fallback", text));
    EXPECT_STREQ(text, "fallback");
    EXPECT_FALSE(app.WriteProfileText(store, "Preferences", "X", "y"));
    BYTE buffer[4];
    EXPECT_FALSE(app.GetProfileBinary(store, "Preferences", "X", buffer, sizeof buffer));
  }
  EXPECT_FALSE(app.SavePreferences());
}

TEST_F(PreferencesTest, TheStoreSwitchChoosesTheRoot) {
  bxCQndAppSettings app;
  ASSERT_TRUE(app.CreateSettings());
  EXPECT_TRUE(app.WriteProfileInt(bxCQndAppSettings::kUserStore, "Preferences", "Probe", 11));
  EXPECT_TRUE(app.WriteProfileInt(bxCQndAppSettings::kMachineStore, "Preferences", "Probe", 22));
  EXPECT_EQ(app.GetProfileInt(1, "Preferences", "Probe", 0), 11);
  EXPECT_EQ(app.GetProfileInt(0, "Preferences", "Probe", 0), 22);
  const BYTE bytes[3] = {1, 2, 3};
  ASSERT_TRUE(app.m_pMachineSettings->WriteBinary("Preferences", "Blob", bytes, 3));
  BYTE read[3] = {};
  EXPECT_TRUE(app.GetProfileBinary(0, "Preferences", "Blob", read, 3));
  EXPECT_EQ(read[2], 3);
  EXPECT_FALSE(app.GetProfileBinary(1, "Preferences", "Blob", read, 3));
}

}  // namespace
