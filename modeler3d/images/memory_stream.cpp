/*
 * Serves reads from a region of the caller or takes writes into a growing block, as the
 * constructor decides. The read offset may run past the end, which is how an overrun is
 * remembered: reads fill with zeros and GetError compares the offset with size_. Writes move size_
 * forward as the end of the data advances.
 */
#include "images/memory_stream.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t kWriteQuantum = 0xFFFF;

}  // namespace

MemoryStream::MemoryStream() : block_(kWriteQuantum) {}

// A null pointer or a size of zero or less gives an empty stream, so no read touches the region.
MemoryStream::MemoryStream(const void* data, std::int32_t size)
    : region_(static_cast<const std::uint8_t*>(data)), block_(0), size_(data && size > 0 ? size : 0) {}

int MemoryStream::Open(const char*, int complement) {
  complement_ = complement;
  return region_ ? 0 : 1;
}

int MemoryStream::Create(const char*) { return 0; }

int MemoryStream::GetError() { return region_ && readOffset_ > size_ ? 1 : 0; }

int MemoryStream::Close() { return 0; }

int MemoryStream::FlushClose() { return 0; }

// A refused seek leaves the offset as it was, while an accepted one lands inside the data and so
// ends an overrun. From the end, offset must be negative: with 100 bytes, -10 goes to 90.
int MemoryStream::SeekRead(std::int32_t offset, int origin) {
  std::int64_t target = 0;
  switch (origin) {
    case 0:
      target = offset;
      break;
    case 1:
      target = readOffset_ + offset;
      break;
    case 2:
      if (offset >= 0) return 1;
      target = std::int64_t{size_} + offset;
      break;
    default:
      return 1;
  }
  if (target < 0 || target >= size_) return 1;
  readOffset_ = target;
  return 0;
}

int MemoryStream::SeekWrite(std::int32_t offset, int origin) {
  if (origin == 0) writePosition_ = offset;
  if (origin == 1) writePosition_ = static_cast<std::int32_t>(std::int64_t{writePosition_} + offset);
  return 0;
}

std::int32_t MemoryStream::TellRead() { return static_cast<std::int32_t>(std::min<std::int64_t>(readOffset_, INT32_MAX)); }

std::int32_t MemoryStream::TellWrite() { return writePosition_; }

std::int32_t MemoryStream::Length() { return size_; }

// With 3 bytes left and 8 wanted, 3 are copied, 5 are zeroed and the offset still moves by 8, so
// the result is 1.
int MemoryStream::Read(void* buffer, std::uint32_t count) {
  auto* out = static_cast<std::uint8_t*>(buffer);
  const std::int64_t available = region_ ? std::max<std::int64_t>(0, size_ - readOffset_) : 0;
  const std::uint32_t copied = static_cast<std::uint32_t>(std::min<std::int64_t>(available, count));
  if (copied > 0) std::memcpy(out, region_ + readOffset_, copied);
  if (count > copied) std::memset(out + copied, 0, count - copied);
  readOffset_ += count;
  return GetError();
}

std::uint8_t MemoryStream::ReadByte() {
  const std::int64_t at = readOffset_++;
  return region_ && at < size_ ? region_[at] : 0;
}

int MemoryStream::Write(const void* buffer, std::uint32_t count) {
  if (writePosition_ < 0) return 1;
  // The 64-bit sum cannot wrap. Writing 70000 bytes to an empty block asks for 65535 bytes, then
  // 70000.
  const std::uint64_t end = std::uint64_t(writePosition_) + count;
  if (end > INT32_MAX) return 1;
  if (static_cast<std::int64_t>(end) >= size_) {
    // The block grows by at most one reservation quantum at a time.
    while (block_.UsedSize() < end) {
      const std::uint64_t step = std::min<std::uint64_t>(end, std::uint64_t{block_.UsedSize()} + kWriteQuantum);
      if (block_.Resize(static_cast<std::uint32_t>(step)) != kBlockOk) return 1;
    }
    size_ = static_cast<std::int32_t>(end);
  }
  if (count > 0) std::memcpy(block_.Base() + writePosition_, buffer, count);
  writePosition_ = static_cast<std::int32_t>(end);
  return GetError();
}

int MemoryStream::WriteByte(std::uint8_t byte) { return Write(&byte, 1); }
