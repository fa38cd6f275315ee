// Lines, curves and filled shapes drawn with the DC's pen and brush, in
// logical coordinates. Filled areas leave out their right and bottom edges;
// a line leaves out its last pixel.
#pragma once

#include <platform/gdi/records.h>

typedef float FLOAT;

// Arc directions.
#define AD_COUNTERCLOCKWISE 1
#define AD_CLOCKWISE 2

extern "C" {

PLATFORM_API BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous);
PLATFORM_API BOOL GetCurrentPositionEx(HDC hdc, LPPOINT position);
// Draws from the current position to x, y and moves there.
PLATFORM_API BOOL LineTo(HDC hdc, int x, int y);
PLATFORM_API BOOL Polyline(HDC hdc, const POINT* points, int count);
// Calls proc with each point a one-pixel line from the first point to the
// second would paint (the end point left out, as LineTo does).
PLATFORM_API BOOL LineDDA(int x1, int y1, int x2, int y2, LINEDDAPROC proc, LPARAM data);
PLATFORM_API BOOL PolylineTo(HDC hdc, const POINT* points, DWORD count);
PLATFORM_API BOOL PolyPolyline(HDC hdc, const POINT* points, const DWORD* counts, DWORD polylines);

// Filled with the brush by the polygon fill mode, outlined with the pen.
PLATFORM_API BOOL Polygon(HDC hdc, const POINT* points, int count);
PLATFORM_API BOOL PolyPolygon(HDC hdc, const POINT* points, const INT* counts, int polygons);
PLATFORM_API int SetPolyFillMode(HDC hdc, int mode);
PLATFORM_API int GetPolyFillMode(HDC hdc);

// Figures in a bounding rectangle: the pen's outline lies inside it (for
// PS_INSIDEFRAME pens wider than a pixel too) and the brush fills within.
PLATFORM_API BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
PLATFORM_API BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int ellipse_width, int ellipse_height);
PLATFORM_API BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);

// Elliptic arcs from the radial through (x1, y1) to the radial through
// (x2, y2), in the DC's arc direction.
PLATFORM_API BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
PLATFORM_API BOOL ArcTo(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
PLATFORM_API BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
PLATFORM_API BOOL Chord(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
// A line from the current position to the start of a circular arc (angles
// in degrees, counter-clockwise from the x axis), then the arc.
PLATFORM_API BOOL AngleArc(HDC hdc, int x, int y, DWORD radius, FLOAT start_angle, FLOAT sweep_angle);
PLATFORM_API int SetArcDirection(HDC hdc, int direction);
PLATFORM_API int GetArcDirection(HDC hdc);

// Cubic Béziers: a start point and three points per curve (PolyBezierTo
// starts at the current position and moves to the last point).
PLATFORM_API BOOL PolyBezier(HDC hdc, const POINT* points, DWORD count);
PLATFORM_API BOOL PolyBezierTo(HDC hdc, const POINT* points, DWORD count);

// Rectangles painted with a brush regardless of the DC's raster operation.
PLATFORM_API int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
// Fills the 4-connected area around the point with the DC's brush: up to
// the border colour (FLOODFILLBORDER) or where the surface has the colour
// (FLOODFILLSURFACE). FALSE when the point is outside or does not qualify,
// and on metafile DCs.
#define FLOODFILLBORDER 0
#define FLOODFILLSURFACE 1
PLATFORM_API BOOL ExtFloodFill(HDC hdc, int x, int y, COLORREF color, UINT type);
PLATFORM_API BOOL FloodFill(HDC hdc, int x, int y, COLORREF color);
// A one-unit border inside the rectangle.
PLATFORM_API int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
PLATFORM_API BOOL InvertRect(HDC hdc, const RECT* rect);

}  // extern "C"
