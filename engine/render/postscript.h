// PostScript sent to printers through the driver's escapes: the clip paths
// around fills on PostScript printers. Each command answers 1 when sent.
#pragma once

#include "model/records.h"

// Not a raster device and the driver takes the path escapes; the answer is
// kept for the last DC asked (a 0 DC clears it).
BOOL gfxIsPostScriptDC(HDC dc);

BOOL psPassThrough(HDC dc, const char* text, LONG length);
BOOL psGSave(HDC dc);
BOOL psGRestore(HDC dc);
BOOL psNewPath(HDC dc);
// Without the clip flag the path is only ended (drawn with the pen and brush
// on the escape path); with it the path clips, or clips out when exclusive.
BOOL psClipPath(HDC dc, BOOL clip, BOOL exclusive, HBRUSH brush, HPEN pen);
BOOL psBezierPath(HDC dc, const POINT* chain, LONG count);
BOOL psPolygonPath(HDC dc, const POINT* points, LONG count);
