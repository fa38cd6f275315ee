#include "images/buffered_file.h"

#include <platform/files.h>

#include <bit>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <new>

namespace {

constexpr std::uint32_t kBufferSize = 4096;
constexpr std::uint32_t kSmallBufferSize = 1024;

// The pending words of the function interface's bit fields.
std::uint32_t pendingReadWord = 0;
std::uint32_t pendingWriteWord = 0;

std::int32_t AsPosition(DWORD position) {
  if (position == INVALID_SET_FILE_POINTER || position > static_cast<DWORD>(std::numeric_limits<std::int32_t>::max()))
    return -1;
  return static_cast<std::int32_t>(position);
}

BufferedFile* NewRecord(HANDLE handle, bool writing) {
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  auto file = std::unique_ptr<BufferedFile>(new (std::nothrow) BufferedFile{});
  std::uint32_t size = kBufferSize;
  std::uint8_t* buffer = new (std::nothrow) std::uint8_t[size];
  if (!buffer) {
    size = kSmallBufferSize;
    buffer = new (std::nothrow) std::uint8_t[size];
  }
  if (!file || !buffer) {
    delete[] buffer;
    CloseHandle(handle);
    return nullptr;
  }
  *file = BufferedFile{buffer, buffer, handle, size, 0, 0, writing};
  return file.release();
}

// Writes the waiting bytes; they leave the buffer whether or not that worked.
void WriteOut(BufferedFile* file) {
  const std::uint32_t waiting = file->count;
  file->position = file->buffer;
  file->count = 0;
  if (waiting == 0) return;
  DWORD written = 0;
  if (!WriteFile(file->descriptor, file->buffer, waiting, &written, nullptr) || written != waiting) file->error = -1;
}

// Moves the file position; -1 when it cannot be moved.
std::int32_t MovePointer(BufferedFile* file, std::int32_t offset, int origin) {
  if (origin < FILE_BEGIN || origin > FILE_END) return -1;
  return AsPosition(SetFilePointer(file->descriptor, offset, nullptr, static_cast<DWORD>(origin)));
}

template <typename T>
T ReadLittle(BufferedFile* file) {
  std::uint64_t value = 0;
  for (unsigned i = 0; i < sizeof(T); ++i) value |= std::uint64_t{BufferedFileGetByte(file)} << (8 * i);
  return static_cast<T>(value);
}

template <typename T>
int WriteLittle(BufferedFile* file, T value) {
  std::uint64_t bits = static_cast<std::uint64_t>(value);
  for (unsigned i = 0; i < sizeof(T); ++i, bits >>= 8)
    if (BufferedFilePutByte(file, static_cast<std::uint8_t>(bits)) != 0) return 1;
  return 0;
}

}  // namespace

float FiniteOrZero(std::uint32_t bits) {
  if (((bits >> 23) & 0xFF) == 0xFF) return 0.0f;
  return std::bit_cast<float>(bits);
}

void ZeroVectorOnInfinity(Vector3* value) {
  for (const float component : {value->x, value->y, value->z}) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(component);
    if (bits == 0x7F800000u || bits == 0xFF800000u || bits == 0xFFC00000u) {
      *value = Vector3{0.0f, 0.0f, 0.0f};
      return;
    }
  }
}

void IdentityOnQuietNaN(Matrix4* value) {
  for (const float element : value->m) {
    if ((std::bit_cast<std::uint32_t>(element) & 0x7FC00000u) == 0x7FC00000u) {
      value->SetIdentity();
      return;
    }
  }
}

void BufferedFileRefill(BufferedFile* file) {
  DWORD got = 0;
  if (file->writing || !ReadFile(file->descriptor, file->buffer, file->bufferSize, &got, nullptr)) got = 0;
  file->position = file->buffer;
  if (got == 0) {
    file->error = -1;
    std::memset(file->buffer, 0, file->bufferSize);
    file->count = file->bufferSize;
    return;
  }
  file->count = got;
}

int BufferedFileFlushFull(BufferedFile* file) {
  if (!file->writing) {
    file->error = -1;
    return 1;
  }
  WriteOut(file);
  return file->error == -1 ? 1 : 0;
}

BufferedFile* BufferedFileOpen(const char* name) {
  if (!name) return nullptr;
  return NewRecord(CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, 0),
                   false);
}

BufferedFile* BufferedFileCreate(const char* name) {
  if (!name) return nullptr;
  return NewRecord(CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0),
                   true);
}

int BufferedFileFlush(BufferedFile* file) {
  if (file->writing) WriteOut(file);
  return file->error == -1 ? 1 : 0;
}

int BufferedFileClose(BufferedFile* file) {
  const std::unique_ptr<BufferedFile> owned(file);
  const std::int32_t error = CloseHandle(file->descriptor) ? file->error : -1;
  delete[] file->buffer;
  return error;
}

int BufferedFileFlushClose(BufferedFile* file) {
  BufferedFileFlush(file);
  return BufferedFileClose(file);
}

int BufferedFileSeekRead(BufferedFile* file, std::int32_t offset, int origin) {
  if (origin == FILE_CURRENT) {
    const std::int64_t taken = file->position - file->buffer;
    if ((offset >= 0 && static_cast<std::uint32_t>(offset) <= file->count) || (offset < 0 && -std::int64_t{offset} <= taken)) {
      file->position += offset;
      file->count = static_cast<std::uint32_t>(std::int64_t{file->count} - offset);
      return 0;
    }
    const std::int64_t move = std::int64_t{offset} - file->count;
    file->position = file->buffer;
    file->count = 0;
    if (move < std::numeric_limits<std::int32_t>::min() || move > std::numeric_limits<std::int32_t>::max()) return 1;
    return MovePointer(file, static_cast<std::int32_t>(move), FILE_CURRENT) < 0 ? 1 : 0;
  }
  if (origin != FILE_BEGIN && origin != FILE_END) return 1;
  file->position = file->buffer;
  file->count = 0;
  file->error = 0;
  return MovePointer(file, offset, origin) < 0 ? 1 : 0;
}

int BufferedFileSeekWrite(BufferedFile* file, std::int32_t offset, int origin) {
  if (file->count > 0 && BufferedFileFlush(file) != 0) return 1;
  return MovePointer(file, offset, origin) < 0 ? 1 : 0;
}

std::int32_t BufferedFileTellRead(BufferedFile* file) {
  const std::int32_t position = MovePointer(file, 0, FILE_CURRENT);
  if (position < 0) return -1;
  return file->writing ? position : position - static_cast<std::int32_t>(file->count);
}

std::int32_t BufferedFileTellWrite(BufferedFile* file) {
  if (file->count > 0 && BufferedFileFlush(file) != 0) return -1;
  return MovePointer(file, 0, FILE_CURRENT);
}

std::int32_t BufferedFileLength(BufferedFile* file) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file->descriptor, &size) || size.QuadPart > std::numeric_limits<std::int32_t>::max()) return -1;
  const auto length = static_cast<std::int32_t>(size.QuadPart);
  // Bytes still waiting in a writing record belong to the file too.
  if (file->writing && length >= 0) {
    const std::int32_t position = MovePointer(file, 0, FILE_CURRENT);
    if (position >= 0 && position + static_cast<std::int64_t>(file->count) > length)
      return static_cast<std::int32_t>(position + file->count);
  }
  return length;
}

int BufferedFileRead(BufferedFile* file, void* buffer, std::uint32_t count) {
  auto* out = static_cast<std::uint8_t*>(buffer);
  if (file->writing) {
    std::memset(out, 0, count);
    file->error = -1;
    return 1;
  }
  while (count > 0) {
    if (file->count == 0) BufferedFileRefill(file);
    const std::uint32_t piece = count < file->count ? count : file->count;
    std::memcpy(out, file->position, piece);
    out += piece;
    file->position += piece;
    file->count -= piece;
    count -= piece;
  }
  return file->error == -1 ? 1 : 0;
}

int BufferedFileReadChecked(BufferedFile* file, void* buffer, std::uint32_t count) {
  return BufferedFileRead(file, buffer, count);
}

int BufferedFileWrite(BufferedFile* file, const void* buffer, std::uint32_t count) {
  const auto* in = static_cast<const std::uint8_t*>(buffer);
  while (count > 0) {
    if (file->count == file->bufferSize && BufferedFileFlushFull(file) != 0) return 1;
    const std::uint32_t room = file->bufferSize - file->count;
    const std::uint32_t piece = count < room ? count : room;
    std::memcpy(file->position, in, piece);
    file->position += piece;
    file->count += piece;
    in += piece;
    count -= piece;
  }
  return 0;
}

std::uint32_t BufferedFileReadBits(BufferedFile* file, int shift, int width) {
  if (shift == 0) pendingReadWord = BufferedFileReadShort(file);
  const std::uint32_t mask = width <= 0 ? 0 : 0xFFFFu >> (16 - (width > 16 ? 16 : width));
  return (pendingReadWord >> (shift & 31)) & mask;
}

int BufferedFileWriteBits(BufferedFile* file, int shift, int width, std::uint32_t value) {
  if (shift == 0) pendingWriteWord = 0;
  const std::uint32_t mask = width <= 0 ? 0 : 0xFFFFu >> (16 - (width > 16 ? 16 : width));
  pendingWriteWord |= (value & mask) << (shift & 31);
  if (shift + width == 16) return BufferedFileWriteInt(file, static_cast<std::int32_t>(pendingWriteWord));
  return 0;
}

std::int8_t BufferedFileReadChar(BufferedFile* file) { return static_cast<std::int8_t>(BufferedFileGetByte(file)); }
std::uint8_t BufferedFileReadUChar(BufferedFile* file) { return BufferedFileGetByte(file); }
std::uint16_t BufferedFileReadShort(BufferedFile* file) { return ReadLittle<std::uint16_t>(file); }
std::int32_t BufferedFileReadInt(BufferedFile* file) { return static_cast<std::int16_t>(ReadLittle<std::uint16_t>(file)); }
std::uint32_t BufferedFileReadLong(BufferedFile* file) { return ReadLittle<std::uint32_t>(file); }
float BufferedFileReadFloat(BufferedFile* file) { return FiniteOrZero(ReadLittle<std::uint32_t>(file)); }
double BufferedFileReadDouble(BufferedFile* file) { return std::bit_cast<double>(ReadLittle<std::uint64_t>(file)); }

int BufferedFileWriteChar(BufferedFile* file, std::int8_t value) { return WriteLittle(file, static_cast<std::uint8_t>(value)); }
int BufferedFileWriteUChar(BufferedFile* file, std::uint8_t value) { return WriteLittle(file, value); }
int BufferedFileWriteShort(BufferedFile* file, std::uint16_t value) { return WriteLittle(file, value); }
int BufferedFileWriteInt(BufferedFile* file, std::int32_t value) { return WriteLittle(file, static_cast<std::uint16_t>(value)); }
int BufferedFileWriteLong(BufferedFile* file, std::uint32_t value) { return WriteLittle(file, value); }
int BufferedFileWriteFloat(BufferedFile* file, float value) { return WriteLittle(file, std::bit_cast<std::uint32_t>(value)); }
int BufferedFileWriteDouble(BufferedFile* file, double value) { return WriteLittle(file, std::bit_cast<std::uint64_t>(value)); }

int BufferedFileReadVector3Raw(BufferedFile* file, Vector3* value) {
  value->x = std::bit_cast<float>(ReadLittle<std::uint32_t>(file));
  value->y = std::bit_cast<float>(ReadLittle<std::uint32_t>(file));
  value->z = std::bit_cast<float>(ReadLittle<std::uint32_t>(file));
  return file->error != 0 ? 1 : 0;
}

int BufferedFileReadVector3(BufferedFile* file, Vector3* value) {
  const int result = BufferedFileReadVector3Raw(file, value);
  ZeroVectorOnInfinity(value);
  return result;
}

int BufferedFileReadMatrix4(BufferedFile* file, Matrix4* value) {
  for (float& element : value->m) element = std::bit_cast<float>(ReadLittle<std::uint32_t>(file));
  IdentityOnQuietNaN(value);
  return file->error != 0 ? 1 : 0;
}

int BufferedFileReadName(BufferedFile* file, char* name) {
  BufferedFileRead(file, name, 9);
  name[8] = '\0';
  return file->error != 0 ? 1 : 0;
}

int BufferedFileReadBytes4(BufferedFile* file, std::uint8_t* bytes) {
  for (int i = 0; i < 4; ++i) bytes[i] = BufferedFileGetByte(file);
  return file->error != 0 ? 1 : 0;
}

int BufferedFileReadShort3(BufferedFile* file, std::uint16_t* values) {
  for (int i = 0; i < 3; ++i) values[i] = ReadLittle<std::uint16_t>(file);
  return file->error != 0 ? 1 : 0;
}

int WriteVector3Raw(BufferedFile* file, const Vector3* value) {
  for (const float component : {value->x, value->y, value->z})
    if (BufferedFileWriteFloat(file, component) != 0) return 1;
  return 0;
}

int BufferedFileWriteVector3(BufferedFile* file, const Vector3* value) { return WriteVector3Raw(file, value); }

int BufferedFileWriteMatrix4(BufferedFile* file, const Matrix4* value) {
  for (const float element : value->m)
    if (BufferedFileWriteFloat(file, element) != 0) return 1;
  return 0;
}

int BufferedFileWriteName(BufferedFile* file, const char* name) {
  char stored[9] = {};
  std::memcpy(stored, name, strnlen(name, 8));
  return BufferedFileWrite(file, stored, sizeof stored);
}

int BufferedFileWriteBytes4(BufferedFile* file, const std::uint8_t* bytes) {
  for (int i = 0; i < 4; ++i)
    if (BufferedFilePutByte(file, bytes[i]) != 0) return 1;
  return 0;
}

int BufferedFileWriteShort3(BufferedFile* file, const std::uint16_t* values) {
  for (int i = 0; i < 3; ++i)
    if (BufferedFileWriteShort(file, values[i]) != 0) return 1;
  return 0;
}
