// Colour swatches painted by the engine, so that colour codes show as they
// do on slides.
#pragma once

#include <platform/types.h>
#include <platform/gdi.h>

// A solid rectangle of the colour (red, green, blue, colour code) with no
// border or shadow; the engine's status.
LONG DrawShapePreview(HDC dc, const RECT* rect, DWORD color);
