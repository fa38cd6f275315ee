// Opening and creating compound files by name, the task allocator and the
// interface ids.
#include <platform/core.h>
#include <platform/ole.h>

#include "internal/host_path.h"
#include "ole/document.h"

#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IStorage = {0x0000000B, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IStream = {0x0000000C, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IEnumSTATSTG = {0x0000000D, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_ISequentialStream = {0x0C733A30, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};
const GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
const CLSID CLSID_Picture_Metafile = {0x00000315, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const CLSID CLSID_Picture_Dib = {0x00000316, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const CLSID CLSID_Picture_EnhMetafile = {0x00000319, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
}

namespace platform::ole {
namespace {

std::u16string WideText(const WCHAR* text) {
  std::u16string out;
  for (; text && *text; ++text) out.push_back(static_cast<char16_t>(*text));
  return out;
}

// The host path of a wide Windows-form name; "" when it maps to nothing.
std::string HostPathOf(const WCHAR* name) {
  int n = WideCharToMultiByte(CP_ACP, 0, name, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return {};
  std::string ansi(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, name, -1, ansi.data(), n, nullptr, nullptr);
  ansi.resize(static_cast<size_t>(n - 1));
  return HostPath(ansi);
}

std::u16string WideOf(const std::string& ansi) {
  int n = MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, nullptr, 0);
  std::u16string out(static_cast<size_t>(n > 0 ? n : 1), u'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, reinterpret_cast<WCHAR*>(out.data()), n);
  out.resize(out.size() - 1);
  return out;
}

HRESULT Publish(std::shared_ptr<Document> document, DWORD mode, IStorage** storage) {
  Node& root = document->file->root();
  *storage = NewStorage(std::move(document), root, mode, true);
  return S_OK;
}

}  // namespace
}  // namespace platform::ole

using namespace platform::ole;

extern "C" LPVOID CoTaskMemAlloc(SIZE_T size) {
  return std::malloc(size ? size : 1);
}

extern "C" void CoTaskMemFree(LPVOID block) {
  std::free(block);
}

extern "C" HRESULT StgIsStorageFile(LPCOLESTR name) {
  if (!name) return STG_E_INVALIDNAME;
  std::string path = HostPathOf(name);
  if (path.empty()) return STG_E_PATHNOTFOUND;
  std::unique_ptr<Backing> backing = OpenFileBacking(path);
  if (!backing) return STG_E_FILENOTFOUND;
  uint8_t bytes[kHeaderSize];
  Header header;
  size_t got = backing->readAt(0, bytes);
  return ParseHeader(std::span(bytes, got), header) == HeaderCheck::NotCompound ? S_FALSE : S_OK;
}

extern "C" HRESULT StgOpenStorage(LPCOLESTR name, IStorage*, DWORD mode, SNB, DWORD, IStorage** storage) {
  if (!storage) return STG_E_INVALIDPOINTER;
  *storage = nullptr;
  if (!name) return STG_E_INVALIDNAME;
  if (!ValidMode(mode)) return STG_E_INVALIDFLAG;
  std::string path = HostPathOf(name);
  if (path.empty()) return STG_E_PATHNOTFOUND;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return STG_E_FILENOTFOUND;
  if (WantsWrite(mode) && ::access(path.c_str(), W_OK) != 0) return STG_E_ACCESSDENIED;
  std::unique_ptr<Backing> backing = OpenFileBacking(path);
  if (!backing) return STG_E_ACCESSDENIED;
  auto document = std::make_shared<Document>();
  if (HRESULT hr = CompoundFile::Load(std::move(backing), document->file); FAILED(hr)) return hr;
  document->hostPath = path;
  document->name = WideText(name);
  document->writable = WantsWrite(mode);
  document->deleteOnRelease = (mode & STGM_DELETEONRELEASE) != 0;
  return Publish(std::move(document), mode, storage);
}

extern "C" HRESULT StgCreateDocfile(LPCOLESTR name, DWORD mode, DWORD, IStorage** storage) {
  if (!storage) return STG_E_INVALIDPOINTER;
  *storage = nullptr;
  if (!ValidMode(mode) || !WantsWrite(mode)) return STG_E_INVALIDFLAG;
  auto document = std::make_shared<Document>();
  document->file = std::make_unique<CompoundFile>();
  document->writable = true;
  if (name) {
    document->hostPath = HostPathOf(name);
    if (document->hostPath.empty()) return STG_E_PATHNOTFOUND;
    document->name = WideText(name);
    struct stat st {};
    if (::stat(document->hostPath.c_str(), &st) == 0) {
      if (!(mode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
      if (!S_ISREG(st.st_mode)) return STG_E_ACCESSDENIED;
    }
    document->deleteOnRelease = (mode & STGM_DELETEONRELEASE) != 0;
  } else {
    // A temporary compound file, gone when the root storage is released.
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "stgXXXXXX").string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return STG_E_ACCESSDENIED;
    ::close(fd);
    document->hostPath = pattern;
    document->name = WideOf(platform::WindowsPath(pattern));
    document->deleteOnRelease = true;
  }
  // The file exists, as a valid empty compound file, from the start.
  document->file->touch();
  if (HRESULT hr = document->file->save(document->hostPath); FAILED(hr)) {
    if (!name) ::unlink(document->hostPath.c_str());
    return hr == STG_E_CANTSAVE ? STG_E_PATHNOTFOUND : hr;
  }
  return Publish(std::move(document), mode, storage);
}
