// "Working Area" (template 4109, placed as "Working Area"): the size in
// pixels of the rectangle of the scene that is rendered, typed, spun or
// chosen from the standard sizes. OK hands the size to the model view,
// which records the undo step and lays itself out again.
#pragma once

#include <platform/afx.h>

#include <functional>
#include <vector>

#include "output/image_output_dialog.h"

class WorkingAreaDialog : public ImageOutputDialog {
 public:
  // `apply` takes the size on OK (the model view's SetWorkingArea); the
  // dialog opens at the current working area.
  WorkingAreaDialog(OutputHost& host, CWnd* parent, std::function<void(int, int)> apply);

  BOOL OnInitDialog() override;
  void OnOK() override;
  // The first standard size equal to the two fields, else "Custom".
  virtual void SelectMatchingPreset();

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void OnFieldDone(int editId, int spinId);
  void OnPresetChosen();

  std::function<void(int, int)> apply_;
  std::vector<CString> presetNames_;
};
