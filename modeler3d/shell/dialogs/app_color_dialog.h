// The program's colour chooser: the system's colour dialog with a help
// topic for its Help button.
#pragma once

#include <platform/afx/color_dialog.h>
#include <platform/afx/msg_map.h>

class AppColorDialog : public CColorDialog {
 public:
  AppColorDialog(DWORD helpId, COLORREF initial, DWORD flags, CWnd* parent);
  DWORD help_id() const { return help_id_; }

 protected:
  afx_msg void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  DWORD help_id_;
};
