// InternetCrackUrl, InternetCanonicalizeUrl and InternetCombineUrl.
#include "inet/url_parts.h"

#include <cstring>

namespace platform::inet {
namespace {

// One component of URL_COMPONENTSA: pointed at in the address, or copied
// into the caller's buffer. False when the buffer is too small.
bool Deliver(std::string_view url, std::optional<std::string_view> part, bool decode, LPSTR& pointer, DWORD& length) {
  if (!pointer) {
    if (length == 0) return true;
    bool inside = part && part->data() != nullptr;
    pointer = inside ? const_cast<char*>(url.data()) + (part->data() - url.data()) : nullptr;
    length = part ? static_cast<DWORD>(part->size()) : 0;
    return true;
  }
  std::string text = part ? (decode ? DecodePercent(*part) : std::string(*part)) : std::string();
  if (length <= text.size()) {
    length = static_cast<DWORD>(text.size() + 1);
    return false;
  }
  std::memcpy(pointer, text.c_str(), text.size() + 1);
  length = static_cast<DWORD>(text.size());
  return true;
}

bool Unsafe(unsigned char c, DWORD flags) {
  if (flags & ICU_ENCODE_SPACES_ONLY) return c == ' ';
  if (c == '%') return (flags & ICU_ENCODE_PERCENT) != 0;
  return c <= 0x20 || c >= 0x7f || std::strchr("\"<>\\^`{|}", c) != nullptr;
}

std::string Encode(std::string_view text, DWORD flags) {
  if (flags & ICU_NO_ENCODE) return std::string(text);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (Unsafe(c, flags)) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

// The canonical form, or nullopt with the last error set.
std::optional<std::string> Canonical(std::string_view url, DWORD flags) {
  std::string decoded;
  if (flags & ICU_DECODE) {
    decoded = DecodePercent(url);
    url = decoded;
  }
  DWORD error = 0;
  std::optional<UrlParts> parts = SplitUrl(url, &error);
  if (!parts) {
    SetLastError(ERROR_INTERNET_INVALID_URL);
    return std::nullopt;
  }
  std::string out(parts->scheme);
  out += ':';
  if (!parts->hasAuthority) return out + Encode(parts->path, flags);

  out += "//";
  out += parts->authority;
  std::string path(parts->path);
  if (!(flags & ICU_NO_META)) path = RemoveDotSegments(path);
  if (path.empty() && parts->schemeCode != INTERNET_SCHEME_FILE && parts->schemeCode != INTERNET_SCHEME_UNKNOWN) path = "/";
  out += Encode(path, flags);
  std::string_view extra = parts->extra;
  if (flags & ICU_BROWSER_MODE) {
    while (!extra.empty() && extra.back() == ' ') extra.remove_suffix(1);
    out += extra;
  } else {
    out += Encode(extra, flags);
  }
  return out;
}

BOOL Hand(const std::string& text, LPSTR buffer, LPDWORD length) {
  if (!length) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!buffer || *length <= text.size()) {
    *length = static_cast<DWORD>(text.size() + 1);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  *length = static_cast<DWORD>(text.size());
  return TRUE;
}

// RFC 3986 reference resolution, before canonicalising.
std::optional<std::string> Resolve(std::string_view base, std::string_view relative) {
  DWORD error = 0;
  std::optional<UrlParts> relativeParts = SplitUrl(relative, &error);
  if (relativeParts) return std::string(relative);
  std::optional<UrlParts> baseParts = SplitUrl(base, &error);
  if (!baseParts) return std::nullopt;
  std::string prefix = std::string(baseParts->scheme) + ":";
  if (relative.substr(0, 2) == "//") return prefix + std::string(relative);
  if (!baseParts->hasAuthority) return std::nullopt;
  prefix += "//" + std::string(baseParts->authority);
  std::string_view extra = baseParts->extra;
  std::string_view query = extra.substr(0, extra.find('#'));
  if (relative.empty()) return prefix + std::string(baseParts->path) + std::string(query);
  if (relative[0] == '#') return prefix + std::string(baseParts->path) + std::string(query) + std::string(relative);
  if (relative[0] == '?') return prefix + std::string(baseParts->path) + std::string(relative);
  if (relative[0] == '/') return prefix + std::string(relative);
  std::string_view path = baseParts->path;
  size_t slash = path.rfind('/');
  std::string folder = slash == std::string_view::npos ? "/" : std::string(path.substr(0, slash + 1));
  return prefix + folder + std::string(relative);
}

}  // namespace
}  // namespace platform::inet

using namespace platform::inet;

extern "C" BOOL InternetCrackUrlA(LPCSTR url, DWORD urlLength, DWORD flags, LPURL_COMPONENTSA components) {
  if (!url || !components || components->dwStructSize != sizeof(URL_COMPONENTSA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string_view text(url, urlLength ? urlLength : std::strlen(url));
  bool decode = (flags & (ICU_DECODE | ICU_ESCAPE)) != 0;
  // Decoding needs a buffer to decode into.
  if (decode && ((!components->lpszUserName && components->dwUserNameLength) ||
                 (!components->lpszPassword && components->dwPasswordLength) ||
                 (!components->lpszUrlPath && components->dwUrlPathLength) ||
                 (!components->lpszExtraInfo && components->dwExtraInfoLength))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD error = 0;
  std::optional<UrlParts> parts = SplitUrl(text, &error);
  if (!parts) {
    SetLastError(error);
    return FALSE;
  }
  bool extraWanted = components->lpszExtraInfo || components->dwExtraInfoLength;
  std::string_view path = parts->path;
  if (!extraWanted && !parts->extra.empty()) path = std::string_view(path.data(), path.size() + parts->extra.size());
  std::optional<std::string_view> host;
  if (parts->hasAuthority) host = parts->host;

  bool fits = true;
  fits &= Deliver(text, parts->scheme, false, components->lpszScheme, components->dwSchemeLength);
  fits &= Deliver(text, host, false, components->lpszHostName, components->dwHostNameLength);
  fits &= Deliver(text, parts->user, decode, components->lpszUserName, components->dwUserNameLength);
  fits &= Deliver(text, parts->password, decode, components->lpszPassword, components->dwPasswordLength);
  fits &= Deliver(text, path, decode, components->lpszUrlPath, components->dwUrlPathLength);
  if (extraWanted) fits &= Deliver(text, parts->extra, decode, components->lpszExtraInfo, components->dwExtraInfoLength);
  components->nScheme = parts->schemeCode;
  components->nPort = parts->port;
  if (!fits) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  return TRUE;
}

extern "C" BOOL InternetCanonicalizeUrlA(LPCSTR url, LPSTR buffer, LPDWORD length, DWORD flags) {
  if (!url) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::optional<std::string> canonical = Canonical(url, flags);
  return canonical ? Hand(*canonical, buffer, length) : FALSE;
}

extern "C" BOOL InternetCombineUrlA(LPCSTR base, LPCSTR relative, LPSTR buffer, LPDWORD length, DWORD flags) {
  if (!base || !relative) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::optional<std::string> combined = Resolve(base, relative);
  if (!combined) {
    SetLastError(ERROR_INTERNET_INVALID_URL);
    return FALSE;
  }
  std::optional<std::string> canonical = Canonical(*combined, flags);
  return canonical ? Hand(*canonical, buffer, length) : FALSE;
}
