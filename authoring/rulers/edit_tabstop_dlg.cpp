/*
 * Fills the dialog's controls from its public members and, on OK, reads them back into the same
 * members. List rows carry their kind or character code as item data, so a choice is read back by
 * that number and not by its row or text. The caller sets the members before the dialog runs.
 */
#include "rulers/edit_tabstop_dlg.h"

#include "app/qndapp.h"
#include "controls/dlg_item.h"
#include "controls/unit_edit.h"
#include "rulers/resources/rulers_ids.h"

#include <platform/afx/controls.h>

namespace {

constexpr LONG kKinds = 4;
constexpr int kFirstFiller = 32;
constexpr int kLastFiller = 126;

}  // namespace

bxCEditTabstopDlg::bxCEditTabstopDlg(CWnd* parent) : bxCDialog(IDD_EDIT_TABSTOP, parent) {}

BOOL bxCEditTabstopDlg::OnInitDialog() {
  bxCDialog::OnInitDialog();
  if (auto* offset = dynamic_cast<bxCUnitEdit*>(GetDlgItem(IDC_TABSTOP_OFFSET))) {
    offset->SetRange(qxMeasure{qxUnitInches, 0}, m_textWidth);
    offset->SetUnits(m_units);
    offset->SetText(m_offset);
  }
  bxCDlgItem<CComboBox> kindsItem(this, IDC_TABSTOP_KIND, FALSE);
  if (CComboBox* kinds = kindsItem.Get()) {
    for (LONG kind = 1; kind <= kKinds; ++kind) {
      // The string ids run in step with the kinds: kind 3 loads IDS_TAB_KIND_FIRST + 2, which is
      // 49652.
      const int at = kinds->AddString(qndLoadString(IDS_TAB_KIND_FIRST + static_cast<UINT>(kind) - 1));
      kinds->SetItemData(at, static_cast<DWORD_PTR>(kind));
    }
    SelectComboItemData(IDC_TABSTOP_KIND, static_cast<DWORD>(m_kind));
  }
  bxCDlgItem<CComboBox> fillersItem(this, IDC_TABSTOP_FILLER, FALSE);
  if (CComboBox* fillers = fillersItem.Get()) {
    for (int c = kFirstFiller; c <= kLastFiller; ++c) {
      const char text[2] = {static_cast<char>(c), 0};
      const int at = fillers->AddString(text);
      fillers->SetItemData(at, static_cast<DWORD_PTR>(c));
    }
    // Without the unsigned cast a character above 127 could turn negative. A filler outside the
    // list, such as 9, selects the space.
    const int filler = static_cast<unsigned char>(m_filler);
    SelectComboItemData(IDC_TABSTOP_FILLER, static_cast<DWORD>(filler >= kFirstFiller && filler <= kLastFiller ? filler : ' '));
  }
  return TRUE;
}

void bxCEditTabstopDlg::OnOK() {
  if (auto* offset = dynamic_cast<bxCUnitEdit*>(GetDlgItem(IDC_TABSTOP_OFFSET))) {
    // A length outside the text is brought back inside it.
    offset->Validate(TRUE);
    m_offset = offset->GetValue();
  }
  const DWORD_PTR kind = GetComboSelData(IDC_TABSTOP_KIND);
  // A value outside the range leaves the member as the caller set it.
  if (kind >= 1 && kind <= static_cast<DWORD_PTR>(kKinds)) m_kind = static_cast<LONG>(kind);
  const DWORD_PTR filler = GetComboSelData(IDC_TABSTOP_FILLER);
  if (filler >= kFirstFiller && filler <= kLastFiller) m_filler = static_cast<char>(filler);
  bxCDialog::OnOK();
}
