/*
 * Converts between the program's palettes and GDI ones, and turns BMP data into a device bitmap
 * that draws with its own colours. Resource and file loads both end in LoadFromDib, which checks
 * the sizes before it makes the bitmap; file data first goes through LoadFromFileImage, which
 * strips the file header and closes a gap before the rows. The header member is zeroed when a load
 * starts and filled in last, so IsLoaded answers true only after a complete load.
 */
#include "render/devices/palette_bitmaps.h"

#include <platform/gdi.h>
#include <platform/resources.h>
#include <platform/user.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = 40;
constexpr int kLargestSide = 0x7FFF;

// Put together byte by byte, low byte first, so p needs no alignment: 36 04 00 00 reads as 0x0436,
// or 1078.
std::uint32_t Dword(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

std::uint16_t Word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

BITMAPINFOHEADER ReadInfoHeader(const std::uint8_t* p) {
  BITMAPINFOHEADER h{};
  h.biSize = Dword(p);
  h.biWidth = static_cast<LONG>(Dword(p + 4));
  h.biHeight = static_cast<LONG>(Dword(p + 8));
  h.biPlanes = Word(p + 12);
  h.biBitCount = Word(p + 14);
  h.biCompression = Dword(p + 16);
  h.biSizeImage = Dword(p + 20);
  h.biXPelsPerMeter = static_cast<LONG>(Dword(p + 24));
  h.biYPelsPerMeter = static_cast<LONG>(Dword(p + 28));
  h.biClrUsed = Dword(p + 32);
  h.biClrImportant = Dword(p + 36);
  return h;
}

// Colour-table entries of a picture: up to 256 for 8 bits and fewer; none
// for deeper pictures.
std::size_t TableEntries(const BITMAPINFOHEADER& h) {
  if (h.biBitCount > 8) return 0;
  // A biClrUsed of 0 means the full table: 4 bits give 16 entries. A nonzero count is returned as
  // it stands, so callers limit it.
  return h.biClrUsed ? h.biClrUsed : (std::size_t{1} << h.biBitCount);
}

// LOGPALETTE already holds one PALETTEENTRY, so the block has room for one more than asked.
std::vector<std::uint8_t> LogPaletteBlock(std::size_t entries) {
  return std::vector<std::uint8_t>(sizeof(LOGPALETTE) + entries * sizeof(PALETTEENTRY));
}

}  // namespace

void MakeEmptyPalette(Palette* p) {
  std::memset(p->entries, 0, sizeof p->entries);
  p->colourCount = 0;
}

void MakeCopyOfPalette(Palette* p, const Palette& other) { p->CopyFrom(other); }

void PaletteFromGdi(Palette* p, CPalette* source) {
  // Emptied first, so a missing source or handle leaves an empty palette, not the old colours.
  MakeEmptyPalette(p);
  if (!source || !source->GetSafeHandle()) return;
  const int count = std::min(source->GetEntryCount(), Palette::kEntries);
  std::vector<PALETTEENTRY> entries(static_cast<std::size_t>(std::max(count, 0)));
  source->GetPaletteEntries(0, static_cast<UINT>(entries.size()), entries.data());
  p->colourCount = static_cast<int>(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i)
    p->entries[i] = PaletteEntry{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
}

bool CreateGdiPalette(const Palette* p, CPalette* target) {
  if (!target) return false;
  // Fills kEntries entries whatever colourCount says. PC_NOCOLLAPSE asks the system for a free
  // slot for the colour instead of matching it to one already there.
  std::vector<std::uint8_t> block = LogPaletteBlock(Palette::kEntries);
  auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = Palette::kEntries;
  for (int i = 0; i < Palette::kEntries; ++i)
    logical->palPalEntry[i] = PALETTEENTRY{p->entries[i].red, p->entries[i].green, p->entries[i].blue, PC_NOCOLLAPSE};
  target->DeleteObject();
  return target->CreatePalette(logical) != 0;
}

PaletteBitmap::PaletteBitmap() = default;

PaletteBitmap::~PaletteBitmap() {
  palette.DeleteObject();
  DeleteObject();
}

bool PaletteBitmap::IsLoaded() { return header.biSize == kInfoHeaderBytes; }

SIZE* PaletteBitmap::GetSize(SIZE* out) {
  *out = IsLoaded() ? SIZE{header.biWidth, header.biHeight} : SIZE{0, 0};
  return out;
}

CPalette* PaletteBitmap::GetPalette() { return IsLoaded() && header.biBitCount == 8 ? &palette : nullptr; }

// The table holds four bytes per colour, blue first: 10 20 30 00 becomes red 30, green 20, blue
// 10. Too many entries or too short a table is refused before the old palette is dropped.
bool PaletteBitmap::MakePaletteFromHeader(const BITMAPINFOHEADER* bi, std::span<const std::uint8_t> colours) {
  if (bi->biBitCount != 8) return true;
  const std::size_t n = bi->biClrUsed ? bi->biClrUsed : 256;
  if (n > 256 || colours.size() < n * 4) return false;
  std::vector<std::uint8_t> block = LogPaletteBlock(n);
  auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = static_cast<WORD>(n);
  for (std::size_t i = 0; i < n; ++i)
    logical->palPalEntry[i] = PALETTEENTRY{colours[i * 4 + 2], colours[i * 4 + 1], colours[i * 4], 0};
  palette.DeleteObject();
  hasPalette = palette.CreatePalette(logical) ? 1 : 0;
  return hasPalette != 0;
}

bool PaletteBitmap::LoadFromDib(std::span<const std::uint8_t> dib, HDC given) {
  DeleteObject();
  header = {};
  if (dib.size() < kInfoHeaderBytes) return false;
  const BITMAPINFOHEADER h = ReadInfoHeader(dib.data());
  const int bits = h.biBitCount;
  const bool knownDepth = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
  // Widened before the negation, since the lowest 32-bit height has no positive counterpart.
  const std::int64_t width = h.biWidth, height = h.biHeight < 0 ? -std::int64_t{h.biHeight} : h.biHeight;
  if (h.biSize != kInfoHeaderBytes || !knownDepth || h.biPlanes != 1 || h.biCompression != BI_RGB || width <= 0 ||
      height <= 0 || width > kLargestSide || height > kLargestSide || h.biClrUsed > 256 ||
      (bits <= 8 && h.biClrUsed > (1u << bits)))
    return false;
  const std::size_t tableBytes = TableEntries(h) * 4;
  // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 gives 4, and
  // the stride is 16 bytes.
  const std::size_t stride = static_cast<std::size_t>((width * bits + 31) / 32) * 4;
  const std::size_t pixelOffset = kInfoHeaderBytes + tableBytes;
  // The offset is compared first, so the subtraction can't wrap. With sides up to 0x7FFF and 32
  // bits per pixel the product stays below 2^32.
  if (pixelOffset > dib.size() || stride * static_cast<std::size_t>(height) > dib.size() - pixelOffset) return false;

  if (!MakePaletteFromHeader(&h, dib.subspan(kInfoHeaderBytes, tableBytes))) return false;
  // The desktop's DC: the screen's.
  HDC screen = given ? given : GetDC(0);
  HBITMAP made = ::CreateCompatibleBitmap(screen, static_cast<int>(width), static_cast<int>(height));
  if (!made) {
    if (!given) ReleaseDC(0, screen);
    return false;
  }
  HPALETTE before = 0;
  // The rows are converted with the picture's palette selected, so its colours decide the match on
  // a 256-colour screen; the earlier palette returns before the DC is released.
  if (hasPalette) {
    before = SelectPalette(screen, static_cast<HPALETTE>(palette.GetSafeHandle()), FALSE);
    RealizePalette(screen);
  }
  // Room for at least one colour, so the block is never smaller than a BITMAPINFO, even without a
  // table.
  std::vector<std::uint8_t> info(kInfoHeaderBytes + std::max<std::size_t>(tableBytes, 4));
  std::memcpy(info.data(), &h, kInfoHeaderBytes);
  std::memcpy(info.data() + kInfoHeaderBytes, dib.data() + kInfoHeaderBytes, tableBytes);
  const int rows = SetDIBits(screen, made, 0, static_cast<UINT>(height), dib.data() + pixelOffset,
                             reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
  if (hasPalette) SelectPalette(screen, before, FALSE);
  if (!given) ReleaseDC(0, screen);
  // SetDIBits answers the number of rows it set; fewer than asked is a failed load. The bitmap is
  // freed here because nothing owns it until Attach.
  if (rows != height) {
    ::DeleteObject(made);
    return false;
  }
  Attach(made);
  header = h;
  return true;
}

bool PaletteBitmap::LoadFromResource(int id) {
  // Bitmap resources carry no file header, so the bytes go to LoadFromDib directly.
  HRSRC found = FindResourceA(0, MAKEINTRESOURCE(id), RT_BITMAP);
  if (!found) return false;
  HGLOBAL loaded = LoadResource(0, found);
  const auto* bytes = static_cast<const std::uint8_t*>(LockResource(loaded));
  if (!bytes) return false;
  return LoadFromDib({bytes, SizeofResource(0, found)});
}

bool PaletteBitmap::LoadFromFile(const char* path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "rb"), std::fclose);
  if (!file) return false;
  std::vector<std::uint8_t> bytes(kFileHeaderBytes);
  if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return false;
  const std::uint32_t bfSize = Dword(bytes.data() + 2);
  // Nothing is allocated for a size no picture can have.
  if (Word(bytes.data()) != 0x4D42 || bfSize < kFileHeaderBytes + kInfoHeaderBytes || bfSize > kMaxBitmapFileBytes)
    return false;
  bytes.resize(bfSize);
  // The remainder is read in behind the 14 bytes already there; a file shorter than its claimed
  // size fails.
  const std::size_t rest = bfSize - kFileHeaderBytes;
  if (std::fread(bytes.data() + kFileHeaderBytes, 1, rest, file.get()) != rest) return false;
  return LoadFromFileImage(bytes);
}

bool PaletteBitmap::LoadFromFileImage(std::span<const std::uint8_t> file, HDC screen) {
  if (file.size() < kFileHeaderBytes + kInfoHeaderBytes) return false;
  const std::uint32_t bfSize = Dword(file.data() + 2);
  const std::uint32_t bfOffBits = Dword(file.data() + 10);
  // The sizes the header claims must hold the picture it describes.
  if (Word(file.data()) != 0x4D42 || bfSize < kFileHeaderBytes + kInfoHeaderBytes || bfSize > file.size() ||
      bfSize > kMaxBitmapFileBytes || bfOffBits > bfSize)
    return false;
  const std::span<const std::uint8_t> dib = file.subspan(kFileHeaderBytes, bfSize - kFileHeaderBytes);
  if (bfOffBits == 0) return LoadFromDib(dib, screen);
  const BITMAPINFOHEADER h = ReadInfoHeader(dib.data());
  if (h.biClrUsed > 256) return false;
  // An 8-bit picture with a full table has its rows at 14 + 40 + 1024 = 1078. A smaller offset
  // would put rows inside the table and is refused; a larger one leaves a gap to cut out.
  const std::size_t packedOffset = kFileHeaderBytes + kInfoHeaderBytes + TableEntries(h) * 4;
  if (bfOffBits < packedOffset) return false;
  if (bfOffBits == packedOffset) return LoadFromDib(dib, screen);
  // Rows that start past a gap: header and table, then the rows from
  // bfOffBits.
  std::vector<std::uint8_t> packed(file.begin() + kFileHeaderBytes, file.begin() + static_cast<std::ptrdiff_t>(packedOffset));
  packed.insert(packed.end(), file.begin() + bfOffBits, file.begin() + bfSize);
  return LoadFromDib(packed, screen);
}

bool PaletteBitmap::Draw(CDC* dc, int x, int y, int sourceX, int sourceY) {
  if (!IsLoaded() || !dc) return false;
  CPalette* before = nullptr;
  if (hasPalette) {
    before = dc->SelectPalette(&palette, FALSE);
    dc->RealizePalette();
  }
  CDC memory;
  memory.CreateCompatibleDC(dc);
  CBitmap* old = memory.SelectObject(this);
  // The header keeps the sign of the height, negative for top-down pictures, so the absolute value
  // is needed.
  dc->BitBlt(x, y, header.biWidth, std::abs(header.biHeight), &memory, sourceX, sourceY, SRCCOPY);
  // The bitmap is taken out before the temporary DC goes, or it would still be selected there.
  memory.SelectObject(old);
  if (hasPalette) dc->SelectPalette(before, FALSE);
  return true;
}
