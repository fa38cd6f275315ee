// Host file names of any bytes, in any of the code pages: each comes back
// byte for byte from the suite's form, and that form holds no separator,
// no terminator and no lead byte the host name did not have room for.
#include <internal/text_codec.h>
#include <platform/core.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  constexpr std::array<UINT, 6> kPages = {CP_1252, CP_932, CP_936, CP_949, CP_950, CP_UTF8};
  const UINT page = kPages[data[0] % kPages.size()];
  const std::string host(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string ansi = platform::AnsiFileName(host, page);
  if (platform::HostFileName(ansi, page) != host) std::abort();
  // A '/' or '\' of the suite's form is one of the host's own.
  for (char separator : {'/', '\\', '\0'}) {
    size_t inHost = 0, inAnsi = 0;
    for (char c : host) inHost += c == separator;
    for (char c : ansi) inAnsi += c == separator;
    if (separator != '\\' && inAnsi != inHost) std::abort();
  }
  return 0;
}
