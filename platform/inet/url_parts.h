// An address split into its parts, as views into the address text.
#pragma once

#include <platform/inet.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform::inet {

struct UrlParts {
  std::string_view scheme;
  INTERNET_SCHEME schemeCode = INTERNET_SCHEME_UNKNOWN;
  bool hasAuthority = false;  // "//" follows the scheme
  std::string_view authority;
  std::optional<std::string_view> user;
  std::optional<std::string_view> password;
  std::string_view host;
  INTERNET_PORT port = INTERNET_INVALID_PORT_NUMBER;  // the scheme's default when none is given
  std::string_view path;
  std::string_view extra;  // from the first '?' or '#'
};

// The parts, or nullopt with *error set to ERROR_INTERNET_UNRECOGNIZED_SCHEME
// or ERROR_INTERNET_INVALID_URL.
std::optional<UrlParts> SplitUrl(std::string_view url, DWORD* error);

INTERNET_SCHEME SchemeCode(std::string_view scheme);
INTERNET_PORT DefaultPort(INTERNET_SCHEME scheme);

// %XX sequences decoded. Malformed ones, and %00, which would cut the
// text short in a C string, are kept as they are.
std::string DecodePercent(std::string_view text);
// "." and ".." segments of a path removed.
std::string RemoveDotSegments(std::string_view path);

}  // namespace platform::inet
