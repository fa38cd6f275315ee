// One object catalog file (".cco"): a 256-byte header (signature 65011 and
// the kind), a complete BMP file as its thumbnail, then the object as the
// image of a group file. Every size the file claims is checked against its
// real length before anything is allocated or read.
#pragma once

#include <platform/files.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

inline constexpr std::uint32_t kCatalogSignature = 65011;
inline constexpr std::size_t kCatalogHeaderBytes = 256;
inline constexpr std::size_t kThumbnailFileHeaderBytes = 14;
inline constexpr int kCatalogObjectKind = 1;

// The kind of a file from its first bytes: 0 with fewer than 256; the second
// word after the signature; else 1 when the bytes at 256 begin with "BM".
int CatalogKindOf(std::span<const std::uint8_t> head);

class CatalogFile {
 public:
  CatalogFile() = default;
  CatalogFile(const CatalogFile&) = delete;
  CatalogFile& operator=(const CatalogFile&) = delete;
  ~CatalogFile();

  // Opens the file for reading, shared with nobody; false when it cannot.
  bool Open(const char* path);
  // The kind, from the header and the thumbnail's file header.
  int Kind() const { return CatalogKindOf({head_, headBytes_}); }
  // The 256-byte header (fewer bytes for a short file).
  std::span<const std::uint8_t> Header() const { return {head_, std::min(headBytes_, kCatalogHeaderBytes)}; }
  // The thumbnail's bfSize when "BM" stands at 256 and 256 + bfSize lies
  // within the file; 0 otherwise.
  std::uint32_t ThumbnailBytes() const;
  // The whole thumbnail BMP file; false (and nothing read) when
  // ThumbnailBytes refuses it.
  bool ReadThumbnail(std::vector<std::uint8_t>* out);
  // The object's length: from 256 + bfSize to the end; 0 without a thumbnail.
  std::uint64_t ObjectLength() const;
  // The object's bytes; false when there is no valid thumbnail, the length
  // does not fit a stream, or the read comes up short.
  bool ReadObject(std::vector<std::uint8_t>* out);

 private:
  bool ReadAt(std::uint64_t offset, void* buffer, std::size_t count);

  HANDLE file_ = INVALID_HANDLE_VALUE;
  std::uint64_t length_ = 0;
  // The header and the thumbnail's file header.
  std::uint8_t head_[kCatalogHeaderBytes + kThumbnailFileHeaderBytes] = {};
  std::size_t headBytes_ = 0;
};
