// Object operations the presentation file reader needs: appending
// pictographs and markers, a page's own page rectangle, and resizing a
// page's items to another page size.
#include <platform/core.h>
#include <qndul50/memory.h>

#include "model/engine_state.h"
#include "model/model.h"
#include "render/outline.h"
#include "render/rescale.h"
#include "render/scale.h"

void objAddSlidePair(qxPresentation* presentation, qxPictograph* pictograph) {
  qxPictograph** at = &presentation->firstPictograph;
  qxPictograph* last = nullptr;
  while (*at != nullptr) {
    last = *at;
    at = &(*at)->next;
  }
  *at = pictograph;
  pictograph->prev = last;
  pictograph->next = nullptr;
  pictograph->presentation = presentation;
}

void objAddMarker(qxPage* page, qxMarker* marker) {
  qxMarker** at = &page->firstMarker;
  qxMarker* last = nullptr;
  while (*at != nullptr) {
    last = *at;
    at = &(*at)->next;
  }
  *at = marker;
  marker->prev = last;
  marker->next = nullptr;
  marker->page = page;
  if (marker->name[0] == '\0') objMakeMarkerName(page, marker->name);
}

BOOL objOwnPageRect(qxPage* page) {
  return page->pageSetupKind == 1 ? TRUE : objMakePrivatePageSetup(page, 1);
}

void objInsertItem(qxPage* page, qxItem* item) {
  item->page = page;
  item->parent = nullptr;
  objLinkItem(page, item, kInsertLast, nullptr);
}

// Stretches the page's items from a page of size `from` to one of size `to`
// (16.16 inches): their unscaled values are read back through a scale
// shrunk by to / from, then stored again at the presentation's scale.
void objResizePage(qxPresentation* presentation, qxPage* page, const SIZE& to, const SIZE& from) {
  if (presentation == nullptr || page == nullptr || from.cx <= 0 || from.cy <= 0 || to.cx <= 0 || to.cy <= 0) return;
  if (to.cx == from.cx && to.cy == from.cy) return;
  const qxScaleRecord& target = presentation->scale;
  qxScaleRecord shrunk = target;
  shrunk.scaleX = MulDiv(target.scaleX, from.cx, to.cx);
  shrunk.scaleY = MulDiv(target.scaleY, from.cy, to.cy);
  gfxScaleSwitches& switches = gfxScaleState();
  const bool force = switches.force;
  switches.force = true;
  objRescaleSlideItems(page, &shrunk, &target, FALSE, TRUE);
  switches.force = force;
}
