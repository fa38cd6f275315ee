// The Magnification dialog: the preselected step, the radio choices and
// the custom percentage's exchange.
#include "dialogs/magnification_dlg.h"

#include "controls/formatted_edit.h"
#include "controls/mixed_state.h"

#include <platform/afx/data_exchange.h>
#include <platform/afx/msg_map.h>
#include <platform/user.h>

const unsigned short bxMagnificationSteps[] = {400, 200, 100, 66, 50, 33, 0};

namespace {

constexpr double kCustomMinimum = 10.0;
constexpr double kCustomMaximum = 1000.0;

}  // namespace

BEGIN_MESSAGE_MAP(bxCMagnificationDlg, bxCDialog)
  ON_COMMAND_RANGE(IDC_ZOOM_FIT, IDC_ZOOM_CUSTOM, OnZoomChoice)
END_MESSAGE_MAP()

bxCMagnificationDlg::bxCMagnificationDlg(CWnd* parent) : bxCDialog(IDD_MAGNIFICATION, parent) {
  // The template's custom edit is a formatted edit.
  RegisterFormattedEditClass();
}

BOOL bxCMagnificationDlg::OnInitDialog() {
  bxCDialog::OnInitDialog();
  // "Fit In Window" is never preselected: a zoom of 0 is no step.
  UINT choice = IDC_ZOOM_CUSTOM;
  for (int i = 0; bxMagnificationSteps[i] != 0; ++i) {
    if (bxMagnificationSteps[i] == m_dZoom) {
      choice = IDC_ZOOM_400 + static_cast<UINT>(i);
      break;
    }
  }
  CheckRadioButton(IDC_ZOOM_FIT, IDC_ZOOM_CUSTOM, static_cast<int>(choice));
  OnZoomChoice(choice);
  return TRUE;
}

void bxCMagnificationDlg::OnZoomChoice(UINT id) {
  const bool custom = id == IDC_ZOOM_CUSTOM;
  if (CWnd* edit = GetDlgItem(IDC_ZOOM_CUSTOM_EDIT)) edit->EnableWindow(custom);
  if (id == IDC_ZOOM_FIT) m_dZoom = 0;
  else if (!custom) m_dZoom = bxMagnificationSteps[id - IDC_ZOOM_400];
  else UpdateData(TRUE);
}

void bxCMagnificationDlg::DoDataExchange(CDataExchange* dx) {
  bxCDialog::DoDataExchange(dx);
  const HWND edit = dx->PrepareEditCtrl(IDC_ZOOM_CUSTOM_EDIT);
  if (dx->m_bSaveAndValidate) {
    if (!::IsWindowEnabled(edit)) return;
    // The formatted edit refuses what does not parse or lies outside its range.
    auto* custom = dynamic_cast<bxCFormattedEdit*>(CWnd::FromHandlePermanent(edit));
    double value = 0;
    if (!custom || !custom->ParseText(value)) {
      ::MessageBoxA(m_hWnd, "Please enter a number.", AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
      dx->Fail();
    }
    DDV_MinMaxDouble(dx, value, kCustomMinimum, kCustomMaximum);
  }
  WORD state = bxStateValue;
  DDX_EditDouble(dx, IDC_ZOOM_CUSTOM_EDIT, &state, &m_dZoom, TRUE);
}
