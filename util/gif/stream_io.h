// Buffered byte access to a utility stream for the GIF reader, and the
// remembered entry position that is restored when the reader is done.
#pragma once

#include <platform/types.h>

#include <span>
#include <vector>

namespace qnd::gif {

// Reads ahead in blocks; a read past the stream's end throws Failure with
// kBadData. At end-of-data positions where a file may simply stop, callers
// test AtEnd() first.
class StreamReader {
 public:
  explicit StreamReader(LONG stream) : stream_(stream) {}

  BYTE Byte();
  WORD Word();
  void Read(std::span<BYTE> out);
  void Skip(size_t count);
  bool AtEnd();
  // Skips sub-blocks up to and including the block terminator.
  void SkipSubBlocks();
  // Appends the data of sub-blocks up to and including the terminator.
  void AppendSubBlocks(std::vector<BYTE>& out);

 private:
  bool Fill();

  LONG stream_;
  std::vector<BYTE> buffer_ = std::vector<BYTE>(1 << 16);
  size_t begin_ = 0;
  size_t end_ = 0;
  bool eof_ = false;
};

// Restores the stream's position on scope exit.
class PositionKeeper {
 public:
  explicit PositionKeeper(LONG stream);
  ~PositionKeeper();
  PositionKeeper(const PositionKeeper&) = delete;
  PositionKeeper& operator=(const PositionKeeper&) = delete;
  bool valid() const { return start_ >= 0; }

 private:
  LONG stream_;
  LONG start_;
};

}  // namespace qnd::gif
