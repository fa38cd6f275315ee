/*
 * Copies a local tree to an FTP server, either straight into the target or into a sibling named
 * target plus "2" that then takes the target's name. ftpReplicate checks the request and the local
 * paths, connects, enters the target's parent and starts the recursive walk; Swap moves the old
 * tree aside, renames the new one and removes the old. The steps share the connection's current
 * directory, so a walk has to climb back out before the next step can use relative names.
 */
#include "replicate/ftp_replicate.h"

#include "library/ftp_module.h"

#include <platform/files.h>

#include "internal/host_path.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Going back up one level, as every walk must before it returns.
bool GoUp(CFtpConnection& connection) { return connection.SetCurrentDirectory("..") != FALSE; }

}  // namespace

bool ftpIsLocalDirectory(LPCSTR path) {
  DWORD attributes = GetFileAttributesA(path);
  // INVALID_FILE_ATTRIBUTES has all bits set and would pass the directory test, so it is ruled out
  // first.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

int ftpReplicateTree(CFtpConnection& connection, const CString& localParent, const CString& localName,
                     const CString& serverName) {
  // An extended error means that the server itself refused, as it does for a directory that
  // already exists. Entering the directory on the next line then decides.
  if (!connection.CreateDirectory(serverName) && GetLastError() != ERROR_INTERNET_EXTENDED_ERROR) return QND_FTP_FAILED;
  if (!connection.SetCurrentDirectory(serverName)) return QND_FTP_BAD_DIRECTORY;

  CString localDirectory = localParent + "\\" + localName;
  int result = QND_FTP_OK;
  std::error_code error;
  std::filesystem::directory_iterator entries(platform::HostPath(static_cast<LPCSTR>(localDirectory)), error);
  for (auto it = error ? std::filesystem::directory_iterator() : entries; it != std::filesystem::directory_iterator();
       it.increment(error)) {
    if (error) break;
    std::string windowsPath = platform::WindowsPath(it->path().string());
    if (windowsPath.empty()) continue;
    CString name(windowsPath.c_str() + platform::FileNameOffset(windowsPath));
    if (name.IsEmpty() || name[0] == '.') continue;
    std::error_code kindError;
    // A link to a folder could lead back up the tree: it is not followed.
    if (it->is_symlink(kindError) && it->is_directory(kindError)) continue;
    if (it->is_directory(kindError)) {
      // The nested call enters and leaves the subdirectory, so the next entry is again sent to
      // this level.
      result = ftpReplicateTree(connection, localDirectory, name, name);
    } else if (!connection.PutFile(localDirectory + "\\" + name, name, FTP_TRANSFER_TYPE_BINARY, 1)) {
      result = QND_FTP_FAILED;
    }
    if (result != QND_FTP_OK) break;
  }
  // Runs after a failed transfer too, so that the callers up the tree find their own level. A
  // failed climb replaces the earlier result with 7.
  if (!GoUp(connection)) result = QND_FTP_BAD_DIRECTORY;
  return result;
}

int ftpRemoveTree(CFtpConnection& connection, const CString& directory) {
  if (!connection.SetCurrentDirectory(directory)) return QND_FTP_BAD_DIRECTORY;
  // The names are collected first and the finder is closed at the end of its block, so that no
  // listing is open on the connection while entries are deleted.
  std::vector<CString> directories;
  std::vector<CString> files;
  {
    CFtpFileFind finder(&connection);
    BOOL more = finder.FindFile(nullptr, INTERNET_FLAG_RELOAD);
    // An empty directory also ends the search at once, with ERROR_NO_MORE_FILES, and is no
    // failure.
    if (!more && GetLastError() != ERROR_NO_MORE_FILES) {
      finder.Close();
      GoUp(connection);
      return QND_FTP_FAILED;
    }
    while (more) {
      // FindNextFile has to come before the name is read; it returns FALSE on the last entry,
      // which still has to be handled in this pass.
      more = finder.FindNextFile();
      CString name = finder.GetFileName();
      if (name == "." || name == "..") continue;
      (finder.IsDirectory() ? directories : files).push_back(name);
    }
  }
  for (const CString& file : files) connection.Remove(file);
  for (const CString& sub : directories) {
    int result = ftpRemoveTree(connection, sub);
    if (result != QND_FTP_OK) {
      GoUp(connection);
      return result;
    }
  }
  if (!GoUp(connection)) return QND_FTP_BAD_DIRECTORY;
  // The directory can only be removed from its parent, hence the climb before it.
  return connection.RemoveDirectory(directory) ? QND_FTP_OK : QND_FTP_FAILED;
}

namespace {

int Swap(CFtpConnection& connection, const CString& target, const CString& upload) {
  CString backup;
  // Looks for a free backup name from 3 up, as 2 is the upload's suffix: for "/site" the upload is
  // "/site2" and the first candidate "/site3". A name that cannot be entered counts as free.
  for (int n = 3; n <= 29 && backup.IsEmpty(); ++n) {
    CString name;
    name.Format("%s%d", static_cast<LPCSTR>(target), n);
    if (!connection.SetCurrentDirectory(name)) backup = name;
    else if (!GoUp(connection)) return QND_FTP_FAILED;
  }
  if (backup.IsEmpty()) return QND_FTP_FAILED;
  bool renamed = false;
  // A target that cannot be entered is taken as a first publication, with nothing to move aside.
  if (connection.SetCurrentDirectory(target)) {
    if (!GoUp(connection)) return QND_FTP_BAD_DIRECTORY;
    if (!connection.Rename(target, backup)) return QND_FTP_FAILED;
    renamed = true;
  }
  if (!connection.Rename(upload, target)) {
    // Gives the old tree its name back, so the site stays reachable when the new one cannot take
    // its place.
    if (renamed) connection.Rename(backup, target);
    return QND_FTP_FAILED;
  }
  // The new tree is already in place, so the outcome of this clean-up does not change the result.
  if (renamed) ftpRemoveTree(connection, backup);
  return QND_FTP_OK;
}

}  // namespace

int ftpReplicate(const qndFtpRequest* request) {
  if (!request || request->size != QND_FTP_REPLICATE_REQUEST_SIZE) return QND_FTP_BAD_REQUEST;
  CString target(request->directory);
  CString local(request->localDirectory);
  int lastSlash = target.ReverseFind('/');
  // "/www/site" gives the parent "/www"; "/site" and a name without a slash both give "/".
  CString parent = lastSlash <= 0 ? CString("/") : target.Left(lastSlash);
  int lastBackslash = local.ReverseFind('\\');
  // The shortest accepted form is "C:\site", with its backslash at index 2, which splits into "C:"
  // and "site".
  if (lastBackslash < 2) return QND_FTP_BAD_DIRECTORY;
  CString localParent = local.Left(lastBackslash);
  CString localName = local.Mid(lastBackslash + 1);
  if (!ftpIsLocalDirectory(local) || !ftpIsLocalDirectory(localParent)) return QND_FTP_BAD_DIRECTORY;

  try {
    std::unique_ptr<CInternetSession> session = qndFtpOpenSession();
    std::unique_ptr<CFtpConnection> connection =
        qndFtpConnect(*session, request->server, request->userName, request->password);
    if (!connection->SetCurrentDirectory(parent)) return QND_FTP_FAILED;
    CString upload = request->swap ? target + "2" : target;
    // A stale upload or a real sibling under the temporary name would be
    // mixed into the site: the swap is refused before anything is sent.
    if (request->swap && connection->SetCurrentDirectory(upload)) return QND_FTP_FAILED;
    int result = ftpReplicateTree(*connection, localParent, localName, upload);
    if (result == QND_FTP_OK && request->swap) result = Swap(*connection, target, upload);
    return result;
  } catch (CInternetException&) {
    return QND_FTP_FAILED;
  } catch (CException&) {
    return QND_FTP_FAILED;
  }
}
