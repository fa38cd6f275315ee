#include <platform/core.h>
#include <platform/files.h>
#include <platform/paths.h>
#include <qndul50/dirs.h>

#include <sys/stat.h>

#include <string>

#include "internal/host_path.h"

namespace {

bool endsWithSeparator(const CString& path) {
  return !path.IsEmpty() && (path[path.GetLength() - 1] == '\\' || path[path.GetLength() - 1] == '/');
}

CString withoutSeparator(CString path) {
  while (path.GetLength() > 3 && endsWithSeparator(path)) path = path.Left(path.GetLength() - 1);
  return path;
}

// A symbolic link (to a folder or anything else) is never followed.
bool isSymbolicLink(const CString& path) {
  std::string host = platform::HostPath(std::string_view(path));
  struct stat info;
  return !host.empty() && lstat(host.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

constexpr DWORD kProtected = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

void clearProtection(const CString& path) {
  DWORD attributes = GetFileAttributesA(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kProtected))
    SetFileAttributesA(path, attributes & ~kProtected & ~FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

BOOL bxCDirectory::GetPath(CString& path, BOOL withSeparator) const {
  path = withoutSeparator(m_strPath);
  if (withSeparator && !endsWithSeparator(path)) path += '\\';
  return TRUE;
}

BOOL bxCDirectory::IsRelative() const {
  const CString& p = m_strPath;
  if (p.GetLength() <= 2) return TRUE;
  if (p[0] == '\\' && p[1] == '\\') return FALSE;
  return !(IsCharAlphaA(p[0]) && p[1] == ':' && p[2] == '\\');
}

BOOL bxCDirectory::Exists() const {
  if (IsRelative()) return FALSE;
  DWORD attributes = GetFileAttributesA(withoutSeparator(m_strPath));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

BOOL bxCDirectory::SetPath(LPCSTR path) {
  CString text(path);
  if (text.IsEmpty()) return FALSE;
  m_strPath = text;
  if (IsRelative()) {
    char full[MAX_PATH];
    DWORD n = GetFullPathNameA(text, MAX_PATH, full, nullptr);
    if (n > 0 && n < MAX_PATH) m_strPath = full;
  }
  return TRUE;
}

BOOL bxCDirectory::Assign(const bxCFileItem& item) {
  CString path;
  item.GetPath(path, FALSE);
  m_strPath.Empty();
  return SetPath(path);
}

std::unique_ptr<bxCFileItem> bxCDirectory::GetParent(BOOL mustExist) const {
  if (mustExist && IsRelative()) return nullptr;
  CString path = withoutSeparator(m_strPath);
  int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  if (slash < 0) return nullptr;
  CString parent = path.Left(slash);
  if (parent.GetLength() == 2 && parent[1] == ':') parent += '\\';
  auto directory = std::make_unique<bxCDirectory>(parent);
  if (mustExist && !directory->Exists()) return nullptr;
  return directory;
}

std::unique_ptr<bxCFileItem> bxCDirectory::GetChild(LPCSTR name, BOOL mustExist) const {
  if (mustExist && IsRelative()) return nullptr;
  CString path = m_strPath;
  if (!endsWithSeparator(path) && !(path.GetLength() && path[path.GetLength() - 1] == ':')) path += '\\';
  auto directory = std::make_unique<bxCDirectory>(path + name);
  if (mustExist && !directory->Exists()) return nullptr;
  return directory;
}

BOOL bxCDirectory::Create(BOOL withParents) {
  if (Exists()) return TRUE;
  if (IsRelative()) return FALSE;
  std::unique_ptr<bxCFileItem> parent = GetParent(FALSE);
  if (parent && !parent->Exists() && (!withParents || !parent->Create(TRUE))) return FALSE;
  return CreateDirectoryA(withoutSeparator(m_strPath), nullptr);
}

BOOL bxCDirectory::DeleteContents(BOOL force) {
  CString folder;
  GetPath(folder, TRUE);
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(folder + "*.*", &data);
  if (find == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_NO_MORE_FILES;
  BOOL ok = TRUE;
  do {
    if (data.cFileName[0] == '.') continue;
    CString path = folder + data.cFileName;
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !isSymbolicLink(path)) {
      bxCDirectory child(path);
      ok = child.Remove(force);
    } else {
      if (force) clearProtection(path);
      ok = DeleteFileA(path);
    }
  } while (ok && FindNextFileA(find, &data));
  FindClose(find);
  return ok;
}

BOOL bxCDirectory::Remove(BOOL force) {
  if (!Exists() || isSymbolicLink(withoutSeparator(m_strPath))) return FALSE;
  if (!DeleteContents(force)) return FALSE;
  if (force) clearProtection(withoutSeparator(m_strPath));
  return RemoveDirectoryA(withoutSeparator(m_strPath));
}

BOOL bxCDirectory::Rename(LPCSTR newPath) {
  if (!Exists()) return FALSE;
  bxCDirectory target;
  target.SetPath(newPath);
  if (!MoveFileA(withoutSeparator(m_strPath), withoutSeparator(target.m_strPath))) return FALSE;
  m_strPath = target.m_strPath;
  return TRUE;
}

BOOL bxCDirectory::CopyFrom(const bxCDirectory& source) {
  if (!Exists()) return FALSE;
  CString from, to;
  source.GetPath(from, TRUE);
  GetPath(to, TRUE);
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(from + "*.*", &data);
  if (find == INVALID_HANDLE_VALUE) return FALSE;
  BOOL ok = TRUE;
  do {
    if (data.cFileName[0] == '.') continue;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      bxCDirectory sub(from + data.cFileName);
      bxCDirectory copy(to + data.cFileName);
      ok = sub.Exists() && copy.Create(TRUE) && copy.CopyFrom(sub);
    } else {
      ok = CopyFileA(from + data.cFileName, to + data.cFileName, FALSE);
    }
  } while (ok && FindNextFileA(find, &data));
  FindClose(find);
  return ok;
}

BOOL bxCDirectory::GetVolumeInfo(BOOL* removable, BOOL* longNames) const {
  if (IsRelative()) return FALSE;
  CString root;
  if (m_strPath[1] == ':') {
    root = m_strPath.Left(3);
  } else {
    int server = m_strPath.Find('\\', 2);
    if (server < 0) return FALSE;
    int share = m_strPath.Find('\\', server + 1);
    root = share < 0 ? m_strPath + "\\" : m_strPath.Left(share + 1);
  }
  switch (GetDriveTypeA(root)) {
    case DRIVE_NO_ROOT_DIR: case DRIVE_REMOVABLE: case DRIVE_CDROM: case DRIVE_RAMDISK:
      if (removable) *removable = TRUE;
      break;
    case DRIVE_FIXED: case DRIVE_REMOTE:
      if (removable) *removable = FALSE;
      break;
    default:
      return FALSE;
  }
  // Host file systems allow names of 255 bytes.
  if (longNames) *longNames = TRUE;
  return TRUE;
}
