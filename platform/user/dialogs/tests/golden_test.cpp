// The look of a classic dialog, pinned: a dialog from a compiled resource
// script with one of each standard control, and a message box with its
// style's icon, are drawn on the headless display and ImageMagick compares
// each snapshot with its checked-in golden image.
// QND_UPDATE_GOLDEN=1 writes the golden image from the current drawing.
#include "data/golden_ids.h"

#include <platform/display.h>
#include <platform/user.h>

#include "user/dialogs/message_box_dialog.h"

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>
#include <qndtest/virtual_screen.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <qndtest/framework_windows.h>

namespace {

// The snapshot against the golden image of that name.
void ExpectGolden(HWND window, const std::string& scratch, const std::string& name) {
  const std::string snapshot = scratch + "/" + name;
  ASSERT_TRUE(platform::display::SaveWindowPng(window, snapshot));
  EXPECT_EQ(qndtest::GoldenDifference(snapshot, std::string(GOLDEN_DIR) + "/" + name), "0")
      << "set QND_UPDATE_GOLDEN=1 to rewrite it after a deliberate change of look";
}

// The owner of a message box: once the box waits for the user, it is
// pictured and answered.
std::string& BoxScratch() {
  static std::string folder;
  return folder;
}

LRESULT CALLBACK BoxOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX) {
    const HWND box = static_cast<HWND>(lParam);
    ExpectGolden(box, BoxScratch(), "error_box.png");
    EndDialog(box, IDCANCEL);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

INT_PTR CALLBACK SettingsProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  SetDlgItemTextA(dialog, IDC_NAME, "Quarterly Review");
  CheckDlgButton(dialog, IDC_REMEMBER, BST_CHECKED);
  CheckRadioButton(dialog, IDC_SMALL, IDC_LARGE, IDC_MEDIUM);
  for (const char* colour : {"Ocean", "Forest", "Sunset", "Slate", "Sand", "Night"})
    SendDlgItemMessageA(dialog, IDC_COLOURS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(colour));
  SendDlgItemMessageA(dialog, IDC_COLOURS, LB_SETCURSEL, 2, 0);
  for (const char* quality : {"Draft", "Normal", "Best"})
    SendDlgItemMessageA(dialog, IDC_QUALITY, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(quality));
  SendDlgItemMessageA(dialog, IDC_QUALITY, CB_SETCURSEL, 1, 0);
  // Focus on the default button: a blinking caret would make the picture
  // depend on timing.
  SetFocus(GetDlgItem(dialog, IDOK));
  return FALSE;
}

void Pump() { qndtest::PumpMessages(); }

class GoldenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("compare");
    const char* tmp = std::getenv("QND_TEST_TMP");
    scratch_ = tmp ? tmp : std::filesystem::temp_directory_path().string();
  }
  void TearDown() override {
    for (HWND top = GetTopWindow(0); top; top = GetTopWindow(0)) DestroyWindow(top);
    Pump();
  }

  std::string scratch_;
};

TEST_F(GoldenTest, SettingsDialogMatchesGoldenImage) {
  const HWND dialog = CreateDialogParamA(0, MAKEINTRESOURCE(IDD_SETTINGS), 0, SettingsProc, 0);
  ASSERT_TRUE(dialog);
  ShowWindow(dialog, SW_SHOWNORMAL);
  UpdateWindow(dialog);
  Pump();

  ExpectGolden(dialog, scratch_, "settings_dialog.png");
}

// An error box as the programs show one: the stop sign beside a text that
// names the file in the form the user knows it.
TEST_F(GoldenTest, ErrorBoxShowsItsIcon) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = BoxOwnerProc;
  wc.lpszClassName = "GoldenBoxOwner";
  ASSERT_TRUE(RegisterClassA(&wc));
  const HWND owner = CreateWindowExA(0, "GoldenBoxOwner", "Quendar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                                     0, 0, 0, nullptr);
  ASSERT_TRUE(owner);
  BoxScratch() = scratch_;
  const platform::user::MessageBoxRequest request{
      owner, "/home/ann/Talks/Neue Folien f\xfcr Gr\xfc\xdf" "e.qsd\n\nThis file is damaged and cannot be read.",
      "Quendar", MB_OK | MB_ICONSTOP};
  EXPECT_EQ(platform::user::ShowMessageBoxDialog(request), IDCANCEL);
  UnregisterClassA("GoldenBoxOwner", 0);
}

}  // namespace
