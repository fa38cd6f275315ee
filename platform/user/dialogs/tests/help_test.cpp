// Help: WinHelpA's recorder, F1 and the "?" mode sending WM_HELP with the
// help ids of an extended template.
#include "dialog_fixture.h"

#include <platform/core.h>

using namespace dlgtest;

namespace {

class Help : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    platform::user::ClearHelpRecord();
    TemplateBuilder t(WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_CONTEXTHELP, 160, 80, "Help", true, 500);
    t.at(20, 20)
        .item(kEdit, "", 1001, WS_TABSTOP, 5, 5, 80, 12, 0x01F403E9)
        .item(kLabel, "Label", 1002, 0, 5, 30, 80, 10, 77)
        .item(kButton, "Off", 1003, WS_TABSTOP | WS_DISABLED, 5, 50, 40, 14, 88);
    dialog = Create(t);
    ASSERT_TRUE(dialog);
  }
  void TearDown() override {
    platform::user::SetHelpHandler(nullptr);
    platform::user::ClearHelpRecord();
    DialogTest::TearDown();
  }

  // Copies the HELPINFO while it is alive.
  void RecordHelp() {
    Dialogs().behaviour = [this](HWND, UINT message, WPARAM, LPARAM lParam) -> INT_PTR {
      if (message == WM_HELP) seen.push_back(*reinterpret_cast<const HELPINFO*>(lParam));
      return message == WM_INITDIALOG;
    };
  }

  HWND dialog = 0;
  std::vector<HELPINFO> seen;
};

TEST_F(Help, TemplateHelpIdsBelongToTheirWindows) {
  EXPECT_EQ(GetWindowContextHelpId(dialog), 500u);
  EXPECT_EQ(GetWindowContextHelpId(GetDlgItem(dialog, 1001)), 0x01F403E9u);
  EXPECT_TRUE(SetWindowContextHelpId(GetDlgItem(dialog, 1002), 9));
  EXPECT_EQ(GetWindowContextHelpId(GetDlgItem(dialog, 1002)), 9u);
  EXPECT_FALSE(SetWindowContextHelpId(0x7FFF1234, 1));
}

TEST_F(Help, F1AsksForHelpOnTheFocusedControl) {
  RecordHelp();
  ASSERT_EQ(GetFocus(), GetDlgItem(dialog, 1001));
  Press(dialog, VK_F1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].cbSize, sizeof(HELPINFO));
  EXPECT_EQ(seen[0].iContextType, HELPINFO_WINDOW);
  EXPECT_EQ(seen[0].iCtrlId, 1001);
  EXPECT_EQ(seen[0].hItemHandle, GetDlgItem(dialog, 1001));
  EXPECT_EQ(seen[0].dwContextId, 0x01F403E9u);
}

TEST_F(Help, ShiftF1IsLeftToTheProgram) {
  RecordHelp();
  Press(dialog, VK_F1, {VK_SHIFT});
  EXPECT_TRUE(seen.empty());
}

TEST_F(Help, QuestionMarkModeGivesHelpForTheClickedControl) {
  RecordHelp();
  EXPECT_TRUE(GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_CONTEXTHELP);
  // Help is wanted even for a disabled control.
  RECT r;
  GetWindowRect(GetDlgItem(dialog, 1003), &r);
  const POINT click{r.left + 3, r.top + 4};
  platform::display::InjectMouse(click.x, click.y, platform::display::Button::Left, true);
  platform::display::InjectMouse(click.x, click.y, platform::display::Button::Left, false);
  SendMessageA(dialog, WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].iContextType, HELPINFO_WINDOW);
  EXPECT_EQ(seen[0].hItemHandle, GetDlgItem(dialog, 1003));
  EXPECT_EQ(seen[0].dwContextId, 88u);
  EXPECT_EQ(seen[0].MousePos.x, click.x);
  EXPECT_EQ(seen[0].MousePos.y, click.y);
  EXPECT_EQ(GetCapture(), 0u);
}

TEST_F(Help, QuestionMarkModeEndsWithoutHelpOnEscapeOrAClickElsewhere) {
  RecordHelp();
  platform::display::InjectKey(VK_ESCAPE, true);
  EXPECT_FALSE(platform::user::RunContextHelpMode(dialog));
  platform::display::InjectKey(VK_ESCAPE, false);
  RECT r;
  GetWindowRect(dialog, &r);
  // The mode holds the capture, so a click anywhere comes to the dialog.
  SetCapture(dialog);
  platform::display::InjectMouse(r.right + 20, r.bottom + 20, platform::display::Button::Left, true);
  EXPECT_FALSE(platform::user::RunContextHelpMode(dialog));
  platform::display::InjectMouse(r.right + 20, r.bottom + 20, platform::display::Button::Left, false);
  Pump(dialog);
  EXPECT_TRUE(seen.empty());
}

TEST_F(Help, WinHelpRecordsAndAnswersOnlyQuit) {
  const DWORD table[] = {1001, 0x01F403E9, 0, 0};
  SetLastError(0);
  EXPECT_FALSE(WinHelpA(dialog, "suite.hlp", HELP_WM_HELP, reinterpret_cast<ULONG_PTR>(table)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  EXPECT_FALSE(WinHelpA(dialog, "suite.hlp", HELP_PARTIALKEY, reinterpret_cast<ULONG_PTR>("")));
  EXPECT_TRUE(WinHelpA(dialog, "suite.hlp", HELP_QUIT, 0));
  const auto requests = platform::user::RecordedHelpRequests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].window, dialog);
  EXPECT_EQ(requests[0].file, "suite.hlp");
  EXPECT_EQ(requests[0].command, static_cast<UINT>(HELP_WM_HELP));
  EXPECT_EQ(requests[0].ids, (std::vector<std::pair<DWORD, DWORD>>{{1001, 0x01F403E9}}));
  EXPECT_EQ(requests[1].command, static_cast<UINT>(HELP_PARTIALKEY));
  EXPECT_EQ(requests[1].key, "");
  EXPECT_EQ(requests[2].command, static_cast<UINT>(HELP_QUIT));
}

TEST_F(Help, AnInstalledHandlerAnswersInstead) {
  std::vector<UINT> commands;
  platform::user::SetHelpHandler([&](const platform::user::HelpRequest& r) {
    commands.push_back(r.command);
    return TRUE;
  });
  EXPECT_TRUE(WinHelpA(dialog, "suite.hlp", HELP_CONTEXT, 12));
  EXPECT_EQ(commands, std::vector<UINT>{HELP_CONTEXT});
  EXPECT_TRUE(platform::user::RecordedHelpRequests().empty());
}

}  // namespace
