// Reads BMP files and bare DIBs: core and info headers, colour tables, bit
// fields, and RLE pixels expanded to plain ones.
#include "imagefiles/dib_reader.h"

#include <qndul50/streams.h>

#include "dib/dib_block.h"

#include <array>
#include <cstring>
#include <memory>

namespace qnd::imagefiles {

namespace {

// The limit also keeps size arithmetic within 32 bits: 5000 by 5000 pixels of 4 bytes are
// 100,000,000 bytes.
constexpr LONG kMaxSide = 5000;
constexpr LONG kFileHeader = 14;

struct DibDeleter {
  void operator()(void* dib) const { bxFreeDibBlock(dib); }
};
using DibPtr = std::unique_ptr<void, DibDeleter>;

// A count of 0 succeeds without touching the stream, as pictures without a colour table need. A
// short read counts as failure.
bool ReadAll(LONG stream, void* buffer, LONG count) { return count == 0 || bxLread(stream, buffer, count) == count; }

// Each RLE kind goes with its own depth only, and bit fields only with 16 and 32 bits.
bool Allowed(WORD bits, DWORD compression) {
  switch (bits) {
    case 1: case 24: return compression == BI_RGB;
    case 4: return compression == BI_RGB || compression == BI_RLE4;
    case 8: return compression == BI_RGB || compression == BI_RLE8;
    case 16: case 32: return compression == BI_RGB || compression == BI_BITFIELDS;
    default: return false;
  }
}

// Masks equal to the layout that BI_RGB implies, 5-5-5 for 16 bits and 8-8-8 for 32, carry no
// extra information.
bool StandardMasks(WORD bits, const std::array<DWORD, 3>& masks) {
  if (bits == 16) return masks == std::array<DWORD, 3>{0x7C00, 0x03E0, 0x001F};
  return masks == std::array<DWORD, 3>{0x00FF0000, 0x0000FF00, 0x000000FF};
}

}  // namespace

// `consumed` counts the bytes from the start of the picture, to be compared with the file header's
// pixel offset. On failure the stream stays wherever reading stopped, so callers go back
// themselves before another attempt.
LONG ReadDib(LONG stream, bxImageRequest& request, bool fileHeader) {
  const LONG start = bxGetPos(stream);
  if (start < 0) return BXIR_BADPICTURE;
  LONG consumed = 0;
  DWORD pixel_offset = 0;
  if (fileHeader) {
    std::array<BYTE, kFileHeader> header;
    if (!ReadAll(stream, header.data(), kFileHeader)) return BXIR_BADPICTURE;
    if (header[0] == 'B' && header[1] == 'M') {
      pixel_offset = dib::Read<DWORD>(header.data(), 10);
      consumed = kFileHeader;
    } else {
      bxSetPos(stream, start, 0);
    }
  }

  std::array<BYTE, dib::kInfoHeader> raw{};
  // A short read is accepted as long as the core header is complete, because a small picture with
  // a core header can end before a full info header would.
  const LONG got = bxLread(stream, raw.data(), dib::kInfoHeader);
  if (got < static_cast<LONG>(dib::kCoreHeader)) return BXIR_BADPICTURE;
  const DWORD header_size = dib::Read<DWORD>(raw.data(), 0);
  BITMAPINFOHEADER info{};
  info.biSize = dib::kInfoHeader;
  if (header_size == dib::kCoreHeader) {
    // Goes back over the bytes read beyond the core header, since its colour table starts right
    // there. With 40 bytes read and a core header of 12, that is 28 back.
    bxSetPos(stream, -(got - static_cast<LONG>(dib::kCoreHeader)), 1);
    info.biWidth = dib::Read<WORD>(raw.data(), 4);
    info.biHeight = dib::Read<WORD>(raw.data(), 6);
    info.biPlanes = dib::Read<WORD>(raw.data(), 8);
    info.biBitCount = dib::Read<WORD>(raw.data(), 10);
    consumed += dib::kCoreHeader;
  } else if (header_size == dib::kInfoHeader && got == static_cast<LONG>(dib::kInfoHeader)) {
    std::memcpy(&info, raw.data(), dib::kInfoHeader);
    consumed += dib::kInfoHeader;
  } else {
    // An info header cut short is a damaged picture; any other header size is a kind not read
    // here.
    return header_size == dib::kInfoHeader ? BXIR_BADPICTURE : BXIR_UNSUPPORTED;
  }
  // Negative heights, which mark top-down pictures, are refused here too.
  if (info.biPlanes != 1 || info.biWidth < 1 || info.biHeight < 1 || info.biWidth > kMaxSide ||
      info.biHeight > kMaxSide)
    return BXIR_UNSUPPORTED;
  if (!Allowed(info.biBitCount, info.biCompression)) return BXIR_UNSUPPORTED;

  const bool rle = info.biCompression == BI_RLE4 || info.biCompression == BI_RLE8;
  const DWORD stride = static_cast<DWORD>(dib::StrideOf(info.biWidth, info.biBitCount));
  // A missing or too small size is raised to the full pixel size: 4 by 2 pixels of 24 bits need 2
  // rows of 12 bytes, 24 in all. A larger stated size is kept.
  if (!rle && info.biSizeImage < stride * static_cast<DWORD>(info.biHeight))
    info.biSizeImage = stride * static_cast<DWORD>(info.biHeight);
  // The length of RLE data cannot be computed from the dimensions. Without a stated size, the rest
  // of the stream is taken as pixels, which is accepted only for a picture at position 0.
  if (rle && info.biSizeImage == 0 && start != 0) return BXIR_UNSUPPORTED;

  const DWORD full_colors = info.biBitCount <= 8 ? (1u << info.biBitCount) : 0;
  DWORD file_colors = info.biClrUsed;
  // For 4 bits, a count of 0 or 20 becomes 16, while 5 stays 5. Above 8 bits there is no full
  // table, but a stated one of up to 256 entries is still read past.
  if (file_colors == 0 || (full_colors && file_colors > full_colors)) file_colors = full_colors;
  if (!full_colors && file_colors > 256) return BXIR_UNSUPPORTED;
  const bool masks = info.biCompression == BI_BITFIELDS;

  std::array<DWORD, 3> mask_values{};
  if (masks) {
    std::array<BYTE, 12> raw_masks;
    if (!ReadAll(stream, raw_masks.data(), 12)) return BXIR_BADPICTURE;
    for (size_t i = 0; i < 3; ++i) mask_values[i] = dib::Read<DWORD>(raw_masks.data(), i * 4);
    consumed += 12;
  }
  // The table always has its full size; entries the file does not supply stay black.
  std::vector<RGBQUAD> colors(full_colors);
  // Core headers use 3-byte entries, info headers 4-byte ones; both begin with blue, green, red.
  const size_t entry = header_size == dib::kCoreHeader ? 3 : 4;
  std::vector<BYTE> file_table(file_colors * entry);
  if (!ReadAll(stream, file_table.data(), static_cast<LONG>(file_table.size()))) return BXIR_BADPICTURE;
  consumed += static_cast<LONG>(file_table.size());
  for (size_t i = 0; i < colors.size() && i < file_colors; ++i)
    colors[i] = RGBQUAD{file_table[i * entry], file_table[i * entry + 1], file_table[i * entry + 2], 0};
  // Skips a gap before the pixels: after 54 bytes, an offset of 70 skips 16. An offset of zero or
  // one inside the bytes already read is ignored.
  if (pixel_offset != 0 && pixel_offset > static_cast<DWORD>(consumed)) {
    bxSetPos(stream, static_cast<LONG>(pixel_offset - consumed), 1);
    consumed = static_cast<LONG>(pixel_offset);
  }

  if (masks && StandardMasks(info.biBitCount, mask_values)) info.biCompression = BI_RGB;
  info.biClrUsed = full_colors;
  if (request.flags & BXIR_FRAME && request.frame != 0) return BXIR_UNSUPPORTED;

  if (request.flags & BXIR_PICTURE) {
    DWORD image = info.biSizeImage;
    const LONG here = bxGetPos(stream);
    const LONG size = bxGetSize(stream);
    // The pixel size is checked against what the stream still holds before anything is allocated,
    // so a false size in the header cannot cause a huge request.
    if (here < 0 || size < here) return BXIR_BADPICTURE;
    if (image == 0) image = static_cast<DWORD>(size - here);
    if (image > static_cast<DWORD>(size - here)) return BXIR_BADPICTURE;
    info.biSizeImage = image;
    const bool keep_masks = info.biCompression == BI_BITFIELDS;
    // Masks and a colour table never occur together, as bit fields are limited to 16 and 32 bits.
    // An 8-bit picture has 40 + 1024 = 1064 bytes before its pixels.
    const size_t head = dib::kInfoHeader + full_colors * 4 + (keep_masks ? 12 : 0);
    DibPtr dib(dib::AllocBlock(head + image));
    if (!dib) return BXIR_NOMEMORY;
    BYTE* block = static_cast<BYTE*>(dib.get());
    std::memcpy(block, &info, dib::kInfoHeader);
    if (full_colors) std::memcpy(block + dib::kInfoHeader, colors.data(), full_colors * 4);
    if (keep_masks)
      for (size_t i = 0; i < 3; ++i) dib::Write<DWORD>(block, dib::kInfoHeader + i * 4, mask_values[i]);
    if (!ReadAll(stream, block + head, static_cast<LONG>(image))) return BXIR_BADPICTURE;
    bxPackedDib result = dib.release();
    if (rle) {
      result = bxConvertDib(result, 0, BXCONV_EXPAND);
      if (!result) return BXIR_FAILED;
      // The header is read again because expansion changes it. A request without BXIR_PICTURE
      // skips this and reports the RLE header as stored.
      bxDibInfo(result, &info);
    }
    request.dib = result;
  }
  if (request.flags & BXIR_FORMAT) request.format = BXIMG_BMP;
  if (request.flags & BXIR_INFO) request.info = info;
  if (request.flags & BXIR_COUNT) request.frame = 1;
  if (request.flags & BXIR_CLEARBYTE) request.cleared = 0;
  return BXIR_OK;
}

}  // namespace qnd::imagefiles

// A `bare` other than zero skips the look for a file header. On failure the stream returns to
// where it was and the result is null, whatever the reason; on success the caller gets the block.
extern "C" bxPackedDib bxReadDIBEx(LONG stream, BOOL bare) {
  bxImageRequest request{};
  request.flags = BXIR_PICTURE;
  const LONG start = bxGetPos(stream);
  if (start < 0) return nullptr;
  if (qnd::imagefiles::ReadDib(stream, request, !bare) == BXIR_OK) return request.dib;
  bxSetPos(stream, start, 0);
  return nullptr;
}
