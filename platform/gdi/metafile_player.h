// Draws the operations of a metafile into a DC through the public drawing
// calls. Enhanced metafiles play framed: their own mapping is kept aside
// and their device units are scaled into a rectangle of the target DC.
// Windows metafiles play direct: their mapping calls change the target DC.
#pragma once

#include "gdi/metafile_reader.h"

#include <platform/gdi.h>

#include <optional>

namespace platform::gdi {

class Player : public RecordSink, public WmfObjects {
 public:
  // table holds the objects the metafile creates; index_base is the object
  // index that lands in table[0] (1 for Windows metafiles, whose slots the
  // reader numbers from 1).
  Player(HDC target, std::span<HGDIOBJ> table, DWORD index_base);
  ~Player() override;
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Maps the frame (reference-device pixels) onto rect (logical units of
  // the target DC).
  void set_frame(const RECT& frame, const RECT& rect);

  void SetMapMode(int mode) override;
  void SetBkMode(int mode) override { ::SetBkMode(target_, mode); }
  void SetPolyFillMode(int mode) override;
  void SetROP2(int rop2) override { ::SetROP2(target_, rop2); }
  void SetStretchBltMode(int mode) override { ::SetStretchBltMode(target_, mode); }
  void SetTextAlign(UINT align) override { ::SetTextAlign(target_, align); }
  void SetTextColor(COLORREF color) override { ::SetTextColor(target_, color); }
  void SetBkColor(COLORREF color) override { ::SetBkColor(target_, color); }
  void SetWindowOrg(POINT origin) override;
  void SetWindowExt(SIZE extent) override;
  void SetViewportOrg(POINT origin) override;
  void SetViewportExt(SIZE extent) override;
  void SetBrushOrg(POINT origin) override;
  void SaveDC() override;
  void RestoreDC(int level) override;
  void IntersectClipRect(const RECT& rect) override;
  void ExcludeClipRect(const RECT& rect) override;
  void SelectClipRegion(const Region* region, int mode) override;

  void CreatePen(DWORD index, const LOGPEN& pen) override;
  void CreateBrush(DWORD index, const LOGBRUSH& brush) override;
  void CreateDibPatternBrush(DWORD index, const DibData& pattern) override;
  void CreateFont(DWORD index, const LOGFONTA& font) override;
  void CreatePalette(DWORD index, std::span<const PALETTEENTRY> entries) override;
  void SelectObject(DWORD index) override;
  void DeleteObject(DWORD index) override;
  void SelectPalette(DWORD index) override;
  void RealizePalette() override { ::RealizePalette(target_); }

  void MoveTo(POINT p) override;
  void LineTo(POINT p) override;
  void Poly(PolyKind kind, std::span<const POINT> points) override;
  void PolyPolygon(std::span<const POINT> points, std::span<const INT> counts) override;
  void Rectangle(const RECT& rect) override;
  void RoundRect(const RECT& rect, SIZE corner) override;
  void Ellipse(const RECT& rect) override;
  void ArcShape(ArcKind kind, const RECT& rect, POINT start, POINT end) override;
  void SetPixel(POINT p, COLORREF color) override;
  void FillRegion(const Region& region, DWORD brush) override;
  void PaintRegion(const Region& region) override;
  void TextOut(POINT p, UINT options, const RECT* rect, std::string_view text, std::span<const INT> dx) override;
  void PatBlt(const RECT& area, DWORD rop) override;
  void StretchDib(const BlitArea& area, DWORD rop, const DibData& dib) override;
  void SetDibToDevice(const BlitArea& area, UINT start_scan, UINT scan_lines, const DibData& dib) override;
  void PathCall(PathStep step, int mode) override;

  // Windows metafiles: new objects take the first empty slot, and regions
  // are kept in slots as region handles.
  DWORD FirstFreeIndex() const override;
  void CreateRegion(DWORD index, const Region& region) override;
  const Region* RegionAt(DWORD index) const override;

 private:
  HDC mapping_dc() const { return frame_ ? scratch_ : target_; }
  POINT Map(POINT p) const;
  RECT MapRect(const RECT& r) const;
  int ScaleX(int length) const;
  int ScaleY(int length) const;
  HGDIOBJ* Slot(DWORD index) const;
  HGDIOBJ Object(DWORD index) const;
  void Store(DWORD index, HGDIOBJ object);
  HRGN TargetRegion(const Region& region, bool device_units) const;

  HDC target_;
  std::span<HGDIOBJ> table_;
  DWORD index_base_;
  HDC scratch_ = 0;  // holds the metafile's own mapping in framed play
  std::optional<RECT> frame_;
  RECT rect_{};
  std::optional<Region> initial_clip_;
  int base_level_ = 0;  // SaveDC depth of the target when the play began
};

// Deletes the objects a play created. A table's slot may hold the
// metafile's own handle, which is no drawing object and is left alone.
void DeletePlayedObjects(std::span<HGDIOBJ> table);

}  // namespace platform::gdi
