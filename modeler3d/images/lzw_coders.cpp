/*
 * Packs and unpacks rows with the LZW variants of TIFF and GIF. The TIFF coder writes codes high
 * bit first and makes each Encode call a complete strip, from clear code to end code; its decoder
 * keeps the strings as stretches of the bytes already decoded. The GIF coder writes codes low bit
 * first in length-prefixed blocks and runs one code stream across calls until the announced rows
 * are done; its decoder walks the prefix chains of LzwStringTable. Both decoders hold back string
 * bytes that exceed a request for the next call, and zero what they cannot supply.
 */
#include "images/lzw_coders.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMaxCodes = LzwStringTable::kCodes;
constexpr int kTiffClear = 256;
constexpr int kTiffEnd = 257;
constexpr int kTiffFirstFree = 258;

// Copies n bytes in 8-byte words, writing up to 7 bytes past the end: for
// targets whose following bytes are written later anyway.
inline void CopyWords(uint8_t* to, const uint8_t* from, size_t n) {
  // A copy of 10 bytes writes 16, so the target needs that margin.
  for (size_t i = 0; i < n; i += 8) std::memcpy(to + i, from + i, 8);
}

// Where decoded bytes go: the caller's row, or a scratch row when skipping.
uint8_t* Target(uint8_t* destination, std::vector<uint8_t>& discard, int need) {
  if (destination) return destination;
  // The scratch row only grows, so skipping many rows allocates at most when a longer one comes
  // along.
  if (discard.size() < static_cast<size_t>(need)) discard.resize(static_cast<size_t>(need));
  return discard.data();
}

}  // namespace

void LzwStringTable::Init(int roots) {
  for (int i = 0; i < roots; ++i) {
    prefix_[i] = 0;
    // A root is its own first and last byte. Its length of 1 is what stops the chain walk in Emit.
    suffix_[i] = first_[i] = static_cast<uint8_t>(i);
    length_[i] = 1;
  }
  DropPending();
}

void LzwStringTable::Add(int code, int prefix, uint8_t suffix) {
  prefix_[code] = static_cast<uint16_t>(prefix);
  suffix_[code] = suffix;
  // First byte and length are taken over from the prefix, so neither needs a chain walk later. The
  // prefix must therefore be in the table already.
  first_[code] = first_[prefix];
  length_[code] = static_cast<uint16_t>(length_[prefix] + 1);
}

// Writes the string of a code, plus one more byte when extra is not negative, and returns the
// number of bytes delivered. A string that does not fit is built whole in pending_: with length 5
// and room 3, three bytes are delivered and two wait for TakePending.
int LzwStringTable::Emit(int code, int extra, uint8_t* out, int room) {
  const int length = length_[code] + (extra >= 0 ? 1 : 0);
  uint8_t* target = length <= room ? out : pending_;
  uint8_t* p = target + length - 1;
  if (extra >= 0) *p-- = static_cast<uint8_t>(extra);
  // A chain leads from the last byte of the string to the first, so the string is filled in
  // backwards from its known length.
  for (int c = code;; c = prefix_[c]) {
    *p-- = suffix_[c];
    if (length_[c] <= 1) break;
  }
  if (target == out) return length;
  pendingCount_ = length;
  pendingTaken_ = 0;
  return TakePending(out, room);
}

// A long string may take several calls to drain; the store is dropped once its last byte is taken.
int LzwStringTable::TakePending(uint8_t* out, int room) {
  const int n = std::min(room, Pending());
  if (n <= 0) return 0;
  std::memcpy(out, pending_ + pendingTaken_, static_cast<size_t>(n));
  pendingTaken_ += n;
  if (pendingTaken_ == pendingCount_) DropPending();
  return n;
}

TiffLzwCoder::TiffLzwCoder(int groupSize)
    : groupSize_(std::max(1, groupSize)),
      child_(kMaxCodes),
      sibling_(kMaxCodes),
      suffix_(kMaxCodes),
      entryOffset_(kMaxCodes),
      entryLength_(kMaxCodes) {
  Reset();
}

// The 256 root strings head the history once for all; later strings are
// appended after them and dropped at each clear.
void TiffLzwCoder::ClearHistory() {
  if (history_.size() < 256) {
    history_.resize(65536);
    for (int i = 0; i < 256; ++i) {
      history_[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
      entryOffset_[static_cast<size_t>(i)] = static_cast<uint32_t>(i);
      entryLength_[static_cast<size_t>(i)] = 1;
    }
  }
  historyLength_ = 256;
  // No previous string exists after a clear, so the first code that follows creates no entry.
  previous_ = -1;
}

// Needed before each new strip: ended_ and damaged_ stay set once raised, and until they are
// cleared Decode delivers only what is pending and then zeros.
void TiffLzwCoder::Reset() {
  width_ = 9;
  next_ = kTiffFirstFree;
  limit_ = 512;
  startOfPiece_ = true;
  damaged_ = false;
  ended_ = false;
  inBits_ = 0;
  inCount_ = 0;
  pendingLeft_ = 0;
  ClearHistory();
}

void TiffLzwCoder::ClearEncoder() {
  // Clearing the child lists below the first free code is enough, because a later entry gets its
  // links written when its code is assigned again.
  std::fill(child_.begin(), child_.begin() + kTiffFirstFree, 0);
  width_ = 9;
  next_ = kTiffFirstFree;
  limit_ = 512;
}

void TiffLzwCoder::PutCode(int code) {
  // Codes enter at the low end and leave from the high end. The 9-bit clear code 256 puts out the
  // byte 0x80 and leaves one zero bit behind.
  bitBuffer_ = bitBuffer_ << width_ | static_cast<uint32_t>(code);
  bitCount_ += width_;
  while (bitCount_ >= 8) {
    bitCount_ -= 8;
    out_.push_back(static_cast<uint8_t>(bitBuffer_ >> bitCount_));
  }
  // Dropping the bits already written keeps the buffer to at most 7 bits between codes.
  bitBuffer_ &= (1u << bitCount_) - 1;
}

void TiffLzwCoder::Encode(const uint8_t* row, int count, CodecFile& file) {
  const int bytes = count * groupSize_;
  if (startOfPiece_) {
    ClearEncoder();
    out_.clear();
    bitBuffer_ = 0;
    bitCount_ = 0;
    PutCode(kTiffClear);
    startOfPiece_ = false;
  }
  // After each new entry: wider codes, or a clear at the 12-bit limit.
  auto afterAdd = [this] {
    if (next_ != limit_) return;
    if (width_ == 12) {
      // The clear code still goes out at 12 bits; only then does the width fall back to 9, as it
      // does in the decoder once it has read the clear.
      PutCode(kTiffClear);
      ClearEncoder();
    } else {
      ++width_;
      // At 9 bits the limit is 512, so codes widen once entry 511 exists. At 12 bits the limit is
      // 4095, which makes 4094 the last entry before a clear.
      limit_ = width_ == 12 ? 4095 : 1 << width_;
    }
  };
  if (bytes > 0) {
    int prefix = row[0];
    for (int i = 1; i < bytes; ++i) {
      const uint8_t b = row[i];
      // The strings that extend a prefix form a list sorted by their last byte, so the search can
      // stop at the first byte that is not smaller. Zero can mean no link because code 0 is a root
      // and never a child.
      int c = child_[prefix];
      int before = 0;
      while (c && suffix_[c] < b) {
        before = c;
        c = sibling_[c];
      }
      if (c && suffix_[c] == b) {
        prefix = c;
        continue;
      }
      const int entry = next_++;
      suffix_[entry] = b;
      child_[entry] = 0;
      // The entry goes in front of c, the first larger sibling, or at the end when c is 0; this
      // keeps the list sorted.
      sibling_[entry] = static_cast<uint16_t>(c);
      if (before) {
        sibling_[before] = static_cast<uint16_t>(entry);
      } else {
        child_[prefix] = static_cast<uint16_t>(entry);
      }
      // The code is written before afterAdd, since the decoder reads it at the old width.
      PutCode(prefix);
      prefix = b;
      afterAdd();
    }
    PutCode(prefix);
    // No string is stored here, but the decoder adds an entry on reading this last code. Counting
    // it keeps the width of the end code the same on both sides.
    ++next_;
    afterAdd();
  }
  PutCode(kTiffEnd);
  // The leftover bits move to the top of the last byte, with zeros below: 3 bits are shifted up by
  // 5.
  if (bitCount_ > 0) out_.push_back(static_cast<uint8_t>(bitBuffer_ << (8 - bitCount_)));
  bitBuffer_ = 0;
  bitCount_ = 0;
  file.Write(out_.data(), out_.size());
  out_.clear();
  startOfPiece_ = true;
}

[[gnu::always_inline]] inline int TiffLzwCoder::GetCode(ReadAheadBuffer& buffer) {
  // Bytes are taken only as a code needs them, so a strip that ends the
  // file reads without running past it.
  while (inCount_ < width_) {
    // Only a refill of the read-ahead block can fail.
    const bool refill = buffer.Left() == 0;
    const uint8_t b = buffer.ReadByte();
    if (refill && buffer.File()->Failed()) return -1;
    inBits_ = inBits_ << 8 | b;
    inCount_ += 8;
  }
  inCount_ -= width_;
  // Bits that were already used stay above inCount_, and the mask cuts them off.
  return static_cast<int>(inBits_ >> inCount_) & ((1 << width_) - 1);
}

void TiffLzwCoder::Decode(ReadAheadBuffer& buffer, uint8_t* destination, int count) {
  if (count <= 0) return;
  const size_t need = static_cast<size_t>(count) * groupSize_;
  uint8_t* out = Target(destination, discard_, static_cast<int>(need));
  // Bytes left from the last call go first. If they fill the request, the loop is not entered, so
  // no new string can displace what still waits.
  size_t pos = std::min(pendingLeft_, need);
  std::memcpy(out, history_.data() + pendingOffset_, pos);
  pendingOffset_ += pos;
  pendingLeft_ -= pos;
  // History holds the strip's bytes since the last clear in order, so the
  // strings decoded into it reach the caller in one copy per run of codes;
  // what the caller has no room for waits there for the next call.
  size_t flushFrom = historyLength_;
  auto flush = [&] {
    const size_t fresh = historyLength_ - flushFrom;
    const size_t n = std::min(fresh, need - pos);
    std::memcpy(out + pos, history_.data() + flushFrom, n);
    pos += n;
    if (n < fresh) {
      pendingOffset_ = flushFrom + n;
      pendingLeft_ = fresh - n;
    }
    flushFrom = historyLength_;
  };
  // Bytes decoded into history but not yet copied count as well, so decoding stops as soon as the
  // request is covered.
  while (pos + (historyLength_ - flushFrom) < need && !ended_ && !damaged_) {
    int code = GetCode(buffer);
    if (code < 0) break;
    if (code == kTiffEnd) {
      ended_ = true;
      break;
    }
    if (code == kTiffClear) {
      // The copy must happen before the clear, because new strings overwrite history from offset
      // 256 on.
      flush();
      width_ = 9;
      // The decoder is one entry behind the encoder, since it completes an entry only with the
      // next code. Its limit is therefore 511 where the encoder's is 512.
      limit_ = 511;
      next_ = kTiffFirstFree;
      ClearHistory();
      flushFrom = historyLength_;
      do code = GetCode(buffer);
      while (code == kTiffClear);
      if (code < 0) break;
      if (code == kTiffEnd) {
        ended_ = true;
        break;
      }
    }
    // A code equal to next_ is valid, as it names the entry about to be completed. Anything larger
    // is damage, and so is a first code after a clear that is not a root.
    if (code > next_ || (previous_ < 0 && code > 255)) {
      damaged_ = true;
      break;
    }
    if (next_ >= kMaxCodes) {
      // A full table takes no more entries, so strings are not kept: they
      // go straight to the caller.
      flush();
      previous_ = code;
      const size_t start = entryOffset_[static_cast<size_t>(code)];
      const size_t length = entryLength_[static_cast<size_t>(code)];
      const size_t n = std::min(length, need - pos);
      std::memcpy(out + pos, history_.data() + start, n);
      pos += n;
      if (n < length) {
        pendingOffset_ = start + n;
        pendingLeft_ = length - n;
      }
      continue;
    }
    // A code not yet in the table stands for the previous string plus that string's own first
    // byte. The bytes "aaa" arrive as 97 and 258: at 258 the previous string "a" is copied and its
    // first byte appended, giving "aa".
    const bool unknown = code == next_;
    // Strings are addressed by offset because the resize below may move the history.
    const size_t source = entryOffset_[static_cast<size_t>(unknown ? previous_ : code)];
    const size_t sourceLength = entryLength_[static_cast<size_t>(unknown ? previous_ : code)];
    const size_t length = sourceLength + (unknown ? 1 : 0);
    const size_t start = historyLength_;
    // Word copies run up to 7 bytes past the string, so history keeps a margin.
    if (history_.size() < start + length + 8)
      history_.resize(std::max(history_.size() * 2, start + length + 8));
    CopyWords(history_.data() + start, history_.data() + source, sourceLength);
    if (unknown) history_[start + sourceLength] = history_[source];
    historyLength_ += length;
    // The new entry: the previous string and this string's first byte.
    if (previous_ >= 0) {
      // No bytes are copied for the entry: the current string lies directly after the previous
      // one, so one more byte of length already covers its first byte.
      entryOffset_[static_cast<size_t>(next_)] = static_cast<uint32_t>(previousStart_);
      entryLength_[static_cast<size_t>(next_)] =
          static_cast<uint16_t>(entryLength_[static_cast<size_t>(previous_)] + 1);
      ++next_;
      if (next_ == limit_ && width_ < 12) {
        ++width_;
        limit_ = (1 << width_) - 1;
      }
    }
    previousStart_ = start;
    previous_ = code;
  }
  flush();
  if (pos < need && destination) std::memset(destination + pos, 0, need - pos);
}

// The row count tells Encode after how many calls to end the code stream.
GifLzwCoder::GifLzwCoder(int, int rows) : rows_(rows) {}

void GifLzwCoder::ResetTable(int initialSize) {
  // Only Encode allocates this list, so it is empty in a decoder. With an initial size of 8, the
  // codes have 9 bits, the clear code is 256, the end code 257 and the first entry 258.
  if (!heads_.empty()) std::fill(heads_.begin(), heads_.end(), 0);
  codeSize_ = initialSize + 1;
  maxCode_ = (1 << codeSize_) - 1;
  clearCode_ = 1 << initialSize;
  endCode_ = clearCode_ + 1;
  firstFree_ = next_ = clearCode_ + 2;
}

void GifLzwCoder::FlushBlock(CodecFile& file) {
  // An empty block is never written, because a zero length byte ends the data in a GIF stream.
  if (blockLength_ == 0) return;
  const uint8_t length = static_cast<uint8_t>(blockLength_);
  file.Write(&length, 1);
  file.Write(block_, static_cast<size_t>(blockLength_));
  blockLength_ = 0;
}

void GifLzwCoder::PutCode(int code, CodecFile& file) {
  // New codes go in above the waiting bits and bytes leave from the low end. The 9-bit clear code
  // 256 puts out a zero byte and leaves a single 1 bit.
  bitBuffer_ |= static_cast<uint32_t>(code) << bitCount_;
  bitCount_ += codeSize_;
  while (bitCount_ >= 8) {
    block_[blockLength_++] = static_cast<uint8_t>(bitBuffer_);
    bitBuffer_ >>= 8;
    bitCount_ -= 8;
    // 255 is the most a length byte can express.
    if (blockLength_ == 255) FlushBlock(file);
  }
  // The decoder widens its codes once its next entry passes the largest
  // code of the size; it is one entry behind, hence the test after writing.
  if (next_ > maxCode_ && codeSize_ < 12) {
    ++codeSize_;
    maxCode_ = (1 << codeSize_) - 1;
  }
}

void GifLzwCoder::Encode(const uint8_t* row, int count, CodecFile& file) {
  int i = 0;
  // The table, the bit buffer and prefix_ last from call to call, so a string may run over the end
  // of a row. Only the first call writes the opening clear code.
  if (firstCall_) {
    heads_.assign(kMaxCodes, 0);
    siblings_.assign(kMaxCodes, 0);
    suffixes_.assign(kMaxCodes, 0);
    ResetTable(8);
    PutCode(clearCode_, file);
    firstCall_ = false;
    if (count > 0) prefix_ = row[i++];
  }
  for (; i < count; ++i) {
    const uint8_t b = row[i];
    // Unlike in the TIFF coder, this list is unsorted: the search compares until it finds a match
    // or the end, and a new entry is appended after the last one.
    int c = heads_[prefix_];
    int last = 0;
    while (c && suffixes_[c] != b) {
      last = c;
      c = siblings_[c];
    }
    if (c) {
      prefix_ = c;
      continue;
    }
    PutCode(prefix_, file);
    if (next_ < kMaxCodes) {
      const int entry = next_++;
      suffixes_[entry] = b;
      heads_[entry] = 0;
      siblings_[entry] = 0;
      if (last) {
        siblings_[last] = static_cast<uint16_t>(entry);
      } else {
        heads_[prefix_] = static_cast<uint16_t>(entry);
      }
    } else {
      // The clear code is written at the current width before the table restarts with short codes.
      PutCode(clearCode_, file);
      ResetTable(8);
    }
    prefix_ = b;
  }
  // Only the last row writes the open string and the end code; until then the string waits in
  // prefix_ for more bytes. The zero-length block that ends the data is not written here.
  if (++rowsEncoded_ == rows_) {
    PutCode(prefix_, file);
    PutCode(endCode_, file);
    if (bitCount_ > 0) {
      block_[blockLength_++] = static_cast<uint8_t>(bitBuffer_);
      bitBuffer_ = 0;
      bitCount_ = 0;
    }
    FlushBlock(file);
  }
}

// A code may straddle two blocks, as its bits collect in bitBuffer_ across them. The result is -1
// both for a failed read and for a zero length byte, but only the latter sets endOfData_.
int GifLzwCoder::GetCode(ReadAheadBuffer& buffer) {
  while (bitCount_ < codeSize_) {
    if (subBlockLeft_ == 0) {
      const uint8_t length = buffer.ReadByte();
      if (buffer.File()->Failed()) return -1;
      if (length == 0) {
        endOfData_ = true;
        return -1;
      }
      subBlockLeft_ = length;
    }
    const uint8_t b = buffer.ReadByte();
    if (buffer.File()->Failed()) return -1;
    --subBlockLeft_;
    bitBuffer_ |= static_cast<uint32_t>(b) << bitCount_;
    bitCount_ += 8;
  }
  const int code = static_cast<int>(bitBuffer_ & ((1u << codeSize_) - 1));
  bitBuffer_ >>= codeSize_;
  bitCount_ -= codeSize_;
  return code;
}

void GifLzwCoder::Decode(ReadAheadBuffer& buffer, uint8_t* destination, int count) {
  if (count <= 0) return;
  uint8_t* out = Target(destination, discard_, count);
  if (firstCall_) {
    firstCall_ = false;
    // The data begins with the minimum code size. Codes start one bit wider, so a value of at most
    // 11 keeps them within 12 bits.
    minimumSize_ = buffer.ReadByte();
    if (buffer.File()->Failed()) {
      endOfData_ = true;
    } else if (minimumSize_ < 1 || minimumSize_ > 11) {
      damaged_ = true;
    } else {
      ResetTable(minimumSize_);
      table_.Init(clearCode_);
    }
  }
  // What an earlier string left over goes out first. If it fills the request, no code is read and
  // Emit cannot overwrite the rest.
  int pos = table_.TakePending(out, count);
  while (pos < count && !endOfData_ && !damaged_) {
    const int code = GetCode(buffer);
    if (code < 0) break;
    if (code == clearCode_) {
      ResetTable(minimumSize_);
      // The roots stay valid through a clear, and the other entries are overwritten as next_
      // counts up again.
      previous_ = -1;
      continue;
    }
    if (code == endCode_) {
      endOfData_ = true;
      break;
    }
    // The first code after a clear must be a root. It adds no entry, because there is no previous
    // string to extend.
    if (previous_ < 0) {
      if (code > clearCode_) {
        damaged_ = true;
        break;
      }
      pos += table_.Emit(code, -1, out + pos, count - pos);
      previous_ = code;
      continue;
    }
    if (code > next_) {
      damaged_ = true;
      break;
    }
    int first;
    if (code == next_) {
      // This code names the entry that is only added below: the previous string followed by its
      // own first byte.
      first = table_.First(previous_);
      pos += table_.Emit(previous_, first, out + pos, count - pos);
    } else {
      first = table_.First(code);
      pos += table_.Emit(code, -1, out + pos, count - pos);
    }
    // A full table decodes on without new entries until the encoder clears.
    if (next_ < kMaxCodes) {
      table_.Add(next_, previous_, static_cast<uint8_t>(first));
      // When next_ reaches 512, it passes the 9-bit maximum of 511 and the next code is read with
      // 10 bits. At 12 bits the width stays.
      if (++next_ > maxCode_ && codeSize_ < 12) {
        ++codeSize_;
        maxCode_ = (1 << codeSize_) - 1;
      }
    }
    previous_ = code;
  }
  // After the end of the data or damage the rest of the row becomes zero; a skipped row needs no
  // filling.
  if (pos < count && destination) std::memset(destination + pos, 0, static_cast<size_t>(count - pos));
}
