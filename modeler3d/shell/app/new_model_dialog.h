// "New Model": the ways File New offers to begin a project (the Text
// Wizard, the blank default project, a template from the gallery, an
// existing project). The way chosen on OK runs before the dialog's caller
// goes on; the opened flag says whether it opened a project itself.
#pragma once

#include <platform/afx.h>

#include "shell/placement/placed_dialog.h"

class NewModelDialog : public PlacedDialog {
 public:
  explicit NewModelDialog(CWnd* parent = nullptr);

  // Nonzero: the chosen way opened a project, so no default project loads.
  int Opened() const { return opened_; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  int ChosenWay();
  void OpenExisting();

  int opened_ = 0;
  CFont boldLabel_;
};
