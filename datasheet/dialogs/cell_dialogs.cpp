// Cell Properties, Options, Clear and Go To Cell.
#include "dialogs/cell_dialogs.h"

#include <platform/afx/msg_map.h>
#include <platform/user.h>

#include <qndsh50/dshstrings.h>

#include "view/grid_geometry.h"

BEGIN_MESSAGE_MAP(bxCCellPropertiesDlg, bxCssDialog)
  ON_BN_CLICKED(DSH_IDC_APPLY_ALIGNMENT, OnApplyAlignment)
  ON_BN_CLICKED(DSH_IDC_APPLY_ROW_HEIGHT, OnApplyRowHeight)
  ON_BN_CLICKED(DSH_IDC_APPLY_COLUMN_WIDTH, OnApplyColumnWidth)
  ON_BN_CLICKED(DSH_IDC_ROW_HEIGHT_DEFAULT, OnRowHeightDefault)
  ON_BN_CLICKED(DSH_IDC_COLUMN_WIDTH_DEFAULT, OnColumnWidthDefault)
END_MESSAGE_MAP()

bxCCellPropertiesDlg::bxCCellPropertiesDlg(CWnd* parent) : bxCssDialog(DSH_IDD_CELL_PROPERTIES, parent) {}

void bxCCellPropertiesDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Radio(dx, DSH_IDC_ALIGN_LEFT, m_nAlignment);
  DDX_Check(dx, DSH_IDC_APPLY_ALIGNMENT, m_bApplyAlignment);
  DDX_Check(dx, DSH_IDC_ROW_HEIGHT_DEFAULT, m_bRowHeightDefault);
  DDX_Check(dx, DSH_IDC_COLUMN_WIDTH_DEFAULT, m_bColumnWidthDefault);
  DDX_Check(dx, DSH_IDC_APPLY_ROW_HEIGHT, m_bApplyRowHeight);
  DDX_Check(dx, DSH_IDC_APPLY_COLUMN_WIDTH, m_bApplyColumnWidth);
  DDX_Text(dx, DSH_IDC_HEIGHT, m_nRowHeight);
  if (dx->m_bSaveAndValidate && m_bApplyRowHeight && !m_bRowHeightDefault) DDV_MinMaxInt(dx, m_nRowHeight, 20, 200);
  DDX_Text(dx, DSH_IDC_WIDTH, m_nColumnWidth);
  if (dx->m_bSaveAndValidate && m_bApplyColumnWidth && !m_bColumnWidthDefault)
    DDV_MinMaxInt(dx, m_nColumnWidth, 20, 400);
}

BOOL bxCCellPropertiesDlg::OnInitDialog() {
  bxCssDialog::OnInitDialog();
  UpdateEnabling();
  return TRUE;
}

void bxCCellPropertiesDlg::UpdateEnabling() {
  EnableSizeEdit(DSH_IDC_HEIGHT, m_bApplyRowHeight && !m_bRowHeightDefault, false);
  EnableSizeEdit(DSH_IDC_WIDTH, m_bApplyColumnWidth && !m_bColumnWidthDefault, false);
  ::EnableWindow(::GetDlgItem(m_hWnd, DSH_IDC_ROW_HEIGHT_DEFAULT), m_bApplyRowHeight);
  ::EnableWindow(::GetDlgItem(m_hWnd, DSH_IDC_COLUMN_WIDTH_DEFAULT), m_bApplyColumnWidth);
  for (int id : {DSH_IDC_ALIGN_LEFT, DSH_IDC_ALIGN_RIGHT, DSH_IDC_ALIGN_CENTER})
    ::EnableWindow(::GetDlgItem(m_hWnd, id), m_bApplyAlignment);
}

void bxCCellPropertiesDlg::EnableSizeEdit(int editId, bool enabled, bool focus) {
  const HWND edit = ::GetDlgItem(m_hWnd, editId);
  ::EnableWindow(edit, enabled);
  if (!enabled || !focus) return;
  ::SetFocus(edit);
  ::SendMessageA(edit, EM_SETSEL, 0, -1);
  ::SendMessageA(edit, EM_SCROLLCARET, 0, 0);
}

void bxCCellPropertiesDlg::OnApplyAlignment() {
  m_bApplyAlignment = IsDlgButtonChecked(DSH_IDC_APPLY_ALIGNMENT) == BST_CHECKED;
  UpdateEnabling();
  if (!m_bApplyAlignment) return;
  int chosen = DSH_IDC_ALIGN_LEFT;
  for (int id : {DSH_IDC_ALIGN_RIGHT, DSH_IDC_ALIGN_CENTER})
    if (IsDlgButtonChecked(id) == BST_CHECKED) chosen = id;
  ::SetFocus(::GetDlgItem(m_hWnd, chosen));
}

void bxCCellPropertiesDlg::OnApplyRowHeight() {
  m_bApplyRowHeight = IsDlgButtonChecked(DSH_IDC_APPLY_ROW_HEIGHT) == BST_CHECKED;
  ::EnableWindow(::GetDlgItem(m_hWnd, DSH_IDC_ROW_HEIGHT_DEFAULT), m_bApplyRowHeight);
  EnableSizeEdit(DSH_IDC_HEIGHT, m_bApplyRowHeight && !m_bRowHeightDefault, true);
}

void bxCCellPropertiesDlg::OnApplyColumnWidth() {
  m_bApplyColumnWidth = IsDlgButtonChecked(DSH_IDC_APPLY_COLUMN_WIDTH) == BST_CHECKED;
  ::EnableWindow(::GetDlgItem(m_hWnd, DSH_IDC_COLUMN_WIDTH_DEFAULT), m_bApplyColumnWidth);
  EnableSizeEdit(DSH_IDC_WIDTH, m_bApplyColumnWidth && !m_bColumnWidthDefault, true);
}

void bxCCellPropertiesDlg::OnRowHeightDefault() {
  m_bRowHeightDefault = IsDlgButtonChecked(DSH_IDC_ROW_HEIGHT_DEFAULT) == BST_CHECKED;
  EnableSizeEdit(DSH_IDC_HEIGHT, m_bApplyRowHeight && !m_bRowHeightDefault, true);
}

void bxCCellPropertiesDlg::OnColumnWidthDefault() {
  m_bColumnWidthDefault = IsDlgButtonChecked(DSH_IDC_COLUMN_WIDTH_DEFAULT) == BST_CHECKED;
  EnableSizeEdit(DSH_IDC_WIDTH, m_bApplyColumnWidth && !m_bColumnWidthDefault, true);
}

bxCCellOptionsDlg::bxCCellOptionsDlg(CWnd* parent) : bxCssDialog(DSH_IDD_OPTIONS, parent) {}

void bxCCellOptionsDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, DSH_IDC_HEIGHT, m_nHeight);
  DDV_MinMaxInt(dx, m_nHeight, 20, 200);
  DDX_Text(dx, DSH_IDC_WIDTH, m_nWidth);
  DDV_MinMaxInt(dx, m_nWidth, 20, 400);
}

bxCClearDlg::bxCClearDlg(CWnd* parent) : bxCssDialog(DSH_IDD_CLEAR, parent) {}

void bxCClearDlg::DoDataExchange(CDataExchange* dx) { DDX_Radio(dx, DSH_IDC_CLEAR_CONTENTS, m_nClear); }

bxCGoToCellDlg::bxCGoToCellDlg(CWnd* parent) : bxCssDialog(DSH_IDD_GOTO_CELL, parent) {}

void bxCGoToCellDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, DSH_IDC_GOTO_REFERENCE, m_strReference);
  DDV_MaxChars(dx, m_strReference, 7);
}

void bxCGoToCellDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  const auto cell = dshParseCellReference(static_cast<LPCSTR>(m_strReference));
  if (!cell) {
    const HWND edit = ::GetDlgItem(m_hWnd, DSH_IDC_GOTO_REFERENCE);
    ::SetFocus(edit);
    ::SendMessageA(edit, EM_SETSEL, 0, -1);
    ::SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    MessageBeep(0);
    return;
  }
  m_nColumn = cell->first;
  m_nRow = cell->second;
  EndDialog(IDOK);
}
