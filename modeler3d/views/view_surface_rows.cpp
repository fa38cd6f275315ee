// Rows from producers: bands in the screen's format, the flush timer, the
// scan-line marker, palettes and reading pixels back.
#include <platform/clock.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "views/view_surface.h"

namespace views {
namespace {

// The header and colour table of a bottom-up DIB of the band.
struct DibHeader {
  BITMAPINFOHEADER header;
  RGBQUAD colours[256];
};

}  // namespace

// Opens no band itself: unless kPrepareNothing is set, attachPending_ leaves that to the first
// PutNextRow. In a client 100 rows high, bottom-up rows run from 99 to 0, top-down rows from 0 to
// 99.
void ViewSurface::StartRows(int flags, const Rect* bounds) {
  int size[2];
  GetSize(size);
  imageFlags_ = flags;
  const bool bottomUp = (flags & kBottomUpRows) != 0;
  nextRow_ = bottomUp ? size[1] - 1 : 0;
  lastRow_ = bottomUp ? 0 : size[1] - 1;
  if (flags & kPrepareNothing) return;
  if (!(flags & kScanMarker) && validRegion_ && bounds) {
    HRGN joined = CreateRectRgn(bounds->left, bounds->top, bounds->right, bounds->bottom);
    CombineRgn(validRegion_, validRegion_, joined, RGN_OR);
    DeleteObject(joined);
  }
  attachPending_ = true;
}

// Relies on a StartRows before it, as the direction and marker flags come from imageFlags_. From
// here PutRowSpan counts rowsLeft_ down and closes the region by itself after the last row.
int ViewSurface::BeginUpdate(const Rect* rect) {
  rendering_ = true;
  rowsLeft_ = rect->bottom - rect->top;
  BeginBand(*rect, imageFlags_);
  if (validRegion_) {
    HRGN joined = CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
    CombineRgn(validRegion_, validRegion_, joined, RGN_OR);
    DeleteObject(joined);
  }
  return 0;
}

void ViewSurface::BeginBand(const Rect& rect, int flags) {
  region_ = rect;
  imageFlags_ = flags;
  switch (ScreenDepth()) {
    case 8:
      pixelBytes_ = 1;
      displayFormat_ = PixelFormat(pixel_code::kIndexed8, palette_.get());
      break;
    case 16:
      pixelBytes_ = 2;
      displayFormat_ = PixelFormat(pixel_code::kRgb555);
      break;
    default:
      pixelBytes_ = 4;
      displayFormat_ = PixelFormat(pixel_code::kRgba32);
  }
  const int width = std::max(region_.right - region_.left, 0);
  const int height = std::max(region_.bottom - region_.top, 0);
  // DIB rows end on a four-byte boundary: 101 pixels of 2 bytes take 202 bytes and become 204. A
  // row of 800 pixels at 4 bytes is 3200 bytes, so a band of 57344 bytes holds 17 rows, or fewer
  // when the region is lower.
  rowBytes_ = (width * pixelBytes_ + 3) & ~3;
  // A row wider than the band still gets a band of its own.
  bandRows_ = std::clamp(rowBytes_ > 0 ? kBandBytes / rowBytes_ : 0, 1, std::max(height, 1));
  band_.assign(static_cast<size_t>(bandRows_) * rowBytes_, 0);
  // The band is a bottom-up DIB, so its row 0 is the lowest on the screen. Bottom-up producers
  // fill it from 0 upwards, top-down ones from the last row downwards, and neither order needs
  // rows to be moved before the copy.
  if (flags & kBottomUpRows) {
    currentRow_ = region_.bottom - 1;
    bandRow_ = 0;
  } else {
    bandRow_ = bandRows_ - 1;
    currentRow_ = region_.top;
  }
  StartFlushTimer();
}

void ViewSurface::StartFlushTimer() {
  // A window's timer set again restarts; a thread timer gets a new id each
  // time, so the last one goes first.
  if (!window_ && flushTimer_) KillTimer(0, flushTimer_);
  flushTimer_ = SetTimer(window_, kFlushTimerId, kFlushTimerMs, nullptr);
  // The tick count wraps around, so PutBandRow compares it with this by a signed difference and
  // not by order.
  flushDue_ = GetTickCount() + kFlushTimerMs;
}

bool ViewSurface::TakeTimerMessages() {
  MSG msg;
  bool any = false;
  while (PeekMessageA(&msg, window_, WM_TIMER, WM_TIMER, PM_REMOVE)) any = true;
  return any;
}

// KillTimer leaves messages that already wait in the queue, so those are taken out here; otherwise
// an old one could be mistaken for the message of a timer set later.
void ViewSurface::StopFlushTimer() {
  if (!window_) return;
  TakeTimerMessages();
  if (flushTimer_) KillTimer(window_, flushTimer_);
  flushTimer_ = 0;
}

// A row lands in one of three ways: in the band while a region is open, straight on the target
// when the region is empty, or as the first row of a repeat of the last region.
void ViewSurface::PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) {
  if (rendering_) {
    PutBandRow(row, format);
    if (--rowsLeft_ <= 0) {
      EndUpdate();
      StopFlushTimer();
      rendering_ = false;
    }
    return;
  }
  if (region_.IsEmpty()) {
    BlitDibRows(rect->left, rect->top, rect->right - rect->left, 1, 0, 0, 0, 1, row, *format);
    return;
  }
  rendering_ = true;
  rowsLeft_ = region_.bottom - region_.top - 1;
  BeginBand(region_, imageFlags_);
  PutBandRow(row, format);
}

int ViewSurface::PutNextRow(const uint8_t* row, const PixelFormat* format) {
  // The client's size matters only to a new image and to a row without a
  // region: the rows of a band do not ask the window.
  int size[2] = {0, 0};
  if (attachPending_ || (!rendering_ && region_.IsEmpty())) GetSize(size);
  if (attachPending_) {
    if (validRegion_) {
      HRGN joined = CreateRectRgn(0, 0, size[0], size[1]);
      CombineRgn(validRegion_, validRegion_, joined, RGN_OR);
      DeleteObject(joined);
    }
    attachPending_ = false;
    if (!rendering_) {
      rendering_ = true;
      rowsLeft_ = size[1];
      BeginBand(Rect{0, 0, size[0], size[1]}, imageFlags_);
    }
  }
  // Top and bottom may be equal because PutRowSpan reads the rectangle just for a row outside a
  // region, where the height is fixed at 1 and size has been fetched above.
  const Rect rect{0, nextRow_, size[0], nextRow_};
  PutRowSpan(&rect, row, format);
  nextRow_ += (imageFlags_ & kBottomUpRows) ? -1 : 1;
  return 0;
}

void ViewSurface::PutBandRow(const uint8_t* row, const PixelFormat* format) {
  const int width = region_.right - region_.left;
  const int source = format->BytesPerPixel();
  uint8_t* bandRow = band_.data() + static_cast<size_t>(bandRow_) * rowBytes_;
  const size_t bytes = std::min<size_t>(rowBytes_, static_cast<size_t>(width) * pixelBytes_);
  if (source != pixelBytes_) {
    // Every row reaches the band in the screen's own depth, so a band row
    // is never read past its source; the conversion writes into the band.
    const uint8_t* pixels = displayFormat_.ConvertRow(bandRow, row, format, width, currentRow_);
    if (!pixels) std::memset(bandRow, 0, bytes);
    else if (pixels != bandRow) std::memcpy(bandRow, pixels, bytes);
  } else {
    // A row of the screen's depth is copied unconverted and its format adopted, so that
    // BlitDibRows draws 8-bit rows with the palette they came with.
    displayFormat_ = *format;
    std::memcpy(bandRow, row, bytes);
  }

  bool full = false;
  int firstRow = 0;
  // Both branches leave currentRow_ on the next row to come and, for a full band, firstRow on its
  // top row. With 17 band rows and a region from 0 to 100, the first full band starts at 83
  // bottom-up (rows 99 to 83) and at 0 top-down (17 - 17).
  if (imageFlags_ & kBottomUpRows) {
    ++bandRow_;
    full = bandRow_ == bandRows_;
    firstRow = currentRow_;
    --currentRow_;
  } else {
    ++currentRow_;
    full = bandRow_ == 0;
    --bandRow_;
    firstRow = currentRow_ - bandRows_;
  }
  bool shown = false;
  if (full) {
    BlitDibRows(region_.left, firstRow, width, bandRows_, 0, 0, 0, bandRows_, band_.data(), displayFormat_);
    if (imageFlags_ & kScanMarker) DrawScanMarker(region_.left, region_.right, currentRow_);
    bandRow_ = (imageFlags_ & kBottomUpRows) ? 0 : bandRows_ - 1;
    // Setting the timer again restarts it: its next message is two seconds
    // away, so none can wait now.
    StartFlushTimer();
    shown = true;
  }
  // The flush timer's message can wait only once it is due: before then a
  // row does not look into the queue.
  if (!shown && window_ && static_cast<int32_t>(GetTickCount() - flushDue_) >= 0 && TakeTimerMessages()) {
    // A slow producer left the band part full for two seconds. Outside a drawing pass EndUpdate
    // shows what it holds and resets bandRow_, so that the remaining rows start a new band.
    EndUpdate();
    if (imageFlags_ & kScanMarker) DrawScanMarker(region_.left, region_.right, currentRow_);
    shown = true;
  }
  if (shown) BandShown();
}

int ViewSurface::EndUpdate() {
  if (drawDC_) {
    FlushPolylines();
    return 0;
  }
  if (band_.empty()) return 0;
  const int width = region_.right - region_.left;
  if (imageFlags_ & kBottomUpRows) {
    const int n = bandRow_;
    if (n > 0) BlitDibRows(region_.left, currentRow_ + 1, width, n, 0, 0, 0, bandRows_, band_.data(), displayFormat_);
    bandRow_ = 0;
  } else {
    // Top-down rows fill the end of the band. With 17 band rows and 5 of them filled, bandRow_ is
    // 11 and n is 5; the copy starts at source row 12, counted from the bottom of the DIB, and
    // lands 5 rows above currentRow_.
    const int n = bandRows_ - 1 - bandRow_;
    if (n > 0)
      BlitDibRows(region_.left, currentRow_ - n, width, n, 0, bandRows_ - n, 0, bandRows_, band_.data(),
                  displayFormat_);
    bandRow_ = bandRows_ - 1;
  }
  return 0;
}

void ViewSurface::BlitDibRows(int x, int y, int width, int height, int sourceX, int sourceY, UINT firstScan,
                              UINT scanLines, const uint8_t* bits, const PixelFormat& format) {
  DibHeader dib{};
  dib.header.biSize = sizeof(BITMAPINFOHEADER);
  dib.header.biWidth = width;
  dib.header.biHeight = static_cast<LONG>(scanLines);
  dib.header.biPlanes = 1;
  dib.header.biCompression = BI_RGB;
  switch (format.BytesPerPixel()) {
    case 4:
      dib.header.biBitCount = 32;
      break;
    case 2:
      // 16 bits with BI_RGB means five bits a colour, which matches the kRgb555 set in BeginBand.
      dib.header.biBitCount = 16;
      break;
    default:
      dib.header.biBitCount = 8;
      dib.header.biClrUsed = dib.header.biClrImportant = 256;
      if (const Palette* palette = format.GetPalette() ? format.GetPalette() : palette_.get()) {
        for (int i = 0; i < 256; ++i)
          dib.colours[i] = RGBQUAD{palette->entries[i].blue, palette->entries[i].green, palette->entries[i].red, 0};
      }
  }
  const auto* header = reinterpret_cast<const BITMAPINFO*>(&dib);
  HDC target = TakeWindowDC();
  // Without a bitmap the rows go straight to the target, so the origin is moved by the scroll
  // position: scrolled down by 200, row 250 lands at 50. With a bitmap they go into it first and
  // the same rectangle is copied on from there.
  if (!bitmap_) {
    const POINT scroll = ScrollPosition();
    POINT oldOrigin{};
    SetViewportOrgEx(target, -scroll.x, -scroll.y, &oldOrigin);
    HPALETTE oldPalette = gdiPalette_ ? SelectPalette(target, gdiPalette_, FALSE) : 0;
    gdi_.SetDIBitsToDevice(target, x, y, width, height, sourceX, sourceY, firstScan, scanLines, bits, header);
    CallOverlay(target, x, y, x + width, y + height);
    if (oldPalette) SelectPalette(target, oldPalette, FALSE);
    SetViewportOrgEx(target, oldOrigin.x, oldOrigin.y, nullptr);
  } else {
    // One memory DC serves every band; it holds the bitmap only while a
    // band goes through it.
    if (!bandDC_) bandDC_ = CreateCompatibleDC(0);
    HDC memory = bandDC_;
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap_);
    HPALETTE oldMemoryPalette = gdiPalette_ ? SelectPalette(memory, gdiPalette_, TRUE) : 0;
    gdi_.SetDIBitsToDevice(memory, x, y, width, height, sourceX, sourceY, firstScan, scanLines, bits, header);
    HPALETTE oldPalette = 0;
    if (gdiPalette_) {
      oldPalette = SelectPalette(target, gdiPalette_, TRUE);
      RealizePalette(target);
    }
    gdi_.CopyToWindow(target, x, y, width, height, memory, x, y);
    CallOverlay(target, x, y, x + width, y + height);
    if (oldPalette) SelectPalette(target, oldPalette, FALSE);
    if (oldMemoryPalette) SelectPalette(memory, oldMemoryPalette, FALSE);
    // GDI lets a bitmap be selected into one DC at a time; were it held here, GetRowSpan could not
    // select it.
    SelectObject(memory, oldBitmap);
  }
  GiveBackWindowDC(target);
}

void ViewSurface::DrawScanMarker(int x1, int x2, int y) {
  if (y < region_.top || y > region_.bottom || y == 0) return;
  markerRow_ = y;
  HDC dc = TakeWindowDC();
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
  // XOR with white inverts what lies below, so the line shows on black and white alike.
  const int oldRop = SetROP2(dc, R2_XORPEN);
  MoveToEx(dc, x1, y, nullptr);
  ::LineTo(dc, x2, y);
  SetROP2(dc, oldRop);
  SelectObject(dc, oldPen);
  GiveBackWindowDC(dc);
}

void ViewSurface::AbortUpdate() {
  // markerRow_ is -1 when no marker was drawn, and then nothing is blackened. The fill precedes
  // EndUpdate, so rows still waiting in the band are drawn over it and not wiped out.
  if ((imageFlags_ & kScanMarker) && markerRow_ >= 0) {
    int size[2];
    GetSize(size);
    FillRect(0, markerRow_, size[0], markerRow_ + 1, IntPair{0, 0});
  }
  markerRow_ = -1;
  EndUpdate();
  StopFlushTimer();
  attachPending_ = false;
  rendering_ = false;
}

void ViewSurface::RebuildGdiPalette() {
  if (gdiPalette_) DeleteObject(gdiPalette_);
  // LOGPALETTE already contains one entry, hence room for 255 more.
  std::vector<uint8_t> storage(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * 255);
  auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = 256;
  for (int i = 0; i < 256; ++i) {
    const PaletteEntry& e = palette_->entries[i];
    logical->palPalEntry[i] = PALETTEENTRY{e.red, e.green, e.blue, PC_NOCOLLAPSE};
  }
  gdiPalette_ = CreatePalette(logical);
  displayFormat_.SetPalette(palette_.get());
}

int ViewSurface::SetPalette(Palette* palette) {
  // A null palette asks for the system one. When that is already in place it is merely realized
  // again, without a new GDI palette.
  if (!defaultPalette_ || palette) {
    palette_ = PaletteRef::Make(palette ? palette->reserveBlack : 0);
    if (palette) palette_->CopyFrom(*palette);
    else palette_->SetSystemPalette();
    RebuildGdiPalette();
  }
  HDC dc = TakeWindowDC();
  HPALETTE old = SelectPalette(dc, gdiPalette_, FALSE);
  RealizePalette(dc);
  if (old) SelectPalette(dc, old, FALSE);
  GiveBackWindowDC(dc);
  defaultPalette_ = palette == nullptr;
  return 0;
}

void ViewSurface::CreateDefaultPalette() {
  palette_ = PaletteRef::Make(0);
  palette_->SetSystemPalette();
  RebuildGdiPalette();
  defaultPalette_ = true;
  HDC dc = GetDC(window_);
  HPALETTE old = SelectPalette(dc, gdiPalette_, FALSE);
  RealizePalette(dc);
  if (old) SelectPalette(dc, old, FALSE);
  ReleaseDC(window_, dc);
}

// Returns null for a format other than 32-bit or 8-bit indexed, without a bitmap or destination,
// or for an empty width. The destination must hold width * height pixels, as rows are written
// without padding.
const uint8_t* ViewSurface::GetRowSpan(uint8_t* destination, const Rect* rect, const PixelFormat* format) {
  const PixelFormat rgba(pixel_code::kRgba32);
  const bool paletted = format->GetCode() == pixel_code::kIndexed8;
  if (!paletted && !format->IsSame(rgba)) return nullptr;
  const int width = rect->right - rect->left;
  if (!bitmap_ || !destination || width <= 0) return nullptr;

  std::vector<uint8_t> colours(static_cast<size_t>(width) * 4);
  std::vector<uint8_t> triples(static_cast<size_t>((width * 3 + 3) & ~3));
  BITMAPINFO header{};
  header.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  HDC source = CreateCompatibleDC(0);
  HGDIOBJ oldSource = SelectObject(source, bitmap_);
  HDC screen = GetDC(0);
  // Made from the screen DC because a fresh memory DC holds a monochrome bitmap, and a bitmap
  // compatible with that would lose the colours.
  HBITMAP line = CreateCompatibleBitmap(screen, width, 1);
  ReleaseDC(0, screen);
  HDC lineDC = CreateCompatibleDC(0);
  HGDIOBJ oldLine = SelectObject(lineDC, line);
  if (gdiPalette_) {
    SelectPalette(source, gdiPalette_, FALSE);
    SelectPalette(lineDC, gdiPalette_, FALSE);
  }
  for (int y = rect->top; y < rect->bottom; ++y) {
    BitBlt(lineDC, 0, 0, width, 1, source, rect->left, y, SRCCOPY);
    // GetDIBits requires that the bitmap is not selected into a DC, so it is taken out for the
    // call and put back for the next row's BitBlt.
    SelectObject(lineDC, oldLine);
    GetDIBits(lineDC, line, 0, 1, triples.data(), &header, DIB_RGB_COLORS);
    SelectObject(lineDC, line);
    uint8_t* out = paletted ? colours.data() : destination + static_cast<size_t>(y - rect->top) * width * 4;
    for (int x = 0; x < width; ++x) {
      out[x * 4] = triples[x * 3];
      out[x * 4 + 1] = triples[x * 3 + 1];
      out[x * 4 + 2] = triples[x * 3 + 2];
      out[x * 4 + 3] = 0;
    }
    if (paletted)
      format->ConvertRow(destination + static_cast<size_t>(y - rect->top) * width, colours.data(), &rgba, width, y);
  }
  SelectObject(lineDC, oldLine);
  DeleteDC(lineDC);
  DeleteObject(line);
  SelectObject(source, oldSource);
  DeleteDC(source);
  return destination;
}

}  // namespace views
