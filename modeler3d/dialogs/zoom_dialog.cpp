/*
 * Applies each zoom choice to the view at once and then shows what the view reports. Buttons, the
 * field and the spin all turn their input into a zoom text for ApplyZoomText, and ShowZoom reads
 * the view back into the controls. The opening percentage is saved at start so that Cancel can
 * apply it again.
 */
#include "dialogs/zoom_dialog.h"

#include <platform/user.h>
#include <platform/user/common_controls.h>

#include <array>
#include <cmath>
#include <string>

#include "dialogs/view_dialog_ids.h"
#include "dialogs/zoom_steps.h"
#include "geometry/services.h"
#include "shell/bars/zoom_text.h"

namespace {

constexpr int kZoomUndoAction = 37;
constexpr int kZoomCommandId = 1064;
constexpr UINT kFitToWindowText = 2019;

CString PercentText(int percent) {
  CString text;
  text.Format("%d%%", percent);
  return text;
}

}  // namespace

ZTZoomDlg::ZTZoomDlg(CWnd* parent, ZoomedView& view) : CDialog(IDD_ZOOM, parent), view_(view) {}

BOOL ZTZoomDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const std::array<double, 7> values{};
  // Recorded before a control can change the zoom.
  Services().RecordUndo(kZoomUndoAction, 0, values);
  SendDlgItemMessage(IDC_ZOOM_SPIN, UDM_SETBUDDY, static_cast<WPARAM>(GetDlgItem(IDC_ZOOM_PERCENT)->GetSafeHwnd()));
  SendDlgItemMessage(IDC_ZOOM_SPIN, UDM_SETRANGE32, kZoomSpinMinimum, kZoomSpinMaximum);
  ShowZoom(true);
  openingPercent_ = view_.ZoomFactor() * 100;
  return TRUE;
}

void ZTZoomDlg::ShowZoom(bool spin) {
  // A factor of 0.3333 shows as 33, and a preset button is matched against this truncated value.
  const int percent = static_cast<int>(std::trunc(view_.ZoomFactor() * 100));
  // The loop needs the button ids to be consecutive from the fit button to the 10% one.
  for (UINT id = IDC_ZOOM_FIT; id <= IDC_ZOOM_10; ++id) CheckDlgButton(id, BST_UNCHECKED);
  if (const UINT preset = ZoomPresetButton(percent)) CheckDlgButton(preset, BST_CHECKED);
  // Checked in addition to a preset, so a fitted view at exactly 100% marks two buttons.
  if (view_.FitsToWindow()) CheckDlgButton(IDC_ZOOM_FIT, BST_CHECKED);
  if (spin) SendDlgItemMessage(IDC_ZOOM_SPIN, UDM_SETPOS32, 0, percent);
  // The buddy shows the position; without one the field is written here.
  SetDlgItemInt(IDC_ZOOM_PERCENT, static_cast<UINT>(percent), FALSE);
}

void ZTZoomDlg::ApplyPercent(int percent) { ApplyZoomText(PercentText(ClampToSpinRange(percent)), FALSE); }

void ZTZoomDlg::OnFieldDone() {
  char text[64] = {};
  ::GetDlgItemTextA(m_hWnd, IDC_ZOOM_PERCENT, text, sizeof text);
  // Text that is not a plain number changes nothing, and ShowZoom then puts the view's percentage
  // back in the field.
  if (const auto percent = ReadZoomField(text)) ApplyPercent(*percent);
  ShowZoom(true);
}

BOOL ZTZoomDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id >= IDC_ZOOM_FIT && id <= IDC_ZOOM_10 && code == BN_CLICKED) {
    CString text;
    // The fit button is not in the preset table, so its text comes from the string resource.
    if (id == IDC_ZOOM_FIT)
      text.LoadString(kFitToWindowText);
    else
      text = std::string(ZoomPresetText(id)).c_str();
    ApplyZoomText(text, FALSE);
    ShowZoom(true);
    return TRUE;
  }
  if (id == IDC_ZOOM_PERCENT && code == EN_KILLFOCUS) {
    OnFieldDone();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL ZTZoomDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->idFrom == IDC_ZOOM_SPIN && header->code == UDN_DELTAPOS) {
    const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
    // The notification carries the old position and the step: 100 and 1 apply 101%, while 1000 and
    // 1 are held at 1000%.
    ApplyPercent(change->iPos + change->iDelta);
    // The control moves itself once this returns 0, so its position is not set here.
    ShowZoom(false);
    *result = 0;
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void ZTZoomDlg::OnOK() {
  Services().SetLastCommandId(kZoomCommandId);
  CDialog::OnOK();
}

void ZTZoomDlg::OnCancel() {
  // The fraction is dropped: a dialog opened at 66.6% goes back to 66%.
  ApplyZoomText(PercentText(static_cast<int>(std::trunc(openingPercent_))), FALSE);
  CDialog::OnCancel();
}
