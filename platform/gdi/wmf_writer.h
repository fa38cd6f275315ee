// Writes the operations of a metafile as Windows-metafile records: 16-bit
// coordinates, parameters in the format's reversed order, and objects that
// land in the lowest free slot of the player's table.
#pragma once

#include "gdi/metafile_bytes.h"
#include "gdi/metafile_sink.h"

#include <initializer_list>
#include <map>
#include <optional>

namespace platform::gdi {

class WmfWriter : public RecordSink {
 public:
  // A disk metafile says so in its header; the records are the same.
  explicit WmfWriter(bool on_disk = false) : on_disk_(on_disk) {}
  // The whole metafile: header, the records so far, the end record.
  std::vector<uint8_t> finish();

  void SetMapMode(int mode) override { Words(META_SETMAPMODE, {mode}); }
  void SetBkMode(int mode) override { Words(META_SETBKMODE, {mode}); }
  void SetPolyFillMode(int mode) override { Words(META_SETPOLYFILLMODE, {mode}); }
  void SetROP2(int rop2) override { Words(META_SETROP2, {rop2}); }
  void SetStretchBltMode(int mode) override { Words(META_SETSTRETCHBLTMODE, {mode}); }
  void SetTextAlign(UINT align) override { Words(META_SETTEXTALIGN, {static_cast<int>(align)}); }
  void SetTextColor(COLORREF color) override { Color(META_SETTEXTCOLOR, color); }
  void SetBkColor(COLORREF color) override { Color(META_SETBKCOLOR, color); }
  void SetWindowOrg(POINT p) override { Words(META_SETWINDOWORG, {p.y, p.x}); }
  void SetWindowExt(SIZE s) override { Words(META_SETWINDOWEXT, {s.cy, s.cx}); }
  void SetViewportOrg(POINT p) override { Words(META_SETVIEWPORTORG, {p.y, p.x}); }
  void SetViewportExt(SIZE s) override { Words(META_SETVIEWPORTEXT, {s.cy, s.cx}); }
  // The format has no brush origin record.
  void SetBrushOrg(POINT) override {}
  void SaveDC() override { Words(META_SAVEDC, {}); }
  void RestoreDC(int level) override { Words(META_RESTOREDC, {level}); }
  void IntersectClipRect(const RECT& r) override { Words(META_INTERSECTCLIPRECT, {r.bottom, r.right, r.top, r.left}); }
  void ExcludeClipRect(const RECT& r) override { Words(META_EXCLUDECLIPRECT, {r.bottom, r.right, r.top, r.left}); }
  void SelectClipRegion(const Region* region, int mode) override;

  void CreatePen(DWORD index, const LOGPEN& pen) override;
  void CreateBrush(DWORD index, const LOGBRUSH& brush) override;
  void CreateDibPatternBrush(DWORD index, const DibData& pattern) override;
  void CreateFont(DWORD index, const LOGFONTA& font) override;
  void CreatePalette(DWORD index, std::span<const PALETTEENTRY> entries) override;
  void SelectObject(DWORD index) override;
  void DeleteObject(DWORD index) override;
  void SelectPalette(DWORD index) override;
  void RealizePalette() override { Words(META_REALIZEPALETTE, {}); }

  void MoveTo(POINT p) override {
    Words(META_MOVETO, {p.y, p.x});
    position_ = p;
  }
  void LineTo(POINT p) override {
    Words(META_LINETO, {p.y, p.x});
    position_ = p;
  }
  void Poly(PolyKind kind, std::span<const POINT> points) override;
  void PolyPolygon(std::span<const POINT> points, std::span<const INT> counts) override;
  void Rectangle(const RECT& r) override { Words(META_RECTANGLE, {r.bottom, r.right, r.top, r.left}); }
  void RoundRect(const RECT& r, SIZE c) override { Words(META_ROUNDRECT, {c.cy, c.cx, r.bottom, r.right, r.top, r.left}); }
  void Ellipse(const RECT& r) override { Words(META_ELLIPSE, {r.bottom, r.right, r.top, r.left}); }
  void ArcShape(ArcKind kind, const RECT& rect, POINT start, POINT end) override;
  void SetPixel(POINT p, COLORREF color) override;
  void FillRegion(const Region& region, DWORD brush) override;
  void PaintRegion(const Region& region) override;
  void TextOut(POINT p, UINT options, const RECT* rect, std::string_view text, std::span<const INT> dx) override;
  void PatBlt(const RECT& area, DWORD rop) override;
  void StretchDib(const BlitArea& area, DWORD rop, const DibData& dib) override;
  void SetDibToDevice(const BlitArea& area, UINT start_scan, UINT scan_lines, const DibData& dib) override;
  // The Windows format has no path records: figures inside a path are kept as drawn.
  void PathCall(PathStep, int) override {}

 private:
  size_t Begin(WORD function);
  void End(size_t start);
  // A record of 16-bit parameters, each kept within the 16-bit range.
  void Words(WORD function, std::initializer_list<LONG> params);
  void Color(WORD function, COLORREF color);
  void Coord(LONG v);
  // The slot the next creation record of `index` lands in; an object the
  // index held before is deleted first.
  WORD Take(DWORD index);
  void Free(WORD slot);
  // The slot of an index; stock objects are created on first use.
  std::optional<WORD> SlotOf(DWORD index);
  // A region object in a fresh slot, for one record that names it.
  WORD AddRegion(const Region& region);
  void SlotRecord(WORD function, WORD slot);

  ByteWriter out_;
  std::vector<bool> used_;
  std::map<DWORD, WORD> slots_;  // object index -> slot
  uint32_t max_record_words_ = 3;
  POINT position_{0, 0};  // where the pen is, for curves that start there
  bool on_disk_;
};

// The packed form (header, colour table, bits) the Windows records carry.
void WritePackedDib(ByteWriter& out, const DibData& dib);

}  // namespace platform::gdi
