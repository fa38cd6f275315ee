/*
 * Creates the master list before the base class's OnInitDialog, whose data exchange selects the
 * shared master in it, and on OK reads the selection back into m_pMaster and m_bChosen for
 * SwitchMasterLink.
 */
#include "textfmt/switch_master_dlg.h"

#include <platform/afx/data_exchange.h>
#include <qnden50/editing.h>

#include "textfmt/textfmt_ids.h"

qxObject* SwitchMasterLink(BOOL chosen, qxObject* master) {
  if (!chosen) return nullptr;
  return master != nullptr ? master : kLinkClear;
}

bxCSwitchMasterDlg::bxCSwitchMasterDlg(qxObject* presentation, CWnd* parent)
    : bxCDialog(IDD_SWITCH_MASTER, parent), m_list(presentation) {}

bxCSwitchMasterDlg::~bxCSwitchMasterDlg() {
  if (m_list.m_hWnd != 0) m_list.DestroyWindow();
}

BOOL bxCSwitchMasterDlg::OnInitDialog() {
  // The list stands where the placeholder is before the exchange shows the
  // master.
  if (!m_list.CreateInPlaceOf(this, IDC_MASTER_LIST)) {
    EndDialog(-1);
    return FALSE;
  }
  return bxCDialog::OnInitDialog();
}

void bxCSwitchMasterDlg::DoDataExchange(CDataExchange* dx) {
  bxCDialog::DoDataExchange(dx);
  if (m_list.m_hWnd == 0) return;
  if (dx->m_bSaveAndValidate) {
    qxObject* chosen = nullptr;
    // With no selection m_pMaster keeps the value set before the run while m_bChosen stays FALSE,
    // so SwitchMasterLink still answers null.
    if (m_list.GetSelectedMaster(&chosen)) {
      m_pMaster = chosen;
      m_bChosen = TRUE;
    }
  } else if (m_pMaster == nullptr || !m_list.SelectMaster(m_pMaster)) {
    // Slides of no master or of differing ones: nothing is chosen.
    SelectListItemData(&m_list, -1);
  }
}

BOOL bxCSwitchMasterDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_MASTER_LIST && HIWORD(wParam) == BX_LWN_DBLCLK) {
    // Without a selected entry the double-click counts as handled but leaves the dialog open.
    if (m_list.GetFirstSel() >= 0) OnOK();
    return TRUE;
  }
  return bxCDialog::OnCommand(wParam, lParam);
}
