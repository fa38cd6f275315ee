// The start-up dialog and Tip of the Day run modally with scripted presses:
// the start-up choices and the credits sequence, and the tips read round a
// file, remembered across openings and started over for a new file.
#include "frame/startup_dlg.h"
#include "frame/tip_of_the_day_dlg.h"

#include <platform/afx/profile.h>
#include <platform/user.h>

#include <platform/display.h>

#include <gtest/gtest.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using ScriptedStartup = qndtest::ScriptedDialog<bxCStartupDlg>;
using ScriptedTips = qndtest::ScriptedDialog<bxCTipOfTheDayDlg>;

void Press(CWnd& dialog, UINT id) { dialog.SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0); }

// The dialog's picture against its reviewed golden.
std::string Matches(CWnd& dialog, const char* name) {
  const std::filesystem::path shot = std::filesystem::path(std::getenv("QND_TEST_TMP")) / (std::string(name) + ".png");
  dialog.RedrawWindow();
  qndtest::PumpMessages();
  if (!platform::display::SaveWindowPng(dialog.m_hWnd, shot.string())) return "no picture";
  return qndtest::GoldenDifference(shot.string(), std::string(GOLDEN_DIR) + "/" + name + ".png");
}

TEST(StartupDialog, ChoicesEndTheDialogWithTheirCommand) {
  ScriptedStartup dialog(nullptr);
  bool rowEnabled = false;
  dialog.body = [&](ScriptedStartup& d) {
    rowEnabled = d.GetButtonRow().IsButtonEnabled(kStartupFirstCommand) != FALSE;
    Press(d, 42085);
  };
  EXPECT_EQ(dialog.DoModal(), 42085);
  EXPECT_TRUE(rowEnabled);
}

TEST(StartupDialog, AnEmptyRecentListDisablesOpenLastAndEscapeCancels) {
  ScriptedStartup dialog(nullptr);
  dialog.m_bNoRecentFile = TRUE;
  bool rowEnabled = true;
  bool stillOpen = false;
  std::string picture;
  dialog.body = [&](ScriptedStartup& d) {
    rowEnabled = d.GetButtonRow().IsButtonEnabled(kStartupFirstCommand) != FALSE;
    picture = Matches(d, "startup_dialog");
    Press(d, kStartupFirstCommand);
    stillOpen = ::IsWindow(d.m_hWnd) != FALSE;
    // Escape through the keyboard, as a person ends it.
    d.SetForegroundWindow();
    d.SetFocus();
    platform::display::InjectKey(VK_ESCAPE, true);
    platform::display::InjectKey(VK_ESCAPE, false);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_FALSE(rowEnabled);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(picture, "0");
}

TEST(StartupDialog, TheSequenceShowsTheCreditsAndAWrongPressHidesThem) {
  ScriptedStartup dialog(nullptr);
  std::vector<bool> shown;
  std::string picture;
  dialog.body = [&](ScriptedStartup& d) {
    for (int offset : kCreditsSequence) Press(d, kCreditsFirstButton + offset);
    shown.push_back(d.AreCreditsShown() != FALSE);
    picture = Matches(d, "startup_credits");
    Press(d, kCreditsFirstButton + (kCreditsSequence[0] + 1) % 5);
    shown.push_back(d.AreCreditsShown() != FALSE);
    // From its start again: the last seven presses alone are not enough.
    for (size_t i = 1; i < kCreditsSequence.size(); ++i) Press(d, kCreditsFirstButton + kCreditsSequence[i]);
    shown.push_back(d.AreCreditsShown() != FALSE);
    Press(d, IDCANCEL);
  };
  dialog.DoModal();
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(picture, "0");
}

class TipOfTheDayTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) /
             testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(folder);
    AfxWriteProfileInt("TipOfTheDay", "FilePos", 0);
    AfxWriteProfileString("TipOfTheDay", "TimeStamp", "");
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  void Write(const std::string& text) {
    std::ofstream(folder / kTipsFileName, std::ios::binary) << text;
  }
  // The tips shown by one opening: the first, then after each Next.
  std::vector<std::string> Open(int nexts, bool* nextEnabled = nullptr) {
    ScriptedTips dialog(nullptr, CString(folder.string().c_str()), TRUE);
    std::vector<std::string> tips;
    dialog.body = [&](ScriptedTips& d) {
      tips.emplace_back(d.GetTip());
      if (nextEnabled != nullptr) *nextEnabled = ::IsWindowEnabled(::GetDlgItem(d.m_hWnd, kTipNext)) != FALSE;
      for (int i = 0; i < nexts; ++i) {
        Press(d, kTipNext);
        tips.emplace_back(d.GetTip());
      }
      Press(d, IDOK);
    };
    dialog.DoModal();
    return tips;
  }
  std::filesystem::path folder;
};

TEST_F(TipOfTheDayTest, TipsGoRoundAndTheNextOpeningGoesOn) {
  Write("; ours\r\n\r\nOne|two\r\n skipped\r\nThree\r\n");
  EXPECT_EQ(Open(2), (std::vector<std::string>{"One\ntwo", "Three", "One\ntwo"}));
  EXPECT_EQ(Open(0), (std::vector<std::string>{"Three"}));
}

TEST_F(TipOfTheDayTest, ANewFileStartsOver) {
  Write("A\nB\nC\n");
  Open(1);
  AfxWriteProfileString("TipOfTheDay", "TimeStamp", "another file");
  EXPECT_EQ(Open(0), (std::vector<std::string>{"A"}));
}

TEST_F(TipOfTheDayTest, AMissingFileOrOneWithoutTipsSaysSo) {
  for (const char* content : {static_cast<const char*>(nullptr), "; no tips\n\n\tat all\n"}) {
    if (content != nullptr) Write(content);
    bool nextEnabled = true;
    EXPECT_EQ(Open(0, &nextEnabled), (std::vector<std::string>{"Cannot find Tip of the Day file."}));
    EXPECT_FALSE(nextEnabled);
  }
}

TEST_F(TipOfTheDayTest, APlaceThatCannotBeReachedEndsTheDialog) {
  Write("A\n");
  AfxWriteProfileString("TipOfTheDay", "TimeStamp", bxCTipOfTheDayDlg::FileStamp((folder / kTipsFileName).string().c_str()));
  AfxWriteProfileInt("TipOfTheDay", "FilePos", -5);
  setenv("QND_UNATTENDED", "1", 1);
  bxCTipOfTheDayDlg dialog(nullptr, CString(folder.string().c_str()), TRUE);
  EXPECT_EQ(dialog.DoModal(), -1);
  unsetenv("QND_UNATTENDED");
}

TEST_F(TipOfTheDayTest, CloseTakesTheCheckBox) {
  Write("Drag slides in the Slide Sorter to reorder them.|Right-drag them to copy.\n");
  ScriptedTips dialog(nullptr, CString(folder.string().c_str()), TRUE);
  std::string picture;
  dialog.body = [&](ScriptedTips& d) {
    picture = Matches(d, "tip_of_the_day");
    ::SendMessageA(::GetDlgItem(d.m_hWnd, kTipShowOnStartUp), BM_CLICK, 0, 0);
    Press(d, IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(dialog.m_bShowOnStartUp);
  EXPECT_EQ(picture, "0");
}

}  // namespace
