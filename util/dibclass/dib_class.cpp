// The picture an object owns: copying, comparing, taking over blocks, the
// colour table and raw row copies.
#include <platform/gdi/palettes.h>
#include <platform/memory.h>
#include <qndul50/dibclass.h>

#include <algorithm>
#include <cstring>
#include <vector>

// Keeps one packed picture in a global block, with its byte count and colour count beside it, and
// edits that picture in place. The three fields change together: Free clears them, Attach fills
// them, and Adopt runs both in that order to replace a picture. GetDib turns the handle into an
// address; from there the colour methods reach table entries through tableOf, and the pixel
// methods reach rows through bxDibXY. The block belongs to the object until Free releases it or
// Detach forgets it.
IMPLEMENT_SERIAL(bxCDib, CObject, 0)

namespace {

// A copy of `size` bytes in a new fixed block with one spare byte; 0 when
// memory runs out.
HGLOBAL copyBlock(const void* bytes, DWORD size) {
  // GPTR zero-fills the block, so the spare byte behind the copy is 0.
  HGLOBAL block = GlobalAlloc(GPTR, SIZE_T{size} + 1);
  if (block) std::memcpy(GlobalLock(block), bytes, size);
  return block;
}

struct ColorTable {
  BYTE* entries = nullptr;
  int count = 0;
  int entrySize = 4;  // 3 for a core header's triples
};

// An empty picture or one without colours gives a table with count 0, so callers' index checks and
// loops need no test of their own.
ColorTable tableOf(bxPackedDib dib, WORD colors) {
  if (!dib || colors == 0) return {};
  const auto* header = static_cast<const BITMAPINFOHEADER*>(dib);
  ColorTable table;
  table.entrySize = header->biSize == 12 ? 3 : 4;
  table.count = colors;
  DWORD offset = header->biSize;
  // The masks lie between header and table: a 40-byte header with BI_BITFIELDS puts the table at
  // 40 + 12 = 52. The size is tested first because a core header ends at byte 12 and has no
  // biCompression.
  if (header->biSize != 12 && header->biCompression == BI_BITFIELDS) offset += 12;
  table.entries = static_cast<BYTE*>(dib) + offset;
  return table;
}

bool entryIs(const BYTE* entry, COLORREF color) {
  return entry[0] == GetBValue(color) && entry[1] == GetGValue(color) && entry[2] == GetRValue(color);
}

// Entries are stored blue, green, red, so RGB(1, 2, 3) becomes the bytes 3, 2, 1. A fourth byte is
// left alone, since in a table of triples it would be the next entry's blue.
void setEntry(BYTE* entry, COLORREF color) {
  entry[0] = GetBValue(color);
  entry[1] = GetGValue(color);
  entry[2] = GetRValue(color);
}

}  // namespace

bxCDib::bxCDib(const bxCDib& other) : CObject() { *this = other; }

bxCDib& bxCDib::operator=(const bxCDib& other) {
  // Without this test Free would release the very block that is about to be copied.
  if (this == &other) return *this;
  Free();
  if (!other.m_hDib) return *this;
  // When memory runs out the object stays empty, as Free left it.
  if (HGLOBAL copy = copyBlock(other.GetDib(), other.m_dwSize)) {
    m_hDib = copy;
    m_dwSize = other.m_dwSize;
    m_wColors = other.m_wColors;
  }
  return *this;
}

bxCDib::~bxCDib() { Free(); }

void bxCDib::Free() {
  if (m_hDib) GlobalFree(m_hDib);
  m_hDib = 0;
  m_dwSize = 0;
  m_wColors = 0;
}

BOOL bxCDib::operator==(const bxCDib& other) const {
  // Equal sizes are settled first, so the memcmp below stays within both pictures.
  if (m_dwSize != other.m_dwSize || m_wColors != other.m_wColors) return FALSE;
  if (!m_hDib || !other.m_hDib) return m_hDib == other.m_hDib;
  return std::memcmp(GetDib(), other.GetDib(), m_dwSize) == 0;
}

// Refuses while a picture is held, which would otherwise leak. After FALSE the caller still owns
// the block.
BOOL bxCDib::Attach(HGLOBAL picture, DWORD size) {
  if (!picture || m_hDib) return FALSE;
  m_hDib = picture;
  // m_hDib must be set before this, because GetSize asks the block itself. That is the size of the
  // allocation, which can be larger than the picture.
  m_dwSize = size ? size : GetSize();
  m_wColors = static_cast<WORD>(bxDibNumColors(GetDib()));
  return TRUE;
}

// Nothing is freed or handed back, so the caller must already have the handle or know that the
// block is gone.
BOOL bxCDib::Detach() {
  m_hDib = 0;
  m_dwSize = 0;
  m_wColors = 0;
  return TRUE;
}

BOOL bxCDib::Adopt(HGLOBAL picture, DWORD size) {
  // Tested before Free, so a maker that failed and passes 0 leaves the present picture in place.
  if (!picture) return FALSE;
  Free();
  return Attach(picture, size);
}

BOOL bxCDib::SetFromMemory(const void* address, DWORD length) {
  if (!address || length == 0) return FALSE;
  // The copy is made before Adopt frees the old picture, so the address may even lie inside that
  // picture.
  return Adopt(copyBlock(address, length), length);
}

DWORD bxCDib::GetSize() const { return m_hDib ? static_cast<DWORD>(GlobalSize(m_hDib)) : 0; }

bxPackedDib bxCDib::GetDib() const { return m_hDib ? GlobalLock(m_hDib) : nullptr; }

SIZE bxCDib::GetDimensions() const {
  const auto* header = static_cast<const BITMAPINFOHEADER*>(GetDib());
  if (!header) return {0, 0};
  // A core header has 16-bit sides. Read through the longer header, a 32 x 16 picture would show a
  // width of 16 * 65536 + 32 = 1048608.
  if (header->biSize == 12) {
    const auto* core = static_cast<const BITMAPCOREHEADER*>(GetDib());
    return {core->bcWidth, core->bcHeight};
  }
  return {header->biWidth, header->biHeight};
}

BYTE* bxCDib::PixelAddress(bxPackedDib dib, LONG x, LONG y) {
  BITMAPINFOHEADER info;
  if (!bxDibInfo(dib, &info) || x < 0 || y < 0 || x >= info.biWidth || y >= info.biHeight) return nullptr;
  return bxDibXY(dib, x, y);
}

HPALETTE bxCDib::CreatePalette() const { return m_hDib ? bxCreateDibPalette(GetDib()) : 0; }

BOOL bxCDib::SetColorEntry(int index, COLORREF color) {
  ColorTable table = tableOf(GetDib(), m_wColors);
  if (index < 0 || index >= table.count) return FALSE;
  setEntry(table.entries + static_cast<size_t>(index) * table.entrySize, color);
  return TRUE;
}

int bxCDib::FindColorEntry(COLORREF color) const {
  ColorTable table = tableOf(GetDib(), m_wColors);
  for (int i = 0; i < table.count; ++i)
    if (entryIs(table.entries + static_cast<size_t>(i) * table.entrySize, color)) return i;
  return -1;
}

BOOL bxCDib::ReplaceColorEntry(COLORREF oldColor, COLORREF newColor) {
  int index = FindColorEntry(oldColor);
  // Only the first matching entry changes; duplicates of the old colour further on keep it.
  return index >= 0 && SetColorEntry(index, newColor);
}

BOOL bxCDib::MapToPalette(HPALETTE palette) {
  bxPackedDib dib = GetDib();
  BITMAPINFOHEADER info;
  if (!dib || !palette || !bxDibInfo(dib, &info) || info.biCompression != BI_RGB || info.biSize != 40) return FALSE;
  const int count = bxNumPaletteEntries(palette);
  // An index has to fit the BYTE that nearest returns, hence at most 256 palette entries.
  if (count <= 0 || count > 256) return FALSE;
  std::vector<PALETTEENTRY> entries(static_cast<size_t>(count));
  GetPaletteEntries(palette, 0, static_cast<UINT>(count), entries.data());
  auto nearest = [&](BYTE blue, BYTE green, BYTE red) {
    return static_cast<BYTE>(GetNearestPaletteIndex(palette, RGB(red, green, blue)));
  };
  const LONG width = info.biWidth, height = info.biHeight;
  // A 24-bit picture has no indices to rewrite: each pixel takes the colour of its nearest palette
  // entry and the depth stays 24.
  if (info.biBitCount == 24) {
    for (LONG y = 0; y < height; ++y) {
      BYTE* p = bxDibXY(dib, 0, y);
      for (LONG x = 0; x < width; ++x, p += 3) {
        const PALETTEENTRY& e = entries[nearest(p[0], p[1], p[2])];
        p[0] = e.peBlue;
        p[1] = e.peGreen;
        p[2] = e.peRed;
      }
    }
    return TRUE;
  }
  // A 4-bit pixel can only name indices 0 to 15, so a larger palette is refused for that depth.
  if (info.biBitCount != 8 && !(info.biBitCount == 4 && count <= 16)) return FALSE;
  // Each colour-table entry goes to its nearest palette colour, then the
  // table takes the palette's colours, zero-padded. The table keeps its size
  // so that the pixels stay where they are.
  ColorTable table = tableOf(dib, m_wColors);
  if (table.count < count) return FALSE;
  // All 256 values have a slot, so a pixel value beyond the colour table becomes 0 instead of
  // reading outside the vector.
  std::vector<BYTE> remap(256, 0);
  for (int i = 0; i < table.count; ++i) {
    const BYTE* e = table.entries + static_cast<size_t>(i) * 4;
    remap[static_cast<size_t>(i)] = nearest(e[0], e[1], e[2]);
  }
  for (LONG y = 0; y < height; ++y) {
    BYTE* p = bxDibXY(dib, 0, y);
    if (info.biBitCount == 8) {
      for (LONG x = 0; x < width; ++x) p[x] = remap[p[x]];
    } else {
      // Two pixels share a byte, the left one in the high half. With remap[3] = 7 and remap[10] =
      // 1, 0x3A becomes 0x71. Width 5 takes 3 bytes, the last low half being padding.
      for (LONG x = 0; x < (width + 1) / 2; ++x)
        p[x] = static_cast<BYTE>(remap[p[x] >> 4] << 4 | (remap[p[x] & 0xF] & 0xF));
    }
  }
  // The old colours may be overwritten only now, after remap has been worked out from them.
  for (int i = 0; i < table.count; ++i) {
    BYTE* e = table.entries + static_cast<size_t>(i) * 4;
    const PALETTEENTRY none{};
    const PALETTEENTRY& c = i < count ? entries[static_cast<size_t>(i)] : none;
    setEntry(e, RGB(c.peRed, c.peGreen, c.peBlue));
    e[3] = 0;
  }
  return TRUE;
}

BOOL bxCDib::CopyBits(bxCDib* target, int x, int y, int bytesPerRow, int rows, int sourceX, int sourceY,
                      int transparent) const {
  // x, sourceX and bytesPerRow count bytes, not pixels: pixel 10 of a 24-bit picture is at x = 30.
  if (!target || bytesPerRow <= 0 || rows <= 0 || x < 0 || y < 0 || sourceX < 0 || sourceY < 0) return FALSE;
  bxPackedDib from = GetDib(), to = target->GetDib();
  BITMAPINFOHEADER a, b;
  if (!bxDibInfo(from, &a) || !bxDibInfo(to, &b) || a.biSize != 40 || b.biSize != 40) return FALSE;
  // Rows are counted from the bottom; each row must lie inside both pictures.
  auto rowBytes = [](const BITMAPINFOHEADER& h) { return ((h.biWidth * h.biBitCount + 31) / 32) * 4; };
  // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words, 16
  // bytes. A copy may reach into that padding.
  if (sourceX + bytesPerRow > rowBytes(a) || x + bytesPerRow > rowBytes(b) || sourceY + rows > a.biHeight ||
      y + rows > b.biHeight)
    return FALSE;
  for (int row = 0; row < rows; ++row) {
    const BYTE* s = bxDibXY(from, 0, sourceY + row) + sourceX;
    BYTE* d = bxDibXY(to, 0, y + row) + x;
    if (transparent == -1) {
      std::memcpy(d, s, static_cast<size_t>(bytesPerRow));
      continue;
    }
    // The comparison is made byte by byte, so it matches whole pixels only at 8 bits per pixel.
    for (int i = 0; i < bytesPerRow; ++i)
      if (s[i] != static_cast<BYTE>(transparent)) d[i] = s[i];
  }
  return TRUE;
}
