#include "render/outline.h"

#include <qndul50/memory.h>

#include "render/scale.h"

namespace {

qxShapeOutline* NewOutline(LONG n, bool withCopies) {
  if (n <= 0) return nullptr;
  auto* outline = static_cast<qxShapeOutline*>(bxNewPtrN(sizeof(qxShapeOutline)));
  if (outline == nullptr) return nullptr;
  outline->type = type_code::kShapeOutline;
  outline->shadowBounds.left = kUnsetShadow;
  outline->points = static_cast<POINT*>(bxNewArrayPtrN(sizeof(POINT), n));
  if (withCopies && outline->points != nullptr) {
    outline->shadow = static_cast<POINT*>(bxNewArrayPtrN(sizeof(POINT), n));
    outline->unscaled = static_cast<POINT*>(bxNewArrayPtrN(sizeof(POINT), n));
  }
  if (outline->points == nullptr || (withCopies && (outline->shadow == nullptr || outline->unscaled == nullptr))) {
    gfxFreeOutline(outline);
    return nullptr;
  }
  return outline;
}

}  // namespace

qxShapeOutline* gfxNewOutline(LONG n) { return NewOutline(n, false); }

qxShapeOutline* gfxNewOutline3(LONG n) { return NewOutline(n, true); }

void gfxFreeOutline(qxShapeOutline* outline) {
  if (outline == nullptr) return;
  bxDisposPtr(outline->points);
  bxDisposPtr(outline->shadow);
  bxDisposPtr(outline->unscaled);
  bxDisposPtr(outline);
}

LONG gfxOutlineCapacity(const qxShapeOutline* outline) {
  return outline == nullptr ? 0 : bxSizePtr(outline->points) / static_cast<LONG>(sizeof(POINT));
}
