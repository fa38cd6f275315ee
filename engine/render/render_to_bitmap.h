// Items and pages rendered into DIBs and enhanced metafiles: for the
// clipboard, thumbnails and web images, and to turn an item into a picture.
// Transparency is found by painting on white and on black and comparing.
#pragma once

#include <qndul50/dib.h>

#include "model/records.h"

constexpr LONG kLookFrameInset = 0x02;
constexpr LONG kLookDarken = 0x04;
constexpr LONG kLookLighten = 0x08;
constexpr LONG kLookMargin = 0x10;

constexpr LONG kRenderTransparent = 0x01;
constexpr LONG kRenderShortcuts = 0x02;
constexpr LONG kRenderTo24 = 0x04;

struct gfxRenderRequest {
  qxItem** items;
  LONG count;
  LONG lookFlags;
  qxMediaResource* statePicture;
  LONG options;
};

struct gfxPaintParams {
  qxItem** items;
  LONG count;
  POINT offset;  // added to each item's frame to place it in the bitmap
  BOOL stateRectMode;  // every item is painted onto the state rectangle
  RECT stateRect;
  qxMediaResource* statePicture;
  qxPage* page;  // the page a page rendering draws
};

// Paints onto the bitmap DC on a background of white (0xFFFFFF) or black (0).
using gfxPaintCallback = void (*)(HDC dc, const gfxPaintParams* params, COLORREF background);

bxPackedDib gfxRenderToDIB(const RECT& rect, gfxPaintCallback paint, const gfxPaintParams* params, bxPackedDib* mask);
// An 8-bit DIB whose uncovered pixels are transparent (index 0), or the
// painting on white when nothing is uncovered or no mask could be made.
bxPackedDib gfxRenderMasked(const RECT& rect, gfxPaintCallback paint, const gfxPaintParams* params);
bxPackedDib gfxRenderItemsToDIB(const gfxRenderRequest* request);
// The page in a new DIB: the width of `size` with the page's aspect, or the page rectangle's size.
bxPackedDib gfxRenderSlideToDIB(qxPage* page, const RECT* size);
HENHMETAFILE gfxSlideToMetafile(qxPage* page);
HENHMETAFILE gfxItemsToMetafile(qxItem** items, LONG count);

// A button state of the web export: its flags (0x40 pressed, the others look
// flags) and its picture.
struct qxButtonState {
  LONG flags;
  qxMediaResource* picture;
};
constexpr LONG kStatePressed = 0x40;
// The image of the button in state `state` of `states` (states 0 to 2);
// none for state 1 when it looks like state 2.
bxPackedDib gfxRenderButtonState(qxItem* item, LONG state, const qxButtonState states[3]);

constexpr LONG kConvertWarped = 1;
constexpr LONG kConvertOnColour = 2;
constexpr LONG kConvertTransparentColour = 3;
constexpr LONG kConvertAutomatic = 4;
// Turns the item into a picture item; 0, 2100 when rendering or the
// conversion fails, 2200 without a presentation or for an unknown conversion.
LONG gfxRenderItem(qxItem* item, LONG conversion, COLORREF parameter);
// Turns the items, back to front, into one picture that the frontmost of
// them shows over the union of their visible areas; the other items are left
// as they were for the caller to remove. The warped conversion takes one item.
LONG gfxRenderItems(qxItem* const* items, LONG count, LONG conversion, COLORREF parameter);
// The object model's conversions of items into a picture shown in place: mode
// 1 and 4 with a mask from white and black backgrounds, 2 on the solid colour
// `value`, 3 masking the colour `value`; 0 or an engine message (2200 for
// another mode). Several items as for gfxRenderItems.
LONG objConvertItem(qxItem* item, LONG mode, LONG value);
LONG objConvertItems(qxItem* const* items, LONG count, LONG mode, LONG value);
// Makes the item a picture item holding the DIB (and mask) over `area`, or
// over its own visible area without one; TRUE on success. The DIB and mask
// are taken over either way.
BOOL objItemToPicture(qxItem* item, bxPackedDib dib, HBITMAP mask, BOOL invertMask, const RECT* area = nullptr);
