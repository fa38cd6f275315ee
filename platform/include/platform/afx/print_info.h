// CPrintInfo: what a view's print protocol passes from one step to the next
// (the print dialog with its printer DC, the page range, the page being
// printed, its drawing rectangle, whether printing goes on).
#pragma once

#include <platform/afx/geometry.h>
#include <platform/afx/print_dialog.h>
#include <platform/afx/string.h>

#include <memory>

class PLATFORM_API CPrintInfo {
 public:
  CPrintInfo();
  ~CPrintInfo();
  CPrintInfo(const CPrintInfo&) = delete;
  CPrintInfo& operator=(const CPrintInfo&) = delete;

  // The dialog that chose the printer; the printer DC it made is the job's
  // and is deleted with this object.
  std::unique_ptr<CPrintDialog> m_pPD;
  // Printed without the dialog, on the application's printer.
  BOOL m_bDirect = FALSE;
  BOOL m_bPreview = FALSE;
  // Cleared by OnPrepareDC (or the view) to end the job after this page.
  BOOL m_bContinuePrinting = TRUE;
  UINT m_nCurPage = 1;
  UINT m_nNumPreviewPages = 1;
  CString m_strPageDesc;
  void* m_lpUserData = nullptr;
  // The printable area of the page, in logical units, for OnPrint.
  CRect m_rectDraw;

  void SetMinPage(UINT page) { m_pPD->m_pd.nMinPage = static_cast<WORD>(page); }
  void SetMaxPage(UINT page) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(page); }
  UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
  UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
  // The range the dialog chose; all pages from the first to the last when
  // it chose no range.
  UINT GetFromPage() const;
  UINT GetToPage() const;
  UINT GetOffsetPage() const;
};
