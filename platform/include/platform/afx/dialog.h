// CDialog: a dialog box built from a template, modal (DoModal) or
// modeless (Create), whose controls exchange data with its members.
#pragma once

#include <platform/afx/data_exchange.h>
#include <platform/afx/wnd.h>

// The dialog procedure of every framework dialog: WM_INITDIALOG calls the
// dialog object's OnInitDialog.
extern "C" PLATFORM_API INT_PTR CALLBACK AfxDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

class PLATFORM_API CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  CDialog();
  explicit CDialog(LPCSTR templateName, CWnd* parent = nullptr);
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  ~CDialog() override;

  // The template: a resource name (an id as MAKEINTRESOURCE), or an
  // indirect template in memory, or a loaded resource block.
  LPCSTR m_lpszTemplateName = nullptr;
  LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
  HGLOBAL m_hDialogTemplate = 0;
  CWnd* m_pParentWnd = nullptr;
  UINT m_nIDHelp = 0;

  // Runs the dialog modally: the parent (else the main window) is disabled
  // while it runs; answers EndDialog's result, -1 when it cannot be made.
  virtual INT_PTR DoModal();
  BOOL InitModalIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent = nullptr);
  BOOL InitModalIndirect(HGLOBAL dialogTemplate, CWnd* parent = nullptr);

  // Modeless creation.
  using CWnd::Create;
  virtual BOOL Create(LPCSTR templateName, CWnd* parent = nullptr);
  BOOL Create(UINT templateId, CWnd* parent = nullptr);
  virtual BOOL CreateIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent = nullptr);
  BOOL CreateIndirect(HGLOBAL dialogTemplate, CWnd* parent = nullptr);

  void EndDialog(int result);
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();

  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* control);
  void SetDefID(UINT id);
  DWORD GetDefID() const;
  void MapDialogRect(LPRECT rect) const;

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  // The template to build from: the indirect one, else the named resource
  // found through the resource chain; null when there is none.
  LPCDLGTEMPLATE FindTemplate(HINSTANCE* instance) const;
  HWND ParentForModal() const;

  DECLARE_MESSAGE_MAP()
};
