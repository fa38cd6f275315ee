// Writes the bundled sample presentation, or the blank template a new
// presentation starts from, into a folder of the build:
//   quendarsample <folder>
//   quendarsample --template <folder>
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
  const bool blank = argc == 3 && std::string(argv[1]) == "--template";
  if (argc != 2 && !blank) {
    std::fprintf(stderr, "usage: quendarsample [--template] <folder>\n");
    return 2;
  }
  platform::SetClockSource(std::make_shared<platform::VirtualClock>());
  platform::SetWallClock(kSavedAt);
  const char* folder = argv[argc - 1];
  const std::string failure =
      blank ? quendar_sample::WriteBlankTemplate(folder) : quendar_sample::WriteSample(folder);
  if (!failure.empty()) {
    std::fprintf(stderr, "quendarsample: %s in %s\n", failure.c_str(), folder);
    return 1;
  }
  return 0;
}
