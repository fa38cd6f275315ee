// Reading a sound object's file into the object, and the data source
// through which the drivers stream a sound's bytes from its file.
#include <platform/core.h>
#include <platform/memory.h>

#include <algorithm>
#include <cstring>

#include "sndport/sndport.h"
#include "sndport/sound_errors.h"

namespace {

constexpr LONG kMaxName = 31;

// A buffered file over the object's source, positioned at its data offset;
// 0 when it cannot be opened. Memory sources stay owned by the object.
HMMIO OpenSource(sndObject* object) {
  HMMIO mmio = 0;
  if (object->fileName[0] == 0 && object->memory != 0) {
    MMIOINFO info{};
    info.fccIOProc = FOURCC_MEM;
    info.pchBuffer = static_cast<HPSTR>(GlobalLock(object->memory));
    info.cchBuffer = static_cast<LONG>(GlobalSize(object->memory));
    mmio = info.pchBuffer != nullptr ? mmioOpenA(nullptr, &info, MMIO_READ) : 0;
  } else if (object->fileName[0] != 0) {
    mmio = mmioOpenA(object->fileName, nullptr, MMIO_READ | MMIO_ALLOCBUF);
  }
  if (mmio != 0 && mmioSeek(mmio, object->dataOffset, SEEK_SET) != object->dataOffset) {
    CloseSource(object, mmio);
    return 0;
  }
  return mmio;
}

}  // namespace

void CloseSource(sndObject* object, HMMIO mmio) {
  if (mmio == 0) return;
  mmioClose(mmio, 0);
  if (object->fileName[0] == 0 && object->memory != 0) GlobalUnlock(object->memory);
}

void sndApplyParsed(sndObject* object, const sndParsedSound& parsed) {
  sndFormatBlock f = parsed.format;
  const DWORD rate = sndStandardRate(f.rate);
  if (rate != f.rate) {
    const DWORD scaled = static_cast<DWORD>(MulDiv(static_cast<int>(f.bytesPerSecond), static_cast<int>(rate),
                                                   static_cast<int>(f.rate)));
    // A PCM block moved by a few per cent plays at the standard rate.
    if (f.tag == kWaveFormatPcm && (f.rate > rate ? f.rate - rate : rate - f.rate) * 25 < rate) {
      f.rate = rate;
      f.bytesPerSecond = scaled;
    }
    object->format.rate = rate;
    object->format.unitsPerSecond = scaled;
  } else {
    object->format.rate = f.rate;
    object->format.unitsPerSecond = f.bytesPerSecond;
  }
  object->format.length = parsed.length;
  object->format.channels = f.channels;
  object->format.blockAlign = f.blockAlign;
  object->format.bits = f.bits;
  sndWaveArea& w = object->waveArea;
  w.sampleCount = parsed.sampleCount >= 0
                      ? parsed.sampleCount
                      : MulDiv(static_cast<int>(parsed.length), static_cast<int>(object->format.rate),
                               static_cast<int>(std::max<DWORD>(object->format.unitsPerSecond, 1)));
  w.format = f;
  w.hasFormat = true;
  w.dataLength = parsed.length;
  if (!parsed.name.empty() && sndHasDefaultName(object)) {
    std::strncpy(object->name, parsed.name.c_str(), kMaxName);
    object->name[kMaxName] = 0;
  }
}

LONG sndReadSoundFile(sndObject* object, HMMIO stream, LONG* dataOffset, BOOL readData, BOOL foreign) {
  if (object == nullptr) return kSndNotWave;
  const bool own = stream == 0;
  HMMIO mmio = own ? OpenSource(object) : stream;
  if (mmio == 0) return kSndNotWave;
  sndParsedSound parsed;
  LONG error = sndParseSoundFile(mmio, foreign, &parsed);
  if (error == 0 && readData) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::max<DWORD>(parsed.length, 1));
    BYTE* bytes = block != 0 ? static_cast<BYTE*>(GlobalLock(block)) : nullptr;
    if (bytes == nullptr) {
      error = kSndNoMemory;
    } else if (mmioSeek(mmio, parsed.dataOffset, SEEK_SET) != parsed.dataOffset ||
               mmioRead(mmio, reinterpret_cast<HPSTR>(bytes), static_cast<LONG>(parsed.length)) !=
                   static_cast<LONG>(parsed.length)) {
      error = kSndBadChunk;
    }
    if (bytes != nullptr) GlobalUnlock(block);
    if (error != 0) {
      if (block != 0) GlobalFree(block);
    } else {
      if ((object->flags & kSndOwnsBlock) != 0 && object->wave != 0) GlobalFree(object->wave);
      object->wave = block;
      object->flags |= kSndOwnsBlock;
    }
  }
  if (own) CloseSource(object, mmio);
  if (error != 0) {
    if (readData) sndShowError(object->notify, error);
    return error;
  }
  sndApplyParsed(object, parsed);
  if (dataOffset != nullptr) *dataOffset = parsed.dataOffset;
  return 0;
}

LONG sndDataSource(LONG, LONG operation, sndObject* object, void* argument) {
  if (object == nullptr) return FALSE;
  if (!object->stream) {
    object->stream = std::make_unique<sndStreamState>();
    object->stream->dataStart = object->dataOffset;
  }
  sndStreamState& s = *object->stream;
  auto close = [&] {
    CloseSource(object, s.stream);
    s.stream = 0;
  };
  auto open = [&]() -> bool {
    if (s.stream != 0) return true;
    if (s.error) return false;
    s.stream = OpenSource(object);
    if (s.stream == 0) s.error = TRUE;
    return s.stream != 0;
  };
  const DWORD length = object->waveArea.dataLength;
  switch (operation) {
    case kSourceParse: {
      if (s.stream != 0 || !open()) return FALSE;
      sndParsedSound parsed;
      const LONG error = sndParseSoundFile(s.stream, FALSE, &parsed);
      close();
      if (error != 0) return FALSE;
      sndApplyParsed(object, parsed);
      s.dataOffset = parsed.dataOffset;
      return TRUE;
    }
    case kSourceOpen:
      if (s.stream != 0) return FALSE;
      return open() && mmioSeek(s.stream, s.dataOffset, SEEK_SET) == s.dataOffset;
    case kSourceFill: {
      auto* block = static_cast<sndSourceBlock*>(argument);
      block->data = nullptr;
      block->length = 0;
      if (s.stream == 0 || block->position >= length) return FALSE;
      DWORD at = block->position;
      while (block->length < block->size) {
        const DWORD n = std::min(block->size - block->length, length - at);
        const LONG where = s.dataOffset + static_cast<LONG>(at);
        if (mmioSeek(s.stream, where, SEEK_SET) != where ||
            mmioRead(s.stream, reinterpret_cast<HPSTR>(block->buffer + block->length), static_cast<LONG>(n)) !=
                static_cast<LONG>(n)) {
          s.error = TRUE;
          return FALSE;
        }
        block->length += n;
        at += n;
        if (at < length || !object->loop) break;
        at = 0;  // a looping sound fills the block up from its start
      }
      block->data = block->length > 0 ? block->buffer : nullptr;
      return TRUE;
    }
    case kSourceReleaseBlock: return TRUE;
    case kSourceClose: close(); return TRUE;
    case kSourceReadAll: {
      if (s.stream != 0 || !open()) return FALSE;
      const bool ok = mmioSeek(s.stream, s.dataOffset, SEEK_SET) == s.dataOffset &&
                      mmioRead(s.stream, static_cast<HPSTR>(argument), static_cast<LONG>(length)) ==
                          static_cast<LONG>(length);
      close();
      return ok;
    }
    case kSourceSeek: return s.stream != 0;
    case kSourceFree:
      close();
      if (argument != nullptr) object->stream.reset();
      return TRUE;
    default: return FALSE;
  }
}
