/*
 * Fills the labels of a modeless dialog from texts in its own template and passes Cancel on to the
 * job. Initialisation uses the title label as a format and puts the page label's text aside for
 * the later page reports to fill in, so the dialog has to be created before pages are shown.
 */
#include "printing_dlg.h"

#include <platform/user.h>

#include <cstdio>

#include "print_job.h"

bxCPrintingDlg::bxCPrintingDlg(bxCPrintJob* job, CWnd* parent)
    : bxCDialog(kPrintingTemplate, parent), m_pJob(job), m_pParentWnd(parent) {}

BOOL bxCPrintingDlg::CreatePrinting() {
  return CDialog::Create(MAKEINTRESOURCEA(kPrintingTemplate), m_pParentWnd);
}

BOOL bxCPrintingDlg::OnInitDialog() {
  bxCDialog::OnInitDialog();
  char format[256] = {};
  ::GetDlgItemTextA(m_hWnd, kPrintingTitleId, format, sizeof format);
  CString document;
  CString printer;
  m_pJob->GetText(bxPrintDocName, document);
  m_pJob->GetText(qndPrintPrinter, printer);
  CString title;
  // The title label's own text is the format; it takes the document first and the printer second.
  title.Format(format, static_cast<LPCSTR>(document), static_cast<LPCSTR>(printer));
  ::SetDlgItemTextA(m_hWnd, kPrintingTitleId, title);
  char page[128] = {};
  ::GetDlgItemTextA(m_hWnd, kPrintingPageId, page, sizeof page);
  m_strPageFormat = page;
  ::SetDlgItemTextA(m_hWnd, kPrintingPageId, "");
  return TRUE;
}

void bxCPrintingDlg::ShowPage(int page, int pageCount) {
  CString text;
  text.Format(m_strPageFormat, page, pageCount);
  ::SetDlgItemTextA(m_hWnd, kPrintingPageId, text);
  ::UpdateWindow(m_hWnd);
}

void bxCPrintingDlg::OnCancel() {
  // The dialog stays up until the job has stopped and closes it.
  m_pJob->Cancel();
  if (const HWND cancel = ::GetDlgItem(m_hWnd, IDCANCEL)) ::EnableWindow(cancel, FALSE);
}
