// Device contexts: the drawing state and the surface they draw on.
#pragma once

#include "gdi/objects.h"
#include "gdi/path.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::gdi {

struct PrinterDevice;

class MetafileRecorder;

// Extra space of SetTextCharacterExtra and SetTextJustification, in
// logical units.
struct TextSpacing {
  int char_extra = 0;
  int break_extra = 0;
  int break_count = 0;
};

struct DcState {
  HPEN pen = 0;
  HBRUSH brush = 0;
  HFONT font = 0;
  HPALETTE palette = 0;
  HBITMAP bitmap = 0;
  COLORREF text_color = RGB(0, 0, 0);
  COLORREF bk_color = RGB(255, 255, 255);
  int bk_mode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int stretch_mode = BLACKONWHITE;
  int poly_fill_mode = ALTERNATE;
  UINT text_align = 0;
  int map_mode = 1;  // MM_TEXT
  POINT brush_origin{0, 0};
  POINT position{0, 0};
  POINT window_origin{0, 0};
  POINT viewport_origin{0, 0};
  SIZE window_extent{1, 1};
  SIZE viewport_extent{1, 1};
  COLORREF dc_brush_color = RGB(255, 255, 255);
  COLORREF dc_pen_color = RGB(0, 0, 0);
  // Clip region in device coordinates; none means the whole surface.
  std::optional<Region> clip;
  TextSpacing spacing;
  int arc_direction = 1;  // AD_COUNTERCLOCKWISE
};

struct DeviceContext {
  DWORD type = OBJ_MEMDC;  // OBJ_DC, OBJ_MEMDC, OBJ_METADC, OBJ_ENHMETADC
  DcState state;
  std::vector<DcState> saved;  // SaveDC / RestoreDC
  // Where a window or screen DC draws; a memory DC draws on its bitmap.
  Surface* device_surface = nullptr;
  HWND window = 0;
  // Origin of the DC on its surface (a child window's place in its
  // top-level window) and the visible area in surface coordinates.
  POINT device_origin{0, 0};
  std::optional<Region> visible;
  // Set for metafile DCs: drawing calls are recorded instead of drawn.
  // Shared so that the recorder type stays private to the metafile code.
  std::shared_ptr<MetafileRecorder> recorder;
  // Set for printer DCs: device_surface is the printer's page.
  std::shared_ptr<PrinterDevice> printer;
  // Called after drawing touched the surface (display backends refresh).
  std::function<void(const RECT&)> on_draw;
  // Set for a DC of the whole screen: composes the windows onto the screen
  // at the DC's first drawing or reading, not when it is made, since most
  // such DCs only measure text.
  std::function<void()> compose;
  // Set for a window DC: brings the visible area up to date when windows
  // moved, came or went since it was made, as a DC kept for long (a show's)
  // must not draw over a child shown later.
  std::function<void()> refresh;
  // While a DrawnBatch is open, touched areas are gathered here and reported
  // once when it closes, instead of once per row.
  int drawn_batch_depth = 0;
  RECT drawn_batch{0, 0, 0, 0};
  // The surface while a batch is open.
  Surface* batch_surface = nullptr;
  // Between BeginPath and EndPath drawing calls add figures here.
  Path path;
  // SetPixelFormat of a memory DC (a window DC's belongs to its window).
  int pixel_format = 0;

  // The surface drawn on: the selected bitmap's or the device's. For a
  // memory DC device_surface is the device it is compatible with.
  Surface* surface();
};

HandleTable<DeviceContext>& DeviceContexts();
DeviceContext* DcOf(HDC hdc);

// The display's surface that screen DCs draw on: 1024 x 768 at 32 bits
// until a test or a backend sets another format. Depth 8 takes the system
// palette as its colour table; depth 16 is 5-5-5 unless rgb565 is set.
Surface& ScreenSurface();
bool SetScreenFormat(int width, int height, int bits_per_pixel, bool rgb565 = false);
// The 256 entries of the system palette of an 8-bit display: the 20 static
// colours at both ends, the rest filled by RealizePalette.
std::vector<PALETTEENTRY>& SystemPalette();
// The 20 static colours of the default palette.
const std::vector<PALETTEENTRY>& DefaultPaletteEntries();
// Whether a DC draws on an 8-bit palette device.
bool IsPaletteDevice(const DeviceContext& dc);
// Whether a DC shares the system palette: a palette device, or a window's
// DC while the screen it shows on is one (the window's own surface keeps
// full colour).
bool SharesSystemPalette(const DeviceContext& dc);

}  // namespace platform::gdi
