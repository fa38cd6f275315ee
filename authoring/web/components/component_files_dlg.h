// bxCComponentFilesDlg (template 387, "Additional Internet Component
// Files"): the files a component carries, which the web export copies with
// it. A path typed or browsed to is moved into the list on the right ("&Add
// -->", at most once without regard to case); OK replaces the component's
// file list by the list, Cancel leaves it.
#pragma once

#include <qndul50/uidialog.h>

#include <string>

class bxCComponentFilesDlg : public bxCDialog {
 public:
  bxCComponentFilesDlg(CStringArray& files, CWnd* parent);

  // The text's index in the list, added (sorted) when it is not there yet.
  int AddFile(LPCSTR text);
  int GetWidestText() const { return m_nWidest; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnAdd();
  void OnRemove();
  void UpdateRemove();
  int TextWidth(LPCSTR text);
  void OnBrowse();

  CStringArray& m_files;
  int m_nWidest = 0;
};

// A filter string of the program ("A (*.a)|*.a|") in the common dialog's
// form, its entries ended by zeros.
std::string FileDialogFilter(UINT stringId);
// "All Files (*.*)|*.*|".
constexpr UINT kAllFilesFilter = 49195;

// Runs the dialog on the file list; IDOK when the list was replaced.
INT_PTR RunComponentFilesDialog(CStringArray& files, CWnd* parent);
