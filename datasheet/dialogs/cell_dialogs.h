// The editor's small dialogs: Cell Properties, Options, Clear and Go To
// Cell.
#pragma once

#include <platform/afx/string.h>

#include "dialogs/ss_dialog.h"

#include <cstdint>

class bxCCellPropertiesDlg : public bxCssDialog {
 public:
  explicit bxCCellPropertiesDlg(CWnd* parent = nullptr);

  int m_nRowHeight = 0;
  int m_nColumnWidth = 0;
  int m_nAlignment = -1;
  int m_bApplyAlignment = 0;
  int m_bRowHeightDefault = 0;
  int m_bColumnWidthDefault = 0;
  int m_bApplyRowHeight = 0;
  int m_bApplyColumnWidth = 0;

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void UpdateEnabling();
  // Enables the size edit and, when it becomes enabled, selects its text.
  void EnableSizeEdit(int editId, bool enabled, bool focus);

  afx_msg void OnApplyAlignment();
  afx_msg void OnApplyRowHeight();
  afx_msg void OnApplyColumnWidth();
  afx_msg void OnRowHeightDefault();
  afx_msg void OnColumnWidthDefault();

  DECLARE_MESSAGE_MAP()
};

class bxCCellOptionsDlg : public bxCssDialog {
 public:
  explicit bxCCellOptionsDlg(CWnd* parent = nullptr);

  int m_nHeight = 0;
  int m_nWidth = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

class bxCClearDlg : public bxCssDialog {
 public:
  explicit bxCClearDlg(CWnd* parent = nullptr);

  int m_nClear = 0;  // 0 contents, 1 formats, 2 all

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

class bxCGoToCellDlg : public bxCssDialog {
 public:
  explicit bxCGoToCellDlg(CWnd* parent = nullptr);

  CString m_strReference = "A1";
  int32_t m_nRow = -1;
  int32_t m_nColumn = -1;

  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};
