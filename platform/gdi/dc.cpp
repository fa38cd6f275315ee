/*
 * Creates, saves, restores and deletes device contexts, and reads and changes their drawing state.
 * The creation calls end in AddDC, which selects the stock objects and enters the DC in the one
 * handle table that the other calls look it up in. Each DcState, current or saved, owns one hold
 * on each of its five objects, so saving adds holds while restoring and deleting give them back.
 * Where a setter has a metafile counterpart, the recorder gets the call before the state changes.
 * Screen DCs share a single static surface, which SetScreenFormat replaces in place.
 */
#include "gdi/dc.h"
#include "gdi/metafile_recorder.h"

#include "gdi/dib.h"
#include "gdi/palette.h"
#include "gdi/printer.h"

#include <platform/core.h>
#include <platform/gdi/device_context.h>
#include <platform/gdi/drawing_objects.h>

#include <strings.h>

#include <utility>

namespace platform::gdi {

namespace {

constexpr int kLogPixels = 96;

// Must list the same handles as ReleaseState: the two are paired over a state's life, and a handle
// missing from one would leave its count wrong.
void HoldState(const DcState& state) {
  for (HGDIOBJ h : {state.pen, state.brush, state.font, state.palette, state.bitmap}) HoldObject(h);
}

void ReleaseState(const DcState& state) {
  for (HGDIOBJ h : {state.pen, state.brush, state.font, state.palette, state.bitmap}) ReleaseObject(h);
}

HDC AddDC(std::unique_ptr<DeviceContext> dc) {
  dc->state.pen = GetStockObject(BLACK_PEN);
  dc->state.brush = GetStockObject(WHITE_BRUSH);
  dc->state.font = GetStockObject(SYSTEM_FONT);
  dc->state.palette = GetStockObject(DEFAULT_PALETTE);
  // Only memory DCs draw on a selected bitmap, so the other types keep 0 here.
  if (dc->type == OBJ_MEMDC) dc->state.bitmap = StockBitmap();
  HoldState(dc->state);
  // The DC is moved from on the next line, so the handles needed to undo the holds are kept in a
  // copy.
  const DcState state = dc->state;
  HDC hdc = DeviceContexts().add(std::move(dc));
  if (!hdc) {
    ReleaseState(state);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  }
  return hdc;
}

// An 8-bit screen holds its own copy of the system palette as colour table, entry i at index i.
// Other depths are left alone.
void ApplyScreenPalette(Surface& screen) {
  if (screen.bits_per_pixel() != 8) return;
  screen.colors().clear();
  for (const PALETTEENTRY& e : SystemPalette()) screen.colors().push_back(RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0});
}

// A DC's device: the display for screen DCs and for memory DCs made from it.
const Surface& DeviceOf(const DeviceContext& dc) {
  return dc.device_surface ? *dc.device_surface : ScreenSurface();
}

}  // namespace

HandleTable<DeviceContext>& DeviceContexts() {
  static HandleTable<DeviceContext> table(HandleKind::DeviceContext);
  return table;
}

DeviceContext* DcOf(HDC hdc) { return DeviceContexts().get(hdc); }

// The order of the steps matters: pending window composition comes first, then the visible area,
// and only then is a surface chosen. The result is null for a memory DC without a valid bitmap, so
// callers have to check it.
Surface* DeviceContext::surface() {
  // The exchange empties compose before the call, so it runs once per DC, and a surface() call
  // made from inside it does not start it again.
  if (compose) std::exchange(compose, nullptr)();
  // Unlike compose this stays set and runs at every call, also while a batch is open, since it
  // comes before the batch shortcut.
  if (refresh) refresh();
  if (drawn_batch_depth > 0 && batch_surface != nullptr) return batch_surface;
  if (type == OBJ_MEMDC) {
    Bitmap* bitmap = ObjectAs<Bitmap>(state.bitmap, OBJ_BITMAP);
    return bitmap && bitmap->surface.valid() ? &bitmap->surface : nullptr;
  }
  return device_surface;
}

Surface& ScreenSurface() {
  // Built at first use and never moved, so the device_surface pointers that DCs hold to it stay
  // good across format changes.
  static Surface screen(1024, 768, 32);
  return screen;
}

// The new surface is built and checked before the old one is touched, so a refused depth or size
// leaves the screen as it was.
bool SetScreenFormat(int width, int height, int bits_per_pixel, bool rgb565) {
  if (bits_per_pixel != 1 && bits_per_pixel != 4 && bits_per_pixel != 8 && bits_per_pixel != 16 &&
      bits_per_pixel != 24 && bits_per_pixel != 32)
    return false;
  Surface surface(width, height, bits_per_pixel);
  if (!surface.valid()) return false;
  if (bits_per_pixel == 16 && rgb565) surface.set_masks(0xF800, 0x07E0, 0x001F);
  // Depth 4 gets its fixed 16 colours here; depth 8 is filled from the system palette by
  // ApplyScreenPalette below.
  if (bits_per_pixel == 4) surface.colors() = DefaultColorTable(4);
  // Assigns into the existing object, so DCs made earlier draw in the new format through the same
  // pointer.
  ScreenSurface() = std::move(surface);
  ApplyScreenPalette(ScreenSurface());
  return true;
}

// For a memory DC this asks about the device it was made from, not the depth of its selected
// bitmap.
bool IsPaletteDevice(const DeviceContext& dc) { return DeviceOf(dc).bits_per_pixel() == 8; }

bool SharesSystemPalette(const DeviceContext& dc) {
  return IsPaletteDevice(dc) || (dc.window != 0 && ScreenSurface().bits_per_pixel() == 8);
}

// To be called after SystemPalette() changes, because the screen's colour table is a copy and does
// not follow by itself.
void RefreshScreenPalette() { ApplyScreenPalette(ScreenSurface()); }

}  // namespace platform::gdi

using namespace platform::gdi;

extern "C" {

// A null hdc means compatible with the screen; a handle that is not in the table is an error.
HDC CreateCompatibleDC(HDC hdc) {
  Surface* device = &ScreenSurface();
  if (hdc) {
    DeviceContext* reference = DcOf(hdc);
    if (!reference) {
      SetLastError(ERROR_INVALID_HANDLE);
      return 0;
    }
    // Memory DCs of a printer draw like the screen's: the page dies with its DC.
    if (reference->device_surface && !reference->printer) device = reference->device_surface;
  }
  auto dc = std::make_unique<DeviceContext>();
  dc->type = OBJ_MEMDC;
  // For a memory DC this only answers questions about the device, such as GetDeviceCaps. Its
  // drawing goes to the selected bitmap.
  dc->device_surface = device;
  return AddDC(std::move(dc));
}

HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* mode) {
  // Either the driver or the device name may ask for the display, in any letter case. Everything
  // else is opened as a printer.
  const bool display = (driver && strcasecmp(driver, "DISPLAY") == 0) || (device && strcasecmp(device, "DISPLAY") == 0) ||
                       (device && strcasecmp(device, "\\\\.\\DISPLAY1") == 0);
  auto dc = std::make_unique<DeviceContext>();
  dc->type = OBJ_DC;
  if (display) {
    dc->device_surface = &ScreenSurface();
    return AddDC(std::move(dc));
  }
  dc->printer = OpenPrinter(device, output, mode);
  if (!dc->printer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Points into the printer object, which dc->printer keeps alive for as long as the DC exists.
  dc->device_surface = &dc->printer->page;
  return AddDC(std::move(dc));
}

HDC CreateICA(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* init) {
  return CreateDCA(driver, device, output, init);
}

BOOL DeleteDC(HDC hdc) {
  // Takes the DC out of the table first, so the handle is dead at once; the object itself lives
  // until the function returns, after the holds are released.
  std::unique_ptr<DeviceContext> dc = DeviceContexts().remove(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Saves that were never restored still have their own holds, one set per level.
  for (const DcState& saved : dc->saved) ReleaseState(saved);
  ReleaseState(dc->state);
  return TRUE;
}

int SaveDC(HDC hdc) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) mf->sink().SaveDC();
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return 0;
  // The saved copy needs holds of its own, as the current state may release its objects when
  // others are selected. The level returned counts from 1, so the first save gives 1.
  HoldState(dc->state);
  dc->saved.push_back(dc->state);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int saved) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) mf->sink().RestoreDC(saved);
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  const int depth = static_cast<int>(dc->saved.size());
  // Negative levels count back from the latest save.
  const int level = saved < 0 ? depth + 1 + saved : saved;
  // With three saves, -1 means level 3, -3 means level 1 and -4 comes out as 0, which is refused.
  // A refused level leaves the state and the saves untouched.
  if (level <= 0 || level > depth) return FALSE;
  // Saves above the wanted level are discarded with their holds and cannot be restored afterwards.
  while (static_cast<int>(dc->saved.size()) > level) {
    ReleaseState(dc->saved.back());
    dc->saved.pop_back();
  }
  ReleaseState(dc->state);
  // The holds taken by SaveDC pass to the current state along with the handles, so neither a hold
  // nor a release belongs here.
  dc->state = std::move(dc->saved.back());
  dc->saved.pop_back();
  return TRUE;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) mf->sink().SetTextColor(color);
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF previous = dc->state.text_color;
  dc->state.text_color = color;
  return previous;
}

COLORREF GetTextColor(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  return dc ? dc->state.text_color : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) mf->sink().SetBkColor(color);
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF previous = dc->state.bk_color;
  dc->state.bk_color = color;
  return previous;
}

COLORREF GetBkColor(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  return dc ? dc->state.bk_color : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) mf->sink().SetBkMode(mode);
  DeviceContext* dc = DcOf(hdc);
  // Neither valid mode is 0, so 0 can report failure. An unknown mode leaves the current one in
  // place.
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int previous = dc->state.bk_mode;
  dc->state.bk_mode = mode;
  return previous;
}

int GetBkMode(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  return dc ? dc->state.bk_mode : 0;
}

int SetROP2(HDC hdc, int rop2) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) mf->sink().SetROP2(rop2);
  DeviceContext* dc = DcOf(hdc);
  // The R2 codes run without gaps from R2_BLACK to R2_WHITE and start above 0, so a range check is
  // enough and 0 can mean failure.
  if (!dc || rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
  int previous = dc->state.rop2;
  dc->state.rop2 = rop2;
  return previous;
}

int GetROP2(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  return dc ? dc->state.rop2 : 0;
}

int SetStretchBltMode(HDC hdc, int mode) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) mf->sink().SetStretchBltMode(mode);
  DeviceContext* dc = DcOf(hdc);
  if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  int previous = dc->state.stretch_mode;
  dc->state.stretch_mode = mode;
  return previous;
}

int GetStretchBltMode(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  return dc ? dc->state.stretch_mode : 0;
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT previous) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) mf->sink().SetBrushOrg(POINT{x, y});
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return FALSE;
  // Read before the new origin is stored; callers that do not need the old one pass null.
  if (previous) *previous = dc->state.brush_origin;
  dc->state.brush_origin = POINT{x, y};
  return TRUE;
}

BOOL GetBrushOrgEx(HDC hdc, LPPOINT origin) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !origin) return FALSE;
  *origin = dc->state.brush_origin;
  return TRUE;
}

COLORREF SetDCBrushColor(HDC hdc, COLORREF color) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF previous = dc->state.dc_brush_color;
  dc->state.dc_brush_color = color;
  return previous;
}

COLORREF GetDCBrushColor(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  return dc ? dc->state.dc_brush_color : CLR_INVALID;
}

COLORREF SetDCPenColor(HDC hdc, COLORREF color) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF previous = dc->state.dc_pen_color;
  dc->state.dc_pen_color = color;
  return previous;
}

COLORREF GetDCPenColor(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  return dc ? dc->state.dc_pen_color : CLR_INVALID;
}

// A printer DC first answers size and resolution from its page, and any index not handled there
// goes on to the general answers below. An unknown index gives 0, the same as a bad handle.
int GetDeviceCaps(HDC hdc, int index) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return 0;
  const Surface& device = DeviceOf(*dc);
  const int bpp = device.bits_per_pixel();
  const bool palette = bpp == 8;
  if (dc->printer) {
    const int dpi = dc->printer->dpi;
    switch (index) {
      case TECHNOLOGY: return DT_RASPRINTER;
      // Millimetres are pixels * 25.4 / dpi, with both factors scaled by ten to stay in integers.
      // A page 4800 pixels wide at 600 dpi gives 4800 * 254 / 6000 = 203.2, rounded to 203.
      case HORZSIZE: return MulDiv(device.width(), 254, dpi * 10);
      case VERTSIZE: return MulDiv(device.height(), 254, dpi * 10);
      case LOGPIXELSX:
      case LOGPIXELSY: return dpi;
      case PHYSICALWIDTH: return device.width();
      case PHYSICALHEIGHT: return device.height();
      case PHYSICALOFFSETX:
      case PHYSICALOFFSETY: return 0;
      default: break;
    }
  }
  switch (index) {
    case DRIVERVERSION: return 0x400;
    case TECHNOLOGY: return DT_RASDISPLAY;
    // The default screen's 1024 pixels at 96 dpi give 1024 * 254 / 960 = 270.9, rounded to 271.
    case HORZSIZE: return MulDiv(device.width(), 254, kLogPixels * 10);
    case VERTSIZE: return MulDiv(device.height(), 254, kLogPixels * 10);
    case HORZRES: return device.width();
    case VERTRES: return device.height();
    case BITSPIXEL: return bpp;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS: return -1;
    case NUMFONTS: return 0;
    // Depth 1 gives 2 and depth 4 gives 16. Depth 8 reports just the 20 static colours, since the
    // other slots change with the realised palette, and deeper devices report -1.
    case NUMCOLORS: return bpp > 8 ? -1 : palette ? 20 : 1 << bpp;
    case ASPECTX:
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case RASTERCAPS:
      return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_FLOODFILL |
             RC_STRETCHDIB | (palette ? RC_PALETTE : 0);
    case LOGPIXELSX:
    case LOGPIXELSY: return kLogPixels;
    case SIZEPALETTE: return palette ? 256 : 0;
    case NUMRESERVED: return palette ? 20 : 0;
    case COLORRES: return palette ? 18 : 24;
  }
  return 0;
}

}  // extern "C"
