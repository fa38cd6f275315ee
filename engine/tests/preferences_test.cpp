/*
 * Exercises reading and writing the engine preferences against two registry stores. A test puts
 * raw values into the stores, calls engReadPreferences and looks at the preferences in the shared
 * engine state, or changes that state and looks at what engWritePreferences stored. Since the
 * state and the text clip options outlive a test, the fixture saves the preferences and puts them
 * back, and sets the clip options to zero afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <platform/registry.h>
#include <qndul50/settings.h>

#include "model/engine_state.h"
#include "startup/preferences.h"
#include "tests/fakes.h"
#include "text/txengine.h"

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test keeps its stores under a key of its own.
    const std::string key = std::string("Software\\Quendar\\EngineTest\\") +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    first = std::make_unique<bxCRegSettings>(HKEY_CURRENT_USER, (key + "\\First").c_str());
    second = std::make_unique<bxCRegSettings>(HKEY_CURRENT_USER, (key + "\\Second").c_str());
    saved = engState().preferences;
    // Clip settings the defaults must replace.
    txSetOption(2, 7);
    txSetOption(3, 9);
  }
  void TearDown() override {
    engState().preferences = saved;
    txSetOption(2, 0);
    txSetOption(3, 0);
  }
  EngPreferences& prefs() { return engState().preferences; }

  std::unique_ptr<bxCRegSettings> first;
  std::unique_ptr<bxCRegSettings> second;
  EngPreferences saved{};
};

TEST_F(PreferencesTest, DefaultsWithNothingStored) {
  ASSERT_EQ(engReadPreferences(first.get(), second.get()), 1);
  EXPECT_EQ(prefs().saveOnExit, 1);
  EXPECT_EQ(prefs().timedSaveMinutes, 10);
  EXPECT_EQ(prefs().soundBufferSize, 44100);
  EXPECT_EQ(prefs().purgeUnusedBeforeSave, 0);
  EXPECT_EQ(prefs().optionA, 4);
  EXPECT_EQ(prefs().optionB, 5);
  // SetUp left 7 and 9 in the clip options, so zeros here show that the read itself reset them.
  EXPECT_EQ(tx::ClipMode(), 0);
  EXPECT_EQ(tx::ClipValue(), 0);
}

TEST_F(PreferencesTest, ThreeStateValues) {
  const struct {
    LONG stored;
    LONG read;
  } cases[] = {{3, 1}, {2, 0}, {7, 0}, {1, 0}};
  // Of these stored values only 3 reads as on; 1, 2 and 7 read as off. Writing the in-memory 1
  // therefore has to store 3, as checked below, or the setting would be lost at the next read.
  for (const auto& c : cases) {
    second->WriteInt("Preferences", "PurgeUnusedBeforeSave", c.stored);
    engReadPreferences(first.get(), second.get());
    EXPECT_EQ(prefs().purgeUnusedBeforeSave, c.read) << c.stored;
  }
  prefs().purgeUnusedBeforeSave = 1;
  engWritePreferences(first.get(), second.get(), 1);
  LONG written = 0;
  EXPECT_TRUE(second->GetInt("Preferences", "PurgeUnusedBeforeSave", 0, &written));
  EXPECT_EQ(written, 3);
}

TEST_F(PreferencesTest, DeviceSectionOverridesCompatibility) {
  second->WriteInt("Compatibility", "BadRectangles", 1);
  second->WriteInt("Card X", "BadRectangles", 0);
  const struct {
    const char* display;
    LONG read;
  } cases[] = {{"Default", 1}, {"DEFAULT", 1}, {"", 1}, {"Card X", 0}, {"Card Y", 1}};
  // Display names the section that may override Compatibility. "Default" in either case and an
  // empty name select no override, and Card Y has no section, so these read the 1; Card X supplies
  // its own 0.
  for (const auto& c : cases) {
    second->WriteString("Compatibility", "Display", c.display);
    engReadPreferences(first.get(), second.get());
    EXPECT_EQ(prefs().badRectangles, c.read) << c.display;
  }
}

TEST_F(PreferencesTest, WritingTouchesOnlyPreferences) {
  engReadPreferences(first.get(), second.get());
  // An on value other than 1 is stored as 1.
  prefs().saveOnExit = 5;
  prefs().timedSaveMinutes = 25;
  engWritePreferences(first.get(), second.get(), 0);
  LONG value = 0;
  EXPECT_TRUE(first->GetInt("Preferences", "SaveOnExit", 0, &value));
  EXPECT_EQ(value, 1);
  // With a last argument of 0 the timed save interval stays unwritten although SaveOnExit is
  // stored; with 1 both are.
  EXPECT_FALSE(first->GetInt("Preferences", "TimedSaveMinutes", 0, &value));
  engWritePreferences(first.get(), second.get(), 1);
  EXPECT_TRUE(first->GetInt("Preferences", "TimedSaveMinutes", 0, &value));
  EXPECT_EQ(value, 25);
  CString name;
  EXPECT_FALSE(second->EnumFirst("Compatibility", name));
  // The buffer size was filled in by the read, yet writing does not put it in the second store.
  EXPECT_FALSE(second->GetInt("Preferences", "SoundBufferSize", 0, &value));
}
