// The print jobs whose items are slides: slides (kind 0), handouts (kind 2:
// each slide with the handout rules beside it) and speaker notes (kind 3:
// each slide with its notes). The presentation's text engines print in
// printer mode while the job prints.
#pragma once

#include "print_job.h"

// The texts of the errors a job stops with.
BOOL bxPrintErrorText(int code, CString& text);

class bxCSlidePrintJob : public bxCPrintJob {
 public:
  bxCSlidePrintJob(LONG kind, qxObject* presentation, qxObject* viewPort);

  BOOL StartPrinting(HDC dc) override;
  void EndPrinting(HDC dc) override;
  BOOL GetNextItem(int& cursor) override;
  BOOL GetErrorText(int code, CString& text) override;
  void PrintItem(HDC dc, int page, int index, int item, const RECT& rect) override;

 protected:
  // Slide `item` (1-based) into the cell; with a custom print master the
  // master takes the page's slides from this one on.
  void PrintSlide(HDC dc, int index, int item, const RECT& rect);
  qxObject* SlideAt(int item);

 private:
  BOOL m_bPrintMode = FALSE;
};

// Handouts (printed item 0x0142) and speaker notes (0x0144).
class bxCHandoutPrintJob : public bxCSlidePrintJob {
 public:
  bxCHandoutPrintJob(LONG kind, qxObject* presentation, qxObject* viewPort);
  void PrintItem(HDC dc, int page, int index, int item, const RECT& rect) override;
};

// Splits a handout or notes cell: the slide part and the printed item's
// part, one above the other when the cell is narrower than high.
void SplitPrintedCell(const RECT& cell, RECT& slidePart, RECT& itemPart);
