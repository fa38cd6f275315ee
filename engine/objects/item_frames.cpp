/*
 * Converts between stored page coordinates and 16.16 inches, in both directions, at the scale of
 * the page's presentation. ScaleOf picks that scale for all conversions and falls back to the
 * screen scale without a page or presentation.
 */
#include "objects/item_frames.h"

#include "model/engine_state.h"
#include "render/scale.h"
#include "render/rescale.h"

namespace {

qxScaleRecord ScaleOf(const qxPage* page) {
  const qxPresentation* p = page != nullptr ? page->presentation : nullptr;
  return p != nullptr ? p->scale : engScreenScale();
}

}  // namespace

RECT objPageRectInches(const qxPage* page, const RECT& stored) {
  const qxScaleRecord scale = ScaleOf(page);
  // Each coordinate is narrowed to 16 bits before conversion, so stored values must lie within
  // -32768 to 32767.
  return {gfxCoordToUnits(static_cast<SHORT>(stored.left), &scale, kAxisPositionX),
          gfxCoordToUnits(static_cast<SHORT>(stored.top), &scale, kAxisPositionY),
          gfxCoordToUnits(static_cast<SHORT>(stored.right), &scale, kAxisPositionX),
          gfxCoordToUnits(static_cast<SHORT>(stored.bottom), &scale, kAxisPositionY)};
}

RECT objPageExtentInches(const qxPage* page) {
  const qxPageSetup* setup =
      page != nullptr && page->pageSetup != nullptr ? page->pageSetup : &engState().defaultPageSetup;
  return objPageRectInches(page, setup->unscaled);
}

void objPlaceItemInches(qxItem* item, const RECT& frame, const qxPage* page) {
  const qxScaleRecord scale = ScaleOf(page);
  // The stored rectangles are made from the exact values, which the rescale
  // keeps while it brings the item's other measures to the page's scale.
  gfxSetScaledRectUnits(&item->frame, frame, &scale);
  // Copied before the rescale, so bounds and frame enter it with the same values.
  item->bounds = item->frame;
  objRescaleItemTo(item, gfxReferenceScale(), &scale, FALSE, FALSE);
}
