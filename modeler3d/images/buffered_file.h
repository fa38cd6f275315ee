// Buffered disk files: one record per open file, read or written through a
// buffer of 4096 bytes, with typed little-endian values on top. A record is
// either for reading (BufferedFileOpen) or for writing (BufferedFileCreate).
// The error state is sticky: once -1 it stays until a read seek from the start
// or the end. Results of the int functions: 0 success, 1 failure unless said.
#pragma once

#include <platform/types.h>

#include <cstdint>

#include "geometry/matrix4.h"
#include "geometry/vector3.h"

struct BufferedFile {
  std::uint8_t* position;
  std::uint8_t* buffer;
  HANDLE descriptor;
  std::uint32_t bufferSize;
  std::uint32_t count;  // reading: bytes not yet taken; writing: bytes waiting
  std::int32_t error;
  bool writing;
};

// Refills the buffer of a reading record; past the end it delivers zeros.
void BufferedFileRefill(BufferedFile* file);

// The next byte of a reading record; zeros past the end of the file.
inline std::uint8_t BufferedFileGetByte(BufferedFile* file) {
  if (file->count == 0) BufferedFileRefill(file);
  --file->count;
  return *file->position++;
}

// Writes the full buffer out first when it has no room left.
int BufferedFileFlushFull(BufferedFile* file);

inline int BufferedFilePutByte(BufferedFile* file, std::uint8_t byte) {
  if (file->count == file->bufferSize && BufferedFileFlushFull(file) != 0) return 1;
  *file->position++ = byte;
  ++file->count;
  return 0;
}

BufferedFile* BufferedFileOpen(const char* name);
BufferedFile* BufferedFileCreate(const char* name);
int BufferedFileFlush(BufferedFile* file);
int BufferedFileClose(BufferedFile* file);
int BufferedFileFlushClose(BufferedFile* file);
int BufferedFileSeekRead(BufferedFile* file, std::int32_t offset, int origin);
int BufferedFileSeekWrite(BufferedFile* file, std::int32_t offset, int origin);
std::int32_t BufferedFileTellRead(BufferedFile* file);
std::int32_t BufferedFileTellWrite(BufferedFile* file);
std::int32_t BufferedFileLength(BufferedFile* file);
int BufferedFileRead(BufferedFile* file, void* buffer, std::uint32_t count);
int BufferedFileReadChecked(BufferedFile* file, void* buffer, std::uint32_t count);
int BufferedFileWrite(BufferedFile* file, const void* buffer, std::uint32_t count);

// Bit fields of 16-bit words, with the interface's own pending words.
std::uint32_t BufferedFileReadBits(BufferedFile* file, int shift, int width);
int BufferedFileWriteBits(BufferedFile* file, int shift, int width, std::uint32_t value);

std::int8_t BufferedFileReadChar(BufferedFile* file);
std::uint8_t BufferedFileReadUChar(BufferedFile* file);
std::uint16_t BufferedFileReadShort(BufferedFile* file);
// Sign-extended from 16 bits.
std::int32_t BufferedFileReadInt(BufferedFile* file);
std::uint32_t BufferedFileReadLong(BufferedFile* file);
// 0.0 for an infinity or a NaN.
float BufferedFileReadFloat(BufferedFile* file);
double BufferedFileReadDouble(BufferedFile* file);
int BufferedFileWriteChar(BufferedFile* file, std::int8_t value);
int BufferedFileWriteUChar(BufferedFile* file, std::uint8_t value);
int BufferedFileWriteShort(BufferedFile* file, std::uint16_t value);
// The low 16 bits.
int BufferedFileWriteInt(BufferedFile* file, std::int32_t value);
int BufferedFileWriteLong(BufferedFile* file, std::uint32_t value);
int BufferedFileWriteFloat(BufferedFile* file, float value);
int BufferedFileWriteDouble(BufferedFile* file, double value);

// Compound values: readers answer 1 when the record reports an error afterwards.
int BufferedFileReadVector3(BufferedFile* file, Vector3* value);
int BufferedFileReadVector3Raw(BufferedFile* file, Vector3* value);
int BufferedFileReadMatrix4(BufferedFile* file, Matrix4* value);
int BufferedFileReadName(BufferedFile* file, char* name);
int BufferedFileReadBytes4(BufferedFile* file, std::uint8_t* bytes);
int BufferedFileReadShort3(BufferedFile* file, std::uint16_t* values);
int BufferedFileWriteVector3(BufferedFile* file, const Vector3* value);
int WriteVector3Raw(BufferedFile* file, const Vector3* value);
int BufferedFileWriteMatrix4(BufferedFile* file, const Matrix4* value);
int BufferedFileWriteName(BufferedFile* file, const char* name);
int BufferedFileWriteBytes4(BufferedFile* file, const std::uint8_t* bytes);
int BufferedFileWriteShort3(BufferedFile* file, const std::uint16_t* values);

// The checks of the guarded readers, shared with the byte stream.
float FiniteOrZero(std::uint32_t bits);
void ZeroVectorOnInfinity(Vector3* value);
void IdentityOnQuietNaN(Matrix4* value);
