// URLDownloadToFile: the whole document into a temporary file beside the
// target, which replaces the target only once everything has arrived.
#include "internal/host_path.h"

#include <platform/files.h>
#include <platform/inet.h>
#include <platform/paths.h>

#include <string>
#include <vector>

namespace {

// Deletes the temporary file unless it was moved into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string name) : name_(std::move(name)) {}
  ~TemporaryFile() {
    if (!name_.empty()) DeleteFileA(name_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& name() const { return name_; }
  void keep() { name_.clear(); }

 private:
  std::string name_;
};

struct InternetHandle {
  HINTERNET value;
  ~InternetHandle() {
    if (value) InternetCloseHandle(value);
  }
};

HRESULT Copy(HINTERNET request, HANDLE file) {
  std::vector<char> block(64 * 1024);
  for (;;) {
    DWORD got = 0;
    if (!InternetReadFile(request, block.data(), static_cast<DWORD>(block.size()), &got)) return INET_E_DOWNLOAD_FAILURE;
    if (got == 0) return S_OK;
    DWORD written = 0;
    if (!WriteFile(file, block.data(), got, &written, nullptr) || written != got) return E_FAIL;
  }
}

}  // namespace

extern "C" HRESULT URLDownloadToFileA(LPVOID, LPCSTR url, LPCSTR fileName, DWORD, LPVOID callback) {
  if (!url || !fileName || !*fileName) return E_INVALIDARG;
  if (callback) return E_NOTIMPL;
  std::string target = platform::FullWindowsPath(fileName);
  if (target.empty()) return E_INVALIDARG;
  std::string folder = target.substr(0, platform::FileNameOffset(target));
  char temporary[MAX_PATH];
  if (!GetTempFileNameA(folder.c_str(), "dl", 0, temporary)) return E_FAIL;
  TemporaryFile part(temporary);

  InternetHandle session{InternetOpenA("Mozilla/4.0 (compatible)", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)};
  if (!session.value) return E_FAIL;
  InternetHandle request{InternetOpenUrlA(session.value, url, nullptr, 0, INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0)};
  if (!request.value) return INET_E_CANNOT_CONNECT;
  DWORD status = 0;
  DWORD size = sizeof status;
  if (!HttpQueryInfoA(request.value, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr)) return E_FAIL;
  if (status == HTTP_STATUS_NOT_FOUND) return INET_E_RESOURCE_NOT_FOUND;
  if (status >= 400) return INET_E_DOWNLOAD_FAILURE;

  HANDLE file = CreateFileA(part.name().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
  if (file == INVALID_HANDLE_VALUE) return E_FAIL;
  HRESULT result = Copy(request.value, file);
  if (!CloseHandle(file) && result == S_OK) result = E_FAIL;
  if (result != S_OK) return result;
  if (!MoveFileExA(part.name().c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) return E_FAIL;
  part.keep();
  return S_OK;
}
