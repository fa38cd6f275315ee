// LZW coders of the TIFF strips (most significant bit first, early change,
// one whole stream per Encode call) and of GIF image data (least significant
// bit first, sub-blocks, one stream over all rows). Both decode row by row,
// keeping a string that runs on into the next row.
#pragma once

#include <cstdint>
#include <vector>

#include "images/codec_stream.h"

// The decoder's dictionary: every code's prefix, last byte, first byte and
// length, and the bytes of a string that did not fit the last request.
class LzwStringTable {
 public:
  static constexpr int kCodes = 4096;

  // Root codes 0..roots-1 stand for themselves.
  void Init(int roots);
  void Add(int code, int prefix, uint8_t suffix);
  uint8_t First(int code) const { return first_[code]; }
  // Writes the string of code (followed by extra when extra >= 0) at out,
  // up to room bytes; the rest waits for TakePending. Answers bytes written.
  int Emit(int code, int extra, uint8_t* out, int room);
  // Hands out waiting bytes; answers how many.
  int TakePending(uint8_t* out, int room);
  int Pending() const { return pendingCount_ - pendingTaken_; }
  void DropPending() { pendingCount_ = pendingTaken_ = 0; }

 private:
  uint16_t prefix_[kCodes] = {};
  uint16_t length_[kCodes] = {};
  uint8_t suffix_[kCodes] = {};
  uint8_t first_[kCodes] = {};
  uint8_t pending_[kCodes + 1] = {};
  int pendingCount_ = 0;
  int pendingTaken_ = 0;
};

class TiffLzwCoder : public StreamCoder {
 public:
  explicit TiffLzwCoder(int groupSize);

  // Codes count pixels of the group size as one complete stream: clear
  // code first, end-of-information code last, padded to a whole byte.
  void Encode(const uint8_t* row, int count, CodecFile& file) override;
  // Decodes count pixels; a NULL destination discards them.
  void Decode(ReadAheadBuffer& buffer, uint8_t* destination, int count) override;
  void Reset() override;

  // Set once a code names no entry of the table; the strip is damaged.
  bool Damaged() const { return damaged_; }

 private:
  void ClearEncoder();
  void PutCode(int code);
  int GetCode(ReadAheadBuffer& buffer);

  int groupSize_;
  int width_ = 9;
  int next_ = 258;
  int limit_ = 512;
  bool startOfPiece_ = true;
  bool damaged_ = false;
  bool ended_ = false;
  // Encoder: first child and next sibling of each code, sorted by suffix.
  std::vector<uint16_t> child_;
  std::vector<uint16_t> sibling_;
  std::vector<uint8_t> suffix_;
  std::vector<uint8_t> out_;
  uint32_t bitBuffer_ = 0;
  int bitCount_ = 0;
  // Decoder: every string decoded since the last clear lies in history,
  // each entry naming where and how long; an entry is the previous string
  // and the first byte of the next, so it is contiguous there too.
  void ClearHistory();
  std::vector<uint8_t> discard_;
  std::vector<uint8_t> history_;
  size_t historyLength_ = 0;
  std::vector<uint32_t> entryOffset_;
  std::vector<uint16_t> entryLength_;
  int previous_ = -1;
  size_t previousStart_ = 0;
  size_t pendingOffset_ = 0;
  size_t pendingLeft_ = 0;
  uint64_t inBits_ = 0;
  int inCount_ = 0;
};

class GifLzwCoder : public StreamCoder {
 public:
  GifLzwCoder(int pixelBytes, int rows);

  // Codes one row of palette indices; after the last row the stream ends
  // with the end code and a final short sub-block.
  void Encode(const uint8_t* row, int count, CodecFile& file) override;
  // Reads the minimum code size on the first call, then count indices.
  void Decode(ReadAheadBuffer& buffer, uint8_t* destination, int count) override;

  // Set by a code above the next free code or a bad minimum code size.
  bool Damaged() const { return damaged_; }
  // Set once the end code or the end of the data has been met.
  bool Ended() const { return endOfData_; }

 private:
  void ResetTable(int initialSize);
  void PutCode(int code, CodecFile& file);
  void FlushBlock(CodecFile& file);
  int GetCode(ReadAheadBuffer& buffer);

  int rows_;
  int rowsEncoded_ = 0;
  bool firstCall_ = true;
  bool damaged_ = false;
  bool endOfData_ = false;
  int minimumSize_ = 8;
  int codeSize_ = 9;
  int clearCode_ = 256;
  int endCode_ = 257;
  int firstFree_ = 258;
  int next_ = 258;
  int maxCode_ = 511;
  // Encoder.
  int prefix_ = 0;
  std::vector<uint16_t> heads_;
  std::vector<uint16_t> siblings_;
  std::vector<uint8_t> suffixes_;
  uint8_t block_[256] = {};
  int blockLength_ = 0;
  uint32_t bitBuffer_ = 0;
  int bitCount_ = 0;
  // Decoder.
  std::vector<uint8_t> discard_;
  LzwStringTable table_;
  int previous_ = -1;
  int subBlockLeft_ = 0;
};
