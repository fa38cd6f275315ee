/*
 * Runs a print job from opening the printer to ending the document, and releases what it took on
 * each way out. Print prepares the device, lays out the page, lets the kind set itself up in
 * StartPrinting and counts the items; RunPages then walks the same items again and draws them
 * through the virtual hooks. The reason for stopping travels in m_nError. Between items KeepGoing
 * pumps messages, which is how a cancel in the modeless dialog reaches the page loop.
 */
#include "print_job.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/gdi/printing.h>
#include <platform/user.h>
#include <platform/user/message_box.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include <cstring>
#include <vector>

#include "app/print_dialog.h"
#include "app/qndapp.h"
#include "printing_dlg.h"

namespace {

// The page setup each kind reads: slides 0, outline 2, handouts and notes 1.
LONG PageSetupOf(LONG kind) { return kind == 0 ? 0 : kind == 1 ? 2 : 1; }

LONG_PTR ToFixedInches(const qxMeasure& measure) {
  qxMeasure out{qxUnitInches, 0};
  qxConvertMeasure(&measure, qxUnitInches, 0, &out);
  return out.value;
}

// The wait cursor for as long as it lives.
class WaitCursor {
 public:
  // SetCursor returns the cursor it replaces, so nested instances, as when finish runs inside
  // Print's first block, restore in the right order.
  WaitCursor() : previous_(SetCursor(LoadCursorA(0, IDC_WAIT))) {}
  ~WaitCursor() { SetCursor(previous_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR previous_;
};

// The larger of the counts of printed-slide and speaker-notes placeholders.
LONG PlaceholdersOn(qxObject* master) {
  LONG most = 0;
  for (const DWORD type : {qxClassItem | 0x41u, qxClassItem | 0x44u}) {
    qxTypeFilter filter{0, &type, 1};
    qxIterator walk{};
    walk.kind = qxWalkAllItems;
    walk.filter = &filter;
    LONG count = 0;
    // The counts are compared, not added: 3 of one type and 2 of the other give 3. A failed count
    // is passed over, and a result of 0 makes Print stop with bxPrintNoPlaceholders.
    if (qxCountObjects(master, &walk, &count) == qxOK && count > most) most = count;
  }
  return most;
}

// Keyboard and mouse input, which only the Printing dialog takes while a
// job prints.
bool IsInput(UINT message) {
  // The non-client range is included so that title bars and menu bars of other windows do not
  // react either.
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

}  // namespace

bxCPrintJob::bxCPrintJob(LONG kind, qxObject* presentation, qxObject* viewPort)
    : m_pPresentation(presentation), m_pViewPort(viewPort) {
  m_nKind = kind;
}

bxCPrintJob::~bxCPrintJob() = default;

// The settings are written only after the page setup was read, so a failure leaves the earlier
// values in place. Print does not call this itself; the margins and bands must be in the settings
// before it lays out the page.
BOOL bxCPrintJob::LoadPageSetup() {
  qxPageSetupAttrs setup{};
  setup.setup = PageSetupOf(m_nKind);
  setup.all = 1;
  if (m_pPresentation == nullptr || qxGetPageSetup(m_pPresentation, &setup) != qxOK) return FALSE;
  m_settings.SetValue(bxPrintHeader, setup.headerOn);
  m_settings.SetValue(bxPrintFooter, setup.footerOn);
  m_settings.SetValue(bxPrintPortrait, setup.landscape == 0 ? 1 : 0);
  m_settings.SetValue(bxPrintLeftMargin, ToFixedInches(setup.left));
  m_settings.SetValue(bxPrintTopMargin, ToFixedInches(setup.top));
  m_settings.SetValue(bxPrintRightMargin, ToFixedInches(setup.right));
  m_settings.SetValue(bxPrintBottomMargin, ToFixedInches(setup.bottom));
  m_settings.SetText(bxPrintHeaderText, setup.header);
  m_settings.SetText(bxPrintFooterText, setup.footer);
  return TRUE;
}

BOOL bxCPrintJob::StartPrinting(HDC) { return TRUE; }
void bxCPrintJob::EndPrinting(HDC) {}
// A kind that does not override this has no items, and Print stops before any page is started.
BOOL bxCPrintJob::GetNextItem(int&) { return FALSE; }
BOOL bxCPrintJob::GetErrorText(int, CString&) { return FALSE; }
void bxCPrintJob::OnBeginPage(HDC, int, int) {}
void bxCPrintJob::OnEndPage(HDC, int, int) {}
void bxCPrintJob::PrintItem(HDC, int, int, int, const RECT&) {}
BOOL bxCPrintJob::BeforeItem(HDC, LONG, LONG) { return TRUE; }

void bxCPrintJob::GetItemRect(HDC dc, const RECT& area, int, int index, int perPage, RECT& out) {
  // With a custom master each item gets the whole area as its cell, however many share the page,
  // so PrintItem has to tell them apart by index.
  if (m_pCustomMaster != nullptr) {
    index = 0;
    perPage = 1;
  }
  out = PrintCellRect(area, index, perPage, m_settings.GetValue(bxPrintPortrait, 1) != 0,
                      GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY));
}

void bxCPrintJob::LoadPrintPreferences() {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr) return;
  // Keys 13 to 20 are bxPrintReverse to bxPrintTextAs, each paired with the number of the
  // application preference it takes its value from.
  constexpr struct {
    LONG key;
    int preference;
  } kCopied[] = {{13, 12}, {14, 10}, {15, 13}, {16, 14}, {17, 16}, {18, 15}, {19, 17}, {20, 18}};
  for (const auto& copied : kCopied)
    m_settings.SetValue(copied.key, static_cast<LONG_PTR>(app->GetPreference(copied.preference)));
}

// Takes a 0-based index and compares it as a 1-based page. With the list "1,4-6", index 4 is page
// 5 and matches, while index 1 is page 2 and does not. Empty parts are skipped, "-5" reads as 0 to
// 5, and a range whose end is below its start matches nothing. Outside range mode 3 the list is
// ignored.
BOOL bxCPrintJob::IsPageInRange(int index) const {
  if (m_settings.GetValue(qndPrintRange, 1) != 3) return TRUE;
  CString list;
  m_settings.GetText(qndPrintRangeList, list);
  const int page = index + 1;
  const std::string text(static_cast<LPCSTR>(list));
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    const std::string part = text.substr(start, comma - start);
    if (!part.empty()) {
      const size_t dash = part.find('-');
      const int first = std::atoi(part.substr(0, dash).c_str());
      const int last = dash == std::string::npos ? first : std::atoi(part.substr(dash + 1).c_str());
      if (first <= page && page <= last) return TRUE;
    }
    // After the last part comma equals the text's size, so start goes one past it and ends the
    // loop.
    start = comma + 1;
  }
  return FALSE;
}

qxPrintRequest bxCPrintJob::MakePrintRequest(const RECT& rect) const {
  qxPrintRequest request{};
  // The request points at the job's own m_printer, whose dc Print clears at the end, so it is
  // usable only while the job prints.
  request.printer = const_cast<qxPrinterDC*>(&m_printer);
  request.clip = rect;
  request.clipSwitch = 1;
  request.options[0] = static_cast<LONG>(m_settings.GetValue(bxPrintNoBackgrounds, 0));
  request.options[1] = static_cast<LONG>(m_settings.GetValue(bxPrintNoButtons, 0));
  request.options[2] = static_cast<LONG>(m_settings.GetValue(bxPrintNoInteractive, 0));
  request.switches[0] = static_cast<LONG>(m_settings.GetValue(bxPrintNoGradients, 0));
  request.switches[1] = static_cast<LONG>(m_settings.GetValue(bxPrintNoTextures, 0));
  request.printValue = static_cast<LONG>(m_settings.GetValue(bxPrintTextAs, 0));
  return request;
}

CString bxCPrintJob::ExpandHeaderText(const CString& text, int page, int pageCount, const std::time_t& started) const {
  const BOOL slides = m_nKind == 0;
  const CString first = qndLoadString(slides ? 50606 : 50608);
  const CString second = qndLoadString(slides ? 50607 : 50609);
  const CString date = qndLoadString(50605);
  char when[128] = {};
  // The time is that of the job's start, so all pages carry the same date and time.
  std::strftime(when, sizeof when, "%c", std::localtime(&started));
  CString out;
  // Only a text that matches as a whole is replaced; a keyword inside a longer text is printed as
  // typed.
  if (text == first) {
    out.Format("Page %d", page);
  } else if (text == second) {
    out.Format("Page %d of %d", page, pageCount);
  } else if (text == date) {
    out = when;
  } else if (text == date + "; " + first) {
    out.Format("%s; Page %d", when, page);
  } else if (text == date + "; " + second) {
    out.Format("%s; Page %d of %d", when, page, pageCount);
  } else {
    out = text;
  }
  return out;
}

void bxCPrintJob::PrintHeaderFooter(HDC dc, const bxHeaderFooter& record) {
  LOGFONTA face{};
  // Ten points in device units: at 300 dpi 10 * 300 / 72 is 41, negative for character height.
  face.lfHeight = -(10 * GetDeviceCaps(dc, LOGPIXELSY) / 72);
  face.lfWeight = FW_BOLD;
  face.lfCharSet = ANSI_CHARSET;
  lstrcpynA(face.lfFaceName, "Arial", LF_FACESIZE);
  const HFONT font = CreateFontIndirectA(&face);
  const HGDIOBJ oldFont = SelectObject(dc, font);
  const COLORREF oldColor = SetTextColor(dc, RGB(0, 0, 0));
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const UINT oldAlign = GetTextAlign(dc);
  const auto draw = [&](const RECT& band, const CString& text, UINT align, LONG y) {
    const CString shown = ExpandHeaderText(text, record.page, record.pageCount, *record.started);
    if (shown.IsEmpty()) return;
    SetTextAlign(dc, align);
    // The x position is the middle of the band because of TA_CENTER; text wider than the band is
    // cut at its edges.
    ExtTextOutA(dc, (band.left + band.right) / 2, y, ETO_CLIPPED, &band, shown, static_cast<UINT>(shown.GetLength()),
                nullptr);
  };
  if (record.header) draw(record.headerRect, record.headerText, TA_CENTER | TA_TOP, record.headerRect.top);
  if (record.footer) draw(record.footerRect, record.footerText, TA_CENTER | TA_BOTTOM, record.footerRect.bottom);
  SetTextAlign(dc, oldAlign);
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldColor);
  // The old font goes back before DeleteObject, since a font must not be deleted while it is
  // selected.
  SelectObject(dc, oldFont);
  DeleteObject(font);
}

void bxCPrintJob::ReportError() {
  CString text;
  // Where GetErrorText returns FALSE, as the base version does, the job ends without a message.
  if (m_nError != bxPrintOK && GetErrorText(m_nError, text)) AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

BOOL bxCPrintJob::PrepareDevice(CWnd* parent, HDC& dc) {
  CString printer;
  m_settings.GetText(qndPrintPrinter, printer);
  std::vector<BYTE>& kept = GetPrinterDevMode();
  if (printer.IsEmpty() || kept.size() < sizeof(DEVMODEA)) return FALSE;
  DEVMODEA mode{};
  std::memcpy(&mode, kept.data(), sizeof mode);
  // Only the orientation is marked as set, so it is the one member merged from this local copy;
  // the kept device mode is not changed.
  mode.dmFields = DM_ORIENTATION;
  mode.dmOrientation = m_settings.GetValue(bxPrintPortrait, 1) != 0 ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
  char name[CCHDEVICENAME + 1] = {};
  lstrcpynA(name, printer, sizeof name);
  if (DocumentPropertiesA(0, 0, name, nullptr, nullptr, 0) <= 0) return FALSE;
  DEVMODEA merged{};
  if (DocumentPropertiesA(parent != nullptr ? parent->m_hWnd : 0, 0, name, &merged, &mode,
                          DM_IN_BUFFER | DM_OUT_BUFFER) < 0) {
    // The other failures in this method leave the bxPrintFailed that Print set before the call.
    m_nError = bxPrintRefusedOrientation;
    return FALSE;
  }
  dc = CreateDCA(nullptr, name, nullptr, &merged);
  return dc != 0;
}

// A dry run over the items. RunPages repeats the walk from 0, so GetNextItem must depend on the
// cursor and give the same sequence both times.
int bxCPrintJob::CountItems() {
  int items = 0;
  for (int cursor = 0; GetNextItem(cursor);) ++items;
  return items;
}

BOOL bxCPrintJob::OpenPrintingDialog(HDC, CWnd* parent) {
  m_pPrintingDlg = std::make_unique<bxCPrintingDlg>(this, parent);
  if (!m_pPrintingDlg->CreatePrinting()) {
    m_pPrintingDlg.reset();
    return FALSE;
  }
  m_pPrintingDlg->ShowWindow(SW_SHOW);
  m_pPrintingDlg->UpdateWindow();
  return TRUE;
}

void bxCPrintJob::ClosePrintingDialog(HDC) {
  if (m_pPrintingDlg && m_pPrintingDlg->m_hWnd != 0) m_pPrintingDlg->DestroyWindow();
  m_pPrintingDlg.reset();
}

BOOL bxCPrintJob::KeepGoing() {
  MSG message{};
  // Cancel can be called while a message is dispatched, so the flag is tested again before each
  // further message.
  while (!m_bCancelled && m_pPrintingDlg && ::PeekMessageA(&message, 0, 0, 0, PM_REMOVE)) {
    // WM_QUIT is posted again for the application's own message loop; by itself it does not cancel
    // the job.
    if (message.message == WM_QUIT) {
      ::PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    const HWND dialog = m_pPrintingDlg->m_hWnd;
    // The document must not change under the job: input elsewhere is dropped.
    if (IsInput(message.message) && message.hwnd != dialog && !::IsChild(dialog, message.hwnd)) continue;
    // IsDialogMessageA gives the modeless dialog its keyboard handling. What it does not take is
    // dispatched normally, so other windows still repaint.
    if (!::IsDialogMessageA(dialog, &message)) {
      ::TranslateMessage(&message);
      ::DispatchMessageA(&message);
    }
  }
  return !m_bCancelled;
}

int bxCPrintJob::RunPages(HDC dc, int pageCount, const std::time_t& started) {
  bxHeaderFooter record{};
  record.header = m_settings.GetValue(bxPrintHeader, 0) != 0;
  record.footer = m_settings.GetValue(bxPrintFooter, 0) != 0;
  record.headerRect = m_layout.header;
  record.footerRect = m_layout.footer;
  record.pageCount = pageCount;
  record.started = &started;
  m_settings.GetText(bxPrintHeaderText, record.headerText);
  m_settings.GetText(bxPrintFooterText, record.footerText);
  // The cursor runs on across pages, while index starts anew on each.
  int cursor = 0;
  for (int page = 0; page < pageCount; ++page) {
    if (!KeepGoing()) return bxPrintCancelled;
    if (m_pPrintingDlg) m_pPrintingDlg->ShowPage(page + 1, pageCount);
    if (StartPage(dc) <= 0) return static_cast<int>(GetLastError());
    OnBeginPage(dc, page, pageCount);
    record.page = page + 1;
    PrintHeaderFooter(dc, record);
    // The index test must come first: on a full page GetNextItem would advance the cursor and that
    // item would be lost. Seven items at three a page print as 3, 3 and 1.
    for (int index = 0; index < m_nPerPage && GetNextItem(cursor); ++index) {
      BeforeItem(dc, 0, 0);
      RECT cell{};
      GetItemRect(dc, m_layout.body, page, index, m_nPerPage, cell);
      PrintItem(dc, page, index, cursor, cell);
      if (!KeepGoing()) {
        // The open page is closed before leaving, so OnBeginPage and StartPage keep their
        // counterparts.
        OnEndPage(dc, page, pageCount);
        EndPage(dc);
        return bxPrintCancelled;
      }
    }
    OnEndPage(dc, page, pageCount);
    const int ended = EndPage(dc);
    // An answer of -1 becomes 16 + 1 = 17, above the job's own codes 0 to 6.
    if (ended < 0) return bxPrintDeviceBase - ended;
  }
  // A cancel that came in during the last page still counts here, because the document has not
  // been ended and Print can abort it.
  if (!KeepGoing()) return bxPrintCancelled;
  const int ended = EndDoc(dc);
  return ended < 0 ? bxPrintDeviceBase - ended : bxPrintOK;
}

void bxCPrintJob::Print(CWnd* parent) {
  m_pParent = parent;
  m_bPrinting = TRUE;
  m_bCancelled = FALSE;
  // The default reason, for steps that fail without setting a code of their own.
  m_nError = bxPrintFailed;
  HDC dc = 0;
  // Each step that succeeded is undone on the way out.
  const auto finish = [&] {
    WaitCursor wait;
    ClosePrintingDialog(dc);
    // EndPrinting comes before DeleteDC so that the kind still has a live device context. It also
    // runs when PrepareDevice failed and StartPrinting was never called; dc is then 0, and
    // overrides must cope with that.
    EndPrinting(dc);
    if (dc != 0) DeleteDC(dc);
    m_printer.dc = 0;
    m_bPrinting = FALSE;
  };
  {
    WaitCursor wait;
    if (!PrepareDevice(parent, dc)) {
      finish();
      // Reported after finish, once the dialog and device context are gone; finish itself leaves
      // m_nError alone.
      ReportError();
      return;
    }
    m_printer.dc = dc;
    // Laid out before StartPrinting, which may already need the body rectangle, as the outline job
    // does.
    m_layout = LayOutPrintPage(m_settings, ReadPrinterMetrics(dc));
    if (!StartPrinting(dc)) {
      finish();
      ReportError();
      return;
    }
  }
  // StartPrinting may have put its own code here even though it succeeded, so the default is set
  // again.
  m_nError = bxPrintFailed;
  const int items = CountItems();
  m_pCustomMaster = reinterpret_cast<qxObject*>(m_settings.GetValue(qndPrintCustomMaster, 0));
  if (items == 0) m_nError = bxPrintNothing;
  if (m_pCustomMaster != nullptr) {
    m_nPerPage = PlaceholdersOn(m_pCustomMaster);
    // When there are no items either, this code replaces bxPrintNothing.
    if (m_nPerPage == 0) m_nError = bxPrintNoPlaceholders;
  } else {
    m_nPerPage = static_cast<int>(m_settings.GetValue(qndPrintPerPage, 1));
    // PrintGridFor covers 1 to 6 items; other values fall back to one item a page.
    if (m_nPerPage < 1 || m_nPerPage > 6) m_nPerPage = 1;
  }
  if (items == 0 || m_nPerPage == 0) {
    finish();
    ReportError();
    return;
  }
  // Rounds up: 7 items at 3 a page give 6 / 3 + 1 = 3 pages, and 6 items give 2. Both numbers are
  // at least 1 here.
  const int pageCount = (items - 1) / m_nPerPage + 1;
  const std::time_t started = std::time(nullptr);
  if (!OpenPrintingDialog(dc, parent)) {
    m_nError = bxPrintFailed;
    finish();
    ReportError();
    return;
  }
  // DOCINFOA holds bare pointers into these two strings, so they are declared out here to outlive
  // the StartDocA call.
  CString document;
  CString output;
  m_settings.GetText(bxPrintDocName, document);
  DOCINFOA info{};
  info.cbSize = 20;
  info.lpszDocName = document;
  if (m_settings.GetValue(qndPrintToFile, 0) != 0) {
    // Printing to a file without a path stops the job before a document is started.
    if (!m_settings.GetText(qndPrintFilePath, output) || output.IsEmpty()) {
      m_nError = bxPrintFailed;
      finish();
      ReportError();
      return;
    }
    info.lpszOutput = output;
  }
  if (StartDocA(dc, &info) <= 0) {
    m_nError = bxPrintDeviceBase + 1;
    finish();
    ReportError();
    return;
  }
  m_nError = RunPages(dc, pageCount, started);
  if (m_nError != bxPrintOK) {
    WaitCursor wait;
    // Discards the started document after a cancel or an error, and must come before finish
    // deletes the device context.
    AbortDoc(dc);
  }
  finish();
  // A user who cancelled needs no message about it.
  if (m_nError != bxPrintCancelled) ReportError();
}
