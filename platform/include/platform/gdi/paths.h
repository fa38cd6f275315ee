// Paths: between BeginPath and EndPath, text, lines and polygons add
// figures to the device context's path instead of drawing; the closed path
// can be flattened into lines, read back, filled with the brush, stroked
// with the pen or made the clip; metafile DCs record each call.
#pragma once

#include <platform/types.h>

#define PT_CLOSEFIGURE 0x01
#define PT_LINETO 0x02
#define PT_BEZIERTO 0x04
#define PT_MOVETO 0x06

// A path call made without the path it needs.
#define ERROR_CAN_NOT_COMPLETE 1003L

extern "C" {

// Discards any earlier path and starts recording.
PLATFORM_API BOOL BeginPath(HDC hdc);
// Ends recording; the path is then closed and ready for use.
PLATFORM_API BOOL EndPath(HDC hdc);
PLATFORM_API BOOL AbortPath(HDC hdc);
// Closes the figure being recorded.
PLATFORM_API BOOL CloseFigure(HDC hdc);
// Turns every Bezier of the closed path into lines.
PLATFORM_API BOOL FlattenPath(HDC hdc);
// The closed path's points (logical coordinates) and types: with size 0 the
// count; -1 when the buffers are too small or there is no closed path.
PLATFORM_API int GetPath(HDC hdc, LPPOINT points, LPBYTE types, int size);
// Fills the closed path with the brush in the polygon fill mode, closing
// open figures, and discards it.
PLATFORM_API BOOL FillPath(HDC hdc);
// Draws the closed path's figures with the pen, and discards it.
PLATFORM_API BOOL StrokePath(HDC hdc);
// Fills, then strokes, the closed path, and discards it.
PLATFORM_API BOOL StrokeAndFillPath(HDC hdc);
// Combines the clip region with the closed path's area (mode as for
// ExtSelectClipRgn, RGN_COPY replacing the clip), and discards the path.
PLATFORM_API BOOL SelectClipPath(HDC hdc, int mode);

}  // extern "C"
