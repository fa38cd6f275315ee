/*
 * Stamps presentations and pages with the time of their last change, -1 standing for unchanged,
 * and passes the modified state to the host. Flag bits select the work: updates come first, then
 * queries, so one call can stamp and read back. A running show blocks both kinds of update.
 */
#include <platform/clock.h>

#include "model/engine_state.h"
#include "model/model.h"
#include "model/upcalls.h"
#include "services/services.h"

LONG objNotifyChange(qxPresentation* presentation, qxPage* page, DWORD flags) {
  const LONG now = static_cast<LONG>(timeGetTime());
  const EngState& state = engState();
  // A reset excludes every other flag and returns the current time, even without a presentation.
  if (flags & 0x40) {
    if (presentation != nullptr) {
      presentation->changeStamp = -1;
      for (qxPage* p = presentation->firstSlide; p != nullptr; p = p->next) p->changeStamp = -1;
    }
    return now;
  }
  LONG result = now;
  const bool presentationQuiet = state.suppressChanges || (presentation != nullptr && presentation->show != nullptr);
  if (presentation != nullptr && !presentationQuiet) {
    // Marking wins over clearing when both bits are set.
    if (flags & 0x08) {
      presentation->changeStamp = now;
      engine::host().setModifiedFlag(presentation->hostDocument, TRUE);
    } else if (flags & 0x20) {
      engine::host().setModifiedFlag(presentation->hostDocument, FALSE);
      presentation->changeStamp = -1;
    }
  }
  const bool pageQuiet = page != nullptr && page->presentation != nullptr && page->presentation->show != nullptr;
  if (page != nullptr && !pageQuiet) {
    if (flags & 0x02) {
      page->changeStamp = now;
      if (page->presentation != nullptr) engine::host().setModifiedFlag(page->presentation->hostDocument, TRUE);
      if (!(flags & 0x100)) objPreviews().pageChanged(page, 1);
    } else if (flags & 0x10) {
      page->changeStamp = -1;
    }
  }
  // The presentation's stamp replaces the page's when both are asked for. With 0x84, an unchanged
  // presentation yields 0 instead of -1.
  if ((flags & 0x01) && page != nullptr) result = page->changeStamp;
  if ((flags & 0x04) && presentation != nullptr) result = presentation->changeStamp;
  if ((flags & 0x80) && result == -1) result = 0;
  return result;
}
