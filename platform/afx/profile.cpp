#include <platform/afx/profile.h>
#include <platform/profile.h>
#include <platform/registry.h>

#include <mutex>
#include <string>

namespace {

struct ProfileLocation {
  std::mutex mutex;
  std::string application = "quendar";
  std::string company;
};

ProfileLocation& location() {
  static ProfileLocation l;
  return l;
}

// The section's key under the program's registry key; 0 when the profile is
// an INI file or the key cannot be had.
HKEY openSection(LPCSTR section, std::string& iniFile) {
  ProfileLocation& l = location();
  std::lock_guard lock(l.mutex);
  if (l.company.empty()) {
    iniFile = l.application + ".ini";
    return 0;
  }
  std::string path = "Software\\" + l.company + "\\" + l.application + "\\" + (section ? section : "");
  HKEY key = 0;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return 0;
  return key;
}

}  // namespace

void AfxSetProfileApplication(LPCSTR applicationName) {
  std::lock_guard lock(location().mutex);
  location().application = applicationName ? applicationName : "";
}

void AfxSetRegistryKey(LPCSTR company) {
  std::lock_guard lock(location().mutex);
  location().company = company ? company : "";
}

CString AfxGetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultText) {
  std::string ini;
  HKEY key = openSection(section, ini);
  if (!ini.empty()) {
    std::string buffer(4096, '\0');
    DWORD n = GetPrivateProfileStringA(section, entry, defaultText ? defaultText : "", buffer.data(),
                                       static_cast<DWORD>(buffer.size()), ini.c_str());
    return CString(buffer.c_str(), static_cast<int>(n));
  }
  CString result(defaultText);
  if (!key) return result;
  DWORD type = 0, size = 0;
  if (RegQueryValueExA(key, entry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
    std::string buffer(size + 1, '\0');
    if (RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &size) == ERROR_SUCCESS)
      result = buffer.c_str();
  }
  RegCloseKey(key);
  return result;
}

BOOL AfxWriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR text) {
  std::string ini;
  HKEY key = openSection(section, ini);
  if (!ini.empty()) return WritePrivateProfileStringA(section, entry, text, ini.c_str());
  if (!key) return FALSE;
  LONG r = text ? RegSetValueExA(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                 static_cast<DWORD>(std::char_traits<char>::length(text) + 1))
                : RegDeleteValueA(key, entry);
  RegCloseKey(key);
  return r == ERROR_SUCCESS;
}

UINT AfxGetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue) {
  std::string ini;
  HKEY key = openSection(section, ini);
  if (!ini.empty()) return GetPrivateProfileIntA(section, entry, defaultValue, ini.c_str());
  UINT result = static_cast<UINT>(defaultValue);
  if (!key) return result;
  DWORD type = 0, value = 0, size = sizeof value;
  if (RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size) == ERROR_SUCCESS &&
      type == REG_DWORD && size == sizeof value)
    result = value;
  RegCloseKey(key);
  return result;
}

BOOL AfxWriteProfileInt(LPCSTR section, LPCSTR entry, int value) {
  std::string ini;
  HKEY key = openSection(section, ini);
  if (!ini.empty()) return WritePrivateProfileStringA(section, entry, std::to_string(value).c_str(), ini.c_str());
  if (!key) return FALSE;
  DWORD word = static_cast<DWORD>(value);
  BYTE bytes[4] = {BYTE(word), BYTE(word >> 8), BYTE(word >> 16), BYTE(word >> 24)};
  LONG r = RegSetValueExA(key, entry, 0, REG_DWORD, bytes, 4);
  RegCloseKey(key);
  return r == ERROR_SUCCESS;
}
