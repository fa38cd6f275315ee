// The Row and Column Layout dialog: how the plot range forms series.
#pragma once

#include "dialogs/ss_dialog.h"
#include "document/spread_doc.h"

#include <cstdint>

class bxCRowColumnLayoutDlg : public bxCssDialog {
 public:
  explicit bxCRowColumnLayoutDlg(CWnd* parent = nullptr);

  bxCSpreadsheetDoc* m_pSheet = nullptr;
  int32_t m_bFirstColumnLabels = 0;
  int32_t m_bFirstRowLabels = 0;
  int32_t m_bSeriesInRows = 0;

  BOOL OnInitDialog() override;

 protected:
  bool Open();
  afx_msg void OnLabelChoice(UINT id);
  afx_msg void OnSeriesChoice(UINT id);

  DECLARE_MESSAGE_MAP()
};
