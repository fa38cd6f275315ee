#include <platform/core.h>
#include <platform/files.h>
#include <platform/modules.h>
#include <platform/paths.h>
#include <platform/registry.h>
#include <qndul50/strclass.h>

#include <algorithm>
#include <string>

namespace {

bool isSep(char c) { return c == '\\' || c == '/'; }

bool hasDriveLetter(const CString& text) {
  return text.GetLength() >= 2 && text[1] == ':' && IsCharAlphaA(text[0]) && static_cast<BYTE>(text[0]) < 0x80;
}

bool beginsWithTwoSeparators(const CString& text) { return text.GetLength() >= 2 && isSep(text[0]) && isSep(text[1]); }

// The remote path of a persistent mapping of drive `letter`, or empty.
CString remotePathOf(char letter) {
  CString key;
  key.Format("Network\\Persistent\\%c", letter);
  HKEY handle = 0;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return {};
  char buffer[MAX_PATH] = {};
  DWORD type = 0, size = sizeof buffer - 1;
  CString remote;
  if (RegQueryValueExA(handle, "RemotePath", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size) ==
          ERROR_SUCCESS &&
      type == REG_SZ)
    remote = buffer;
  RegCloseKey(handle);
  return remote;
}

bool isNetworkDrive(char letter) {
  char root[4] = {letter, ':', '\\', 0};
  return GetDriveTypeA(root) == DRIVE_REMOTE;
}

int lastSeparator(const CString& text) { return std::max(text.ReverseFind('\\'), text.ReverseFind('/')); }

bool hasSeparator(const CString& text) { return lastSeparator(text) >= 0; }

}  // namespace

BOOL bxCPath::GetUNCInfo(LPCSTR textIn, int* prefixLength, int* drive) {
  if (prefixLength) *prefixLength = 0;
  if (drive) *drive = 0;
  CString text(textIn);
  if (!beginsWithTwoSeparators(text)) {
    if (!hasDriveLetter(text)) return FALSE;
    char letter = static_cast<char>(text[0] & ~0x20);
    CString remote = remotePathOf(letter);
    if (remote.IsEmpty() || !isNetworkDrive(letter)) return FALSE;
    if (prefixLength) *prefixLength = remote.GetLength() + 1;
    if (drive) *drive = letter - 'A';
    return TRUE;
  }
  for (char letter = 'D'; letter <= 'Z'; ++letter) {
    CString remote = remotePathOf(letter);
    int n = remote.GetLength();
    // The remote path must end where a path component ends.
    if (n == 0 || text.GetLength() < n || text.Left(n).CompareNoCase(remote) != 0) continue;
    if (text.GetLength() > n && !isSep(text[n])) continue;
    if (!isNetworkDrive(letter)) return FALSE;
    if (prefixLength) *prefixLength = n + 1;
    if (drive) *drive = letter - 'A';
    return TRUE;
  }
  return FALSE;
}

bxCPath::bxCPath(LPCSTR text) { Assign(text); }
bxCPath::bxCPath(const CString& text) { Assign(text); }

bxCPath& bxCPath::operator=(LPCSTR text) {
  Assign(text);
  return *this;
}

bxCPath& bxCPath::operator=(const CString& text) {
  Assign(text);
  return *this;
}

void bxCPath::Assign(LPCSTR text) {
  m_strPath = CString(text);
  m_bUNC = FALSE;
  m_nPrefixLength = 0;
  int prefix = 0;
  if (beginsWithTwoSeparators(m_strPath) && GetUNCInfo(m_strPath, &prefix, nullptr)) {
    m_bUNC = TRUE;
    m_nPrefixLength = prefix;
  }
}

bool bxCPath::operator==(LPCSTR text) const { return lstrcmpiA(m_strPath, text ? text : "") == 0; }

bxCPath::Parts bxCPath::Split() const {
  Parts parts;
  int start = 0;
  if (m_bUNC) {
    start = m_nPrefixLength - 1;
  } else if (hasDriveLetter(m_strPath)) {
    start = 2;
  } else if (beginsWithTwoSeparators(m_strPath)) {
    int at = 2;
    while (at < m_strPath.GetLength() && !isSep(m_strPath[at])) ++at;
    ++at;
    while (at < m_strPath.GetLength() && !isSep(m_strPath[at])) ++at;
    start = std::min(at, m_strPath.GetLength());
  }
  parts.drive = m_strPath.Left(start);
  CString rest = m_strPath.Mid(start);
  int slash = lastSeparator(rest);
  parts.directory = rest.Left(slash + 1);
  CString name = rest.Mid(slash + 1);
  int dot = name.ReverseFind('.');
  parts.title = dot < 0 ? name : name.Left(dot);
  parts.extension = dot < 0 ? CString() : name.Mid(dot);
  return parts;
}

void bxCPath::Join(const Parts& parts) { Assign(parts.drive + parts.directory + parts.title + parts.extension); }

BOOL bxCPath::Exists() const {
  return !m_strPath.IsEmpty() && GetFileAttributesA(m_strPath) != INVALID_FILE_ATTRIBUTES;
}

BOOL bxCPath::IsValid(BOOL check) const {
  if (m_strPath.GetLength() <= 2) return FALSE;
  bool full = m_bUNC || (hasDriveLetter(m_strPath) && isSep(m_strPath[2]));
  return full && (!check || Exists());
}

BOOL bxCPath::IsRelative() const {
  return !m_bUNC && !beginsWithTwoSeparators(m_strPath) && !hasDriveLetter(m_strPath);
}

CString bxCPath::GetDrive() const {
  int drive = GetDriveIndex();
  if (drive < 0) return {};
  CString text;
  text.Format("%c:", 'A' + drive);
  return text;
}

int bxCPath::GetDriveIndex() const {
  if (m_bUNC) {
    int prefix = 0, drive = 0;
    return GetUNCInfo(m_strPath, &prefix, &drive) ? drive : -1;
  }
  if (!hasDriveLetter(m_strPath)) return -1;
  return (m_strPath[0] & ~0x20) - 'A';
}

CString bxCPath::GetRoot() const {
  CString drive = GetDrive();
  return drive.IsEmpty() ? drive : drive + "\\";
}

CString bxCPath::GetServerShare() const { return beginsWithTwoSeparators(m_strPath) ? Split().drive : CString(); }
CString bxCPath::GetDirectory() const { return Split().directory; }

CString bxCPath::GetFolderPath() const {
  Parts parts = Split();
  CString folder = parts.drive + parts.directory;
  if (folder.GetLength() > 3 && isSep(folder[folder.GetLength() - 1])) folder = folder.Left(folder.GetLength() - 1);
  return folder;
}

// The file name is what follows the last separator, so a path without one has
// no name, title or extension; the setters still keep such a name whole.
CString bxCPath::GetFileName() const {
  if (!hasSeparator(m_strPath)) return {};
  Parts parts = Split();
  return parts.title + parts.extension;
}

CString bxCPath::GetFileTitle() const { return hasSeparator(m_strPath) ? Split().title : CString(); }
CString bxCPath::GetExtension() const { return hasSeparator(m_strPath) ? Split().extension.Mid(1) : CString(); }

BOOL bxCPath::HasExtension(LPCSTR extension) const { return GetExtension().CompareNoCase(extension) == 0; }

void bxCPath::GetParts(CString* drive, CString* directory, CString* title, CString* extension) const {
  Parts parts = Split();
  if (drive) *drive = parts.drive;
  if (directory) *directory = parts.directory;
  bool named = hasSeparator(m_strPath);
  if (title) *title = named ? parts.title : CString();
  if (extension) *extension = named ? parts.extension.Mid(1) : CString();
}

void bxCPath::SetDrive(LPCSTR drive) {
  Parts parts = Split();
  CString letter(drive);
  if (letter.IsEmpty()) return;
  parts.drive.Format("%c:", letter[0]);
  Join(parts);
}

void bxCPath::SetDriveIndex(int index) {
  if (index < 0 || index > 25) return;
  char drive[2] = {static_cast<char>('A' + index), 0};
  SetDrive(drive);
}

void bxCPath::SetDirectory(LPCSTR directory) {
  Parts parts = Split();
  parts.directory = directory;
  if (parts.directory.IsEmpty() || !isSep(parts.directory[0])) parts.directory = "\\" + parts.directory;
  if (!isSep(parts.directory[parts.directory.GetLength() - 1])) parts.directory += '\\';
  Join(parts);
}

void bxCPath::SetFolderPath(LPCSTR folder) {
  Parts parts = Split();
  CString text(folder);
  if (!text.IsEmpty() && !isSep(text[text.GetLength() - 1])) text += '\\';
  Assign(text + parts.title + parts.extension);
  MakeUNCPath();
}

void bxCPath::SetFileTitle(LPCSTR title) {
  Parts parts = Split();
  bxCPath given(title);
  parts.title = given.Split().title;
  Join(parts);
}

void bxCPath::SetExtension(LPCSTR extension) {
  Parts parts = Split();
  CString text(extension);
  if (!text.IsEmpty() && text[0] == '.') text = text.Mid(1);
  parts.extension = text.IsEmpty() ? CString() : "." + text;
  Join(parts);
}

void bxCPath::SetFileName(LPCSTR name) {
  Parts parts = Split();
  CString text(name);
  int dot = text.ReverseFind('.');
  parts.title = dot < 0 ? text : text.Left(dot);
  parts.extension = dot < 0 ? CString() : text.Mid(dot);
  Join(parts);
}

void bxCPath::SetParts(LPCSTR drive, LPCSTR directory, LPCSTR title, LPCSTR extension) {
  if (drive) SetDrive(drive);
  if (directory) SetDirectory(directory);
  if (title) {
    Parts parts = Split();
    parts.title = title;
    Join(parts);
  }
  if (extension) SetExtension(extension);
}

void bxCPath::SetToModuleFileName() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(AfxGetInstanceHandle(), path, MAX_PATH);
  Assign(n > 0 && n < MAX_PATH ? path : "");
  MakeUNCPath();
}

CString bxCPath::GetUNCPath() const {
  if (m_bUNC || !hasDriveLetter(m_strPath)) return m_strPath;
  CString remote = remotePathOf(static_cast<char>(m_strPath[0] & ~0x20));
  if (remote.IsEmpty() || !isNetworkDrive(static_cast<char>(m_strPath[0] & ~0x20))) return m_strPath;
  return remote + m_strPath.Mid(2);
}

BOOL bxCPath::MakeUNCPath() {
  CString unc = GetUNCPath();
  if (unc.IsEmpty() || unc == m_strPath) return FALSE;
  Assign(unc);
  return TRUE;
}

CString bxCPath::GetDrivePath() const {
  if (!m_bUNC) return m_strPath;
  return GetDrive() + m_strPath.Mid(m_nPrefixLength - 1);
}

int bxCPath::MakeDrivePath() {
  if (!m_bUNC) return -1;
  Assign(GetDrivePath());
  return TRUE;
}

int bxCPath::MakeAbsolute(LPCSTR baseFolder) {
  if (m_strPath.IsEmpty()) return -1;
  if (m_strPath.Find(':') >= 0) return FALSE;
  CString base(baseFolder);
  if (isSep(m_strPath[0])) {
    Assign(base.Left(2) + m_strPath);
    return TRUE;
  }
  if (!isSep(base.IsEmpty() ? '\\' : base[base.GetLength() - 1])) base += '\\';
  CString rest = m_strPath;
  if (rest[0] != '.') {
    Assign(base.Left(lastSeparator(base) + 1) + rest);
    return TRUE;
  }
  base = base.Left(base.GetLength() - 1);
  while (rest.Left(3) == "..\\" || rest.Left(3) == "../") {
    int cut = lastSeparator(base);
    if (cut < 0) break;
    base = base.Left(cut);
    rest = rest.Mid(3);
  }
  if (rest.Left(2) == ".\\" || rest.Left(2) == "./") rest = rest.Mid(2);
  Assign(base + "\\" + rest);
  return TRUE;
}

int bxCPath::MakeRelative(LPCSTR baseFolder) {
  if (m_strPath.Find(':') < 0) return FALSE;
  bxCPath base(baseFolder);
  CString path = GetDrivePath(), folder = base.GetDrivePath();
  if (path.Left(2).CompareNoCase(folder.Left(2)) != 0) return FALSE;
  if (!folder.IsEmpty() && !isSep(folder[folder.GetLength() - 1])) folder += '\\';
  int common = 2;
  for (int at = 3; at <= std::min(path.GetLength(), folder.GetLength()); ++at) {
    if (!isSep(folder[at - 1])) continue;
    if (path.Left(at).CompareNoCase(folder.Left(at)) != 0) break;
    common = at;
  }
  CString result;
  for (int at = common; at < folder.GetLength(); ++at)
    if (isSep(folder[at])) result += "..\\";
  CString rest = path.Mid(common);
  if (!rest.IsEmpty() && isSep(rest[0])) rest = rest.Mid(1);
  Assign(result + rest);
  return TRUE;
}

int bxCPath::GetShortPath(CString& shortPath) const {
  if (!Exists()) return -1;
  char full[MAX_PATH];
  DWORD n = GetFullPathNameA(m_strPath, MAX_PATH, full, nullptr);
  if (n == 0 || n >= MAX_PATH) return -1;
  shortPath = full;
  return TRUE;
}
