#include "web/components/ini_text.h"

#include <platform/files.h>

#include <string>

bxCIniText::bxCIniText(LPCSTR fileName, bool fresh) : bxCIniSettings(fileName) {
  if (fresh) return;
  HANDLE file = CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, 0);
  if (file == INVALID_HANDLE_VALUE) return;
  std::string bytes;
  char buffer[8192];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read != 0) bytes.append(buffer, read);
  CloseHandle(file);
  m_bRead = TRUE;
  m_text = platform::profile::ProfileText::Parse(bytes);
}

BOOL bxCIniText::Flush() {
  const std::string out = m_text.serialize();
  HANDLE file = CreateFileA(m_strFileName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  DWORD written = 0;
  const BOOL whole = WriteFile(file, out.data(), static_cast<DWORD>(out.size()), &written, nullptr) &&
                     written == out.size();
  CloseHandle(file);
  return whole;
}

BOOL bxCIniText::GetString(LPCSTR section, LPCSTR name, LPCSTR defaultText, CString& out) {
  const auto value = section != nullptr && name != nullptr ? m_text.value(section, name) : std::nullopt;
  out = value ? CString(value->c_str()) : CString(defaultText != nullptr ? defaultText : "");
  return TRUE;
}

BOOL bxCIniText::GetInt(LPCSTR section, LPCSTR name, LONG defaultValue, LONG* out) {
  const auto value = section != nullptr && name != nullptr ? m_text.value(section, name) : std::nullopt;
  // An empty value reads as the default, as GetPrivateProfileInt reads it.
  if (out != nullptr)
    *out = value && !value->empty() ? static_cast<LONG>(platform::profile::ParseProfileInt(*value)) : defaultValue;
  return TRUE;
}

BOOL bxCIniText::WriteString(LPCSTR section, LPCSTR name, LPCSTR text) {
  if (section == nullptr || !platform::profile::IsWritableSection(section)) return FALSE;
  if (name == nullptr) return DeleteSection(section);
  if (text == nullptr) return DeleteValue(section, name);
  if (!platform::profile::IsWritableKey(name) || !platform::profile::IsWritableValue(text)) return FALSE;
  m_text.setValue(section, name, text);
  return TRUE;
}

BOOL bxCIniText::WriteInt(LPCSTR section, LPCSTR name, LONG value) {
  return WriteString(section, name, std::to_string(static_cast<DWORD>(value)).c_str());
}

BOOL bxCIniText::DeleteSection(LPCSTR section) {
  if (section != nullptr) m_text.removeSection(section);
  return TRUE;
}

BOOL bxCIniText::DeleteValue(LPCSTR section, LPCSTR name) {
  if (section != nullptr && name != nullptr) m_text.removeKey(section, name);
  return TRUE;
}

BOOL bxCIniText::EnumFirst(LPCSTR section, CString& name) {
  EnumEnd();
  if (section != nullptr) m_enumKeys = m_text.keyNames(section);
  return EnumNext(name);
}

BOOL bxCIniText::EnumNext(CString& name) {
  if (m_enumAt >= m_enumKeys.size()) return FALSE;
  name = m_enumKeys[m_enumAt++].c_str();
  return TRUE;
}

BOOL bxCIniText::EnumEnd() {
  m_enumKeys.clear();
  m_enumAt = 0;
  return TRUE;
}
