// The typed reads and writes of the scene records over either carrier: a
// ByteStream (group and model files) or a BufferedFile record (object files
// and the animation code). A record's code is written once over these, so
// both forms read and write the same bytes.
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>

#include "images/buffered_file.h"
#include "images/byte_stream.h"

// Writes go through a small buffer handed to the stream as one block, so a
// record costs one call of the stream rather than one per byte.
// 1 when any of the results is not 0. The writes are listed in braces, which
// makes them happen in order, as the operands of | would not.
inline int AnyFailed(std::initializer_list<int> results) {
  int failed = 0;
  for (const int r : results) failed |= r;
  return failed != 0 ? 1 : 0;
}

class StreamRecordIo {
 public:
  explicit StreamRecordIo(ByteStream& stream) : s_(stream) {}
  ~StreamRecordIo() { Flush(); }
  StreamRecordIo(const StreamRecordIo&) = delete;
  StreamRecordIo& operator=(const StreamRecordIo&) = delete;
  std::uint8_t Byte() { return s_.ReadUChar(); }
  std::uint16_t Short() { return s_.ReadShort(); }
  std::uint32_t Long() { return s_.ReadLong(); }
  float Float() { return s_.ReadFloat(); }
  void Vector(Vector3* v) { ReadVector3(s_, v); }
  void VectorRaw(Vector3* v) { ReadVector3Raw(s_, v); }
  void Matrix(Matrix4* m) { ReadMatrix4(s_, m); }
  void Bytes(void* out, std::uint32_t n) { s_.Read(out, n); }
  void Skip(std::uint32_t n) {
    for (std::uint32_t i = 0; i < n; ++i) s_.ReadByte();
  }
  int PutByte(std::uint8_t v) { return PutLittle(v, 1); }
  int PutShort(std::uint16_t v) { return PutLittle(v, 2); }
  int PutLong(std::uint32_t v) { return PutLittle(v, 4); }
  int PutFloat(float v) { return PutLittle(std::bit_cast<std::uint32_t>(v), 4); }
  int PutVector(const Vector3& v) { return AnyFailed({PutFloat(v.x), PutFloat(v.y), PutFloat(v.z)}); }
  int PutMatrix(const Matrix4& m) {
    int failed = 0;
    for (const float f : m.m) failed |= PutFloat(f);
    return failed;
  }
  int PutBytes(const void* in, std::uint32_t n) {
    const auto* bytes = static_cast<const std::uint8_t*>(in);
    int failed = 0;
    for (std::uint32_t i = 0; i < n; ++i) failed |= PutLittle(bytes[i], 1);
    return failed;
  }
  int PutZeros(std::uint32_t n) {
    int failed = 0;
    for (std::uint32_t i = 0; i < n; ++i) failed |= PutLittle(0, 1);
    return failed;
  }
  // Hands what is waiting to the stream; 1 when it refused it.
  int Flush() {
    const int failed = size_ > 0 && s_.Write(buffer_, size_) != 0 ? 1 : 0;
    size_ = 0;
    failed_ |= failed;
    return failed;
  }
  int Error() {
    Flush();
    return failed_ != 0 || s_.GetError() != 0 ? 1 : 0;
  }

 private:
  int PutLittle(std::uint64_t bits, unsigned bytes) {
    if (size_ + bytes > sizeof buffer_ && Flush() != 0) return 1;
    for (unsigned i = 0; i < bytes; ++i, bits >>= 8) buffer_[size_++] = static_cast<std::uint8_t>(bits);
    return 0;
  }

  ByteStream& s_;
  std::uint8_t buffer_[256];
  std::uint32_t size_ = 0;
  int failed_ = 0;
};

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
  int Flush() { return 0; }
  int Error() { return f_->error != 0 ? 1 : 0; }

 private:
  BufferedFile* f_;
};
