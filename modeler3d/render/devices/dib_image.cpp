/*
 * Receives picture rows and GDI drawing in one bitmap and copies that bitmap to other DCs. The
 * bitmap is selected into memoryDC only for the length of a call, or between BeginDrawing and
 * EndDrawing, and whatever it replaced is put back afterwards. Create must succeed before rows or
 * drawing can land anywhere. Once SetPaletteFromGdi has given the image its own palette, PutRow
 * converts incoming rows to it before handing them to GDI.
 */
#include "render/devices/dib_image.h"

#include <platform/gdi.h>
#include <platform/user.h>

#include <cstring>
#include <vector>

#include "images/image_buffer.h"
#include "images/pixel_format.h"
#include "render/devices/palette_bitmaps.h"

std::uint8_t ScenePaletteOn = 0;

namespace {

// COLORREF keeps red in the low byte, the reverse of the colours used here: 0x00FF8000 becomes
// 0x000080FF.
COLORREF ToColorRef(std::uint32_t colour) { return RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF); }

}  // namespace

DibImage::DibImage() {
  MakeEmptyPalette(&palette);
  // The image holds its palette; formats that borrow it never free it.
  palette.AddRef();
}

DibImage::~DibImage() {
  // GDI does not delete a pen or bitmap that is still selected into a DC, so both are replaced by
  // the earlier objects before anything is deleted.
  if (penBefore) memoryDC.SelectObject(penBefore);
  if (selectedBefore) memoryDC.SelectObject(selectedBefore);
  gdiPalette.DeleteObject();
  memoryDC.DeleteDC();
  pen.DeleteObject();
  bitmap.DeleteObject();
}

void DibImage::GetSize(int size[2]) {
  if (!size) return;
  size[0] = width;
  size[1] = height;
}

void DibImage::StartRows(int flags, const Rect*) {
  if (flags & 0x2) {
    currentRow = height - 1;
    rowStep = -1;
  } else {
    currentRow = 0;
    rowStep = 1;
  }
}

int DibImage::PutNextRow(const uint8_t* row, const PixelFormat* format) {
  // With height 3 and flag 0x2 the rows go to 2, 1 and 0; the fourth call finds -1 and answers 9
  // without drawing.
  if (currentRow < 0 || currentRow >= height) return 9;
  PutRow(currentRow, row, format);
  currentRow += rowStep;
  return 0;
}

void DibImage::SelectGdiPalette(CDC& dc, CPalette** before) {
  *before = nullptr;
  // A null in before tells the caller that there is no palette to put back.
  if (!paletteReady) return;
  *before = dc.SelectPalette(&gdiPalette, FALSE);
  dc.RealizePalette();
}

// Wraps the row as a device-independent bitmap one row high, with a colour table if its format has
// a palette, and lets GDI convert it to the bitmap's own format. Missing arguments, bitmap or DC
// make it do nothing.
void DibImage::PutRow(int y, const uint8_t* row, const PixelFormat* format) {
  if (!row || !format || !bitmap.GetSafeHandle() || !memoryDC.GetSafeHdc()) return;
  CBitmap* before = memoryDC.SelectObject(&bitmap);
  std::vector<std::uint8_t> converted;
  PixelFormat ownFormat;
  const PixelFormat* used = format;
  if (ownPalette) {
    ownFormat = PixelFormat(pixel_code::kIndexed8, &palette);
    converted.resize(static_cast<std::size_t>(width));
    // If the conversion fails, the row is drawn in its own format with that format's colour table.
    if (ownFormat.ConvertRow(converted.data(), row, format, width, y)) {
      row = converted.data();
      used = &ownFormat;
    }
  }
  const Palette* table = used->GetPalette();
  const int colours = table ? Palette::kEntries : 0;
  // The header is followed directly by the colour table at four bytes an entry. Room for at least
  // one entry keeps the block as large as a BITMAPINFO even without a palette.
  std::vector<std::uint8_t> info(sizeof(BITMAPINFOHEADER) + static_cast<std::size_t>(std::max(colours, 1)) * 4);
  BITMAPINFOHEADER h{};
  h.biSize = sizeof(BITMAPINFOHEADER);
  h.biWidth = width;
  h.biHeight = 1;
  h.biPlanes = 1;
  h.biBitCount = static_cast<WORD>(8 * used->BytesPerPixel());
  h.biCompression = BI_RGB;
  h.biClrUsed = static_cast<DWORD>(colours);
  std::memcpy(info.data(), &h, sizeof h);
  for (int i = 0; i < colours; ++i) {
    std::uint8_t* entry = &info[sizeof h + static_cast<std::size_t>(i) * 4];
    // Colour table entries are stored blue, green, red and a zero byte.
    entry[0] = table->entries[i].blue;
    entry[1] = table->entries[i].green;
    entry[2] = table->entries[i].red;
    entry[3] = 0;
  }
  CPalette* paletteBefore = nullptr;
  SelectGdiPalette(memoryDC, &paletteBefore);
  SetDIBitsToDevice(memoryDC.GetSafeHdc(), 0, y, static_cast<DWORD>(width), 1, 0, 0, 0, 1, row,
                    reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
  if (paletteBefore) memoryDC.SelectPalette(paletteBefore, FALSE);
  memoryDC.SelectObject(before);
}

void DibImage::PutRowSpan(const Rect* r, const uint8_t* row, const PixelFormat* format) {
  if (!r || !row || !format || r->bottom - r->top != 1) return;
  const int bpp = format->BytesPerPixel();
  // Clamping cuts the span to the image and the copy skips what was cut: a span from -5 to 10
  // starts with its sixth pixel at column 0. A span wholly outside copies nothing.
  const int left = std::clamp(r->left, 0, width);
  const int right = std::clamp(r->right, left, width);
  std::vector<std::uint8_t> whole(static_cast<std::size_t>(width) * static_cast<std::size_t>(bpp), 0);
  std::memcpy(whole.data() + static_cast<std::size_t>(left) * bpp, row + static_cast<std::size_t>(left - r->left) * bpp,
              static_cast<std::size_t>(right - left) * bpp);
  PutRow(r->top, whole.data(), format);
}

void DibImage::BeginDrawing() {
  // A second call before EndDrawing does nothing; otherwise selectedBefore would be overwritten
  // with this image's own bitmap and the original lost.
  if (selectedBefore || !bitmap.GetSafeHandle()) return;
  selectedBefore = memoryDC.SelectObject(&bitmap);
}

void DibImage::EndDrawing() {
  if (penBefore) {
    memoryDC.SelectObject(penBefore);
    penBefore = nullptr;
  }
  if (selectedBefore) memoryDC.SelectObject(selectedBefore);
  selectedBefore = nullptr;
}

void DibImage::FillRect(int x1, int y1, int x2, int y2, IntPair colour) {
  CBitmap* before = memoryDC.SelectObject(&bitmap);
  memoryDC.FillSolidRect(x1, y1, x2 - x1, y2 - y1, ToColorRef(static_cast<std::uint32_t>(colour.pixel)));
  memoryDC.SelectObject(before);
}

// Components have 16 bits and the pen takes the upper eight, so 0xFFFF becomes 255. The old pen
// must leave the DC before it can be deleted and made anew.
void DibImage::SetColor(int red, int green, int blue, int) {
  if (penBefore) {
    memoryDC.SelectObject(penBefore);
    penBefore = nullptr;
  }
  pen.DeleteObject();
  pen.CreatePen(PS_SOLID, 1, RGB(red >> 8, green >> 8, blue >> 8));
  penBefore = memoryDC.SelectObject(&pen);
}

void DibImage::MoveTo(int x, int y) { memoryDC.MoveTo(x, y); }

void DibImage::LineTo(int x, int y) { memoryDC.LineTo(x, y); }

bool DibImage::Create(CDC* reference, const SIZE* size, std::uint32_t colour) {
  if (!reference || !size || !bitmap.CreateCompatibleBitmap(reference, size->cx, size->cy)) return false;
  memoryDC.CreateCompatibleDC(nullptr);
  CBitmap* before = memoryDC.SelectObject(&bitmap);
  memoryDC.FillSolidRect(0, 0, size->cx, size->cy, ToColorRef(colour));
  memoryDC.SelectObject(before);
  // The size is set only once the bitmap exists, so after a failed first Create it is still 0 by
  // 0.
  width = size->cx;
  height = size->cy;
  return true;
}

bool DibImage::Blt(CDC* dc, int x, int y) {
  CPalette* before = nullptr;
  SelectGdiPalette(*dc, &before);
  CBitmap* old = memoryDC.SelectObject(&bitmap);
  dc->BitBlt(x, y, width, height, &memoryDC, x, y, SRCCOPY);
  memoryDC.SelectObject(old);
  if (before) dc->SelectPalette(before, FALSE);
  return true;
}

bool DibImage::StretchBlt(CDC* dc, int x, int y, int w, int h) {
  CPalette* before = nullptr;
  SelectGdiPalette(*dc, &before);
  CBitmap* old = memoryDC.SelectObject(&bitmap);
  dc->StretchBlt(x, y, w, h, &memoryDC, x, y, width, height, SRCCOPY);
  memoryDC.SelectObject(old);
  if (before) dc->SelectPalette(before, FALSE);
  return true;
}

// Ready is cleared first, so on displays without a palette, or without a source, later drawing
// selects none. The colours pass through a local copy, leaving the image's own palette alone.
bool DibImage::SetupPalette(ImageSource* source) {
  paletteReady = 0;
  HWND main = GetActiveWindow();
  HDC screen = GetDC(main);
  const bool palettized = (GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) != 0;
  ReleaseDC(main, screen);
  if (palettized && source) {
    PixelFormat format;
    source->GetPixelFormat(&format);
    Palette from(0);
    MakeEmptyPalette(&from);
    if (const Palette* own = format.GetPalette()) from.CopyFrom(*own);
    paletteReady = CreateGdiPalette(&from, &gdiPalette) ? 1 : 0;
  }
  return paletteReady != 0;
}

// Does nothing while the scene's switch is off. Setting ownPalette starts the conversion in
// PutRow, and nothing in this class ends it.
void DibImage::SetPaletteFromGdi(CPalette* source) {
  if (!ScenePaletteOn || !source) return;
  Palette from(0);
  PaletteFromGdi(&from, source);
  palette.CopyFrom(from);
  palette.needsReset = 1;
  CreateGdiPalette(&palette, &gdiPalette);
  ownPalette = 1;
  paletteReady = 1;
}
