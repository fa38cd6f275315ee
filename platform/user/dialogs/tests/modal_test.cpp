// Modal dialogs: results, the owner disabled and enabled again, idle
// messages, keys inside the loop (a combo's drop-down list among them),
// WM_QUIT.
#include "dialog_fixture.h"

#include <cstdlib>

using namespace dlgtest;

namespace {

TemplateBuilder Small() {
  TemplateBuilder t(WS_POPUP | WS_CAPTION | DS_MODALFRAME, 120, 60);
  t.item(kEdit, "", 10, WS_TABSTOP, 5, 5, 60, 12)
      .item(kButton, "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 5, 40, 40, 14)
      .item(kButton, "Cancel", IDCANCEL, WS_TABSTOP, 60, 40, 40, 14);
  return t;
}

// An owner window whose WM_ENTERIDLE runs a test's step.
std::function<void(HWND dialog)>& IdleStep() {
  static std::function<void(HWND)> step;
  return step;
}

std::vector<HWND>& IdleDialogs() {
  static std::vector<HWND> seen;
  return seen;
}

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX) {
    IdleDialogs().push_back(static_cast<HWND>(lParam));
    if (IdleStep()) IdleStep()(static_cast<HWND>(lParam));
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

class Modal : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    static const bool registered = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = OwnerProc;
      wc.lpszClassName = "DlgTestOwner";
      return RegisterClassA(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    owner = CreateWindowExA(0, "DlgTestOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 0, 0, 0,
                            nullptr);
    IdleStep() = nullptr;
    IdleDialogs().clear();
  }
  void TearDown() override {
    IdleStep() = nullptr;
    DialogTest::TearDown();
  }

  INT_PTR Run(const TemplateBuilder& t) {
    const std::vector<BYTE> bytes = t.bytes();
    return DialogBoxIndirectParamA(0, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), owner, RecordingDialogProc,
                                   0x5150);
  }

  HWND owner = 0;
};

TEST_F(Modal, EndDialogFromIdleGivesTheResultAndFreesTheOwner) {
  bool owner_was_disabled = false;
  bool dialog_was_shown = false;
  HWND dialog = 0;
  HWND dialog_owner = 0;
  IdleStep() = [&](HWND d) {
    dialog = d;
    dialog_owner = GetWindow(d, GW_OWNER);
    owner_was_disabled = !IsWindowEnabled(owner);
    dialog_was_shown = IsWindowVisible(d) != FALSE;
    EndDialog(d, 42);
  };
  EXPECT_EQ(Run(Small()), 42);
  EXPECT_TRUE(owner_was_disabled);
  EXPECT_TRUE(dialog_was_shown);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_EQ(GetActiveWindow(), owner);
  // The procedure saw its parameter and the owner.
  const auto init = DialogMessages(WM_INITDIALOG);
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0].lParam, 0x5150);
  EXPECT_EQ(dialog_owner, owner);
}

TEST_F(Modal, KeysInsideTheLoopEndIt) {
  struct Case {
    UINT key;
    INT_PTR result;
  };
  for (const Case c : {Case{VK_ESCAPE, IDCANCEL}, Case{VK_RETURN, IDOK}}) {
    Dialogs().behaviour = [](HWND d, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
      if (message == WM_COMMAND) EndDialog(d, LOWORD(wParam));
      return message == WM_INITDIALOG;
    };
    int idles = 0;
    IdleStep() = [&](HWND) {
      if (idles++ == 0) {
        platform::display::InjectKey(c.key, true);
        platform::display::InjectKey(c.key, false);
      }
    };
    EXPECT_EQ(Run(Small()), c.result) << c.key;
    EXPECT_TRUE(IsWindowEnabled(owner));
  }
}

// A drop-down list opened and closed inside the dialog leaves the keyboard
// where it was: Return afterwards presses the default button with the focus
// still in the combo, and Down after Escape steps the combo's selection.
TEST_F(Modal, ADropDownListClosedLeavesReturnAndArrowsWithTheCombo) {
  constexpr int kCombo = 20;
  TemplateBuilder t(WS_POPUP | WS_CAPTION | DS_MODALFRAME, 160, 80);
  t.item(kEdit, "", 10, WS_TABSTOP | WS_GROUP, 5, 5, 60, 12)
      .item("ComboBox", "", kCombo, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 5, 22, 70, 60)
      .item(kButton, "OK", IDOK, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 100, 5, 40, 14)
      .item(kButton, "Cancel", IDCANCEL, WS_TABSTOP, 100, 22, 40, 14);
  // Each step's input, given when the dialog's loop goes idle.
  using Step = std::function<void(HWND combo)>;
  auto keys = [](std::vector<UINT> vks) {
    return [vks](HWND) {
      for (UINT vk : vks) {
        platform::display::InjectKey(vk, true);
        platform::display::InjectKey(vk, false);
      }
    };
  };
  auto click = [](int item) {  // -1 the field, else an item of the dropped list
    return [item](HWND combo) {
      RECT r;
      GetWindowRect(combo, &r);
      const int h = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
      const int y = item < 0 ? (r.top + r.bottom) / 2 : r.bottom + 1 + h * item + h / 2;
      platform::display::InjectMouse(r.left + 10, y, platform::display::Button::Left, true);
      platform::display::InjectMouse(r.left + 10, y, platform::display::Button::Left, false);
    };
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"picked by the mouse, then Return", {click(-1), click(1), keys({VK_RETURN})}},
      {"picked by keys, then Return", {keys({VK_F4}), keys({VK_DOWN, VK_RETURN}), keys({VK_RETURN})}},
      {"cancelled by Escape, then Down and Return", {click(-1), keys({VK_ESCAPE}), keys({VK_DOWN, VK_RETURN})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int selection = -1;
    HWND focus_at_end = 0, combo = 0;
    Dialogs().behaviour = [&](HWND d, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
      if (message == WM_INITDIALOG) {
        combo = GetDlgItem(d, kCombo);
        for (const char* text : {"One", "Two", "Three"})
          SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        SendMessageA(combo, CB_SETCURSEL, 0, 0);
        SetFocus(combo);
        return FALSE;
      }
      if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        selection = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
        focus_at_end = GetFocus();
        EndDialog(d, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    };
    size_t next = 0;
    IdleStep() = [&](HWND) {
      if (next < c.steps.size()) c.steps[next++](combo);
    };
    EXPECT_EQ(Run(t), IDOK);
    EXPECT_EQ(next, c.steps.size());
    EXPECT_EQ(selection, 1);
    EXPECT_EQ(focus_at_end, combo);
  }
}

TEST_F(Modal, NoIdleMessagesWithDsNoIdleMsg) {
  TemplateBuilder quiet(WS_POPUP | DS_NOIDLEMSG, 60, 30);
  quiet.item(kButton, "OK", IDOK, WS_TABSTOP, 0, 0, 40, 14);
  Dialogs().behaviour = [](HWND d, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) SetTimer(d, 1, 1, nullptr);
    if (message == WM_TIMER) EndDialog(d, 7);
    return message == WM_INITDIALOG;
  };
  EXPECT_EQ(Run(quiet), 7);
  EXPECT_TRUE(IdleDialogs().empty());
}

TEST_F(Modal, QuitEndsTheLoopAndIsPostedAgain) {
  Dialogs().behaviour = [](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) PostQuitMessage(3);
    return message == WM_INITDIALOG;
  };
  EXPECT_EQ(Run(Small()), 0);
  EXPECT_TRUE(IsWindowEnabled(owner));
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(Modal, ABrokenTemplateAnswersMinusOneAndLeavesTheOwnerEnabled) {
  TemplateBuilder bad(WS_POPUP, 50, 50);
  bad.item("NoSuchClass", "", 1, 0, 0, 0, 10, 10);
  EXPECT_EQ(Run(bad), -1);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(Modal, CloseBoxSendsCancel) {
  Dialogs().behaviour = [](HWND d, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
    if (message == WM_COMMAND) EndDialog(d, LOWORD(wParam) + 100);
    return message == WM_INITDIALOG;
  };
  int idles = 0;
  IdleStep() = [&](HWND d) {
    if (idles++ == 0) PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0);
  };
  EXPECT_EQ(Run(Small()), IDCANCEL + 100);
}

// QND_UNATTENDED=1 for the scope of a test.
class UnattendedScope {
 public:
  UnattendedScope() { setenv("QND_UNATTENDED", "1", 1); }
  ~UnattendedScope() { unsetenv("QND_UNATTENDED"); }
};

TEST_F(Modal, UnattendedADialogNothingDrivesIsCancelledAndPrinted) {
  TemplateBuilder t(WS_POPUP | WS_CAPTION | DS_MODALFRAME, 120, 60, "File Error");
  t.item("Static", "Cannot read the file.", 20, 0, 5, 5, 100, 10)
      .item(kButton, "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 5, 40, 40, 14);
  UnattendedScope unattended;
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run(t), IDCANCEL);
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("File Error: Cannot read the file."), std::string::npos) << printed;
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(Modal, UnattendedADialogThatIsDrivenKeepsItsResult) {
  UnattendedScope unattended;
  IdleStep() = [](HWND d) { EndDialog(d, 42); };
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run(Small()), 42);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // A dialog that ends itself while it starts is not cancelled either.
  IdleStep() = nullptr;
  Dialogs().behaviour = [](HWND d, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) EndDialog(d, 7);
    return message == WM_INITDIALOG;
  };
  EXPECT_EQ(Run(Small()), 7);
}

TEST(UnattendedBoxes, PrintCaptionAndTextAndTakeTheDefaultOverAHandler) {
  auto old = platform::user::SetMessageBoxHandler([](const platform::user::MessageBoxRequest&) { return IDNO; });
  {
    UnattendedScope unattended;
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(0, "Save changes?", "Quendar", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(MessageBoxA(0, "Replace it?", "Quendar", MB_YESNO), IDYES);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Quendar: Save changes?\nQuendar: Replace it?\n");
  }
  EXPECT_EQ(MessageBoxA(0, "Replace it?", "Quendar", MB_YESNO), IDNO);
  platform::user::SetMessageBoxHandler(std::move(old));
}

}  // namespace
