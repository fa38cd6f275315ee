/*
 * Finds, makes, changes or removes the item that carries a page's background sound. An existing
 * item is reused, so its volume outlasts a change of sound; only a new item starts at full volume.
 */
#include "model/page_sound.h"

#include "model/alloc.h"
#include "model/engine_state.h"
#include "model/model.h"
#include "model/upcalls.h"
#include "services/services.h"
#include "views/notice_sink.h"

namespace {

qxObject* AsObject(void* record) { return static_cast<qxObject*>(record); }

}  // namespace

qxItem* objPageSoundItem(qxPage* page) {
  if (page == nullptr) return nullptr;
  for (qxItem* item = page->firstItem; item != nullptr; item = item->next) {
    // The low byte of type is the item's kind; sound items with another mode are passed over.
    if ((item->type & 0xFF) == item_kind::kSound && item->style != nullptr && item->style->mode == 0) return item;
  }
  return nullptr;
}

BOOL objSetPageSound(qxPage* page, qxMediaResource* sound, LONG loop) {
  qxItem* item = objPageSoundItem(page);
  if (sound == nullptr) {
    if (item != nullptr) {
      // The notice goes out while the item is still linked and alive, since the next two calls
      // take it away.
      engine::notices().vwChangeNotice(nullptr, AsObject(page), AsObject(item), kNoticeRemoved);
      objUnlinkItem(item, TRUE);
      objFreeItem(item);
    }
    return TRUE;
  }
  if (item == nullptr) {
    item = objNewItem(page);
    if (item == nullptr) return FALSE;
    item->type = type_code::kItemClass | item_kind::kSound;
    item->style->mode = 0;
    item->frame.unscaled = item->bounds.unscaled = {0, 0, 0, 0};
    objItemVolume(item) = 0x10000;
    objLinkItem(page, item, kInsertLast, nullptr);
    engine::notices().vwChangeNotice(nullptr, AsObject(page), AsObject(item), kNoticeAdded);
  }
  item->sound = sound;
  // It plays under the whole slide (the BS switch): so the show plays it and
  // the presentation file keeps it as the slide's own sound.
  item->file.soundSwitches[0] = 1;
  item->file.soundSwitches[1] = 0;
  objItemLoop(item) = loop != 0 ? 1 : 0;
  return TRUE;
}
