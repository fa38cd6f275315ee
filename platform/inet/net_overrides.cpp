/*
 * Reads host mappings and a time-out cap from the environment and applies them to libcurl
 * transfers. The variables are looked up on each call, so a change affects transfers started
 * afterwards.
 */
#include "inet/net_overrides.h"

#include <platform/core.h>
#include <platform/inet.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace platform::inet {

std::optional<std::string> MappedHost(const std::string& host) {
  const char* table = std::getenv("QND_INET_HOSTS");
  if (!table) return std::nullopt;
  std::string_view rest(table);
  while (!rest.empty()) {
    size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    size_t equals = item.find('=');
    if (equals == std::string_view::npos) continue;
    if (item.substr(0, equals) == host) return std::string(item.substr(equals + 1));
  }
  return std::nullopt;
}

long CappedTimeout(long milliseconds) {
  // The default is set before the cap: 0 becomes 60000, and a cap of 1500 then makes it 1500.
  if (milliseconds <= 0) milliseconds = 60000;
  if (const char* cap = std::getenv("QND_INET_TIMEOUT_CAP_MS")) {
    long limit = std::atol(cap);
    if (limit > 0) milliseconds = std::min(milliseconds, limit);
  }
  return milliseconds;
}

bool ApplyHostMapping(CURL* easy, curl_slist** resolveList, const std::string& host, long port) {
  std::optional<std::string> address = MappedHost(host);
  if (!address) return true;
  if (address->empty()) {
    SetLastError(ERROR_INTERNET_NAME_NOT_RESOLVED);
    return false;
  }
  std::string entry = host + ":" + std::to_string(port) + ":" + *address;
  *resolveList = curl_slist_append(*resolveList, entry.c_str());
  curl_easy_setopt(easy, CURLOPT_RESOLVE, *resolveList);
  return true;
}

}  // namespace platform::inet
