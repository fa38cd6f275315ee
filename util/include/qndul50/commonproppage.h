// bxCCommonPropPage: a page shown under a tab of the tabbed file dialog. It
// keeps a title and a modified flag and talks to its sheet's OK, Cancel and
// Apply buttons; the sheet creates it, shows it and asks it to validate.
#pragma once

#include <qndul50/uidialog.h>

// The Apply button of a sheet.
#define BX_IDC_APPLY 12321

class QNDUL_API bxCCommonPropPage : public bxCDialog {
  DECLARE_DYNAMIC(bxCCommonPropPage)
 public:
  // A title string id of 0 takes the title from the template's caption.
  bxCCommonPropPage(UINT templateId, UINT titleId = 0);
  bxCCommonPropPage(LPCSTR templateName, UINT titleId = 0);

  int m_bModified = FALSE;
  CString m_strTitle;

  // The sheet is the page's stored parent; answers the previous one.
  virtual CWnd* SetSheet(CWnd* sheet);
  virtual CWnd* GetSheet() const { return m_pParentWnd; }
  virtual void LoadTitleFromTemplate();
  // Creates the page modeless as a disabled child of its sheet.
  virtual BOOL Create();
  // The dialog's own creation, kept visible beside the page's (without
  // defaults, so that Create() names the page's).
  BOOL Create(LPCSTR templateName, CWnd* parent) override { return bxCDialog::Create(templateName, parent); }
  virtual void GetTitle(CString& title) const { title = m_strTitle; }
  // Disables the sheet's Cancel and renames its OK "Close".
  virtual void CancelToClose();
  // Enables the sheet's Apply exactly while one of its pages is modified.
  virtual void SetModified(BOOL modified = TRUE);
  // The page's own validation, asked by its sheet: saves the controls and,
  // when they are valid and `enableSheetOK` is set, enables the sheet's OK.
  virtual BOOL OnOK(BOOL enableSheetOK);
  // Called each time the sheet shows the page.
  virtual BOOL OnPageShown() { return TRUE; }

  // Enter and Escape inside the page end nothing.
  void OnOK() override {}
  void OnCancel() override {}

 private:
  void InitTitle(UINT titleId);
};
