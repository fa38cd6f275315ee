// Painting a whole page into a rectangle of the current DC: the master's
// items the page does not hide, the background, then the page's items.
#include <platform/core.h>
#include <platform/gdi.h>
#include <qndul50/memory.h>

#include <qndul50/dcutil.h>
#include <qndul50/fixed.h>

#include <algorithm>

#include "loader/media_loader.h"
#include "model/model.h"
#include "render/draw_state.h"
#include "render/item_tree.h"
#include "render/paint.h"
#include "render/pen_state.h"
#include "render/rescale.h"
#include "render/scale.h"
#include "render/show_hooks.h"

namespace {

// Points into live data when the page has a presentation, so gfxDrawSlide copies the record before
// it overwrites presentation->scale.
const qxScaleRecord* BaseRecord(const qxPage* page) {
  return page->presentation != nullptr ? &page->presentation->scale : gfxScreenScale();
}

// The page's own setup wins over the presentation's; null when the page has neither.
qxPageSetup* PageSetupOf(const qxPage* page) {
  if (page->pageSetup != nullptr) return page->pageSetup;
  return page->presentation != nullptr ? &page->presentation->pageSetup : nullptr;
}

RECT StoredPageRect(const qxPage* page) {
  const qxPageSetup* setup = PageSetupOf(page);
  return setup != nullptr ? setup->unscaled : RECT{0, 0, 0, 0};
}

// An item counts as inside itself, so the test also holds when item and group are the same.
bool IsInside(const qxItem* item, const qxItem* group) {
  for (const qxItem* p = item; p != nullptr; p = p->parent) {
    if (p == group) return true;
  }
  return false;
}

// The device record mapping the page's unscaled rectangle onto the target;
// with fit both scales become the smaller and the other axis is centred.
qxScaleRecord DeviceRecord(const RECT& source, const RECT& target, LONG dpiX, LONG dpiY, BOOL fit) {
  qxScaleRecord r = gfxMapScaleRecord(source, target, dpiX, dpiY, 0x10000);
  if (!fit || dpiX == 0 || dpiY == 0 || r.scaleX == r.scaleY) return r;
  // The target in inches as 16.16 numbers: 960 pixels at 96 dpi become 655360, which is 10.0. A
  // zero dpi has already returned above, as MulDiv cannot divide by it.
  RECT t{MulDiv(target.left, 65536, dpiX), MulDiv(target.top, 65536, dpiY), MulDiv(target.right, 65536, dpiX),
         MulDiv(target.bottom, 65536, dpiY)};
  const LONG scale = std::min(r.scaleX, r.scaleY);
  if (r.scaleX > scale) {
    const LONG spare = (t.right - t.left) - bxFixMul(source.right - source.left, scale);
    t.left += spare / 2;
    // The odd unit goes to the right edge, so the two cuts add up to the spare: 5 splits into 2
    // and 3.
    t.right -= (spare + 1) / 2;
  } else {
    const LONG spare = (t.bottom - t.top) - bxFixMul(source.bottom - source.top, scale);
    t.top += spare / 2;
    t.bottom -= (spare + 1) / 2;
  }
  r.scaleX = r.scaleY = scale;
  // The origin is in source units and is added before scaling, so source.left lands on t.left
  // after the multiplication. It has to be worked out again because both the scale and the edges
  // have changed.
  r.originX = bxFixDiv(t.left, scale) - source.left;
  r.originY = bxFixDiv(t.top, scale) - source.top;
  return r;
}

bool Accepted(qxItem* item, gfxItemFilter filter, void* data) { return filter == nullptr || filter(item, data) != 0; }

// A picture that covers its area: its media loads and it has a DIB and no mask.
bool OpaqueLoadedPicture(qxMediaResource* resource) {
  if (resource == nullptr || TypeOf(resource) != type_code::kPicture) return false;
  auto* picture = reinterpret_cast<qxPicture*>(resource);
  // A result other than 0 is a failed load. The picture then does not count as opaque, and the
  // page gets white beneath it.
  if (flbLoadMedia(&picture->state, picture->head.presentation, picture) != 0) return false;
  return picture->mask == 0 && picture->dib != 0;
}

}  // namespace

// The page's own background wins over the master's. A page that is its own master has no second
// place to look.
qxItem* gfxPageBackgroundItem(const qxPage* page) {
  if (page == nullptr) return nullptr;
  if (page->background != nullptr) return page->background;
  return page->master != nullptr && page->master != page ? page->master->background : nullptr;
}

// A page item hides the master item it names in masterItem and everything inside that item, so
// replacing a master group hides its members too. The walk covers the page's whole tree, so an
// item nested in a group can also do the hiding.
BOOL gfxMasterItemHidden(const qxItem* masterItem, const qxPage* page) {
  if (masterItem == nullptr || page == nullptr) return FALSE;
  for (const qxItem* item = page->firstItem; item != nullptr; item = objNextItemInTree(item)) {
    if (item->masterItem != nullptr && IsInside(masterItem, item->masterItem)) return TRUE;
  }
  return FALSE;
}

void gfxPaintSlideBackground(qxPage* page) { gfxPaintBackgroundFiltered(page, nullptr, nullptr); }

void gfxPaintBackgroundFiltered(qxPage* page, gfxItemFilter filter, void* filterData) {
  gfxResetDrawState();
  const gfxPaintModes& paint = gfxPaintState();
  if (page == nullptr || paint.print.noBackground) return;
  HDC dc = gfxState().dc;
  const RECT pageRect = StoredPageRect(page);
  // A silhouette is one flat colour over the page, so neither the background item nor the filter
  // plays a part.
  if (paint.silhouetteMode) {
    const HBRUSH brush = CreateSolidBrush(paint.silhouetteColour);
    FillRect(dc, &pageRect, brush);
    DeleteObject(brush);
    return;
  }
  qxItem* background = gfxPageBackgroundItem(page);
  const bool accepted = background != nullptr && Accepted(background, filter, filterData);
  // White goes down first unless the background is taken to cover the page. A missing background,
  // a masked picture, one that fails to load or one the filter rejects all get it. On a printer
  // the paper is left as it is.
  if (!gfxIsPrinterDevice(dc)) {
    qxMediaResource* picture = background != nullptr && background->style != nullptr ? background->style->picture : nullptr;
    const bool covered = background != nullptr && ((accepted && OpaqueLoadedPicture(picture)) || picture == nullptr);
    if (!covered) FillRect(dc, &pageRect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  if (accepted) gfxPaintItem(background);
}

// Without a target the page is painted at its present scale, with no rescaling. With one, the
// items are rescaled to the device, painted and rescaled back, so from the first rescale on each
// path must run through to the end of the function.
void gfxDrawSlide(qxPage* page, const RECT* target, BOOL fit, gfxItemFilter filter, void* filterData,
                  BOOL filterInUse) {
  if (page == nullptr) return;
  // The page's own page rectangle for the duration, so its rescale stays private.
  qxPageSetup* const sharedSetup = page->pageSetup;
  const BYTE sharedKind = page->pageSetupKind;
  const bool ownedCopy = target != nullptr && page->pageSetupKind == 0;
  // Nothing has been changed yet if the copy cannot be made, so this return has nothing to undo.
  if (ownedCopy && !objOwnPageRect(page)) return;
  gfxSetPenState(0, 0, nullptr, 0);
  HDC dc = gfxState().dc;
  qxPresentation* presentation = page->presentation;
  // A copy, not a reference: the final rescale needs the old scale after presentation->scale has
  // been replaced.
  const qxScaleRecord base = *BaseRecord(page);
  qxScaleRecord device = base;
  if (target != nullptr) {
    qxPageSetup* setup = PageSetupOf(page);
    if (setup != nullptr) {
      gfxRescaleScaledRect(setup, &base, &base, FALSE);
      device = DeviceRecord(setup->reference, *target, GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY),
                            fit);
    }
    objRescaleSlideItems(page, &base, &device, FALSE, TRUE);
  }
  gfxResetDrawState();
  const bool raster = gfxIsRasterDevice(dc) != 0;
  shwShowRecord* show = objSlideShow(page);
  int savedDC = 0;
  bool visible = true;
  // A device that is not raster gets a clip to the target, undone by RestoreDC. On a raster device
  // a running show skips the painting when the page rectangle is wholly clipped away, but the
  // restoring steps below still run.
  if (!raster) {
    savedDC = SaveDC(dc);
    if (target != nullptr) IntersectClipRect(dc, target->left, target->top, target->right, target->bottom);
  } else if (show != nullptr && !bxIsMetafileDC(dc)) {
    const RECT pageRect = StoredPageRect(page);
    visible = RectVisible(dc, &pageRect) != 0;
  }
  gfxPaintModes& paint = gfxPaintState();
  const qxScaleRecord previousDocument = paint.documentScale;
  // While painting, presentation->scale is the device's and documentScale keeps the document's.
  // The restore reads documentScale back first and only then puts the earlier value in its place.
  if (target != nullptr && presentation != nullptr) {
    paint.documentScale = presentation->scale;
    presentation->scale = device;
  }
  if (visible) {
    // With filterInUse the background is painted whole and the filter applies to the items alone.
    // Otherwise it is filtered too, and left out when the show paints it itself.
    if (filterInUse) {
      gfxPaintBackgroundFiltered(page, nullptr, nullptr);
    } else if (show == nullptr || !gfxShows().drawing(show)) {
      gfxPaintBackgroundFiltered(page, filter, filterData);
    }
    // A page that is its own master would otherwise have its items painted twice.
    qxPage* master = page->master != page ? page->master : nullptr;
    for (qxItem* item = master != nullptr ? master->firstItem : nullptr; item != nullptr; item = item->next) {
      if (!gfxMasterItemHidden(item, page) && Accepted(item, filter, filterData)) gfxPaintItem(item);
    }
    for (qxItem* item = page->firstItem; item != nullptr; item = item->next) {
      if (Accepted(item, filter, filterData)) gfxPaintItem(item);
    }
  }
  if (target != nullptr && presentation != nullptr) {
    presentation->scale = paint.documentScale;
    paint.documentScale = previousDocument;
  }
  if (savedDC != 0) RestoreDC(dc, savedDC);
  if (target != nullptr) objRescaleSlideItems(page, &device, &base, TRUE, TRUE);
  // Frees the private setup, then puts back the pointer and kind saved before objOwnPageRect
  // changed them.
  if (ownedCopy) {
    bxDisposPtr(page->pageSetup);
    page->pageSetup = sharedSetup;
    page->pageSetupKind = sharedKind;
  }
}
