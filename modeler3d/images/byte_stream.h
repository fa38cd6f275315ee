// The 3D program's byte stream: one interface over which its binary files
// and clipboard data are read and written, whatever holds the bytes.
// Results of the int operations: 0 success, 1 failure unless said otherwise.
#pragma once

#include <cstdint>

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
  // Appends count bytes.
  virtual int Write(const void* buffer, std::uint32_t count) = 0;

  int ComplementFlag() const { return complement_; }

 protected:
  int complement_ = 0;
};
