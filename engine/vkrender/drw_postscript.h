// PostScript around a drawing printed on a PostScript printer: the opening
// block with the prolog file, the closing block, and clip paths.
#pragma once

#include <platform/gdi.h>

// 1 when the text went through the pass-through escape; at most 253
// characters per call.
int drwPassThrough(HDC dc, const char* text);
int drwBeginPostScript(HDC dc);
// The opening block with the prolog file at a path; nothing when the file
// cannot be opened.
int drwBeginPostScriptFrom(HDC dc, const char* prologPath);
void drwEndPostScript(HDC dc);
void drwClipPolygon(HDC dc, const POINT* points, int count, POINT viewportOrigin);
void drwClipPolygons(HDC dc, const POINT* points, const int* counts, int polygons, POINT viewportOrigin);
void drwEndClip(HDC dc);
