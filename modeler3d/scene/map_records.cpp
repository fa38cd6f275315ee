/*
 * Stores a map record as three length-prefixed texts (name, drive with directory, extension) and a
 * block of numbers that states its own size. The templates WriteMap and ReadMap hold the format
 * once, and the public functions choose a stream or a buffered file by the Io object they hand in.
 * The writer has to go back to fill in the block size, so it takes a Seek object as well; the
 * reader just moves forward. Both reorder the flag bits through kOrder and must stay in step.
 */
#include "scene/map_records.h"

#include <cstring>
#include <string>

#include "scene/record_io.h"

namespace {

constexpr std::uint16_t kNameLimit = 80;
constexpr std::uint16_t kDirectoryLimit = 255;
constexpr std::uint16_t kExtensionLimit = 4;
constexpr std::uint16_t kDriveAndDirectoryLimit = kDirectoryLimit + 2;

// Map flag bits in the order the flags word keeps them: disk bit i holds map flag kOrder[i].
constexpr int kOrder[6] = {0, 1, 4, 2, 3, 5};

class StreamSeek {
 public:
  explicit StreamSeek(ByteStream& s) : s_(s) {}
  std::int32_t Tell() { return s_.TellWrite(); }
  int Seek(std::int32_t at) { return s_.SeekWrite(at, 0); }

 private:
  ByteStream& s_;
};

class FileSeek {
 public:
  explicit FileSeek(BufferedFile* f) : f_(f) {}
  std::int32_t Tell() { return BufferedFileTellWrite(f_); }
  int Seek(std::int32_t at) { return BufferedFileSeekWrite(f_, at, 0); }

 private:
  BufferedFile* f_;
};

template <typename Io>
int PutText(Io& io, const char* text, std::size_t length) {
  return io.PutShort(static_cast<std::uint16_t>(length)) | io.PutBytes(text, static_cast<std::uint32_t>(length));
}

template <typename Io, typename Seek>
int WriteMap(Io& io, Seek seek, const MapRecord* r, std::uint16_t number, std::uint8_t extra) {
  const FilePath& p = r->path;
  const std::size_t nameLength = strnlen(p.name, sizeof p.name - 1);
  // Braces give a text of two characters, such as C:, where parentheses would take the drive as a
  // repeat count.
  std::string directory = p.drive != 0 ? std::string{p.drive, ':'} : std::string{};
  directory.append(p.directory, strnlen(p.directory, sizeof p.directory - 1));
  const std::string_view extension = p.Extension();
  int failed = PutText(io, p.name, nameLength) | PutText(io, directory.data(), directory.size());
  failed |= PutText(io, extension.data(), extension.size());
  // The block length is patched once the block is written.
  const std::int32_t lengthAt = seek.Tell();
  failed |= io.PutShort(0);
  const std::int32_t blockAt = seek.Tell();
  std::uint32_t flags = 0;
  // Flags 0x12 (bits 1 and 4) go to disk as 0x06, since disk bit 2 holds flag 4; ReadMap turns
  // 0x06 back into 0x12. Bits above 5 are dropped.
  for (int bit = 0; bit < 6; ++bit) flags |= ((r->flags >> kOrder[bit]) & 1u) << bit;
  failed |= io.PutShort(number) | io.PutShort(r->type) | io.PutShort(r->valueA) | io.PutShort(static_cast<std::uint16_t>(flags));
  if ((r->type & kMapTypeShortBlock) == 0) failed |= io.PutFloat(r->value) | io.PutShort(r->valueB) | io.PutByte(extra);
  const std::int32_t end = seek.Tell();
  if (lengthAt < 0 || end < 0 || seek.Seek(lengthAt) != 0) return 1;
  // The size leaves out its own two bytes: with lengthAt 100 the block starts at 102, and a long
  // block ends at 117, giving 15; a short one ends at 110, giving 8.
  failed |= io.PutShort(static_cast<std::uint16_t>(end - blockAt));
  // Back to the end, or the next record would overwrite this block.
  failed |= seek.Seek(end);
  return (failed | io.Error()) != 0 ? 1 : 0;
}

// A text of a stated length into a field that holds at most limit characters.
template <typename Io>
bool GetText(Io& io, char* field, std::uint16_t limit) {
  // The length is checked before the text is read, and field needs limit + 1 bytes, the last for
  // the terminator.
  const std::uint16_t length = io.Short();
  if (io.Error() != 0 || length > limit) return false;
  io.Bytes(field, length);
  field[length] = '\0';
  return io.Error() == 0;
}

template <typename Io>
int ReadMap(Io& io, MapRecord* r, std::uint8_t* extra) {
  FilePath& p = r->path;
  char directory[kDriveAndDirectoryLimit + 1] = {};
  char extension[kExtensionLimit + 1] = {};
  if (!GetText(io, p.name, kNameLimit) || !GetText(io, directory, kDriveAndDirectoryLimit) ||
      !GetText(io, extension, kExtensionLimit))
    return 1;
  const bool hasDrive = directory[0] != '\0' && directory[1] == ':';
  const char* rest = hasDrive ? directory + 2 : directory;
  // The buffer has room for a drive, so a text of 256 or 257 characters without one gets this far
  // and is refused here.
  if (std::strlen(rest) > kDirectoryLimit) return 1;
  p.drive = hasDrive ? directory[0] : 0;
  std::memset(p.directory, 0, sizeof p.directory);
  std::memcpy(p.directory, rest, std::strlen(rest));
  std::memset(p.extension, 0, sizeof p.extension);
  std::memcpy(p.extension, extension, std::strlen(extension));

  const std::uint16_t block = io.Short();
  if (io.Error() != 0 || block < kMapBlockShort) return 1;
  r->number = io.Short();
  r->type = io.Short();
  r->valueA = io.Short();
  const std::uint32_t flags = io.Short();
  r->flags = 0;
  for (int bit = 0; bit < 6; ++bit) r->flags |= ((flags >> bit) & 1u) << kOrder[bit];
  std::uint16_t used = kMapBlockShort;
  if ((r->type & kMapTypeShortBlock) == 0) {
    // The type decides the layout, so a long-type block of 8 to 14 bytes is refused. A short block
    // leaves value, valueB and extra untouched, so a caller that uses them has to preset them.
    if (block < kMapBlockLong) return 1;
    r->value = io.Float();
    r->valueB = io.Short();
    *extra = io.Byte();
    used = kMapBlockLong;
  }
  // Values a later version appended are passed over.
  io.Skip(static_cast<std::uint32_t>(block - used));
  return io.Error();
}

}  // namespace

int WriteMapRecord(ByteStream& stream, const MapRecord* record, std::uint16_t number, std::uint8_t extra) {
  StreamRecordIo io(stream);
  return WriteMap(io, StreamSeek(stream), record, number, extra);
}

int BufferedFileWriteMapRecord(BufferedFile* file, const MapRecord* record, std::uint16_t number, std::uint8_t extra) {
  FileRecordIo io(file);
  return WriteMap(io, FileSeek(file), record, number, extra);
}

int ReadMapRecord(ByteStream& stream, MapRecord* record, std::uint8_t* extra) {
  StreamRecordIo io(stream);
  return ReadMap(io, record, extra);
}

int BufferedFileReadMapRecord(BufferedFile* file, MapRecord* record, std::uint8_t* extra) {
  FileRecordIo io(file);
  return ReadMap(io, record, extra);
}
