// A packed DIB written to a stream as a BMP file.
#include "dib/dib_block.h"

#include <qndul50/compress.h>

#include <array>

using namespace qnd::dib;

namespace {

// Writes the value low byte first and moves the caller's pointer past it, so the fields follow
// each other without padding.
template <class T>
void Put(BYTE*& p, T value) {
  for (size_t i = 0; i < sizeof(T); ++i) *p++ = static_cast<BYTE>(static_cast<uint64_t>(value) >> (8 * i));
}

// A short write counts as failure. An empty part, such as the table of a picture without colours,
// succeeds without a call.
bool WriteAll(LONG stream, const void* data, size_t length) {
  return length == 0 || bxHwrite(stream, data, static_cast<LONG>(length)) == static_cast<LONG>(length);
}

}  // namespace

extern "C" BOOL bxWriteDIB(LONG stream, bxPackedDib dib) {
  if (!bxDIBAccessPTR(dib, FALSE)) return FALSE;
  const Layout l = *LayoutOf(dib);
  // A reference picture goes out with a plain info header.
  std::array<BYTE, kInfoHeader> plain{};
  const BYTE* header = l.block;
  size_t header_size = l.header_size;
  if (l.ref()) {
    std::memcpy(plain.data(), l.block, kInfoHeader);
    Write<DWORD>(plain.data(), field::kSize, kInfoHeader);
    Write<DWORD>(plain.data(), field::kClrUsed, l.colors);
    header = plain.data();
    header_size = kInfoHeader;
  }
  // Run-length data has no size that follows from width and height, so its stored length is used.
  const size_t image = l.rle() ? l.image_size : l.pixel_bytes();
  const size_t offset = 14 + header_size + l.table_bytes;
  std::array<BYTE, 14> file_header{};
  BYTE* p = file_header.data();
  Put<WORD>(p, 0x4D42);
  Put<DWORD>(p, static_cast<DWORD>(offset + image));
  Put<WORD>(p, 0);
  Put<WORD>(p, 0);
  Put<DWORD>(p, static_cast<DWORD>(offset));
  // Writing stops at the first failure; parts already written stay in the stream.
  return WriteAll(stream, file_header.data(), file_header.size()) && WriteAll(stream, header, header_size) &&
         WriteAll(stream, l.table, l.table_bytes) && WriteAll(stream, l.bits, image);
}
