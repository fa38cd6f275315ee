// bxCExtFileDialog's settings: the remembered folder and file type, the
// history of chosen files, the filter with its "All known types" entry and
// the shell's recent-documents list.
#include <platform/files.h>
#include <platform/modules.h>
#include <platform/paths.h>
#include <platform/shell.h>
#include <qndul50/filedialog.h>
#include <qndul50/libresources.h>
#include <qndul50/settings.h>
#include <qndul50/strclass.h>

#include "section_format.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// History values "0" (the newest) to "9"; "10" is only looked at for a repeat.
constexpr int kHistoryLast = 9;
constexpr int kHistorySearchLast = 10;

CString ValueName(int index) {
  CString name;
  name.Format("%d", index);
  return name;
}

// A filter's description and pattern fields, split at '|' or at zero
// characters (a converted filter); the list ends at the first empty field.
std::vector<std::string> FilterFields(std::string_view filter) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (start < filter.size()) {
    size_t end = filter.find_first_of(std::string_view("|\0", 2), start);
    if (end == std::string_view::npos) end = filter.size();
    if (end == start) break;
    fields.emplace_back(filter.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

}  // namespace

namespace bx_filedlg {

CString& SectionFormat() {
  static CString format;
  return format;
}

void LoadSectionFormat() {
  if (!SectionFormat().IsEmpty()) return;
  bxCLibraryResources library;
  SectionFormat().LoadString(BX_IDS_FILEDLG_SECTION);
}

}  // namespace bx_filedlg

CString bxCExtFileDialog::SectionName() const {
  CString section;
  section.Format(bx_filedlg::SectionFormat(), static_cast<LPCSTR>(m_strHistoryName));
  return section;
}

BOOL bxCExtFileDialog::RestoreLastDir(LPCSTR name) {
  if (!name || !*name) return FALSE;
  m_strHistoryName = name;
  bxCUserRegSettings settings;
  const CString section = SectionName();
  CString lastFilter;
  if (settings.GetString(section, "LastFilter", "", lastFilter) && lastFilter.GetLength() > 1 && lastFilter[0] == '@') {
    char* end = nullptr;
    const long index = std::strtol(static_cast<LPCSTR>(lastFilter) + 1, &end, 10);
    if (end && *end == '\0' && index >= 0) m_ofn.nFilterIndex = static_cast<DWORD>(index);
  }
  settings.GetString(section, "LastDir", "", m_strLastDir);
  if (!m_strLastDir.IsEmpty()) m_ofn.lpstrInitialDir = m_strLastDir;
  return TRUE;
}

BOOL bxCExtFileDialog::RestoreLastDir(UINT nameId) {
  CString name;
  if (!name.LoadString(nameId)) {
    m_strHistoryName.Empty();
    return FALSE;
  }
  return RestoreLastDir(static_cast<LPCSTR>(name));
}

BOOL bxCExtFileDialog::RememberChoice() {
  bxCUserRegSettings settings;
  const CString section = SectionName();

  CString lastFilter;
  lastFilter.Format("@%d", static_cast<int>(m_ofn.nFilterIndex));
  if (!settings.WriteString(section, "LastFilter", lastFilter)) {
    settings.DeleteValue(section, "LastFilter");
    return FALSE;
  }
  // The folder the dialog ended in: the chosen folder, or the chosen file's;
  // the current directory when nothing was chosen.
  const CString path = GetPathName();
  const DWORD attributes = GetFileAttributesA(path);
  const bool isFolder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  CString folder;
  if (path.IsEmpty()) {
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    folder = current;
  } else {
    folder = isFolder ? path : bxCPath(path).GetFolderPath();
  }
  if (!settings.WriteString(section, "LastDir", folder)) {
    settings.DeleteValue(section, "LastDir");
    return FALSE;
  }
  if (path.IsEmpty() || isFolder) return TRUE;

  // A repeat leaves its place and the entries before it move down one;
  // otherwise every entry moves down and the tenth falls off.
  int start = kHistoryLast - 1;
  for (int k = 0; k <= kHistorySearchLast; ++k) {
    CString entry;
    if (settings.GetString(section, ValueName(k), "", entry) && entry.CompareNoCase(path) == 0) {
      settings.DeleteValue(section, ValueName(k));
      start = k - 1;
      break;
    }
  }
  for (int n = start; n >= 0; --n) {
    CString entry;
    if (!settings.GetString(section, ValueName(n), "", entry)) continue;
    if (!settings.WriteString(section, ValueName(n + 1), entry)) {
      settings.DeleteSection(section);
      return FALSE;
    }
  }
  // The path keeps its case: names differing only in case are different
  // files here.
  if (!settings.WriteString(section, "0", path)) {
    settings.DeleteValue(section, "0");
    return FALSE;
  }
  return TRUE;
}

void bxCExtFileDialog::LoadFilter(UINT filterId) {
  m_strFilterText.LoadString(filterId);
  ConvertFilter();
}

void bxCExtFileDialog::ConvertFilter() {
  m_strFilterText.Replace('|', '\0');
  m_ofn.lpstrFilter = m_strFilterText.IsEmpty() ? nullptr : static_cast<LPCSTR>(m_strFilterText);
}

void bxCExtFileDialog::AddAllTypesFilter() {
  if (m_strFilterText.IsEmpty()) return;
  const std::vector<std::string> fields = FilterFields(m_strFilterText.View());
  std::string kept, joined, everything;
  for (size_t i = 0; i + 1 < fields.size(); i += 2) {
    const std::string pair = fields[i] + '|' + fields[i + 1] + '|';
    if (fields[i + 1] == "*.*") {
      everything = pair;
      continue;
    }
    kept += pair;
    if (!joined.empty()) joined += ';';
    joined += fields[i + 1];
  }
  if (joined.empty()) return;
  CString label;
  {
    bxCLibraryResources library;
    label.LoadString(BX_IDS_ALL_KNOWN_TYPES);
  }
  m_strFilterText = CString(kept + std::string(label.View()) + '|' + joined + '|' + everything + '|');
  ConvertFilter();
}

BOOL bxCExtFileDialog::AddToRecentDocs() {
  // The shell is looked up when asked for: it may not be there.
  HMODULE shell = GetModuleHandleA("Shell32");
  const auto add = shell ? reinterpret_cast<decltype(&SHAddToRecentDocs)>(reinterpret_cast<void (*)()>(GetProcAddress(shell, "SHAddToRecentDocs"))) : nullptr;
  if (!add) return FALSE;
  add(SHARD_PATH, static_cast<LPCSTR>(m_szFileName));
  return TRUE;
}
