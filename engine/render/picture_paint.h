// Pictures, movie frames and actor frames on whatever device the engine
// draws to, with the size questions painting and layout ask of them.
#pragma once

#include "model/records.h"
#include "render/patterns.h"

// Draws a picture on the current DC by its placement; 0, or the media loader's error.
LONG gfxDrawPictureResource(qxMediaResource* picture, const RECT& rect, const qxDrawOptions* options);
// 1 when the picture's media is loaded for drawing on the DC (a texture
// picture is generated), else 0.
LONG flbMediaForDC(qxMediaResource* picture, HDC dc);
// Draws the picture into the rectangle by its placement, or the given DIB
// standing in for it (a warped copy).
void gfxDrawPictureOrDib(HDC dc, qxMediaResource* picture, void* dib, const RECT& rect, LONG placement);
// Applies the placement mode (1 centred, 5 doubled to cover then centred,
// 2 tiled, else stretched); 0 or the media loader's error.
LONG gfxDrawPictureInRect(HDC dc, qxMediaResource* picture, const RECT& rect, const qxDrawOptions& options);
// Draws the picture's data into one rectangle: metafile, vector drawing,
// masked DIB or DIB. A tile cache keeps the first tile's device image.
struct gfxTileCache;
LONG gfxDrawPictureData(HDC dc, qxMediaResource* picture, const RECT& rect, const qxDrawOptions& options,
                        gfxTileCache* cache);
// The picture's natural size in the presentation's stored units for the
// DC; FALSE when it is not known.
BOOL gfxPictureStoredSize(HDC dc, qxMediaResource* picture, SIZE* out);

// The picture item painter: the style's picture, its name as a label when
// its media cannot be loaded, the placeholder when it has none.
void gfxPaintPictureItem(qxItem* item, const RECT& rect);
void gfxDrawMovieFrame(qxMediaResource* movie, const RECT& rect);
void gfxPaintMovieItem(qxItem* item, const RECT& rect);
void gfxPaintActorItem(qxItem* item, const RECT& rect);
// One frame of an actor fitted into the rectangle (the first without one).
void gfxDrawActor(qxMediaResource* actor, qxMediaInstance* frame, const RECT& rect);
void gfxDrawActorInstance(HDC dc, qxMediaInstance* frame, const RECT& rect);
void gfxActorFrameRect(const qxMediaInstance* frame, const RECT& target, RECT* out);
// The actor's 0-based frame `n`, null past its last; the number of its frames.
qxMediaInstance* gfxNthActorFrame(qxActor* actor, LONG n);
LONG gfxActorFrameCount(const qxActor* actor);
// The 0-based frame an actor of `count` frames at `rate` frames a second
// shows `elapsed` milliseconds after its start; past the end it wraps into
// the loop range (from the 1-based loop frame, 0 the first) or stays on the last.
LONG gfxActorFrameAt(LONG count, LONG rate, LONG loopFrame, BOOL looping, DWORD elapsed);
// Paints the shape of a monochrome mask (black opaque): flags 1 or 2 in the
// drawing state's fill, 4 the other polarity.
void gfxBlitMask(HBITMAP mask, HDC dc, const RECT& dest, const RECT* source, LONG flags, HDC memoryDC);
LONG flbReloadInstanceMedia(qxMediaInstance* frame);
// A 16.16 zoom of the item as drawn into the rectangle; 1.0 when out of range.
LONG gfxItemZoom(const qxItem* item, const RECT& rect);
// 0 unknown, 1 known, 2 taken from the stored rectangle.
LONG objItemNaturalSize(qxMediaResource* picture, RECT* out);
void objItemDisplayRect(qxItem* item, RECT* out);
// The part of the frame the item shows, always written for an item; TRUE
// when its bounds cut it.
BOOL objItemVisibleRect(qxItem* item, RECT* out);
LONG objPictureDepth(const qxMediaResource* picture);
LONG objPictureFormat(const qxMediaResource* picture);
// The media name of a resource (picture, movie, actor), empty for none.
const CHAR* gfxResourceName(const qxMediaResource* resource);
