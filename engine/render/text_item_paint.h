// Painting an item's text into the current DC: set-up of its text instance
// for the target, scrolling fields with their scroll bar, text kept as a
// picture, and the text engine's drawing passes.
#pragma once

#include "model/records.h"

// The engine's colour mode: 0 normal, 1 black, 2 white.
LONG gfxSetTextColourMode(LONG mode);

// The status of the text engine's last call, or of the picture painter.
LONG objPaintItemText(const RECT& rect, qxItem* item);
// The text instance that shows the item's text, set up and laid out as the
// painter lays it out; null without text.
qxObject* objLayoutItemText(qxItem* item);
// Lays the item's text out (flags: 2 in its frame, 1 in the rectangle, else
// 8192 x 8192; 8 moves the result to the origin); TRUE when not empty.
BOOL objMeasureItemText(qxItem* item, qxObject* instance, RECT* rect, LONG flags);
void gfxDrawScrollBar(HDC dc, const RECT& rect, BOOL active);
// Text kept as a picture: loaded on demand and fitted to the device; a
// one-colour picture shows only the pixels of the text's colour; colour
// modes 1 and 2 draw it black or white; printers fill its transparent parts
// with the page's background. 0 or the media loader's error.
LONG objPaintTextPicture(qxItem* item, qxMediaResource* picture, const RECT& rect);
