// The Select by Name dialog (template 174) over its NameList, and the
// Change Name dialog (template 4012) that renames one object with a test
// that no other object has the name.
#pragma once

#include <string>

#include "shell/naming/name_list.h"
#include "shell/placement/placed_dialog.h"

class NamingHost;

class ChangeNameDialog : public PlacedDialog {
 public:
  ChangeNameDialog(const NameList& names, int entry, CWnd* parent);

  BOOL OnInitDialog() override;
  // The name, cut to 8 characters, unless another entry's object has it
  // (string 32878, and the whole text selected again).
  void OnOK() override;

  const std::string& name() const { return name_; }

 protected:
  afx_msg void OnNameChange();
  DECLARE_MESSAGE_MAP()

 private:
  const NameList& names_;
  int entry_;
  std::string name_;
};

class SelectByNameDialog : public PlacedDialog {
 public:
  SelectByNameDialog(NamingHost& host, CWnd* parent);
  ~SelectByNameDialog() override;

  BOOL OnInitDialog() override;
  // Selection (110) becomes the current tool and the picks the selection.
  void OnOK() override;

  const NameList& names() const { return names_; }

 protected:
  // Runs Change Name for the entry; the new name, or false after Cancel.
  virtual bool AskNewName(int entry, std::string* name);

  afx_msg void OnListSelChange();
  afx_msg void OnListDblClk();
  afx_msg void OnChangeName();
  afx_msg void OnExpand();
  afx_msg void OnCollapse();
  afx_msg void OnExpandAll();
  afx_msg void OnCollapseAll();
  afx_msg void OnMoveToOrigin();
  DECLARE_MESSAGE_MAP()

 private:
  // Copies the model's items and picks into the list box, and the buttons'
  // states into the buttons.
  void ShowList();

  NamingHost& host_;
  NameList names_;
};
