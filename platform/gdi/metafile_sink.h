// The operations a metafile is made of, independent of its byte format.
// Writers turn them into enhanced or Windows records, readers turn records
// back into them, and the player draws them: so one reader and one writer
// per format cover recording, playing and converting.
#pragma once

#include "gdi/region.h"

#include <platform/gdi/metafile.h>
#include <platform/gdi/region.h>
#include <platform/gdi/text.h>

#include <span>
#include <string_view>
#include <vector>

namespace platform::gdi {

enum class PolyKind { Polyline, PolylineTo, Polygon, PolyBezier, PolyBezierTo };
enum class ArcKind { Arc, ArcTo, Chord, Pie };
// The path calls, each one record of the enhanced format.
enum class PathStep { Begin, End, Abort, CloseFigure, Flatten, Fill, Stroke, StrokeAndFill, SelectClip };

// A device-independent bitmap as records carry it: the header with its
// colour table (or masks), and the pixel bytes.
struct DibData {
  std::vector<uint8_t> info;
  std::vector<uint8_t> bits;
  UINT usage = DIB_RGB_COLORS;
};

struct BlitArea {
  int x = 0, y = 0, width = 0, height = 0;                       // destination, logical
  int source_x = 0, source_y = 0, source_width = 0, source_height = 0;  // DIB pixels
};

// Object indexes follow the enhanced format: 1 and up for objects the
// metafile creates (0 is the metafile itself), ENHMETA_STOCK_OBJECT | id
// for stock objects.
class RecordSink {
 public:
  virtual ~RecordSink() = default;

  virtual void SetMapMode(int mode) = 0;
  virtual void SetBkMode(int mode) = 0;
  virtual void SetPolyFillMode(int mode) = 0;
  virtual void SetROP2(int rop2) = 0;
  virtual void SetStretchBltMode(int mode) = 0;
  virtual void SetTextAlign(UINT align) = 0;
  virtual void SetTextColor(COLORREF color) = 0;
  virtual void SetBkColor(COLORREF color) = 0;
  virtual void SetWindowOrg(POINT origin) = 0;
  virtual void SetWindowExt(SIZE extent) = 0;
  virtual void SetViewportOrg(POINT origin) = 0;
  virtual void SetViewportExt(SIZE extent) = 0;
  virtual void SetBrushOrg(POINT origin) = 0;
  virtual void SaveDC() = 0;
  virtual void RestoreDC(int level) = 0;
  virtual void IntersectClipRect(const RECT& rect) = 0;
  virtual void ExcludeClipRect(const RECT& rect) = 0;
  // The region is in device units; null with RGN_COPY removes the clip.
  virtual void SelectClipRegion(const Region* region, int mode) = 0;

  virtual void CreatePen(DWORD index, const LOGPEN& pen) = 0;
  virtual void CreateBrush(DWORD index, const LOGBRUSH& brush) = 0;
  virtual void CreateDibPatternBrush(DWORD index, const DibData& pattern) = 0;
  virtual void CreateFont(DWORD index, const LOGFONTA& font) = 0;
  virtual void CreatePalette(DWORD index, std::span<const PALETTEENTRY> entries) = 0;
  virtual void SelectObject(DWORD index) = 0;
  virtual void DeleteObject(DWORD index) = 0;
  virtual void SelectPalette(DWORD index) = 0;
  virtual void RealizePalette() = 0;

  virtual void MoveTo(POINT p) = 0;
  virtual void LineTo(POINT p) = 0;
  virtual void Poly(PolyKind kind, std::span<const POINT> points) = 0;
  virtual void PolyPolygon(std::span<const POINT> points, std::span<const INT> counts) = 0;
  virtual void Rectangle(const RECT& rect) = 0;
  virtual void RoundRect(const RECT& rect, SIZE corner) = 0;
  virtual void Ellipse(const RECT& rect) = 0;
  virtual void ArcShape(ArcKind kind, const RECT& rect, POINT start, POINT end) = 0;
  virtual void SetPixel(POINT p, COLORREF color) = 0;
  // Regions of the painting calls are in logical units.
  virtual void FillRegion(const Region& region, DWORD brush) = 0;
  virtual void PaintRegion(const Region& region) = 0;
  virtual void TextOut(POINT p, UINT options, const RECT* rect, std::string_view text, std::span<const INT> dx) = 0;
  virtual void PatBlt(const RECT& area, DWORD rop) = 0;  // area: x, y, width, height
  virtual void StretchDib(const BlitArea& area, DWORD rop, const DibData& dib) = 0;
  virtual void SetDibToDevice(const BlitArea& area, UINT start_scan, UINT scan_lines, const DibData& dib) = 0;
  // mode is the clip combination of SelectClip, 0 for the other steps.
  virtual void PathCall(PathStep step, int mode) = 0;
};

// Stock objects of a DC: the id GetStockObject takes, or -1.
int StockIdOf(HGDIOBJ object);

}  // namespace platform::gdi
