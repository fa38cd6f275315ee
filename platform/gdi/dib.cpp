/*
 * Turns DIBs in the caller's memory into surfaces, and describes bitmaps back to callers.
 * ReadDibHeader parses and checks the header, and its result drives the rest: ViewDib lays a
 * surface over uncompressed pixels, DecodeRle expands a compressed stream, and DecodePackedDib
 * picks between them and returns a copy. The header's header_bytes links the steps, as it says
 * where the pixels of a packed DIB begin. No buffer length is passed in, so the caller must supply
 * a block as long as its header describes.
 */
#include "gdi/dib.h"

#include "gdi/palette.h"

#include <cstring>

namespace platform::gdi {

namespace {

// Copies the bytes instead of casting the pointer, because a caller's block may be unaligned for
// T.
template <class T>
T Field(const uint8_t* base, size_t offset) {
  T value;
  std::memcpy(&value, base + offset, sizeof(T));
  return value;
}

constexpr DWORD kCoreHeaderSize = 12;
constexpr DWORD kInfoHeaderSize = 40;
constexpr DWORD kV2HeaderSize = 52;  // first header with the masks inside
constexpr DWORD kLargestHeader = 124;

// Resolves a table of 16-bit palette indexes to colours. An index past the end of the palette
// leaves its colour black and its slot at -1, without failing the DIB.
std::vector<RGBQUAD> PaletteColors(const uint8_t* table, size_t count, DeviceContext* dc,
                                   std::vector<int16_t>& slots) {
  const Palette* palette = dc ? ObjectAs<Palette>(dc->state.palette, OBJ_PAL) : nullptr;
  const std::vector<PALETTEENTRY>& entries = palette ? palette->entries : DefaultPaletteEntries();
  // On a palette device the indexes go to the slots the realised palette took.
  const bool realised = palette && dc && IsPaletteDevice(*dc) && palette->slots.size() == entries.size();
  std::vector<RGBQUAD> colors(count);
  // The slots stay empty unless the palette is realised, so an empty vector means the pixels go by
  // colour alone.
  slots.assign(realised ? count : 0, -1);
  for (size_t i = 0; i < count; ++i) {
    const WORD index = Field<WORD>(table, 2 * i);
    if (index >= entries.size()) continue;
    colors[i] = RGBQUAD{entries[index].peBlue, entries[index].peGreen, entries[index].peRed, 0};
    if (realised) slots[i] = palette->slots[index];
  }
  return colors;
}

// The layouts used when the header names no masks: 5-5-5 at 16 bits and 8-8-8 at 32. Other depths
// keep zero masks.
void DefaultMasks(DibHeader& header) {
  if (header.bpp == 16) {
    header.masks[0] = 0x7C00;
    header.masks[1] = 0x03E0;
    header.masks[2] = 0x001F;
  } else if (header.bpp == 32) {
    header.masks[0] = 0xFF0000;
    header.masks[1] = 0xFF00;
    header.masks[2] = 0xFF;
  }
}

}  // namespace

std::optional<DibHeader> ReadDibHeader(const void* info, UINT usage, DeviceContext* dc) {
  if (!info || usage > DIB_PAL_COLORS) return std::nullopt;
  const auto* p = static_cast<const uint8_t*>(info);
  DibHeader header;
  // The leading size field tells the header versions apart, so it has to be read before any other
  // field.
  const DWORD size = Field<DWORD>(p, 0);
  // Bytes per colour table entry: a 16-bit palette index or an RGBQUAD. Core headers store RGB
  // entries as three bytes, set below.
  size_t entry_size = usage == DIB_PAL_COLORS ? 2 : 4;
  DWORD used = 0;
  // Held in 64 bits so that the sign can be dropped from any 32-bit height: -2147483648 becomes
  // 2147483648, which the range check then refuses instead of overflowing.
  int64_t height = 0;
  if (size == kCoreHeaderSize) {
    header.width = Field<WORD>(p, 4);
    height = Field<WORD>(p, 6);
    if (Field<WORD>(p, 8) != 1) return std::nullopt;
    header.bpp = Field<WORD>(p, 10);
    if (usage == DIB_RGB_COLORS) entry_size = 3;
  } else if (size >= kInfoHeaderSize && size <= kLargestHeader) {
    header.width = Field<LONG>(p, 4);
    height = Field<LONG>(p, 8);
    if (Field<WORD>(p, 12) != 1) return std::nullopt;
    header.bpp = Field<WORD>(p, 14);
    header.compression = Field<DWORD>(p, 16);
    header.image_bytes = Field<DWORD>(p, 20);
    used = Field<DWORD>(p, 32);
  } else {
    return std::nullopt;
  }
  header.top_down = height < 0;
  if (height < 0) height = -height;
  // The range test comes first, since the cast to int beside it relies on it. Stride and image
  // size are worked out only for dimensions accepted here.
  if (height > 0x7FFFFFFF || !Surface::acceptable(header.width, static_cast<int>(height), header.bpp)) return std::nullopt;
  header.height = static_cast<int>(height);
  header.stride = Surface::stride_for(header.width, header.bpp);
  switch (header.compression) {
    case BI_RGB: break;
    case BI_RLE8:
    case BI_RLE4:
      // An RLE picture must match its depth and run bottom-up, and it has to state its stream
      // length, which cannot be worked out from the dimensions.
      if (header.bpp != (header.compression == BI_RLE8 ? 8 : 4) || header.top_down || header.image_bytes == 0) return std::nullopt;
      break;
    case BI_BITFIELDS:
      if (header.bpp != 16 && header.bpp != 32) return std::nullopt;
      break;
    default: return std::nullopt;
  }
  // For uncompressed pixels the caller's size field is ignored and the size computed from the
  // rows, so a 0 there is fine.
  if (header.compression == BI_RGB || header.compression == BI_BITFIELDS)
    header.image_bytes = static_cast<DWORD>(static_cast<size_t>(header.stride) * header.height);

  size_t offset = size;
  DefaultMasks(header);
  if (header.compression == BI_BITFIELDS) {
    // From 52 bytes on the header contains the masks, at offset 40. A shorter one is followed by
    // three DWORDs that push the colour table back: a 40-byte header has its table at 52.
    const uint8_t* masks = size >= kV2HeaderSize ? p + kInfoHeaderSize : p + size;
    if (size < kV2HeaderSize) offset += 12;
    const DWORD red = Field<DWORD>(masks, 0), green = Field<DWORD>(masks, 4), blue = Field<DWORD>(masks, 8);
    // If all three masks are zero, the defaults set above stay.
    if (red | green | blue) {
      header.masks[0] = red;
      header.masks[1] = green;
      header.masks[2] = blue;
    }
  }
  // Colour table: the full depth's count unless fewer are said to be used.
  size_t count = 0;
  // At 4 bits the full count is 16: a used field of 0 or 300 gives 16, and one of 10 gives 10.
  if (header.bpp <= 8) {
    const size_t full = size_t{1} << header.bpp;
    count = used && used < full ? used : full;
  } else {
    // Deeper DIBs may carry a table as a hint. Its colours are not read, but its bytes lie before
    // the pixels and must be counted.
    count = used <= 256 ? used : 256;
  }
  const uint8_t* table = p + offset;
  if (header.bpp <= 8) {
    if (usage == DIB_PAL_COLORS) {
      header.colors = PaletteColors(table, count, dc, header.slots);
    } else {
      header.colors.resize(count);
      for (size_t i = 0; i < count; ++i) {
        const uint8_t* e = table + i * entry_size;
        header.colors[i] = RGBQUAD{e[0], e[1], e[2], 0};
      }
    }
  }
  // A 40-byte header at 8 bits with a full RGB table gives 40 + 256 * 4 = 1064; with palette
  // indexes it gives 40 + 256 * 2 = 552.
  header.header_bytes = offset + count * entry_size;
  return header;
}

// The const is cast away only to fit the surface type. The view uses the caller's memory, so it
// must not outlive those pixels or be drawn on.
Surface ViewDib(const DibHeader& header, const void* bits) {
  Surface view = Surface::View(static_cast<uint8_t*>(const_cast<void*>(bits)), header.width, header.height, header.bpp,
                               !header.top_down);
  if (!view.valid()) return view;
  view.colors() = header.colors;
  view.palette_slots() = header.slots;
  if (header.bpp == 16 || header.bpp == 32) view.set_masks(header.masks[0], header.masks[1], header.masks[2]);
  return view;
}

Surface DecodeRle(const DibHeader& header, std::span<const uint8_t> stream, Surface* written) {
  Surface out(header.width, header.height, header.bpp, true);
  if (!out.valid()) return out;
  out.colors() = header.colors;
  out.palette_slots() = header.slots;
  // A 1-bit mask of the same size, which lets the caller tell pixels the stream set to 0 from
  // those it skipped.
  if (written) *written = Surface(header.width, header.height, 1, true);
  ForEachRlePixel(header, stream, [&](int x, int y, int value) {
    // The stream counts rows from the bottom and set_pixel from the top: with a height of 10,
    // stream row 0 lands on row 9.
    out.set_pixel(x, header.height - 1 - y, static_cast<uint32_t>(value));
    if (written) written->set_pixel(x, header.height - 1 - y, 1);
  });
  return out;
}

std::optional<Surface> DecodePackedDib(const void* packed, UINT usage, DeviceContext* dc) {
  std::optional<DibHeader> header = ReadDibHeader(packed, usage, dc);
  if (!header) return std::nullopt;
  const uint8_t* bits = static_cast<const uint8_t*>(packed) + header->header_bytes;
  if (header->compression == BI_RLE8 || header->compression == BI_RLE4)
    return DecodeRle(*header, {bits, header->image_bytes}, nullptr);
  const Surface view = ViewDib(*header, bits);
  Surface result(header->width, header->height, header->bpp, !header->top_down);
  if (!view.valid() || !result.valid()) return std::nullopt;
  // Both surfaces have the same size, depth and row order, hence the same byte layout, so one
  // block copy does for all rows.
  std::memcpy(result.bits().data(), view.bits().data(), result.bits().size());
  result.colors() = header->colors;
  result.palette_slots() = header->slots;
  result.set_masks(header->masks[0], header->masks[1], header->masks[2]);
  return result;
}

DIBSECTION DescribeBitmap(const Bitmap& bitmap) {
  const Surface& s = bitmap.surface;
  DIBSECTION ds{};
  ds.dsBm.bmType = 0;
  ds.dsBm.bmWidth = s.width();
  ds.dsBm.bmHeight = s.height();
  // Device bitmaps report rows padded to 16 bits, DIB sections to 32.
  ds.dsBm.bmWidthBytes = bitmap.dib_section ? s.stride() : ((s.width() * s.bits_per_pixel() + 15) / 16) * 2;
  ds.dsBm.bmPlanes = 1;
  ds.dsBm.bmBitsPixel = static_cast<WORD>(s.bits_per_pixel());
  // Only a DIB section reveals its pixel address; for other bitmaps bmBits stays null from the
  // zeroed struct.
  if (bitmap.dib_section) ds.dsBm.bmBits = const_cast<uint8_t*>(s.bits().data());
  ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
  ds.dsBmih.biWidth = s.width();
  // The sign carries the row order, as in the headers ReadDibHeader accepts: negative means
  // top-down.
  ds.dsBmih.biHeight = s.bottom_up() ? s.height() : -s.height();
  ds.dsBmih.biPlanes = 1;
  ds.dsBmih.biBitCount = static_cast<WORD>(s.bits_per_pixel());
  ds.dsBmih.biCompression = bitmap.compression;
  ds.dsBmih.biSizeImage = static_cast<DWORD>(s.bits().size());
  ds.dsBmih.biClrUsed = static_cast<DWORD>(s.colors().size());
  if (s.bits_per_pixel() == 16 || s.bits_per_pixel() == 32) {
    ds.dsBitfields[0] = s.red_mask();
    ds.dsBitfields[1] = s.green_mask();
    ds.dsBitfields[2] = s.blue_mask();
  }
  ds.dshSection = bitmap.section;
  ds.dsOffset = bitmap.offset;
  return ds;
}

// Depths above 8 fall through every case and get an empty table.
std::vector<RGBQUAD> DefaultColorTable(int bits_per_pixel) {
  std::vector<RGBQUAD> table;
  auto add = [&](const PALETTEENTRY& e) { table.push_back(RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0}); };
  if (bits_per_pixel == 1) {
    table = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
  } else if (bits_per_pixel == 4) {
    const std::vector<PALETTEENTRY>& d = DefaultPaletteEntries();
    // Entries 0 to 7 and 12 to 19 of the 20 static colours make up the 16; the four in the middle,
    // 8 to 11, are left out.
    for (int i = 0; i < 8; ++i) add(d[i]);
    for (int i = 12; i < 20; ++i) add(d[i]);
  } else if (bits_per_pixel == 8) {
    for (const PALETTEENTRY& e : HalftoneEntries()) add(e);
  }
  return table;
}

}  // namespace platform::gdi
