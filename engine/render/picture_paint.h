// Pictures, movie frames and actor frames on whatever device the engine
// draws to, with the size questions painting and layout ask of them.
#pragma once

#include "model/records.h"
#include "render/patterns.h"

// Draws a picture on the current DC by its placement; 0, or the media loader's error.
LONG gfxDrawPictureResource(qxMediaResource* picture, const RECT& rect, const qxDrawOptions* options);
void gfxPaintMovieItem(qxItem* item, const RECT& rect);
void gfxPaintActorItem(qxItem* item, const RECT& rect);
// The media name of a resource (picture, movie, actor), empty for none.
const CHAR* gfxResourceName(const qxMediaResource* resource);
// The picture item painter: the style's picture, its name as a label when
// its media cannot be loaded, the placeholder when it has none.
void gfxPaintPictureItem(qxItem* item, const RECT& rect);
