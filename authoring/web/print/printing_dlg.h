// bxCPrintingDlg: the modeless "Printing" dialog (template 672) that a
// print job shows while it prints: the document and the printer, the page
// being printed, and Cancel, which stops the job at its next step.
#pragma once

#include <qndul50/uidialog.h>

class bxCPrintJob;

constexpr UINT kPrintingTemplate = 672;
constexpr int kPrintingTitleId = 1664;
constexpr int kPrintingPageId = 1665;

class bxCPrintingDlg : public bxCDialog {
 public:
  bxCPrintingDlg(bxCPrintJob* job, CWnd* parent);

  BOOL CreatePrinting();
  // Shows "(Page %d of %d)" with the page (1-based) and the count.
  void ShowPage(int page, int pageCount);

  BOOL OnInitDialog() override;
  void OnCancel() override;

 private:
  bxCPrintJob* m_pJob;
  CWnd* m_pParentWnd;
  CString m_strPageFormat;
};
