// Buffered reading of a utility stream for the GIF reader.
#include "gif/stream_io.h"

#include "gif/gif_error.h"

#include <qndul50/streams.h>

#include <algorithm>
#include <cstring>

namespace qnd::gif {

// Makes at least one unread byte available at begin_. It refills only when the buffer is used up,
// so no unread byte is overwritten, and eof_ stops further reads once one has returned nothing or
// failed.
bool StreamReader::Fill() {
  if (begin_ < end_) return true;
  if (eof_) return false;
  const LONG got = bxLread(stream_, buffer_.data(), static_cast<LONG>(buffer_.size()));
  if (got <= 0) {
    eof_ = true;
    return false;
  }
  begin_ = 0;
  end_ = static_cast<size_t>(got);
  return true;
}

bool StreamReader::AtEnd() { return !Fill(); }

BYTE StreamReader::Byte() {
  if (!Fill()) throw Failure{kBadData};
  return buffer_[begin_++];
}

WORD StreamReader::Word() {
  // Read in its own statement because the operands of | have no fixed evaluation order. Bytes
  // 0x34, 0x12 give 0x1234.
  const BYTE low = Byte();
  return static_cast<WORD>(low | (Byte() << 8));
}

void StreamReader::Read(std::span<BYTE> out) {
  size_t done = 0;
  while (done < out.size()) {
    if (!Fill()) throw Failure{kBadData};
    // Takes what the buffer still holds, so a read may span several refills.
    const size_t n = std::min(out.size() - done, end_ - begin_);
    std::memcpy(out.data() + done, buffer_.data() + begin_, n);
    begin_ += n;
    done += n;
  }
}

void StreamReader::Skip(size_t count) {
  while (count > 0) {
    if (!Fill()) throw Failure{kBadData};
    const size_t n = std::min(count, end_ - begin_);
    begin_ += n;
    count -= n;
  }
}

void StreamReader::SkipSubBlocks() {
  while (const BYTE length = Byte()) Skip(length);
}

void StreamReader::AppendSubBlocks(std::vector<BYTE>& out) {
  while (const BYTE length = Byte()) {
    const size_t at = out.size();
    out.resize(at + length);
    Read(std::span<BYTE>(out.data() + at, length));
  }
}

PositionKeeper::PositionKeeper(LONG stream) : stream_(stream), start_(bxGetPos(stream)) {}

PositionKeeper::~PositionKeeper() {
  // A negative start means the position was not obtained, so there is nothing to go back to.
  if (start_ >= 0) bxSetPos(stream_, start_, 0);
}

}  // namespace qnd::gif
