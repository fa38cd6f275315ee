#include "user/images/packed_dib.h"

#include "gdi/dib.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user/metrics.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

namespace platform::user {
namespace {

// The most a DIB header reader looks at: the largest header, three masks
// and a full colour table.
constexpr size_t kHeaderReach = 124 + 12 + 256 * 4;
constexpr size_t kFileHeader = 14;
// A compressed picture may say a size far beyond its bytes; pictures larger
// than this are refused rather than given gigabytes.
constexpr uint64_t kMostPixels = uint64_t{16} << 20;

struct Checked {
  std::vector<BYTE> block;  // the DIB, padded with zeros up to kHeaderReach
  gdi::DibHeader header;
};

std::optional<Checked> check(std::span<const BYTE> dib) {
  if (dib.size() < 12) return std::nullopt;
  Checked c;
  c.block.assign(dib.begin(), dib.end());
  c.block.resize(std::max(dib.size(), kHeaderReach), 0);
  auto header = gdi::ReadDibHeader(c.block.data(), DIB_RGB_COLORS, nullptr);
  if (!header || header->header_bytes > dib.size() || header->image_bytes > dib.size() - header->header_bytes ||
      static_cast<uint64_t>(header->width) * static_cast<uint64_t>(header->height) > kMostPixels)
    return std::nullopt;
  c.header = std::move(*header);
  return c;
}

COLORREF tableColor(const BYTE* entry) { return RGB(entry[2], entry[1], entry[0]); }

void setTableColor(BYTE* entry, COLORREF color) {
  entry[0] = GetBValue(color);
  entry[1] = GetGValue(color);
  entry[2] = GetRValue(color);
}

// The colour table sits right before the pixels, 4 bytes an entry (3 for a
// core header).
void mapColors(Checked& c, const BitmapOptions& options) {
  const auto& h = c.header;
  if (h.bpp > 8 || h.colors.empty()) return;
  const DWORD headerSize = c.block[0] | (c.block[1] << 8) | (c.block[2] << 16) | (c.block[3] << 24);
  const size_t entry = headerSize == 12 ? 3 : 4;
  BYTE* table = c.block.data() + h.header_bytes - entry * h.colors.size();
  if (options.map3dColors) {
    const std::pair<COLORREF, int> greys[] = {
        {RGB(128, 128, 128), COLOR_3DSHADOW}, {RGB(192, 192, 192), COLOR_3DFACE}, {RGB(223, 223, 223), COLOR_3DLIGHT}};
    for (size_t i = 0; i < h.colors.size(); ++i)
      for (auto [grey, index] : greys)
        if (tableColor(table + i * entry) == grey) setTableColor(table + i * entry, GetSysColor(index));
  }
  if (options.transparent && h.compression == BI_RGB) {
    // The top-left pixel's index: the first row in memory is the bottom one.
    const BYTE* pixels = c.block.data() + h.header_bytes;
    const BYTE* row = h.top_down ? pixels : pixels + static_cast<size_t>(h.stride) * (h.height - 1);
    const size_t index = row[0] >> (8 - h.bpp);
    if (index < h.colors.size()) setTableColor(table + index * entry, GetSysColor(COLOR_WINDOW));
  }
}

// A header for a bitmap of the given size in the DIB's format; compressed
// DIBs become plain rows.
std::vector<BYTE> headerFor(const Checked& c, int width, int height) {
  std::vector<BYTE> info(c.block.begin(), c.block.begin() + static_cast<long>(c.header.header_bytes));
  BITMAPINFOHEADER h{};
  if (c.header.header_bytes >= sizeof(BITMAPINFOHEADER) && info[0] >= 40) {
    std::memcpy(&h, info.data(), sizeof h);
  } else {
    // A core header: rewrite it as an info header with a 4-byte table.
    h.biSize = sizeof h;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(c.header.bpp);
    info.assign(sizeof h, 0);
    for (const RGBQUAD& q : c.header.colors) {
      const BYTE* bytes = reinterpret_cast<const BYTE*>(&q);
      info.insert(info.end(), bytes, bytes + sizeof q);
    }
  }
  h.biWidth = width;
  h.biHeight = c.header.top_down ? -height : height;
  if (h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4) h.biCompression = BI_RGB;
  h.biSizeImage = 0;
  std::memcpy(info.data(), &h, sizeof h);
  return info;
}

HBITMAP invalid() {
  SetLastError(ERROR_INVALID_DATA);
  return 0;
}

}  // namespace

HBITMAP CreateBitmapFromPackedDib(std::span<const BYTE> dib, const BitmapOptions& options) {
  std::optional<Checked> c = check(dib);
  if (!c) return invalid();
  mapColors(*c, options);
  const auto* info = reinterpret_cast<const BITMAPINFO*>(c->block.data());
  const BYTE* bits = c->block.data() + c->header.header_bytes;
  const int width = options.width > 0 ? options.width : c->header.width;
  const int height = options.height > 0 ? options.height : c->header.height;
  std::vector<BYTE> target = headerFor(*c, width, height);
  const auto* targetInfo = reinterpret_cast<const BITMAPINFO*>(target.data());
  HBITMAP bitmap = options.dibSection ? CreateDIBSection(0, targetInfo, DIB_RGB_COLORS, nullptr, 0, 0)
                                      : CreateDIBitmap(0, &targetInfo->bmiHeader, 0, nullptr, nullptr, DIB_RGB_COLORS);
  if (!bitmap) return 0;
  bool drawn;
  if (width == c->header.width && height == c->header.height) {
    drawn = SetDIBits(0, bitmap, 0, static_cast<UINT>(height), bits, info, DIB_RGB_COLORS) != 0;
  } else {
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SetStretchBltMode(dc, COLORONCOLOR);
    drawn = StretchDIBits(dc, 0, 0, width, height, 0, 0, c->header.width, c->header.height, bits, info,
                          DIB_RGB_COLORS, SRCCOPY) != 0;
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  if (!drawn) {
    DeleteObject(bitmap);
    return invalid();
  }
  return bitmap;
}

std::vector<BYTE> PackedDibOfBmpFile(std::span<const BYTE> file) {
  if (file.size() < kFileHeader + 12 || file[0] != 'B' || file[1] != 'M') return {};
  const DWORD pixels = file[10] | (file[11] << 8) | (file[12] << 16) | (static_cast<DWORD>(file[13]) << 24);
  std::span<const BYTE> dib = file.subspan(kFileHeader);
  std::optional<Checked> c = check(dib);
  // Most files put the pixels right behind the table; some leave a gap.
  if (!c || pixels < kFileHeader + c->header.header_bytes || pixels >= file.size())
    return {dib.begin(), dib.end()};
  std::vector<BYTE> packed(dib.begin(), dib.begin() + static_cast<long>(c->header.header_bytes));
  packed.insert(packed.end(), file.begin() + pixels, file.end());
  return packed;
}

}  // namespace platform::user
