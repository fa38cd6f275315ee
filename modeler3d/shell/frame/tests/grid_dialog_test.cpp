// The Grid dialog by messages: its switches and spacings in and out, a
// typed spacing kept by an immediate OK, and the spacings' range.
#include "shell/frame/grid_dialog.h"

#include <gtest/gtest.h>
#include <platform/afx.h>
#include <platform/display.h>
#include <platform/user.h>
#include <qndtest/framework_windows.h>

#include "shell/frame/frame_ids.h"

namespace {

class GridDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::display::SetHeadlessScreenSize(1024, 768));
    dialog_.SetValues(12.5f, 20.0f, 1, 0);
    ASSERT_TRUE(dialog_.Create(IDD_GRID));
  }
  void TearDown() override {
    // The guard covers a test whose OK has already destroyed the window.
    if (dialog_.m_hWnd) dialog_.DestroyWindow();
    qndtest::PumpMessages();
  }
  CString Text(int id) {
    CString text;
    dialog_.GetDlgItemText(id, text);
    return text;
  }
  // The focus moves into the field first, as it would for a user, so the field still has it when
  // OK arrives.
  void Type(int id, const char* text) {
    dialog_.GetDlgItem(id)->SetFocus();
    dialog_.SetDlgItemText(id, text);
  }
  void Ok() { dialog_.SendMessage(WM_COMMAND, IDOK, 0); }

  GridDialog dialog_{nullptr, 3, 4};
};

TEST_F(GridDialogTest, TheValuesGoInAndComeOut) {
  EXPECT_EQ(Text(IDC_GRID_SPACING_X), "12.5");
  EXPECT_EQ(Text(IDC_GRID_SPACING_Y), "20.0");
  EXPECT_EQ(dialog_.IsDlgButtonChecked(IDC_GRID_SHOW), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(dialog_.IsDlgButtonChecked(IDC_GRID_SNAP), static_cast<UINT>(BST_UNCHECKED));
  dialog_.CheckDlgButton(IDC_GRID_SHOW, BST_UNCHECKED);
  dialog_.CheckDlgButton(IDC_GRID_SNAP, BST_CHECKED);
  Ok();
  EXPECT_EQ(dialog_.GetShowGrid(), 0);
  EXPECT_EQ(dialog_.GetSnap(), 1);
  EXPECT_FLOAT_EQ(dialog_.GetSpacingX(), 12.5f);
  EXPECT_FLOAT_EQ(dialog_.GetSpacingY(), 20.0f);
}

TEST_F(GridDialogTest, ASpacingTypedAndOkedAtOnceIsKept) {
  // Nothing moves the focus between typing and OK, so 7.3 can only come in through the reading
  // that OnOK sets off.
  Type(IDC_GRID_SPACING_X, "7.3");
  Ok();
  EXPECT_FLOAT_EQ(dialog_.GetSpacingX(), 7.3f);
}

TEST_F(GridDialogTest, SpacingsAreHeldToTheSmallestValueAndAThousand) {
  // 1 lies below the smallest horizontal spacing, 3, and 2500 above the common limit of 1000; each
  // comes back as the limit it crossed.
  Type(IDC_GRID_SPACING_X, "1");
  Type(IDC_GRID_SPACING_Y, "2500");
  Ok();
  EXPECT_FLOAT_EQ(dialog_.GetSpacingX(), 3.0f);
  EXPECT_FLOAT_EQ(dialog_.GetSpacingY(), 1000.0f);
}

TEST_F(GridDialogTest, TheArrowsStepByATenth) {
  // The notification is built by hand with what OnNotify looks at: the code, the control id and
  // the delta. Three tenths on 20.0 give 20.3.
  NMUPDOWN step{};
  step.hdr.hwndFrom = dialog_.GetDlgItem(IDC_GRID_SPIN_Y)->m_hWnd;
  step.hdr.idFrom = IDC_GRID_SPIN_Y;
  step.hdr.code = UDN_DELTAPOS;
  step.iDelta = 3;
  dialog_.SendMessage(WM_NOTIFY, IDC_GRID_SPIN_Y, reinterpret_cast<LPARAM>(&step));
  EXPECT_EQ(Text(IDC_GRID_SPACING_Y), "20.3");
}

TEST(GridDialog, WithoutValuesBothSpacingsStartAtTheSmallest) {
  // No window is made here, so the values come from the constructor and the member defaults alone.
  GridDialog dialog(nullptr, 5, 6);
  EXPECT_FLOAT_EQ(dialog.GetSpacingX(), 5.0f);
  EXPECT_FLOAT_EQ(dialog.GetSpacingY(), 6.0f);
  EXPECT_EQ(dialog.GetShowGrid(), 0);
  EXPECT_EQ(dialog.GetSnap(), 0);
}

}  // namespace
