// The keyboard in dialogs: Tab order with wrap, groups and arrows, Enter
// and Esc, mnemonics, the default button, WM_NEXTDLGCTL, nested pages.
#include "dialog_fixture.h"

using namespace dlgtest;

namespace {

// Label, edit, a group of three radio buttons, a check box, OK and Cancel.
TemplateBuilder Form() {
  TemplateBuilder t(WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 120);
  t.font(8, "MS Sans Serif")
      .item(kLabel, "&Name:", 0xFFFF, WS_GROUP, 5, 5, 30, 8)
      .item(kEdit, "", 100, WS_TABSTOP | WS_GROUP, 40, 5, 100, 12)
      .item(kButton, "&Small", 201, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 5, 25, 60, 10)
      .item(kButton, "&Medium", 202, BS_AUTORADIOBUTTON, 5, 37, 60, 10)
      .item(kButton, "&Large", 203, BS_AUTORADIOBUTTON, 5, 49, 60, 10)
      .item(kButton, "&Bold && wide", 300, WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 80, 25, 60, 10)
      .item(kButton, "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 40, 100, 50, 14)
      .item(kButton, "Cancel", IDCANCEL, WS_TABSTOP, 100, 100, 50, 14);
  return t;
}

class Navigation : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    dialog = Create(Form());
    ASSERT_TRUE(dialog);
    ASSERT_EQ(GetFocus(), item(100));
    ControlLog().clear();
    Dialogs().commands.clear();
  }
  HWND item(int id) const { return GetDlgItem(dialog, id); }
  int FocusId() const { return Id(GetFocus()); }

  HWND dialog = 0;
};

TEST_F(Navigation, TabVisitsTabStopsInOrderAndWraps) {
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    Press(dialog, VK_TAB);
    seen.push_back(FocusId());
  }
  EXPECT_EQ(seen, (std::vector<int>{201, 300, IDOK, IDCANCEL, 100}));
}

TEST_F(Navigation, ShiftTabGoesBackAndWraps) {
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    Press(dialog, VK_TAB, {VK_SHIFT});
    seen.push_back(FocusId());
  }
  EXPECT_EQ(seen, (std::vector<int>{IDCANCEL, IDOK, 300}));
}

TEST_F(Navigation, TabSkipsDisabledAndHiddenControls) {
  EnableWindow(item(201), FALSE);
  ShowWindow(item(300), SW_HIDE);
  Press(dialog, VK_TAB);
  EXPECT_EQ(FocusId(), IDOK);
}

TEST_F(Navigation, ArrowsMoveInsideTheGroupAndClickRadioButtons) {
  SetFocus(item(201));
  struct Step {
    UINT key;
    int focus;
  };
  const Step steps[] = {{VK_DOWN, 202}, {VK_RIGHT, 203}, {VK_DOWN, 201}, {VK_UP, 203}, {VK_LEFT, 202}};
  for (const Step& s : steps) {
    Press(dialog, s.key);
    EXPECT_EQ(FocusId(), s.focus) << s.key;
  }
  // Each radio button reached by an arrow was clicked.
  EXPECT_EQ(Dialogs().commands, (std::vector<int>{202, 203, 201, 203, 202}));
  EXPECT_EQ(IsDlgButtonChecked(dialog, 202), static_cast<UINT>(BST_CHECKED));
}

TEST_F(Navigation, ControlsThatWantKeysKeepThem) {
  // The edit wants arrows: they reach it instead of moving the focus.
  Press(dialog, VK_DOWN);
  EXPECT_EQ(FocusId(), 100);
  EXPECT_FALSE(ControlMessages(item(100), WM_KEYDOWN).empty());

  // A control that wants Tab gets it.
  TemplateBuilder t(WS_POPUP | WS_VISIBLE, 100, 50);
  t.item(kTabber, "", 10, WS_TABSTOP, 0, 0, 50, 12).item(kButton, "OK", IDOK, WS_TABSTOP, 0, 20, 50, 12);
  const HWND other = Create(t);
  ASSERT_EQ(GetFocus(), GetDlgItem(other, 10));
  Press(other, VK_TAB);
  EXPECT_EQ(GetFocus(), GetDlgItem(other, 10));
  EXPECT_FALSE(ControlMessages(GetDlgItem(other, 10), WM_KEYDOWN).empty());
}

TEST_F(Navigation, EnterAndEscapeSendTheirCommands) {
  struct Case {
    const char* what;
    int focus;
    UINT key;
    int command;
  };
  const Case cases[] = {
      {"Enter in the edit presses the default button", 100, VK_RETURN, IDOK},
      {"Enter on a push button presses it", IDCANCEL, VK_RETURN, IDCANCEL},
      {"Escape anywhere cancels", 300, VK_ESCAPE, IDCANCEL},
  };
  for (const Case& c : cases) {
    Dialogs().commands.clear();
    SetFocus(item(c.focus));
    Press(dialog, c.key);
    EXPECT_EQ(Dialogs().commands, std::vector<int>{c.command}) << c.what;
  }
}

TEST_F(Navigation, EnterWithoutADefaultButtonSendsIdOk) {
  TemplateBuilder t(WS_POPUP | WS_VISIBLE, 100, 50);
  t.item(kEdit, "", 10, WS_TABSTOP, 0, 0, 50, 12);
  const HWND other = Create(t);
  Dialogs().commands.clear();
  Press(other, VK_RETURN);
  EXPECT_EQ(Dialogs().commands, std::vector<int>{IDOK});
}

TEST_F(Navigation, EnterOnADisabledDefaultButtonOnlyBeeps) {
  EnableWindow(item(IDOK), FALSE);
  platform::user::ClearMessageBoxRecord();
  Press(dialog, VK_RETURN);
  EXPECT_TRUE(Dialogs().commands.empty());
  EXPECT_EQ(platform::user::RecordedBeeps().size(), 1u);
}

TEST_F(Navigation, SetDefIdMovesTheDefaultLook) {
  EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
  SendMessageA(dialog, DM_SETDEFID, IDCANCEL, 0);
  EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDCANCEL, DC_HASDEFID));
  const auto ok_style = ControlMessages(item(IDOK), BM_SETSTYLE);
  const auto cancel_style = ControlMessages(item(IDCANCEL), BM_SETSTYLE);
  ASSERT_EQ(ok_style.size(), 1u);
  ASSERT_EQ(cancel_style.size(), 1u);
  EXPECT_EQ(ok_style[0].wParam, static_cast<WPARAM>(BS_PUSHBUTTON));
  EXPECT_EQ(cancel_style[0].wParam, static_cast<WPARAM>(BS_DEFPUSHBUTTON));

  Press(dialog, VK_RETURN);
  EXPECT_EQ(Dialogs().commands, std::vector<int>{IDCANCEL});
}

TEST_F(Navigation, FocusOnAPushButtonBorrowsTheDefaultLook) {
  SendMessageA(dialog, WM_NEXTDLGCTL, static_cast<WPARAM>(item(IDCANCEL)), TRUE);
  EXPECT_EQ(GetWindowLongA(item(IDCANCEL), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(GetWindowLongA(item(IDOK), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  // Leaving for a control that is not a push button gives it back.
  SendMessageA(dialog, WM_NEXTDLGCTL, static_cast<WPARAM>(item(100)), TRUE);
  EXPECT_EQ(GetWindowLongA(item(IDCANCEL), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  EXPECT_EQ(GetWindowLongA(item(IDOK), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
}

TEST_F(Navigation, NextDlgCtlMovesByTabOrderOrToAGivenControl) {
  SendMessageA(dialog, WM_NEXTDLGCTL, 0, FALSE);
  EXPECT_EQ(FocusId(), 201);
  SendMessageA(dialog, WM_NEXTDLGCTL, 1, FALSE);
  EXPECT_EQ(FocusId(), 100);
  SendMessageA(dialog, WM_NEXTDLGCTL, 1, FALSE);
  EXPECT_EQ(FocusId(), IDCANCEL);
  ControlLog().clear();
  SendMessageA(dialog, WM_NEXTDLGCTL, static_cast<WPARAM>(item(100)), TRUE);
  EXPECT_EQ(FocusId(), 100);
  EXPECT_EQ(ControlMessages(item(100), EM_SETSEL).size(), 1u);
}

TEST_F(Navigation, MnemonicsActOnTheirControls) {
  // A label's letter moves to the tab stop after it.
  SetFocus(item(IDOK));
  Press(dialog, 'N', {VK_MENU});
  EXPECT_EQ(FocusId(), 100);

  // Alt and the letter of a radio button clicks it.
  Press(dialog, 'L', {VK_MENU});
  EXPECT_EQ(FocusId(), 203);
  EXPECT_EQ(Dialogs().commands, std::vector<int>{203});

  // While the focus is on a button, the plain letter works too.
  Dialogs().commands.clear();
  Press(dialog, 'B');
  EXPECT_EQ(FocusId(), 300);
  EXPECT_EQ(Dialogs().commands, std::vector<int>{300});
}

TEST_F(Navigation, PlainLettersGoToControlsThatWantCharacters) {
  Press(dialog, 'L');
  EXPECT_EQ(FocusId(), 100);
  EXPECT_TRUE(Dialogs().commands.empty());
  const auto chars = ControlMessages(item(100), WM_CHAR);
  ASSERT_EQ(chars.size(), 1u);
  EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>('l'));
}

// Two controls with one letter: each press moves the focus on to the
// next of them, and a button so reached is not clicked.
TEST_F(Navigation, ALetterTwoControlsShareMovesBetweenThemWithoutClicking) {
  TemplateBuilder t(WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 120);
  t.font(8, "MS Sans Serif")
      .item(kButton, "S&how icons", 300, WS_TABSTOP | BS_AUTOCHECKBOX, 5, 5, 80, 10)
      .item(kLabel, "&Horizontal:", 0xFFFF, WS_GROUP, 5, 25, 40, 8)
      .item(kEdit, "", 100, WS_TABSTOP | WS_GROUP, 50, 25, 60, 12)
      .item(kButton, "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 40, 100, 50, 14);
  const HWND shared = Create(t);
  ASSERT_TRUE(shared);
  SetFocus(GetDlgItem(shared, IDOK));
  Dialogs().commands.clear();
  Press(shared, 'H', {VK_MENU});
  EXPECT_EQ(Id(GetFocus()), 300);
  EXPECT_EQ(SendMessageA(GetDlgItem(shared, 300), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  Press(shared, 'H', {VK_MENU});
  EXPECT_EQ(Id(GetFocus()), 100);
  EXPECT_TRUE(Dialogs().commands.empty());
  DestroyWindow(shared);
}

TEST_F(Navigation, DoubledAmpersandIsNoMnemonic) {
  SetFocus(item(IDOK));
  Press(dialog, 'W', {VK_MENU});
  EXPECT_EQ(FocusId(), IDOK);
  EXPECT_TRUE(Dialogs().commands.empty());
}

// A dialog with a page (a DS_CONTROL child dialog) between its controls.
class Pages : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    TemplateBuilder outer(WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 120);
    outer.item(kButton, "First", 1, WS_TABSTOP, 5, 5, 40, 14).item(kButton, "Last", 2, WS_TABSTOP, 5, 100, 40, 14);
    dialog = Create(outer);
    TemplateBuilder inner(DS_CONTROL | WS_CHILD | WS_VISIBLE, 150, 60);
    inner.at(5, 25)
        .item(kButton, "&Alpha", 11, WS_TABSTOP, 0, 0, 40, 14)
        .item(kButton, "Beta", 12, WS_TABSTOP, 0, 20, 40, 14);
    page = Create(inner, dialog);
    ASSERT_TRUE(page);
    // The page sits between the two buttons of the dialog.
    SetWindowPos(page, GetDlgItem(dialog, 1), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetFocus(GetDlgItem(dialog, 1));
  }
  HWND dialog = 0;
  HWND page = 0;
};

TEST_F(Pages, TabRunsThroughThePageAsOneOrder) {
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    // Keys are handled as a framework would: the innermost dialog first.
    Press(GetParent(GetFocus()), VK_TAB);
    seen.push_back(Id(GetFocus()));
  }
  EXPECT_EQ(seen, (std::vector<int>{11, 12, 2, 1}));
  EXPECT_EQ(GetNextDlgTabItem(dialog, GetDlgItem(dialog, 1), TRUE), GetDlgItem(dialog, 2));
}

TEST_F(Pages, AHiddenPageIsLeftOut) {
  ShowWindow(page, SW_HIDE);
  Press(dialog, VK_TAB);
  EXPECT_EQ(Id(GetFocus()), 2);
}

TEST_F(Pages, MnemonicsReachIntoThePage) {
  Press(dialog, 'A', {VK_MENU});
  EXPECT_EQ(GetFocus(), GetDlgItem(page, 11));
}

TEST_F(Pages, EscInAPageCancelsTheDialogAroundItAndEnterPressesThePagesButton) {
  auto commandsOf = [](HWND hwnd) {
    std::vector<int> ids;
    for (const Entry& e : Dialogs().messages)
      if (e.hwnd == hwnd && e.message == WM_COMMAND) ids.push_back(LOWORD(e.wParam));
    return ids;
  };
  SetFocus(GetDlgItem(page, 11));
  Dialogs().messages.clear();
  Press(page, VK_ESCAPE);
  EXPECT_EQ(commandsOf(dialog), std::vector<int>{IDCANCEL});
  EXPECT_TRUE(commandsOf(page).empty());
  Dialogs().messages.clear();
  Press(page, VK_RETURN);
  EXPECT_EQ(commandsOf(page), std::vector<int>{11});
  EXPECT_TRUE(commandsOf(dialog).empty());
}

TEST_F(Pages, CtrlTabInAPageIsLeftToTheDialogAroundIt) {
  SetFocus(GetDlgItem(page, 11));
  platform::display::InjectKey(VK_CONTROL, true);
  platform::display::InjectKey(VK_TAB, true);
  MSG msg;
  bool seen_tab = false;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB) {
      seen_tab = true;
      EXPECT_FALSE(IsDialogMessageA(page, &msg));
    } else if (!IsDialogMessageA(page, &msg)) {
      DispatchMessageA(&msg);
    }
  }
  EXPECT_TRUE(seen_tab);
  EXPECT_EQ(GetFocus(), GetDlgItem(page, 11));
  platform::display::InjectKey(VK_TAB, false);
  platform::display::InjectKey(VK_CONTROL, false);
  Pump(dialog);
}

TEST_F(DialogTest, GroupItemsWrapInsideTheirGroup) {
  TemplateBuilder t(WS_POPUP, 100, 100);
  t.item(kButton, "a", 1, WS_GROUP | WS_TABSTOP, 0, 0, 10, 10)
      .item(kButton, "b", 2, 0, 0, 10, 10, 10)
      .item(kButton, "c", 3, WS_GROUP, 0, 20, 10, 10)
      .item(kButton, "d", 4, 0, 0, 30, 10, 10);
  const HWND d = Create(t);
  EXPECT_EQ(GetNextDlgGroupItem(d, GetDlgItem(d, 2), FALSE), GetDlgItem(d, 1));
  EXPECT_EQ(GetNextDlgGroupItem(d, GetDlgItem(d, 1), TRUE), GetDlgItem(d, 2));
  EXPECT_EQ(GetNextDlgGroupItem(d, GetDlgItem(d, 3), FALSE), GetDlgItem(d, 4));
  EXPECT_EQ(GetNextDlgGroupItem(d, GetDlgItem(d, 4), FALSE), GetDlgItem(d, 3));
  // A window of another dialog is no starting point.
  const HWND other = Create(t);
  EXPECT_EQ(GetNextDlgTabItem(d, GetDlgItem(other, 1), FALSE), 0u);
}

}  // namespace
