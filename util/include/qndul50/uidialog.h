// bxCDialog: the suite's dialog base. Context help for every control
// (the "?" caption button, F1 and the right mouse button) through WinHelp,
// modeless creation as a captionless child panel, and helpers that enable,
// show, read and select controls by id.
#pragma once

#include <platform/afx.h>
#include <qndul50/export.h>

extern "C" {
// The help file of every dialog of the suite; empty until set.
QNDUL_API extern char bxHelpFileName[MAX_PATH];
}

// The hidden control whose text names a dialog's help topic.
#define BX_IDC_HELPTOPIC 199

class QNDUL_API bxCDialog : public CDialog {
  DECLARE_DYNAMIC(bxCDialog)
 public:
  bxCDialog();
  bxCDialog(LPCSTR templateName, CWnd* parent);
  bxCDialog(UINT templateId, CWnd* parent);
  // The template is taken from `module`; a missing one leaves the dialog
  // without a template.
  bxCDialog(HINSTANCE module, LPCSTR templateName, CWnd* parent);
  bxCDialog(HINSTANCE module, UINT templateId, CWnd* parent);
  ~bxCDialog() override;

  int m_bContextHelp;
  int m_bHelpRegistered;

  // Creates the dialog modeless as a child panel: DS_CONTROL on, no caption.
  using CDialog::Create;
  BOOL Create(LPCSTR templateName = nullptr, CWnd* parent = nullptr) override;

  // Library-wide help. InitHelp answers non-zero with useLibrary FALSE;
  // else 0 when the context-help library is missing or fails, -1 when the
  // help file does not exist, or the library's context-help entry.
  static INT_PTR InitHelp(LPCSTR helpFile, BOOL useLibrary);
  static void GetHelpFile(CString& helpFile);
  static BOOL TermHelp();

  void EnableContextHelp(BOOL enable) { m_bContextHelp = enable; }
  int RegisterContextHelp();
  // The number in control 199, else the template id.
  int GetHelpTopic();
  // (topic << 16) | control id; may move `control` to the window the help
  // is really for; 0 for no help.
  virtual DWORD GetHelpContextId(HWND& control, int topic);
  BOOL ShowContextHelp(HWND control, UINT command);
  // The child of `parent` under a screen point: a control, or the last
  // check box, radio button, group box or default button under it.
  static HWND ChildFromPoint(HWND parent, POINT screenPoint);
  static BOOL IsStaticControl(HWND window);

  // Control helpers; ids are this dialog's control ids.
  BOOL EnableControls(const UINT* ids, int count, BOOL enable);
  BOOL ShowControls(const UINT* ids, int count, int show);
  BOOL ShowEnableControls(const UINT* ids, int count, int show, BOOL enable);
  // The control and the next |n| - 1 windows in z-order (previous ones for n < 0).
  void EnableControlRun(UINT firstId, int n, BOOL enable);
  void EnableControlRun(CWnd* first, int n, BOOL enable);
  void ShowControlRun(UINT firstId, int n, int show);
  void ShowControlRun(CWnd* first, int n, int show);
  // Enables the control's label: the window just before it in z-order.
  void EnableControlLabel(UINT id, BOOL enable);
  void EnableAllControls(BOOL enable);
  BOOL IsButtonChecked(UINT id);
  DWORD_PTR GetComboSelData(UINT id);
  static DWORD_PTR GetComboSelData(CComboBox* combo);
  int SelectComboItemData(UINT id, DWORD value);
  static int SelectComboItemData(CComboBox* combo, DWORD value);
  using CWnd::GetDlgItemText;
  void GetDlgItemText(UINT id, CString& text) const;
  // Shows `path` shortened with an ellipsis to fit the control.
  void SetDlgItemPath(UINT id, LPCSTR path);

  BOOL OnInitDialog() override;
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // The id of the registered message "bxCDialog_InitContextHelp".
  static UINT s_nInitHelpMessage;

 protected:
  afx_msg void OnContextMenu(CWnd* wnd, POINT point);
  afx_msg BOOL OnHelp(HELPINFO* info);
  afx_msg LRESULT OnInitContextHelp(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  void InitContextHelpState();
  void LoadTemplateFrom(HINSTANCE module, LPCSTR templateName);
  // The window `n` places after (before) `first` in z-order, calling `apply`
  // on each.
  template <class Apply>
  static void ForRun(HWND first, int n, Apply apply);
};
