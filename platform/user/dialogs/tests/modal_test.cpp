// Modal dialogs: results, the owner disabled and enabled again, idle
// messages, keys inside the loop, WM_QUIT.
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
