/*
 * Reads and writes the fixed header, the size table and the section directory of a group file.
 * ReadGroupDirectory fills the GroupFileHeader that section lookup, section sizes and
 * ReadSectionCounts rely on. Writing takes two passes: Begin lays down a directory with zero
 * offsets, BeginSection notes where a section starts, and Finish goes back to put the offsets in.
 */
#include "scene/group_file.h"

#include <algorithm>
#include <cstring>


namespace {

// Position of the header byte that holds the version as one ASCII digit.
constexpr int kVersionAt = 21;
constexpr std::uint8_t kEndOfText = 0x1A;
constexpr std::int16_t kOldMarker = -1;
constexpr std::int16_t kDirectoryEnd = -1;
// Each directory entry: a 16-bit type and a 32-bit offset.
constexpr int kEntryBytes = 6;

// The record variant that the object size of the size table selects; 0 refuses.
int VariantOf(std::int16_t objectSize, int version) {
  // At 184 the version itself is the variant, so version 0 is refused too; 175 means variant 2
  // whatever the version says.
  if (objectSize == 184) return version;
  if (objectSize == 175) return 2;
  return 0;
}

}  // namespace

int GroupFileHeader::Find(std::int16_t type) const {
  // The closing entry that ReadGroupDirectory appends is left out of the search. Adding 1 to i,
  // rather than taking 1 from the size, also keeps an empty directory from wrapping.
  for (std::size_t i = 0; i + 1 < directory.size(); ++i)
    if (directory[i].type == type) return static_cast<int>(i);
  return -1;
}

std::int32_t GroupFileHeader::SectionSize(int position) const {
  if (position < 0 || static_cast<std::size_t>(position) + 1 >= directory.size()) return 0;
  // A section ends where the next begins. Offsets 100 and 160 in a stream of 400 bytes give sizes
  // 60 and 240, the latter through the closing entry.
  return directory[static_cast<std::size_t>(position) + 1].offset - directory[static_cast<std::size_t>(position)].offset;
}

int ReadGroupDirectory(ByteStream& stream, GroupFileHeader* header) {
  *header = GroupFileHeader{};
  std::uint8_t bytes[kGroupFileHeaderSize] = {};
  if (stream.ReadChecked(bytes, sizeof bytes) != 0 || bytes[0] != 'B') return 0;
  header->version = bytes[kVersionAt] - '0';
  header->marker = static_cast<std::int16_t>(stream.ReadShort());
  // The marker is tested from version 5 on; older versions pass with any value.
  if (header->version >= 5 && header->marker != kGroupFileMarker && header->marker != kOldMarker) return 0;

  const std::uint16_t sizeCount = stream.ReadShort();
  const std::int32_t length = stream.Length();
  if (stream.GetError() != 0 || length < 0) return 0;
  // Counts are checked against the bytes left before anything is read by them.
  if (std::int64_t{sizeCount} * 2 > std::int64_t{length} - stream.TellRead()) return 0;
  for (std::uint16_t i = 0; i < sizeCount; ++i) {
    const auto value = static_cast<std::int16_t>(stream.ReadShort());
    // Surplus sizes are still read, so that the stream stands at the directory count afterwards.
    if (i < kSizeTableCount) header->sizes[i] = value;
  }
  header->variant = VariantOf(header->sizes[0], header->version);
  if (header->variant == 0 || header->sizes[1] <= 0) return 0;

  const std::uint16_t entries = stream.ReadShort();
  // The end of the directory is also the lowest offset a section may have.
  const std::int32_t directoryEnd = stream.TellRead() + entries * kEntryBytes;
  if (stream.GetError() != 0 || directoryEnd > length) return 0;
  std::int32_t previous = directoryEnd;
  for (std::uint16_t i = 0; i < entries; ++i) {
    const auto type = static_cast<std::int16_t>(stream.ReadShort());
    const auto offset = static_cast<std::int32_t>(stream.ReadLong());
    // Sections follow the directory in order and end within the stream.
    if (offset < directoryEnd || offset < previous || offset > length) return 0;
    // Equal neighbours pass the test above, so a section may be empty.
    previous = offset;
    header->directory.push_back({type, offset});
  }
  // This extra entry gives the last section its end; without it SectionSize would return 0 there.
  header->directory.push_back({kDirectoryEnd, length});
  return stream.GetError() == 0 ? 1 : 0;
}

int ReadSectionCounts(ByteStream& stream, const GroupFileHeader& header, int position, SectionCounts* counts) {
  if (position < 0 || stream.SeekRead(header.directory[static_cast<std::size_t>(position)].offset, 0) != 0) return 0;
  // The section's size decides the width: exactly four bytes per value means 32-bit counts,
  // anything else is read as 16-bit.
  const bool wide = header.SectionSize(position) == 4 * kSizeTableCount;
  for (std::uint32_t& value : counts->values) value = wide ? stream.ReadLong() : stream.ReadShort();
  return stream.GetError() == 0 ? 1 : 0;
}

int GroupFileWriter::Begin() {
  char bytes[kGroupFileHeaderSize] = {};
  std::memcpy(bytes, kGroupFileSignature, sizeof kGroupFileSignature - 1);
  bytes[sizeof kGroupFileSignature - 1] = static_cast<char>(kEndOfText);
  int failed = stream_.Write(bytes, sizeof bytes);
  failed |= stream_.WriteShort(static_cast<std::uint16_t>(kGroupFileMarker));
  failed |= stream_.WriteShort(kSizeTableCount);
  for (const std::int16_t size : kNominalSizes) failed |= stream_.WriteShort(static_cast<std::uint16_t>(size));
  failed |= stream_.WriteShort(kGroupDirectoryCount);
  // The zero offsets hold the place until Finish writes the directory again at the same position.
  for (const std::int16_t type : kGroupSectionOrder)
    failed |= stream_.WriteShort(static_cast<std::uint16_t>(type)) | stream_.WriteLong(0);
  failed |= stream_.WriteShort(static_cast<std::uint16_t>(kDirectoryEnd));
  return failed != 0 || stream_.GetError() != 0 ? 1 : 0;
}

// Sections have to be begun in the order of kGroupSectionOrder, because ReadGroupDirectory refuses
// offsets that go down. An unknown type returns 1 and records nothing.
int GroupFileWriter::BeginSection(std::int16_t type) {
  const auto at = std::find(kGroupSectionOrder.begin(), kGroupSectionOrder.end(), type);
  const std::int32_t position = stream_.TellWrite();
  if (at == kGroupSectionOrder.end() || position < 0) return 1;
  offsets_[static_cast<std::size_t>(at - kGroupSectionOrder.begin())] = position;
  return 0;
}

int GroupFileWriter::WriteCounts(const SectionCounts& counts) {
  int failed = 0;
  // Four bytes per value are what ReadSectionCounts recognises as the wide form.
  for (const std::uint32_t value : counts.values) failed |= stream_.WriteLong(value);
  return failed;
}

int GroupFileWriter::Finish() {
  const std::int32_t end = stream_.TellWrite();
  if (end < 0 || stream_.SeekWrite(kGroupDirectoryAt, 0) != 0) return 1;
  int failed = 0;
  // A section never begun is empty: it starts where the next one does.
  std::int32_t next = end;
  std::array<std::int32_t, kGroupDirectoryCount> offsets = offsets_;
  // Going backwards passes each start on to the unused section before it: 300, 0, 500 becomes 300,
  // 500, 500. Zero can stand for unused because the header occupies the start of the stream.
  for (std::size_t i = kGroupDirectoryCount; i-- > 0;) {
    if (offsets[i] == 0) offsets[i] = next;
    next = offsets[i];
  }
  for (std::size_t i = 0; i < kGroupDirectoryCount; ++i)
    failed |= stream_.WriteShort(static_cast<std::uint16_t>(kGroupSectionOrder[i])) |
              stream_.WriteLong(static_cast<std::uint32_t>(offsets[i]));
  // The write position returns to the end, so later output does not overwrite the sections.
  failed |= stream_.SeekWrite(end, 0);
  return failed != 0 || stream_.GetError() != 0 ? 1 : 0;
}
