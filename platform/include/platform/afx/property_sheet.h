// CPropertyPage and CPropertySheet: framework objects over the property
// sheet of the windowing layer. A sheet builds its pages' records when it
// runs; each page object takes its window when the sheet first shows it
// and answers the sheet's notifications through virtual functions.
#pragma once

#include <platform/afx/controls.h>
#include <platform/afx/dialog.h>
#include <platform/user/propsheet.h>

#include <vector>

// The result of a wizard that ended with Finish.
#ifndef ID_WIZFINISH
#define ID_WIZFINISH 0x3025
#endif

class PLATFORM_API CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)
 public:
  CPropertyPage();
  explicit CPropertyPage(UINT templateId, UINT captionId = 0);
  explicit CPropertyPage(LPCSTR templateName, UINT captionId = 0);

  // The record the sheet is built from; its template, procedure, callback
  // and lParam are filled in by the sheet.
  PROPSHEETPAGEA m_psp{};
  CString m_strCaption;

  // PSN_SETACTIVE: FALSE refuses the page.
  virtual BOOL OnSetActive();
  // PSN_KILLACTIVE: FALSE keeps the page (default: the data exchange).
  virtual BOOL OnKillActive();
  // PSN_APPLY: FALSE keeps the sheet open on this page (default: OnOK).
  virtual BOOL OnApply();
  // PSN_RESET (default: OnCancel).
  virtual void OnReset();
  // Called by OnApply and OnReset; a page's Enter and Esc belong to the sheet.
  void OnOK() override;
  void OnCancel() override;
  // PSN_QUERYCANCEL: FALSE refuses cancelling.
  virtual BOOL OnQueryCancel();
  // PSN_WIZBACK / PSN_WIZNEXT: 0 the adjacent page, -1 stay, a template id.
  virtual LRESULT OnWizardBack();
  virtual LRESULT OnWizardNext();
  // PSN_WIZFINISH: FALSE refuses finishing.
  virtual BOOL OnWizardFinish();

  // Tells the sheet this page has (or no longer has) changes to apply.
  void SetModified(BOOL changed = TRUE);
  void CancelToClose();
  LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);

  // The record for the sheet: template found through the resource chain,
  // the framework's dialog procedure and the page callback.
  PROPSHEETPAGEA BuildRecord() const;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void PreSubclassWindow() override;

 private:
  static UINT CALLBACK PageCallback(HWND, UINT code, PROPSHEETPAGEA* psp);
  void Construct(LPCSTR templateName, UINT captionId);
  bool hooked_ = false;  // a creation hook waits for this page's window
};

class PLATFORM_API CPropertySheet : public CWnd {
  DECLARE_DYNAMIC(CPropertySheet)
 public:
  CPropertySheet();
  explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
  explicit CPropertySheet(LPCSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);

  PROPSHEETHEADERA m_psh{};

  void AddPage(CPropertyPage* page);
  void RemovePage(CPropertyPage* page);
  void RemovePage(int index);
  CPropertyPage* GetPage(int index) const;
  int GetPageCount() const;
  int GetPageIndex(const CPropertyPage* page) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  BOOL SetActivePage(int index);
  BOOL SetActivePage(CPropertyPage* page);

  // Modal: IDOK when changes were applied, ID_WIZFINISH when a wizard
  // finished, IDCANCEL otherwise; -1 when the sheet cannot be made.
  virtual INT_PTR DoModal();
  // Modeless; the sheet stays until DestroyWindow (or EndDialog).
  using CWnd::Create;
  virtual BOOL Create(CWnd* parent = nullptr, DWORD style = static_cast<DWORD>(-1), DWORD exStyle = 0);

  void SetWizardMode();
  BOOL IsWizard() const;
  void SetWizardButtons(DWORD flags);
  void SetFinishText(LPCSTR text);
  BOOL PressButton(int button);
  void SetTitle(LPCSTR text, UINT style = 0);
  void EndDialog(int result);
  CTabCtrl* GetTabControl() const;
  // The sheet window's WM_INITDIALOG: the base sets up the tabs and shows
  // the first page, and answers whether the system should set the focus.
  virtual BOOL OnInitDialog();

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The sheet window runs with the records of these pages.
  INT_PTR Run(DWORD modeless, CWnd* parent);

  std::vector<CPropertyPage*> pages_;
  mutable CTabCtrl tab_;  // wraps the sheet's tab control, not subclassed
  CString caption_;
  CWnd* parent_ = nullptr;
};
