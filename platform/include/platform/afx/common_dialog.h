// CCommonDialog: the base of the framework's wrappers of the common
// dialogs (file, colour, font, print). The common dialog's own window
// procedure does the work; the object is attached to the dialog through
// the hook procedure _AfxCommDlgProc.
#pragma once

#include <platform/afx/dialog.h>
#include <platform/user/commdlg.h>

// The framework's Help command, sent for the common dialogs' Help button.
#ifndef ID_HELP
#define ID_HELP 0xE146
#endif

// The hook every framework common dialog installs: attaches the waiting
// dialog object on the first message of a window without one, passes
// WM_INITDIALOG on to OnInitDialog, turns "commdlg_help" and the Help
// button (pshHelp) into ID_HELP, and hands registered messages to the
// object's OnCommDlgMessage (for a child window without an object: its
// parent's, the explorer-style file dialog).
extern "C" PLATFORM_API UINT_PTR CALLBACK _AfxCommDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

class PLATFORM_API CCommonDialog : public CDialog {
  DECLARE_DYNAMIC(CCommonDialog)
 public:
  explicit CCommonDialog(CWnd* parent);

  // A registered message of the common dialog reached the hook: FALSE when
  // the object does not take it, else TRUE with the hook's answer.
  virtual BOOL OnCommDlgMessage(UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR* result);

 protected:
  // The common dialog closes itself: OK validates the data exchange first,
  // then both leave the command to the dialog's own procedure.
  void OnOK() override;
  void OnCancel() override;

  // While it lives, the first window without an object that reaches
  // _AfxCommDlgProc on this thread is attached to `dialog`.
  class HookScope {
   public:
    explicit HookScope(CCommonDialog* dialog);
    ~HookScope();
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;

   private:
    CCommonDialog* previous_;
  };

  DECLARE_MESSAGE_MAP()
};
