// "Exit and Return": asked by Exit when the presentation program started
// this one and nothing was rendered for it yet. OK (Yes, the default
// button) exits; Cancel (No) stays.
#pragma once

#include <platform/afx.h>

class ZTExitReturnDlg : public CDialog {
 public:
  explicit ZTExitReturnDlg(CWnd* parent);
};
