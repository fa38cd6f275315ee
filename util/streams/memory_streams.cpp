// Streams over memory blocks, module resources and the clipboard.
#include <platform/clipboard.h>
#include <platform/core.h>
#include <platform/memory.h>
#include <platform/mmio.h>
#include <platform/resources.h>

#include <qndul50/memory.h>
#include <qndul50/streams.h>

#include "streams/stream_record.h"

#include <cstring>

namespace qndul {
namespace {

constexpr LONG kNewBlockSize = 65536;
constexpr LONG kGrowStep = 1048576;

bool isWritingOpen(DWORD flags) {
  return (flags & (BXF_WRITE | BXF_READWRITE | BXF_CREATE)) != 0;
}

// A block argument that is a live global memory handle, else 0.
HGLOBAL globalHandleOf(void* block, DWORD flags) {
  if (flags & BXF_MEMPTR) return 0;
  auto value = reinterpret_cast<UINT_PTR>(block);
  if (value > 0xFFFFFFFFu) return 0;
  auto handle = static_cast<HGLOBAL>(value);
  return GlobalFlags(handle) == GMEM_INVALID_HANDLE ? 0 : handle;
}

LONG openOver(char* data, LONG size, DWORD mmioFlags, DWORD_PTR growStep, std::unique_ptr<bxFileHandle> record) {
  MMIOINFO info{};
  info.fccIOProc = FOURCC_MEM;
  info.pchBuffer = data;
  info.cchBuffer = size;
  info.adwInfo[0] = growStep;
  record->mmio = mmioOpenA(nullptr, &info, mmioFlags);
  if (!record->mmio) return -1;
  record->memory = true;
  HMMIO mmio = record->mmio;
  LONG handle = AddStream(std::move(record));
  if (handle == -1) mmioClose(mmio, 0);
  return handle;
}

LONG openNewBlock(DWORD flags, LONG length) {
  LONG size = length > 0 ? length : kNewBlockSize;
  HGLOBAL block = GlobalAlloc(GHND | GMEM_DDESHARE, static_cast<SIZE_T>(size));
  auto* data = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
  if (!data) {
    if (block) GlobalFree(block);
    return -1;
  }
  auto record = std::make_unique<bxFileHandle>();
  record->openFlags = flags;
  record->memoryBlock = block;
  record->ownsMemoryBlock = true;
  // A new block holds no data yet, whatever the flags say.
  LONG handle = openOver(data, size, (flags & MMIO_RWMODE) | MMIO_CREATE, kGrowStep, std::move(record));
  if (handle == -1) {
    GlobalUnlock(block);
    GlobalFree(block);
  }
  return handle;
}

LONG openGivenBlock(void* block, DWORD flags, LONG length) {
  HGLOBAL global = globalHandleOf(block, flags);
  char* data;
  LONG size;
  if (global) {
    data = static_cast<char*>(GlobalLock(global));
    SIZE_T bytes = GlobalSize(global);
    if (!data || bytes > 0x7FFFFFFF) {
      if (data) GlobalUnlock(global);
      return -1;
    }
    size = static_cast<LONG>(bytes);
  } else {
    data = static_cast<char*>(block);
    size = length > 0 ? length : bxSizePtr(block);
  }
  auto fail = [&] {
    if (global) GlobalUnlock(global);
    return -1;
  };
  if (flags & BXF_MEMLENGTH) {
    if (size < 4) return fail();
    auto* word = reinterpret_cast<const BYTE*>(data);
    uint32_t stored = word[0] | (word[1] << 8) | (word[2] << 16) | (static_cast<uint32_t>(word[3]) << 24);
    if (stored > static_cast<uint32_t>(size - 4)) return fail();
    data += 4;
    size = static_cast<LONG>(stored);
  }
  auto record = std::make_unique<bxFileHandle>();
  record->openFlags = flags;
  record->memoryBlock = global;
  bool writing = isWritingOpen(flags);
  if (!writing) {
    record->callerBlock = block;
    record->mapping.view = data;
  }
  DWORD mode = writing ? (flags & (MMIO_RWMODE | MMIO_CREATE)) : MMIO_READ;
  LONG handle = openOver(data, size, mode, 0, std::move(record));
  return handle == -1 ? fail() : handle;
}

UINT fileNameFormat() {
  static UINT format = RegisterClipboardFormatA("FileName");
  return format;
}

UINT firstReadableFormat() {
  const UINT order[] = {CF_RIFF, CF_WAVE, CF_TIFF, CF_ENHMETAFILE, CF_DIB, CF_TEXT, CF_OEMTEXT};
  for (UINT format : order)
    if (IsClipboardFormatAvailable(format)) return format;
  return 0;
}

LONG openClipboardFileName() {
  HGLOBAL data = static_cast<HGLOBAL>(GetClipboardData(fileNameFormat()));
  auto* text = data ? static_cast<const char*>(GlobalLock(data)) : nullptr;
  if (!text) return -1;
  char name[MAX_PATH] = {};
  size_t n = std::min<SIZE_T>(GlobalSize(data), MAX_PATH - 1);
  std::memcpy(name, text, n);
  GlobalUnlock(data);
  name[strnlen(name, MAX_PATH - 1)] = '\0';
  CloseClipboard();
  return bxOpenEx(name, BXF_READ);
}

}  // namespace
}  // namespace qndul

using namespace qndul;

extern "C" LONG bxOpenMemFileEx(void* block, DWORD flags, LONG length) {
  if (length < 0) return -1;
  if (!block) {
    if (!isWritingOpen(flags) || (flags & (BXF_MEMPTR | BXF_MEMLENGTH))) return -1;
    return openNewBlock(flags, length);
  }
  return openGivenBlock(block, flags, length);
}

extern "C" LONG bxOpenResourceAsFile(HMODULE module, LPCSTR name, LPCSTR type) {
  HRSRC found = FindResourceA(module, name, type);
  HGLOBAL loaded = found ? LoadResource(module, found) : 0;
  void* data = loaded ? LockResource(loaded) : nullptr;
  DWORD size = found ? SizeofResource(module, found) : 0;
  if (!data || size == 0 || size > 0x7FFFFFFF) {
    if (loaded) FreeResource(loaded);
    return -1;
  }
  LONG handle = bxOpenMemFileEx(data, BXF_MEMPTR, static_cast<LONG>(size));
  if (handle == -1) {
    FreeResource(loaded);
    return -1;
  }
  FindStream(handle)->resource = loaded;
  return handle;
}

extern "C" LONG bxOpenClipboardFile(UINT format, DWORD mode) {
  if (!OpenClipboard(0)) return -1;
  if (mode == 512) {
    BOOL emptied = EmptyClipboard();
    CloseClipboard();
    return emptied ? 1 : -1;
  }
  UINT named = fileNameFormat();
  if (mode == 0 && IsClipboardFormatAvailable(named) && (format == 0 || format == named))
    return openClipboardFileName();
  if (format == CF_BITMAP) format = CF_DIB;
  if (mode == 0 && format == 0) format = firstReadableFormat();

  LONG handle = -1;
  if (format != 0 && mode == 0) {
    HANDLE data = GetClipboardData(format);
    if (data && format != CF_ENHMETAFILE)
      handle = bxOpenMemFileEx(reinterpret_cast<void*>(static_cast<UINT_PTR>(data)), BXF_READ, 0);
  } else if (format != 0) {
    handle = bxOpenMemFileEx(nullptr, mode, 0);
    if (handle != -1) FindStream(handle)->clipboardFormat = format;
  }
  if (handle == -1) {
    CloseClipboard();
    return -1;
  }
  FindStream(handle)->clipboardOpen = true;
  return handle;
}
