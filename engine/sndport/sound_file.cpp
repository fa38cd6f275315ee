#include "sndport/sound_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr FOURCC kWave = mmioFOURCC('W', 'A', 'V', 'E');
constexpr FOURCC kFmt = mmioFOURCC('f', 'm', 't', ' ');
constexpr FOURCC kData = mmioFOURCC('d', 'a', 't', 'a');
constexpr FOURCC kFact = mmioFOURCC('f', 'a', 'c', 't');
constexpr FOURCC kInfo = mmioFOURCC('I', 'N', 'F', 'O');
constexpr FOURCC kInam = mmioFOURCC('I', 'N', 'A', 'M');
constexpr DWORD kFixedFormat = 16;      // the format fields without their extra size word
constexpr DWORD kMaxFormatExtra = 1024;  // no known format carries more
constexpr LONG kMacResourceBytes = 1024;
constexpr size_t kMaxName = 31;

WORD Le16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
DWORD Le32(const BYTE* p) { return p[0] | (DWORD{p[1]} << 8) | (DWORD{p[2]} << 16) | (DWORD{p[3]} << 24); }
WORD Be16(const BYTE* p) { return static_cast<WORD>((p[0] << 8) | p[1]); }
DWORD Be32(const BYTE* p) { return (DWORD{p[0]} << 24) | (DWORD{p[1]} << 16) | (DWORD{p[2]} << 8) | p[3]; }

bool ReadExactly(HMMIO mmio, BYTE* into, LONG count) {
  return mmioRead(mmio, reinterpret_cast<HPSTR>(into), count) == count;
}

LONG FileSize(HMMIO mmio) {
  const LONG at = mmioSeek(mmio, 0, SEEK_CUR);
  const LONG end = mmioSeek(mmio, 0, SEEK_END);
  mmioSeek(mmio, at, SEEK_SET);
  return at < 0 ? -1 : end;
}

LONG ReadFormat(HMMIO mmio, const MMCKINFO& chunk, sndFormatBlock& format) {
  if (chunk.cksize < kFixedFormat - 2) return kSndBadChunk;
  std::array<BYTE, kFixedFormat> head{};
  const LONG fixed = static_cast<LONG>(std::min<DWORD>(chunk.cksize, kFixedFormat));
  if (!ReadExactly(mmio, head.data(), fixed)) return kSndBadChunk;
  format.tag = Le16(&head[0]);
  format.channels = Le16(&head[2]);
  format.rate = Le32(&head[4]);
  format.bytesPerSecond = Le32(&head[8]);
  format.blockAlign = Le16(&head[12]);
  format.bits = fixed >= 16 ? Le16(&head[14]) : 8;
  format.extra.clear();
  // The extra bytes are taken as the chunk holds them, never beyond it.
  if (chunk.cksize >= kFixedFormat + 2) {
    std::array<BYTE, 2> size{};
    if (!ReadExactly(mmio, size.data(), 2)) return kSndBadChunk;
    const DWORD extra = std::min<DWORD>(Le16(size.data()), chunk.cksize - kFixedFormat - 2);
    if (extra > kMaxFormatExtra) return kSndBadChunk;
    format.extra.resize(extra);
    if (extra > 0 && !ReadExactly(mmio, format.extra.data(), static_cast<LONG>(extra))) return kSndBadChunk;
  }
  if (format.channels == 0 || format.rate == 0 || format.bytesPerSecond == 0 || format.blockAlign == 0) {
    return kSndBadChunk;
  }
  return 0;
}

void ReadName(HMMIO mmio, const MMCKINFO& list, std::string& name) {
  MMCKINFO entry{};
  entry.ckid = kInam;
  if (mmioDescend(mmio, &entry, &list, MMIO_FINDCHUNK) != 0) return;
  std::array<BYTE, kMaxName> text{};
  const LONG count = static_cast<LONG>(std::min<DWORD>(entry.cksize, kMaxName));
  if (count > 0 && ReadExactly(mmio, text.data(), count)) {
    name.assign(reinterpret_cast<const char*>(text.data()), static_cast<size_t>(count));
    name.resize(std::strlen(name.c_str()));
  }
}

LONG ParseWave(HMMIO mmio, LONG fileSize, const MMCKINFO& riff, sndParsedSound& out) {
  // A RIFF whose stated size runs past the file is held to the file.
  MMCKINFO parent = riff;
  if (static_cast<long long>(parent.dwDataOffset) + parent.cksize > fileSize) {
    parent.cksize = static_cast<DWORD>(fileSize - static_cast<LONG>(parent.dwDataOffset));
  }
  bool haveFormat = false;
  bool haveData = false;
  const long long end = static_cast<long long>(parent.dwDataOffset) + parent.cksize;
  for (;;) {
    MMCKINFO chunk{};
    const LONG at = mmioSeek(mmio, 0, SEEK_CUR);
    if (mmioDescend(mmio, &chunk, &parent, 0) != 0) {
      // A chunk head that is there but runs past the file is damaged.
      if (at >= 0 && at + 8 <= end) return kSndBadChunk;
      break;
    }
    if (chunk.ckid == kFmt && !haveFormat) {
      if (LONG error = ReadFormat(mmio, chunk, out.format)) return error;
      haveFormat = true;
    } else if (chunk.ckid == kData && !haveData) {
      out.dataOffset = static_cast<LONG>(chunk.dwDataOffset);
      out.length = chunk.cksize;
      haveData = true;
    } else if (chunk.ckid == kFact && out.sampleCount < 0) {
      std::array<BYTE, 4> count{};
      if (chunk.cksize < 4 || !ReadExactly(mmio, count.data(), 4)) return kSndBadChunk;
      out.sampleCount = static_cast<LONG>(std::min<DWORD>(Le32(count.data()), 0x7FFFFFFF));
    } else if (chunk.ckid == FOURCC_LIST && chunk.fccType == kInfo && out.name.empty()) {
      ReadName(mmio, chunk, out.name);
    }
    if (mmioAscend(mmio, &chunk, 0) != 0) break;
  }
  if (!haveFormat) return haveData ? kSndBadChunk : kSndNoSamples;
  if (!haveData || out.length == 0) return kSndNoSamples;
  return 0;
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
  f.bytesPerSecond = f.channels * f.rate * f.bits / 8;
  f.blockAlign = static_cast<WORD>(f.channels * f.bits / 8);
  out.dataOffset = start + dataAt;
  if (static_cast<long long>(out.dataOffset) + length > fileSize) return kSndBadChunk;
  out.length = length;
  return length == 0 ? kSndNoSamples : 0;
}

bool WriteLe(HMMIO mmio, DWORD value, int bytes) {
  std::array<char, 4> b{static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                        static_cast<char>(value >> 24)};
  return mmioWrite(mmio, b.data(), bytes) == bytes;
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
  MMCKINFO riff{};
  riff.fccType = kWave;
  const bool wave = mmioDescend(mmio, &riff, nullptr, 0) == 0 && riff.ckid == FOURCC_RIFF && riff.fccType == kWave;
  if (!wave) return foreign ? ParseMacSound(mmio, start, fileSize, *out) : kSndNotWave;
  return ParseWave(mmio, fileSize, riff, *out);
}

LONG sndWriteWaveFile(HMMIO mmio, const sndFormatBlock& format, LONG sampleCount, const BYTE* data, DWORD length) {
  MMCKINFO riff{};
  riff.fccType = kWave;
  if (mmioCreateChunk(mmio, &riff, MMIO_CREATERIFF) != 0) return kSndWriteError;
  MMCKINFO fmt{kFmt, 0, 0, 0, 0};
  if (mmioCreateChunk(mmio, &fmt, 0) != 0) return kSndWriteError;
  bool ok = WriteLe(mmio, format.tag, 2) && WriteLe(mmio, format.channels, 2) && WriteLe(mmio, format.rate, 4) &&
            WriteLe(mmio, format.bytesPerSecond, 4) && WriteLe(mmio, format.blockAlign, 2) &&
            WriteLe(mmio, format.bits, 2);
  if (ok && format.tag != kWaveFormatPcm) {
    ok = WriteLe(mmio, static_cast<DWORD>(format.extra.size()), 2) &&
         (format.extra.empty() || mmioWrite(mmio, reinterpret_cast<const char*>(format.extra.data()),
                                            static_cast<LONG>(format.extra.size())) ==
                                      static_cast<LONG>(format.extra.size()));
  }
  if (!ok || mmioAscend(mmio, &fmt, 0) != 0) return kSndWriteError;
  if (format.tag != kWaveFormatPcm) {
    MMCKINFO fact{kFact, 0, 0, 0, 0};
    if (mmioCreateChunk(mmio, &fact, 0) != 0 || !WriteLe(mmio, static_cast<DWORD>(sampleCount), 4) ||
        mmioAscend(mmio, &fact, 0) != 0) {
      return kSndWriteError;
    }
  }
  MMCKINFO chunk{kData, 0, 0, 0, 0};
  if (mmioCreateChunk(mmio, &chunk, 0) != 0) return kSndWriteError;
  if (length > 0 && mmioWrite(mmio, reinterpret_cast<const char*>(data), static_cast<LONG>(length)) !=
                        static_cast<LONG>(length)) {
    return kSndWriteError;
  }
  if (mmioAscend(mmio, &chunk, 0) != 0 || mmioAscend(mmio, &riff, 0) != 0) return kSndWriteError;
  return 0;
}
