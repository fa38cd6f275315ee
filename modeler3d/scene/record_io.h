// The typed reads and writes of the scene records over either carrier: a
// ByteStream (group and model files) or a BufferedFile record (object files
// and the animation code). A record's code is written once over these, so
// both forms read and write the same bytes.
#pragma once

#include <cstdint>

#include "images/buffered_file.h"
#include "images/byte_stream.h"

// Wraps a ByteStream behind the same method names as FileRecordIo, so record code written against
// those names works with either; a method added or changed in one class needs its match in the
// other. Reads return no status, so a caller has to ask Error() after them, while the Put methods
// return a result. The stream is held by reference and must outlive this object.
class StreamRecordIo {
 public:
  explicit StreamRecordIo(ByteStream& stream) : s_(stream) {}
  std::uint8_t Byte() { return s_.ReadUChar(); }
  std::uint16_t Short() { return s_.ReadShort(); }
  std::uint32_t Long() { return s_.ReadLong(); }
  float Float() { return s_.ReadFloat(); }
  void Vector(Vector3* v) { ReadVector3(s_, v); }
  // Goes through a different reader than Vector; the writes have only the one form.
  void VectorRaw(Vector3* v) { ReadVector3Raw(s_, v); }
  void Matrix(Matrix4* m) { ReadMatrix4(s_, m); }
  void Bytes(void* out, std::uint32_t n) { s_.Read(out, n); }
  void Skip(std::uint32_t n) {
    // Consumes the bytes one at a time, which moves the stream on without needing a buffer.
    for (std::uint32_t i = 0; i < n; ++i) s_.ReadByte();
  }
  int PutByte(std::uint8_t v) { return s_.WriteUChar(v); }
  int PutShort(std::uint16_t v) { return s_.WriteShort(v); }
  int PutLong(std::uint32_t v) { return s_.WriteLong(v); }
  int PutFloat(float v) { return s_.WriteFloat(v); }
  int PutVector(const Vector3& v) { return WriteVector3(s_, &v); }
  int PutMatrix(const Matrix4& m) { return WriteMatrix4(s_, &m); }
  int PutBytes(const void* in, std::uint32_t n) { return s_.Write(in, n); }
  int PutZeros(std::uint32_t n) {
    int failed = 0;
    // OR-ing the results keeps an earlier failure when later writes succeed; the loop does not
    // stop at one.
    for (std::uint32_t i = 0; i < n; ++i) failed |= s_.WriteUChar(0);
    return failed;
  }
  int Error() { return s_.GetError() != 0 ? 1 : 0; }

 private:
  ByteStream& s_;
};

// The BufferedFile counterpart of StreamRecordIo. The file is borrowed: nothing here closes it,
// and Error() dereferences the pointer, so it must not be null.
class FileRecordIo {
 public:
  explicit FileRecordIo(BufferedFile* file) : f_(file) {}
  std::uint8_t Byte() { return BufferedFileReadUChar(f_); }
  std::uint16_t Short() { return BufferedFileReadShort(f_); }
  std::uint32_t Long() { return BufferedFileReadLong(f_); }
  float Float() { return BufferedFileReadFloat(f_); }
  void Vector(Vector3* v) { BufferedFileReadVector3(f_, v); }
  void VectorRaw(Vector3* v) { BufferedFileReadVector3Raw(f_, v); }
  void Matrix(Matrix4* m) { BufferedFileReadMatrix4(f_, m); }
  void Bytes(void* out, std::uint32_t n) { BufferedFileRead(f_, out, n); }
  void Skip(std::uint32_t n) {
    for (std::uint32_t i = 0; i < n; ++i) BufferedFileReadUChar(f_);
  }
  int PutByte(std::uint8_t v) { return BufferedFileWriteUChar(f_, v); }
  int PutShort(std::uint16_t v) { return BufferedFileWriteShort(f_, v); }
  int PutLong(std::uint32_t v) { return BufferedFileWriteLong(f_, v); }
  int PutFloat(float v) { return BufferedFileWriteFloat(f_, v); }
  int PutVector(const Vector3& v) { return BufferedFileWriteVector3(f_, &v); }
  int PutMatrix(const Matrix4& m) { return BufferedFileWriteMatrix4(f_, &m); }
  int PutBytes(const void* in, std::uint32_t n) { return BufferedFileWrite(f_, in, n); }
  int PutZeros(std::uint32_t n) {
    int failed = 0;
    for (std::uint32_t i = 0; i < n; ++i) failed |= BufferedFileWriteUChar(f_, 0);
    return failed;
  }
  // Turns whatever nonzero value the file holds into 1, so both carriers answer alike.
  int Error() { return f_->error != 0 ? 1 : 0; }

 private:
  BufferedFile* f_;
};
