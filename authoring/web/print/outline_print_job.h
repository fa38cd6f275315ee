// bxCOutlinePrintJob (kind 1): the outline, paginated and drawn by the
// outline view on the printer with the job's fonts and pen, one page of the
// outline a printed page.
#pragma once

#include <platform/gdi.h>

#include <vector>

#include "print_job.h"

// Where an outline page starts, as the outline view tells it.
struct bxOutlinePageStart {
  LONG values[3];
};

// The layout record the job hands the outline view.
struct bxOutlinePrintLayout {
  HDC dc;
  RECT body;
  RECT area;
  LONG counters[3];
  LONG lineHeight;
  LONG steps[7];  // X/4 four times, X/6, X/144, X/36
  LONG ascent;
  LONG internalLeading;
  LONG externalLeading;
  LONG overhang;
  HPEN pen;
  HFONT normalFont;
  HFONT boldFont;
  LONG expand;                          // expand the outline first
  LONG choice;                          // 0 all slides, 1 the selected, 2 the listed
  const std::vector<qxObject*>* listed;  // the listed slides of choice 2
  LONG start[3];                        // the page being drawn
};

// What the job asks of the outline view.
class bxCOutlinePrintSource {
 public:
  virtual ~bxCOutlinePrintSource() = default;
  // The outline's font face and point size.
  virtual void GetAppearance(CString& face, int& points) = 0;
  // The page count and a start for each page, or -1.
  virtual LONG PaginateForPrint(bxOutlinePrintLayout& layout, std::vector<bxOutlinePageStart>& pages) = 0;
  virtual void DrawPrintPage(HDC dc, bxOutlinePrintLayout& layout) = 0;
};

class bxCOutlinePrintJob : public bxCPrintJob {
 public:
  // Without an outline view printing stops as a resource failure.
  bxCOutlinePrintJob(qxObject* presentation, qxObject* viewPort, bxCOutlinePrintSource* outline);
  ~bxCOutlinePrintJob() override;

  BOOL StartPrinting(HDC dc) override;
  void EndPrinting(HDC dc) override;
  BOOL GetNextItem(int& cursor) override;
  BOOL GetErrorText(int code, CString& text) override;
  void PrintItem(HDC dc, int page, int index, int item, const RECT& rect) override;

 private:
  void FreeDrawingObjects();

  bxCOutlinePrintSource* m_pOutline;
  std::vector<qxObject*> m_listed;
  bxOutlinePrintLayout m_layoutRecord{};
  std::vector<bxOutlinePageStart> m_pages;
  LONG m_nPageCount = 0;
  HFONT m_hNormalFont = 0;
  HFONT m_hBoldFont = 0;
  HPEN m_hPen = 0;
};
