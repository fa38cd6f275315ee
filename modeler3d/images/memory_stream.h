// A byte stream over memory: reading a region the caller owns, or writing
// into a block that grows with the data. Reads never leave the region; bytes
// wanted past its end read as zeros and GetError reports the overrun.
#pragma once

#include <cstdint>

#include "geometry/memory_block.h"
#include "images/byte_stream.h"

class MemoryStream : public ByteStream {
 public:
  // A writing stream over a new, empty block.
  MemoryStream();
  // A reading stream over size bytes at data, which outlive the stream.
  MemoryStream(const void* data, std::int32_t size);
  ~MemoryStream() override = default;

  // 1 for a writing stream; the name is not used.
  int Open(const char* name, int complement) override;
  int Create(const char* name) override;
  // 1 once a read has passed the end of the region.
  int GetError() override;
  int Close() override;
  int FlushClose() override;
  // Refuses a target at or past the end, or before the start.
  int SeekRead(std::int32_t offset, int origin) override;
  int SeekWrite(std::int32_t offset, int origin) override;
  std::int32_t TellRead() override;
  std::int32_t TellWrite() override;
  std::int32_t Length() override;
  int Read(void* buffer, std::uint32_t count) override;
  std::uint8_t ReadByte() override;
  // 1 when the block cannot grow or the write position is before the start.
  int Write(const void* buffer, std::uint32_t count) override;
  int WriteByte(std::uint8_t byte) override;

  // The written bytes.
  const std::uint8_t* GetData() const { return block_.Base(); }
  std::int32_t GetSize() const { return size_; }

 private:
  const std::uint8_t* region_ = nullptr;
  std::int64_t readOffset_ = 0;
  VirtualBlock block_;
  std::int32_t writePosition_ = 0;
  std::int32_t size_ = 0;
};
