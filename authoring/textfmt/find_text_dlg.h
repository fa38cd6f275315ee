// The Find dialog (template 685) and the Replace dialog (template 684)
// over a bxCTextSearch: the find and replacement texts with their
// histories, the options and the scope.
#pragma once

#include <qndul50/settings.h>
#include <qndul50/uidialog.h>

#include "textfmt/search_history.h"
#include "textfmt/text_search.h"

class bxCFindTextDlg : public bxCDialog {
 public:
  // `store` keeps the histories (none: nothing is kept).
  bxCFindTextDlg(bxCTextSearchView& view, qxObject* presentation, LONG pageWalkMode, bxCSettings* store,
                 CWnd* parent, UINT templateId = 0);
  bxCTextSearch& Search() { return m_search; }
  // TRUE when the dialog ended through "&Replace...": the Replace dialog is to follow.
  BOOL SwitchesToReplace() const { return m_bSwitchToReplace; }

 protected:
  BOOL OnInitDialog() override;
  void OnCancel() override;
  virtual void UpdateButtons() {}
  virtual void OnSearchDone();
  // The 1841 button: "&Replace..." here, "&Replace" in the Replace dialog.
  virtual void OnButton1841();
  void OnFindTextChanged(const CString& text);
  void ReadControls();
  void WriteControls();
  CString FindText() const;
  // The history's entries as the combo box's list, the edit text kept.
  void ShowHistory(UINT id, const bxCSearchHistory& history);
  void FindNext();

  afx_msg void OnDestroy();
  afx_msg void OnFindTextEdit();
  afx_msg void OnFindTextSelect();
  afx_msg void OnFindNextClicked();
  afx_msg void On1841Clicked();
  DECLARE_MESSAGE_MAP()

  bxCTextSearchView& m_view;
  bxCSettings* m_pStore;
  bxCTextSearch m_search;
  bxCSearchHistory m_findHistory;
  BOOL m_bSwitchToReplace = FALSE;
  BOOL m_bShowingHistory = FALSE;
};

class bxCReplaceTextDlg : public bxCFindTextDlg {
 public:
  bxCReplaceTextDlg(bxCTextSearchView& view, qxObject* presentation, LONG pageWalkMode, bxCSettings* store,
                    CWnd* parent, UINT templateId = 0);

 protected:
  BOOL OnInitDialog() override;
  void OnCancel() override;
  void UpdateButtons() override;
  void OnButton1841() override;
  CString ReplaceText() const;

  afx_msg void OnReplaceAll();
  DECLARE_MESSAGE_MAP()

  bxCSearchHistory m_replaceHistory;
};
