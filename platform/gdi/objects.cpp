/*
 * Makes, selects, queries and deletes the drawing objects behind HGDIOBJ handles. Creation
 * functions check their input, fill an object and put it in the one table of Objects(); stock
 * objects enter the same table on the first use of Stock() and carry a flag that DeleteObject
 * respects. SelectObject swaps a handle into the DC's slot for its type and keeps the hold count
 * through HoldObject and ReleaseObject. That count decides whether DeleteObject frees an object at
 * once or leaves it to the last release.
 */
#include "gdi/objects.h"
#include "gdi/metafile_recorder.h"

#include "gdi/clip.h"
#include "gdi/dc.h"
#include "gdi/dib.h"

#include <platform/core.h>
#include <platform/gdi/drawing_objects.h>
#include <platform/memory.h>

#include <array>
#include <cstring>

namespace platform::gdi {

HandleTable<GdiObject>& Objects() {
  static HandleTable<GdiObject> table(HandleKind::GdiObject);
  return table;
}

namespace {

// DC_PEN is the highest stock index used here. An index that the StockObjects constructor does not
// fill keeps the handle 0, which GetStockObject then returns.
constexpr int kStockCount = DC_PEN + 1;

// The zeroed LOGFONTA and the limit of LF_FACESIZE - 1 together keep the face name terminated,
// even for a name that fills the array.
LOGFONTA StockLogFont(LONG height, LONG weight, BYTE pitch, const char* face) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfPitchAndFamily = pitch;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

// The stock flag has effects beyond deletion: SelectObject lets a stock bitmap sit in several DCs
// at once, and the palette calls refuse to change a stock palette.
HGDIOBJ AddStock(std::unique_ptr<GdiObject> object) {
  object->stock = true;
  return Objects().add(std::move(object));
}

HGDIOBJ StockPen(COLORREF color, UINT style, bool dc_color = false) {
  auto pen = std::make_unique<Pen>();
  pen->logpen = LOGPEN{style, POINT{0, 0}, color};
  pen->dc_color = dc_color;
  return AddStock(std::move(pen));
}

HGDIOBJ StockBrush(COLORREF color, UINT style, bool dc_color = false) {
  auto brush = std::make_unique<Brush>();
  brush->logbrush = LOGBRUSH{style, color, 0};
  brush->dc_color = dc_color;
  return AddStock(std::move(brush));
}

HGDIOBJ StockFont(const LOGFONTA& lf) {
  auto font = std::make_unique<Font>();
  font->logfont = lf;
  return AddStock(std::move(font));
}

struct StockObjects {
  std::array<HGDIOBJ, kStockCount> handles{};
  HBITMAP bitmap = 0;

  // Runs once, when Stock() is first called. Every handle is made here together, so a single
  // GetStockObject call creates the whole set.
  StockObjects() {
    handles[WHITE_BRUSH] = StockBrush(RGB(255, 255, 255), BS_SOLID);
    handles[LTGRAY_BRUSH] = StockBrush(RGB(192, 192, 192), BS_SOLID);
    handles[GRAY_BRUSH] = StockBrush(RGB(128, 128, 128), BS_SOLID);
    handles[DKGRAY_BRUSH] = StockBrush(RGB(64, 64, 64), BS_SOLID);
    handles[BLACK_BRUSH] = StockBrush(RGB(0, 0, 0), BS_SOLID);
    handles[NULL_BRUSH] = StockBrush(0, BS_NULL);
    handles[WHITE_PEN] = StockPen(RGB(255, 255, 255), PS_SOLID);
    handles[BLACK_PEN] = StockPen(RGB(0, 0, 0), PS_SOLID);
    handles[NULL_PEN] = StockPen(0, PS_NULL);
    // Fixed-pitch fonts carry FIXED_PITCH (1), variable ones VARIABLE_PITCH (2).
    handles[OEM_FIXED_FONT] = StockFont(StockLogFont(12, 400, 0x31, "Terminal"));
    handles[ANSI_FIXED_FONT] = StockFont(StockLogFont(12, 400, 0x31, "Courier"));
    handles[ANSI_VAR_FONT] = StockFont(StockLogFont(12, 400, 0x22, "MS Sans Serif"));
    handles[SYSTEM_FONT] = StockFont(StockLogFont(16, 700, 0x22, "System"));
    handles[DEVICE_DEFAULT_FONT] = StockFont(StockLogFont(16, 700, 0x22, "System"));
    handles[SYSTEM_FIXED_FONT] = StockFont(StockLogFont(16, 400, 0x31, "Fixedsys"));
    // A negative height asks for a character height of 11 units; the positive heights above ask
    // for a cell height, which includes internal leading.
    handles[DEFAULT_GUI_FONT] = StockFont(StockLogFont(-11, 400, 0x00, "MS Shell Dlg"));
    auto palette = std::make_unique<Palette>();
    palette->entries = DefaultPaletteEntries();
    handles[DEFAULT_PALETTE] = AddStock(std::move(palette));
    handles[DC_BRUSH] = StockBrush(RGB(255, 255, 255), BS_SOLID, true);
    handles[DC_PEN] = StockPen(RGB(0, 0, 0), PS_SOLID, true);
    // Kept outside the array because no GetStockObject index leads to it; StockBitmap() hands it
    // out instead.
    auto mono = std::make_unique<Bitmap>();
    mono->surface = Surface(1, 1, 1);
    bitmap = AddStock(std::move(mono));
  }
};

StockObjects& Stock() {
  static StockObjects stock;
  return stock;
}

// 8 x 8 hatch patterns: 0 bits are the hatch lines, 1 bits the background.
std::optional<Surface> HatchPattern(int hatch) {
  // An empty result is how CreateHatchBrush learns of a bad hatch number.
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return std::nullopt;
  Surface pattern(8, 8, 1);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The lines must join when the tile repeats. The forward diagonal ends at (7,7) and goes on
      // at (0,0) of the next tile, which is (8,8); the backward one runs from (7,0) to (0,7).
      // Horizontal and vertical lines recur every 8 pixels, at 4, 12, 20 and so on.
      const bool horizontal = y == 4, vertical = x == 4, forward = x == y, backward = x == 7 - y;
      bool line = false;
      switch (hatch) {
        case HS_HORIZONTAL: line = horizontal; break;
        case HS_VERTICAL: line = vertical; break;
        case HS_FDIAGONAL: line = forward; break;
        case HS_BDIAGONAL: line = backward; break;
        case HS_CROSS: line = horizontal || vertical; break;
        case HS_DIAGCROSS: line = forward || backward; break;
      }
      pattern.set_pixel(x, y, line ? 0 : 1);
    }
  }
  return pattern;
}

// Common end of the brush calls. Without a pattern the pointer stays null, which is the mark of a
// solid or null brush.
HBRUSH AddBrush(const LOGBRUSH& logbrush, std::optional<Surface> pattern) {
  auto brush = std::make_unique<Brush>();
  brush->logbrush = logbrush;
  if (pattern) brush->pattern = std::make_shared<const Surface>(std::move(*pattern));
  HBRUSH handle = Objects().add(std::move(brush));
  if (!handle) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return handle;
}

// Implements the GetObject size rules: a null buffer asks for the full size, a short buffer gets
// the leading bytes only, and a size of zero or less copies nothing. A palette's WORD count with a
// size of 4 copies and returns 2.
template <class T>
int CopyOut(const T& record, int size, LPVOID buffer) {
  if (!buffer) return static_cast<int>(sizeof(T));
  const int n = size < static_cast<int>(sizeof(T)) ? size : static_cast<int>(sizeof(T));
  if (n <= 0) return 0;
  std::memcpy(buffer, &record, static_cast<size_t>(n));
  return n;
}

}  // namespace

HBITMAP StockBitmap() { return Stock().bitmap; }

// Each hold needs one matching ReleaseObject. An unknown handle is ignored, so callers need not
// test for 0.
void HoldObject(HGDIOBJ handle) {
  if (GdiObject* object = Objects().get(handle)) ++object->selected_in;
}

// A pen selected in two DCs and then deleted goes from 2 to 1 on the first release and stays
// usable; the second release brings it to 0 and removes it. The test for 0 keeps an unmatched
// release from making the count negative.
void ReleaseObject(HGDIOBJ handle) {
  GdiObject* object = Objects().get(handle);
  if (!object || object->selected_in == 0) return;
  if (--object->selected_in == 0 && object->delete_pending) Objects().remove(handle);
}

}  // namespace platform::gdi

using namespace platform::gdi;

extern "C" {

// A negative width becomes 0. A negative style turns into a large unsigned value and is refused by
// the range check in CreatePenIndirect.
HPEN CreatePen(int style, int width, COLORREF color) {
  LOGPEN logpen{static_cast<UINT>(style), POINT{width < 0 ? 0 : width, 0}, color};
  return CreatePenIndirect(&logpen);
}

HPEN CreatePenIndirect(const LOGPEN* logpen) {
  if (!logpen || logpen->lopnStyle > PS_INSIDEFRAME) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto pen = std::make_unique<Pen>();
  pen->logpen = *logpen;
  HPEN handle = Objects().add(std::move(pen));
  if (!handle) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return handle;
}

// Accepts a subset of the extended styles: cosmetic pens of width 1 and geometric pens, with a
// solid or null brush and no custom dash array. For example, PS_GEOMETRIC | PS_DASH |
// PS_ENDCAP_FLAT with width 5 gives a LOGPEN of style PS_DASH and width 5, and end_cap
// PS_ENDCAP_FLAT.
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles) {
  const DWORD type = style & PS_TYPE_MASK, kind = style & PS_STYLE_MASK;
  const DWORD cap = style & PS_ENDCAP_MASK, join = style & PS_JOIN_MASK;
  const bool geometric = type == PS_GEOMETRIC;
  const bool known = (type == PS_COSMETIC || geometric) && kind <= PS_INSIDEFRAME && cap <= PS_ENDCAP_FLAT &&
                     join <= PS_JOIN_MITER && (style & ~(PS_TYPE_MASK | PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK)) == 0;
  // The upper limit on the width is there because it is stored in a signed LONG below.
  if (!known || !brush || styleCount != 0 || styles != nullptr || (!geometric && width != 1) ||
      (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL) || width > 0x7FFFFFFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto pen = std::make_unique<Pen>();
  // A null brush leaves nothing to draw with, so it makes a null pen whatever the line style says.
  const bool null = kind == PS_NULL || brush->lbStyle == BS_NULL;
  pen->logpen = LOGPEN{null ? PS_NULL : kind, POINT{static_cast<LONG>(width), 0}, brush->lbColor};
  // Caps and joins given for a cosmetic pen are accepted but not kept; the pen stays with the
  // round defaults.
  if (geometric) {
    pen->end_cap = cap;
    pen->join = join;
  }
  HPEN handle = Objects().add(std::move(pen));
  if (!handle) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return handle;
}

HBRUSH CreateSolidBrush(COLORREF color) { return AddBrush(LOGBRUSH{BS_SOLID, color, 0}, std::nullopt); }

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  std::optional<Surface> pattern = HatchPattern(hatch);
  if (!pattern) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return AddBrush(LOGBRUSH{BS_HATCHED, color, static_cast<ULONG_PTR>(hatch)}, std::move(pattern));
}

// The brush gets a Surface object of its own and takes no hold on the bitmap. The handle in
// lbHatch only describes the source for GetObjectA and may outlast the bitmap.
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  const Bitmap* source = ObjectAs<Bitmap>(bitmap, OBJ_BITMAP);
  if (!source || !source->surface.valid()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return AddBrush(LOGBRUSH{BS_PATTERN, 0, bitmap}, source->surface);
}

HBRUSH CreateDIBPatternBrushPt(const void* packed_dib, UINT usage) {
  std::optional<Surface> pattern = DecodePackedDib(packed_dib, usage, nullptr);
  if (!pattern) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return AddBrush(LOGBRUSH{BS_DIBPATTERNPT, usage, 0}, std::move(pattern));
}

HBRUSH CreateDIBPatternBrush(HGLOBAL packed_dib, UINT usage) {
  const void* bits = GlobalLock(packed_dib);
  if (!bits) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  std::optional<Surface> pattern = DecodePackedDib(bits, usage, nullptr);
  // Unlocked before the result is tested, so that a failed decode gives up the lock as well.
  GlobalUnlock(packed_dib);
  if (!pattern) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return AddBrush(LOGBRUSH{BS_DIBPATTERN, usage, 0}, std::move(pattern));
}

// For BS_NULL the result is the shared stock brush, on which a later DeleteObject succeeds without
// effect. lbHatch holds a hatch number for BS_HATCHED but a bitmap handle for BS_PATTERN. Styles
// outside the switch are refused.
HBRUSH CreateBrushIndirect(const LOGBRUSH* logbrush) {
  if (!logbrush) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  switch (logbrush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(logbrush->lbColor);
    case BS_NULL: return GetStockObject(NULL_BRUSH);
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(logbrush->lbHatch), logbrush->lbColor);
    case BS_PATTERN: return CreatePatternBrush(static_cast<HBITMAP>(logbrush->lbHatch));
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}

HGDIOBJ GetStockObject(int index) {
  if (index < 0 || index >= kStockCount) return 0;
  return Stock().handles[index];
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ handle) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) mf->SelectObject(handle);
  DeviceContext* dc = DcOf(hdc);
  GdiObject* object = Objects().get(handle);
  // An object waiting for deletion still has a valid handle, but taking new holds on it would put
  // off its release, so it is refused here.
  if (!dc || !object || object->delete_pending) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  HGDIOBJ* slot = nullptr;
  switch (object->type) {
    case OBJ_PEN: slot = &dc->state.pen; break;
    case OBJ_BRUSH: slot = &dc->state.brush; break;
    case OBJ_FONT: slot = &dc->state.font; break;
    case OBJ_BITMAP: {
      // Only memory DCs take bitmaps, and a bitmap lives in one DC at a time.
      if (dc->type != OBJ_MEMDC) return 0;
      // Must come before the next test: a bitmap already in this DC has a hold count above 0 and
      // would be refused there.
      if (handle == dc->state.bitmap) return handle;
      if (object->selected_in > 0 && !object->stock) return 0;
      slot = &dc->state.bitmap;
      break;
    }
    // No slot and no hold are involved, so the result is what SelectClipRegion returns and not a
    // previous handle.
    case OBJ_REGION:
      // Selecting a region sets the clip region to a copy of it.
      return static_cast<HGDIOBJ>(SelectClipRegion(*dc, &static_cast<RegionObject*>(object)->region));
    // Palettes end up here too; they are selected with SelectPalette.
    default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
  }
  HGDIOBJ previous = *slot;
  if (previous == handle) return previous;
  HoldObject(handle);
  *slot = handle;
  // This may free the previous object if its deletion is pending, so the slot must already name
  // the new one. The returned handle is then no longer valid.
  ReleaseObject(previous);
  return previous;
}

// TRUE does not mean that the object is gone: a stock object stays, and a held one is only marked
// and goes on serving the DCs that hold it.
BOOL DeleteObject(HGDIOBJ handle) {
  GdiObject* object = Objects().get(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (object->stock) return TRUE;
  if (object->selected_in > 0) {
    // Freed when the last DC lets it go.
    object->delete_pending = true;
    return TRUE;
  }
  Objects().remove(handle);
  return TRUE;
}

int GetObjectA(HGDIOBJ handle, int size, LPVOID buffer) {
  GdiObject* object = Objects().get(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  switch (object->type) {
    case OBJ_PEN: return CopyOut(static_cast<Pen*>(object)->logpen, size, buffer);
    case OBJ_BRUSH: return CopyOut(static_cast<Brush*>(object)->logbrush, size, buffer);
    case OBJ_FONT: return CopyOut(static_cast<Font*>(object)->logfont, size, buffer);
    case OBJ_PAL: {
      // A palette reports just its entry count, as a WORD; the entries are read with
      // GetPaletteEntries.
      const WORD count = static_cast<WORD>(static_cast<Palette*>(object)->entries.size());
      return CopyOut(count, size, buffer);
    }
    case OBJ_BITMAP: {
      Bitmap* bitmap = static_cast<Bitmap*>(object);
      DIBSECTION ds = DescribeBitmap(*bitmap);
      // A DIB section answers a size query with sizeof(DIBSECTION). A caller whose buffer is too
      // small for that gets the plain BITMAP part, as for any other bitmap.
      if (bitmap->dib_section && (!buffer || size >= static_cast<int>(sizeof(DIBSECTION))))
        return CopyOut(ds, size, buffer);
      return CopyOut(ds.dsBm, size, buffer);
    }
  }
  return 0;
}

// Objects are looked up before DCs; for a DC the type tells memory and metafile DCs apart.
DWORD GetObjectType(HGDIOBJ handle) {
  if (GdiObject* object = Objects().get(handle)) return object->type;
  if (DeviceContext* dc = DcOf(handle)) return dc->type;
  SetLastError(ERROR_INVALID_HANDLE);
  return 0;
}

// The DC keeps its hold on the object returned; the caller gains none.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return 0;
  switch (type) {
    case OBJ_PEN: return dc->state.pen;
    case OBJ_BRUSH: return dc->state.brush;
    case OBJ_FONT: return dc->state.font;
    case OBJ_PAL: return dc->state.palette;
    case OBJ_BITMAP: return dc->state.bitmap;
  }
  return 0;
}

// Only checks the handle. A palette's slots stay as they are until RealizePalette assigns them
// anew.
BOOL UnrealizeObject(HGDIOBJ handle) { return Objects().get(handle) ? TRUE : FALSE; }

}  // extern "C"
