// bxCPrintDialog: the system's print dialog with the program's template
// 671 over a print job: what to print, slides per page or a custom print
// master, the range, print to file. It changes only the job's settings, the
// job itself when the kind to print changes, and the program's kept
// printer settings.
#pragma once

#include "dialogs/print_dlg_base.h"

#include <memory>
#include <vector>

#include "print_job.h"

// The program's one kept printer DEVMODE (empty when none was loaded).
std::vector<BYTE>& GetPrinterDevMode();
// Replaces the kept DEVMODE by the named printer's defaults; FALSE (and
// the kept one emptied) when the printer cannot be found.
BOOL LoadPrinterDevMode(LPCSTR printer);

class bxCPrintDialog : public bxCPrintDlgBase {
 public:
  bxCPrintDialog(std::unique_ptr<qndPrintJob> job, CWnd* parent);
  ~bxCPrintDialog() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  // After DoModal: with IDOK and a device mode the kept DEVMODE takes the
  // dialog's (TRUE); the dialog's device blocks are freed in every case.
  // FALSE tells the caller not to print.
  BOOL FinishPrintDialog(INT_PTR result);

  qndPrintJob* GetJob() const { return m_pJob.get(); }
  std::unique_ptr<qndPrintJob> TakeJob() { return std::move(m_pJob); }

 protected:
  void UpdatePrintControls();
  BOOL IsChecked(int id) const;
  void Check(int id, BOOL checked);
  void Enable(int id, BOOL enable);
  void ShowSliderPosition();

  afx_msg void OnRange(UINT id);
  afx_msg void OnPerPageChoice(UINT id);
  afx_msg void OnWhatChanged();
  afx_msg void OnOptions();
  afx_msg void OnPrintButton();
  afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
  DECLARE_MESSAGE_MAP()

 private:
  std::unique_ptr<qndPrintJob> m_pJob;
};
