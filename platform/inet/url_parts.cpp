#include "inet/url_parts.h"

#include <cctype>

namespace platform::inet {
namespace {

bool IsSchemeChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Schemes whose addresses must name a host.
bool NeedsHost(INTERNET_SCHEME scheme) {
  return scheme == INTERNET_SCHEME_HTTP || scheme == INTERNET_SCHEME_HTTPS || scheme == INTERNET_SCHEME_FTP ||
         scheme == INTERNET_SCHEME_GOPHER;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseAuthority(UrlParts& parts) {
  std::string_view hostPort = parts.authority;
  size_t at = hostPort.rfind('@');
  if (at != std::string_view::npos) {
    std::string_view userInfo = hostPort.substr(0, at);
    hostPort = hostPort.substr(at + 1);
    size_t colon = userInfo.find(':');
    parts.user = userInfo.substr(0, colon);
    if (colon != std::string_view::npos) parts.password = userInfo.substr(colon + 1);
  }
  size_t portStart = std::string_view::npos;
  if (!hostPort.empty() && hostPort[0] == '[') {
    size_t close = hostPort.find(']');
    if (close == std::string_view::npos) return false;
    parts.host = hostPort.substr(0, close + 1);
    if (close + 1 < hostPort.size()) {
      if (hostPort[close + 1] != ':') return false;
      portStart = close + 2;
    }
  } else {
    size_t colon = hostPort.rfind(':');
    parts.host = hostPort.substr(0, colon);
    if (colon != std::string_view::npos) portStart = colon + 1;
  }
  for (char c : parts.host)
    if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') return false;
  if (parts.host.size() > INTERNET_MAX_HOST_NAME_LENGTH) return false;
  if (parts.host.empty() && NeedsHost(parts.schemeCode)) return false;

  parts.port = DefaultPort(parts.schemeCode);
  if (portStart != std::string_view::npos && portStart < hostPort.size()) {
    std::string_view digits = hostPort.substr(portStart);
    if (digits.size() > INTERNET_MAX_PORT_NUMBER_LENGTH) return false;
    unsigned value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > INTERNET_MAX_PORT_NUMBER_VALUE) return false;
    parts.port = static_cast<INTERNET_PORT>(value);
  }
  return true;
}

}  // namespace

INTERNET_SCHEME SchemeCode(std::string_view scheme) {
  static constexpr std::pair<std::string_view, INTERNET_SCHEME> kSchemes[] = {
      {"ftp", INTERNET_SCHEME_FTP},       {"gopher", INTERNET_SCHEME_GOPHER},
      {"http", INTERNET_SCHEME_HTTP},     {"https", INTERNET_SCHEME_HTTPS},
      {"file", INTERNET_SCHEME_FILE},     {"news", INTERNET_SCHEME_NEWS},
      {"mailto", INTERNET_SCHEME_MAILTO}, {"socks", INTERNET_SCHEME_SOCKS},
      {"javascript", INTERNET_SCHEME_JAVASCRIPT}, {"vbscript", INTERNET_SCHEME_VBSCRIPT},
      {"res", INTERNET_SCHEME_RES}};
  for (const auto& [name, code] : kSchemes)
    if (EqualsNoCase(scheme, name)) return code;
  return INTERNET_SCHEME_UNKNOWN;
}

INTERNET_PORT DefaultPort(INTERNET_SCHEME scheme) {
  switch (scheme) {
    case INTERNET_SCHEME_FTP: return INTERNET_DEFAULT_FTP_PORT;
    case INTERNET_SCHEME_GOPHER: return INTERNET_DEFAULT_GOPHER_PORT;
    case INTERNET_SCHEME_HTTP: return INTERNET_DEFAULT_HTTP_PORT;
    case INTERNET_SCHEME_HTTPS: return INTERNET_DEFAULT_HTTPS_PORT;
    case INTERNET_SCHEME_SOCKS: return INTERNET_DEFAULT_SOCKS_PORT;
    default: return INTERNET_INVALID_PORT_NUMBER;
  }
}

std::optional<UrlParts> SplitUrl(std::string_view url, DWORD* error) {
  *error = ERROR_INTERNET_UNRECOGNIZED_SCHEME;
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon > INTERNET_MAX_SCHEME_LENGTH ||
      !std::isalpha(static_cast<unsigned char>(url[0])))
    return std::nullopt;
  for (size_t i = 0; i < colon; ++i)
    if (!IsSchemeChar(url[i])) return std::nullopt;

  *error = ERROR_INTERNET_INVALID_URL;
  UrlParts parts;
  parts.scheme = url.substr(0, colon);
  parts.schemeCode = SchemeCode(parts.scheme);
  std::string_view rest = url.substr(colon + 1);
  if (rest.substr(0, 2) == "//") {
    parts.hasAuthority = true;
    rest.remove_prefix(2);
    size_t end = rest.find_first_of("/?#");
    parts.authority = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    if (!ParseAuthority(parts)) return std::nullopt;
  } else if (NeedsHost(parts.schemeCode)) {
    return std::nullopt;
  }
  // Opaque addresses (mailto:, news:) keep everything in the path.
  size_t extra = parts.hasAuthority ? rest.find_first_of("?#") : std::string_view::npos;
  parts.path = rest.substr(0, extra);
  if (extra != std::string_view::npos) parts.extra = rest.substr(extra);
  *error = ERROR_SUCCESS;
  return parts;
}

std::string DecodePercent(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    bool escape = text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0;
    if (escape && (text[i + 1] != '0' || text[i + 2] != '0')) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string RemoveDotSegments(std::string_view path) {
  std::string out;
  while (!path.empty()) {
    if (path.substr(0, 3) == "../") {
      path.remove_prefix(3);
    } else if (path.substr(0, 2) == "./") {
      path.remove_prefix(2);
    } else if (path.substr(0, 3) == "/./") {
      path.remove_prefix(2);
    } else if (path == "/.") {
      path = "/";
    } else if (path.substr(0, 4) == "/../" || path == "/..") {
      path = path.size() == 3 ? std::string_view("/") : path.substr(3);
      size_t last = out.rfind('/');
      out.erase(last == std::string::npos ? 0 : last);
    } else if (path == "." || path == "..") {
      path = {};
    } else {
      size_t next = path.find('/', path[0] == '/' ? 1 : 0);
      out.append(path.substr(0, next));
      path = next == std::string_view::npos ? std::string_view() : path.substr(next);
    }
  }
  return out;
}

}  // namespace platform::inet
