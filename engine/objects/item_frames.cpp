#include "objects/item_frames.h"

#include "model/engine_state.h"
#include "render/scale.h"
#include "services/services.h"

namespace {

LONG Low16(LONG v) { return static_cast<SHORT>(v); }

qxScaleRecord ScaleOf(const qxPage* page) {
  const qxPresentation* p = page != nullptr ? page->presentation : nullptr;
  return p != nullptr ? p->scale : engScreenScale();
}

}  // namespace

RECT objPageExtentInches(const qxPage* page) {
  const qxPageSetup* setup =
      page != nullptr && page->pageSetup != nullptr ? page->pageSetup : &engState().defaultPageSetup;
  const qxScaleRecord scale = ScaleOf(page);
  const RECT& r = setup->unscaled;
  return {gfxCoordToUnits(static_cast<SHORT>(r.left), &scale, kAxisPositionX),
          gfxCoordToUnits(static_cast<SHORT>(r.top), &scale, kAxisPositionY),
          gfxCoordToUnits(static_cast<SHORT>(r.right), &scale, kAxisPositionX),
          gfxCoordToUnits(static_cast<SHORT>(r.bottom), &scale, kAxisPositionY)};
}

void objPlaceItemInches(qxItem* item, const RECT& frame, const qxPage* page) {
  const qxScaleRecord scale = ScaleOf(page);
  const RECT stored{Low16(gfxUnitsToCoord(frame.left, &scale, kAxisPositionX)),
                    Low16(gfxUnitsToCoord(frame.top, &scale, kAxisPositionY)),
                    Low16(gfxUnitsToCoord(frame.right, &scale, kAxisPositionX)),
                    Low16(gfxUnitsToCoord(frame.bottom, &scale, kAxisPositionY))};
  // The stored rectangles are made from the exact values, which the rescale
  // keeps while it brings the item's other measures to the page's scale.
  item->frame = item->bounds = {stored, stored, frame};
  engine::rendering().objRescaleItemTo(item, gfxReferenceScale(), &scale);
}
