// Buffered files: the I/O buffer over an I/O procedure, and memory files
// whose buffer is the whole file.
#include <platform/core.h>
#include <platform/memory.h>
#include <platform/mmio.h>

#include "internal/handle_table.h"
#include "kernel/mmio_procs.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

struct MmioFile {
  MMIOINFO info{};
  LPMMIOPROC proc = nullptr;
  bool memory = false;
  std::vector<char> ownBuffer;  // a disk or custom file's buffer owned by the layer
  HGLOBAL ownBlock = 0;         // a memory file's block allocated by the layer
  HGLOBAL growBlock = 0;        // the global block a growable memory file grows

  LONG used() const { return static_cast<LONG>(info.pchEndRead - info.pchBuffer); }
  LONG position() const {
    return info.cchBuffer > 0 ? info.lBufOffset + static_cast<LONG>(info.pchNext - info.pchBuffer) : info.lDiskOffset;
  }
  bool dirty() const { return (info.dwFlags & MMIO_DIRTY) != 0; }

  LRESULT send(UINT message, LPARAM p1, LPARAM p2) {
    return proc(reinterpret_cast<LPSTR>(&info), message, p1, p2);
  }
};

platform::HandleTable<MmioFile>& files() {
  static platform::HandleTable<MmioFile> table(platform::HandleKind::Mmio);
  return table;
}

std::mutex g_procMutex;
std::map<FOURCC, LPMMIOPROC>& installedProcs() {
  static std::map<FOURCC, LPMMIOPROC> procs;
  return procs;
}

LPMMIOPROC findProc(FOURCC code) {
  if (code == FOURCC_DOS) return platform::mmio::DosIOProc;
  std::lock_guard lock(g_procMutex);
  auto it = installedProcs().find(code);
  return it == installedProcs().end() ? nullptr : it->second;
}

// Points the buffer, empty, at a file offset.
void emptyBuffer(MmioFile& f, LONG at) {
  f.info.lBufOffset = at;
  f.info.pchNext = f.info.pchEndRead = f.info.pchBuffer;
  f.info.pchEndWrite = f.info.pchBuffer + f.info.cchBuffer;
}

bool seekProc(MmioFile& f, LONG at) {
  if (f.info.lDiskOffset == at) return true;
  return f.send(MMIOM_SEEK, at, SEEK_SET) == at;
}

UINT flushBuffer(MmioFile& f) {
  if (f.memory || !f.dirty()) return 0;
  f.info.dwFlags &= ~MMIO_DIRTY;
  LONG n = f.used();
  if (n == 0) return 0;
  if (!seekProc(f, f.info.lBufOffset)) return MMIOERR_CANNOTSEEK;
  LRESULT written = f.send(MMIOM_WRITE, reinterpret_cast<LPARAM>(f.info.pchBuffer), n);
  return written == n ? 0 : MMIOERR_CANNOTWRITE;
}

UINT fillBuffer(MmioFile& f) {
  if (!seekProc(f, f.info.lBufOffset)) return MMIOERR_CANNOTSEEK;
  LRESULT n = f.send(MMIOM_READ, reinterpret_cast<LPARAM>(f.info.pchBuffer), f.info.cchBuffer);
  if (n < 0) return MMIOERR_CANNOTREAD;
  f.info.pchEndRead = f.info.pchBuffer + n;
  return 0;
}

// Grows a growable memory file so that it holds at least `needed` bytes.
bool growMemory(MmioFile& f, LONG needed) {
  LONG step = static_cast<LONG>(f.info.adwInfo[0]);
  HGLOBAL block = f.ownBlock ? f.ownBlock : f.growBlock;
  if (step <= 0 || !block) return false;
  LONG size = f.info.cchBuffer;
  while (size < needed) {
    if (size > INT32_MAX - step) return false;
    size += step;
  }
  LONG next = static_cast<LONG>(f.info.pchNext - f.info.pchBuffer);
  LONG end = f.used();
  GlobalUnlock(block);
  HGLOBAL grown = GlobalReAlloc(block, static_cast<SIZE_T>(size), GMEM_MOVEABLE | GMEM_ZEROINIT);
  if (grown) block = grown;
  auto* data = static_cast<char*>(GlobalLock(block));
  (f.ownBlock ? f.ownBlock : f.growBlock) = block;
  f.info.pchBuffer = data;
  if (grown) f.info.cchBuffer = size;
  f.info.pchNext = data + next;
  f.info.pchEndRead = data + end;
  f.info.pchEndWrite = data + f.info.cchBuffer;
  return grown != 0;
}

HMMIO openMemory(LPMMIOINFO info, DWORD flags) {
  auto f = std::make_unique<MmioFile>();
  f->memory = true;
  f->info.dwFlags = flags & ~MMIO_ALLOCBUF;
  f->info.fccIOProc = FOURCC_MEM;
  std::copy(std::begin(info->adwInfo), std::end(info->adwInfo), f->info.adwInfo);
  if (info->cchBuffer < 0 || (!info->pchBuffer && info->cchBuffer == 0)) {
    info->wErrorRet = MMIOERR_OUTOFMEMORY;
    return 0;
  }
  char* data = info->pchBuffer;
  if (!data) {
    f->ownBlock = GlobalAlloc(GHND | GMEM_DDESHARE, static_cast<SIZE_T>(info->cchBuffer));
    data = f->ownBlock ? static_cast<char*>(GlobalLock(f->ownBlock)) : nullptr;
    if (!data) {
      if (f->ownBlock) GlobalFree(f->ownBlock);
      info->wErrorRet = MMIOERR_OUTOFMEMORY;
      return 0;
    }
  } else if (info->adwInfo[0] > 0) {
    f->growBlock = GlobalHandle(data);
  }
  f->info.cchBuffer = info->cchBuffer;
  f->info.pchBuffer = f->info.pchNext = data;
  f->info.pchEndWrite = data + info->cchBuffer;
  f->info.pchEndRead = (flags & MMIO_CREATE) ? data : data + info->cchBuffer;
  HGLOBAL owned = f->ownBlock;
  HMMIO handle = files().add(std::move(f));
  if (!handle) {
    if (owned) {
      GlobalUnlock(owned);
      GlobalFree(owned);
    }
    info->wErrorRet = MMIOERR_OUTOFMEMORY;
    return 0;
  }
  files().get(handle)->info.hmmio = handle;
  info->wErrorRet = 0;
  return handle;
}

void releaseMemory(MmioFile& f) {
  if (!f.ownBlock) return;
  GlobalUnlock(f.ownBlock);
  GlobalFree(f.ownBlock);
  f.ownBlock = 0;
}

LONG readMemory(MmioFile& f, HPSTR buffer, LONG count) {
  LONG n = std::min<LONG>(count, static_cast<LONG>(f.info.pchEndRead - f.info.pchNext));
  if (n <= 0) return 0;
  std::memcpy(buffer, f.info.pchNext, static_cast<size_t>(n));
  f.info.pchNext += n;
  return n;
}

LONG writeMemory(MmioFile& f, const char* buffer, LONG count) {
  LONG at = static_cast<LONG>(f.info.pchNext - f.info.pchBuffer);
  if (count > INT32_MAX - at) return -1;
  if (at + count > f.info.cchBuffer) growMemory(f, at + count);
  LONG n = std::min<LONG>(count, static_cast<LONG>(f.info.pchEndWrite - f.info.pchNext));
  if (n <= 0) return -1;
  std::memcpy(f.info.pchNext, buffer, static_cast<size_t>(n));
  f.info.pchNext += n;
  f.info.pchEndRead = std::max(f.info.pchEndRead, f.info.pchNext);
  return n;
}

LONG seekMemory(MmioFile& f, LONG offset, int origin) {
  if (origin < SEEK_SET || origin > SEEK_END) return -1;
  LONG base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? static_cast<LONG>(f.info.pchNext - f.info.pchBuffer) : f.used();
  int64_t at = int64_t{base} + offset;
  if (at < 0 || at > f.info.cchBuffer) return -1;
  f.info.pchNext = f.info.pchBuffer + at;
  return static_cast<LONG>(at);
}

LONG readBuffered(MmioFile& f, HPSTR buffer, LONG count) {
  LONG total = 0;
  while (count > 0) {
    LONG avail = static_cast<LONG>(f.info.pchEndRead - f.info.pchNext);
    if (avail > 0) {
      LONG n = std::min(avail, count);
      std::memcpy(buffer + total, f.info.pchNext, static_cast<size_t>(n));
      f.info.pchNext += n;
      total += n;
      count -= n;
      continue;
    }
    LONG at = f.position();
    if (flushBuffer(f) != 0) return total ? total : -1;
    emptyBuffer(f, at);
    if (count >= f.info.cchBuffer) {
      if (!seekProc(f, at)) return total ? total : -1;
      LRESULT n = f.send(MMIOM_READ, reinterpret_cast<LPARAM>(buffer + total), count);
      if (n < 0) return total ? total : -1;
      emptyBuffer(f, at + static_cast<LONG>(n));
      return total + static_cast<LONG>(n);
    }
    if (fillBuffer(f) != 0) return total ? total : -1;
    if (f.info.pchEndRead == f.info.pchBuffer) break;
  }
  return total;
}

LONG writeBuffered(MmioFile& f, const char* buffer, LONG count) {
  LONG total = 0;
  while (count > 0) {
    LONG space = static_cast<LONG>(f.info.pchEndWrite - f.info.pchNext);
    if (space > 0) {
      LONG n = std::min(space, count);
      std::memcpy(f.info.pchNext, buffer + total, static_cast<size_t>(n));
      f.info.pchNext += n;
      f.info.pchEndRead = std::max(f.info.pchEndRead, f.info.pchNext);
      f.info.dwFlags |= MMIO_DIRTY;
      total += n;
      count -= n;
      continue;
    }
    LONG at = f.position();
    if (flushBuffer(f) != 0) return total ? total : -1;
    emptyBuffer(f, at);
    if (count >= f.info.cchBuffer) {
      if (!seekProc(f, at)) return total ? total : -1;
      LRESULT n = f.send(MMIOM_WRITE, reinterpret_cast<LPARAM>(buffer + total), count);
      if (n < 0) return total ? total : -1;
      emptyBuffer(f, at + static_cast<LONG>(n));
      return total + static_cast<LONG>(n);
    }
  }
  return total;
}

LONG seekBuffered(MmioFile& f, LONG offset, int origin) {
  int64_t at;
  if (origin == SEEK_SET) {
    at = offset;
  } else if (origin == SEEK_CUR) {
    at = int64_t{f.position()} + offset;
  } else if (origin == SEEK_END) {
    if (flushBuffer(f) != 0) return -1;
    LRESULT end = f.send(MMIOM_SEEK, 0, SEEK_END);
    if (end < 0) return -1;
    at = int64_t{end} + offset;
  } else {
    return -1;
  }
  if (at < 0 || at > INT32_MAX) return -1;
  LONG target = static_cast<LONG>(at);
  if (target >= f.info.lBufOffset && target <= f.info.lBufOffset + f.used()) {
    f.info.pchNext = f.info.pchBuffer + (target - f.info.lBufOffset);
    return target;
  }
  if (flushBuffer(f) != 0) return -1;
  if (f.send(MMIOM_SEEK, target, SEEK_SET) != target) return -1;
  emptyBuffer(f, target);
  return target;
}

void setOwnBuffer(MmioFile& f, LONG size) {
  f.ownBuffer.assign(static_cast<size_t>(size), 0);
  f.info.cchBuffer = size;
  f.info.pchBuffer = size ? f.ownBuffer.data() : nullptr;
}

}  // namespace

extern "C" HMMIO mmioOpenA(LPSTR fileName, LPMMIOINFO info, DWORD flags) {
  if (info && info->fccIOProc == FOURCC_MEM && !info->pIOProc) return openMemory(info, flags);

  auto f = std::make_unique<MmioFile>();
  f->proc = info && info->pIOProc ? info->pIOProc : findProc(info && info->fccIOProc ? info->fccIOProc : FOURCC_DOS);
  if (!f->proc) {
    if (info) info->wErrorRet = MMIOERR_INVALIDFILE;
    return 0;
  }
  f->info.dwFlags = flags & ~MMIO_ALLOCBUF;
  f->info.fccIOProc = info && info->fccIOProc ? info->fccIOProc : FOURCC_DOS;
  f->info.pIOProc = f->proc;
  if (info) std::copy(std::begin(info->adwInfo), std::end(info->adwInfo), f->info.adwInfo);

  if (info && info->pchBuffer && info->cchBuffer > 0) {
    f->info.cchBuffer = info->cchBuffer;
    f->info.pchBuffer = info->pchBuffer;
  } else if ((flags & MMIO_ALLOCBUF) || (info && info->cchBuffer > 0)) {
    setOwnBuffer(*f, info && info->cchBuffer > 0 ? info->cchBuffer : MMIO_DEFAULTBUFFER);
  }

  LRESULT error = f->send(MMIOM_OPEN, reinterpret_cast<LPARAM>(fileName), 0);
  if (error != 0) {
    if (info) info->wErrorRet = static_cast<UINT>(error);
    return 0;
  }
  emptyBuffer(*f, f->info.lDiskOffset);
  HMMIO handle = files().add(std::move(f));
  if (!handle) {
    if (info) info->wErrorRet = MMIOERR_OUTOFMEMORY;
    return 0;
  }
  files().get(handle)->info.hmmio = handle;
  if (info) info->wErrorRet = 0;
  return handle;
}

extern "C" UINT mmioClose(HMMIO mmio, UINT flags) {
  std::unique_ptr<MmioFile> f = files().remove(mmio);
  if (!f) return MMIOERR_INVALIDFILE;
  if (f->memory) {
    releaseMemory(*f);
    return 0;
  }
  UINT result = flushBuffer(*f);
  LRESULT closed = f->send(MMIOM_CLOSE, flags, 0);
  return result ? result : static_cast<UINT>(closed);
}

extern "C" LONG mmioRead(HMMIO mmio, HPSTR buffer, LONG count) {
  MmioFile* f = files().get(mmio);
  if (!f || count < 0 || (!buffer && count > 0)) return -1;
  if (count == 0) return 0;
  if (f->memory) return readMemory(*f, buffer, count);
  if (f->info.cchBuffer == 0) {
    LRESULT n = f->send(MMIOM_READ, reinterpret_cast<LPARAM>(buffer), count);
    return n < 0 ? -1 : static_cast<LONG>(n);
  }
  return readBuffered(*f, buffer, count);
}

extern "C" LONG mmioWrite(HMMIO mmio, const char* buffer, LONG count) {
  MmioFile* f = files().get(mmio);
  if (!f || count < 0 || (!buffer && count > 0)) return -1;
  if ((f->info.dwFlags & MMIO_RWMODE) == MMIO_READ) return -1;
  if (count == 0) return 0;
  if (f->memory) return writeMemory(*f, buffer, count);
  if (f->info.cchBuffer == 0) {
    LRESULT n = f->send(MMIOM_WRITE, reinterpret_cast<LPARAM>(buffer), count);
    return n < 0 ? -1 : static_cast<LONG>(n);
  }
  return writeBuffered(*f, buffer, count);
}

extern "C" LONG mmioSeek(HMMIO mmio, LONG offset, int origin) {
  MmioFile* f = files().get(mmio);
  if (!f) return -1;
  if (f->memory) return seekMemory(*f, offset, origin);
  if (f->info.cchBuffer == 0) {
    LRESULT at = f->send(MMIOM_SEEK, offset, origin);
    return at < 0 ? -1 : static_cast<LONG>(at);
  }
  return seekBuffered(*f, offset, origin);
}

extern "C" UINT mmioFlush(HMMIO mmio, UINT flags) {
  MmioFile* f = files().get(mmio);
  if (!f) return MMIOERR_INVALIDFILE;
  if (f->memory || f->info.cchBuffer == 0) return 0;
  LONG at = f->position();
  UINT result = flushBuffer(*f);
  if (result == 0 && (flags & MMIO_EMPTYBUF)) emptyBuffer(*f, at);
  return result;
}

extern "C" UINT mmioTruncate(HMMIO mmio) {
  MmioFile* f = files().get(mmio);
  if (!f) return MMIOERR_INVALIDFILE;
  if ((f->info.dwFlags & MMIO_RWMODE) == MMIO_READ) return MMIOERR_CANNOTWRITE;
  LONG at = f->position();
  if (!f->memory) {
    if (UINT result = flushBuffer(*f)) return result;
    if (f->send(MMIOM_TRUNCATE, at, 0) != at) return MMIOERR_CANNOTWRITE;
  }
  // What the buffer held past the cut is gone with the file's end.
  f->info.pchEndRead = f->info.pchNext;
  return 0;
}

extern "C" UINT mmioSetBuffer(HMMIO mmio, LPSTR buffer, LONG size, UINT) {
  MmioFile* f = files().get(mmio);
  if (!f) return MMIOERR_INVALIDFILE;
  if (f->memory || size < 0) return MMIOERR_CANNOTEXPAND;
  LONG at = f->position();
  if (UINT result = flushBuffer(*f)) return result;
  if (buffer && size > 0) {
    f->ownBuffer.clear();
    f->info.cchBuffer = size;
    f->info.pchBuffer = buffer;
  } else {
    setOwnBuffer(*f, size);
  }
  emptyBuffer(*f, at);
  if (size == 0 && !seekProc(*f, at)) return MMIOERR_CANNOTSEEK;
  return 0;
}

extern "C" UINT mmioGetInfo(HMMIO mmio, LPMMIOINFO info, UINT) {
  MmioFile* f = files().get(mmio);
  if (!f || !info) return MMIOERR_INVALIDFILE;
  *info = f->info;
  return 0;
}

extern "C" UINT mmioSetInfo(HMMIO mmio, LPCMMIOINFO info, UINT) {
  MmioFile* f = files().get(mmio);
  if (!f || !info) return MMIOERR_INVALIDFILE;
  f->info.pchNext = std::clamp(info->pchNext, f->info.pchBuffer, f->info.pchEndWrite);
  std::copy(std::begin(info->adwInfo), std::end(info->adwInfo), f->info.adwInfo);
  if (info->dwFlags & MMIO_DIRTY) {
    f->info.pchEndRead = std::max(f->info.pchEndRead, f->info.pchNext);
    if (!f->memory) f->info.dwFlags |= MMIO_DIRTY;
  }
  return 0;
}

extern "C" UINT mmioAdvance(HMMIO mmio, LPMMIOINFO info, UINT flags) {
  MmioFile* f = files().get(mmio);
  if (!f) return MMIOERR_INVALIDFILE;
  if (info) mmioSetInfo(mmio, info, 0);
  UINT result = 0;
  if (f->memory) {
    if ((flags & MMIO_WRITE) && !growMemory(*f, f->info.cchBuffer + 1)) result = MMIOERR_CANNOTEXPAND;
  } else if (f->info.cchBuffer == 0) {
    result = MMIOERR_UNBUFFERED;
  } else {
    LONG at = f->position();
    result = flushBuffer(*f);
    if (result == 0) {
      emptyBuffer(*f, at);
      if (!(flags & MMIO_WRITE)) result = fillBuffer(*f);
    }
  }
  if (info) *info = f->info;
  return result;
}

extern "C" LPMMIOPROC mmioInstallIOProcA(FOURCC code, LPMMIOPROC proc, DWORD flags) {
  std::lock_guard lock(g_procMutex);
  auto& procs = installedProcs();
  if (flags & MMIO_INSTALLPROC) {
    if (!proc) return nullptr;
    procs[code] = proc;
    return proc;
  }
  auto it = procs.find(code);
  if (flags & MMIO_REMOVEPROC) {
    if (it == procs.end() || (proc && it->second != proc)) return nullptr;
    LPMMIOPROC removed = it->second;
    procs.erase(it);
    return removed;
  }
  if (flags & MMIO_FINDPROC) {
    if (code == FOURCC_DOS) return platform::mmio::DosIOProc;
    return it == procs.end() ? nullptr : it->second;
  }
  return nullptr;
}

extern "C" UINT mmioRenameA(LPCSTR fileName, LPCSTR newFileName, LPCMMIOINFO info, DWORD flags) {
  if (!fileName || !newFileName) return MMIOERR_FILENOTFOUND;
  LPMMIOPROC proc = info && info->pIOProc ? info->pIOProc : findProc(info && info->fccIOProc ? info->fccIOProc : FOURCC_DOS);
  if (!proc) return MMIOERR_INVALIDFILE;
  MMIOINFO scratch{};
  scratch.dwFlags = flags;
  if (info) std::copy(std::begin(info->adwInfo), std::end(info->adwInfo), scratch.adwInfo);
  return static_cast<UINT>(proc(reinterpret_cast<LPSTR>(&scratch), MMIOM_RENAME, reinterpret_cast<LPARAM>(fileName),
                                reinterpret_cast<LPARAM>(newFileName)));
}

extern "C" LRESULT mmioSendMessage(HMMIO mmio, UINT message, LPARAM param1, LPARAM param2) {
  MmioFile* f = files().get(mmio);
  if (!f || f->memory || message < MMIOM_USER) return 0;
  return f->send(message, param1, param2);
}

extern "C" FOURCC mmioStringToFOURCCA(LPCSTR text, UINT flags) {
  char code[4] = {' ', ' ', ' ', ' '};
  for (int i = 0; text && i < 4 && text[i]; ++i) {
    char c = text[i];
    if ((flags & MMIO_TOUPPER) && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    code[i] = c;
  }
  return mmioFOURCC(code[0], code[1], code[2], code[3]);
}
