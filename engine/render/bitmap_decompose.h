// Pictures drawn as solid rectangles for devices that cannot draw through a
// mask: the source is cut into quarters until each piece is one colour or
// transparent. Beside it: fitting a rectangle's proportions into another and
// the scratch region through which rectangles are added to a region.
#pragma once

#include <platform/gdi.h>

#include "model/records.h"

// Called for each uniform piece with the piece in source and in target
// pixels and the address of its colour's blue, green and red bytes.
using gfxQuadPainter = void (*)(void* client, HDC dc, const RECT* source, const RECT* target, const BYTE* colour);

// 1 done; 0 when the mask is not a 1-bit bitmap, memory runs out, or a quit
// or cancel message arrives while the queue is pumped every 2048 steps.
LONG gfxDrawDibQuadTree(HDC dc, LONG left, LONG top, LONG width, LONG height, LONG sourceLeft, LONG sourceTop,
                        LONG sourceWidth, LONG sourceHeight, const void* bits, const BITMAPINFO* header,
                        COLORREF transparency, HBITMAP mask, gfxQuadPainter painter, void* client);

// The source's proportions in the target, centred on it; shrink only keeps a
// source that is smaller both ways at its size.
void gfxFitRectInRect(const RECT* source, const RECT* target, BOOL shrinkOnly, RECT* out);
// ORs a non-empty rectangle into the region; a 0 region frees the scratch
// region. TRUE when the region was combined.
BOOL gfxAddRectToRegion(const RECT* rect, HRGN region);
