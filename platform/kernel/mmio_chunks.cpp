// RIFF chunk navigation over buffered files.
#include <platform/mmio.h>

#include <array>

namespace {

bool ReadWord(HMMIO mmio, DWORD& value) {
  std::array<unsigned char, 4> b{};
  if (mmioRead(mmio, reinterpret_cast<HPSTR>(b.data()), 4) != 4) return false;
  value = b[0] | (DWORD{b[1]} << 8) | (DWORD{b[2]} << 16) | (DWORD{b[3]} << 24);
  return true;
}

bool WriteWord(HMMIO mmio, DWORD value) {
  const std::array<char, 4> b{static_cast<char>(value), static_cast<char>(value >> 8),
                              static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
  return mmioWrite(mmio, b.data(), 4) == 4;
}

bool HasType(FOURCC id) { return id == FOURCC_RIFF || id == FOURCC_LIST; }

}  // namespace

extern "C" {

UINT mmioDescend(HMMIO mmio, LPMMCKINFO chunk, LPCMMCKINFO parent, UINT flags) {
  if (chunk == nullptr) return MMIOERR_CHUNKNOTFOUND;
  const FOURCC wantId = flags & MMIO_FINDRIFF ? FOURCC_RIFF : flags & MMIO_FINDLIST ? FOURCC_LIST : chunk->ckid;
  const FOURCC wantType = chunk->fccType;
  const bool find = (flags & (MMIO_FINDCHUNK | MMIO_FINDRIFF | MMIO_FINDLIST)) != 0;
  const unsigned long long end =
      parent != nullptr ? static_cast<unsigned long long>(parent->dwDataOffset) + parent->cksize : ~0ull;
  for (;;) {
    const LONG at = mmioSeek(mmio, 0, SEEK_CUR);
    if (at < 0) return MMIOERR_CANNOTSEEK;
    if (static_cast<unsigned long long>(at) + 8 > end) return MMIOERR_CHUNKNOTFOUND;
    MMCKINFO head{};
    if (!ReadWord(mmio, head.ckid) || !ReadWord(mmio, head.cksize)) return MMIOERR_CHUNKNOTFOUND;
    head.dwDataOffset = static_cast<DWORD>(at) + 8;
    if (static_cast<unsigned long long>(head.dwDataOffset) + head.cksize > end) return MMIOERR_CHUNKNOTFOUND;
    if (HasType(head.ckid)) {
      if (head.cksize < 4 || !ReadWord(mmio, head.fccType)) return MMIOERR_CHUNKNOTFOUND;
    }
    const bool typed = (flags & (MMIO_FINDRIFF | MMIO_FINDLIST)) != 0;
    if (!find || (head.ckid == wantId && (!typed || head.fccType == wantType))) {
      *chunk = head;
      return MMSYSERR_NOERROR;
    }
    // Chunks are padded to an even length.
    const unsigned long long next = static_cast<unsigned long long>(head.dwDataOffset) + head.cksize + (head.cksize & 1);
    if (next > 0x7FFFFFFFull || mmioSeek(mmio, static_cast<LONG>(next), SEEK_SET) < 0) return MMIOERR_CHUNKNOTFOUND;
  }
}

UINT mmioAscend(HMMIO mmio, LPMMCKINFO chunk, UINT flags) {
  (void)flags;
  if (chunk == nullptr) return MMIOERR_CANNOTSEEK;
  if (chunk->dwFlags & MMIO_DIRTY) {
    const LONG end = mmioSeek(mmio, 0, SEEK_CUR);
    if (end < 0 || static_cast<DWORD>(end) < chunk->dwDataOffset) return MMIOERR_CANNOTSEEK;
    const DWORD size = static_cast<DWORD>(end) - chunk->dwDataOffset;
    if (mmioSeek(mmio, static_cast<LONG>(chunk->dwDataOffset - 4), SEEK_SET) < 0) return MMIOERR_CANNOTSEEK;
    if (!WriteWord(mmio, size)) return MMIOERR_CANNOTWRITE;
    chunk->cksize = size;
    chunk->dwFlags &= ~static_cast<DWORD>(MMIO_DIRTY);
    if (mmioSeek(mmio, end, SEEK_SET) < 0) return MMIOERR_CANNOTSEEK;
    if (size & 1) {
      const char pad = 0;
      if (mmioWrite(mmio, &pad, 1) != 1) return MMIOERR_CANNOTWRITE;
    }
    return MMSYSERR_NOERROR;
  }
  const unsigned long long next =
      static_cast<unsigned long long>(chunk->dwDataOffset) + chunk->cksize + (chunk->cksize & 1);
  if (next > 0x7FFFFFFFull || mmioSeek(mmio, static_cast<LONG>(next), SEEK_SET) < 0) return MMIOERR_CANNOTSEEK;
  return MMSYSERR_NOERROR;
}

UINT mmioCreateChunk(HMMIO mmio, LPMMCKINFO chunk, UINT flags) {
  if (chunk == nullptr) return MMIOERR_CANNOTWRITE;
  const LONG at = mmioSeek(mmio, 0, SEEK_CUR);
  if (at < 0) return MMIOERR_CANNOTSEEK;
  if (flags & MMIO_CREATERIFF) chunk->ckid = FOURCC_RIFF;
  if (flags & MMIO_CREATELIST) chunk->ckid = FOURCC_LIST;
  const bool typed = HasType(chunk->ckid);
  if (!WriteWord(mmio, chunk->ckid) || !WriteWord(mmio, typed ? 4 : chunk->cksize)) return MMIOERR_CANNOTWRITE;
  if (typed && !WriteWord(mmio, chunk->fccType)) return MMIOERR_CANNOTWRITE;
  chunk->dwDataOffset = static_cast<DWORD>(at) + 8;
  chunk->dwFlags = MMIO_DIRTY;
  return MMSYSERR_NOERROR;
}

}  // extern "C"
