// The FTP calls of the Internet functions, over one FtpSession per connection.
#include "inet/internet_handles.h"
#include "internal/host_path.h"

#include <platform/inet.h>

#include <fnmatch.h>

#include <algorithm>
#include <cstring>
#include <ctime>

namespace platform::inet {
namespace {

thread_local std::string lastResponse;

FtpSession* SessionOf(HINTERNET handle) {
  FtpConnection* connection = Find<FtpConnection>(handle);
  return connection ? connection->session.get() : nullptr;
}

// Runs one operation and keeps the server's reply for the thread.
template <class Operation>
BOOL Run(HINTERNET handle, Operation operation) {
  FtpSession* session = SessionOf(handle);
  if (!session) return FALSE;
  bool done = operation(*session);
  // Copied before the result is looked at, so the text of a refusal reaches
  // InternetGetLastResponseInfoA too.
  SetLastResponse(session->lastResponse());
  return done ? TRUE : FALSE;
}

// Null and empty text are both refused, with the last error set here, so callers just return
// FALSE.
bool Given(LPCSTR text) {
  if (text && *text) return true;
  SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

FILETIME FileTimeOf(int64_t seconds) {
  // FILETIME counts 100-nanosecond ticks from 1601, and 11644473600 seconds lie between 1601 and
  // 1970. Second 1 gives 116444736010000000 ticks; 0, the value of an entry without a time, gives
  // an all-zero FILETIME.
  uint64_t ticks = seconds > 0 ? static_cast<uint64_t>(seconds + 11644473600LL) * 10000000ULL : 0;
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

void Fill(const FtpListEntry& entry, WIN32_FIND_DATAA& data) {
  data = {};
  data.dwFileAttributes = entry.directory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
  data.ftLastWriteTime = FileTimeOf(entry.modified);
  data.ftCreationTime = data.ftLastWriteTime;
  data.ftLastAccessTime = data.ftLastWriteTime;
  data.nFileSizeHigh = static_cast<DWORD>(entry.size >> 32);
  data.nFileSizeLow = static_cast<DWORD>(entry.size);
  // At most MAX_PATH - 1 bytes are copied; the last byte, zeroed above, ends a name that fills the
  // rest.
  std::strncpy(data.cFileName, entry.name.c_str(), MAX_PATH - 1);
}

}  // namespace

void SetLastResponse(const std::string& text) { lastResponse = text; }

}  // namespace platform::inet

using namespace platform::inet;

extern "C" BOOL FtpSetCurrentDirectoryA(HINTERNET connection, LPCSTR directory) {
  if (!Given(directory)) return FALSE;
  return Run(connection, [&](FtpSession& session) { return session.setDirectory(directory); });
}

// Answered from the stored directory without asking the server, so the thread's last response
// stays as it was.
extern "C" BOOL FtpGetCurrentDirectoryA(HINTERNET connection, LPSTR directory, LPDWORD length) {
  FtpSession* session = SessionOf(connection);
  if (!session) return FALSE;
  if (!directory || !length) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string& current = session->directory();
  // On input the length counts the whole buffer, on success the text without its terminator. For
  // "/pub" a length of 4 fails and becomes 5; a length of 5 succeeds and becomes 4.
  if (*length <= current.size()) {
    *length = static_cast<DWORD>(current.size() + 1);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(directory, current.c_str(), current.size() + 1);
  *length = static_cast<DWORD>(current.size());
  return TRUE;
}

extern "C" BOOL FtpCreateDirectoryA(HINTERNET connection, LPCSTR directory) {
  if (!Given(directory)) return FALSE;
  return Run(connection, [&](FtpSession& session) { return session.pathCommand("MKD", directory); });
}

extern "C" BOOL FtpRemoveDirectoryA(HINTERNET connection, LPCSTR directory) {
  if (!Given(directory)) return FALSE;
  return Run(connection, [&](FtpSession& session) { return session.pathCommand("RMD", directory); });
}

extern "C" BOOL FtpDeleteFileA(HINTERNET connection, LPCSTR fileName) {
  if (!Given(fileName)) return FALSE;
  return Run(connection, [&](FtpSession& session) { return session.pathCommand("DELE", fileName); });
}

extern "C" BOOL FtpRenameFileA(HINTERNET connection, LPCSTR existing, LPCSTR newName) {
  if (!Given(existing) || !Given(newName)) return FALSE;
  return Run(connection, [&](FtpSession& session) { return session.rename(existing, newName); });
}

extern "C" BOOL FtpPutFileA(HINTERNET connection, LPCSTR localFile, LPCSTR newRemoteFile, DWORD flags, DWORD_PTR) {
  if (!Given(localFile) || !Given(newRemoteFile)) return FALSE;
  // The low two bits carry the transfer type. ASCII is refused because put() sends the file's
  // bytes unconverted.
  if ((flags & 3) == FTP_TRANSFER_TYPE_ASCII) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string hostPath = platform::HostPath(localFile);
  if (hostPath.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  return Run(connection, [&](FtpSession& session) { return session.put(hostPath, newRemoteFile); });
}

extern "C" BOOL FtpCommandA(HINTERNET connection, BOOL expectResponse, DWORD, LPCSTR command, DWORD_PTR,
                            HINTERNET* ftpCommand) {
  // Cleared before any check, so the caller finds 0 on each path out.
  if (ftpCommand) *ftpCommand = 0;
  if (!Given(command)) return FALSE;
  if (expectResponse) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return Run(connection, [&](FtpSession& session) { return session.rawCommand(command); });
}

// The whole listing is fetched here and filtered locally; the matches go into a find object, and
// InternetFindNextFileA reads them from there without asking the server.
extern "C" HINTERNET FtpFindFirstFileA(HINTERNET connection, LPCSTR searchFile, LPWIN32_FIND_DATAA findData, DWORD,
                                       DWORD_PTR) {
  FtpSession* session = SessionOf(connection);
  if (!session) return 0;
  std::string pattern = searchFile ? searchFile : "";
  std::string directory;
  size_t slash = pattern.rfind('/');
  if (slash != std::string::npos) {
    directory = slash == 0 ? "/" : pattern.substr(0, slash);
    pattern.erase(0, slash + 1);
  }
  // To fnmatch "*.*" needs a dot and would miss "README", while Windows callers use it for every
  // name.
  if (pattern == "*.*") pattern = "*";
  std::string listing;
  bool listed = session->list(directory, listing);
  SetLastResponse(session->lastResponse());
  if (!listed) return 0;
  FtpFind find;
  for (FtpListEntry& entry : ParseFtpListing(listing, std::time(nullptr)))
    if (pattern.empty() || fnmatch(pattern.c_str(), entry.name.c_str(), 0) == 0)
      find.entries.push_back(std::move(entry));
  // No match counts as a failure and makes no handle; past this point entries[0] exists.
  if (find.entries.empty()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return 0;
  }
  if (findData) Fill(find.entries[0], *findData);
  find.next = 1;
  HINTERNET handle = Handles().add(std::make_unique<InternetObject>(std::move(find)));
  if (!handle) SetLastError(ERROR_INTERNET_OUT_OF_HANDLES);
  return handle;
}

extern "C" BOOL InternetFindNextFileA(HINTERNET handle, LPVOID findData) {
  FtpFind* find = Find<FtpFind>(handle);
  if (!find) return FALSE;
  // The index stops at the size, so further calls after the end repeat the same answer.
  if (find->next >= find->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  if (findData) Fill(find->entries[find->next], *static_cast<WIN32_FIND_DATAA*>(findData));
  ++find->next;
  return TRUE;
}

extern "C" BOOL InternetGetLastResponseInfoA(LPDWORD error, LPSTR buffer, LPDWORD length) {
  if (!length) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (error) *error = 0;
  // A null buffer asks for the size: a reply of 10 characters sets the length to 11. The stored
  // reply stays, so a second call with a larger buffer can fetch it.
  if (!buffer || *length <= lastResponse.size()) {
    *length = static_cast<DWORD>(lastResponse.size() + 1);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, lastResponse.c_str(), lastResponse.size() + 1);
  *length = static_cast<DWORD>(lastResponse.size());
  return TRUE;
}
