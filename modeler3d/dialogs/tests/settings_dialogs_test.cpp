// The sparkle dialogs run modally on the headless screen: the Sparkle
// Settings fields with their spin ranges and the values held to them on OK,
// and the Render Settings' sparkle switch.
#include <gtest/gtest.h>
#include <platform/afx.h>
#include <platform/display.h>
#include <platform/user.h>
#include <platform/user/common_controls.h>
#include <qndtest/framework_windows.h>

#include "dialogs/settings_dialog_ids.h"
#include "dialogs/settings_dialogs.h"
#include "render/offscreen_buffer.h"
#include "render/sparkles.h"

namespace {

using SparkleDialog = qndtest::ScriptedDialog<SparkleSettingsDialog>;
using RenderDialog = qndtest::ScriptedDialog<RenderSettingsDialog>;

// The sparkle settings live in the renderer and outlast a dialog, so the fixture saves them before
// each test and stores them back afterwards.
class SettingsDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::display::SetHeadlessScreenSize(1024, 768));
    // Called directly because RendererSparkleValues drops the switch, and the switch has to be
    // restored too.
    GetSparkleSettings(&saved_.size, &saved_.rotation, &saved_.threshold, &saved_.rays, &savedOn_, &saved_.spacing);
  }
  void TearDown() override {
    StoreSparkleValues(saved_, savedOn_);
    qndtest::PumpMessages();
  }
  SparkleValues saved_;
  int savedOn_ = 0;
};

struct Field {
  int edit;
  int spin;
  int minimum;
  int maximum;
  int SparkleValues::*value;
};
// The ids and limits are written out here instead of being taken from the dialog's table, so an
// accidental change there makes the test fail.
constexpr Field kFields[] = {{5087, 5088, 2, 100, &SparkleValues::rays},
                             {122, 123, 0, 180, &SparkleValues::rotation},
                             {120, 121, 2, 100, &SparkleValues::spacing},
                             {1026, 5115, 1, 100, &SparkleValues::size},
                             {5090, 5091, 1, 100, &SparkleValues::threshold}};

TEST_F(SettingsDialogs, SparkleFieldsShowTheValuesAndHoldTypedOnesToTheirRanges) {
  struct Case {
    const char* what;
    int typed;  // the same text in every field
    bool low;   // expected at each field's minimum, else at its maximum
  };
  // -5 lies below the lowest minimum, 0 for rotation, and 900 above the highest maximum, 180, so
  // one number tests that end of each field.
  const Case cases[] = {{"below every range", -5, true}, {"above every range", 900, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SparkleDialog dialog(nullptr);
    // In member order: rays 8, rotation 0, spacing 20, size 50, threshold 68. Each is within its
    // range, so the fields must show them unchanged.
    dialog.values = {8, 0, 20, 50, 68};
    dialog.body = [&c](SparkleDialog& d) {
      char caption[64] = {};
      ::GetWindowTextA(d.m_hWnd, caption, sizeof caption);
      EXPECT_STREQ(caption, "Sparkle Settings");
      for (const Field& field : kFields) {
        BOOL read = FALSE;
        EXPECT_EQ(static_cast<int>(d.GetDlgItemInt(field.edit, &read, TRUE)), d.values.*field.value) << field.edit;
        // No expected limit is -1, so an unanswered message cannot pass. UDM_GETRANGE32 writes
        // through the two pointers.
        int minimum = -1, maximum = -1;
        d.SendDlgItemMessage(field.spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&minimum),
                             reinterpret_cast<LPARAM>(&maximum));
        EXPECT_EQ(minimum, field.minimum) << field.spin;
        EXPECT_EQ(maximum, field.maximum) << field.spin;
        // Typed only after the opening value has been compared. The last argument makes the number
        // signed, so -5 is written with its minus sign.
        d.SetDlgItemInt(field.edit, static_cast<UINT>(c.typed), TRUE);
      }
      d.SendMessage(WM_COMMAND, IDOK, 0);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    for (const Field& field : kFields)
      EXPECT_EQ(dialog.values.*field.value, c.low ? field.minimum : field.maximum) << field.edit;
  }
}

TEST_F(SettingsDialogs, RenderSettingsSetsTheSparkleSwitchOnOkAndKeepsTheValues) {
  // The numbers all differ, so two arguments swapped on the way to or from the renderer would show
  // below. They have to be stored before the dialog is constructed, because its constructor copies
  // them.
  StoreSparkleValues({6, 30, 12, 40, 60}, 1);
  RenderDialog dialog(nullptr);
  dialog.body = [](RenderDialog& d) {
    EXPECT_EQ(d.IsDlgButtonChecked(IDC_RENDER_SPARKLES), static_cast<UINT>(BST_CHECKED));
    d.CheckDlgButton(IDC_RENDER_SPARKLES, BST_UNCHECKED);
    d.SendMessage(WM_COMMAND, IDOK, 0);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(SparkleSwitch, 0);
  const SparkleValues kept = RendererSparkleValues();
  EXPECT_EQ(kept.rays, 6);
  EXPECT_EQ(kept.rotation, 30);
  EXPECT_EQ(kept.spacing, 12);
  EXPECT_EQ(kept.size, 40);
  EXPECT_EQ(kept.threshold, 60);

  // Starts from the switch the first dialog turned off. The box is checked and then cancelled, and
  // the switch must stay 0 because only OnOK stores it.
  RenderDialog cancelled(nullptr);
  cancelled.body = [](RenderDialog& d) {
    d.CheckDlgButton(IDC_RENDER_SPARKLES, BST_CHECKED);
    d.SendMessage(WM_COMMAND, IDCANCEL, 0);
  };
  ASSERT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(SparkleSwitch, 0);
}

}  // namespace
