/*
 * Creates bitmap objects and moves pixels between them and memory that the caller owns. Creation
 * builds a Surface, gives it colours or masks, and hands it to AddBitmap, which puts it in the
 * shared object table and yields the handle; the other calls look the object up again from a
 * handle or from the DC's selected bitmap. Pixels travel two ways: the device-bitmap calls copy
 * raw rows padded to 16 bits, while the DIB calls wrap the caller's memory in a Surface view and
 * convert between formats. Bottom-up and top-down order is settled while rows are transferred, so
 * callers count lines in the DIB's storage order.
 */
#include "gdi/bitmap.h"

#include "gdi/convert.h"
#include "gdi/dib.h"
#include "gdi/palette.h"

#include <platform/core.h>
#include <platform/gdi/bitmaps.h>
#include <platform/gdi/drawing_objects.h>

#include <algorithm>
#include <cstring>

namespace platform::gdi {

namespace {

// Device bitmaps keep rows padded to 16 bits when they leave the layer.
int DeviceStride(int width, int bits_per_pixel) { return ((width * bits_per_pixel + 15) / 16) * 2; }

bool ValidDepth(UINT bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// Copies rows between a surface and a caller's block of rows; `to_block`
// picks the direction.
void CopyRows(Surface& surface, uint8_t* block, int block_stride, int rows, bool to_block) {
  // The two sides may pad their rows differently, so the shorter stride bounds the copy and
  // neither row is overrun. A 10-pixel row of 8 bits takes ((80 + 15) / 16) * 2 = 10 bytes in the
  // block.
  const int bytes = std::min(block_stride, surface.stride());
  for (int y = 0; y < rows; ++y) {
    uint8_t* row = block + static_cast<size_t>(y) * block_stride;
    if (to_block)
      std::memcpy(row, surface.row(y), static_cast<size_t>(bytes));
    else
      std::memcpy(surface.row(y), row, static_cast<size_t>(bytes));
  }
}

// Writes DIB rows [first, first + count) (numbered in the DIB's own order
// from its first stored row) of `source` into the bitmap, converting.
int TransferDibRows(const DibHeader& header, const Surface& band, int first_row, Surface& target) {
  // The band must be opened with the DIB's own orientation, since the row arithmetic below undoes
  // it. Pixels are aligned at the left, and target columns beyond the narrower width keep their
  // old contents.
  const ConvertRules rules;
  PixelConverter convert(band, target, rules);
  const int width = std::min(header.width, target.width());
  int written = 0;
  for (int i = 0; i < band.height(); ++i) {
    // Row i of the band in storage order is DIB row first_row + i; bottom-up
    // DIBs store their bottom row first.
    const int dib_row = first_row + i;
    // For a bottom-up DIB of 10 rows and a band of 3 starting at row 2, i = 0 is DIB row 2, which
    // lands on target row 7 and is read from band row 2, the band's lowest. The next step gives
    // target row 6 and band row 1.
    const int target_y = header.top_down ? dib_row : header.height - 1 - dib_row;
    const int band_y = header.top_down ? i : band.height() - 1 - i;
    // DIB rows with no counterpart in the bitmap are passed over and left out of the count, so the
    // result can be smaller than the band, or 0.
    if (target_y < 0 || target_y >= target.height()) continue;
    for (int x = 0; x < width; ++x) target.set_pixel(x, target_y, convert(band.pixel(x, band_y)));
    ++written;
  }
  return written;
}

}  // namespace

// Depths without a case here keep what the Surface constructor gave them, as does a 16-bit surface
// when the display has another depth. An invalid surface comes back unchanged, so callers have to
// test valid() themselves.
Surface DeviceSurface(int width, int height, int bits_per_pixel) {
  Surface surface(width, height, bits_per_pixel);
  if (!surface.valid()) return surface;
  const Surface& screen = ScreenSurface();
  switch (bits_per_pixel) {
    case 4: surface.colors() = DefaultColorTable(4); break;
    case 8:
      surface.colors() = screen.bits_per_pixel() == 8 ? screen.colors() : DefaultColorTable(8);
      break;
    case 16:
      if (screen.bits_per_pixel() == 16) surface.set_masks(screen.red_mask(), screen.green_mask(), screen.blue_mask());
      break;
  }
  return surface;
}

// Takes over the surface and does not test whether it is valid. On failure the last error is
// already set, so callers can simply pass the 0 on.
HBITMAP AddBitmap(Surface surface, bool dib_section, DWORD compression) {
  auto bitmap = std::make_unique<Bitmap>();
  bitmap->surface = std::move(surface);
  bitmap->dib_section = dib_section;
  bitmap->compression = compression;
  HBITMAP handle = Objects().add(std::move(bitmap));
  if (!handle) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return handle;
}

}  // namespace platform::gdi

using namespace platform::gdi;

extern "C" {

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits) {
  if (width < 0 || height < 0 || planes != 1 || !ValidDepth(bits_per_pixel)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // An empty size is not an error: it yields a 1 by 1 monochrome bitmap, and the caller's bits are
  // not read.
  if (width == 0 || height == 0) return AddBitmap(Surface(1, 1, 1), false, BI_RGB);
  Surface surface = DeviceSurface(width, height, static_cast<int>(bits_per_pixel));
  if (!surface.valid()) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  // Null bits leave the new surface's initial contents. The const_cast is only there because
  // CopyRows serves both directions; with `false` it just reads from the block.
  if (bits)
    CopyRows(surface, static_cast<uint8_t*>(const_cast<void*>(bits)), DeviceStride(width, static_cast<int>(bits_per_pixel)),
             height, false);
  return AddBitmap(std::move(surface), false, BI_RGB);
}

// The row stride is worked out from width and depth, not taken from bmWidthBytes, so the rows at
// bmBits must be padded to 16 bits.
HBITMAP CreateBitmapIndirect(const BITMAP* bitmap) {
  if (!bitmap) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes, bitmap->bmBitsPixel, bitmap->bmBits);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  DeviceContext* dc = DcOf(hdc);
  Surface* model = dc ? dc->surface() : nullptr;
  if (!model || width < 0 || height < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (width == 0 || height == 0) return AddBitmap(Surface(1, 1, 1), false, BI_RGB);
  // Built directly rather than through DeviceSurface, because the colours and masks must match the
  // DC's surface and not the display's.
  Surface surface(width, height, model->bits_per_pixel());
  if (!surface.valid()) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  // This copies the table, so later changes to the model's colours do not reach the new bitmap.
  surface.colors() = model->colors();
  // A monochrome device bitmap keeps no table even when its model is a DIB.
  if (model->bits_per_pixel() == 1) surface.colors().clear();
  surface.set_masks(model->red_mask(), model->green_mask(), model->blue_mask());
  return AddBitmap(std::move(surface), false, BI_RGB);
}

// `header` supplies only the size of the new bitmap, whose depth comes from the DC or, without
// one, from the display. `info` describes the format of `bits`, which are converted into that
// depth.
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage) {
  if (!header) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  LONG width = 0, height = 0;
  // The core header stores its dimensions as 16-bit fields at other offsets, so the size field has
  // to be checked before either layout is read.
  if (header->biSize == sizeof(BITMAPCOREHEADER)) {
    const auto* core = reinterpret_cast<const BITMAPCOREHEADER*>(header);
    width = core->bcWidth;
    height = core->bcHeight;
  } else {
    width = header->biWidth;
    // INT32_MIN has no positive counterpart in 32 bits, so std::abs cannot take it; it becomes 0
    // and is refused below.
    height = header->biHeight == INT32_MIN ? 0 : std::abs(header->biHeight);
  }
  if (width <= 0 || height <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  HBITMAP bitmap = hdc ? CreateCompatibleBitmap(hdc, width, height) : 0;
  if (!hdc) {
    const Surface& screen = ScreenSurface();
    bitmap = AddBitmap(DeviceSurface(width, height, screen.bits_per_pixel()), false, BI_RGB);
    // AddBitmap accepts an invalid surface, so validity is tested on the stored object, which is
    // deleted again if the surface could not be made. A failed add gives no object here and leaves
    // the handle 0.
    if (Bitmap* b = ObjectAs<Bitmap>(bitmap, OBJ_BITMAP); b && !b->surface.valid()) {
      DeleteObject(bitmap);
      bitmap = 0;
    }
  }
  if (!bitmap) return 0;
  // Without CBM_INIT, or with bits or info missing, the bitmap is returned with its initial
  // contents.
  if ((init & CBM_INIT) && bits && info) {
    std::optional<DibHeader> dib = ReadDibHeader(info, usage, DcOf(hdc));
    // Transferring no rows counts as failure. The bitmap is then deleted so that it does not leak,
    // and the error is set after DeleteObject so that this code is the one the caller sees.
    if (!dib || SetDIBits(hdc, bitmap, 0, static_cast<UINT>(dib->height), bits, info, usage) == 0) {
      DeleteObject(bitmap);
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
  }
  return bitmap;
}

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset) {
  // Cleared before anything can fail, so the caller finds a null pointer on each error return.
  if (bits) *bits = nullptr;
  std::optional<DibHeader> header = ReadDibHeader(info, usage, DcOf(hdc));
  // The caller addresses the pixels directly, which needs rows at fixed offsets; run-length data
  // has none.
  if (!header || header->compression == BI_RLE8 || header->compression == BI_RLE4) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The surface keeps the header's row order, so the memory handed out is laid out as the caller
  // described it: bottom row first unless the DIB is top-down.
  Surface surface(header->width, header->height, header->bpp, !header->top_down);
  if (!surface.valid()) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  surface.colors() = header->colors;
  if (header->bpp == 16 || header->bpp == 32) surface.set_masks(header->masks[0], header->masks[1], header->masks[2]);
  HBITMAP handle = AddBitmap(std::move(surface), true, header->compression);
  // The local surface has been moved from, so the object is looked up again and the pixel pointer
  // taken from the surface it now owns. If AddBitmap failed, the lookup finds nothing and its
  // error stands.
  Bitmap* bitmap = ObjectAs<Bitmap>(handle, OBJ_BITMAP);
  if (!bitmap) return 0;
  bitmap->section = section;
  bitmap->offset = offset;
  if (bits) *bits = bitmap->surface.bits().data();
  return handle;
}

// Works in three modes: a zero biBitCount asks for a description only, null `bits` fills in the
// header and the colour table or masks, and otherwise rows are converted as well. Core headers are
// refused because the fields written here need the 40-byte layout.
int GetDIBits(HDC hdc, HBITMAP handle, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage) {
  Bitmap* bitmap = ObjectAs<Bitmap>(handle, OBJ_BITMAP);
  DeviceContext* dc = DcOf(hdc);
  if (!bitmap || !dc || !info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) || usage > DIB_PAL_COLORS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const Surface& source = bitmap->surface;
  BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biBitCount == 0) {
    // Describe the bitmap only.
    h.biWidth = source.width();
    h.biHeight = source.height();
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(source.bits_per_pixel());
    // BI_RGB at 16 bits means 5-5-5, whose green mask is 0x03E0. Another green mask, such as
    // 0x07E0 for 5-6-5, has to be announced as BI_BITFIELDS or the pixels would be misread.
    h.biCompression = source.bits_per_pixel() == 16 && source.green_mask() != 0x03E0 ? BI_BITFIELDS : BI_RGB;
    h.biSizeImage = static_cast<DWORD>(Surface::stride_for(source.width(), source.bits_per_pixel()) * source.height());
    h.biXPelsPerMeter = h.biYPelsPerMeter = 0;
    h.biClrUsed = h.biClrImportant = 0;
    return source.height();
  }
  if (!ValidDepth(h.biBitCount) || h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN ||
      (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS) ||
      (h.biCompression == BI_BITFIELDS && h.biBitCount != 16 && h.biBitCount != 32)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const int bpp = h.biBitCount;
  const int height = std::abs(h.biHeight);
  if (!Surface::acceptable(h.biWidth, height, bpp)) return 0;
  h.biPlanes = 1;
  h.biSizeImage = static_cast<DWORD>(Surface::stride_for(h.biWidth, bpp) * height);
  // Colour table (or masks) after the header.
  auto* table = reinterpret_cast<uint8_t*>(info) + h.biSize;
  std::vector<RGBQUAD> colors;
  if (bpp <= 8) {
    const Palette* selected = ObjectAs<Palette>(dc->state.palette, OBJ_PAL);
    // The source's own table is used only when it is full for this depth, 16 entries for 4 bits
    // for example. A monochrome device bitmap has an empty table and so gets the default one.
    if (source.bits_per_pixel() == bpp && source.colors().size() == (size_t{1} << bpp)) {
      colors = source.colors();
    } else if (bpp == 8 && selected && !selected->stock) {
      for (const PALETTEENTRY& e : selected->entries) colors.push_back(RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0});
      // Brings the palette to exactly 256 entries: a shorter one is padded with black, a longer
      // one is cut.
      colors.resize(256, RGBQUAD{0, 0, 0, 0});
    } else {
      colors = DefaultColorTable(bpp);
    }
    // Zero stands for a full table, so the caller must leave room for all of it: at 8 bits, 1024
    // bytes of colours, or 512 bytes of indices with DIB_PAL_COLORS.
    h.biClrUsed = 0;
    for (size_t i = 0; i < colors.size(); ++i) {
      if (usage == DIB_PAL_COLORS) {
        // The table written is simply 0, 1, 2 and so on, while `colors` keeps the real colours,
        // which the conversion below still needs.
        const WORD index = static_cast<WORD>(i);
        std::memcpy(table + 2 * i, &index, 2);
      } else {
        std::memcpy(table + 4 * i, &colors[i], 4);
      }
    }
  }
  if (h.biCompression == BI_BITFIELDS) {
    DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
    if (bpp == 32) {
      masks[0] = 0xFF0000;
      masks[1] = 0xFF00;
      masks[2] = 0xFF;
    }
    // Offering the source's own masks at equal depth lets the rows be copied without conversion.
    if (source.bits_per_pixel() == bpp) {
      masks[0] = source.red_mask();
      masks[1] = source.green_mask();
      masks[2] = source.blue_mask();
    }
    // Headers from the V2 layout on hold the masks themselves: masks the
    // caller put there choose the format, else they receive ours.
    uint8_t* slots = h.biSize >= 52 ? reinterpret_cast<uint8_t*>(info) + 40 : table;
    // Three masks of 4 bytes after the first 40 make the 52 tested above. With a shorter header
    // the words read here are ignored and overwritten, because `slots` is then the table itself.
    DWORD asked[3];
    std::memcpy(asked, slots, sizeof asked);
    if (slots == table || !(asked[0] | asked[1] | asked[2])) std::memcpy(slots, masks, sizeof masks);
    // The band below reads its masks from here, so it follows whichever set won, the caller's or
    // ours.
    table = slots;
  }
  if (!bits) return source.height();

  // Lines are counted in the DIB's storage order, from `start`; the bits
  // block holds only those lines.
  if (lines == 0 || start >= static_cast<UINT>(height)) return 0;
  // The view is opened top-down whatever the sign of biHeight, so its row i is the i-th line
  // stored at `bits`. The line count is cut to what the DIB has left: height 100, start 90 and 20
  // lines asked give 10.
  Surface band = Surface::View(static_cast<uint8_t*>(bits), h.biWidth,
                               static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(height) - start)), bpp, false);
  if (!band.valid()) return 0;
  band.colors() = colors;
  if (h.biCompression == BI_BITFIELDS) {
    DWORD masks[3];
    std::memcpy(masks, table, sizeof masks);
    band.set_masks(masks[0], masks[1], masks[2]);
  }
  const ConvertRules rules;
  PixelConverter convert(source, band, rules);
  const int width = std::min(h.biWidth, source.width());
  // Rows of one whole-byte format are copied as they are.
  const bool sameRows = convert.identity() && source.bits_per_pixel() == bpp && bpp % 8 == 0;
  // Rows of fewer bits whose values stay as they are: whole bytes copied, the rest pixel by pixel.
  bool sameBits = !sameRows && bpp < 8 && source.bits_per_pixel() == bpp;
  // Tries each possible pixel value, at most 16 for 4 bits, and stops at the first one that the
  // conversion would change.
  for (uint32_t v = 0; sameBits && v < (1u << bpp); ++v) sameBits = convert(v) == v;
  // For 13 pixels of 1 bit this is 1 byte; the loop below then starts at x = 8 and sets pixels 8
  // to 12 singly, so the unused bits of the caller's last byte stay as they were.
  const int wholeBytes = sameBits ? width * bpp / 8 : 0;
  // 8-8-8 pixels of 32 bits give their three colour bytes to a 24-bit DIB.
  const bool packRows = !sameRows && bpp == 24 && h.biCompression == BI_RGB && source.bits_per_pixel() == 32 &&
                        source.plain_masks();
  int copied = 0;
  for (UINT i = 0; i < static_cast<UINT>(band.height()); ++i) {
    const int dib_row = static_cast<int>(start + i);
    const int source_y = h.biHeight > 0 ? height - 1 - dib_row : dib_row;
    if (source_y < 0 || source_y >= source.height()) continue;
    if (sameRows) {
      std::memcpy(band.row(static_cast<int>(i)), source.row(source_y), static_cast<size_t>(width) * (bpp / 8));
    } else if (packRows) {
      uint8_t* to = band.row(static_cast<int>(i));
      const uint8_t* from = source.row(source_y);
      for (int x = 0; x < width; ++x, to += 3, from += 4) std::memcpy(to, from, 3);
    } else {
      if (wholeBytes > 0) std::memcpy(band.row(static_cast<int>(i)), source.row(source_y), static_cast<size_t>(wholeBytes));
      for (int x = wholeBytes * 8 / bpp; x < width; ++x)
        band.set_pixel(x, static_cast<int>(i), convert(source.pixel(x, source_y)));
    }
    ++copied;
  }
  return copied;
}

int SetDIBits(HDC hdc, HBITMAP handle, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  Bitmap* bitmap = ObjectAs<Bitmap>(handle, OBJ_BITMAP);
  std::optional<DibHeader> header = ReadDibHeader(info, usage, DcOf(hdc));
  if (!bitmap || !bits || !header) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Compressed rows have no fixed offsets, so the whole image is decoded and transferred; `start`
  // and `lines` play no part on this path.
  if (header->compression == BI_RLE8 || header->compression == BI_RLE4) {
    const Surface decoded =
        DecodeRle(*header, {static_cast<const uint8_t*>(bits), header->image_bytes}, nullptr);
    if (!decoded.valid()) return 0;
    return TransferDibRows(*header, decoded, 0, bitmap->surface);
  }
  if (start >= static_cast<UINT>(header->height)) return 0;
  const int count = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(header->height) - start));
  Surface band = Surface::View(static_cast<uint8_t*>(const_cast<void*>(bits)), header->width, count, header->bpp, !header->top_down);
  if (!band.valid()) return 0;
  band.colors() = header->colors;
  band.set_masks(header->masks[0], header->masks[1], header->masks[2]);
  return TransferDibRows(*header, band, static_cast<int>(start), bitmap->surface);
}

LONG GetBitmapBits(HBITMAP handle, LONG size, LPVOID bits) {
  Bitmap* bitmap = ObjectAs<Bitmap>(handle, OBJ_BITMAP);
  if (!bitmap || size < 0) return 0;
  Surface& s = bitmap->surface;
  const int stride = DeviceStride(s.width(), s.bits_per_pixel());
  const LONG total = stride * s.height();
  // A null buffer asks for the size needed, in bytes.
  if (!bits) return total;
  // Only whole rows are copied. A bitmap of 10 by 4 at 8 bits has a stride of 10, so a size of 25
  // gives 2 rows and returns 20.
  const int rows = std::min(s.height(), size / stride);
  CopyRows(s, static_cast<uint8_t*>(bits), stride, rows, true);
  return rows * stride;
}

LONG SetBitmapBits(HBITMAP handle, DWORD size, const void* bits) {
  Bitmap* bitmap = ObjectAs<Bitmap>(handle, OBJ_BITMAP);
  if (!bitmap || !bits) return 0;
  Surface& s = bitmap->surface;
  const int stride = DeviceStride(s.width(), s.bits_per_pixel());
  // Compared as unsigned values, so a size above the signed range is still limited to the bitmap's
  // height. Rows past the supplied data keep their pixels.
  const int rows = static_cast<int>(std::min<DWORD>(static_cast<DWORD>(s.height()), size / static_cast<DWORD>(stride)));
  CopyRows(s, static_cast<uint8_t*>(const_cast<void*>(bits)), stride, rows, false);
  return rows * stride;
}

UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colors) {
  DeviceContext* dc = DcOf(hdc);
  Bitmap* bitmap = dc ? ObjectAs<Bitmap>(dc->state.bitmap, OBJ_BITMAP) : nullptr;
  // The table belongs to the bitmap selected into the DC, and only DIB sections expose theirs; a
  // device bitmap gives 0.
  if (!bitmap || !bitmap->dib_section || !colors) return 0;
  const std::vector<RGBQUAD>& table = bitmap->surface.colors();
  if (start >= table.size()) return 0;
  // `start` is already known to lie below the table size, so the subtraction cannot wrap. With 16
  // entries, start 10 and count 20, 6 are copied.
  const UINT n = std::min<UINT>(count, static_cast<UINT>(table.size()) - start);
  std::copy_n(table.begin() + start, n, colors);
  return n;
}

UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colors) {
  DeviceContext* dc = DcOf(hdc);
  Bitmap* bitmap = dc ? ObjectAs<Bitmap>(dc->state.bitmap, OBJ_BITMAP) : nullptr;
  if (!bitmap || !bitmap->dib_section || !colors) return 0;
  std::vector<RGBQUAD>& table = bitmap->surface.colors();
  if (start >= table.size()) return 0;
  const UINT n = std::min<UINT>(count, static_cast<UINT>(table.size()) - start);
  // Entries are replaced in place and the table never grows. The pixels keep their indices, so
  // what they stand for changes with the table.
  std::copy_n(colors, n, table.begin() + start);
  return n;
}

}  // extern "C"
