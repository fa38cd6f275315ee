#include "sndport/sound_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr LONG kMacResourceBytes = 1024;

WORD Be16(const BYTE* p) { return static_cast<WORD>((p[0] << 8) | p[1]); }
DWORD Be32(const BYTE* p) { return (DWORD{p[0]} << 24) | (DWORD{p[1]} << 16) | (DWORD{p[2]} << 8) | p[3]; }

LONG FileSize(HMMIO mmio) {
  const LONG at = mmioSeek(mmio, 0, SEEK_CUR);
  const LONG end = mmioSeek(mmio, 0, SEEK_END);
  mmioSeek(mmio, at, SEEK_SET);
  return at < 0 ? -1 : end;
}

// A Macintosh sound resource: the first command with its high bit set
// points at the sound header, whose sample area holds the data.
LONG ParseMacSound(HMMIO mmio, LONG start, LONG fileSize, sndParsedSound& out) {
  std::array<BYTE, kMacResourceBytes> r{};
  if (mmioSeek(mmio, start, SEEK_SET) != start) return kSndNotWave;
  const LONG have = mmioRead(mmio, reinterpret_cast<HPSTR>(r.data()), kMacResourceBytes);
  if (have < 6) return kSndNotWave;
  size_t at = 0;
  const WORD format = Be16(&r[0]);
  if (format == 1) {
    const WORD types = Be16(&r[2]);
    at = 4 + size_t{types} * 6;
  } else if (format == 2) {
    at = 4;
  } else {
    return kSndNotWave;
  }
  if (at + 2 > static_cast<size_t>(have)) return kSndNotWave;
  const WORD commands = Be16(&r[at]);
  at += 2;
  DWORD header = 0;
  bool found = false;
  for (WORD i = 0; i < commands && at + 8 <= static_cast<size_t>(have); ++i, at += 8) {
    if ((Be16(&r[at]) & 0x8000) != 0) {
      header = Be32(&r[at + 4]);
      found = true;
      break;
    }
  }
  sndFormatBlock& f = out.format;
  f = {};
  f.extra.clear();
  DWORD length = 0;
  LONG dataAt = 0;
  if (!found) {
    // Without a header the rest is 22050 Hz, 8-bit, mono samples.
    f.rate = 22050;
    dataAt = static_cast<LONG>(at);
    length = static_cast<DWORD>(fileSize - start - dataAt);
  } else {
    if (uint64_t{header} + 22 > static_cast<uint64_t>(have)) return kSndBadChunk;
    const BYTE* h = &r[header];
    const BYTE encode = h[20];
    f.rate = Be32(&h[8]) >> 16;
    if (encode == 0x00) {
      f.channels = 1;
      f.bits = 8;
      length = Be32(&h[4]);
      dataAt = static_cast<LONG>(header + 22);
    } else if (encode == 0xFF || encode == 0xFE) {
      if (uint64_t{header} + 64 > static_cast<uint64_t>(have)) return kSndBadChunk;
      if (encode == 0xFE && Be16(&h[56]) != 0) return kSndNotWave;  // compressed samples
      f.channels = static_cast<WORD>(Be32(&h[4]));
      f.bits = Be16(&h[encode == 0xFF ? 48 : 62]);
      const unsigned long long frames = Be32(&h[22]);
      const unsigned long long bytes = frames * f.channels * (f.bits / 8);
      if (f.channels == 0 || f.bits == 0 || f.bits % 8 != 0 || bytes > 0x7FFFFFFFull) return kSndBadChunk;
      length = static_cast<DWORD>(bytes);
      dataAt = static_cast<LONG>(header + 64);
    } else {
      return kSndNotWave;
    }
  }
  if (f.rate == 0) return kSndBadChunk;
  f.tag = kWaveFormatPcm;
  // A header's channel count and sample size can make a block or a data rate
  // no WAVE format can hold.
  const uint64_t block = uint64_t{f.channels} * f.bits / 8;
  const uint64_t perSecond = uint64_t{f.channels} * f.rate * f.bits / 8;
  if (block > 0xFFFF || perSecond > 0xFFFFFFFF) return kSndBadChunk;
  f.bytesPerSecond = static_cast<DWORD>(perSecond);
  f.blockAlign = static_cast<WORD>(block);
  out.dataOffset = start + dataAt;
  if (static_cast<long long>(out.dataOffset) + length > fileSize) return kSndBadChunk;
  out.length = length;
  return length == 0 ? kSndNoSamples : 0;
}

}  // namespace

DWORD sndStandardRate(DWORD rate) {
  if (rate >= 10000 && rate <= 11999) return 11025;
  if (rate >= 21000 && rate <= 22999) return 22050;
  if (rate >= 43000 && rate <= 44999) return 44100;
  return rate;
}

LONG sndParseSoundFile(HMMIO mmio, BOOL foreign, sndParsedSound* out) {
  *out = {};
  const LONG start = mmioSeek(mmio, 0, SEEK_CUR);
  const LONG fileSize = FileSize(mmio);
  if (start < 0 || fileSize < 0) return kSndBadChunk;
  switch (platform::mm::ReadWaveFile(mmio, out)) {
    case platform::mm::WaveFileResult::Ok: return 0;
    case platform::mm::WaveFileResult::BadChunk: return kSndBadChunk;
    case platform::mm::WaveFileResult::NoSamples: return kSndNoSamples;
    case platform::mm::WaveFileResult::NotWave: break;
  }
  return foreign ? ParseMacSound(mmio, start, fileSize, *out) : kSndNotWave;
}

LONG sndWriteWaveFile(HMMIO mmio, const sndFormatBlock& format, LONG sampleCount, const BYTE* data, DWORD length) {
  return platform::mm::WriteWaveFile(mmio, format, sampleCount, data, length) ? 0 : kSndWriteError;
}
