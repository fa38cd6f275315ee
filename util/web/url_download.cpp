// bxDownloadUrl: the document goes to a temporary file beside the target
// and replaces it only when all of it has arrived with a success status.
#include <platform/files.h>
#include <platform/paths.h>
#include <qndul50/web.h>

#include <string>
#include <vector>

namespace {

constexpr DWORD kBlock = 1024;
constexpr char kAgent[] = "Mozilla/2.0 (compatible; MSIE 3.01; Windows 95)";

struct InternetHandle {
  HINTERNET value;
  ~InternetHandle() {
    if (value) InternetCloseHandle(value);
  }
};

class PartFile {
 public:
  explicit PartFile(const std::string& target) {
    std::string folder = target.substr(0, target.find_last_of("\\/:") + 1);
    if (folder.empty()) folder = ".";
    char name[MAX_PATH];
    if (GetTempFileNameA(folder.c_str(), "dl", 0, name)) name_ = name;
  }
  ~PartFile() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    if (!name_.empty()) DeleteFileA(name_.c_str());
  }
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  bool open() {
    if (name_.empty()) return false;
    file_ = CreateFileA(name_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
    return file_ != INVALID_HANDLE_VALUE;
  }
  bool write(const char* data, DWORD size) {
    DWORD written = 0;
    return WriteFile(file_, data, size, &written, nullptr) && written == size;
  }
  // Closes the file and puts it in the target's place.
  bool commit(const std::string& target) {
    bool closed = CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
    if (!closed || !MoveFileExA(name_.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) return false;
    name_.clear();
    return true;
  }

 private:
  std::string name_;
  HANDLE file_ = INVALID_HANDLE_VALUE;
};

}  // namespace

extern "C" int bxDownloadUrl(LPCSTR url, LPCSTR fileName, bxDownloadProgress callback, LONG_PTR value, LONG start,
                             LONG step, LPVOID data) {
  if (!url || !fileName || !*fileName) return 0;
  LONG position = start;
  auto proceed = [&] { return !callback || callback(value, position, data); };
  if (!proceed()) return -1;

  InternetHandle session{InternetOpenA(kAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)};
  if (!session.value) return 0;
  InternetHandle request{InternetOpenUrlA(session.value, url, "Accept: */*\r\n", 0xFFFFFFFFu,
                                          INTERNET_FLAG_TRANSFER_BINARY | INTERNET_FLAG_EXISTING_CONNECT |
                                              INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_COOKIES,
                                          0)};
  if (!request.value) return 0;
  // An error page is not the document.
  DWORD status = 0;
  DWORD size = sizeof status;
  if (!HttpQueryInfoA(request.value, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr) ||
      status >= 400)
    return 0;

  position += 10 * step;
  if (!proceed()) return -1;

  std::string target(fileName);
  PartFile part(target);
  if (!part.open()) return 0;
  std::vector<char> block(kBlock);
  // Read until the document's end: a short block is not the end.
  for (;;) {
    DWORD got = 0;
    if (!InternetReadFile(request.value, block.data(), kBlock, &got)) return 0;
    if (got == 0) break;
    if (!part.write(block.data(), got)) return 0;
    position += step;
    if (!proceed()) return -1;
  }
  return part.commit(target) ? 1 : 0;
}
