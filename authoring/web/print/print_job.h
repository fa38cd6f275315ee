// bxCPrintJob: one printing. It carries its settings by number, lays out
// the page (margins, a header and a footer band, a grid of one to six
// items), runs the page loop on a printer device context with the modeless
// Printing dialog and reports why it stopped; its kind says what an item
// is and draws it.
#pragma once

#include <platform/afx/string.h>
#include <platform/afx/wnd.h>
#include <platform/types.h>
#include <qnden50/drawing.h>

#include <ctime>
#include <memory>

#include "app/print_job.h"

class bxCPrintingDlg;
struct qxObject;

// The numbered settings beyond those the Print dialog writes.
enum bxPrintKey : LONG {
  bxPrintDocName = 2,
  bxPrintHeader = 5,
  bxPrintFooter = 6,
  bxPrintPortrait = 8,
  bxPrintLeftMargin = 9,
  bxPrintTopMargin = 10,
  bxPrintRightMargin = 11,
  bxPrintBottomMargin = 12,
  bxPrintReverse = 13,
  bxPrintExpandOutline = 14,
  bxPrintNoBackgrounds = 15,
  bxPrintNoButtons = 16,
  bxPrintNoInteractive = 17,
  bxPrintNoGradients = 18,
  bxPrintNoTextures = 19,
  bxPrintTextAs = 20,
  bxPrintHeaderText = 25,
  bxPrintFooterText = 26,
};

// Why a job stopped. The system's last error of a refused StartPage, and
// 16 - r for a negative answer r of EndPage or EndDoc, come on top.
enum bxPrintError : int {
  bxPrintOK = 0,
  bxPrintFailed = 1,          // no device mode, device context or Printing dialog
  bxPrintNothing = 2,         // no item to print
  bxPrintRefusedOrientation = 3,
  bxPrintNoPlaceholders = 4,  // a custom print master without slide or notes placeholders
  bxPrintCancelled = 5,       // the user cancelled in the Printing dialog
  bxPrintNoResources = 6,     // the outline's fonts, pen or pages could not be made
  bxPrintDeviceBase = 16,
};

// What a printer device tells of its page, in device units.
struct bxPrinterMetrics {
  int pageWidth = 0;
  int pageHeight = 0;
  int offsetX = 0;
  int offsetY = 0;
  int dpiX = 0;
  int dpiY = 0;
};

// The page as the job lays it out.
struct bxPrintLayout {
  RECT printable{};
  RECT body{};
  RECT header{};
  RECT footer{};
};

// The page's margins, bands and body for the settings (keys 5, 6, 9 to 12).
bxPrintLayout LayOutPrintPage(const bxCPrintSettings& settings, const bxPrinterMetrics& metrics);
// The metrics of a printer device context.
bxPrinterMetrics ReadPrinterMetrics(HDC dc);

// What PrintHeaderFooter is given for one page.
struct bxHeaderFooter {
  BOOL header;
  BOOL footer;
  RECT headerRect;
  RECT footerRect;
  int page;  // 1-based
  int pageCount;
  const std::time_t* started;
  CString headerText;
  CString footerText;
};

class bxCPrintJob : public qndPrintJob {
 public:
  // The job prints the presentation; the view port gives the selected
  // slides of range mode 2 (none: no slide is selected).
  bxCPrintJob(LONG kind, qxObject* presentation, qxObject* viewPort);
  ~bxCPrintJob() override;

  virtual BOOL LoadPageSetup();
  // FALSE stops printing before the page loop.
  virtual BOOL StartPrinting(HDC dc);
  virtual void EndPrinting(HDC dc);
  // The next item after `cursor` (0 to begin); FALSE when none is left.
  virtual BOOL GetNextItem(int& cursor);
  // The text shown for an error code; FALSE for none.
  virtual BOOL GetErrorText(int code, CString& text);
  virtual void OnBeginPage(HDC dc, int page, int pageCount);
  virtual void OnEndPage(HDC dc, int page, int pageCount);
  virtual void PrintHeaderFooter(HDC dc, const bxHeaderFooter& record);
  // The cell of the item at `index` of a page of `perPage` items in `area`.
  virtual void GetItemRect(HDC dc, const RECT& area, int page, int index, int perPage, RECT& out);
  virtual void PrintItem(HDC dc, int page, int index, int item, const RECT& rect);
  virtual BOOL BeforeItem(HDC dc, LONG value, LONG);

  // Prints on the printer of key 7; the error code stays readable after.
  void Print(CWnd* parent);
  BOOL IsPageInRange(int index) const;
  void LoadPrintPreferences();
  void ReportError();

  int GetErrorCode() const { return m_nError; }
  const bxPrintLayout& GetLayout() const { return m_layout; }
  int GetItemsPerPage() const { return m_nPerPage; }
  // The Printing dialog while the job prints; null otherwise.
  bxCPrintingDlg* GetPrintingDialog() const { return m_pPrintingDlg.get(); }
  // Cancel of the Printing dialog: the page loop stops at its next step.
  void Cancel() { m_bCancelled = TRUE; }

  // The keyword texts of the header and footer: "Page #" ... for slides,
  // "Slide #" ... for the other kinds.
  CString ExpandHeaderText(const CString& text, int page, int pageCount, const std::time_t& started) const;

 protected:
  qxObject* m_pPresentation;
  qxObject* m_pViewPort;
  qxPrinterDC m_printer{};
  int m_nPerPage = 1;
  qxObject* m_pCustomMaster = nullptr;
  int m_nError = bxPrintOK;

  // A print request for the cell with the job's print preferences.
  qxPrintRequest MakePrintRequest(const RECT& rect) const;

 private:
  BOOL PrepareDevice(CWnd* parent, HDC& dc);
  int CountItems();
  BOOL OpenPrintingDialog(HDC dc, CWnd* parent);
  void ClosePrintingDialog(HDC dc);
  // Lets the Printing dialog's messages through; FALSE once it was cancelled.
  BOOL KeepGoing();
  int RunPages(HDC dc, int pageCount, const std::time_t& started);

  CWnd* m_pParent = nullptr;
  std::unique_ptr<bxCPrintingDlg> m_pPrintingDlg;
  BOOL m_bPrinting = FALSE;
  BOOL m_bCancelled = FALSE;
  bxPrintLayout m_layout;
};

// The columns and rows of a page of 1 to 6 items.
struct bxPrintGrid {
  int columns;
  int rows;
};
bxPrintGrid PrintGridFor(int perPage);
// The cell of item k of n in the area, portrait or landscape: the cells
// fill the area with (columns - 1) and (rows - 1) gaps of 4 points.
RECT PrintCellRect(const RECT& area, int k, int n, BOOL portrait, int dpiX, int dpiY);
