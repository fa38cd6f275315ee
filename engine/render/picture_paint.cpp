// Pictures, movie frames and actor frames on the current DC.
#include "render/picture_paint.h"

#include <platform/gdi.h>

#include "loader/media_loader.h"
#include "render/draw_state.h"
#include "render/item_tree.h"
#include "render/paint.h"
#include "services/services.h"

const CHAR* gfxResourceName(const qxMediaResource* resource) {
  if (resource == nullptr) return "";
  switch (TypeOf(resource)) {
    case type_code::kPicture: return reinterpret_cast<const qxPicture*>(resource)->name;
    case type_code::kMovie: return reinterpret_cast<const qxMovie*>(resource)->name;
    case type_code::kActor: return reinterpret_cast<const qxActor*>(resource)->name;
    default: return "";
  }
}

LONG gfxDrawPictureResource(qxMediaResource* resource, const RECT& rect, const qxDrawOptions* options) {
  if (resource == nullptr || TypeOf(resource) != type_code::kPicture || gfxPaintState().shadowMode) return 0;
  auto* picture = reinterpret_cast<qxPicture*>(resource);
  if (const LONG error = flbLoadMedia(&picture->state, picture->head.presentation, picture)) return error;
  engine::painting().gfxDrawPictureResource(gfxState().dc, resource, nullptr, rect,
                                            options != nullptr ? options->placement : 0);
  return 0;
}

void gfxPaintPictureItem(qxItem* item, const RECT& rect) {
  qxMediaResource* picture = item->style != nullptr ? item->style->picture : nullptr;
  if (picture == nullptr) {
    gfxPaintPlaceholder(item, rect);
    return;
  }
  const qxDrawOptions options = gfxItemDrawOptions(item, objItemShow(item));
  if (gfxDrawPictureResource(picture, rect, &options) != 0) gfxDrawLabel(gfxResourceName(picture), rect);
  if (item->placeholderKind != 0) gfxPaintPlaceholder(item, rect);
}

void gfxPaintMovieItem(qxItem* item, const RECT& rect) {
  if (item->movie == nullptr) {
    gfxPaintPlaceholder(item, rect);
    return;
  }
  RECT label = rect;
  InflateRect(&label, -1, -1);
  gfxDrawLabel(gfxResourceName(item->movie), label);
}

void gfxPaintActorItem(qxItem* item, const RECT& rect) {
  if (item->actor == nullptr) {
    gfxPaintPlaceholder(item, rect);
    return;
  }
  gfxDrawLabel(gfxResourceName(item->actor), rect);
  if (item->placeholderKind != 0) gfxPaintPlaceholder(item, rect);
}
