/*
 * Compresses and expands pixels as run-length packets: a header byte followed by one repeated
 * pixel or by up to 128 literal ones. Decode can stop in the middle of a packet, because what is
 * left of it stays in runLeft_, rawLeft_ and value_ until the next call. Encode uses none of these
 * three and begins new packets on every call.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "images/run_coders.h"

TgaRunCoder::TgaRunCoder(int pixelSize) : pixelSize_(std::clamp(pixelSize, 1, 4)) {}

void TgaRunCoder::FillRun(uint8_t* d, int m) const {
  // Fixed-size copies per pixel size, so each compiles to plain stores.
  switch (pixelSize_) {
    case 1: std::memset(d, value_[0], static_cast<size_t>(m)); break;
    case 2:
      for (int i = 0; i < m; ++i) std::memcpy(d + i * 2, value_, 2);
      break;
    case 3:
      for (int i = 0; i < m; ++i) std::memcpy(d + i * 3, value_, 3);
      break;
    default: {
      uint32_t v;
      std::memcpy(&v, value_, 4);
      for (int i = 0; i < m; ++i) std::memcpy(d + i * 4, &v, 4);
      break;
    }
  }
}

// A null destination consumes the pixels without storing them. Failed input ends the call early,
// and the caller learns of it from the file's Failed().
void TgaRunCoder::Decode(ReadAheadBuffer& buffer, uint8_t* destination, int count) {
  CodecFile* file = buffer.File();
  while (count > 0) {
    if (runLeft_ == 0 && rawLeft_ == 0) {
      const uint8_t header = buffer.ReadByte();
      if (file->Failed()) return;
      if (header & 0x80) {
        // Header 0x80 gives a run of 1 and 0xFF a run of 128.
        runLeft_ = header - 127;
        buffer.Read(value_, static_cast<uint32_t>(pixelSize_));
        if (file->Failed()) return;
      } else {
        rawLeft_ = header + 1;
      }
    }
    int m;
    if (runLeft_ > 0) {
      // With runLeft_ at 10 and count at 4, four pixels go out and six wait for the next call.
      m = std::min(runLeft_, count);
      if (destination) FillRun(destination, m);
      runLeft_ -= m;
    } else {
      m = std::min(rawLeft_, count);
      const uint32_t bytes = static_cast<uint32_t>(m * pixelSize_);
      if (destination) {
        buffer.Read(destination, bytes);
      } else {
        buffer.Skip(bytes);
      }
      if (file->Failed()) return;
      rawLeft_ -= m;
    }
    if (destination) destination += m * pixelSize_;
    count -= m;
  }
}

void TgaRunCoder::Encode(const uint8_t* row, int count, CodecFile& file) {
  const size_t ps = static_cast<size_t>(pixelSize_);
  // Packets are gathered in memory and written once per row.
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(count) * (ps + 1) + 2);
  auto same = [&](int a, int b) { return std::memcmp(row + a * ps, row + b * ps, ps) == 0; };
  auto writeRaw = [&](int first, int c) {
    out.push_back(static_cast<uint8_t>(c - 1));
    out.insert(out.end(), row + first * ps, row + (first + c) * ps);
  };
  int run = 0;       // length of the open run
  int raw = 0;       // pixels collected for a raw packet
  int rawStart = 0;  // index of the first collected pixel
  for (int i = 0; i < count; ++i) {
    if (run > 0) {
      // 128 is the longest run a header can express (128 + 127 = 255), so an equal pixel after it
      // opens a new packet.
      if (same(i, i - 1) && run != 128) {
        ++run;
      } else {
        out.push_back(static_cast<uint8_t>(run + 127));
        out.insert(out.end(), row + (i - 1) * ps, row + i * ps);
        run = 0;
        raw = 1;
        rawStart = i;
      }
    } else if (raw > 0) {
      if (same(i, i - 1)) {
        // The last collected pixel is the first of the run, so it leaves the raw packet: A B B
        // gives a raw A and a run of two B.
        if (raw > 1) writeRaw(rawStart, raw - 1);
        raw = 0;
        run = 2;
      } else if (raw == 128) {
        writeRaw(rawStart, 128);
        raw = 1;
        rawStart = i;
      } else {
        ++raw;
      }
    } else {
      raw = 1;
      rawStart = i;
    }
  }
  if (run > 0) {
    out.push_back(static_cast<uint8_t>(run + 127));
    out.insert(out.end(), row + (count - 1) * ps, row + count * ps);
  } else if (raw > 0) {
    writeRaw(rawStart, raw);
  }
  file.Write(out.data(), out.size());
}
