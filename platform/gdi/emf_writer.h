// Writes the operations of a metafile as enhanced-metafile records.
#pragma once

#include "gdi/metafile_bytes.h"
#include "gdi/metafile_sink.h"

#include <string>

namespace platform::gdi {

// The two rectangles and the two sizes describe the picture and the device it was measured on;
// finish takes them only at the end, so they may be worked out after all the records are written.
struct EmfPlacement {
  // Inclusive edges make the width right - left + 1, so the default 0 to -1 spans 0 pixels, while
  // {0, 0, 0, 0} would already cover one.
  RECT bounds{0, 0, -1, -1};  // reference-device pixels, inclusive
  RECT frame{0, 0, -1, -1};   // .01 mm, inclusive
  SIZE device{0, 0};          // reference device in pixels
  SIZE millimeters{0, 0};     // and in millimetres
  // The string's own length counts, not the first zero, so a value with several parts has to be
  // built with an explicit length.
  std::string description;    // ANSI; embedded zeros separate its parts
};

// Overrides whose record holds one number, two numbers or a rectangle just forward to Value, Pair
// or RectRecord with the record type. Bounds are state rather than an argument, so
// set_record_bounds has to come before the drawing call it describes.
class EmfWriter : public RecordSink {
 public:
  EmfWriter();
  // Device bounds written into the next drawing records.
  void set_record_bounds(const RECT& bounds) { record_bounds_ = bounds; }
  // The whole metafile: header, the records so far, the end record.
  std::vector<uint8_t> finish(const EmfPlacement& placement);

  void SetMapMode(int mode) override { Value(EMR_SETMAPMODE, mode); }
  void SetBkMode(int mode) override { Value(EMR_SETBKMODE, mode); }
  void SetPolyFillMode(int mode) override { Value(EMR_SETPOLYFILLMODE, mode); }
  void SetROP2(int rop2) override { Value(EMR_SETROP2, rop2); }
  void SetStretchBltMode(int mode) override { Value(EMR_SETSTRETCHBLTMODE, mode); }
  void SetTextAlign(UINT align) override { Value(EMR_SETTEXTALIGN, align); }
  void SetTextColor(COLORREF color) override { Value(EMR_SETTEXTCOLOR, color); }
  void SetBkColor(COLORREF color) override { Value(EMR_SETBKCOLOR, color); }
  void SetWindowOrg(POINT p) override { Pair(EMR_SETWINDOWORGEX, p.x, p.y); }
  void SetWindowExt(SIZE s) override { Pair(EMR_SETWINDOWEXTEX, s.cx, s.cy); }
  void SetViewportOrg(POINT p) override { Pair(EMR_SETVIEWPORTORGEX, p.x, p.y); }
  void SetViewportExt(SIZE s) override { Pair(EMR_SETVIEWPORTEXTEX, s.cx, s.cy); }
  void SetBrushOrg(POINT p) override { Pair(EMR_SETBRUSHORGEX, p.x, p.y); }
  void SaveDC() override;
  // A relative level is negative and turns into a DWORD modulo 2^32: -1 is written as 0xFFFFFFFF,
  // the same 32 bits a reader takes back as a signed -1.
  void RestoreDC(int level) override { Value(EMR_RESTOREDC, level); }
  void IntersectClipRect(const RECT& rect) override { RectRecord(EMR_INTERSECTCLIPRECT, rect); }
  void ExcludeClipRect(const RECT& rect) override { RectRecord(EMR_EXCLUDECLIPRECT, rect); }
  // Taken by pointer, unlike in FillRegion and PaintRegion, so the signature admits a call without
  // a region.
  void SelectClipRegion(const Region* region, int mode) override;

  void CreatePen(DWORD index, const LOGPEN& pen) override;
  void CreateBrush(DWORD index, const LOGBRUSH& brush) override;
  void CreateDibPatternBrush(DWORD index, const DibData& pattern) override;
  void CreateFont(DWORD index, const LOGFONTA& font) override;
  void CreatePalette(DWORD index, std::span<const PALETTEENTRY> entries) override;
  // The index is written as given. In this format a stock object is named by the
  // ENHMETA_STOCK_OBJECT bit and not by a created index.
  void SelectObject(DWORD index) override { Value(EMR_SELECTOBJECT, index); }
  void DeleteObject(DWORD index) override { Value(EMR_DELETEOBJECT, index); }
  void SelectPalette(DWORD index) override { Value(EMR_SELECTPALETTE, index); }
  void RealizePalette() override;

  void MoveTo(POINT p) override { Pair(EMR_MOVETOEX, p.x, p.y); }
  void LineTo(POINT p) override { Pair(EMR_LINETO, p.x, p.y); }
  void Poly(PolyKind kind, std::span<const POINT> points) override;
  void PolyPolygon(std::span<const POINT> points, std::span<const INT> counts) override;
  void Rectangle(const RECT& rect) override { RectRecord(EMR_RECTANGLE, rect); }
  void RoundRect(const RECT& rect, SIZE corner) override;
  void Ellipse(const RECT& rect) override { RectRecord(EMR_ELLIPSE, rect); }
  void ArcShape(ArcKind kind, const RECT& rect, POINT start, POINT end) override;
  void SetPixel(POINT p, COLORREF color) override;
  void FillRegion(const Region& region, DWORD brush) override;
  void PaintRegion(const Region& region) override;
  void TextOut(POINT p, UINT options, const RECT* rect, std::string_view text, std::span<const INT> dx) override;
  void PatBlt(const RECT& area, DWORD rop) override;
  void StretchDib(const BlitArea& area, DWORD rop, const DibData& dib) override;
  void SetDibToDevice(const BlitArea& area, UINT start_scan, UINT scan_lines, const DibData& dib) override;
  void PathCall(PathStep step, int mode) override;

 private:
  // What Begin returns is what End takes, so the two belong in pairs around the fields of one
  // record.
  size_t Begin(DWORD type);
  void End(size_t start);
  void Value(DWORD type, DWORD value);
  void Pair(DWORD type, LONG a, LONG b);
  void RectRecord(DWORD type, const RECT& rect);
  void NoteIndex(DWORD index);

  ByteWriter out_;
  DWORD records_ = 0;
  // Starts at 1 because entry 0 of an enhanced metafile's handle table stands for the metafile
  // itself.
  DWORD handles_ = 1;
  RECT record_bounds_{0, 0, -1, -1};
};

// The region data block of the region records: header and rectangles.
void WriteRegionData(ByteWriter& out, const Region& region);

}  // namespace platform::gdi
