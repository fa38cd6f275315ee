// Paths and file name patterns that come from files (links, recent lists,
// presentation records) are normalized and matched without reaching above a
// drive's root and in time bounded by their length.
#include "internal/host_path.h"
#include "kernel/wildcard.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t split = input.find('|');
  std::string_view path = input.substr(0, split);

  std::string full = platform::FullWindowsPath(path);
  if (!full.empty()) {
    // A full path is a drive root or a share, followed by names without "." or "..".
    bool drive = full.size() >= 3 && full[1] == ':' && full[2] == '\\';
    bool share = full.rfind("\\\\", 0) == 0;
    if (!drive && !share) std::abort();
    if (full.find("\\..\\") != std::string::npos || full.find("\\.\\") != std::string::npos) std::abort();
    if (platform::FullWindowsPath(full) != full) std::abort();
  }
  (void)platform::FileNameOffset(path);
  if (split != std::string_view::npos) (void)platform::MatchesWildcard(input.substr(split + 1), path);
  return 0;
}
