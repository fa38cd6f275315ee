// What a metafile DC does with the drawing calls made on it: each call is
// written as records instead of drawn. Drawing calls return through the
// recorder; state calls are recorded and then also change the DC, so that
// the DC answers queries (current position, colours, mapping) as usual.
#pragma once

#include "gdi/dc.h"
#include "gdi/emf_writer.h"

#include <map>
#include <memory>

namespace platform::gdi {

class MetafileRecorder;
// The recorder of a metafile DC; null for every other DC.
MetafileRecorder* RecorderOf(HDC hdc);

class MetafileRecorder {
 public:
  // An enhanced recorder writes EmfWriter records; a Windows one writes
  // Windows-metafile records through the given sink.
  MetafileRecorder(std::unique_ptr<RecordSink> sink, EmfWriter* emf);
  ~MetafileRecorder();
  RecordSink& sink() { return *sink_; }
  // Bounds of everything drawn, in device units; empty when nothing was.
  std::optional<RECT> bounds() const { return bounds_; }
  std::string file;  // written at close when not empty
  // The header fields known at creation; a frame of none is taken from
  // the bounds at close.
  EmfPlacement placement;
  bool has_frame = false;

  // Drawing calls.
  BOOL LineTo(HDC hdc, int x, int y);
  BOOL Poly(HDC hdc, PolyKind kind, const POINT* points, int count);
  BOOL PolyPolygon(HDC hdc, const POINT* points, const INT* counts, int polygons);
  BOOL Rectangle(HDC hdc, const RECT& rect);
  BOOL RoundRect(HDC hdc, const RECT& rect, int width, int height);
  BOOL Ellipse(HDC hdc, const RECT& rect);
  BOOL ArcShape(HDC hdc, ArcKind kind, const RECT& rect, POINT start, POINT end);
  int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
  int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
  BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush);
  BOOL PaintRgn(HDC hdc, HRGN region);
  BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                  const INT* dx);
  BOOL Blt(HDC hdc, const RECT& dest, HDC source, const RECT& source_rect, DWORD rop);
  BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
  int StretchDIBits(HDC hdc, const BlitArea& area, const void* bits, const BITMAPINFO* info, UINT usage,
                    DWORD rop);
  int SetDIBitsToDevice(HDC hdc, const BlitArea& area, UINT start_scan, UINT scan_lines, const void* bits,
                        const BITMAPINFO* info, UINT usage);
  COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);

  // State calls: recorded; the caller then changes the DC as usual.
  void MoveTo(int x, int y) { sink_->MoveTo(POINT{x, y}); }
  void PathCall(PathStep step, int mode = 0) { sink_->PathCall(step, mode); }
  void SelectObject(HGDIOBJ object);
  void SelectPalette(HPALETTE palette);
  void SelectClipRgn(HRGN region, int mode);

 private:
  DWORD IndexOf(HGDIOBJ object);
  void Touch(DeviceContext& dc, std::span<const POINT> logical, int pad = 0);
  void TouchDevice(RECT device);

  struct Recorded {
    DWORD index;
    std::vector<uint8_t> description;
  };
  std::unique_ptr<RecordSink> sink_;
  EmfWriter* emf_;
  std::map<HGDIOBJ, Recorded> objects_;
  std::vector<bool> used_{true};  // index 0 is the metafile itself
  std::optional<RECT> bounds_;
};

// A metafile DC: a DC without a surface whose calls go to the recorder;
// type is OBJ_ENHMETADC or OBJ_METADC.
HDC NewMetafileDc(HDC reference, DWORD type, std::shared_ptr<MetafileRecorder> recorder);

// A packed DIB of a surface's area: 8 bits with its table for palette
// surfaces, 32 bits for the others.
DibData DibOfSurface(const Surface& surface, const RECT& area);

}  // namespace platform::gdi
