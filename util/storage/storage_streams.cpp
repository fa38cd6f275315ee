// Storage and storage-stream handles: stream handles whose buffered file
// reads and writes through a compound file's stream interface.
#include <platform/core.h>
#include <platform/mmio.h>
#include <platform/ole.h>

#include <qndul50/storage.h>
#include <qndul50/streams.h>

#include "storage/storage_record.h"
#include "streams/stream_record.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qndul {
namespace {

constexpr LONG kBufferSize = 32768;

template <class T>
struct ComRef {
  T* p = nullptr;
  ComRef() = default;
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  ~ComRef() { reset(); }
  void reset() {
    if (p) p->Release();
    p = nullptr;
  }
  T** out() {
    reset();
    return &p;
  }
};

// One per storage or storage-stream handle, released when its buffered file
// closes.
struct StorageRecord {
  bxStorageInfo info{};
  LONG handle = -1;
  LONG parent = 0;  // the storage handle a stream was opened through
  LONG openStreams = 0;
  ComRef<IStorage> storage;
  ComRef<IStorage> subStorage;
  ComRef<IStream> stream;
};

// Records of the live storage handles; the runtime is used from one thread.
std::map<LONG, std::unique_ptr<StorageRecord>>& records() {
  static std::map<LONG, std::unique_ptr<StorageRecord>> table;
  return table;
}

StorageRecord* FindRecord(LONG handle) {
  auto it = records().find(handle);
  return it == records().end() ? nullptr : it->second.get();
}

LONG StreamPosition(IStream* stream) {
  LARGE_INTEGER zero{};
  ULARGE_INTEGER at{};
  return SUCCEEDED(stream->Seek(zero, STREAM_SEEK_CUR, &at)) ? static_cast<LONG>(at.QuadPart) : -1;
}

void Release(StorageRecord& record) {
  record.stream.reset();
  record.subStorage.reset();
  record.storage.reset();
  if (StorageRecord* parent = FindRecord(record.parent)) --parent->openStreams;
  records().erase(record.handle);
}

// The buffered file's I/O procedure: a storage stream moves its bytes
// through the stream interface; a storage handle has no bytes.
LRESULT CALLBACK StorageIOProc(LPSTR infoText, UINT message, LPARAM p1, LPARAM p2) {
  auto* info = reinterpret_cast<MMIOINFO*>(infoText);
  auto* record = reinterpret_cast<StorageRecord*>(info->adwInfo[0]);
  IStream* stream = record->stream.p;
  auto fail = [&]() -> LRESULT {
    if (stream) info->lDiskOffset = StreamPosition(stream);
    return -1;
  };
  switch (message) {
    case MMIOM_OPEN:
      info->lDiskOffset = stream ? StreamPosition(stream) : 0;
      return info->lDiskOffset < 0 ? MMIOERR_CANNOTOPEN : 0;
    case MMIOM_CLOSE:
      Release(*record);
      return 0;
    case MMIOM_READ: {
      if (!stream) return 0;
      ULONG read = 0;
      if (FAILED(stream->Read(reinterpret_cast<void*>(p1), static_cast<ULONG>(p2), &read))) return fail();
      info->lDiskOffset += static_cast<LONG>(read);
      return static_cast<LRESULT>(read);
    }
    case MMIOM_WRITE:
    case MMIOM_WRITEFLUSH: {
      ULONG written = 0;
      if (!stream || FAILED(stream->Write(reinterpret_cast<const void*>(p1), static_cast<ULONG>(p2), &written)))
        return fail();
      if (message == MMIOM_WRITEFLUSH && FAILED(stream->Commit(STGC_DEFAULT))) return fail();
      info->lDiskOffset += static_cast<LONG>(written);
      return static_cast<LRESULT>(written);
    }
    case MMIOM_SEEK: {
      if (!stream) return p1 == 0 ? 0 : -1;
      LARGE_INTEGER move{};
      move.QuadPart = static_cast<LONG>(p1);
      ULARGE_INTEGER at{};
      if (FAILED(stream->Seek(move, static_cast<DWORD>(p2), &at)) || at.QuadPart > 0x7FFFFFFF) return fail();
      info->lDiskOffset = static_cast<LONG>(at.QuadPart);
      return info->lDiskOffset;
    }
    case MMIOM_TRUNCATE: {
      ULARGE_INTEGER size{};
      size.QuadPart = static_cast<ULONG>(p1);
      LARGE_INTEGER move{};
      move.QuadPart = static_cast<LONG>(p1);
      if (!stream || FAILED(stream->SetSize(size)) || FAILED(stream->Seek(move, STREAM_SEEK_SET, nullptr))) return fail();
      info->lDiskOffset = static_cast<LONG>(p1);
      return info->lDiskOffset;
    }
    default:
      return -1;
  }
}

// Gives the record a stream handle; -1 (and everything released) on failure.
LONG Publish(std::unique_ptr<StorageRecord> record, DWORD flags) {
  MMIOINFO info{};
  info.pIOProc = StorageIOProc;
  info.cchBuffer = kBufferSize;
  info.adwInfo[0] = reinterpret_cast<DWORD_PTR>(record.get());
  DWORD access = record->stream.p ? (flags & MMIO_RWMODE) : MMIO_READ;
  HMMIO mmio = mmioOpenA(nullptr, &info, access | MMIO_ALLOCBUF);
  if (!mmio) return -1;
  auto stream = std::make_unique<bxFileHandle>();
  stream->mmio = mmio;
  stream->openFlags = flags;
  lstrcpynA(stream->fileName, record->info.fileName, MAX_PATH);
  LONG handle = AddStream(std::move(stream));
  if (handle == -1) {
    record->handle = -1;
    mmioClose(mmio, 0);
    return -1;
  }
  record->handle = handle;
  StorageRecord& kept = *record;
  records()[handle] = std::move(record);
  if (kept.stream.p) kept.info.streamHandle = handle;
  else kept.info.rootHandle = handle;
  return handle;
}

std::vector<WCHAR> Wide(LPCSTR text) {
  int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  std::vector<WCHAR> out(static_cast<size_t>(n > 0 ? n : 1), 0);
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, text, -1, out.data(), n);
  return out;
}

std::string Ansi(const WCHAR* text) {
  int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n : 1), '\0');
  if (n > 0) WideCharToMultiByte(CP_ACP, 0, text, -1, out.data(), n, nullptr, nullptr);
  out.resize(out.size() - 1);
  return out;
}

LONG StatusOf(HRESULT hr) {
  return hr == E_OUTOFMEMORY || hr == STG_E_INSUFFICIENTMEMORY ? BXSTG_NOMEMORY : static_cast<LONG>(hr);
}

// The compound file's own mode: deny-write unless the caller asked for
// exclusive use, never the create flag.
DWORD FileMode(DWORD mode) {
  if (mode == 0) return STGM_SHARE_DENY_WRITE;
  DWORD share = (mode & 0x70) == STGM_SHARE_EXCLUSIVE ? STGM_SHARE_EXCLUSIVE : STGM_SHARE_DENY_WRITE;
  return (mode & ~(0x70 | STGM_CREATE)) | share;
}

DWORD StreamMode(DWORD mode) { return mode == 0 ? STGM_SHARE_EXCLUSIVE : mode; }

// Opens or creates the compound file by name into `record`; `created` tells
// which. A file that exists but is not a compound file is refused.
HRESULT OpenByName(LPCSTR fileName, DWORD mode, StorageRecord& record, bool& created) {
  created = false;
  if (fileName) {
    std::vector<WCHAR> name = Wide(fileName);
    HRESULT test = StgIsStorageFile(name.data());
    if (test == S_OK) return StgOpenStorage(name.data(), nullptr, FileMode(mode), nullptr, 0, record.storage.out());
    if (test == S_FALSE) return STG_E_FILEALREADYEXISTS;
  }
  DWORD createMode = (FileMode(mode) & ~0x70 & ~3u) | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE;
  std::vector<WCHAR> name = fileName ? Wide(fileName) : std::vector<WCHAR>{};
  HRESULT hr = StgCreateDocfile(fileName ? name.data() : nullptr, createMode, 0, record.storage.out());
  created = SUCCEEDED(hr);
  return hr;
}

void FillNames(StorageRecord& record, LPCSTR fileName) {
  if (fileName) {
    lstrcpynA(record.info.fileName, fileName, MAX_PATH);
    return;
  }
  STATSTG stat{};
  if (SUCCEEDED(record.storage.p->Stat(&stat, STATFLAG_DEFAULT))) {
    lstrcpynA(record.info.fileName, Ansi(stat.pwcsName).c_str(), MAX_PATH);
    CoTaskMemFree(stat.pwcsName);
  }
}

bool SameRecord(const bxStorageInfo& a, const bxStorageInfo& b) {
  return a.status == b.status && a.rootHandle == b.rootHandle && a.storage == b.storage &&
         a.streamHandle == b.streamHandle && a.stream == b.stream && std::strcmp(a.fileName, b.fileName) == 0 &&
         std::strcmp(a.streamName, b.streamName) == 0;
}

LONG OpenStreamIn(StorageRecord& record, LPCSTR streamName, DWORD mode, bool create, bool byName) {
  std::string name = streamName;
  IStorage* in = record.storage.p;
  size_t slash = name.find('\\');
  if (byName && slash != std::string::npos) {
    std::vector<WCHAR> sub = Wide(name.substr(0, slash).c_str());
    HRESULT hr = create ? in->CreateStorage(sub.data(), mode, 0, 0, record.subStorage.out())
                        : in->OpenStorage(sub.data(), nullptr, mode & ~STGM_CREATE, nullptr, 0, record.subStorage.out());
    if (FAILED(hr) && create && hr == STG_E_FILEALREADYEXISTS)
      hr = in->OpenStorage(sub.data(), nullptr, mode & ~STGM_CREATE, nullptr, 0, record.subStorage.out());
    if (FAILED(hr)) return StatusOf(hr);
    in = record.subStorage.p;
    name = name.substr(slash + 1);
  }
  std::vector<WCHAR> wide = Wide(name.c_str());
  HRESULT hr = create ? in->CreateStream(wide.data(), mode, 0, 0, record.stream.out())
                      : in->OpenStream(wide.data(), nullptr, mode, 0, record.stream.out());
  return FAILED(hr) ? StatusOf(hr) : 0;
}

}  // namespace

bool StorageHandleBusy(LONG handle) {
  StorageRecord* record = FindRecord(handle);
  return record && record->openStreams > 0;
}

const char* StorageStreamName(LONG handle) {
  StorageRecord* record = FindRecord(handle);
  return record && record->stream.p ? record->info.streamName : nullptr;
}

}  // namespace qndul

using namespace qndul;

extern "C" LONG bxOpenStorage(LPCSTR fileName, DWORD mode, bxStorageInfo* info) {
  if (info) info->status = 0;
  auto record = std::make_unique<StorageRecord>();
  bool created = false;
  if (HRESULT hr = OpenByName(fileName, mode, *record, created); FAILED(hr)) {
    if (info) info->status = StatusOf(hr);
    return -1;
  }
  FillNames(*record, fileName);
  record->info.storage = record->storage.p;
  StorageRecord* kept = record.get();
  LONG handle = Publish(std::move(record), mode);
  if (handle == -1) {
    if (info) info->status = BXSTG_NOMEMORY;
    return -1;
  }
  if (info) *info = kept->info;
  return handle;
}

extern "C" LONG bxOpenStream(LPCSTR fileName, LPCSTR streamName, DWORD mode, bxStorageInfo* info) {
  if (!info) return -1;
  if (fileName || !streamName) info->status = 0;
  if (!streamName) {
    info->status = BXSTG_NOSTREAMNAME;
    return -1;
  }
  auto record = std::make_unique<StorageRecord>();
  DWORD streamMode = StreamMode(mode);
  bool created = false;
  if (fileName) {
    if (HRESULT hr = OpenByName(fileName, mode, *record, created); FAILED(hr)) {
      info->status = StatusOf(hr);
      return -1;
    }
    if (created) streamMode |= STGM_CREATE | STGM_SHARE_EXCLUSIVE | ((streamMode & 3) != STGM_READ ? 0 : STGM_READWRITE);
    FillNames(*record, fileName);
  } else {
    StorageRecord* storage = FindRecord(info->rootHandle);
    if (!storage || info->streamHandle != 0 || !SameRecord(*info, storage->info)) {
      info->status = BXSTG_NOTSTORAGE;
      return -1;
    }
    record->info = storage->info;
    record->parent = storage->handle;
    storage->storage.p->AddRef();
    record->storage.p = storage->storage.p;
  }
  bool create = created || (streamMode & STGM_CREATE);
  if (LONG status = OpenStreamIn(*record, streamName, streamMode, create, fileName != nullptr); status != 0) {
    info->status = status;
    return -1;
  }
  lstrcpynA(record->info.streamName, streamName, MAX_PATH);
  record->info.storage = record->storage.p;
  record->info.stream = record->stream.p;
  StorageRecord* kept = record.get();
  LONG parent = record->parent;
  LONG handle = Publish(std::move(record), streamMode);
  if (handle == -1) {
    info->status = BXSTG_NOMEMORY;
    return -1;
  }
  if (StorageRecord* storage = FindRecord(parent)) ++storage->openStreams;
  *info = kept->info;
  return handle;
}

extern "C" LONG bxOpenStreamFromHandle(LONG handle, LPCSTR streamName) {
  if (!streamName) return -1;
  if (StorageRecord* record = FindRecord(handle)) {
    if (record->stream.p) return -1;
    bxStorageInfo info = record->info;
    return bxOpenStream(nullptr, streamName, 0, &info);
  }
  bxFileHandle* stream = FindStream(handle);
  if (!stream || stream->memory || !stream->fileName[0]) return -1;
  bxStorageInfo info{};
  return bxOpenStream(stream->fileName, streamName, 0, &info);
}

extern "C" BOOL bxIsStorage(LPCSTR fileName) {
  if (!fileName) return -1;
  std::vector<WCHAR> name = Wide(fileName);
  return StgIsStorageFile(name.data()) == S_OK ? TRUE : FALSE;
}

extern "C" BOOL bxGetStorageInfo(LONG handle, bxStorageInfo* info) {
  StorageRecord* record = FindRecord(handle);
  if (!record || !FindStream(handle)) return 0;
  if (info) *info = record->info;
  return 1;
}
