// Wizards: a sequence of dialog pages with Back, Next and Finish, run by
// the system's property sheet in wizard mode. bxCWizard builds the sheet
// from its pages (which it does not own) and runs it modally; the pages get
// the sheet's notifications through their message maps and answer them
// through virtual operations. bxCWizardEx owns its pages and centres itself
// once; bxCWizardPageEx shows a picture beside the page and checks the page
// only when the user moves forwards.
#pragma once

#include <platform/user/propsheet.h>
#include <qndul50/uidialog.h>

#include <vector>

class bxCWizardPage;

class QNDUL_API bxCWizard : public CWnd {
  DECLARE_DYNAMIC(bxCWizard)
 public:
  // A null parent is replaced by the main window of the current thread.
  bxCWizard(UINT captionId, CWnd* parent = nullptr, UINT startPage = 0);
  bxCWizard(LPCSTR caption, CWnd* parent = nullptr, UINT startPage = 0);

  CString m_strCaption;
  CWnd* m_pParentWnd;
  int m_nStartPage;
  std::vector<bxCWizardPage*> m_pages;

  // Appends the page; on a running wizard it becomes the sheet's last page.
  void AddPage(bxCWizardPage* page);
  bxCWizardPage* GetPage(int index) const;
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  // Removes the first entry holding the page; nothing when it is not listed.
  BOOL RemovePage(bxCWizardPage* page);
  // The sheet's answer to PSM_REMOVEPAGE; 0 without a window or for an
  // index out of range.
  BOOL RemovePageAt(int index);

  // The property sheet's result; 2 when the page records cannot be made.
  virtual INT_PTR DoModal();
  virtual void BuildHeader(PROPSHEETHEADERA& header);
  virtual void BuildPage(PROPSHEETPAGEA& record, bxCWizardPage* page);

  static int CALLBACK SheetCallback(HWND sheet, UINT code, LPARAM lParam);
  static UINT CALLBACK PageCallback(HWND, UINT code, PROPSHEETPAGEA* record);
};

class QNDUL_API bxCWizardEx : public bxCWizard {
  DECLARE_DYNAMIC(bxCWizardEx)
 public:
  explicit bxCWizardEx(CWnd* parent = nullptr);
  // Deletes every page still listed.
  ~bxCWizardEx() override;

  int m_bCentered = FALSE;

  // Removes and deletes the pages from the last one down to `index`,
  // stopping at a missing page.
  void DeletePagesFrom(int index);
  // A page finished successfully; derived wizards act on it.
  virtual void OnPageFinished();

 protected:
  afx_msg void OnShowWindow(BOOL show, UINT status);
  DECLARE_MESSAGE_MAP()
};

class QNDUL_API bxCWizardPage : public bxCDialog {
  DECLARE_DYNAMIC(bxCWizardPage)
 public:
  explicit bxCWizardPage(UINT templateId);
  explicit bxCWizardPage(LPCSTR templateName);

  LPCSTR GetTemplateName() const { return m_lpszTemplateName; }
  // Posts PSM_SETWIZBUTTONS (PSWIZB_ flags) to the sheet.
  void SetWizardButtons(DWORD flags);

  // FALSE refuses the page.
  virtual BOOL OnSetActive();
  // FALSE keeps the page.
  virtual BOOL OnKillActive();
  // The sheet does not use the results of these three.
  virtual BOOL OnWizardBack();
  virtual BOOL OnWizardNext();
  virtual BOOL OnWizardFinish();
  // FALSE refuses cancelling.
  virtual BOOL OnQueryCancel();

  void PreSubclassWindow() override;

 protected:
  afx_msg void OnPsnSetActive(UINT id, NMHDR* header, LRESULT* result);
  afx_msg void OnPsnKillActive(UINT id, NMHDR* header, LRESULT* result);
  afx_msg void OnPsnReset(UINT id, NMHDR* header, LRESULT* result);
  afx_msg void OnPsnHelp(UINT id, NMHDR* header, LRESULT* result);
  afx_msg void OnPsnWizBack(UINT id, NMHDR* header, LRESULT* result);
  afx_msg void OnPsnWizNext(UINT id, NMHDR* header, LRESULT* result);
  afx_msg void OnPsnWizFinish(UINT id, NMHDR* header, LRESULT* result);
  afx_msg void OnPsnQueryCancel(UINT id, NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  friend class bxCWizard;
  // The creation hook opened for this page's window and not yet closed.
  bool m_bHookPending = false;
};

class QNDUL_API bxCWizardPageEx : public bxCWizardPage {
  DECLARE_DYNAMIC(bxCWizardPageEx)
 public:
  // `bitmap` a resource name or MAKEINTRESOURCE id; the picture shows in
  // control `pictureId`.
  bxCWizardPageEx(UINT templateId, LPCSTR bitmap, UINT pictureId);

  LPCSTR m_pszBitmap;
  int m_nPictureId;
  int m_bForward = FALSE;
  int m_bStay = FALSE;

  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL OnWizardBack() override;
  BOOL OnWizardNext() override;
  BOOL OnWizardFinish() override;

  BOOL OnInitDialog() override;

 protected:
  afx_msg void OnPsnWizFinish(UINT id, NMHDR* header, LRESULT* result);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};
