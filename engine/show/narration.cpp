// The end of a narration: the recording becomes a sound resource of the
// presentation, named "Sound", "Sound2", ..., played by a new sound item on
// the slide from where the recording started to where it ended.
#include <cstring>

#include "model/model.h"
#include "model/page_sound.h"
#include "model/upcalls.h"
#include "services/services.h"
#include "show/slide_sounds.h"
#include "show/voices.h"
#include "sndport/sndport.h"
#include "views/notice_sink.h"

namespace {

qxObject* AsObject(void* record) { return static_cast<qxObject*>(record); }

}  // namespace

BOOL shwFinishNarration(qxPage* slide, LONG start) {
  sndObject* object = sndStopRecording(sndEngineTemplate());
  if (object == nullptr) return FALSE;
  qxPresentation* presentation = slide != nullptr ? slide->presentation : nullptr;
  auto* sound = presentation != nullptr ? reinterpret_cast<qxSound*>(objNewResource(type_code::kSound)) : nullptr;
  qxItem* item = sound != nullptr ? objNewItem(slide) : nullptr;
  if (item == nullptr) {
    if (sound != nullptr) objFreeResource(&sound->head);
    sndReleaseSound(object);
    return FALSE;
  }
  const std::string name = shwNarrationName(presentation);
  std::strncpy(sound->name, name.c_str(), sizeof sound->name - 1);
  std::strncpy(object->name, name.c_str(), sizeof object->name - 1);
  sound->nameKept = 1;  // the name is already the presentation's next free one
  sound->recorded = 1;
  sound->port = object;
  sound->deviceKind = object->format.deviceKind;
  objAddResource(presentation, &sound->head);
  const LONG end = shwNarrationEnd(start, object->format.length, object->format.unitsPerSecond, slide->duration);
  item->type = (item->type & ~0xFFu) | item_kind::kSound;
  item->page = slide;
  item->sound = &sound->head;
  item->file.volume = kItemFullVolume;
  item->entry.start = item->entry.end = static_cast<WORD>(start);
  item->exit.start = item->exit.end = static_cast<WORD>(end);
  objLinkItem(slide, item, kInsertLast, nullptr);
  engine::notices().vwChangeNotice(nullptr, AsObject(presentation), AsObject(sound), kNoticeAdded);
  engine::notices().vwChangeNotice(nullptr, AsObject(slide), AsObject(item), kNoticeAdded);
  return TRUE;
}
