// Any bytes as an address: cracking (with buffers and with pointers),
// canonicalising and combining must stay inside their buffers and agree on
// what they report.
#include <platform/inet.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  DWORD flags = (data[0] & 1) ? ICU_DECODE : 0;
  std::string url(reinterpret_cast<const char*>(data + 1), size - 1);
  url = url.c_str();  // an address ends at its first zero

  // Each length goes in as the buffer's capacity and comes back as the text length without its
  // terminator. A host of 15 characters is therefore the longest that fits in 16 bytes, and a
  // reported 16 is a failure.
  char scheme[8], host[16], user[8], password[8], path[32], extra[16];
  URL_COMPONENTSA c{};
  c.dwStructSize = sizeof c;
  c.lpszScheme = scheme;
  c.dwSchemeLength = sizeof scheme;
  c.lpszHostName = host;
  c.dwHostNameLength = sizeof host;
  c.lpszUserName = user;
  c.dwUserNameLength = sizeof user;
  c.lpszPassword = password;
  c.dwPasswordLength = sizeof password;
  c.lpszUrlPath = path;
  c.dwUrlPathLength = sizeof path;
  c.lpszExtraInfo = extra;
  c.dwExtraInfoLength = sizeof extra;
  if (InternetCrackUrlA(url.c_str(), 0, flags, &c)) {
    if (c.dwHostNameLength >= sizeof host || std::strlen(host) != c.dwHostNameLength) std::abort();
    if (c.dwUrlPathLength >= sizeof path || std::strlen(path) != c.dwUrlPathLength) std::abort();
  }

  URL_COMPONENTSA pointers{};
  pointers.dwStructSize = sizeof pointers;
  // A null pointer with a nonzero length asks for a pointer into the address itself. The other
  // components stay null and zero, so they are not reported.
  pointers.dwHostNameLength = pointers.dwUrlPathLength = pointers.dwExtraInfoLength = 1;
  if (InternetCrackUrlA(url.c_str(), 0, 0, &pointers)) {
    const char* end = url.c_str() + url.size();
    for (auto [p, n] : {std::pair{pointers.lpszHostName, pointers.dwHostNameLength},
                        std::pair{pointers.lpszUrlPath, pointers.dwUrlPathLength},
                        std::pair{pointers.lpszExtraInfo, pointers.dwExtraInfoLength}})
      if (p && (p < url.c_str() || p + n > end)) std::abort();
  }

  char canonical[64];
  DWORD length = sizeof canonical;
  if (InternetCanonicalizeUrlA(url.c_str(), canonical, &length, data[0] >> 1) && std::strlen(canonical) != length) std::abort();
  // The call above has overwritten length with its result, so the capacity must be set again
  // before the buffer is reused.
  length = sizeof canonical;
  InternetCombineUrlA("http://h/a/b?q", url.c_str(), canonical, &length, 0);
  return 0;
}
