// RIFF WAVE files: the format, data and name of a file read with every
// chunk checked against the file, and files written chunk by chunk.
#include <platform/wave.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

using platform::mm::WaveFileFormat;
using platform::mm::WaveFileInfo;
using platform::mm::WaveFileResult;

// Reads the format, sample position, sample count and name out of a WAVE file through the mmio
// chunk calls, and writes new ones. ReadWaveFile descends into the RIFF form and hands over to
// ParseWave, which walks the chunks in file order and keeps the first format, data and fact chunk
// it meets. ReadWavePcm builds on that result to load the samples of a PCM file. The helpers share
// the mmio file position, so ReadFormat and ReadName must run right after the descend that placed
// it.
constexpr FOURCC kWave = mmioFOURCC('W', 'A', 'V', 'E');
constexpr FOURCC kFmt = mmioFOURCC('f', 'm', 't', ' ');
constexpr FOURCC kData = mmioFOURCC('d', 'a', 't', 'a');
constexpr FOURCC kFact = mmioFOURCC('f', 'a', 'c', 't');
constexpr FOURCC kInfo = mmioFOURCC('I', 'N', 'F', 'O');
constexpr FOURCC kInam = mmioFOURCC('I', 'N', 'A', 'M');
constexpr DWORD kFixedFormat = 16;      // the format fields without their extra size word
constexpr DWORD kMaxFormatExtra = 1024;  // no known format carries more
constexpr size_t kMaxName = 31;

// Joins the bytes low first whatever the host's byte order: 44 AC in the file gives 0xAC44, which
// is 44100.
WORD Le16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
// Each upper byte is widened to DWORD before its shift, as a byte of 0x80 or more shifted by 24
// would reach the sign bit of an int.
DWORD Le32(const BYTE* p) { return p[0] | (DWORD{p[1]} << 8) | (DWORD{p[2]} << 16) | (DWORD{p[3]} << 24); }
// A short read counts as failure, and so does the -1 that mmioRead returns on an error.
bool ReadExactly(HMMIO mmio, BYTE* into, LONG count) {
  return mmioRead(mmio, reinterpret_cast<HPSTR>(into), count) == count;
}

// Seeks to the end to learn the length, then restores the position, because ReadWaveFile descends
// from wherever its caller left the file.
LONG FileSize(HMMIO mmio) {
  const LONG at = mmioSeek(mmio, 0, SEEK_CUR);
  const LONG end = mmioSeek(mmio, 0, SEEK_END);
  mmioSeek(mmio, at, SEEK_SET);
  return at < 0 ? -1 : end;
}

WaveFileResult ReadFormat(HMMIO mmio, const MMCKINFO& chunk, WaveFileFormat& format) {
  // 14 bytes is the shortest form accepted: everything up to the block alignment, without the bits
  // field.
  if (chunk.cksize < kFixedFormat - 2) return WaveFileResult::BadChunk;
  std::array<BYTE, kFixedFormat> head{};
  const LONG fixed = static_cast<LONG>(std::min<DWORD>(chunk.cksize, kFixedFormat));
  if (!ReadExactly(mmio, head.data(), fixed)) return WaveFileResult::BadChunk;
  format.tag = Le16(&head[0]);
  format.channels = Le16(&head[2]);
  format.rate = Le32(&head[4]);
  format.bytesPerSecond = Le32(&head[8]);
  format.blockAlign = Le16(&head[12]);
  // A chunk of 14 or 15 bytes has no whole bits field, so 8 bits are assumed.
  format.bits = fixed >= 16 ? Le16(&head[14]) : 8;
  format.extra.clear();
  // The extra bytes are taken as the chunk holds them, never beyond it.
  if (chunk.cksize >= kFixedFormat + 2) {
    std::array<BYTE, 2> size{};
    if (!ReadExactly(mmio, size.data(), 2)) return WaveFileResult::BadChunk;
    // A chunk of 20 bytes has 2 left after the fixed 16 and the size word, so a size word of 32
    // yields 2 extra bytes. The subtraction cannot wrap, since the chunk is known to hold at least
    // 18.
    const DWORD extra = std::min<DWORD>(Le16(size.data()), chunk.cksize - kFixedFormat - 2);
    if (extra > kMaxFormatExtra) return WaveFileResult::BadChunk;
    format.extra.resize(extra);
    if (extra > 0 && !ReadExactly(mmio, format.extra.data(), static_cast<LONG>(extra))) return WaveFileResult::BadChunk;
  }
  if (format.channels == 0 || format.rate == 0 || format.bytesPerSecond == 0 || format.blockAlign == 0) {
    return WaveFileResult::BadChunk;
  }
  return WaveFileResult::Ok;
}

// The name is optional: a list without the entry, or one that cannot be read, leaves the string as
// it was and reports nothing.
void ReadName(HMMIO mmio, const MMCKINFO& list, std::string& name) {
  MMCKINFO entry{};
  entry.ckid = kInam;
  if (mmioDescend(mmio, &entry, &list, MMIO_FINDCHUNK) != 0) return;
  std::array<BYTE, kMaxName> text{};
  const LONG count = static_cast<LONG>(std::min<DWORD>(entry.cksize, kMaxName));
  if (count > 0 && ReadExactly(mmio, text.data(), count)) {
    name.assign(reinterpret_cast<const char*>(text.data()), static_cast<size_t>(count));
    // Cuts the name at its first NUL, which drops the terminator and any padding read with it. An
    // entry that fills the whole limit may have none, and then c_str() supplies it.
    name.resize(std::strlen(name.c_str()));
  }
}

WaveFileResult ParseWave(HMMIO mmio, LONG fileSize, const MMCKINFO& riff, WaveFileInfo& out) {
  // A RIFF whose stated size runs past the file is held to the file.
  MMCKINFO parent = riff;
  // The sum is made in 64 bits so that a huge stated size cannot wrap. With the form's data at
  // offset 8 in a file of 100 bytes, a stated size of 200 becomes 92, and the end falls on 100.
  if (static_cast<long long>(parent.dwDataOffset) + parent.cksize > fileSize) {
    parent.cksize = static_cast<DWORD>(fileSize - static_cast<LONG>(parent.dwDataOffset));
  }
  bool haveFormat = false;
  bool haveData = false;
  const long long end = static_cast<long long>(parent.dwDataOffset) + parent.cksize;
  for (;;) {
    MMCKINFO chunk{};
    // Taken before the descend, which moves the position. Fewer than 8 bytes left before the end
    // cannot hold a chunk head, so they end the walk without an error.
    const LONG at = mmioSeek(mmio, 0, SEEK_CUR);
    if (mmioDescend(mmio, &chunk, &parent, 0) != 0) {
      // A chunk head that is there but runs past the file is damaged.
      if (at >= 0 && at + 8 <= end) return WaveFileResult::BadChunk;
      break;
    }
    // A repeated chunk matches no branch and is stepped over, so the first one stands.
    if (chunk.ckid == kFmt && !haveFormat) {
      if (WaveFileResult r = ReadFormat(mmio, chunk, out.format); r != WaveFileResult::Ok) return r;
      haveFormat = true;
    } else if (chunk.ckid == kData && !haveData) {
      // Samples said to run past the file are damaged, not merely short.
      if (static_cast<long long>(chunk.dwDataOffset) + chunk.cksize > fileSize) return WaveFileResult::BadChunk;
      out.dataOffset = static_cast<LONG>(chunk.dwDataOffset);
      out.length = chunk.cksize;
      haveData = true;
    } else if (chunk.ckid == kFact && out.sampleCount < 0) {
      std::array<BYTE, 4> count{};
      if (chunk.cksize < 4 || !ReadExactly(mmio, count.data(), 4)) return WaveFileResult::BadChunk;
      // A negative count means none has been read yet, so a stored 0xFFFFFFFF is held to
      // 0x7FFFFFFF rather than turning into -1.
      out.sampleCount = static_cast<LONG>(std::min<DWORD>(Le32(count.data()), 0x7FFFFFFF));
    } else if (chunk.ckid == FOURCC_LIST && chunk.fccType == kInfo && out.name.empty()) {
      ReadName(mmio, chunk, out.name);
    }
    // Ascending goes to the chunk's end by its own offset and size, however much of it the
    // branches above have read.
    if (mmioAscend(mmio, &chunk, 0) != 0) break;
  }
  // Samples without a format cannot be interpreted and count as damage, while a file with neither
  // simply has nothing to play.
  if (!haveFormat) return haveData ? WaveFileResult::BadChunk : WaveFileResult::NoSamples;
  if (!haveData || out.length == 0) return WaveFileResult::NoSamples;
  return WaveFileResult::Ok;
}

// Writes the low `bytes` bytes of the value, lowest first; the buffer allows at most 4.
bool WriteLe(HMMIO mmio, DWORD value, int bytes) {
  std::array<char, 4> b{static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                        static_cast<char>(value >> 24)};
  return mmioWrite(mmio, b.data(), bytes) == bytes;
}

}  // namespace

namespace platform::mm {

// The result is reset first, so nothing from an earlier read survives, but a failed parse can
// leave it partly filled.
WaveFileResult ReadWaveFile(HMMIO mmio, WaveFileInfo* out) {
  *out = {};
  const LONG fileSize = FileSize(mmio);
  if (fileSize < 0) return WaveFileResult::BadChunk;
  MMCKINFO riff{};
  riff.fccType = kWave;
  const bool wave = mmioDescend(mmio, &riff, nullptr, 0) == 0 && riff.ckid == FOURCC_RIFF && riff.fccType == kWave;
  if (!wave) return WaveFileResult::NotWave;
  return ParseWave(mmio, fileSize, riff, *out);
}

// The format is stored only on success, while the sample buffer may already have been resized when
// this returns false.
bool ReadWavePcm(HMMIO mmio, WAVEFORMATEX* format, std::vector<char>* samples) {
  WaveFileInfo info;
  if (ReadWaveFile(mmio, &info) != WaveFileResult::Ok) return false;
  const WaveFileFormat& f = info.format;
  if (f.tag != WAVE_FORMAT_PCM || f.blockAlign == 0 || f.bytesPerSecond == 0) return false;
  samples->resize(info.length);
  // The walk over the chunks leaves the position past the samples, so it must go back. ParseWave
  // has held the data within the file's LONG size, so the casts lose nothing.
  if (mmioSeek(mmio, info.dataOffset, SEEK_SET) != info.dataOffset ||
      mmioRead(mmio, samples->data(), static_cast<LONG>(info.length)) != static_cast<LONG>(info.length)) {
    return false;
  }
  *format = {f.tag, f.channels, f.rate, f.bytesPerSecond, f.blockAlign, f.bits, 0};
  return true;
}

bool WriteWaveFile(HMMIO mmio, const WaveFileFormat& format, LONG sampleCount, const BYTE* data, DWORD length) {
  MMCKINFO riff{};
  riff.fccType = kWave;
  if (mmioCreateChunk(mmio, &riff, MMIO_CREATERIFF) != 0) return false;
  // Sizes start as 0, and mmioAscend writes the real ones once the contents are in place. Each
  // chunk must therefore be ascended before the next is created.
  MMCKINFO fmt{kFmt, 0, 0, 0, 0};
  if (mmioCreateChunk(mmio, &fmt, 0) != 0) return false;
  bool ok = WriteLe(mmio, format.tag, 2) && WriteLe(mmio, format.channels, 2) && WriteLe(mmio, format.rate, 4) &&
            WriteLe(mmio, format.bytesPerSecond, 4) && WriteLe(mmio, format.blockAlign, 2) &&
            WriteLe(mmio, format.bits, 2);
  // PCM ends after the 16 fixed bytes; other formats carry a size word even when they have no
  // extra bytes, making at least 18.
  if (ok && format.tag != WAVE_FORMAT_PCM) {
    ok = WriteLe(mmio, static_cast<DWORD>(format.extra.size()), 2) &&
         (format.extra.empty() || mmioWrite(mmio, reinterpret_cast<const char*>(format.extra.data()),
                                            static_cast<LONG>(format.extra.size())) ==
                                      static_cast<LONG>(format.extra.size()));
  }
  if (!ok || mmioAscend(mmio, &fmt, 0) != 0) return false;
  if (format.tag != WAVE_FORMAT_PCM) {
    MMCKINFO fact{kFact, 0, 0, 0, 0};
    if (mmioCreateChunk(mmio, &fact, 0) != 0 || !WriteLe(mmio, static_cast<DWORD>(sampleCount), 4) ||
        mmioAscend(mmio, &fact, 0) != 0) {
      return false;
    }
  }
  MMCKINFO chunk{kData, 0, 0, 0, 0};
  if (mmioCreateChunk(mmio, &chunk, 0) != 0) return false;
  if (length > 0 && mmioWrite(mmio, reinterpret_cast<const char*>(data), static_cast<LONG>(length)) !=
                        static_cast<LONG>(length)) {
    return false;
  }
  // The data chunk is closed before the RIFF around it, since the outer size has to cover the
  // finished inner chunk.
  return mmioAscend(mmio, &chunk, 0) == 0 && mmioAscend(mmio, &riff, 0) == 0;
}

}  // namespace platform::mm
