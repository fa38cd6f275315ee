/*
 * Expands PackBits data request by request, keeping the rest of an unfinished run in members so
 * that the next Decode call resumes there.
 */
#include "images/packbits_coder.h"

#include <algorithm>
#include <cstring>

void PackBitsCoder::Decode(ReadAheadBuffer& buffer, uint8_t* destination, int count) {
  int done = 0;
  while (done < count) {
    if (runLeft_ > 0) {
      const int n = std::min(runLeft_, count - done);
      // With a null destination the bytes are consumed but not stored.
      if (destination) std::memset(destination + done, runValue_, static_cast<size_t>(n));
      runLeft_ -= n;
      done += n;
      continue;
    }
    if (literalLeft_ > 0) {
      const uint8_t b = buffer.ReadByte();
      if (buffer.File()->Failed()) return;
      if (destination) destination[done] = b;
      --literalLeft_;
      ++done;
      continue;
    }
    const auto n = static_cast<int8_t>(buffer.ReadByte());
    if (buffer.File()->Failed()) return;
    if (n >= 0) {
      literalLeft_ = n + 1;
    } else if (n != -128) {
      runValue_ = buffer.ReadByte();
      if (buffer.File()->Failed()) return;
      // A count byte of -3 gives 4 copies.
      runLeft_ = 1 - n;
    }
  }
}
