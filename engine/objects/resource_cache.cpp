// #55: the generated texture pictures that nothing uses any more are freed,
// at most once a second.
#include <qnden50/objects.h>

#include <platform/clock.h>

#include "library/module_table.h"
#include "model/model.h"
#include "model/refs.h"
#include "model/upcalls.h"

namespace {

constexpr DWORD kPurgeInterval = 1000;

// The tick count from which the next purge is allowed.
constinit DWORD g_nextPurge = 0;
constinit bool g_purged = false;

bool PurgeAllowed(DWORD now) {
  return !g_purged || static_cast<LONG>(now - g_nextPurge) >= 0;
}

void PurgeTexturePictures(qxPresentation* presentation) {
  RefTargets used;
  objCollectUsedResources(presentation, used);
  for (qxMediaResource* resource = presentation->firstPicture; resource != nullptr;) {
    qxMediaResource* next = resource->next;
    const auto* picture = reinterpret_cast<const qxPicture*>(resource);
    const bool textured = picture->texture != nullptr && TypeOf(picture->texture) == type_code::kPictureExtra &&
                          reinterpret_cast<const qxPictureExtra*>(picture->texture)->kind == kTextureDescription;
    if (textured && used.count(resource) == 0 && !objUndo().refersTo(presentation, resource)) {
      objUnlinkResource(resource);
      objFreeResource(resource);
    }
    resource = next;
  }
}

}  // namespace

extern "C" LONG qxFlushResourceCache(qxObject* object) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr) return qxBadArgument;
  const DWORD type = TypeOf(object);
  if (IsPageType(type)) return qxOK;
  if (type != type_code::kPresentation) return qxWrongType;
  auto* presentation = reinterpret_cast<qxPresentation*>(object);
  // Idle time goes to the pending slide preview first.
  if (objPreviews().idleStep(presentation)) return qxOK;
  const DWORD now = GetTickCount();
  if (!PurgeAllowed(now)) return qxOK;
  PurgeTexturePictures(presentation);
  g_purged = true;
  g_nextPurge = now + kPurgeInterval;
  return qxOK;
}
