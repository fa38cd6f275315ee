#include <platform/registry.h>
#include <qndul50/settings.h>

#include <array>
#include <string>

namespace {

// Create-or-open with full, read-write and read access, then open-only with
// the same accesses; the first key obtained, else 0.
HKEY openKey(HKEY parent, LPCSTR path) {
  static constexpr std::array<REGSAM, 3> kAccesses = {KEY_ALL_ACCESS, 0x2001F, KEY_READ};
  HKEY key = 0;
  for (REGSAM access : kAccesses)
    if (RegCreateKeyExA(parent, path, 0, nullptr, 0, access, nullptr, &key, nullptr) == ERROR_SUCCESS) return key;
  for (REGSAM access : kAccesses)
    if (RegOpenKeyExA(parent, path, 0, access, &key) == ERROR_SUCCESS) return key;
  return 0;
}

DWORD littleEndian(const BYTE* bytes) {
  return bytes[0] | (DWORD(bytes[1]) << 8) | (DWORD(bytes[2]) << 16) | (DWORD(bytes[3]) << 24);
}

}  // namespace

bxCRegSettings::bxCRegSettings() = default;

bxCRegSettings::bxCRegSettings(HKEY root, LPCSTR keyPath) : m_strKeyPath(keyPath) {
  m_hRoot = openKey(root, keyPath ? keyPath : "");
  m_bOwnRoot = m_hRoot != 0;
}

bxCRegSettings::bxCRegSettings(HKEY root, UINT stringId) {
  if (!m_strKeyPath.LoadString(stringId)) return;
  m_hRoot = openKey(root, m_strKeyPath);
  m_bOwnRoot = m_hRoot != 0;
}

bxCRegSettings::~bxCRegSettings() {
  EnumEnd();
  CloseSection();
  if (m_bOwnRoot && m_hRoot) RegCloseKey(m_hRoot);
}

bxCUserRegSettings::bxCUserRegSettings() : bxCRegSettings(HKEY_CURRENT_USER, UINT{BX_IDS_REGISTRY_KEY}) {}
bxCMachineRegSettings::bxCMachineRegSettings() : bxCRegSettings(HKEY_LOCAL_MACHINE, UINT{BX_IDS_REGISTRY_KEY}) {}

void bxCRegSettings::CloseSection() {
  if (m_bSectionOpen) RegCloseKey(m_hSection);
  m_hSection = 0;
  m_bSectionOpen = FALSE;
}

HKEY bxCRegSettings::OpenSection(LPCSTR section) {
  CloseSection();
  if (!m_hRoot) return 0;
  m_hSection = openKey(m_hRoot, section ? section : "");
  m_bSectionOpen = m_hSection != 0;
  return m_hSection;
}

BOOL bxCRegSettings::GetBinary(LPCSTR section, LPCSTR name, void* buffer, UINT size) {
  HKEY key = OpenSection(section);
  if (!key) return FALSE;
  DWORD type = 0, stored = 0;
  if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &stored) != ERROR_SUCCESS || type != REG_BINARY ||
      stored != size)
    return FALSE;
  std::string bytes(size, '\0');
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(bytes.data()), &stored) != ERROR_SUCCESS ||
      stored != size)
    return FALSE;
  if (size) std::char_traits<char>::copy(static_cast<char*>(buffer), bytes.data(), size);
  return TRUE;
}

BOOL bxCRegSettings::GetString(LPCSTR section, LPCSTR name, LPCSTR defaultText, CString& out) {
  HKEY key = OpenSection(section);
  DWORD type = 0, size = 0;
  if (key && RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ)) {
    std::string text(size + 1, '\0');
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(text.data()), &size) == ERROR_SUCCESS) {
      out = text.c_str();
      return TRUE;
    }
  }
  out = defaultText;
  return FALSE;
}

BOOL bxCRegSettings::GetStringBuf(LPCSTR section, LPCSTR name, LPCSTR defaultText, LPSTR buffer, UINT size) {
  if (!buffer || size == 0) return FALSE;
  CString text;
  BOOL ok = GetString(section, name, defaultText, text);
  if (ok && static_cast<UINT>(text.GetLength()) >= size) {
    ok = FALSE;
    text = defaultText;
  }
  lstrcpynA(buffer, text, static_cast<int>(size));
  return ok;
}

BOOL bxCRegSettings::GetInt(LPCSTR section, LPCSTR name, LONG defaultValue, LONG* out) {
  HKEY key = OpenSection(section);
  BYTE bytes[4];
  DWORD type = 0, size = sizeof bytes;
  BOOL ok = key && RegQueryValueExA(key, name, nullptr, &type, bytes, &size) == ERROR_SUCCESS && type == REG_DWORD &&
            size == 4;
  if (out) *out = ok ? static_cast<LONG>(littleEndian(bytes)) : defaultValue;
  return ok;
}

BOOL bxCRegSettings::WriteBinary(LPCSTR section, LPCSTR name, const void* data, UINT size) {
  HKEY key = OpenSection(section);
  return key && RegSetValueExA(key, name, 0, REG_BINARY, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

BOOL bxCRegSettings::WriteString(LPCSTR section, LPCSTR name, LPCSTR text) {
  HKEY key = OpenSection(section);
  const char* value = text ? text : "";
  return key && RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                               static_cast<DWORD>(lstrlenA(value) + 1)) == ERROR_SUCCESS;
}

BOOL bxCRegSettings::WriteInt(LPCSTR section, LPCSTR name, LONG value) {
  HKEY key = OpenSection(section);
  DWORD v = static_cast<DWORD>(value);
  const BYTE bytes[4] = {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)};
  return key && RegSetValueExA(key, name, 0, REG_DWORD, bytes, 4) == ERROR_SUCCESS;
}

BOOL bxCRegSettings::DeleteValue(LPCSTR section, LPCSTR name) {
  HKEY key = OpenSection(section);
  return key && RegDeleteValueA(key, name) == ERROR_SUCCESS;
}

BOOL bxCRegSettings::DeleteSection(LPCSTR section) {
  if (!OpenSection(section)) return FALSE;
  CloseSection();
  return RegDeleteKeyA(m_hRoot, section) == ERROR_SUCCESS;
}

BOOL bxCRegSettings::StartEnum(LPCSTR section, BOOL subKeys, CString& name) {
  EnumEnd();
  if (!OpenSection(section)) return FALSE;
  // The enumeration takes the section key over.
  m_hEnum = m_hSection;
  m_hSection = 0;
  m_bSectionOpen = FALSE;
  m_nEnumIndex = 0;
  m_bEnumSubKeys = subKeys;
  if (EnumNext(name)) return TRUE;
  EnumEnd();
  return FALSE;
}

BOOL bxCRegSettings::EnumFirst(LPCSTR section, CString& name) { return StartEnum(section, FALSE, name); }
BOOL bxCRegSettings::EnumFirstSubKey(LPCSTR section, CString& name) { return StartEnum(section, TRUE, name); }

BOOL bxCRegSettings::EnumNext(CString& name) {
  if (!m_hEnum) return FALSE;
  char buffer[256];
  DWORD length = sizeof buffer;
  LONG r = m_bEnumSubKeys ? RegEnumKeyExA(m_hEnum, m_nEnumIndex, buffer, &length, nullptr, nullptr, nullptr, nullptr)
                          : RegEnumValueA(m_hEnum, m_nEnumIndex, buffer, &length, nullptr, nullptr, nullptr, nullptr);
  if (r != ERROR_SUCCESS) return FALSE;
  ++m_nEnumIndex;
  name = CString(buffer, static_cast<int>(length));
  return TRUE;
}

BOOL bxCRegSettings::EnumEnd() {
  if (m_hEnum) RegCloseKey(m_hEnum);
  m_hEnum = 0;
  m_nEnumIndex = 0;
  return FALSE;
}
