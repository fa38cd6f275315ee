/*
 * Shows the toolbars preference as a checklist and a tool-tip box, and builds a new value from
 * them on OK. The row table supplies each entry's name and bit; OnInitDialog stores the bit as
 * item data, and OnOK collects the bits of the checked entries from there. The caller sets
 * m_dwToolbars before the dialog opens and reads it afterwards.
 */
#include "textfmt/toolbars_dlg.h"

#include <qndul50/checklist.h>

#include "app/qndapp.h"
#include "controls/dlg_item.h"
#include "shell/main_wnd.h"
#include "textfmt/textfmt_ids.h"

const std::array<bxToolbarRow, 7> kToolbarRows{{
    {QND_BAR_STANDARD, 50800},
    {QND_BAR_TOOLS, 50801},
    {QND_BAR_TEXT, 50802},
    {QND_BAR_OUTLINE, 50803},
    {QND_BAR_SORTER, 50804},
    {QND_BAR_COMPONENT, 50809},
    {QND_BAR_SLIDE, 64018},
}};

DWORD ToolbarsPreference(DWORD checkedBits, BOOL toolTips) {
  return checkedBits | (toolTips ? QND_BARS_TOOLTIPS : 0);
}

bxCToolbarsDlg::bxCToolbarsDlg(CWnd* parent)
    : bxCDialog(IDD_TOOLBARS, parent), m_applyToolTips([](BOOL on) {
        if (bxCMainWnd* main = qndGetMainWnd()) main->SetBarToolTips(on);
      }) {}

BOOL bxCToolbarsDlg::OnInitDialog() {
  bxCDlgItem<bxCCheckListBox> list(this, IDC_TOOLBAR_LIST, TRUE);
  if (bxCCheckListBox* bars = list.Get()) {
    for (const bxToolbarRow& row : kToolbarRows) {
      const CString name = qndLoadString(row.name);
      if (name.IsEmpty()) continue;
      // The check is set at the index returned, as a row skipped for an empty name shifts those
      // after it.
      const int index = AddListBoxItem(bars, name, row.bit);
      bars->SetCheck(index, (m_dwToolbars & row.bit) != 0 ? 1 : 0);
    }
  }
  CheckDlgButton(IDC_SHOW_TOOLTIPS, (m_dwToolbars & QND_BARS_TOOLTIPS) != 0 ? BST_CHECKED : BST_UNCHECKED);
  return bxCDialog::OnInitDialog();
}

void bxCToolbarsDlg::OnOK() {
  // Starts from zero, so a bit without an entry in the list is not carried over from the old
  // value.
  DWORD checked = 0;
  bxCDlgItem<bxCCheckListBox> list(this, IDC_TOOLBAR_LIST, TRUE);
  if (bxCCheckListBox* bars = list.Get())
    for (int i = 0; i < bars->GetCount(); ++i)
      if (bars->GetCheck(i) == 1) checked |= static_cast<DWORD>(bars->GetItemData(i));
  const BOOL toolTips = IsDlgButtonChecked(IDC_SHOW_TOOLTIPS) == BST_CHECKED;
  m_dwToolbars = ToolbarsPreference(checked, toolTips);
  if (m_applyToolTips) m_applyToolTips(toolTips);
  bxCDialog::OnOK();
}
