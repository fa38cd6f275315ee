/*
 * Turns a list file into upload items, line by line, and sums their sizes. A line that fails a
 * check sets the missing flag and is left out, while later lines are still read; the read itself
 * fails if the list cannot be opened. Items and total are added to what the caller's list already
 * holds.
 */
#include "upload/upload_list.h"

#include "internal/host_path.h"

#include <sys/stat.h>

#include <fstream>
#include <string>

namespace {

// The sub-folder is entered on the server as it is: it must be one name
// that leads nowhere else.
bool PlainFolderName(const CString& name) {
  return !name.IsEmpty() && name != "." && name != ".." && name.Find('/') < 0 && name.Find('\\') < 0;
}

}  // namespace

bool qndUploadItemFromLine(const CString& line, qndFtpUploadItem& item) {
  int semicolon = line.Find(';');
  item.sourcePath = semicolon < 0 ? line : line.Left(semicolon);
  item.subdirectory = semicolon < 0 ? CString() : line.Mid(semicolon + 1);
  // A bare semicolon is refused: "a.txt;" gives an empty folder name, while "a.txt" skips this
  // check.
  if (semicolon >= 0 && !PlainFolderName(item.subdirectory)) return false;
  std::string path(static_cast<LPCSTR>(item.sourcePath));
  item.serverName = path.c_str() + platform::FileNameOffset(path);
  if (item.serverName.IsEmpty()) return false;
  std::string host = platform::HostPath(path);
  struct stat info;
  if (host.empty() || stat(host.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  // stat can succeed on a file this process may not read, so it is opened once as well.
  if (std::ifstream probe(host, std::ios::binary); !probe) return false;
  item.size = static_cast<uint32_t>(info.st_size);
  return true;
}

bool qndReadUploadList(LPCSTR listPath, qndFtpUploadList& list) {
  std::string host = listPath ? platform::HostPath(listPath) : std::string();
  std::ifstream in(host, std::ios::binary);
  if (host.empty() || !in) return false;
  for (std::string line; std::getline(in, line);) {
    // Binary mode and getline leave the CR of a CR LF ending in place.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    qndFtpUploadItem item;
    if (!qndUploadItemFromLine(CString(line.c_str()), item)) {
      list.missing = true;
      continue;
    }
    list.total += item.size;
    list.items.push_back(std::move(item));
  }
  return true;
}
