#include <platform/afx/cmd_ui.h>
#include <platform/afx/profile.h>
#include <platform/afx/recent_file_list.h>
#include <platform/core.h>
#include <platform/paths.h>
#include <platform/user.h>

#include <algorithm>
#include <string>

namespace {

CString fullPathOf(LPCSTR path) {
  char full[MAX_PATH];
  DWORD n = GetFullPathNameA(path, MAX_PATH, full, nullptr);
  return (n > 0 && n < MAX_PATH) ? CString(full) : CString(path);
}

int lastSeparator(const CString& path) { return std::max(path.ReverseFind('\\'), path.ReverseFind('/')); }

}  // namespace

CRecentFileList::CRecentFileList(UINT start, LPCSTR section, LPCSTR entryFormat, int size, int maxDisplayLength)
    : m_nStart(start),
      m_strSectionName(section),
      m_strEntryFormat(entryFormat),
      m_nSize(std::max(size, 0)),
      m_nMaxDisplayLength(maxDisplayLength),
      names_(static_cast<size_t>(std::max(size, 0))) {}

void CRecentFileList::Add(LPCSTR pathName) {
  if (!pathName || !*pathName || names_.empty()) return;
  CString path = fullPathOf(pathName);
  auto same = std::find_if(names_.begin(), names_.end(), [&](const CString& n) { return n.CompareNoCase(path) == 0; });
  // Shift down from the old place of the path (or the last entry) to the head.
  auto end = same == names_.end() ? names_.end() - 1 : same;
  std::move_backward(names_.begin(), end, end + 1);
  names_.front() = path;
}

void CRecentFileList::Remove(int index) {
  if (index < 0 || index >= GetSize()) return;
  std::move(names_.begin() + index + 1, names_.end(), names_.begin() + index);
  names_.back().Empty();
}

BOOL CRecentFileList::GetDisplayName(CString& name, int index, LPCSTR currentDirectory, int currentDirectoryLength,
                                     BOOL atLeastName) const {
  name.Empty();
  if (index < 0 || index >= GetSize() || names_[index].IsEmpty()) return FALSE;
  const CString& path = names_[index];
  // The entry keeps the layer's form; the menu shows the form the user knows.
  const CString shown(platform::DisplayPath(std::string_view(path)).c_str());
  int slash = lastSeparator(path);
  if (currentDirectory && currentDirectoryLength > 0 && slash == currentDirectoryLength &&
      path.Left(currentDirectoryLength).CompareNoCase(CString(currentDirectory, currentDirectoryLength)) == 0) {
    name = shown.Mid(lastSeparator(shown) + 1);
    return TRUE;
  }
  name = AfxAbbreviateName(shown, m_nMaxDisplayLength, atLeastName);
  return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* ui) {
  const bool empty = names_.empty() || names_.front().IsEmpty();
  if (!ui->m_hMenu || empty) {
    ui->Enable(!empty);
    return;
  }
  for (int i = 0; i < GetSize(); ++i) ::DeleteMenu(ui->m_hMenu, ui->m_nID + i, MF_BYCOMMAND);
  char folder[MAX_PATH]{};
  const int folderLength = static_cast<int>(GetCurrentDirectoryA(sizeof folder, folder));
  UINT inserted = 0;
  for (int i = 0; i < GetSize(); ++i) {
    CString name;
    if (!GetDisplayName(name, i, folder, folderLength)) break;
    // A '&' of the name is shown, not taken for the item's mnemonic.
    name.Replace("&", "&&");
    CString text;
    text.Format("&%d %s", static_cast<int>(m_nStart) + i + 1, static_cast<LPCSTR>(name));
    ::InsertMenuA(ui->m_hMenu, ui->m_nIndex + inserted, MF_BYPOSITION | MF_STRING, ui->m_nID + i, text);
    ++inserted;
  }
  // The caller's walk over the menu goes on after the inserted items.
  ui->m_nIndex += inserted - 1;
  ui->m_nIndexMax += inserted - 1;
  ui->m_bEnableChanged = TRUE;
}

void CRecentFileList::ReadList() {
  for (int i = 0; i < GetSize(); ++i) {
    CString entry;
    entry.Format(m_strEntryFormat, i + 1);
    names_[i] = AfxGetProfileString(m_strSectionName, entry, "");
  }
}

void CRecentFileList::WriteList() {
  for (int i = 0; i < GetSize(); ++i) {
    CString entry;
    entry.Format(m_strEntryFormat, i + 1);
    AfxWriteProfileString(m_strSectionName, entry, names_[i].IsEmpty() ? nullptr : static_cast<LPCSTR>(names_[i]));
  }
}

CString AfxAbbreviateName(LPCSTR path, int maxLength, BOOL atLeastName) {
  CString full(path);
  if (full.GetLength() <= maxLength) return full;
  int slash = lastSeparator(full);
  CString name = full.Mid(slash + 1);
  if (name.GetLength() > maxLength) return atLeastName ? name : CString();
  // Keep the root ("C:\", "\\server\share\" or "/"), then as many trailing
  // folders as fit after "...\" (".../" in a host path).
  const char* separator = full[0] == '/' ? "/" : "\\";
  int rootEnd = 0;
  if (full[0] == '/') {
    rootEnd = 1;
  } else if (full.GetLength() > 2 && full[1] == ':') {
    rootEnd = 3;
  } else if (full.Left(2) == "\\\\") {
    int server = full.Find('\\', 2);
    int share = server < 0 ? -1 : full.Find('\\', server + 1);
    rootEnd = share < 0 ? 0 : share + 1;
  }
  CString root = full.Left(rootEnd);
  CString tail = name;
  CString rest = full.Mid(rootEnd, slash - rootEnd);
  for (;;) {
    int cut = std::max(rest.ReverseFind('\\'), rest.ReverseFind('/'));
    CString folder = rest.Mid(cut + 1);
    if (folder.IsEmpty() || root.GetLength() + 4 + folder.GetLength() + 1 + tail.GetLength() > maxLength) break;
    tail = folder + separator + tail;
    rest = rest.Left(std::max(cut, 0));
    if (cut < 0) break;
  }
  if (root.GetLength() + 4 + tail.GetLength() > maxLength) return name;
  return root + "..." + separator + tail;
}
