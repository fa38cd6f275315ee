// The 3D program's byte stream: one interface over which its binary files
// and clipboard data are read and written, whatever holds the bytes. Every
// multi-byte value is little-endian; an int is 16 bits on disk. The typed
// values are built here on the single-byte operations of each stream.
// Results of the int operations: 0 success, 1 failure unless said otherwise.
#pragma once

#include <cstdint>

#include "geometry/matrix4.h"
#include "geometry/vector3.h"

class ByteStream {
 public:
  ByteStream() = default;
  ByteStream(const ByteStream&) = delete;
  ByteStream& operator=(const ByteStream&) = delete;
  virtual ~ByteStream() = default;

  // Opens for reading; a set complement flag makes text lines read
  // byte-complemented.
  virtual int Open(const char* name, int complement) = 0;
  // Opens for writing.
  virtual int Create(const char* name) = 0;
  // 0 while no transfer has failed and no read has passed the end.
  virtual int GetError() = 0;
  // Ends reading and closes; answers the error state.
  virtual int Close() = 0;
  // Writes out what is waiting, ends writing and closes; answers the error state.
  virtual int FlushClose() = 0;
  // Origin 0 from the start, 1 from the current position, 2 from the end.
  virtual int SeekRead(std::int32_t offset, int origin) = 0;
  virtual int SeekWrite(std::int32_t offset, int origin) = 0;
  // The position from the start; -1 when it cannot be had.
  virtual std::int32_t TellRead() = 0;
  virtual std::int32_t TellWrite() = 0;
  // The total length in bytes; -1 when it cannot be had.
  virtual std::int32_t Length() = 0;
  // Copies count bytes; bytes past the end read as zeros and fail the read.
  virtual int Read(void* buffer, std::uint32_t count) = 0;
  virtual int ReadBlock(void* buffer, std::uint32_t count) { return Read(buffer, count); }
  // A field of the pending 16-bit word; shift 0 fetches a new word.
  virtual std::uint32_t ReadBits(int shift, int width);
  virtual std::uint8_t ReadByte() = 0;
  // One text line with its newline; 1 when no error has occurred afterwards.
  virtual int ReadLine(char* buffer, int size);
  virtual int ReadChecked(void* buffer, std::uint32_t count);
  virtual std::uint16_t ReadShort();
  virtual std::int32_t ReadInt();
  virtual std::uint32_t ReadLong();
  // 0.0 for an infinity or a NaN.
  virtual float ReadFloat();
  virtual double ReadDouble();
  virtual std::int8_t ReadChar();
  virtual std::uint8_t ReadUChar();
  virtual std::uint16_t ReadSShort();
  virtual std::int32_t ReadSInt();
  virtual std::uint16_t ReadUShort();
  virtual std::uint32_t ReadULong();
  // Appends count bytes.
  virtual int Write(const void* buffer, std::uint32_t count) = 0;
  virtual int WriteBlock(const void* buffer, std::uint32_t count) { return Write(buffer, count); }
  // Adds a field to the pending word and writes the word once it ends at bit 16.
  virtual int WriteBits(int shift, int width, std::uint32_t value);
  virtual int WriteByte(std::uint8_t byte) = 0;
  virtual int WriteChecked(const void* buffer, std::uint32_t count);
  virtual int WriteShort(std::uint16_t value);
  // The low 16 bits.
  virtual int WriteInt(std::int32_t value);
  virtual int WriteLong(std::uint32_t value);
  virtual int WriteFloat(float value);
  virtual int WriteDouble(double value);
  virtual int WriteChar(std::int8_t value);
  virtual int WriteUChar(std::uint8_t value);
  virtual int WriteSShort(std::uint16_t value);
  virtual int WriteSInt(std::int32_t value);
  virtual int WriteUShort(std::uint16_t value);
  virtual int WriteULong(std::uint32_t value);

  int ComplementFlag() const { return complement_; }

 protected:
  int complement_ = 0;

 private:
  std::uint64_t ReadLittle(unsigned bytes);
  int WriteLittle(std::uint64_t bits, unsigned bytes);
};

// Compound values of the scene records: readers answer 1 when the stream
// reports an error afterwards, writers 1 on failure.
int ReadVector3(ByteStream& stream, Vector3* value);
int ReadVector3Raw(ByteStream& stream, Vector3* value);
int ReadMatrix4(ByteStream& stream, Matrix4* value);
// Nine bytes: up to eight characters and a zero.
int ReadName(ByteStream& stream, char* name);
int ReadBytes4(ByteStream& stream, std::uint8_t* bytes);
int WriteVector3(ByteStream& stream, const Vector3* value);
int WriteMatrix4(ByteStream& stream, const Matrix4* value);
int WriteName(ByteStream& stream, const char* name);
int WriteBytes4(ByteStream& stream, const std::uint8_t* bytes);
