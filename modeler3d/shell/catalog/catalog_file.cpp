/*
 * Reads a catalog file through one handle, taking every size from what Open cached: the real file
 * length and the first 270 bytes. ThumbnailBytes checks the picture's claimed size against that
 * length, and the object's position and length follow from its answer. ReadThumbnail and
 * ReadObject then seek and read through ReadAt. Open must have succeeded before either of them is
 * used.
 */
#include "shell/catalog/catalog_file.h"

#include <algorithm>
#include <limits>

#include "render/devices/palette_bitmaps.h"

namespace {

// Builds the number from little-endian bytes whatever their alignment: F3 FD 00 00 gives 65011.
std::uint32_t Dword(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

bool BeginsWithBM(std::span<const std::uint8_t> head) {
  return head.size() >= kCatalogHeaderBytes + 2 && head[kCatalogHeaderBytes] == 'B' &&
         head[kCatalogHeaderBytes + 1] == 'M';
}

}  // namespace

int CatalogKindOf(std::span<const std::uint8_t> head) {
  if (head.size() < kCatalogHeaderBytes) return 0;
  // With the signature present the stored kind is returned unchecked, whatever its value; the "BM"
  // test serves just headers without it.
  if (Dword(head.data()) == kCatalogSignature) return static_cast<int>(Dword(head.data() + 4));
  return BeginsWithBM(head) ? kCatalogObjectKind : 0;
}

CatalogFile::~CatalogFile() {
  if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
}

bool CatalogFile::Open(const char* path) {
  file_ = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
  if (file_ == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file_, &size) || size.QuadPart < 0) return false;
  length_ = static_cast<std::uint64_t>(size.QuadPart);
  // A 100-byte file gives headBytes_ 100, which CatalogKindOf answers with 0.
  const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(length_, sizeof head_));
  DWORD got = 0;
  if (!ReadFile(file_, head_, static_cast<DWORD>(wanted), &got, nullptr)) return false;
  headBytes_ = got;
  return true;
}

bool CatalogFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t count) {
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(file_, at, nullptr, FILE_BEGIN)) return false;
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  while (count > 0) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
    DWORD got = 0;
    // A successful read of 0 bytes means the end of the file; without this test the loop would
    // never finish.
    if (!ReadFile(file_, bytes, chunk, &got, nullptr) || got == 0) return false;
    bytes += got;
    count -= got;
  }
  return true;
}

std::uint32_t CatalogFile::ThumbnailBytes() const {
  if (headBytes_ < sizeof head_ || !BeginsWithBM({head_, headBytes_})) return 0;
  const std::uint32_t bfSize = Dword(head_ + kCatalogHeaderBytes + 2);
  // The sum is made in 64 bits so that a huge bfSize cannot wrap. In a 1256-byte file a bfSize of
  // 1000 just passes, and 1001 is refused.
  if (bfSize < kThumbnailFileHeaderBytes || kCatalogHeaderBytes + std::uint64_t{bfSize} > length_) return 0;
  return bfSize;
}

bool CatalogFile::ReadThumbnail(std::vector<std::uint8_t>* out) {
  const std::uint32_t bytes = ThumbnailBytes();
  if (bytes == 0 || bytes > kMaxBitmapFileBytes) return false;
  out->resize(bytes);
  return ReadAt(kCatalogHeaderBytes, out->data(), out->size());
}

std::uint64_t CatalogFile::ObjectLength() const {
  const std::uint32_t bytes = ThumbnailBytes();
  // ThumbnailBytes has kept the picture within the file, so this cannot go below zero: 5000 bytes
  // with a 1000-byte picture leave 3744.
  return bytes == 0 ? 0 : length_ - (kCatalogHeaderBytes + bytes);
}

bool CatalogFile::ReadObject(std::vector<std::uint8_t>* out) {
  const std::uint32_t bytes = ThumbnailBytes();
  const std::uint64_t length = ObjectLength();
  // The object is later read through a MemoryStream, whose length is a signed 32-bit number.
  if (bytes == 0 || length == 0 || length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
    return false;
  out->resize(static_cast<std::size_t>(length));
  return ReadAt(kCatalogHeaderBytes + bytes, out->data(), out->size());
}
