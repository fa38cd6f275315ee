// The print dialog base over the Print dialog's template 671, run modally:
// the print hook initialises it through its private message and gives it
// the "?" caption button; help ids are (671 << 16) + the control id, none
// for the common dialog's own controls; a label asks for the help of the
// control after it; without a help file nothing is asked.
#include "dialogs/print_dlg_base.h"

#include <platform/modules.h>
#include <platform/profile.h>
#include <platform/user.h>
#include <platform/user/help.h>
#include <qndtest/framework_windows.h>
#include <qndul50/uidialog.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

constexpr int kTemplate = 671;
constexpr int kWhat = 2176;
constexpr int kOptions = 1930;
constexpr int kPrinterName = 1139;

// Sets up the common dialog's structure in the constructor, before DoModal uses it, and counts the
// initialisations.
class HelpedPrintDialog : public bxCPrintDlgBase {
 public:
  HelpedPrintDialog() : bxCPrintDlgBase(FALSE, PD_NOPAGENUMS | PD_NOSELECTION, nullptr) {
    // The template is looked up in the module that holds this test; the address of a constant
    // defined here is enough to find that module.
    m_pd.hInstance = platform::ModuleForAddress(reinterpret_cast<const void*>(&kTemplate));
    m_pd.lpPrintTemplateName = MAKEINTRESOURCEA(kTemplate);
    // Without this flag the common dialog would ignore the template name and show its own
    // template.
    m_pd.Flags |= PD_ENABLEPRINTTEMPLATE;
    m_pd.lpfnPrintHook = PrintDlgHookProc;
  }
  BOOL OnInitDialog() override {
    // Counting before passing the call on lets the test check that the hook's message leads here
    // exactly once.
    ++initialised;
    return bxCPrintDlgBase::OnInitDialog();
  }
  int initialised = 0;
};
using Scripted = qndtest::ScriptedDialog<HelpedPrintDialog>;

// The screen point at the middle of a control.
POINT MiddleOf(HWND control) {
  RECT rect{};
  ::GetWindowRect(control, &rect);
  return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The label in front of the control.
HWND LabelBefore(HWND dialog, int id) { return ::GetWindow(::GetDlgItem(dialog, id), GW_HWNDPREV); }

class PrintDlgBaseTest : public testing::Test {
 protected:
  void SetUp() override {
    // A null key deletes the whole section, so that Office Laser is the only printer listed,
    // whatever was there before.
    WriteProfileStringA("devices", nullptr, nullptr);
    WriteProfileStringA("devices", "Office Laser", "qndps,LPT1:");
    WriteProfileStringA("windows", "device", "Office Laser,qndps,LPT1:");
    std::strcpy(bxHelpFileName, "quendar.hlp");
    // The record is shared by the tests, so it is emptied for their request counts to start at
    // zero.
    platform::user::ClearHelpRecord();
  }
  // The help file name is global; emptying it keeps it from reaching other tests.
  void TearDown() override { bxHelpFileName[0] = '\0'; }
  static void RightClick(CWnd& dialog, HWND control) {
    const POINT point = MiddleOf(control);
    // The message names the dialog, not the control, as the window clicked, so the dialog has to
    // find the control from the screen point, packed with x in the low word and y in the high
    // word.
    dialog.SendMessage(WM_CONTEXTMENU, static_cast<WPARAM>(dialog.m_hWnd), MAKELONG(point.x, point.y));
  }
  static void PressF1(CWnd& dialog, int id) {
    // Here the control's id and window are given directly, so F1 needs no search by position.
    HELPINFO info{sizeof info, HELPINFO_WINDOW, id, ::GetDlgItem(dialog.m_hWnd, id), 0, {}};
    dialog.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  }
};

TEST_F(PrintDlgBaseTest, ALabelAsksForTheHelpOfTheControlAfterIt) {
  Scripted dialog;
  bool contextHelp = false;
  dialog.body = [&](Scripted& shown) {
    contextHelp = (shown.GetExStyle() & WS_EX_CONTEXTHELP) != 0;
    RightClick(shown, LabelBefore(shown.m_hWnd, kWhat));
    PressF1(shown, kOptions);
    shown.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
  EXPECT_EQ(dialog.initialised, 1);
  EXPECT_TRUE(contextHelp);
  const auto requests = platform::user::RecordedHelpRequests();
  // Stops the test before the requests are indexed if either one is missing.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].command, static_cast<UINT>(HELP_CONTEXTMENU));
  EXPECT_EQ(requests[0].file, "quendar.hlp");
  ASSERT_EQ(requests[0].ids.size(), 1u);
  // The click was on the label, yet the id is that of the control after it. The help id is 671 *
  // 65536 + 2176 = 43976832.
  EXPECT_EQ(requests[0].ids[0], (std::pair<DWORD, DWORD>{kWhat, (kTemplate << 16) + kWhat}));
  EXPECT_EQ(requests[1].command, static_cast<UINT>(HELP_WM_HELP));
  ASSERT_EQ(requests[1].ids.size(), 1u);
  EXPECT_EQ(requests[1].ids[0], (std::pair<DWORD, DWORD>{kOptions, (kTemplate << 16) + kOptions}));
}

TEST_F(PrintDlgBaseTest, TheCommonDialogsOwnControlsHaveNoHelp) {
  Scripted dialog;
  // The start values differ from the expected ones, so each answer has to be written by the
  // script.
  DWORD printerName = 1;
  DWORD perPageLabel = 0;
  DWORD lastCommon = 1;
  DWORD firstProgram = 0;
  dialog.body = [&](Scripted& shown) {
    RightClick(shown, ::GetDlgItem(shown.m_hWnd, kPrinterName));
    // The dialog number is passed in, so the upper word of the help id can be checked apart from
    // the template.
    const auto helpOf = [&](int id, int number) {
      HWND control = ::GetDlgItem(shown.m_hWnd, id);
      return shown.GetControlHelpId(control, number);
    };
    printerName = helpOf(kPrinterName, kTemplate);
    // The slider's position label stands for the slider.
    perPageLabel = helpOf(1921, kTemplate);
    lastCommon = helpOf(1040, kTemplate);
    // With 7 as the dialog number the id is 7 * 65536 + 1920 = 460672.
    firstProgram = helpOf(1920, 7);
    shown.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
  EXPECT_TRUE(platform::user::RecordedHelpRequests().empty());
  EXPECT_EQ(printerName, 0u);
  EXPECT_EQ(perPageLabel, (static_cast<DWORD>(kTemplate) << 16) + 1922u);
  EXPECT_EQ(lastCommon, 0u);
  EXPECT_EQ(firstProgram, (7u << 16) + 1920u);
}

TEST_F(PrintDlgBaseTest, WithoutAHelpFileNothingIsAsked) {
  // Undoes the name that SetUp gave, leaving the rest of the set-up as in the other tests.
  bxHelpFileName[0] = '\0';
  Scripted dialog;
  int number = 0;
  dialog.body = [&](Scripted& shown) {
    RightClick(shown, LabelBefore(shown.m_hWnd, kWhat));
    PressF1(shown, kOptions);
    // The dialog still knows its number, so it is the empty file name that keeps the requests from
    // being made.
    number = shown.GetDialogHelpNumber();
    shown.EndDialog(IDCANCEL);
  };
  dialog.DoModal();
  EXPECT_TRUE(platform::user::RecordedHelpRequests().empty());
  EXPECT_EQ(number, kTemplate);
}

}  // namespace
