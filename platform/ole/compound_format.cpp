// Header and directory entry fields of a compound file.
#include "ole/compound_format.h"

#include <algorithm>
#include <cstring>

namespace platform::ole {

// Translates the header and the 128-byte directory entries between byte buffers and plain structs,
// one field at a time at fixed offsets, so struct padding and host byte order play no part. Each
// parse function has a write function that uses the same offsets, so a change on one side has to
// be made on the other. The parse side checks or clamps some of what it reads; the write side
// zeroes the buffer and stores the caller's values, limiting only the name length.
HeaderCheck ParseHeader(std::span<const uint8_t> bytes, Header& h) {
  // The size test runs first and covers every read below: the last DIFAT slot sits at 76 + 4 * 108
  // = 508 and ends at 512.
  if (bytes.size() < kHeaderSize || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()))
    return HeaderCheck::NotCompound;
  const uint8_t* p = bytes.data();
  h.majorVersion = Load16(p + 26);
  if (Load16(p + 28) != 0xFFFE) return HeaderCheck::Invalid;
  h.sectorShift = Load16(p + 30);
  h.miniSectorShift = Load16(p + 32);
  // 1 << 9 is 512 bytes and 1 << 12 is 4096; another pairing with the version is refused. The
  // header is partly filled by then, so its fields count only after Ok.
  bool shiftMatches = (h.majorVersion == 3 && h.sectorShift == 9) || (h.majorVersion == 4 && h.sectorShift == 12);
  if (!shiftMatches || h.miniSectorShift != 6) return HeaderCheck::Invalid;
  h.directorySectors = Load32(p + 40);
  h.fatSectors = Load32(p + 44);
  h.firstDirectorySector = Load32(p + 48);
  h.miniStreamCutoff = Load32(p + 56);
  if (h.miniStreamCutoff != kMiniStreamCutoff) return HeaderCheck::Invalid;
  h.firstMiniFatSector = Load32(p + 60);
  h.miniFatSectors = Load32(p + 64);
  h.firstDifatSector = Load32(p + 68);
  h.difatSectors = Load32(p + 72);
  for (uint32_t i = 0; i < kHeaderDifatCount; ++i) h.difat[i] = Load32(p + 76 + 4 * i);
  return HeaderCheck::Ok;
}

void WriteHeader(const Header& h, std::span<uint8_t, kHeaderSize> out) {
  uint8_t* p = out.data();
  // Bytes that are not stored below, such as 8 to 23 and 52 to 55, must be zero on disk.
  std::memset(p, 0, kHeaderSize);
  std::copy(kSignature.begin(), kSignature.end(), p);
  Store16(p + 24, 0x003E);
  Store16(p + 26, h.majorVersion);
  Store16(p + 28, 0xFFFE);
  Store16(p + 30, h.sectorShift);
  Store16(p + 32, h.miniSectorShift);
  Store32(p + 40, h.directorySectors);
  Store32(p + 44, h.fatSectors);
  Store32(p + 48, h.firstDirectorySector);
  Store32(p + 56, h.miniStreamCutoff);
  Store32(p + 60, h.firstMiniFatSector);
  Store32(p + 64, h.miniFatSectors);
  Store32(p + 68, h.firstDifatSector);
  Store32(p + 72, h.difatSectors);
  for (uint32_t i = 0; i < kHeaderDifatCount; ++i) Store32(p + 76 + 4 * i, h.difat[i]);
}

DirEntry ParseEntry(std::span<const uint8_t, kEntrySize> bytes, uint16_t version) {
  const uint8_t* p = bytes.data();
  DirEntry e;
  // The name ends at its terminator or at the length field, whichever comes
  // first; a length field beyond the name area is not trusted.
  size_t units = std::min<size_t>(Load16(p + 64) / 2, kMaxNameUnits + 1);
  // A length field of 10 gives 5 units, terminator included. The cap of 32 units keeps the reads
  // inside the 64-byte name area.
  for (size_t i = 0; i < units; ++i) {
    char16_t c = Load16(p + 2 * i);
    if (c == 0) break;
    e.name.push_back(c);
  }
  e.type = p[66];
  e.color = p[67];
  e.left = Load32(p + 68);
  e.right = Load32(p + 72);
  e.child = Load32(p + 76);
  std::copy(p + 80, p + 96, e.clsid.begin());
  e.stateBits = Load32(p + 96);
  e.created = Load64(p + 100);
  e.modified = Load64(p + 108);
  e.start = Load32(p + 116);
  e.size = version == 3 ? Load32(p + 120) : Load64(p + 120);
  return e;
}

void WriteEntry(const DirEntry& e, std::span<uint8_t, kEntrySize> out) {
  uint8_t* p = out.data();
  std::memset(p, 0, kEntrySize);
  // Units past 31 are dropped. The zeroed buffer supplies the terminator, at byte 62 for a name of
  // full length.
  size_t units = std::min(e.name.size(), kMaxNameUnits);
  for (size_t i = 0; i < units; ++i) Store16(p + 2 * i, e.name[i]);
  // The length is in bytes and counts the terminator: 4 units store 10.
  Store16(p + 64, static_cast<uint16_t>(e.type == kEntryEmpty ? 0 : 2 * (units + 1)));
  p[66] = e.type;
  p[67] = e.color;
  Store32(p + 68, e.left);
  Store32(p + 72, e.right);
  Store32(p + 76, e.child);
  std::copy(e.clsid.begin(), e.clsid.end(), p + 80);
  Store32(p + 96, e.stateBits);
  Store64(p + 100, e.created);
  Store64(p + 108, e.modified);
  Store32(p + 116, e.start);
  Store64(p + 120, e.size);
}

}  // namespace platform::ole
