// The Magnification dialog: the preselected step, the radio choices and
// the custom percentage's exchange.
#include "dialogs/magnification_dlg.h"

#include <platform/afx/data_exchange.h>
#include <platform/afx/msg_map.h>
#include <platform/user.h>

#include <cstdio>
#include <cstdlib>
#include <string>

const unsigned short bxMagnificationSteps[] = {400, 200, 100, 66, 50, 33, 0};

namespace {

constexpr double kCustomMinimum = 10.0;
constexpr double kCustomMaximum = 1000.0;

// "75.0%", " 75 ", "75.0 %": the number before an optional percent sign.
bool ParsePercent(const std::string& text, double& value) {
  const char* begin = text.c_str();
  char* end = nullptr;
  value = std::strtod(begin, &end);
  if (end == begin) return false;
  while (*end == ' ') ++end;
  if (*end == '%') ++end;
  while (*end == ' ') ++end;
  return *end == '\0';
}

}  // namespace

BEGIN_MESSAGE_MAP(bxCMagnificationDlg, bxCDialog)
  ON_COMMAND_RANGE(IDC_ZOOM_FIT, IDC_ZOOM_CUSTOM, OnZoomChoice)
END_MESSAGE_MAP()

bxCMagnificationDlg::bxCMagnificationDlg(CWnd* parent) : bxCDialog(IDD_MAGNIFICATION, parent) {}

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
  if (!dx->m_bSaveAndValidate) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", m_dZoom);
    ::SetWindowTextA(edit, text);
    return;
  }
  if (!::IsWindowEnabled(edit)) return;
  char text[64] = {};
  ::GetWindowTextA(edit, text, sizeof text);
  double value = 0;
  if (!ParsePercent(text, value)) {
    ::MessageBoxA(m_hWnd, "Please enter a number.", AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
    dx->Fail();
  }
  DDV_MinMaxDouble(dx, value, kCustomMinimum, kCustomMaximum);
  m_dZoom = value;
}
