// bxCToolbarsDlg (template 810, "Toolbars"): which of the main window's
// seven toolbars show and whether toolbars show tool tips, edited on a copy
// of the Toolbars preference. Its OK gives every bar the tool-tip setting
// at once; the main window stores the value and shows the bars.
#pragma once

#include <qndul50/uidialog.h>

#include <array>
#include <functional>

// One row of the dialog's list: a bar's bit of the preference and the
// string id of its name.
struct bxToolbarRow {
  DWORD bit;
  UINT name;
};
// The rows in the list's order.
extern const std::array<bxToolbarRow, 7> kToolbarRows;

// The preference OK stores: the bits of the rows checked, with the
// tool-tip bit when tool tips are on.
DWORD ToolbarsPreference(DWORD checkedBits, BOOL toolTips);

class bxCToolbarsDlg : public bxCDialog {
 public:
  explicit bxCToolbarsDlg(CWnd* parent);

  // The Toolbars preference being edited; 0 at construction.
  DWORD m_dwToolbars = 0;
  // Gives the bars tool tips or takes them away; by default the main
  // window's nine bars.
  std::function<void(BOOL)> m_applyToolTips;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
};
