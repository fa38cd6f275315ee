// The LZSS decoder behind opcode 168: a 4096-byte ring, 18-byte matches,
// threshold 2, flag bytes read least significant bit first.
#include <qndul50/streams.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "vkrender/drw_file.h"

namespace {

constexpr int kRing = 4096;
constexpr int kStart = kRing - 18;

struct Decoder {
  int uses = 1;
  std::array<uint8_t, kRing> ring{};
  int position = kStart;
  unsigned flags = 0;
  int copyFrom = 0;
  int copyLeft = 0;
  // Raw bytes read ahead from the stream.
  std::array<uint8_t, 4096> input{};
  int inputAt = 0;
  int inputEnd = 0;

  Decoder() {
    for (int i = 0; i < kStart; ++i) ring[i] = 0x20;
  }

  bool next(LONG stream, uint8_t& byte) {
    if (inputAt == inputEnd) {
      LONG got = bxLread(stream, input.data(), static_cast<LONG>(input.size()));
      if (got <= 0) return false;
      inputAt = 0;
      inputEnd = got;
    }
    byte = input[inputAt++];
    return true;
  }

  void emit(uint8_t byte, uint8_t* out, LONG& count) {
    out[count++] = byte;
    ring[position] = byte;
    position = (position + 1) & (kRing - 1);
  }

  LONG read(LONG stream, uint8_t* out, LONG length) {
    LONG count = 0;
    while (count < length) {
      if (copyLeft > 0) {
        uint8_t byte = ring[copyFrom];
        copyFrom = (copyFrom + 1) & (kRing - 1);
        --copyLeft;
        emit(byte, out, count);
        continue;
      }
      flags >>= 1;
      if ((flags & 0x100) == 0) {
        uint8_t c;
        if (!next(stream, c)) break;
        flags = c | 0xFF00u;
      }
      if (flags & 1) {
        uint8_t c;
        if (!next(stream, c)) break;
        emit(c, out, count);
      } else {
        uint8_t lo, hi;
        if (!next(stream, lo) || !next(stream, hi)) break;
        copyFrom = lo | ((hi & 0xF0) << 4);
        copyLeft = (hi & 0x0F) + 3;
      }
    }
    return count;
  }
};

std::unordered_map<LONG, std::unique_ptr<Decoder>>& Decoders() {
  static std::unordered_map<LONG, std::unique_ptr<Decoder>> decoders;
  return decoders;
}

}  // namespace

void drwEnableLzss(LONG stream) {
  auto& decoders = Decoders();
  auto found = decoders.find(stream);
  if (found != decoders.end())
    ++found->second->uses;
  else
    decoders.emplace(stream, std::make_unique<Decoder>());
}

void drwReleaseLzss(LONG stream) {
  auto& decoders = Decoders();
  auto found = decoders.find(stream);
  if (found == decoders.end()) return;
  if (--found->second->uses <= 0) decoders.erase(found);
}

bool drwLzssAttached(LONG stream) { return Decoders().count(stream) != 0; }

LONG drwReadBytes(LONG stream, void* buffer, LONG length) {
  if (length <= 0) return 0;
  auto& decoders = Decoders();
  auto found = decoders.find(stream);
  if (found != decoders.end()) return found->second->read(stream, static_cast<uint8_t*>(buffer), length);
  LONG got = bxLread(stream, buffer, length);
  return got < 0 ? 0 : got;
}

int drwCheckedRead(LONG stream, void* buffer, LONG length, int, const char*) {
  return drwReadBytes(stream, buffer, length) == length ? 1 : 0;
}

int drwSkip(LONG stream, LONG length) {
  std::array<uint8_t, 1024> scratch;
  while (length > 0) {
    LONG piece = length < 1024 ? length : 1024;
    if (drwReadBytes(stream, scratch.data(), piece) != piece) return 0;
    length -= piece;
  }
  return 1;
}
