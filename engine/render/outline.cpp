#include "render/outline.h"

#include <qndul50/memory.h>

#include "model/records.h"

namespace {

qxOutlinePoint* NewPoints(LONG n) {
  return static_cast<qxOutlinePoint*>(bxNewArrayPtrN(sizeof(qxOutlinePoint), n > 0 ? n : 1));
}

}  // namespace

extern "C" qxShapeOutline* gfxNewOutline(LONG n) {
  if (n < 0 || n > 0xFFFF) return nullptr;
  auto* outline = static_cast<qxShapeOutline*>(bxNewPtrN(sizeof(qxShapeOutline)));
  if (outline == nullptr) return nullptr;
  outline->type = static_cast<WORD>(type_code::kShapeOutline);
  outline->shadowBounds.left = kOutlineUnset;
  outline->points = NewPoints(n);
  if (outline->points == nullptr) {
    bxDisposPtr(outline);
    return nullptr;
  }
  return outline;
}

extern "C" qxShapeOutline* gfxNewOutline3(LONG n) {
  qxShapeOutline* outline = gfxNewOutline(n);
  if (outline == nullptr) return nullptr;
  outline->shadowPoints = NewPoints(n);
  outline->unscaledPoints = NewPoints(n);
  if (outline->shadowPoints == nullptr || outline->unscaledPoints == nullptr) {
    gfxFreeOutline(outline);
    return nullptr;
  }
  return outline;
}

extern "C" void gfxFreeOutline(qxShapeOutline* outline) {
  if (outline == nullptr) return;
  bxDisposPtr(outline->points);
  bxDisposPtr(outline->shadowPoints);
  bxDisposPtr(outline->unscaledPoints);
  bxDisposPtr(outline);
}
