#include "links/internet_settings.h"

#include <platform/registry.h>

#include <vector>

namespace {

void Number(HKEY key, LPCSTR name, LONG& value) {
  DWORD type = 0, data = 0, size = sizeof data;
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(&data), &size) == ERROR_SUCCESS &&
      type == REG_DWORD && size == sizeof data)
    value = static_cast<LONG>(data);
}

void Text(HKEY key, LPCSTR name, std::string& value, DWORD wanted) {
  DWORD type = 0, size = 0;
  if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != wanted) return;
  std::vector<char> data(size + 1, '\0');
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(data.data()), &size) != ERROR_SUCCESS)
    return;
  value.assign(data.data(), wanted == REG_BINARY ? size : std::char_traits<char>::length(data.data()));
}

}  // namespace

bool expReadInternetSettings(expInternetSettings& settings) {
  HKEY key = 0;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Quendar\\Internet Settings", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  Number(key, "UseIE", settings.useSystem);
  Number(key, "ConnectType", settings.connectType);
  Text(key, "Profile", settings.profile, REG_SZ);
  Text(key, "UserName", settings.userName, REG_SZ);
  Text(key, "Password", settings.password, REG_BINARY);
  if (settings.password.size() > 64) settings.password.clear();
  Number(key, "Proxy", settings.useProxy);
  Text(key, "ProxyServer", settings.proxyServer, REG_SZ);
  Text(key, "ProxyOverrides", settings.proxyOverrides, REG_SZ);
  Number(key, "Retry0", settings.retries);
  Number(key, "RetryWait0", settings.retryWait);
  RegCloseKey(key);
  return true;
}
