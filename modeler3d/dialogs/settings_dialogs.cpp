/*
 * Moves sparkle numbers between dialog controls and the renderer. One table ties each number to
 * its edit box, spin button and range, and both the filling and the reading loop walk it, so
 * showing and taking follow the same limits. The sparkle dialog changes only its own copy, which
 * the caller reads after OK. The render dialog copies the renderer's state when constructed and
 * writes it back on OK. The remaining dialogs only pass their template and name to the base class,
 * apart from a remembered bevel style.
 */
#include "dialogs/settings_dialogs.h"

#include <platform/afx/spin_button_ctrl.h>

#include <algorithm>

#include "dialogs/settings_dialog_ids.h"
#include "render/offscreen_buffer.h"
#include "render/sparkles.h"

namespace {

struct SparkleField {
  // A member pointer lets one loop reach any of the numbers, as values.*field.value.
  int SparkleValues::*value;
  int edit;
  int spin;
  int minimum;
  int maximum;
};
constexpr SparkleField kSparkleFields[] = {
    {&SparkleValues::rays, IDC_SPARKLE_RAYS, IDC_SPARKLE_RAYS_SPIN, 2, 100},
    {&SparkleValues::rotation, IDC_SPARKLE_ROTATION, IDC_SPARKLE_ROTATION_SPIN, 0, 180},
    {&SparkleValues::spacing, IDC_SPARKLE_SPACING, IDC_SPARKLE_SPACING_SPIN, 2, 100},
    {&SparkleValues::size, IDC_SPARKLE_SIZE, IDC_SPARKLE_SIZE_SPIN, 1, 100},
    {&SparkleValues::threshold, IDC_SPARKLE_THRESHOLD, IDC_SPARKLE_THRESHOLD_SPIN, 1, 100}};

void ShowSparkleFields(CWnd& dialog, const SparkleValues& values) {
  for (const SparkleField& field : kSparkleFields) {
    // The spin range limits the arrows, not what is typed into the edit box, so TakeSparkleFields
    // still has to clamp.
    dialog.SendDlgItemMessage(field.spin, UDM_SETRANGE32, static_cast<WPARAM>(field.minimum),
                              static_cast<LPARAM>(field.maximum));
    dialog.SetDlgItemInt(field.edit, static_cast<UINT>(values.*field.value), TRUE);
  }
}

// Each field's number, held to its range.
void TakeSparkleFields(CWnd& dialog, SparkleValues& values) {
  for (const SparkleField& field : kSparkleFields) {
    BOOL read = FALSE;
    const int typed = static_cast<int>(dialog.GetDlgItemInt(field.edit, &read, TRUE));
    // An empty or unreadable field keeps the earlier value, which is clamped too: rays left at 0
    // become 2, and a typed 900 becomes 100.
    values.*field.value = std::clamp(read ? typed : values.*field.value, field.minimum, field.maximum);
  }
}

}  // namespace

SparkleValues RendererSparkleValues() {
  SparkleValues values;
  int on = 0;
  // The getter also reports the switch, which is dropped here because the render dialog takes it
  // from SparkleSwitch. The arguments are all int pointers, so the compiler would not notice two
  // of them swapped.
  GetSparkleSettings(&values.size, &values.rotation, &values.threshold, &values.rays, &on, &values.spacing);
  return values;
}

void StoreSparkleValues(const SparkleValues& values, int on) {
  SetSparkleSettings(values.size, values.rotation, values.threshold, values.rays, on, values.spacing);
}

SparkleSettingsDialog::SparkleSettingsDialog(CWnd* parent)
    : PlacedDialog(IDD_SPARKLE_SETTINGS, parent, "Sparkle Settings") {}

BOOL SparkleSettingsDialog::OnInitDialog() {
  const BOOL result = PlacedDialog::OnInitDialog();
  ShowSparkleFields(*this, values);
  return result;
}

void SparkleSettingsDialog::OnOK() {
  // Cancel does not come through here, so it leaves the values as the caller set them.
  TakeSparkleFields(*this, values);
  PlacedDialog::OnOK();
}

RenderSettingsDialog::RenderSettingsDialog(CWnd* parent)
    : PlacedDialog(IDD_RENDER_SETTINGS, parent, "Render Settings"), sparkles(SparkleSwitch), values(RendererSparkleValues()) {}

BOOL RenderSettingsDialog::OnInitDialog() {
  const BOOL result = PlacedDialog::OnInitDialog();
  CheckDlgButton(IDC_RENDER_SPARKLES, sparkles ? BST_CHECKED : BST_UNCHECKED);
  return result;
}

void RenderSettingsDialog::OnOK() {
  sparkles = IsDlgButtonChecked(IDC_RENDER_SPARKLES) == BST_CHECKED ? 1 : 0;
  // The setter takes everything at once, so the unchanged values go back along with the switch.
  StoreSparkleValues(values, sparkles);
  PlacedDialog::OnOK();
}

CustomBevelDialog::CustomBevelDialog(const BevelStyle* remembered, CWnd* parent)
    : PlacedDialog(IDD_CUSTOM_BEVEL, parent, "Custom Bevel Window"), has_(remembered != nullptr) {
  // The style is copied, so the caller's pointer is not kept. With null, has_ stays false and
  // GetBevelStyle returns null.
  if (remembered) style_ = *remembered;
}

LightPropertiesDialog::LightPropertiesDialog() : PlacedDialog(IDD_LIGHT_PROPERTIES, nullptr, "Light Properties") {}

ShadowWallDialog::ShadowWallDialog() : PlacedDialog(IDD_SHADOW_WALL, nullptr, "Shadow Wall") {}

TraceImageDialog::TraceImageDialog() : PlacedDialog(IDD_TRACE_IMAGE, nullptr, "Trace Image") {}

RenderSequenceDialog::RenderSequenceDialog() : PlacedDialog(IDD_RENDER_SEQUENCE, nullptr, "Render Sequence") {}
