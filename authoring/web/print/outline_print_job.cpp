/*
 * Prints an outline by filling a layout record with device-unit measures, GDI handles and the
 * slide choice, and letting the outline source paginate and draw from it. StartPrinting has to
 * succeed first, because it makes the fonts and pen and fills the list of page starts. The items
 * that the base class counts and prints are those pages, numbered from 1.
 */
#include "outline_print_job.h"

#include <platform/core.h>
#include <qnden50/objects.h>

#include <cstring>

#include "slide_print_jobs.h"

bxCOutlinePrintJob::bxCOutlinePrintJob(qxObject* presentation, qxObject* viewPort, bxCOutlinePrintSource* outline)
    : bxCPrintJob(1, presentation, viewPort), m_pOutline(outline) {}

bxCOutlinePrintJob::~bxCOutlinePrintJob() { FreeDrawingObjects(); }

// Each handle is zeroed once deleted, so StartPrinting can call this before making new ones and
// the destructor can call it again.
void bxCOutlinePrintJob::FreeDrawingObjects() {
  for (HGDIOBJ* object : {reinterpret_cast<HGDIOBJ*>(&m_hNormalFont), reinterpret_cast<HGDIOBJ*>(&m_hBoldFont),
                          reinterpret_cast<HGDIOBJ*>(&m_hPen)}) {
    if (*object != 0) DeleteObject(*object);
    *object = 0;
  }
}

BOOL bxCOutlinePrintJob::StartPrinting(HDC dc) {
  // A failure here stops printing as a resource failure.
  m_nError = bxPrintNoResources;
  // Print reads this setting after StartPrinting returns, so it replaces any items-per-page choice
  // made earlier.
  m_settings.SetValue(qndPrintPerPage, 1);
  if (m_pOutline == nullptr) return FALSE;
  const int dpiX = GetDeviceCaps(dc, LOGPIXELSX);
  const int dpiY = GetDeviceCaps(dc, LOGPIXELSY);
  CString face;
  int points = 0;
  m_pOutline->GetAppearance(face, points);
  LOGFONTA font{};
  // A negative height asks for the character height, not the cell height: 12 points at 600 dpi
  // give -100.
  font.lfHeight = -(points * dpiY / 72);
  font.lfCharSet = ANSI_CHARSET;
  lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
  FreeDrawingObjects();
  font.lfWeight = FW_NORMAL;
  m_hNormalFont = CreateFontIndirectA(&font);
  font.lfWeight = FW_BOLD;
  m_hBoldFont = CreateFontIndirectA(&font);
  m_hPen = CreatePen(PS_SOLID, dpiX / 144, RGB(128, 128, 128));
  if (m_hNormalFont == 0 || m_hBoldFont == 0 || m_hPen == 0) return FALSE;

  TEXTMETRICA metrics{};
  const HGDIOBJ old = SelectObject(dc, m_hBoldFont);
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  bxOutlinePrintLayout& record = m_layoutRecord;
  record = bxOutlinePrintLayout{};
  record.dc = dc;
  record.body = GetLayout().body;
  record.area = GetLayout().body;
  record.lineHeight = metrics.tmHeight + metrics.tmInternalLeading;
  for (int i = 0; i < 4; ++i) record.steps[i] = dpiX / 4;
  record.steps[4] = dpiX / 6;
  record.steps[5] = dpiX / 144;
  record.steps[6] = dpiX / 36;
  record.ascent = metrics.tmAscent;
  record.internalLeading = metrics.tmInternalLeading;
  record.externalLeading = metrics.tmExternalLeading;
  record.overhang = metrics.tmOverhang;
  record.pen = m_hPen;
  record.normalFont = m_hNormalFont;
  record.boldFont = m_hBoldFont;
  record.expand = static_cast<LONG>(m_settings.GetValue(bxPrintExpandOutline, 1));
  const LONG_PTR range = m_settings.GetValue(qndPrintRange, 1);
  m_listed.clear();
  if (range == 3) {
    record.choice = 2;
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    qxObject* slide = nullptr;
    int index = 0;
    // The index counts slides from 0 in walk order, as IsPageInRange expects.
    for (LONG status = qxGetFirst(m_pPresentation, &walk, &slide); status == qxOK && slide != nullptr;
         status = qxGetNext(&walk, &slide), ++index)
      if (IsPageInRange(index)) m_listed.push_back(slide);
  } else {
    record.choice = range == 2 ? 1 : 0;
  }
  // The record only points at m_listed, which must therefore stay unchanged until the last page is
  // drawn.
  record.listed = &m_listed;
  m_pages.clear();
  m_nPageCount = m_pOutline->PaginateForPrint(record, m_pages);
  // An answer of -1, or more pages than starts, stops the job with bxPrintNoResources set above.
  // Zero pages pass, and Print then finds no item.
  return m_nPageCount >= 0 && static_cast<size_t>(m_nPageCount) <= m_pages.size();
}

void bxCOutlinePrintJob::EndPrinting(HDC) {
  m_pages.clear();
  m_nPageCount = 0;
}

BOOL bxCOutlinePrintJob::GetNextItem(int& cursor) {
  ++cursor;
  return cursor <= m_nPageCount;
}

BOOL bxCOutlinePrintJob::GetErrorText(int code, CString& text) { return bxPrintErrorText(code, text); }

void bxCOutlinePrintJob::PrintItem(HDC dc, int, int, int item, const RECT&) {
  if (item < 1 || static_cast<size_t>(item) > m_pages.size()) return;
  // Item 1 uses m_pages[0]; the outline source finds its place from this start alone.
  std::memcpy(m_layoutRecord.start, m_pages[static_cast<size_t>(item) - 1].values, sizeof m_layoutRecord.start);
  m_layoutRecord.dc = dc;
  m_pOutline->DrawPrintPage(dc, m_layoutRecord);
}
