#include "charts/datasheet_dialogs.h"

#include <qnden50/charts.h>

#include <cstdio>

namespace {

constexpr int kUsesTabStop = 82;
constexpr LONG kNameLength = 100;

}  // namespace

BEGIN_MESSAGE_MAP(bxCSelectDatasheetDlg, bxCDialog)
  ON_BN_CLICKED(kNewId, OnNew)
  ON_CONTROL(LBN_SELCHANGE, kListId, OnSelChange)
END_MESSAGE_MAP()

bxCSelectDatasheetDlg::bxCSelectDatasheetDlg(qxObject* presentation, CWnd* parent)
    : bxCDialog(kTemplateId, parent), m_pPresentation(presentation) {
  EnableContextHelp(FALSE);
}

BOOL bxCSelectDatasheetDlg::OnInitDialog() {
  if (!m_list.Attach(kListId, TRUE)) {
    EndDialog(-1);
    return FALSE;
  }
  bxCDialog::OnInitDialog();
  int stop = kUsesTabStop;
  m_list.Get()->SendMessage(LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
  FillList();
  if (m_list.Get()->GetCount() == 0) {
    // Nothing to choose from: a new datasheet is chosen at once.
    OnNew();
    return FALSE;
  }
  m_list.Get()->SetCurSel(0);
  OnSelChange();
  return TRUE;
}

void bxCSelectDatasheetDlg::FillList() {
  DWORD sheet = 0;
  for (LONG status = qxGetFirstDatasheet(m_pPresentation, &sheet); status == qxOK && sheet != 0;
       status = qxGetNextDatasheet(m_pPresentation, sheet, &sheet)) {
    char name[kNameLength] = {};
    if (qxGetDatasheetName(sheet, name, kNameLength) != qxOK) std::snprintf(name, sizeof name, "??");
    LONG users = 0;
    if (qxCountDatasheetUsers(m_pPresentation, sheet, &users) != qxOK) continue;
    char item[kNameLength + 16];
    std::snprintf(item, sizeof item, "%s\t%ld", name, static_cast<long>(users));
    if (AddListBoxItem(m_list.Get(), item, sheet) < 0) break;
  }
}

void bxCSelectDatasheetDlg::OnSelChange() {
  if (CWnd* select = GetDlgItem(IDOK)) select->EnableWindow(m_list.Get()->GetCurSel() >= 0);
}

void bxCSelectDatasheetDlg::OnOK() {
  const int selected = m_list.Get() != nullptr ? m_list.Get()->GetCurSel() : -1;
  if (selected < 0) return;
  m_sheet = static_cast<DWORD>(m_list.Get()->GetItemData(selected));
  bxCDialog::OnOK();
}

void bxCSelectDatasheetDlg::OnNew() {
  DWORD sheet = 0;
  m_sheet = qxCreateDatasheet(m_pPresentation, &sheet) == qxOK ? sheet : 0;
  EndDialog(IDOK);
}
