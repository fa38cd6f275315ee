// Dialogs built from a compiled template: modal and modeless, data
// exchange in both directions, refused values with the focus left on
// their control, radio groups and three-state check boxes.
#include "data/window_test_ids.h"

#include <platform/afx/dialog.h>
#include <platform/afx/msg_map.h>
#include <platform/display.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A settings dialog with one field of each kind is run modally and modelessly to check how values
// move between members and controls. Modal tests act through on_init, which runs inside DoModal
// and posts the command that later ends the loop; modeless tests call Create and UpdateData
// directly. Refused values are seen through the platform's record of message boxes, which outlives
// a test and so is cleared before each one that reads it.
class SettingsDialog : public CDialog {
 public:
  SettingsDialog() : CDialog(IDD_SETTINGS) {}

  int count = 5;
  CString name = "first";
  int size = 1;
  int maybe = BST_INDETERMINATE;
  double level = 0.5;
  int init_calls = 0;
  // Run inside the modal loop once the dialog is up.
  std::function<void(SettingsDialog&)> on_init;

  BOOL OnInitDialog() override {
    ++init_calls;
    // The base class loads the members into the controls, so on_init must come after it to see and
    // change filled fields.
    CDialog::OnInitDialog();
    if (on_init) on_init(*this);
    return TRUE;
  }

 protected:
  // Serves both directions, depending on dx. Each check directly follows the transfer of its
  // field, because a refusal puts the focus on the control exchanged last.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, IDC_COUNT, count);
    DDV_MinMaxInt(dx, count, 1, 100);
    DDX_Text(dx, IDC_NAME, name);
    DDV_MaxChars(dx, name, 10);
    // Names only the first button of the group; the value is the index of the checked button, or
    // -1 when none is checked.
    DDX_Radio(dx, IDC_SMALL, size);
    DDX_Check(dx, IDC_MAYBE, maybe);
    DDX_Text(dx, IDC_LEVEL, level);
    DDV_MinMaxDouble(dx, level, 0.0, 1.0);
  }
};

std::string Text(HWND dialog, int id) {
  char text[64] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

class DialogTest : public testing::Test {
 protected:
  void SetUp() override { platform::user::ClearMessageBoxRecord(); }
};

TEST_F(DialogTest, ModalLoadsSavesAndEndsWithOk) {
  SettingsDialog dialog;
  dialog.on_init = [](SettingsDialog& d) {
    EXPECT_EQ(Text(d.m_hWnd, IDC_COUNT), "5");
    EXPECT_EQ(Text(d.m_hWnd, IDC_NAME), "first");
    EXPECT_EQ(CWnd::FromHandlePermanent(d.m_hWnd), &d);
    d.SetDlgItemText(IDC_COUNT, " 42 ");
    d.SetDlgItemText(IDC_NAME, "second");
    // Posted, not sent, so that the modal loop handles it after OnInitDialog has returned.
    d.PostMessage(WM_COMMAND, IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.init_calls, 1);
  // The spaces around 42 are accepted.
  EXPECT_EQ(dialog.count, 42);
  EXPECT_STREQ(dialog.name, "second");
  EXPECT_EQ(dialog.m_hWnd, 0u);
  EXPECT_TRUE(platform::user::RecordedMessageBoxes().empty());
}

TEST_F(DialogTest, RefusedFieldKeepsTheModalDialogOpen) {
  SettingsDialog dialog;
  dialog.on_init = [](SettingsDialog& d) {
    d.SetDlgItemText(IDC_COUNT, "many");
    d.PostMessage(WM_COMMAND, IDOK);      // refused: the dialog stays
    // Messages are taken in the order posted. Had OK been accepted, DoModal would return IDOK and
    // this one would not decide the result.
    d.PostMessage(WM_COMMAND, IDCANCEL);  // then cancelled
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.count, 5);
  ASSERT_EQ(platform::user::RecordedMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::user::RecordedMessageBoxes()[0].text, "Please enter an integer.");
}

// A modal dialog whose PreTranslateMessage takes F2 as its own key.
class KeyedDialog : public SettingsDialog {
 public:
  int f2_seen = 0;

  BOOL OnInitDialog() override {
    SettingsDialog::OnInitDialog();
    SetTimer(1, 30);    // types F2 once the dialog is up
    SetTimer(2, 3000);  // gives up when F2 never arrives
    return TRUE;
  }
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_F2) {
      ++f2_seen;
      // IDRETRY is returned on no other path, so the result alone tells that F2 came through here
      // and not through the timeout.
      EndDialog(IDRETRY);
      return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
  }

 protected:
  afx_msg void OnTimer(UINT_PTR id) {
    // Timers repeat until killed; stopping this one at once gives a single key press or a single
    // timeout.
    KillTimer(id);
    if (id == 2) {
      EndDialog(IDABORT);
      return;
    }
    platform::display::InjectKey(VK_F2, true);
    platform::display::InjectKey(VK_F2, false);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(KeyedDialog, SettingsDialog)
  ON_WM_TIMER()
END_MESSAGE_MAP()

TEST_F(DialogTest, ModalLoopPreTranslatesThroughTheDialog) {
  KeyedDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDRETRY);
  EXPECT_EQ(dialog.f2_seen, 1);
}

TEST_F(DialogTest, MissingTemplateCannotRun) {
  CDialog dialog(9999);
  // A template that cannot be found gives -1, which is no button id.
  EXPECT_EQ(dialog.DoModal(), -1);
}

struct BadField {
  int id;
  const char* text;
  const char* prompt;
};

class RefusedValue : public testing::TestWithParam<BadField> {};

TEST_P(RefusedValue, LeavesFocusOnTheControlAndValuesUnchanged) {
  // This suite does not derive from DialogTest, so it has to empty the record itself.
  platform::user::ClearMessageBoxRecord();
  SettingsDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_SETTINGS));
  const BadField& bad = GetParam();
  dialog.SetDlgItemText(bad.id, bad.text);
  EXPECT_FALSE(dialog.UpdateData(TRUE));
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog.m_hWnd, bad.id));
  ASSERT_EQ(platform::user::RecordedMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::user::RecordedMessageBoxes()[0].text, bad.prompt);
  dialog.DestroyWindow();
}

// Some texts fail on conversion and others on the limit: 99999999999 does not fit a 32-bit int,
// while 101 converts and then exceeds 100. The name text is 12 characters long against a limit of
// 10.
INSTANTIATE_TEST_SUITE_P(
    Fields, RefusedValue,
    testing::Values(BadField{IDC_COUNT, "12x", "Please enter an integer."},
                    BadField{IDC_COUNT, "99999999999", "Please enter an integer."},
                    BadField{IDC_COUNT, "", "Please enter an integer."},
                    BadField{IDC_COUNT, "101", "Please enter a value between 1 and 100."},
                    BadField{IDC_NAME, "eleven chars", "Please enter no more than 10 characters."},
                    BadField{IDC_LEVEL, "half", "Please enter a number."},
                    BadField{IDC_LEVEL, "1.5", "Please enter a value between 0 and 1."}));

TEST_F(DialogTest, RadioGroupGivesTheCheckedIndex) {
  SettingsDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_SETTINGS));
  // Loaded from size 1: only the second button is checked.
  EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_SMALL), 0u);
  EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_LARGE), 1u);
  EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_HUGE), 0u);
  struct Case {
    int checked_id;
    int index;
  };
  // Id 0 matches no button in the group, so all are cleared and the index read back is -1.
  for (const Case c : {Case{IDC_HUGE, 2}, Case{IDC_SMALL, 0}, Case{0, -1}}) {
    dialog.CheckRadioButton(IDC_SMALL, IDC_HUGE, c.checked_id);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.size, c.index) << c.checked_id;
  }
  dialog.size = 2;
  dialog.UpdateData(FALSE);
  EXPECT_EQ(dialog.GetCheckedRadioButton(IDC_SMALL, IDC_HUGE), IDC_HUGE);
  dialog.DestroyWindow();
}

TEST_F(DialogTest, ThreeStateCheckKeepsAllThreeStates) {
  SettingsDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_SETTINGS));
  EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_MAYBE), static_cast<UINT>(BST_INDETERMINATE));
  for (int state : {BST_CHECKED, BST_UNCHECKED, BST_INDETERMINATE}) {
    dialog.maybe = state;
    dialog.UpdateData(FALSE);
    // Overwrites the member with a value that is no check state, so the comparison passes only if
    // UpdateData really read the control.
    dialog.maybe = -1;
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.maybe, state);
  }
  dialog.DestroyWindow();
}

class Panel : public CDialog {
 public:
  int init_calls = 0;
  BOOL OnInitDialog() override {
    ++init_calls;
    return CDialog::OnInitDialog();
  }
};

TEST_F(DialogTest, ModelessChildPanel) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &AfxWndProc;
  wc.lpszClassName = "AfxPanelHost";
  RegisterClassA(&wc);
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, "AfxPanelHost", "host", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0));
  Panel panel;
  ASSERT_TRUE(panel.Create(IDD_PANEL, &host));
  EXPECT_EQ(panel.init_calls, 1);
  EXPECT_EQ(CWnd::FromHandlePermanent(panel.m_hWnd), &panel);
  EXPECT_EQ(::GetParent(panel.m_hWnd), host.m_hWnd);
  EXPECT_TRUE(panel.GetStyle() & WS_CHILD);
  EXPECT_FALSE(panel.Create(IDD_PANEL, &host));  // already has its window
  // Destroying the host takes its child window along; the panel object itself survives on the
  // stack and must have dropped its handle.
  host.DestroyWindow();
  EXPECT_EQ(panel.m_hWnd, 0u);
}

TEST_F(DialogTest, CenteringOnTheOwnerKeepsTheWindowOnTheScreen) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &AfxWndProc;
  wc.lpszClassName = "AfxCentredWindow";
  RegisterClassA(&wc);
  RECT screen{};
  // The work area leaves out space reserved by the desktop, such as a taskbar, so its corner need
  // not be (0,0).
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &screen, 0);
  struct Case {
    RECT owner;
    SIZE size;
    POINT expected;
  } cases[] = {
      // Room around the owner: centred on it.
      {{300, 200, 700, 500}, {200, 100}, {400, 300}},
      // A small owner in the top left corner: pushed onto the screen.
      {{0, 0, 200, 100}, {600, 400}, {screen.left, screen.top}},
      // Near the bottom right corner: pulled back in.
      {{screen.right - 100, screen.bottom - 50, screen.right, screen.bottom},
       {300, 200},
       {screen.right - 300, screen.bottom - 200}},
  };
  // First case: the owner's centre is (500,350), and half of 200 by 100 taken off gives (400,300).
  // Second: centre (100,50) less (300,200) gives (-200,-150), which is moved to the corner. Third:
  // the right edge would lie 100 past the screen, so left becomes right - 300.
  for (const Case& c : cases) {
    CWnd owner, window;
    ASSERT_TRUE(owner.CreateEx(0, "AfxCentredWindow", "owner", WS_POPUP, c.owner.left, c.owner.top,
                               c.owner.right - c.owner.left, c.owner.bottom - c.owner.top, 0, 0));
    // For a popup window the handle passed here names the owner, not a parent, and CenterWindow
    // without an argument centres on it.
    ASSERT_TRUE(window.CreateEx(0, "AfxCentredWindow", "centred", WS_POPUP, 0, 0, c.size.cx, c.size.cy,
                                owner.m_hWnd, 0));
    window.CenterWindow();
    RECT at{};
    ::GetWindowRect(window.m_hWnd, &at);
    EXPECT_EQ(at.left, c.expected.x) << c.owner.left << "," << c.owner.top;
    EXPECT_EQ(at.top, c.expected.y) << c.owner.left << "," << c.owner.top;
    // The owned window goes first, since destroying an owner also destroys the windows it owns.
    window.DestroyWindow();
    owner.DestroyWindow();
  }
}

}  // namespace
