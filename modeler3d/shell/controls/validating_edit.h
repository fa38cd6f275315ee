// The base of the single-line fields that commit on Enter, Tab or leaving:
// letters are refused with a beep, every key is wanted (so the host does
// not take Enter and Tab), and the three events go to derived fields.
#pragma once

#include <platform/afx/controls.h>
#include <platform/afx/msg_map.h>

class ValidatingEdit : public CEdit {
 public:
  ValidatingEdit() = default;
  ~ValidatingEdit() override = default;

  virtual void Apply() {}
  // Nonzero lets the edit's own processing have the key; 0 swallows it.
  virtual int OnTab() = 0;
  virtual int OnEnter() = 0;
  virtual void OnLeaveModified() = 0;

  // Shows a length as whole millimetres ("13 mm"), all of it selected.
  void SetMillimetres(double length);

 protected:
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnChar(UINT character, UINT repeat, UINT flags);
  afx_msg void OnKillFocusReflect();
  DECLARE_MESSAGE_MAP()
};
