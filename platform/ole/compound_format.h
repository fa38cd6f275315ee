// The on-disk layout of a compound file: header, sector numbers, directory
// entries. Every field is read and written one by one, little-endian.
#pragma once

#include <platform/types.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace platform::ole {

constexpr uint32_t kMaxRegularSector = 0xFFFFFFFA;
constexpr uint32_t kDifatSector = 0xFFFFFFFC;
constexpr uint32_t kFatSector = 0xFFFFFFFD;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr uint32_t kNoEntry = 0xFFFFFFFF;

constexpr uint32_t kHeaderSize = 512;
constexpr uint32_t kSectorSize = 512;  // what we write (version 3)
constexpr uint32_t kMiniSectorSize = 64;
constexpr uint32_t kMiniStreamCutoff = 4096;
constexpr uint32_t kEntrySize = 128;
constexpr uint32_t kHeaderDifatCount = 109;
constexpr size_t kMaxNameUnits = 31;  // plus the terminator: 64 bytes

constexpr std::array<uint8_t, 8> kSignature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// Directory entry kinds as stored.
constexpr uint8_t kEntryEmpty = 0;
constexpr uint8_t kEntryStorage = 1;
constexpr uint8_t kEntryStream = 2;
constexpr uint8_t kEntryRoot = 5;
constexpr uint8_t kRed = 0;
constexpr uint8_t kBlack = 1;

using Clsid = std::array<uint8_t, 16>;

inline uint16_t Load16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t Load32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline uint64_t Load64(const uint8_t* p) { return Load32(p) | (static_cast<uint64_t>(Load32(p + 4)) << 32); }
inline void Store16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void Store32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void Store64(uint8_t* p, uint64_t v) {
  Store32(p, static_cast<uint32_t>(v));
  Store32(p + 4, static_cast<uint32_t>(v >> 32));
}

struct Header {
  uint16_t majorVersion = 3;
  uint16_t sectorShift = 9;
  uint16_t miniSectorShift = 6;
  uint32_t directorySectors = 0;  // version 4 only
  uint32_t fatSectors = 0;
  uint32_t firstDirectorySector = kEndOfChain;
  uint32_t miniStreamCutoff = kMiniStreamCutoff;
  uint32_t firstMiniFatSector = kEndOfChain;
  uint32_t miniFatSectors = 0;
  uint32_t firstDifatSector = kEndOfChain;
  uint32_t difatSectors = 0;
  std::array<uint32_t, kHeaderDifatCount> difat{};
};

enum class HeaderCheck { Ok, NotCompound, Invalid };

// Reads the first 512 bytes; NotCompound when the signature is missing,
// Invalid when a field is outside what the format allows.
HeaderCheck ParseHeader(std::span<const uint8_t> bytes, Header& header);
void WriteHeader(const Header& header, std::span<uint8_t, kHeaderSize> out);

struct DirEntry {
  std::u16string name;
  uint8_t type = kEntryEmpty;
  uint8_t color = kBlack;
  uint32_t left = kNoEntry;
  uint32_t right = kNoEntry;
  uint32_t child = kNoEntry;
  Clsid clsid{};
  uint32_t stateBits = 0;
  uint64_t created = 0;
  uint64_t modified = 0;
  uint32_t start = 0;
  uint64_t size = 0;
};

// `version` 3 keeps only the low 32 bits of the size, as readers must.
DirEntry ParseEntry(std::span<const uint8_t, kEntrySize> bytes, uint16_t version);
void WriteEntry(const DirEntry& entry, std::span<uint8_t, kEntrySize> out);

}  // namespace platform::ole
