// Painting an OLE item: the object's picture kept in the item's style.
#include <platform/gdi.h>

#include "ole/ole.h"
#include "render/draw_state.h"
#include "render/item_tree.h"
#include "render/paint.h"
#include "render/paint_state.h"
#include "render/patterns.h"
#include "render/picture_paint.h"
#include "render/shape_item.h"

void oleDrawItem(qxItem* item, const RECT* rect) {
  if (item == nullptr) return;
  const RECT r = rect != nullptr ? *rect : item->frame.unscaled;
  if (gfxPaintState().shadowMode) {
    const qxDrawOptions options = gfxItemDrawOptions(item, objItemShow(item));
    gfxDrawShapeItem(r, item_kind::kRectangle, nullptr, 0, item->style, FALSE, &options);
    return;
  }
  qxMediaResource* picture = item->style != nullptr ? item->style->picture : nullptr;
  if (picture != nullptr && gfxDrawPictureResource(picture, r, nullptr) == 0) return;
  // No object server runs here to render a picture of the object: the render
  // fails as it does when the object cannot draw, white, and the editor's
  // placeholder says what the item is.
  FillRect(gfxState().dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  gfxPaintPlaceholder(item, r);
}
