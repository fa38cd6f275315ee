// The Row and Column Layout dialog.
#include "dialogs/row_column_layout.h"

#include <platform/afx/exception.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/string.h>
#include <platform/user.h>

#include <qndsh50/dshstrings.h>

#include <new>

#include "dialogs/layout_proposal.h"

// Turns a layout proposal for the sheet's plot range into radio buttons and keeps the user's
// answers in public members. The caller must set m_pSheet before running the dialog and reads the
// members afterwards. Opening can end the dialog before it is shown; otherwise each click copies
// the button states into the members, also when the user later cancels.
BEGIN_MESSAGE_MAP(bxCRowColumnLayoutDlg, bxCssDialog)
  ON_CONTROL_RANGE(BN_CLICKED, DSH_IDC_ROW_LABELS, DSH_IDC_COLUMN_VALUES, OnLabelChoice)
  ON_CONTROL_RANGE(BN_CLICKED, DSH_IDC_SERIES_IN_ROWS, DSH_IDC_SERIES_IN_COLUMNS, OnSeriesChoice)
END_MESSAGE_MAP()

bxCRowColumnLayoutDlg::bxCRowColumnLayoutDlg(CWnd* parent) : bxCssDialog(DSH_IDD_ROW_COLUMN_LAYOUT, parent) {}

BOOL bxCRowColumnLayoutDlg::OnInitDialog() {
  bxCssDialog::OnInitDialog();
  // Exceptions stop here and become the dialog result -1, so these never pass through the window
  // procedure.
  try {
    Open();
  } catch (CException&) {
    EndDialog(-1);
  } catch (const std::bad_alloc&) {
    EndDialog(-1);
  }
  return TRUE;
}

bool bxCRowColumnLayoutDlg::Open() {
  if (!m_pSheet) {
    EndDialog(IDCANCEL);
    return false;
  }
  const bxLayoutProposal proposal = dshProposeLayout(*m_pSheet, m_bSeriesInRows);
  // The answers are stored before the opening is examined, so a caller whose dialog closes at once
  // with IDOK still gets them.
  m_bFirstRowLabels = proposal.firstRowLabels;
  m_bFirstColumnLabels = proposal.firstColumnLabels;
  m_bSeriesInRows = proposal.seriesInRows;
  if (proposal.opening == bxLayoutOpening::CloseOk) {
    EndDialog(IDOK);
    return false;
  }
  if (proposal.opening == bxLayoutOpening::TooLarge) {
    CString text;
    text.LoadString(DSH_IDS_TOO_MANY_CELLS);
    MessageBox(text, nullptr, MB_OK | MB_ICONSTOP);
    EndDialog(IDCANCEL);
    return false;
  }
  // A disabled pair still shows the proposed answer, which the user then can't change.
  for (int id : {DSH_IDC_ROW_LABELS, DSH_IDC_ROW_VALUES})
    ::EnableWindow(::GetDlgItem(m_hWnd, id), proposal.rowChoiceEnabled);
  for (int id : {DSH_IDC_COLUMN_LABELS, DSH_IDC_COLUMN_VALUES})
    ::EnableWindow(::GetDlgItem(m_hWnd, id), proposal.columnChoiceEnabled);
  CheckRadioButton(DSH_IDC_ROW_LABELS, DSH_IDC_ROW_VALUES, m_bFirstRowLabels ? DSH_IDC_ROW_LABELS : DSH_IDC_ROW_VALUES);
  CheckRadioButton(DSH_IDC_COLUMN_LABELS, DSH_IDC_COLUMN_VALUES,
                   m_bFirstColumnLabels ? DSH_IDC_COLUMN_LABELS : DSH_IDC_COLUMN_VALUES);
  CheckRadioButton(DSH_IDC_SERIES_IN_ROWS, DSH_IDC_SERIES_IN_COLUMNS,
                   m_bSeriesInRows ? DSH_IDC_SERIES_IN_ROWS : DSH_IDC_SERIES_IN_COLUMNS);
  return true;
}

// The handler serves both label pairs, so it ignores the id and rereads both.
void bxCRowColumnLayoutDlg::OnLabelChoice(UINT) {
  m_bFirstRowLabels = IsDlgButtonChecked(DSH_IDC_ROW_LABELS) == BST_CHECKED;
  m_bFirstColumnLabels = IsDlgButtonChecked(DSH_IDC_COLUMN_LABELS) == BST_CHECKED;
}

void bxCRowColumnLayoutDlg::OnSeriesChoice(UINT) {
  m_bSeriesInRows = IsDlgButtonChecked(DSH_IDC_SERIES_IN_ROWS) == BST_CHECKED;
}
