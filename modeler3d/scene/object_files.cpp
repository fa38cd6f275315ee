/*
 * Writes an object's part as two tagged runs, the record and then its entries, and reads such a
 * section back from a stream. Both writers go through one template and differ just in the io
 * object and the two record callbacks, so a file and a stream get the same sequence. On the way
 * in, LoadPartFromStream looks the section up in the directory and hands its offset to
 * ReadPartSectionFromStream, which checks the counts before it stores anything. The header reader
 * is separate and leaves its result in the global SceneReadFormat.
 */
#include "scene/object_files.h"

#include "geometry/object_store.h"
#include "geometry/part_records.h"
#include "scene/record_io.h"
#include "scene/scene_records.h"

namespace {

constexpr int kFormatDigitAt = 17;
constexpr std::uint16_t kPartRecordNominal = 76;
// Written after the entries tag, and also the bytes per entry that the reader expects still to be
// in the stream.
constexpr std::uint16_t kPartEntryNominal = 28;
// The two-byte count ends at 132, kObjectFileDirectoryAt, so after reading it the stream already
// stands on the first directory entry.
constexpr std::int32_t kDirectoryCountAt = 130;

template <typename Io, typename WriteRecord, typename WriteEntry>
int WritePart(Io& io, std::int16_t object, WriteRecord writeRecord, WriteEntry writeEntry) {
  const std::int16_t part = GetObjectRecord(object)->partIndex;
  if (part == -1) return 0;
  PartRecord record{};
  if (GetPartRecordCopy(part, &record) != 0) return -1;
  if ((io.PutShort(kPartSectionTag) | io.PutShort(kPartRecordNominal)) != 0 || writeRecord(&record) != 0) return -2;
  if ((io.PutShort(kPartEntriesTag) | io.PutShort(kPartEntryNominal)) != 0) return -2;
  for (std::uint32_t i = 0; i < record.entryCount; ++i) {
    PartEntry entry{};
    if (GetPartEntryCopy(part, i, &entry) != 0) return -1;
    if (writeEntry(&entry) != 0) return -2;
  }
  return 0;
}

// The most entries the part can take: the scratch part's capacity, or the
// entries a stored part already owns in the shared entry pool.
std::uint32_t EntryCapacity(std::int16_t part) {
  return part == kScratchPart ? ScratchPartEntryCapacity : GetPartRecord(part)->entryCount;
}

}  // namespace

int ReadStreamObjectFileVersion(ByteStream& stream) {
  std::uint8_t header[kObjectFileHeaderSize];
  if (stream.SeekRead(0, 0) != 0 || stream.Read(header, sizeof header) != 0 || stream.GetError() != 0) return -2;
  const std::uint8_t digit = header[kFormatDigitAt];
  // A digit of '5' gives variant 2 but version 5.
  SceneReadFormat.variant = digit == '9' ? 9 : digit == '3' ? 3 : 2;
  SceneReadFormat.version = digit - '0';
  return 0;
}

int WritePartSection(BufferedFile* file, std::int16_t object) {
  FileRecordIo io(file);
  return WritePart(
      io, object, [file](const PartRecord* r) { return BufferedFileWritePartRecord(file, r); },
      [file](const PartEntry* e) { return BufferedFileWritePartEntry(file, e); });
}

int WritePartSectionToStream(ByteStream& stream, std::int16_t object) {
  StreamRecordIo io(stream);
  return WritePart(
      io, object, [&stream](const PartRecord* r) { return WritePartRecord(stream, r); },
      [&stream](const PartEntry* e) { return WritePartEntry(stream, e); });
}

int ReadPartSectionFromStream(ByteStream& stream, std::int32_t offset, std::int16_t part, std::int16_t firstValue) {
  const std::int32_t length = stream.Length();
  // A negative length means unknown, and then the seek alone decides.
  if (offset < 0 || (length >= 0 && offset >= length) || stream.SeekRead(offset, 0) != 0) return -2;
  if (stream.ReadShort() != kPartSectionTag) return stream.GetError() != 0 ? -2 : -4;
  stream.ReadShort();
  PartRecord record{};
  if (ReadPartRecord(stream, &record) != 0 || stream.ReadShort() != kPartEntriesTag) return -2;
  stream.ReadShort();
  // The entries must be in the stream and fit the part before anything is stored.
  const std::int64_t remaining = length < 0 ? 0 : std::int64_t{length} - stream.TellRead();
  // Three entries need 84 bytes, so 80 remaining is refused. The product is taken in 64 bits
  // because a large count would wrap in 32. With an unknown length the remainder is 0, so just a
  // part without entries passes.
  if (stream.GetError() != 0 || record.entryCount > EntryCapacity(part) ||
      std::int64_t{record.entryCount} * kPartEntryNominal > remaining)
    return -2;
  record.owner = firstValue;
  if (SetPartRecord(part, &record) != 0) return -1;
  for (std::uint32_t i = 0; i < record.entryCount; ++i) {
    PartEntry entry{};
    InitPartEntry(&entry);
    if (ReadPartEntry(stream, &entry) != 0) return -2;
    if (SetPartEntry(part, i, &entry) != 0) return -1;
  }
  return 0;
}

int LoadPartFromStream(ByteStream& stream, std::int16_t part) {
  if (stream.SeekRead(kDirectoryCountAt, 0) != 0) return -2;
  const std::uint16_t count = stream.ReadShort();
  if (stream.GetError() != 0) return -2;
  std::int32_t offset = -1;
  for (std::uint16_t i = 0; i < count && stream.GetError() == 0; ++i) {
    // Tag and offset are both read whatever the tag is, which keeps the stream in step with the
    // entries.
    const std::uint16_t tag = stream.ReadShort();
    const auto at = static_cast<std::int32_t>(stream.ReadLong());
    if (tag == kPartSectionTag) offset = at;
  }
  // Tested before the missing section, so a directory that breaks off gives -2 and not -4.
  if (stream.GetError() != 0) return -2;
  if (offset == -1) return -4;
  return ReadPartSectionFromStream(stream, offset, part, -1);
}
