// Sound and MCI items shown as icons in columns left of the page.
#include <platform/user.h>

#include "model/engine_state.h"
#include "model/model.h"
#include "model/upcalls.h"
#include "render/rescale.h"
#include "services/services.h"

namespace {

bool IsIconItem(const qxItem* item) {
  const BYTE kind = item->type & 0xFF;
  return kind == item_kind::kSound || kind == item_kind::kMCI;
}

}  // namespace

// Stacks the icons downwards just left of the page and starts another column further left when one
// is full. The master's icons take the first places and the page's own follow.
void objLayoutSoundIcons(qxPage* page) {
  if (page == nullptr || page->presentation == nullptr || engState().suppressNotices) return;
  qxPresentation* p = page->presentation;
  const LONG height = GetSystemMetrics(SM_CYCAPTION);
  const LONG width = 5 * height + 10;
  const LONG pageBottom = page->pageSetup != nullptr ? page->pageSetup->unscaled.bottom : 480;
  RECT slot{-width, 0, 0, height};
  auto place = [&](qxItem* item) {
    // Such a sound gets an empty frame and uses up no place, so the next icon closes the gap.
    if ((item->type & 0xFF) == item_kind::kSound && item->style != nullptr && item->style->mode == 0) {
      item->frame.unscaled = item->bounds.unscaled = {0, 0, 0, 0};
      return;
    }
    // With a caption height of 20 the width is 110, and a page bottom of 480 takes 24 icons. The
    // 25th would end at 500, so it moves to -223 to -113, at the top again.
    if (slot.bottom > pageBottom) slot = {slot.left - width - 3, 0, slot.left - 3, height};
    item->frame.unscaled = item->bounds.unscaled = slot;
    slot.top += height;
    slot.bottom += height;
    objRescaleItemTo(item, &engState().referenceScale, &p->scale, FALSE, FALSE);
    objViews().notifyViews(reinterpret_cast<qxObject*>(page), reinterpret_cast<qxObject*>(item));
  };
  if (page->master != nullptr) {
    for (qxItem* item = page->master->firstItem; item != nullptr; item = item->next) {
      if (IsIconItem(item)) place(item);
    }
  }
  for (qxItem* item = page->firstItem; item != nullptr; item = item->next) {
    if (IsIconItem(item)) place(item);
  }
}
