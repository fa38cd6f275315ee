// One numeric field made of a dialog's edit control and up-down control.
// The value lives here as whole units (1/scale of the shown number); the
// up-down control only supplies step deltas, which its dialog forwards.
#pragma once

#include <platform/afx/controls.h>
#include <platform/afx/spin_button_ctrl.h>

class NumericSpinEdit {
 public:
  NumericSpinEdit(int spinId, int editId);
  NumericSpinEdit(const NumericSpinEdit&) = delete;
  NumericSpinEdit& operator=(const NumericSpinEdit&) = delete;

  // Binds both controls, or neither when the dialog lacks one of them, so
  // no wrapper is left holding a control it would later destroy.
  void Attach(CWnd* dialog);
  void Detach();

  void SetScale(int scale);
  void SetRange(float minimum, float maximum);
  void SetMinimum(float minimum);
  void SetMaximum(float maximum);
  void SetValue(float value);
  void SetUnits(int units);
  void Step(int count);
  void ReadText();
  double GetValue() const;
  void ShowValue();
  void SetAcceleration(UINT seconds, UINT increment);
  void EnableSpin(BOOL enable);
  void ClearText();

  int units() const { return value_; }
  int scale() const { return scale_; }
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  bool attached() const { return attached_; }

 private:
  int Clamp(long long candidate) const;
  int Rounded(float x) const;

  int value_ = 0;
  int scale_ = 1;
  int minimum_ = 0;
  int maximum_ = 100;
  int spin_id_;
  int edit_id_;
  CEdit edit_;
  CSpinButtonCtrl spin_;
  bool attached_ = false;
};
