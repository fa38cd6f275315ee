/*
 * Keeps one background item per page in page->background: later calls return it as it stands, even
 * when the page setup has changed since.
 */
#include "model/page_background.h"

#include <utility>

#include "model/model.h"

qxItem* objGetBackgroundItem(qxPage* page) {
  if (page->background != nullptr) return page->background;
  qxItem* item = objNewItem(page);
  if (item == nullptr) return nullptr;
  if (page->pageSetup != nullptr) item->frame = item->bounds = *page->pageSetup;
  item->style->mode = 1;
  page->background = item;
  return item;
}

void objFreeBackgroundItem(qxPage* page) { objFreeItem(std::exchange(page->background, nullptr)); }
