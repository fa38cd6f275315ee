// Stream handles over buffered files: open, close, raw reads and writes with
// progress reports, positions, sizes and per-stream user data.
#include <platform/clipboard.h>
#include <platform/clock.h>
#include <platform/core.h>
#include <platform/files.h>
#include <platform/mapping.h>
#include <platform/memory.h>
#include <platform/mmio.h>
#include <platform/paths.h>
#include <platform/resources.h>

#include <qndul50/streams.h>

#include "compress/packed_container.h"
#include "internal/handle_table.h"
#include "internal/host_path.h"
#include "storage/storage_record.h"
#include "streams/stream_record.h"
#include "streams/temp_list.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

namespace qndul {
namespace {

// Stream handles get their own kind in the layer's handle scheme.
constexpr auto kStreamKind = platform::HandleKind::Stream;

platform::HandleTable<bxFileHandle>& streams() {
  static platform::HandleTable<bxFileHandle> table(kStreamKind);
  return table;
}

constexpr LONG kBufferSize = 32768;
constexpr LONG kProgressMinimum = 16484;
constexpr LONG kProgressStep = 16384;
constexpr LONG kProgressInterval = 400;

// Process-wide hooks; the utility runtime is used from one thread.
bxOpenHook g_openHook = nullptr;
bxCloseNotify g_closeNotify = nullptr;

bool isWritingOpen(DWORD flags) {
  return (flags & (BXF_WRITE | BXF_READWRITE | BXF_CREATE)) != 0;
}

// Opens the buffered file, retrying with looser sharing when the file is
// busy; any error but a missing path is worth a retry.
HMMIO openBuffered(LPSTR name, DWORD flags) {
  DWORD share = flags & BXF_SHAREMASK;
  DWORD mode;
  std::array<DWORD, 3> retries;
  if (isWritingOpen(flags)) {
    bool writeOnly = (flags & (BXF_WRITE | BXF_READWRITE)) == BXF_WRITE;
    mode = (writeOnly ? MMIO_WRITE : MMIO_READWRITE) | (flags & BXF_CREATE);
    retries = {MMIO_DENYREAD, MMIO_DENYNONE, MMIO_COMPAT};
  } else {
    mode = MMIO_READ;
    retries = {MMIO_DENYWRITE, MMIO_DENYNONE, MMIO_COMPAT};
  }
  MMIOINFO info{};
  info.cchBuffer = kBufferSize;
  HMMIO mmio = mmioOpenA(name, &info, mode | share | MMIO_ALLOCBUF);
  for (DWORD retry : retries) {
    if (mmio || info.wErrorRet == MMIOERR_PATHNOTFOUND) break;
    info = MMIOINFO{};
    info.cchBuffer = kBufferSize;
    mmio = mmioOpenA(name, &info, mode | retry | MMIO_ALLOCBUF);
  }
  return mmio;
}

// Shell shortcuts are symbolic links on this platform: a link's final target
// replaces the name.
bool resolveShortcut(LPSTR name) {
  std::string host = platform::HostPath(name);
  std::error_code error;
  if (host.empty() || !std::filesystem::is_symlink(host, error)) return false;
  std::filesystem::path target = std::filesystem::canonical(host, error);
  if (error) return false;
  std::string windows = platform::WindowsPath(target.string());
  if (windows.empty() || windows.size() >= MAX_PATH) return false;
  std::memcpy(name, windows.c_str(), windows.size() + 1);
  return true;
}

bool resolveName(LPSTR name) {
  if (resolveShortcut(name)) return true;
  char full[MAX_PATH + 1];
  DWORD n = GetFullPathNameA(name, sizeof full, full, nullptr);
  if (n == 0 || n >= MAX_PATH) return false;
  std::memcpy(name, full, n + 1);
  return true;
}

LONG testExists(LPCSTR name, DWORD flags) {
  DWORD attributes = GetFileAttributesA(name);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return -1;
  if ((flags & BXF_WRITE) && (attributes & FILE_ATTRIBUTE_READONLY)) return -1;
  return 1;
}

LONG deleteFile(LPCSTR name, DWORD flags) {
  if (!DeleteFileA(name) && GetFileAttributesA(name) != INVALID_FILE_ATTRIBUTES) return -1;
  if (flags & BXF_NOHOOK) ForgetTempFile(name);
  return 1;
}

void notifyClose(const bxFileHandle& s, LONG handle) {
  if (s.closeNotify) s.closeNotify(handle, s.closeValue);
  if (g_closeNotify) g_closeNotify(handle, s.closeValue);
}

void releaseMapping(bxFileHandle& s) {
  if (s.memory) return;
  FileMapping& m = s.mapping;
  if (m.view) UnmapViewOfFile(m.view);
  if (m.mapping) CloseHandle(m.mapping);
  if (m.file) CloseHandle(m.file);
  m = FileMapping{};
}

// The global block a memory stream hands out at close (its buffered file
// already closed), trimmed to `end` with any slack the allocator keeps zeroed.
HGLOBAL takeMemoryBlock(bxFileHandle& s, LONG end) {
  if (!s.memory || !s.memoryBlock || s.ownedBlock) return 0;
  HGLOBAL block = std::exchange(s.memoryBlock, 0);
  s.ownsMemoryBlock = false;
  GlobalUnlock(block);
  SIZE_T size = GlobalSize(block);
  if (end > 0 && static_cast<SIZE_T>(end) < size) {
    if (HGLOBAL trimmed = GlobalReAlloc(block, static_cast<SIZE_T>(end), GMEM_MOVEABLE)) block = trimmed;
    SIZE_T slack = GlobalSize(block);
    if (slack > static_cast<SIZE_T>(end)) {
      if (auto* data = static_cast<char*>(GlobalLock(block))) {
        std::memset(data + end, 0, slack - static_cast<SIZE_T>(end));
        GlobalUnlock(block);
      }
    }
  }
  return block;
}

// The size without touching the compression mode; -1 when unknown.
LONG streamSize(const bxFileHandle& s) {
  LONG at = mmioSeek(s.mmio, 0, SEEK_CUR);
  LONG size = mmioSeek(s.mmio, 0, SEEK_END);
  if (at == -1 || size == -1 || mmioSeek(s.mmio, at, SEEK_SET) == -1) return -1;
  return size;
}

void reportProgress(bxFileHandle& s, LONG handle) {
  ProgressState& p = s.progress;
  if (p.bytesRead <= p.threshold || !p.callback || p.inCallback) return;
  LONG now = static_cast<LONG>(GetTickCount());
  if (p.bytesRead <= p.nextMark && now <= p.nextTime) return;
  p.inCallback = true;
  bxProgressInfo info{handle, p.userValue, p.bytesRead};
  p.callback(&info);
  p.nextTime = static_cast<LONG>(GetTickCount()) + kProgressInterval;
  p.nextMark = p.bytesRead + kProgressStep;
  p.inCallback = false;
}

void* mapStreamFile(bxFileHandle& s, int mode) {
  FileMapping& m = s.mapping;
  if (s.memory) return mode == 0 ? m.view : nullptr;
  switch (mode) {
    case 0:
      if (!m.view) {
        m.file = CreateFileA(s.fileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, 0);
        if (m.file == INVALID_HANDLE_VALUE) m.file = 0;
        if (m.file) m.mapping = CreateFileMappingA(m.file, nullptr, PAGE_READONLY, 0, 0, nullptr);
        if (m.mapping) m.view = MapViewOfFile(m.mapping, FILE_MAP_READ, 0, 0, 0);
        if (!m.view) {
          releaseMapping(s);
          return nullptr;
        }
      }
      ++m.references;
      return m.view;
    case 1:
      if (m.view && --m.references <= 0) releaseMapping(s);
      return m.view;
    case 2:
      releaseMapping(s);
      return nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

bxFileHandle* FindStream(LONG handle) {
  if (handle == 0 || handle == -1) return nullptr;
  return streams().get(static_cast<HANDLE>(handle));
}

LONG AddStream(std::unique_ptr<bxFileHandle> record) {
  HANDLE h = streams().add(std::move(record));
  return h ? static_cast<LONG>(h) : -1;
}

bxFileHandle* UsableStream(LONG handle) {
  bxFileHandle* s = FindStream(handle);
  if (!s || (!s->memory && s->mapping.view)) return nullptr;
  return s;
}

}  // namespace qndul

using namespace qndul;

extern "C" LONG bxOpenEx(LPSTR name, DWORD flags) {
  if (!name) return -1;
  if (g_openHook && !(flags & BXF_NOHOOK)) {
    char area[BX_OPENHOOK_AREA] = {};
    lstrcpynA(area, name, MAX_PATH);
    LONG result = g_openHook(area, flags);
    if (result != 0) {
      if (result != -1 && lstrcmpiA(area, name) != 0) lstrcpynA(name, area, MAX_PATH);
      return result;
    }
  }
  if ((flags & BXF_RESOLVE) && !resolveName(name)) return -1;
  if (flags & BXF_EXIST) return testExists(name, flags);
  if (flags & BXF_DELETE) return deleteFile(name, flags);

  HMMIO mmio = openBuffered(name, flags);
  if (!mmio) return -1;
  auto record = std::make_unique<bxFileHandle>();
  record->mmio = mmio;
  record->openFlags = flags;
  lstrcpynA(record->fileName, name, MAX_PATH);
  LONG handle = AddStream(std::move(record));
  if (handle == -1) {
    mmioClose(mmio, 0);
    return -1;
  }
  if (flags & BXF_PACKED) return UnpackContainer(handle);
  return handle;
}

extern "C" LONG bxClose(LONG handle, HGLOBAL* memory) {
  bxFileHandle* s = FindStream(handle);
  if (memory) *memory = 0;
  if (!s) return -1;
  // A storage closes only after the streams opened through it.
  if (qndul::StorageHandleBusy(handle)) return -1;
  notifyClose(*s, handle);
  releaseMapping(*s);

  LONG end = s->memory ? mmioSeek(s->mmio, 0, SEEK_END) : 0;
  LONG result = static_cast<LONG>(mmioClose(s->mmio, 0));
  HGLOBAL block = 0;
  if (memory || s->clipboardFormat) block = takeMemoryBlock(*s, end);
  if (s->memoryBlock) {
    GlobalUnlock(s->memoryBlock);
    if (s->ownsMemoryBlock) GlobalFree(s->memoryBlock);
  }
  if (s->clipboardOpen) {
    // A caller that asked for the block keeps it; otherwise the clipboard takes it.
    if (s->clipboardFormat && block && !memory) SetClipboardData(s->clipboardFormat, std::exchange(block, 0));
    CloseClipboard();
  }
  if (memory)
    *memory = block;
  else if (block)
    GlobalFree(block);
  if (s->resource) FreeResource(s->resource);
  LONG_PTR closeValue = s->closeValue;
  bxCloseNotify own = s->closeNotify;
  streams().remove(static_cast<HANDLE>(handle));
  if (own) own(0, closeValue);
  if (g_closeNotify) g_closeNotify(0, closeValue);
  return result;
}

extern "C" LONG bxLread(LONG handle, void* buffer, LONG count) {
  bxFileHandle* s = UsableStream(handle);
  if (!s || count < 0) return -1;
  if (count == 0) return 0;
  LONG n = mmioRead(s->mmio, static_cast<HPSTR>(buffer), count);
  if (n <= 0) return n;
  s->progress.bytesRead += n;
  reportProgress(*s, handle);
  return n;
}

extern "C" const void* bxLreadInPlace(LONG handle, LONG count) {
  bxFileHandle* s = UsableStream(handle);
  if (!s || count <= 0 || s->compression != 0) return nullptr;
  MMIOINFO info{};
  if (mmioGetInfo(s->mmio, &info, 0) != 0) return nullptr;
  if (info.pchEndRead - info.pchNext < count) {
    // Refill the buffer from the current position when it is large enough.
    if (s->memory || count > info.cchBuffer || mmioAdvance(s->mmio, &info, MMIO_READ) != 0) return nullptr;
    if (info.pchEndRead - info.pchNext < count) return nullptr;
  }
  const char* bytes = info.pchNext;
  info.pchNext += count;
  if (mmioSetInfo(s->mmio, &info, 0) != 0) return nullptr;
  s->progress.bytesRead += count;
  reportProgress(*s, handle);
  return bytes;
}

extern "C" LONG bxLwrite(LONG handle, const void* buffer, LONG count) {
  bxFileHandle* s = UsableStream(handle);
  if (!s || count < 0) return -1;
  if (count == 0) return buffer ? 0 : (mmioFlush(s->mmio, 0) == 0 ? 1 : 0);
  return mmioWrite(s->mmio, static_cast<const char*>(buffer), count);
}

extern "C" LONG bxGetPos(LONG handle) {
  bxFileHandle* s = UsableStream(handle);
  return s ? mmioSeek(s->mmio, 0, SEEK_CUR) : -1;
}

extern "C" LONG bxSetPos(LONG handle, LONG offset, int origin) {
  bxFileHandle* s = UsableStream(handle);
  if (!s) return -1;
  if (offset == 0 && origin == SEEK_CUR) return mmioSeek(s->mmio, 0, SEEK_CUR);
  s->compression = 0;
  if (origin == SEEK_END && offset != 0) {
    if (mmioSeek(s->mmio, 0, SEEK_END) == -1) return -1;
    return mmioSeek(s->mmio, offset, SEEK_CUR);
  }
  return mmioSeek(s->mmio, offset, origin);
}

extern "C" LONG bxGetSize(LONG handle) {
  bxFileHandle* s = UsableStream(handle);
  if (!s) return -1;
  s->compression = 0;
  return streamSize(*s);
}

extern "C" LONG_PTR bxFileUserData(LONG handle, int selector, LONG_PTR value) {
  if (handle == 0) {
    LONG_PTR previous;
    switch (selector) {
      case BXUD_OPENHOOK:
        previous = reinterpret_cast<LONG_PTR>(g_openHook);
        g_openHook = reinterpret_cast<bxOpenHook>(value);
        return previous;
      case BXUD_CLOSENOTIFY:
        previous = reinterpret_cast<LONG_PTR>(g_closeNotify);
        g_closeNotify = reinterpret_cast<bxCloseNotify>(value);
        return previous;
      default:
        return value;
    }
  }
  bxFileHandle* s = FindStream(handle);
  if (!s) return -1;
  switch (selector) {
    case BXUD_GET:
      return s->userData;
    case BXUD_SET:
      return std::exchange(s->userData, value);
    case BXUD_CLOSENOTIFY:
      return reinterpret_cast<LONG_PTR>(std::exchange(s->closeNotify, reinterpret_cast<bxCloseNotify>(value)));
    case BXUD_CLOSEVALUE:
      return std::exchange(s->closeValue, value);
    default:
      return value;
  }
}

extern "C" BOOL bxFileProgress(LONG handle, bxProgressProc callback, LONG_PTR userValue) {
  bxFileHandle* s = FindStream(handle);
  if (!s) return 0;
  s->progress = ProgressState{};
  s->progress.callback = callback;
  s->progress.userValue = userValue;
  if (callback) {
    LONG size = s->mapping.view && !s->memory ? -1 : streamSize(*s);
    s->progress.threshold = std::max(size, kProgressMinimum) / 200;
  }
  return 1;
}

extern "C" HMMIO bxGetMMIOFileHandle(LONG handle) {
  bxFileHandle* s = FindStream(handle);
  return s ? s->mmio : 0;
}

extern "C" BOOL bxFileDescFromHandle(LONG handle, bxFileDesc* desc) {
  bxFileHandle* s = FindStream(handle);
  if (!s || !desc) return 0;
  *desc = bxFileDesc{};
  lstrcpynA(desc->fileName, s->fileName, sizeof desc->fileName);
  if (const char* name = qndul::StorageStreamName(handle)) lstrcpynA(desc->streamName, name, sizeof desc->streamName);
  if (s->memory) {
    desc->memory = s->callerBlock ? s->callerBlock : s->mapping.view;
    if (s->openFlags & BXF_MEMLENGTH) desc->flags |= BXFD_LENGTHWORD;
    if (s->openFlags & BXF_MEMPTR) desc->flags |= BXFD_PLAINPTR;
  }
  return 1;
}

extern "C" void* bxFileMapping(LONG handle, int mode) {
  bxFileHandle* s = FindStream(handle);
  return s ? mapStreamFile(*s, mode) : nullptr;
}

extern "C" void* bxGetFileToPtr(LPCSTR name, LONG* size) {
  if (size) *size = 0;
  if (!name) return nullptr;
  char path[MAX_PATH] = {};
  lstrcpynA(path, name, MAX_PATH);
  LONG handle = bxOpenEx(path, BXF_READ);
  if (handle == -1) return nullptr;
  LONG length = bxGetSize(handle);
  void* block = length > 0 ? bxNewPtrN(length) : nullptr;
  if (block && bxLread(handle, block, length) != length) {
    bxDisposPtr(block);
    block = nullptr;
  }
  bxClose(handle, nullptr);
  if (block && size) *size = length;
  return block;
}

extern "C" BOOL bxCreateFileFromPtr(LPCSTR name, const void* data, LONG length) {
  if (!name || length < 0 || (!data && length > 0)) return FALSE;
  char path[MAX_PATH] = {};
  lstrcpynA(path, name, MAX_PATH);
  LONG handle = bxOpenEx(path, BXF_CREATE | BXF_READWRITE);
  if (handle == -1) return FALSE;
  bool written = length == 0 || bxLwrite(handle, data, length) == length;
  return bxClose(handle, nullptr) == 0 && written;
}

extern "C" LONG bxGetSegments(...) {
  return -1;
}
