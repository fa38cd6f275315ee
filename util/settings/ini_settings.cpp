#include <platform/profile.h>
#include <qndul50/settings.h>

#include <new>
#include <string>

bxCIniSettings::bxCIniSettings(LPCSTR fileName) : m_strFileName(fileName) {}

BOOL bxCIniSettings::GetBinary(LPCSTR section, LPCSTR name, void* buffer, UINT size) {
  return GetPrivateProfileStructA(section, name, buffer, size, m_strFileName);
}

BOOL bxCIniSettings::GetString(LPCSTR section, LPCSTR name, LPCSTR defaultText, CString& out) {
  try {
    // Grow until the value fits: a full buffer returns size - 1.
    for (DWORD size = 256;; size += 256) {
      std::string buffer(size, '\0');
      DWORD n = GetPrivateProfileStringA(section, name, defaultText ? defaultText : "", buffer.data(), size,
                                         m_strFileName);
      if (n < size - 1) {
        out = CString(buffer.data(), static_cast<int>(n));
        return TRUE;
      }
    }
  } catch (const std::bad_alloc&) {
    out = defaultText;
    return FALSE;
  }
}

BOOL bxCIniSettings::GetInt(LPCSTR section, LPCSTR name, LONG defaultValue, LONG* out) {
  UINT value = GetPrivateProfileIntA(section, name, defaultValue, m_strFileName);
  if (out) *out = static_cast<LONG>(value);
  return TRUE;
}

BOOL bxCIniSettings::WriteBinary(LPCSTR section, LPCSTR name, const void* data, UINT size) {
  return WritePrivateProfileStructA(section, name, const_cast<void*>(data), size, m_strFileName);
}

BOOL bxCIniSettings::WriteString(LPCSTR section, LPCSTR name, LPCSTR text) {
  return WritePrivateProfileStringA(section, name, text, m_strFileName);
}

BOOL bxCIniSettings::WriteInt(LPCSTR section, LPCSTR name, LONG value) {
  CString text;
  text.Format("%lu", static_cast<DWORD>(value));
  return WritePrivateProfileStringA(section, name, text, m_strFileName);
}

BOOL bxCIniSettings::DeleteValue(LPCSTR section, LPCSTR name) {
  return WritePrivateProfileStringA(section, name, nullptr, m_strFileName);
}

BOOL bxCIniSettings::DeleteSection(LPCSTR section) {
  return WritePrivateProfileStringA(section, nullptr, nullptr, m_strFileName);
}

BOOL bxCIniSettings::EnumFirst(LPCSTR section, CString& name) {
  EnumEnd();
  try {
    // A list that fills the buffer returns size - 2; grow until it fits.
    for (DWORD size = 1024;; size += 1024) {
      m_keyList.assign(size, '\0');
      DWORD n = GetPrivateProfileStringA(section, nullptr, "", m_keyList.data(), size, m_strFileName);
      if (n < size - 2) break;
    }
  } catch (const std::bad_alloc&) {
    EnumEnd();
    return FALSE;
  }
  if (EnumNext(name)) return TRUE;
  EnumEnd();
  return FALSE;
}

BOOL bxCIniSettings::EnumNext(CString& name) {
  if (m_enumCursor >= m_keyList.size() || m_keyList[m_enumCursor] == '\0') return FALSE;
  name = &m_keyList[m_enumCursor];
  m_enumCursor += static_cast<size_t>(name.GetLength()) + 1;
  return TRUE;
}

BOOL bxCIniSettings::EnumEnd() {
  m_keyList.clear();
  m_enumCursor = 0;
  return TRUE;
}
