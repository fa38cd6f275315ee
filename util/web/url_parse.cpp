// bxCrackUrl and bxParseUrl.
#include <qndul50/web.h>

#include <string>

namespace {

DWORD ServiceOf(INTERNET_SCHEME scheme) {
  switch (scheme) {
    case INTERNET_SCHEME_FTP: return BX_INET_SERVICE_FTP;
    case INTERNET_SCHEME_GOPHER: return BX_INET_SERVICE_GOPHER;
    case INTERNET_SCHEME_HTTP: return BX_INET_SERVICE_HTTP;
    case INTERNET_SCHEME_HTTPS: return BX_INET_SERVICE_HTTPS;
    case INTERNET_SCHEME_FILE: return BX_INET_SERVICE_FILE;
    case INTERNET_SCHEME_NEWS: return BX_INET_SERVICE_NEWS;
    case INTERNET_SCHEME_MAILTO: return BX_INET_SERVICE_MAILTO;
    default: return BX_INET_SERVICE_UNK;
  }
}

bool AsksForPointers(const URL_COMPONENTSA& c) {
  return (!c.lpszScheme && c.dwSchemeLength) || (!c.lpszHostName && c.dwHostNameLength) ||
         (!c.lpszUserName && c.dwUserNameLength) || (!c.lpszPassword && c.dwPasswordLength) ||
         (!c.lpszUrlPath && c.dwUrlPathLength) || (!c.lpszExtraInfo && c.dwExtraInfoLength);
}

}  // namespace

extern "C" BOOL bxParseUrl(LPCSTR url, URL_COMPONENTSA* components, DWORD* service, INTERNET_PORT* port,
                           DWORD canonicalizeFlags, DWORD crackFlags) {
  if (service) *service = BX_INET_SERVICE_UNK;
  // Pointers into the canonical copy would dangle once it is gone.
  if (!url || !components || AsksForPointers(*components)) return FALSE;
  std::string canonical(2058, '\0');
  DWORD length = static_cast<DWORD>(canonical.size());
  if (!InternetCanonicalizeUrlA(url, canonical.data(), &length, canonicalizeFlags)) {
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return FALSE;
    canonical.assign(length, '\0');
    if (!InternetCanonicalizeUrlA(url, canonical.data(), &length, canonicalizeFlags)) return FALSE;
  }
  if (!InternetCrackUrlA(canonical.c_str(), length, crackFlags, components)) return FALSE;
  if (service) *service = ServiceOf(components->nScheme);
  if (port) *port = components->nPort;
  return TRUE;
}

extern "C" BOOL bxCrackUrl(LPCSTR url, DWORD* service, LPSTR host, LPSTR path, INTERNET_PORT* port, LPSTR user,
                           LPSTR password, DWORD canonicalizeFlags, DWORD crackFlags) {
  URL_COMPONENTSA components{};
  components.dwStructSize = sizeof components;
  components.lpszHostName = host;
  components.dwHostNameLength = host ? BX_URL_HOST_SIZE : 0;
  components.lpszUrlPath = path;
  components.dwUrlPathLength = path ? BX_URL_PATH_SIZE : 0;
  components.lpszUserName = user;
  components.dwUserNameLength = user ? BX_URL_USER_SIZE : 0;
  components.lpszPassword = password;
  components.dwPasswordLength = password ? BX_URL_PASSWORD_SIZE : 0;
  return bxParseUrl(url, &components, service, port, canonicalizeFlags, crackFlags);
}
