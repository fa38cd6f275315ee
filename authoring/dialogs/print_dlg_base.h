// bxCPrintDlgBase: the system's print dialog with the "?" caption button
// and WinHelp help for the controls the program's template adds; the
// common dialog's own controls (ids 1024 to 1279) keep no help of theirs.
#pragma once

#include <platform/afx/print_dialog.h>

// The private message through which the print hook initialises the dialog.
#define BX_WM_PRINT_INITDIALOG 0x07CA

class bxCPrintDlgBase : public CPrintDialog {
 public:
  bxCPrintDlgBase(BOOL printSetupOnly, DWORD flags, CWnd* parent);

  // The help id of a control: (dialog help number << 16) + its id; a label
  // stands for the control after it, which `control` then names; 0 for none.
  virtual DWORD GetControlHelpId(HWND& control, int helpNumber);
  // The number in control 199, else the print template's id.
  int GetDialogHelpNumber();
  // WinHelp for the control with the command; FALSE when no help is shown.
  BOOL ShowControlHelp(HWND control, UINT command);

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  afx_msg void OnContextMenu(CWnd* wnd, POINT point);
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  afx_msg LRESULT OnPrintInitDialog(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()
};

// The print hook of dialogs over bxCPrintDlgBase: WM_INITDIALOG becomes
// BX_WM_PRINT_INITDIALOG; every other message goes on to the common dialog.
extern "C" UINT_PTR CALLBACK PrintDlgHookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
