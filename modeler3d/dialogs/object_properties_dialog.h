// "Object Properties" (template 4094, placed as "Object Properties"): what
// the selected objects cost, and the name of a single selected object,
// which OK changes when it is at most 8 characters and no other object
// record holds it.
#pragma once

#include <platform/afx.h>

#include "shell/placement/placed_dialog.h"

class ZTObjectPropertiesDlg : public PlacedDialog {
 public:
  explicit ZTObjectPropertiesDlg(CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;

  // True once OK changed the object's name.
  bool Renamed() const { return renamed_; }

 private:
  void RefuseName(UINT messageId);

  bool renamed_ = false;
};
