// The views' print protocol and the print information it passes along.
#include <platform/afx/command_ids.h>
#include <platform/afx/dc.h>
#include <platform/afx/document.h>
#include <platform/afx/message_box.h>
#include <platform/afx/print_info.h>
#include <platform/afx/win_app.h>
#include <platform/gdi.h>
#include <platform/memory.h>

#include <algorithm>

CPrintInfo::CPrintInfo() : m_pPD(std::make_unique<CPrintDialog>(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION)) {
  // 0xFFFF stands for an unknown last page until the view sets a real one in OnPreparePrinting.
  SetMinPage(1);
  SetMaxPage(0xFFFF);
  m_pPD->m_pd.nFromPage = 1;
  m_pPD->m_pd.nToPage = 0xFFFF;
}

CPrintInfo::~CPrintInfo() {
  // The printer's device context belongs to this object, so users of it must let go of the handle
  // without deleting it.
  if (m_pPD && m_pPD->m_pd.hDC) ::DeleteDC(m_pPD->m_pd.hDC);
}

UINT CPrintInfo::GetFromPage() const { return m_pPD->PrintRange() ? m_pPD->m_pd.nFromPage : GetMinPage(); }

UINT CPrintInfo::GetToPage() const { return m_pPD->PrintRange() ? m_pPD->m_pd.nToPage : GetMaxPage(); }

// Counts from the first page printed: page 5 of a range from 5 to 8 has offset 0.
UINT CPrintInfo::GetOffsetPage() const { return m_nCurPage - GetFromPage(); }

BOOL CView::OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }

BOOL CView::DoPreparePrinting(CPrintInfo* info) {
  CWinApp* app = AfxGetApp();
  PRINTDLGA& pd = info->m_pPD->m_pd;
  if (info->m_bDirect || info->m_bPreview) {
    // The application's printer: its blocks stay the application's.
    PRINTDLGA defaults{};
    if (!app || !app->GetPrinterDeviceDefaults(&defaults)) return FALSE;
    pd.hDevMode = defaults.hDevMode;
    pd.hDevNames = defaults.hDevNames;
    pd.hDC = info->m_pPD->CreatePrinterDC();
    // Cleared only after the device context is made from them, and also when that fails, so the
    // dialog object never holds on to blocks it does not own.
    pd.hDevMode = pd.hDevNames = 0;
  } else {
    if (app) {
      PRINTDLGA defaults{};
      app->GetPrinterDeviceDefaults(&defaults);
    }
    pd.Flags |= PD_RETURNDC;
    // A page range can be chosen only when the last page is known.
    if (pd.nMaxPage != 0xFFFF) pd.Flags &= ~static_cast<DWORD>(PD_NOPAGENUMS);
    if (info->m_pPD->DoModal() != IDOK) return FALSE;
    // The printer chosen becomes the application's.
    if (app && pd.hDevNames) {
      // The old blocks are freed before the new ones take their place. Clearing the dialog's
      // handles afterwards completes the handover, leaving the application as the one owner.
      if (app->m_hDevMode) GlobalFree(app->m_hDevMode);
      if (app->m_hDevNames) GlobalFree(app->m_hDevNames);
      app->m_hDevMode = pd.hDevMode;
      app->m_hDevNames = pd.hDevNames;
      pd.hDevMode = pd.hDevNames = 0;
    }
    if (!pd.hDC) pd.hDC = info->m_pPD->CreatePrinterDC();
  }
  return pd.hDC != 0;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrepareDC(CDC*, CPrintInfo* info) {
  // Without a known last page only the first page is printed.
  if (info && info->GetMaxPage() == 0xFFFF && info->m_nCurPage > 1) info->m_bContinuePrinting = FALSE;
}

void CView::OnPrint(CDC* dc, CPrintInfo*) { OnDraw(dc); }

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnFilePrint() {
  CPrintInfo info;
  const MSG* message = CWnd::GetCurrentMessage();
  // Both print commands can share this handler, so the message being handled decides whether the
  // dialog is shown.
  info.m_bDirect = message && message->message == WM_COMMAND && LOWORD(message->wParam) == ID_FILE_PRINT_DIRECT;
  if (!OnPreparePrinting(&info)) return;
  const HDC hdc = info.m_pPD->m_pd.hDC;
  CDC dc;
  dc.Attach(hdc);
  dc.m_bPrinting = TRUE;

  CString title = m_pDocument ? CString(m_pDocument->GetTitle()) : CString();
  DOCINFOA docInfo{};
  docInfo.cbSize = sizeof docInfo;
  docInfo.lpszDocName = title;
  OnBeginPrinting(&dc, &info);
  if (StartDocA(hdc, &docInfo) <= 0) {
    // OnBeginPrinting has already run, so its counterpart must run here too to release what the
    // view set up.
    OnEndPrinting(&dc, &info);
    dc.Detach();
    AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
    return;
  }
  // A job the abort procedure cancelled is already gone.
  bool failed = false;
  bool cancelled = false;
  // A range that ends before it starts still prints its first page: from 5 to 3 gives 5 as the
  // last page.
  const UINT last = std::max(info.GetFromPage(), info.GetToPage());
  for (info.m_nCurPage = info.GetFromPage(); info.m_nCurPage <= last && info.m_bContinuePrinting; ++info.m_nCurPage) {
    // Runs before StartPage, so a view can end the job here without leaving an empty page.
    OnPrepareDC(&dc, &info);
    if (!info.m_bContinuePrinting) break;
    // Worked out anew for each page because OnPrepareDC may have changed the mapping: the page
    // size in pixels is converted to logical units.
    info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    dc.DPtoLP(&info.m_rectDraw);
    if (StartPage(hdc) <= 0) {
      failed = true;
      break;
    }
    OnPrint(&dc, &info);
    const int ended = EndPage(hdc);
    if (ended <= 0) {
      cancelled = ended == SP_APPABORT;
      failed = !cancelled;
      break;
    }
  }
  if (failed) AbortDoc(hdc);
  else if (!cancelled) EndDoc(hdc);
  OnEndPrinting(&dc, &info);
  dc.m_bPrinting = FALSE;
  // Detached so that the wrapper does not delete the handle, which CPrintInfo's destructor does.
  dc.Detach();
}
