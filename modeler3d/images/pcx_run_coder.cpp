/*
 * Packs and unpacks PCX run-length data. Decode takes coded bytes one at a time from NextCodedByte
 * and spreads their bits over one index byte per pixel, adding up the planes. The unfinished run
 * stays in runCount_ and value_ between calls, so runs may cross planes and rows, and rows must be
 * decoded in order. Encode keeps no state and ends its runs with the row.
 */
#include <cstring>
#include <vector>

#include "images/run_coders.h"

// The total bits per pixel follow from the planes and their bits; the
// decoder needs only the latter.
PcxRunCoder::PcxRunCoder(int pixelBytes, int, int bitsPerPlanePixel, int planes, int bytesPerPlaneLine)
    : planes_(planes),
      bitsPerPlanePixel_(bitsPerPlanePixel),
      bytesPerPlaneLine_(bytesPerPlaneLine),
      pixelBytes_(pixelBytes) {}

// The next coded byte of the line set, from a pending run or a new packet;
// -1 when the stream fails.
int PcxRunCoder::NextCodedByte(ReadAheadBuffer& buffer) {
  // A count byte of 192 means a run of 0, so the loop goes on to the next packet.
  while (runCount_ == 0) {
    const uint8_t b = buffer.ReadByte();
    if (buffer.File()->Failed()) return -1;
    if (b >= 192) {
      runCount_ = b - 192;
      value_ = buffer.ReadByte();
      if (buffer.File()->Failed()) return -1;
    } else {
      value_ = b;
      runCount_ = 1;
    }
  }
  --runCount_;
  return value_;
}

void PcxRunCoder::Decode(ReadAheadBuffer& buffer, uint8_t* destination, int) {
  const int bits = (bitsPerPlanePixel_ == 1 || bitsPerPlanePixel_ == 2 || bitsPerPlanePixel_ == 4) ? bitsPerPlanePixel_ : 8;
  const int perByte = 8 / bits;
  if (bytesPerPlaneLine_ <= 0 || planes_ <= 0) return;
  // Planes are added into the row, so it must start at zero. Without a destination the bytes are
  // still consumed, which is how rows are skipped.
  if (destination) std::memset(destination, 0, static_cast<size_t>(perByte) * static_cast<size_t>(bytesPerPlaneLine_));
  const int mask = (1 << bits) - 1;
  for (int plane = 0; plane < planes_; ++plane) {
    for (int k = 0; k < bytesPerPlaneLine_; ++k) {
      const int coded = NextCodedByte(buffer);
      if (coded < 0) return;
      if (!destination) continue;
      uint8_t* out = destination + static_cast<size_t>(k) * perByte;
      for (int p = 0; p < perByte; ++p) {
        // Leftmost pixels sit in the highest bits: at 2 bits, 0xB4 gives 2, 3, 1, 0. With 1-bit
        // planes, a pixel set in planes 0 and 2 becomes 1 + 4 = 5.
        const int value = (coded >> (8 - bits * (p + 1))) & mask;
        out[p] = static_cast<uint8_t>(out[p] + (value << plane));
      }
    }
  }
}

void PcxRunCoder::Encode(const uint8_t* row, int count, CodecFile& file) {
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(count) * 2 + 2);
  auto writeSingle = [&](uint8_t u) {
    // Values above 191 would be read as a count, so they go out as a run of one: 200 becomes 193
    // 200.
    if (u > 191) out.push_back(193);
    out.push_back(u);
  };
  int run = 0;
  bool pending = false;
  const size_t step = static_cast<size_t>(pixelBytes_ > 0 ? pixelBytes_ : 1);
  for (int i = 0; i < count; ++i) {
    const uint8_t v = row[static_cast<size_t>(i) * step];
    const uint8_t u = i > 0 ? row[static_cast<size_t>(i - 1) * step] : 0;
    if (run > 0) {
      // A run stops at 63 because 192 + 63 = 255 fills the count byte. The pixel that ends a run
      // is held as pending: 5 5 5 7 becomes 195 5 7.
      if (v == u && run != 63) {
        ++run;
      } else {
        out.push_back(static_cast<uint8_t>(192 + run));
        out.push_back(u);
        run = 0;
        pending = true;
      }
    } else if (pending) {
      if (v == u) {
        pending = false;
        run = 2;
      } else {
        writeSingle(u);
      }
    } else {
      pending = true;
    }
  }
  if (run > 0) {
    out.push_back(static_cast<uint8_t>(192 + run));
    out.push_back(row[static_cast<size_t>(count - 1) * step]);
  } else if (pending) {
    writeSingle(row[static_cast<size_t>(count - 1) * step]);
  }
  file.Write(out.data(), out.size());
}
