// Small helpers of the model view's dialogs over their controls by id.
#pragma once

#include <platform/afx.h>

inline bool ButtonChecked(CWnd& dialog, int id) { return dialog.IsDlgButtonChecked(id) == BST_CHECKED; }

inline void EnableControl(CWnd& dialog, int id, bool on) {
  if (CWnd* control = dialog.GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
}
