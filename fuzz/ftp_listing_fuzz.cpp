// Any bytes as a server's directory listing, MDTM or FEAT answer: every
// entry read must be a name the layer can hand out, never a partial or empty
// one.
#include "inet/ftp_listing.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto& entry : platform::inet::ParseFtpListing(text, 1797552000)) {
    if (entry.name.empty() || entry.name.find('\n') != std::string::npos) std::abort();
    if (entry.modified < 0) std::abort();
  }
  platform::inet::ParseFtpTimeValue(text);
  platform::inet::FtpFeaturesListUtf8(text);
  return 0;
}
