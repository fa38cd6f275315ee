// Lock bytes over global memory, compound files kept in lock bytes, and
// object loading without object servers.
#include <platform/memory.h>
#include <platform/ole.h>

#include "ole/document.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

extern "C" {
// Provides lock bytes over a global memory block and keeps compound files in lock bytes of
// whatever kind the caller brings. Such a document works through a scratch file: a save writes
// there first, and CopyToLockBytes() then replaces the contents of the lock bytes. Opening reads
// the contents into memory at once, and the loaded file is served from that copy until a save
// moves it to the scratch file.
const IID IID_ILockBytes = {0x0000000A, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
}

namespace platform::ole {
namespace {

// The creator holds the first reference, and the object destroys itself with the last. A resize
// may change the memory handle, so the block is locked only for the length of one copy and no
// pointer into it is kept.
class GlobalLockBytes final : public ILockBytes {
 public:
  GlobalLockBytes(HGLOBAL global, bool deleteOnRelease) : global_(global), deleteOnRelease_(deleteOnRelease) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (!(iid == IID_IUnknown) && !(iid == IID_ILockBytes)) return E_NOINTERFACE;
    *object = static_cast<ILockBytes*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    // The new count is kept in a local because refs_ no longer exists after the delete.
    const ULONG left = --refs_;
    if (left == 0) {
      if (deleteOnRelease_) GlobalFree(global_);
      delete this;
    }
    return left;
  }

  HRESULT ReadAt(ULARGE_INTEGER offset, void* buffer, ULONG count, ULONG* read) override {
    if (read != nullptr) *read = 0;
    if (buffer == nullptr) return STG_E_INVALIDPOINTER;
    const uint64_t size = GlobalSize(global_);
    if (offset.QuadPart >= size) return S_OK;
    // A read across the end is cut short: with 100 bytes, offset 90 and a count of 20, 10 are
    // copied. The test above keeps the subtraction from wrapping.
    const auto n = static_cast<ULONG>(std::min<uint64_t>(count, size - offset.QuadPart));
    const auto* base = static_cast<const uint8_t*>(GlobalLock(global_));
    if (base == nullptr) return STG_E_READFAULT;
    std::memcpy(buffer, base + offset.QuadPart, n);
    GlobalUnlock(global_);
    if (read != nullptr) *read = n;
    return S_OK;
  }

  HRESULT WriteAt(ULARGE_INTEGER offset, const void* buffer, ULONG count, ULONG* written) override {
    if (written != nullptr) *written = 0;
    if (buffer == nullptr) return STG_E_INVALIDPOINTER;
    const uint64_t end = offset.QuadPart + count;
    // Growing comes before locking, since SetSize() may replace the handle and the pointer must
    // belong to the final block.
    if (end > GlobalSize(global_)) {
      ULARGE_INTEGER size{};
      size.QuadPart = end;
      if (HRESULT hr = SetSize(size); FAILED(hr)) return hr;
    }
    auto* base = static_cast<uint8_t*>(GlobalLock(global_));
    if (base == nullptr) return STG_E_WRITEFAULT;
    std::memcpy(base + offset.QuadPart, buffer, count);
    GlobalUnlock(global_);
    if (written != nullptr) *written = count;
    return S_OK;
  }

  HRESULT Flush() override { return S_OK; }

  HRESULT SetSize(ULARGE_INTEGER size) override {
    if (size.QuadPart > kMaxStreamSize) return STG_E_MEDIUMFULL;
    if (size.QuadPart == GlobalSize(global_)) return S_OK;
    HGLOBAL grown = GlobalReAlloc(global_, static_cast<SIZE_T>(size.QuadPart), GMEM_MOVEABLE);
    // global_ changes only after success, so a failed resize keeps the old handle.
    if (grown == 0) return STG_E_MEDIUMFULL;
    global_ = grown;
    return S_OK;
  }

  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }

  HRESULT Stat(STATSTG* stat, DWORD) override {
    if (stat == nullptr) return STG_E_INVALIDPOINTER;
    *stat = STATSTG{};
    stat->type = STGTY_LOCKBYTES;
    stat->cbSize.QuadPart = GlobalSize(global_);
    return S_OK;
  }

  // The object goes on using this handle, and a later resize may replace it.
  HGLOBAL global() const { return global_; }

 private:
  // Private, so that the object ends through Release() and cannot live on the stack.
  ~GlobalLockBytes() = default;

  std::atomic<ULONG> refs_{1};
  HGLOBAL global_;
  bool deleteOnRelease_;
};

// A scratch file that the compound file is saved to before its bytes go to the lock bytes.
std::string ScratchFile() {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "stgXXXXXX").string();
  // Creating the file reserves its name, so the path alone is kept. An empty result reports
  // failure.
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return {};
  ::close(fd);
  return pattern;
}

// Holds the bytes read out of lock bytes.
class MemoryBacking final : public Backing {
 public:
  explicit MemoryBacking(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  uint64_t size() const override { return bytes_.size(); }
  size_t readAt(uint64_t offset, std::span<uint8_t> out) const override {
    // Reading at or past the end gives 0 bytes, and the subtraction below cannot wrap.
    if (offset >= bytes_.size()) return 0;
    const size_t n = std::min<uint64_t>(out.size(), bytes_.size() - offset);
    std::memcpy(out.data(), bytes_.data() + offset, n);
    return n;
  }

 private:
  std::vector<uint8_t> bytes_;
};

// Completes a document that already has its file: adds the scratch file and the lock bytes, then
// wraps the root in a storage. A failure to get a scratch file returns before the lock bytes gain
// a reference.
HRESULT Attach(std::shared_ptr<Document> document, ILockBytes* lockBytes, DWORD mode, IStorage** storage) {
  document->hostPath = ScratchFile();
  if (document->hostPath.empty()) return STG_E_INSUFFICIENTMEMORY;
  document->deleteOnRelease = true;
  document->lockBytes = lockBytes;
  // Document::close() gives this reference back.
  lockBytes->AddRef();
  // The root is fetched before the document pointer is moved away.
  Node& root = document->file->root();
  *storage = NewStorage(std::move(document), root, mode, true);
  return S_OK;
}

}  // namespace

// The whole file is read before the target is touched, so a read error leaves the old contents in
// place.
HRESULT CopyToLockBytes(const std::string& hostPath, ILockBytes* target) {
  const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return STG_E_WRITEFAULT;
  std::vector<uint8_t> bytes;
  uint8_t chunk[1 << 14];
  ssize_t n = 0;
  while ((n = ::read(fd, chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  ::close(fd);
  if (n < 0) return STG_E_READFAULT;
  ULARGE_INTEGER size{};
  size.QuadPart = bytes.size();
  // Setting the size first removes the tail of longer old contents.
  if (HRESULT hr = target->SetSize(size); FAILED(hr)) return hr;
  ULONG written = 0;
  return target->WriteAt(ULARGE_INTEGER{}, bytes.data(), static_cast<ULONG>(bytes.size()), &written);
}

}  // namespace platform::ole

using namespace platform::ole;

extern "C" HRESULT CreateILockBytesOnHGlobal(HGLOBAL global, BOOL deleteOnRelease, ILockBytes** lockBytes) {
  if (lockBytes == nullptr) return E_INVALIDARG;
  *lockBytes = nullptr;
  // Without a block from the caller an empty one is made, which grows as it is written.
  if (global == 0) {
    global = GlobalAlloc(GMEM_MOVEABLE, 0);
    if (global == 0) return E_OUTOFMEMORY;
  }
  *lockBytes = new GlobalLockBytes(global, deleteOnRelease != FALSE);
  return S_OK;
}

extern "C" HRESULT GetHGlobalFromILockBytes(ILockBytes* lockBytes, HGLOBAL* global) {
  if (global == nullptr) return E_INVALIDARG;
  *global = 0;
  // Only this class has a handle to give. Null or another implementation fails the cast and is
  // refused.
  auto* own = dynamic_cast<GlobalLockBytes*>(lockBytes);
  if (own == nullptr) return E_INVALIDARG;
  *global = own->global();
  return S_OK;
}

extern "C" HRESULT StgCreateDocfileOnILockBytes(ILockBytes* lockBytes, DWORD mode, DWORD, IStorage** storage) {
  if (storage == nullptr) return STG_E_INVALIDPOINTER;
  *storage = nullptr;
  if (lockBytes == nullptr) return STG_E_INVALIDPOINTER;
  // Creation has to write the new file, so a read-only mode is refused.
  if (!ValidMode(mode) || !WantsWrite(mode)) return STG_E_INVALIDFLAG;
  auto document = std::make_shared<Document>();
  document->file = std::make_unique<CompoundFile>();
  document->writable = true;
  document->file->touch();
  // The document is copied here and not moved, because the flush below still needs it.
  if (HRESULT hr = Attach(document, lockBytes, mode, storage); FAILED(hr)) return hr;
  // The lock bytes hold a valid empty compound file from the start.
  if (HRESULT hr = document->flush(); FAILED(hr)) {
    (*storage)->Release();
    *storage = nullptr;
    return hr;
  }
  return S_OK;
}

extern "C" HRESULT StgOpenStorageOnILockBytes(ILockBytes* lockBytes, IStorage*, DWORD mode, SNB, DWORD,
                                              IStorage** storage) {
  if (storage == nullptr) return STG_E_INVALIDPOINTER;
  *storage = nullptr;
  if (lockBytes == nullptr) return STG_E_INVALIDPOINTER;
  if (!ValidMode(mode)) return STG_E_INVALIDFLAG;
  STATSTG stat{};
  // No name is asked for, so there is none to free.
  if (HRESULT hr = lockBytes->Stat(&stat, STATFLAG_NONAME); FAILED(hr)) return hr;
  // The limit is tested before the allocation, whose size it bounds.
  if (stat.cbSize.QuadPart > kMaxStreamSize) return STG_E_DOCFILECORRUPT;
  std::vector<uint8_t> bytes(static_cast<size_t>(stat.cbSize.QuadPart));
  ULONG read = 0;
  if (HRESULT hr = lockBytes->ReadAt(ULARGE_INTEGER{}, bytes.data(), static_cast<ULONG>(bytes.size()), &read);
      FAILED(hr))
    return hr;
  // ReadAt() may deliver less than the stated size; the zeros left behind it are not file data.
  bytes.resize(read);
  auto document = std::make_shared<Document>();
  // Loading comes before Attach(), so bad contents fail without a scratch file or a reference on
  // the lock bytes.
  if (HRESULT hr = CompoundFile::Load(std::make_unique<MemoryBacking>(std::move(bytes)), document->file); FAILED(hr))
    return hr;
  // Without write access flush() returns before saving, and the lock bytes keep their contents.
  document->writable = WantsWrite(mode);
  return Attach(std::move(document), lockBytes, mode, storage);
}

// No object is ever created: once the pointers pass their checks, the answer is that the class is
// not registered.
extern "C" HRESULT OleLoad(IStorage* storage, REFIID, void*, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (storage == nullptr) return E_INVALIDARG;
  return REGDB_E_CLASSNOTREG;
}
