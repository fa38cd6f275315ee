// Dialogs that reopen where the user left them. The position lives in the
// "Location" value of a registry section named by the dialog; it is read
// when the object is made and written when it goes, so a dialog that was
// made but never shown writes back what it read.
#pragma once

#include <platform/afx/dialog.h>
#include <platform/afx/msg_map.h>

class PlacedDialog : public CDialog {
 public:
  PlacedDialog(UINT templateId, CWnd* parent, LPCSTR name);
  ~PlacedDialog() override;

  // Moves the dialog to the remembered position when one was stored (no
  // size or z-order change); without one the template places it. TRUE:
  // the system sets the focus.
  BOOL OnInitDialog() override;

  int x() const { return x_; }
  int y() const { return y_; }
  const CString& name() const { return name_; }

 protected:
  afx_msg void OnDestroy();
  // Help asked for inside these dialogs is swallowed.
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  DECLARE_MESSAGE_MAP()

 private:
  void TakeWindowCorner();

  int x_;
  int y_;
  bool stored_;
  CString name_;
};
