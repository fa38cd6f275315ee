// Drawing objects behind HGDIOBJ handles: pens, brushes, fonts, bitmaps,
// palettes and regions share one handle table, so a handle of any kind can
// be selected, queried and deleted through the generic calls.
#pragma once

#include "gdi/region.h"
#include "gdi/surface.h"
#include "internal/handle_table.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform::gdi {

struct GdiObject {
  explicit GdiObject(DWORD type) : type(type) {}
  virtual ~GdiObject() = default;
  DWORD type;
  bool stock = false;    // stock objects are never deleted
  int selected_in = 0;   // count of DCs that have it selected
  bool delete_pending = false;  // DeleteObject while selected: freed at deselection
};

struct Pen : GdiObject {
  Pen() : GdiObject(OBJ_PEN) {}
  LOGPEN logpen{};
  bool dc_color = false;  // the DC_PEN stock pen draws in the DC's pen colour
  // Ends and joins of a geometric pen; others draw round ones.
  DWORD end_cap = PS_ENDCAP_ROUND;
  DWORD join = PS_JOIN_ROUND;
};

struct Brush : GdiObject {
  Brush() : GdiObject(OBJ_BRUSH) {}
  LOGBRUSH logbrush{};
  // Pattern of a pattern or hatch brush; empty for solid and null brushes.
  // A monochrome pattern takes the DC's text and background colours. Never
  // changed once made: fills share it instead of copying it.
  std::shared_ptr<const Surface> pattern;
  bool dc_color = false;  // the DC_BRUSH stock brush paints in the DC's brush colour
};

struct Font : GdiObject {
  Font() : GdiObject(OBJ_FONT) {}
  LOGFONTA logfont{};
};

struct Palette : GdiObject {
  Palette() : GdiObject(OBJ_PAL) {}
  std::vector<PALETTEENTRY> entries;
  // The system palette slot of each entry since it was last realised (-1
  // for none); empty while it is not realised.
  std::vector<int16_t> slots;
};

struct Bitmap : GdiObject {
  Bitmap() : GdiObject(OBJ_BITMAP) {}
  Surface surface;
  bool dib_section = false;
  DWORD compression = BI_RGB;  // BI_BITFIELDS for masked DIB sections
  HANDLE section = 0;
  DWORD offset = 0;
};

struct RegionObject : GdiObject {
  RegionObject() : GdiObject(OBJ_REGION) {}
  Region region;
};

HandleTable<GdiObject>& Objects();

// The one-pixel monochrome bitmap a new memory DC holds.
HBITMAP StockBitmap();

// Marks an object as held by a DC (selected or kept in a saved state), and
// lets it go again; an object deleted while held is freed at its last release.
void HoldObject(HGDIOBJ handle);
void ReleaseObject(HGDIOBJ handle);

// Adds an object to the table; 0 when the table is full.
template <class T>
HGDIOBJ AddObject(std::unique_ptr<T> object) {
  return Objects().add(std::move(object));
}

// The object of a handle when it is of the wanted type, else null.
template <class T>
T* ObjectAs(HGDIOBJ handle, DWORD type) {
  GdiObject* object = Objects().get(handle);
  return object && object->type == type ? static_cast<T*>(object) : nullptr;
}

}  // namespace platform::gdi
