/*
 * Chooses which slides a print job prints and draws them into their cells, alone or beside handout
 * rules or notes. Item numbers come from one cursor walk that applies the range and the reverse
 * order; the same walk gathers the slides of a page when a custom master lays them out. Print mode
 * is switched on for the presentation when the job starts and off when it ends, with one flag
 * recording whether there is anything to undo.
 */
#include "slide_print_jobs.h"

#include <qnden50/objects.h>
#include <qndul50/fixed.h>

#include "app/print_dialog.h"
#include "app/qndapp.h"

namespace {

constexpr DWORD kPrintedHandoutRules = 0x0142;
constexpr DWORD kPrintedSpeakerNotes = 0x0144;
constexpr LONG kOneInch = 65536;

// The largest rectangle of the page's proportions centred in the cell: a
// slide printed into a cell of other proportions is not stretched.
RECT FitPageInto(qxObject* page, const RECT& cell) {
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  // Entries 2 and 3 are read as the page's width and height. Without a positive size there are no
  // proportions to keep, so the whole cell is used.
  if (qxGetObjectGeometry(page, &geometry) != qxOK || geometry.frame[2].value <= 0 || geometry.frame[3].value <= 0)
    return cell;
  const RECT proportions{0, 0, geometry.frame[2].value, geometry.frame[3].value};
  RECT fitted = cell;
  return bxScaleCenterRect(&fitted, &cell, &proportions) ? fitted : cell;
}

// Answers -1 when there is no presentation or the count fails, which a caller can tell from an
// empty presentation's 0.
LONG CountSlides(qxObject* presentation) {
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  LONG count = 0;
  return presentation != nullptr && qxCountObjects(presentation, &walk, &count) == qxOK ? count : -1;
}

}  // namespace

BOOL bxPrintErrorText(int code, CString& text) {
  switch (code) {
    case bxPrintOK:
    case bxPrintCancelled: return FALSE;
    case bxPrintFailed:
      text = "The printer could not be opened. Please verify that the printer is installed and try again.";
      return TRUE;
    case bxPrintNothing: text = "There is nothing to print in the chosen range."; return TRUE;
    case bxPrintRefusedOrientation: text = "The printer does not accept the orientation of this printout."; return TRUE;
    case bxPrintNoPlaceholders:
      text = "The custom print master has no slide or speaker notes placeholders.";
      return TRUE;
    case bxPrintNoResources: text = "There is not enough memory to lay out the outline for printing."; return TRUE;
    default: text = "The printer refused a page. Printing has stopped."; return TRUE;
  }
}

bxCSlidePrintJob::bxCSlidePrintJob(LONG kind, qxObject* presentation, qxObject* viewPort)
    : bxCPrintJob(kind, presentation, viewPort) {}

// A refused print mode does not stop the job; the flag just stays FALSE and EndPrinting then has
// nothing to undo. Kept bytes too short for a DEVMODEA are passed as null.
BOOL bxCSlidePrintJob::StartPrinting(HDC dc) {
  const std::vector<BYTE>& kept = GetPrinterDevMode();
  const qxPrinterInfo printer{dc, kept.size() >= sizeof(DEVMODEA) ? reinterpret_cast<const DEVMODEA*>(kept.data())
                                                                  : nullptr};
  m_bPrintMode = m_pPresentation != nullptr && qxSetPrintMode(m_pPresentation, &printer, 1) == qxOK;
  return TRUE;
}

void bxCSlidePrintJob::EndPrinting(HDC) {
  if (!m_bPrintMode) return;
  const qxPrinterInfo none{0, nullptr};
  qxSetPrintMode(m_pPresentation, &none, 0);
  m_bPrintMode = FALSE;
}

BOOL bxCSlidePrintJob::GetErrorText(int code, CString& text) { return bxPrintErrorText(code, text); }

// The cursor is 0 before the first item and afterwards the 1-based number of the last one, so
// forwards it is already the next zero-based index. In reverse with five slides, 0 starts at index
// 4 and leaves 5; then 5 - 2 gives index 3. After slide 1 the index is -1 and the walk ends, the
// cursor unchanged.
BOOL bxCSlidePrintJob::GetNextItem(int& cursor) {
  const LONG count = CountSlides(m_pPresentation);
  if (count < 0) return FALSE;
  const BOOL reverse = m_settings.GetValue(bxPrintReverse, 0) != 0;
  const LONG_PTR range = m_settings.GetValue(qndPrintRange, 1);
  LONG index = reverse ? (cursor == 0 ? count - 1 : cursor - 2) : cursor;
  for (; index >= 0 && index < count; index += reverse ? -1 : 1) {
    BOOL accepted = FALSE;
    // Ranges 1 and 4 take every slide, 2 the slides selected in the view port, 3 those that
    // IsPageInRange admits; another value accepts none.
    if (range == 1 || range == 4) {
      accepted = TRUE;
    } else if (range == 2) {
      qxIterator walk{};
      walk.kind = qxWalkSlides;
      qxObject* slide = nullptr;
      accepted = m_pViewPort != nullptr && qxGetNth(m_pPresentation, &walk, index, &slide) == qxOK &&
                 slide != nullptr && qxIsSelected(m_pViewPort, m_pPresentation, slide) == qxOK;
    } else if (range == 3) {
      accepted = IsPageInRange(static_cast<int>(index));
    }
    if (accepted) {
      cursor = static_cast<int>(index + 1);
      return TRUE;
    }
  }
  return FALSE;
}

qxObject* bxCSlidePrintJob::SlideAt(int item) {
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  qxObject* slide = nullptr;
  return qxGetNth(m_pPresentation, &walk, item - 1, &slide) == qxOK ? slide : nullptr;
}

void bxCSlidePrintJob::PrintSlide(HDC, int index, int item, const RECT& rect) {
  if (m_pCustomMaster == nullptr) {
    if (qxObject* slide = SlideAt(item)) {
      const qxPrintRequest request = MakePrintRequest(FitPageInto(slide, rect));
      qxPrintPage(slide, &request);
    }
    return;
  }
  // The first cell's call prints the whole page through the master, so the calls for the other
  // cells must draw nothing, or the page would be printed over itself.
  if (index != 0) return;
  qxObject* list = nullptr;
  if (qxCreateObject(qxTypeObjectList, &list, nullptr) != qxOK || list == nullptr) return;
  // A copy of the cursor, so that looking ahead does not move the caller's item. With four per
  // page, all slides in range and item 5, slides 5 to 8 go in, fewer when the walk runs out.
  int cursor = item;
  for (int added = 0; added < m_nPerPage; ++added) {
    if (qxObject* slide = SlideAt(cursor)) qxInsertObject(list, slide, nullptr);
    if (!GetNextItem(cursor)) break;
  }
  qxPrintRequest request = MakePrintRequest(FitPageInto(m_pCustomMaster, rect));
  request.slides = list;
  qxPrintPage(m_pCustomMaster, &request);
  qxDisposeObject(list);
}

void bxCSlidePrintJob::PrintItem(HDC dc, int, int index, int item, const RECT& rect) { PrintSlide(dc, index, item, rect); }

bxCHandoutPrintJob::bxCHandoutPrintJob(LONG kind, qxObject* presentation, qxObject* viewPort)
    : bxCSlidePrintJob(kind, presentation, viewPort) {}

// A square cell counts as wide. A tall one from 100 to 700 has its middle at 400 and a gap of 8,
// so the slide gets 100 to 392 and the item 408 to 700.
void SplitPrintedCell(const RECT& cell, RECT& slidePart, RECT& itemPart) {
  slidePart = cell;
  itemPart = cell;
  // The gap grows with the cell's distance from the page's corner.
  if (cell.right - cell.left < cell.bottom - cell.top) {
    const LONG middle = (cell.top + cell.bottom) / 2;
    const LONG gap = (cell.top + cell.bottom) / 100;
    slidePart.bottom = middle - gap;
    itemPart.top = middle + gap;
  } else {
    const LONG middle = (cell.left + cell.right) / 2;
    const LONG gap = (cell.left + cell.right) / 100;
    slidePart.right = middle - gap;
    itemPart.left = middle + gap;
  }
}

void bxCHandoutPrintJob::PrintItem(HDC dc, int, int index, int item, const RECT& rect) {
  if (m_pCustomMaster != nullptr) {
    PrintSlide(dc, index, item, rect);
    return;
  }
  qxObject* slide = SlideAt(item);
  if (slide == nullptr) return;
  RECT slidePart{};
  RECT itemPart{};
  SplitPrintedCell(rect, slidePart, itemPart);
  qxObject* printed = nullptr;
  if (qxCreateObject(m_nKind == 3 ? kPrintedSpeakerNotes : kPrintedHandoutRules, &printed, nullptr) == qxOK &&
      printed != nullptr) {
    qxGeometryAttrs geometry{};
    for (int side = 0; side < 4; ++side) {
      geometry.frameStates[side] = qxStateValid;
      geometry.boundsStates[side] = qxStateValid;
      const LONG value = side >= 2 ? kOneInch : 0;
      geometry.frame[side] = {qxUnitInches, value};
      geometry.bounds[side] = {qxUnitInches, value};
    }
    qxSetObjectGeometry(printed, &geometry);
    qxPrintRequest request = MakePrintRequest(itemPart);
    request.slides = slide;
    qxPrintPage(printed, &request);
    qxDisposeObject(printed);
  }
  // The slide is printed even when its rules or notes could not be created.
  PrintSlide(dc, index, item, slidePart);
}
