/*
 * Wraps a Win32 file handle in an object that turns failed calls into file exceptions carrying the
 * system error and the file name. Open translates the mode flags through three small helpers and
 * reports failure by its result and an optional error record, whereas reading, writing, seeking
 * and closing throw. The handle, the close-on-delete flag and the stored name change together:
 * Open sets them, Close and Abort reset them. Close reports a failure, while Abort stays silent
 * and so serves the destructor and reopening.
 */
#include <platform/afx/file.h>
#include <platform/core.h>
#include <platform/files.h>
#include <platform/paths.h>

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {

// The access mode is a value in the low two bits, not a set of flags, so it is masked and
// compared; anything but write or read-write opens for reading.
DWORD accessOf(UINT flags) {
  switch (flags & 3) {
    case CFile::modeWrite: return GENERIC_WRITE;
    case CFile::modeReadWrite: return GENERIC_READ | GENERIC_WRITE;
    default: return GENERIC_READ;
  }
}

// Sharing is one value within the mask. With no sharing flag given, others may both read and
// write.
DWORD shareOf(UINT flags) {
  switch (flags & 0x70) {
    case CFile::shareExclusive: return 0;
    case CFile::shareDenyWrite: return FILE_SHARE_READ;
    case CFile::shareDenyRead: return FILE_SHARE_WRITE;
    default: return FILE_SHARE_READ | FILE_SHARE_WRITE;
  }
}

// modeNoTruncate matters only together with modeCreate: it keeps an existing file's contents
// instead of emptying them. Without modeCreate the file must exist.
DWORD dispositionOf(UINT flags) {
  if (flags & CFile::modeCreate) return (flags & CFile::modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
  return OPEN_EXISTING;
}

CString fullPathOf(LPCSTR fileName) {
  char full[MAX_PATH];
  // On a buffer that is too small the call returns the size needed, so a result of MAX_PATH or
  // more is a failure too; the name is then kept as given.
  DWORD n = GetFullPathNameA(fileName, MAX_PATH, full, nullptr);
  return (n > 0 && n < MAX_PATH) ? CString(full) : CString(fileName);
}

}  // namespace

CFile::CFile(LPCSTR fileName, UINT openFlags) {
  CFileException error;
  // The destructor does not run for a constructor that throws; nothing leaks, since a failed Open
  // holds no handle.
  if (!Open(fileName, openFlags, &error)) throw error;
}

CFile::~CFile() {
  // Abort rather than Close, because a destructor must not throw. A handle without the
  // close-on-delete flag is left open.
  if (m_hFile != hFileNull && m_bCloseOnDelete) Abort();
}

// The error record is reset to none first, so it is meaningful after success as well. A file
// already open is dropped before the new name is checked, so a failed Open leaves the object
// closed either way.
BOOL CFile::Open(LPCSTR fileName, UINT openFlags, CFileException* error) {
  if (error) *error = CFileException(CFileException::none, 0, fileName);
  if (m_hFile != hFileNull) Abort();
  if (!fileName || !*fileName) {
    if (error) *error = CFileException(CFileException::badPath, ERROR_INVALID_NAME, fileName);
    return FALSE;
  }
  m_strFileName = fullPathOf(fileName);
  HANDLE file = CreateFileA(fileName, accessOf(openFlags), shareOf(openFlags), nullptr, dispositionOf(openFlags),
                            FILE_ATTRIBUTE_NORMAL, 0);
  if (file == INVALID_HANDLE_VALUE) {
    // Read before anything else can overwrite the thread's last error.
    LONG osError = static_cast<LONG>(GetLastError());
    if (error) *error = CFileException(CFileException::OsErrorToException(osError), osError, fileName);
    m_strFileName.Empty();
    return FALSE;
  }
  m_hFile = file;
  m_bCloseOnDelete = TRUE;
  return TRUE;
}

// May return less than count at the end of the file; that is not an error and does not throw.
UINT CFile::Read(void* buffer, UINT count) {
  if (count == 0) return 0;
  DWORD read = 0;
  if (!ReadFile(m_hFile, buffer, count, &read, nullptr))
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
  return read;
}

void CFile::Write(const void* buffer, UINT count) {
  if (count == 0) return;
  DWORD written = 0;
  if (!WriteFile(m_hFile, buffer, count, &written, nullptr))
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
  // A write that succeeds but stores fewer bytes than asked is reported as a full disk.
  if (written != count) AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
}

LONG CFile::Seek(LONG offset, UINT from) {
  DWORD position = SetFilePointer(m_hFile, offset, nullptr, from);
  if (position == INVALID_SET_FILE_POINTER)
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
  return static_cast<LONG>(position);
}

DWORD CFile::GetLength() const {
  DWORD size = GetFileSize(m_hFile, nullptr);
  if (size == INVALID_FILE_SIZE) CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
  return size;
}

// Also moves the file position to the new end, since SetEndOfFile cuts or extends at the current
// position.
void CFile::SetLength(DWORD newLength) {
  Seek(static_cast<LONG>(newLength), begin);
  if (!SetEndOfFile(m_hFile)) CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
}

DWORD CFile::GetPosition() const {
  DWORD position = SetFilePointer(m_hFile, 0, nullptr, FILE_CURRENT);
  if (position == INVALID_SET_FILE_POINTER)
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
  return position;
}

void CFile::Flush() {
  if (m_hFile != hFileNull && !FlushFileBuffers(m_hFile))
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
}

// The object is reset even when closing fails, so the exception leaves it closed and reusable. The
// error and name are saved first because the reset clears the name.
void CFile::Close() {
  bool failed = false;
  LONG osError = 0;
  if (m_hFile != hFileNull && !CloseHandle(m_hFile)) {
    failed = true;
    osError = static_cast<LONG>(GetLastError());
  }
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  CString name = m_strFileName;
  m_strFileName.Empty();
  if (failed) CFileException::ThrowOsError(osError, name);
}

void CFile::Abort() {
  if (m_hFile != hFileNull) CloseHandle(m_hFile);
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  m_strFileName.Empty();
}

CString CFile::GetFileName() const {
  // ReverseFind gives -1 when nothing is found, so a bare name is returned whole from index 0. In
  // "C:\a\b.txt" the last slash is at 4 and the result is "b.txt".
  int slash = std::max(m_strFileName.ReverseFind('\\'), m_strFileName.ReverseFind('/'));
  return m_strFileName.Mid(slash + 1);
}

// On failure the name is filled in but the other fields may be zero. Unreadable attributes do not
// count as a failure; they are reported as 0.
BOOL CFile::GetStatus(CFileStatus& status) const {
  std::memset(&status, 0, sizeof status);
  lstrcpynA(status.m_szFullName, m_strFileName, MAX_PATH);
  if (m_hFile == hFileNull) return FALSE;
  if (!GetFileTime(m_hFile, &status.m_ctime, &status.m_atime, &status.m_mtime)) return FALSE;
  DWORD size = GetFileSize(m_hFile, nullptr);
  if (size == INVALID_FILE_SIZE) return FALSE;
  status.m_size = static_cast<LONG>(size);
  DWORD attributes = m_strFileName.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(m_strFileName);
  status.m_attribute = attributes == INVALID_FILE_ATTRIBUTES ? 0 : static_cast<BYTE>(attributes);
  return TRUE;
}

// Reads the directory entry, so the file is not opened and its sharing mode does not matter.
BOOL CFile::GetStatus(LPCSTR fileName, CFileStatus& status) {
  std::memset(&status, 0, sizeof status);
  if (!fileName) return FALSE;
  lstrcpynA(status.m_szFullName, fullPathOf(fileName), MAX_PATH);
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(fileName, &data);
  if (find == INVALID_HANDLE_VALUE) return FALSE;
  FindClose(find);
  status.m_ctime = data.ftCreationTime;
  status.m_atime = data.ftLastAccessTime;
  status.m_mtime = data.ftLastWriteTime;
  status.m_size = static_cast<LONG>(data.nFileSizeLow);
  status.m_attribute = static_cast<BYTE>(data.dwFileAttributes);
  return TRUE;
}

// MoveFileA does not replace an existing target, so a taken new name throws; the exception names
// the old file.
void CFile::Rename(LPCSTR oldName, LPCSTR newName) {
  if (!MoveFileA(oldName, newName)) CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), oldName);
}

void CFile::Remove(LPCSTR fileName) {
  if (!DeleteFileA(fileName)) CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), fileName);
}
