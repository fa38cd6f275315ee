/*
 * Replays decoded metafile operations on a target DC, translating coordinates, lengths and object
 * indexes on the way. Once set_frame has run, mapping calls go to a scratch DC; points pass
 * through that mapping into frame pixels and are then scaled from frame_ into rect_. Without a
 * frame, mapping calls change the target itself and points are just clamped. Created objects land
 * in the caller's table, where later operations find them by index. The constructor notes the
 * target's clip and save depth for the clip and restore methods, and set_frame belongs before the
 * first operation, since it switches the DC that mapping calls reach.
 */
#include "gdi/metafile_player.h"

#include "gdi/clip.h"
#include "gdi/coords.h"
#include "gdi/dc.h"
#include "gdi/metafile_recorder.h"
#include "gdi/region_handle.h"

#include <platform/core.h>
#include <platform/gdi.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace platform::gdi {

// The table is borrowed and must outlive the player. The clip and save depth are taken here,
// before any operation can change them; if the handle has no DeviceContext, there is no initial
// clip and the base level stays 0.
Player::Player(HDC target, std::span<HGDIOBJ> table, DWORD index_base)
    : target_(target), table_(table), index_base_(index_base) {
  if (DeviceContext* dc = DcOf(target)) {
    initial_clip_ = dc->state.clip;
    base_level_ = static_cast<int>(dc->saved.size());
  }
}

// Frees the scratch DC alone. The objects in the table stay alive for the caller, who can pass the
// table to DeletePlayedObjects.
Player::~Player() {
  if (scratch_) DeleteDC(scratch_);
}

// A second call keeps the scratch DC, with whatever mapping it has by then, and replaces just the
// two rectangles.
void Player::set_frame(const RECT& frame, const RECT& rect) {
  if (!scratch_) scratch_ = CreateCompatibleDC(0);
  frame_ = frame;
  rect_ = rect;
}

namespace {

// Coordinates from outside records are kept within the range the
// rasteriser works in.
LONG Clamp(int64_t v) { return static_cast<LONG>(std::clamp<int64_t>(v, -(1 << 27), 1 << 27)); }

// Moves v from one span to another; the 64-bit product keeps large inputs from overflowing. With v
// 50, from 0 sized 200, and to 10 sized 400, the result is 10 + 50 * 400 / 200 = 110. An empty
// source span gives the start of the destination instead of dividing by zero.
LONG Scale(LONG v, LONG from, LONG from_size, LONG to, LONG to_size) {
  if (!from_size) return to;
  return Clamp(to + (static_cast<int64_t>(v) - from) * to_size / from_size);
}

}  // namespace

// Takes metafile logical units and gives target logical units. The input is clamped before LPtoDP
// as well as after scaling, so that the mapping works on bounded numbers too.
POINT Player::Map(POINT p) const {
  if (!frame_) return POINT{Clamp(p.x), Clamp(p.y)};
  p = POINT{Clamp(p.x), Clamp(p.y)};
  LPtoDP(scratch_, &p, 1);
  const RECT& f = *frame_;
  return POINT{Scale(p.x, f.left, f.right - f.left, rect_.left, rect_.right - rect_.left),
               Scale(p.y, f.top, f.bottom - f.top, rect_.top, rect_.bottom - rect_.top)};
}

RECT Player::MapRect(const RECT& r) const {
  const POINT a = Map(POINT{r.left, r.top}), b = Map(POINT{r.right, r.bottom});
  return RECT{a.x, a.y, b.x, b.y};
}

// Subtracting the mapped zero point cancels the origins and leaves a pure length. The sign comes
// from the input, not from the mapping: under a mirrored axis that doubles sizes, -12 still
// becomes -24. Font heights depend on this.
int Player::ScaleX(int length) const {
  if (!frame_) return length;
  const int size = Map(POINT{length, 0}).x - Map(POINT{0, 0}).x;
  return length < 0 ? -std::abs(size) : std::abs(size);
}

int Player::ScaleY(int length) const {
  if (!frame_) return length;
  const int size = Map(POINT{0, length}).y - Map(POINT{0, 0}).y;
  return length < 0 ? -std::abs(size) : std::abs(size);
}

// With an index base of 1, index 1 is table_[0] and index 0 is refused. The lower bound is tested
// first because the unsigned subtraction would wrap.
HGDIOBJ* Player::Slot(DWORD index) const {
  if (index < index_base_ || index - index_base_ >= table_.size()) return nullptr;
  return &table_[index - index_base_];
}

// Stock objects are named by a flag bit in the index and bypass the table. An index outside the
// table and an empty slot both give 0.
HGDIOBJ Player::Object(DWORD index) const {
  if (index & ENHMETA_STOCK_OBJECT) return GetStockObject(static_cast<int>(index & ~ENHMETA_STOCK_OBJECT));
  HGDIOBJ* slot = Slot(index);
  return slot ? *slot : 0;
}

// Takes ownership of the object: it ends up in the table or is deleted here.
void Player::Store(DWORD index, HGDIOBJ object) {
  // Index 0 of an enhanced metafile is the metafile itself, never an object.
  HGDIOBJ* slot = index == 0 ? nullptr : Slot(index);
  if (!slot) {
    ::DeleteObject(object);
    return;
  }
  // A metafile may create a second object at an index still in use; the old one would leak if it
  // were just overwritten.
  if (*slot) ::DeleteObject(*slot);
  *slot = object;
}

// With base 1 and the first two slots taken, this gives 3. A full table gives 0, an index that
// Store refuses, so the new object is deleted rather than replacing another.
DWORD Player::FirstFreeIndex() const {
  for (size_t i = 0; i < table_.size(); ++i)
    if (!table_[i]) return static_cast<DWORD>(i) + index_base_;
  return 0;
}

void Player::CreateRegion(DWORD index, const Region& region) { Store(index, NewRegionHandle(region)); }

// The result points into the handle's own region, so it is valid until that slot is deleted or
// replaced. Stock indexes and objects of other types give null.
const Region* Player::RegionAt(DWORD index) const {
  HGDIOBJ object = (index & ENHMETA_STOCK_OBJECT) ? 0 : Object(index);
  return object && GetObjectType(object) == OBJ_REGION ? RegionOfHandle(object) : nullptr;
}

void DeletePlayedObjects(std::span<HGDIOBJ> table) {
  for (HGDIOBJ object : table)
    if (object && GetObjectType(object)) DeleteObject(object);
}

// mapping_dc() is the scratch DC in framed play, so the target's mapping survives the metafile's
// changes and Map can still use the metafile's.
void Player::SetMapMode(int mode) { ::SetMapMode(mapping_dc(), mode); }
void Player::SetPolyFillMode(int mode) { ::SetPolyFillMode(target_, mode); }
void Player::SetWindowOrg(POINT o) { SetWindowOrgEx(mapping_dc(), Clamp(o.x), Clamp(o.y), nullptr); }
void Player::SetWindowExt(SIZE e) { SetWindowExtEx(mapping_dc(), Clamp(e.cx), Clamp(e.cy), nullptr); }
void Player::SetViewportOrg(POINT o) { SetViewportOrgEx(mapping_dc(), Clamp(o.x), Clamp(o.y), nullptr); }
void Player::SetViewportExt(SIZE e) { SetViewportExtEx(mapping_dc(), Clamp(e.cx), Clamp(e.cy), nullptr); }

void Player::SetBrushOrg(POINT o) {
  // The origin is in device units; framed play moves it with the frame.
  if (frame_) {
    o.x += rect_.left - frame_->left;
    o.y += rect_.top - frame_->top;
  }
  SetBrushOrgEx(target_, o.x, o.y, nullptr);
}

// Both DCs are saved together so that their levels stay in step; RestoreDC relies on a fixed
// difference of base_level_ between them.
void Player::SaveDC() {
  ::SaveDC(target_);
  if (frame_) ::SaveDC(scratch_);
}

void Player::RestoreDC(int level) {
  // The metafile counts levels from its own first save and never restores
  // what the DC held before the play.
  DeviceContext* dc = DcOf(target_);
  if (!dc) return;
  const int depth = static_cast<int>(dc->saved.size());
  // A negative level counts back from the latest save, a positive one up from the start of the
  // play. With base 2 and three saves since, depth is 5: level -1 gives 5, the latest save, and
  // level 1 gives 3, the first save of the play.
  const int target_level = level < 0 ? depth + 1 + level : base_level_ + level;
  if (level == 0 || target_level <= base_level_ || target_level > depth) return;
  ::RestoreDC(target_, target_level);
  // The scratch DC has none of the target's earlier saves, so target level 5 with base 2 is its
  // level 3.
  if (frame_) ::RestoreDC(scratch_, target_level - base_level_);
}

void Player::IntersectClipRect(const RECT& r) {
  const RECT m = MapRect(r);
  ::IntersectClipRect(target_, m.left, m.top, m.right, m.bottom);
}

void Player::ExcludeClipRect(const RECT& r) {
  const RECT m = MapRect(r);
  ::ExcludeClipRect(target_, m.left, m.top, m.right, m.bottom);
}

// Returns a new handle that the caller must delete. Clip regions are passed with device_units true
// because clipping works in device units; fill and paint regions pass false and stay in logical
// units, as FillRgn and PaintRgn expect.
HRGN Player::TargetRegion(const Region& region, bool device_units) const {
  std::vector<RECT> rects;
  rects.reserve(region.rects().size());
  for (RECT r : region.rects()) {
    if (device_units && frame_) {
      // Metafile device units to target logical units, then to target device units.
      // In 64 bits and clamped: the frame and the records come from the file.
      const RECT& f = *frame_;
      auto clamp = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); };
      const int fw = clamp(int64_t{f.right} - f.left), fh = clamp(int64_t{f.bottom} - f.top);
      const int rw = clamp(int64_t{rect_.right} - rect_.left), rh = clamp(int64_t{rect_.bottom} - rect_.top);
      // A frame from 0 to 200 and a rect from 10 to 110 take x = 50 to 10 + 50 * 100 / 200 = 35. A
      // frame of zero width puts x at the rect's left edge, since MulDiv answers -1 for a zero
      // divisor.
      auto mx = [&](int x) { return clamp(rect_.left + int64_t{fw ? MulDiv(clamp(int64_t{x} - f.left), rw, fw) : 0}); };
      auto my = [&](int y) { return clamp(rect_.top + int64_t{fh ? MulDiv(clamp(int64_t{y} - f.top), rh, fh) : 0}); };
      r = RECT{mx(r.left), my(r.top), mx(r.right), my(r.bottom)};
    } else if (!device_units) {
      r = MapRect(r);
    }
    if (device_units) LPtoDP(target_, reinterpret_cast<POINT*>(&r), 2);
    // A mirrored mapping can leave right below left or bottom below top, so the edges are put in
    // order before the region is built.
    rects.push_back(OrderedRect(r));
  }
  return NewRegionHandle(Region::FromRects(rects));
}

void Player::SelectClipRegion(const Region* region, int mode) {
  DeviceContext* dc = DcOf(target_);
  if (!dc) return;
  // A metafile DC records the clip through the public call.
  if (RecorderOf(target_)) {
    // A null region is passed on as handle 0, so a clip reset is recorded as a reset.
    HRGN h = region ? TargetRegion(*region, true) : 0;
    ExtSelectClipRgn(target_, h, mode);
    if (h) ::DeleteObject(h);
    return;
  }
  // The target's own clip bounds everything the metafile clips to.
  if (mode == RGN_COPY) {
    // Resetting the clip brings back the one the target had when the play began, not an unlimited
    // one.
    if (!region) {
      gdi::SelectClipRegion(*dc, initial_clip_ ? &*initial_clip_ : nullptr);
      return;
    }
    HRGN h = TargetRegion(*region, true);
    if (Region* r = RegionOfHandle(h)) {
      Region clip = initial_clip_ ? Region::Combine(*r, *initial_clip_, RGN_AND) : *r;
      gdi::SelectClipRegion(*dc, &clip);
    }
    ::DeleteObject(h);
    return;
  }
  // Modes other than RGN_COPY need a region to combine with, so without one the clip stays as it
  // is.
  if (!region) return;
  HRGN h = TargetRegion(*region, true);
  ExtSelectClipRgn(target_, h, mode);
  ::DeleteObject(h);
}

// Pen width is a logical length and must follow the frame. GDI takes it from x alone, so y is
// copied unscaled.
void Player::CreatePen(DWORD index, const LOGPEN& pen) {
  LOGPEN scaled = pen;
  scaled.lopnWidth.x = std::abs(ScaleX(pen.lopnWidth.x));
  Store(index, CreatePenIndirect(&scaled));
}

void Player::CreateBrush(DWORD index, const LOGBRUSH& brush) { Store(index, CreateBrushIndirect(&brush)); }

// CreateDIBPatternBrushPt takes one packed block, so the bits are joined on behind the header and
// colours.
void Player::CreateDibPatternBrush(DWORD index, const DibData& pattern) {
  std::vector<uint8_t> packed = pattern.info;
  packed.insert(packed.end(), pattern.bits.begin(), pattern.bits.end());
  Store(index, CreateDIBPatternBrushPt(packed.data(), pattern.usage));
}

// A negative lfHeight asks for a character height and a positive one for a cell height, so ScaleY
// must keep the sign. Zero stays zero and still means the default size.
void Player::CreateFont(DWORD index, const LOGFONTA& font) {
  LOGFONTA scaled = font;
  scaled.lfHeight = ScaleY(font.lfHeight);
  scaled.lfWidth = ScaleX(font.lfWidth);
  Store(index, CreateFontIndirectA(&scaled));
}

void Player::CreatePalette(DWORD index, std::span<const PALETTEENTRY> entries) {
  // Four bytes hold the version and count. The extra entry keeps the block as large as LOGPALETTE,
  // which declares one entry itself, even when the list is empty.
  std::vector<uint8_t> block(4 + entries.size() * sizeof(PALETTEENTRY) + sizeof(PALETTEENTRY));
  auto* logpalette = reinterpret_cast<LOGPALETTE*>(block.data());
  logpalette->palVersion = 0x300;
  logpalette->palNumEntries = static_cast<WORD>(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) logpalette->palPalEntry[i] = entries[i];
  Store(index, ::CreatePalette(logpalette));
}

void Player::SelectObject(DWORD index) {
  if (HGDIOBJ object = Object(index)) ::SelectObject(target_, object);
}

// Clearing the slot lets FirstFreeIndex hand it out again and stops DeletePlayedObjects from
// deleting the handle twice.
void Player::DeleteObject(DWORD index) {
  HGDIOBJ* slot = Slot(index);
  if (!slot || !*slot) return;
  ::DeleteObject(*slot);
  *slot = 0;
}

void Player::SelectPalette(DWORD index) {
  // TRUE selects it as a background palette, so a play does not claim the system palette for
  // itself.
  if (HGDIOBJ palette = Object(index)) ::SelectPalette(target_, palette, TRUE);
}

void Player::MoveTo(POINT p) {
  const POINT m = Map(p);
  MoveToEx(target_, m.x, m.y, nullptr);
}

void Player::LineTo(POINT p) {
  const POINT m = Map(p);
  ::LineTo(target_, m.x, m.y);
}

void Player::Poly(PolyKind kind, std::span<const POINT> points) {
  std::vector<POINT> mapped(points.begin(), points.end());
  for (POINT& p : mapped) p = Map(p);
  const DWORD n = static_cast<DWORD>(mapped.size());
  switch (kind) {
    case PolyKind::Polyline: Polyline(target_, mapped.data(), static_cast<int>(n)); break;
    case PolyKind::PolylineTo: PolylineTo(target_, mapped.data(), n); break;
    case PolyKind::Polygon: Polygon(target_, mapped.data(), static_cast<int>(n)); break;
    case PolyKind::PolyBezier: PolyBezier(target_, mapped.data(), n); break;
    case PolyKind::PolyBezierTo: PolyBezierTo(target_, mapped.data(), n); break;
  }
}

// The counts go through unchanged and must add up to the number of points, because GDI walks the
// point array by them. ReadPolyPolygon checks this sum.
void Player::PolyPolygon(std::span<const POINT> points, std::span<const INT> counts) {
  std::vector<POINT> mapped(points.begin(), points.end());
  for (POINT& p : mapped) p = Map(p);
  ::PolyPolygon(target_, mapped.data(), counts.data(), static_cast<int>(counts.size()));
}

void Player::Rectangle(const RECT& r) {
  const RECT m = MapRect(r);
  ::Rectangle(target_, m.left, m.top, m.right, m.bottom);
}

void Player::RoundRect(const RECT& r, SIZE corner) {
  const RECT m = MapRect(r);
  ::RoundRect(target_, m.left, m.top, m.right, m.bottom, std::abs(ScaleX(corner.cx)), std::abs(ScaleY(corner.cy)));
}

void Player::Ellipse(const RECT& r) {
  const RECT m = MapRect(r);
  ::Ellipse(target_, m.left, m.top, m.right, m.bottom);
}

void Player::ArcShape(ArcKind kind, const RECT& r, POINT start, POINT end) {
  const RECT m = MapRect(r);
  const POINT s = Map(start), e = Map(end);
  switch (kind) {
    case ArcKind::Arc: Arc(target_, m.left, m.top, m.right, m.bottom, s.x, s.y, e.x, e.y); break;
    case ArcKind::ArcTo: ArcTo(target_, m.left, m.top, m.right, m.bottom, s.x, s.y, e.x, e.y); break;
    case ArcKind::Chord: Chord(target_, m.left, m.top, m.right, m.bottom, s.x, s.y, e.x, e.y); break;
    case ArcKind::Pie: Pie(target_, m.left, m.top, m.right, m.bottom, s.x, s.y, e.x, e.y); break;
  }
}

void Player::SetPixel(POINT p, COLORREF color) {
  const POINT m = Map(p);
  SetPixelV(target_, m.x, m.y, color);
}

// A brush index that finds nothing skips the fill, but the region handle must still be deleted.
void Player::FillRegion(const Region& region, DWORD brush) {
  HRGN h = TargetRegion(region, false);
  if (HGDIOBJ b = Object(brush)) FillRgn(target_, h, b);
  ::DeleteObject(h);
}

void Player::PaintRegion(const Region& region) {
  HRGN h = TargetRegion(region, false);
  PaintRgn(target_, h);
  ::DeleteObject(h);
}

// Path steps carry no coordinates, so nothing is mapped here; mode matters to SelectClip alone.
void Player::PathCall(PathStep step, int mode) {
  switch (step) {
    case PathStep::Begin: ::BeginPath(target_); break;
    case PathStep::End: ::EndPath(target_); break;
    case PathStep::Abort: ::AbortPath(target_); break;
    case PathStep::CloseFigure: ::CloseFigure(target_); break;
    case PathStep::Flatten: ::FlattenPath(target_); break;
    case PathStep::Fill: ::FillPath(target_); break;
    case PathStep::Stroke: ::StrokePath(target_); break;
    case PathStep::StrokeAndFill: ::StrokeAndFillPath(target_); break;
    case PathStep::SelectClip: ::SelectClipPath(target_, mode); break;
  }
}

// dx is either empty, which leaves spacing to the font, or holds one advance per byte of text,
// because ExtTextOutA reads that many.
void Player::TextOut(POINT p, UINT options, const RECT* rect, std::string_view text, std::span<const INT> dx) {
  const POINT m = Map(p);
  RECT mapped_rect{};
  if (rect) mapped_rect = MapRect(*rect);
  std::vector<INT> mapped_dx(dx.begin(), dx.end());
  for (INT& d : mapped_dx) d = ScaleX(d);
  ExtTextOutA(target_, m.x, m.y, options, rect ? &mapped_rect : nullptr, text.data(), static_cast<UINT>(text.size()),
              mapped_dx.empty() ? nullptr : mapped_dx.data());
}

void Player::PatBlt(const RECT& a, DWORD rop) {
  // The area holds x, y, width and height in the RECT's four fields. {10, 20, 100, 50} becomes the
  // edges 10, 20, 110, 70 before mapping, and the mapped edges are turned back into a size.
  const RECT m = MapRect(RECT{a.left, a.top, a.left + a.right, a.top + a.bottom});
  ::PatBlt(target_, m.left, m.top, m.right - m.left, m.bottom - m.top, rop);
}

void Player::StretchDib(const BlitArea& a, DWORD rop, const DibData& dib) {
  // Both corners are mapped, so a mirrored mapping yields a negative width or height, which
  // StretchDIBits draws flipped. Source values are bitmap pixels and stay unscaled.
  const RECT m = MapRect(RECT{a.x, a.y, a.x + a.width, a.y + a.height});
  StretchDIBits(target_, m.left, m.top, m.right - m.left, m.bottom - m.top, a.source_x, a.source_y, a.source_width,
                a.source_height, dib.bits.data(), reinterpret_cast<const BITMAPINFO*>(dib.info.data()), dib.usage, rop);
}

void Player::SetDibToDevice(const BlitArea& a, UINT start_scan, UINT scan_lines, const DibData& dib) {
  // Just the position is mapped: this call copies pixels one to one, so the size comes from the
  // source and does not follow the frame.
  const POINT m = Map(POINT{a.x, a.y});
  SetDIBitsToDevice(target_, m.x, m.y, static_cast<DWORD>(a.source_width), static_cast<DWORD>(a.source_height),
                    a.source_x, a.source_y, start_scan, scan_lines, dib.bits.data(),
                    reinterpret_cast<const BITMAPINFO*>(dib.info.data()), dib.usage);
}

}  // namespace platform::gdi
