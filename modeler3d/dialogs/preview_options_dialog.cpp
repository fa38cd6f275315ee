/*
 * Edits a copy of the preview options held in the public options member. Opening turns the values
 * into button states, clicks on the mode, texture and background buttons re-run the enabling
 * rules, and OK turns the states back into values. The animated option depends on the others, so
 * its rule runs after the mode rule.
 */
#include "dialogs/preview_options_dialog.h"

#include <platform/user.h>

#include "dialogs/dialog_controls.h"
#include "dialogs/view_dialog_ids.h"
#include "render/devices/render_device.h"
#include "views/model_view.h"

namespace {

constexpr LPCSTR kPreviewPositionName = "Preview Settings";

}  // namespace

PreviewOptionsDialog::PreviewOptionsDialog(CWnd* parent, const PreviewOptions& given)
    : PlacedDialog(IDD_PREVIEW_OPTIONS, parent, kPreviewPositionName), options(given) {}

BOOL PreviewOptionsDialog::OnInitDialog() {
  const BOOL result = PlacedDialog::OnInitDialog();
  CheckDlgButton(IDC_PREVIEW_SHADE_DRAGGING, options.shadeWhileDragging ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_PREVIEW_BACKGROUND, options.backgroundImage ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_PREVIEW_TEXTURES, options.textures ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_PREVIEW_ANIMATED, options.animatedTextures ? BST_CHECKED : BST_UNCHECKED);
  // Values other than 0 and 1 check neither mode button here.
  CheckDlgButton(IDC_PREVIEW_WIREFRAME, options.shaded == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_PREVIEW_SHADED, options.shaded == 1 ? BST_CHECKED : BST_UNCHECKED);
  RenderDevice* device = GetActiveRenderDevice();
  // Without a device, or without the acceleration flag, the control keeps the template's text.
  if (options.devicePresent && device) {
    int flags = 0;
    device->GetRenderFlags(&flags);
    if (flags & kDisplayAccelerated) {
      CString on;
      on.LoadString(IDS_ACCELERATION_ON);
      SetDlgItemText(IDC_PREVIEW_ACCELERATION, on);
    }
  }
  // Must follow the checks above, because the rule reads the buttons and not the options.
  ApplyModeRule();
  return result;
}

void PreviewOptionsDialog::ApplyModeRule() {
  const bool shaded = ButtonChecked(*this, IDC_PREVIEW_SHADED);
  for (int id : {IDC_PREVIEW_SHADE_DRAGGING, IDC_PREVIEW_BACKGROUND, IDC_PREVIEW_TEXTURES, IDC_PREVIEW_ANIMATED})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(shaded ? TRUE : FALSE);
  // The loop has just treated the animated box like the rest; this narrows it, so with shading on
  // but textures and background both clear it ends up disabled.
  ApplyAnimatedRule();
  if (CWnd* mode = GetDlgItem(shaded ? IDC_PREVIEW_SHADED : IDC_PREVIEW_WIREFRAME)) mode->SetFocus();
}

void PreviewOptionsDialog::ApplyAnimatedRule() {
  const bool enabled = ButtonChecked(*this, IDC_PREVIEW_SHADED) &&
                       (ButtonChecked(*this, IDC_PREVIEW_BACKGROUND) || ButtonChecked(*this, IDC_PREVIEW_TEXTURES));
  if (CWnd* animated = GetDlgItem(IDC_PREVIEW_ANIMATED)) animated->EnableWindow(enabled ? TRUE : FALSE);
}

BOOL PreviewOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    if (id == IDC_PREVIEW_WIREFRAME || id == IDC_PREVIEW_SHADED) {
      // The base class handles the click first, then the rule reads the button states.
      PlacedDialog::OnCommand(wParam, lParam);
      ApplyModeRule();
      return TRUE;
    }
    if (id == IDC_PREVIEW_TEXTURES || id == IDC_PREVIEW_BACKGROUND) {
      PlacedDialog::OnCommand(wParam, lParam);
      ApplyAnimatedRule();
      return TRUE;
    }
  }
  return PlacedDialog::OnCommand(wParam, lParam);
}

void PreviewOptionsDialog::OnOK() {
  // Disabled boxes keep their ticks, so choosing wireframe with textures ticked still gives
  // textures 1 and shaded 0.
  options.shadeWhileDragging = ButtonChecked(*this, IDC_PREVIEW_SHADE_DRAGGING) ? 1 : 0;
  options.backgroundImage = ButtonChecked(*this, IDC_PREVIEW_BACKGROUND) ? 1 : 0;
  options.textures = ButtonChecked(*this, IDC_PREVIEW_TEXTURES) ? 1 : 0;
  options.animatedTextures = ButtonChecked(*this, IDC_PREVIEW_ANIMATED) ? 1 : 0;
  // The result is -1 when neither mode button is checked.
  options.shaded = ButtonChecked(*this, IDC_PREVIEW_SHADED) ? 1 : ButtonChecked(*this, IDC_PREVIEW_WIREFRAME) ? 0 : -1;
  PlacedDialog::OnOK();
}
