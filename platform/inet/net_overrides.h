// What a test run may change of the network layer through its environment,
// so that no test waits a minute or asks a real name server:
//   QND_INET_HOSTS="name=address,other="  maps host names (empty: no such host)
//   QND_INET_TIMEOUT_CAP_MS=1500            caps every time-out
#pragma once

#include <curl/curl.h>

#include <optional>
#include <string>

namespace platform::inet {

// nullopt when the name is not mapped; "" when it is mapped to no address.
std::optional<std::string> MappedHost(const std::string& host);

// The time-out in milliseconds after the cap (never 0).
long CappedTimeout(long milliseconds);

// Points the transfer's look-up of host:port at the mapped address. FALSE
// with ERROR_INTERNET_NAME_NOT_RESOLVED when the name is mapped to nothing.
bool ApplyHostMapping(CURL* easy, curl_slist** resolveList, const std::string& host, long port);

}  // namespace platform::inet
