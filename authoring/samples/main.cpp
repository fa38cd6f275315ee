// Writes the bundled sample presentation into a folder of the build:
//   quendarsample <folder>
// Its clocks are pinned, so that the file holds the same save time and
// identity stamps on every build.
#include <platform/clock.h>
#include <platform/wall_clock.h>

#include <cstdio>
#include <memory>
#include <string>

#include "sample_writer.h"

namespace {

// 1 January 2026, 09:00 UTC, in 100-ns intervals since 1601.
constexpr uint64_t kSavedAt = 116444736000000000ull + 1767258000ull * 10'000'000ull;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quendarsample <folder>\n");
    return 2;
  }
  platform::SetClockSource(std::make_shared<platform::VirtualClock>());
  platform::SetWallClock(kSavedAt);
  const std::string failure = quendar_sample::WriteSample(argv[1]);
  if (!failure.empty()) {
    std::fprintf(stderr, "quendarsample: %s in %s\n", failure.c_str(), argv[1]);
    return 1;
  }
  return 0;
}
