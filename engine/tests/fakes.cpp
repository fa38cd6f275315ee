#include "tests/fakes.h"

#include <qndul50/memory.h>

#include <cstring>

#include "model/alloc.h"
#include "model/model.h"

namespace {

volatile DWORD g_followed;

// Reads the type word of a linked record, as a copy routine does to carry the link over.
void Follow(const void* record) {
  if (record != nullptr) g_followed = TypeOf(record);
}

}  // namespace

void FakeRendering::vwChangeNotice(qxObject*, qxObject* container, qxObject* object, LONG kind) {
  Follow(container);
  Follow(object);
  notices.push_back({container, object, kind});
}

LONG FakeRendering::objConvertItem(qxItem* item, LONG mode, LONG) {
  conversions.push_back(mode);
  qxPresentation* presentation = item->page != nullptr ? item->page->presentation : nullptr;
  qxMediaResource* picture = objNewResource(type_code::kPicture);
  if (presentation == nullptr || picture == nullptr || item->style == nullptr) {
    if (picture != nullptr) objFreeResource(picture);
    return 2200;
  }
  objAddResource(presentation, picture);
  item->style->picture = picture;
  item->type = type_code::kItemClass | item_kind::kPicture;
  return 0;
}

LONG FakeRendering::objConvertItems(qxItem* const* items, LONG count, LONG mode, LONG value) {
  converted.emplace_back(items, items + count);
  return objConvertItem(items[count - 1], mode, value);
}

qxItem* FakeRendering::objCopyItemTo(const qxItem* item) {
  Follow(item->masterItem);
  Follow(item->linkedItem);
  Follow(item->movie);
  Follow(item->sound);
  if (const qxInteraction* interaction = item->interaction) {
    Follow(interaction->markerTarget);
    for (const void* target : {static_cast<const void*>(interaction->pageTargets[0]), static_cast<const void*>(interaction->pageTargets[1]),
                               static_cast<const void*>(interaction->itemTargets[0]), static_cast<const void*>(interaction->itemTargets[1])}) {
      Follow(target);
    }
  }
  qxItem* copy = objNewItem(nullptr);
  if (copy == nullptr) return nullptr;
  qxItemStyle* style = copy->style;
  std::memcpy(style, item->style, sizeof *style);
  style->dataPair = nullptr;
  style->picture = nullptr;
  copy->type = item->type;
  copy->frame = item->frame;
  copy->bounds = item->bounds;
  return copy;
}

qxPage* FakeRendering::objCopySlide(const qxPage* page) {
  Follow(page->target);
  Follow(page->master);
  auto* copy = static_cast<qxPage*>(objAlloc(TypeOf(page)));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy->name, page->name, sizeof copy->name);
  copy->pageSetup = page->pageSetup;
  copy->one = 1;
  for (const qxItem* item = page->firstItem; item != nullptr; item = item->next) {
    qxItem* c = objCopyItemTo(item);
    c->page = copy;
    objLinkItem(copy, c, kInsertLast, nullptr);
  }
  return copy;
}

