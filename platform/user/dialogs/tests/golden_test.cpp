// The look of a classic dialog, pinned: a dialog from a compiled resource
// script with one of each standard control is drawn on the headless display
// and ImageMagick compares its snapshot with the checked-in golden image.
// QND_UPDATE_GOLDEN=1 writes the golden image from the current drawing.
#include "data/golden_ids.h"

#include <platform/display.h>
#include <platform/user.h>

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>
#include <qndtest/virtual_screen.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <qndtest/framework_windows.h>

namespace {

const std::string kGolden = std::string(GOLDEN_DIR) + "/settings_dialog.png";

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

  const std::string snapshot = scratch_ + "/settings_dialog.png";
  ASSERT_TRUE(platform::display::SaveWindowPng(dialog, snapshot));
  if (std::getenv("QND_UPDATE_GOLDEN")) {
    std::filesystem::copy_file(snapshot, kGolden, std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "wrote " << kGolden;
  }
  ASSERT_TRUE(std::filesystem::exists(kGolden)) << kGolden;
  // AE counts the pixels that differ; Capture joins stderr, where ImageMagick prints it.
  EXPECT_EQ(qndtest::Capture("compare -metric AE '" + snapshot + "' '" + kGolden + "' null:"), "0")
      << "set QND_UPDATE_GOLDEN=1 to rewrite " << kGolden << " after a deliberate change of look";
}

}  // namespace
