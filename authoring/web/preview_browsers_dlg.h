// Preview Browsers (template 362): the user's browsers of the list (pairs 1
// and up) added, renamed, removed and given their commands.
#pragma once

#include <qndul50/uidialog.h>

class bxCBrowserList;
class bxCBrowserPair;

class bxCPreviewBrowsersDlg : public bxCDialog {
 public:
  bxCPreviewBrowsersDlg(bxCBrowserList& list, CWnd* parent);

  // A browser added, renamed or removed: the menu's entries are to be
  // built anew (a changed command alone leaves them as they are).
  BOOL IsModified() const { return m_bModified; }

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void Fill();
  void UpdateButtons();
  // The list changed: the controls filled and loaded anew, the menu to be rebuilt.
  void Changed();
  // The controls saved; the selected browser, FALSE when none is.
  BOOL SavedSelection(bxCBrowserPair& pair);
  // The name typed into the prompter with the caption; FALSE on Cancel.
  BOOL PromptName(UINT captionId, CString& name);
  void OnAdd();
  void OnRename();
  void OnRemove();
  void OnFindTarget();

  bxCBrowserList& m_list;
  int m_nSelected = -1;  // index into the combo box: pair m_nSelected + 1
  BOOL m_bModified = FALSE;
};
