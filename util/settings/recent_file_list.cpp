#include <qndul50/settings.h>

namespace {

CString entryFormatOf(LPCSTR entryFormat, UINT stringId) {
  CString loaded;
  if (!stringId || !loaded.LoadString(stringId)) return CString(entryFormat);
  CString format;
  format.Format(loaded, entryFormat ? entryFormat : "");
  return format;
}

CString valueName(int index) {
  CString name;
  name.Format("%d", index);
  return name;
}

}  // namespace

bxCRecentFileList::bxCRecentFileList(UINT start, LPCSTR section, LPCSTR entryFormat, int size, int maxDisplayLength,
                                     bxCSettings* settings, UINT stringId)
    : CRecentFileList(start, section, entryFormatOf(entryFormat, stringId), size, maxDisplayLength),
      m_pSettings(settings) {}

void bxCRecentFileList::ReadList() {
  if (!m_pSettings) return;
  for (int i = 0; i < GetSize(); ++i) m_pSettings->GetString(m_strSectionName, valueName(i), "", names_[i]);
}

void bxCRecentFileList::WriteList() {
  if (!m_pSettings) return;
  for (int i = 0; i < GetSize() && !names_[i].IsEmpty(); ++i)
    m_pSettings->WriteString(m_strSectionName, valueName(i), names_[i]);
}
