// The timing lines of rotoscoping blocks over arbitrary bytes: every line's
// keyword is handed to the timing reader, each ENDIMAGE applies the record
// to a source's timing and maps a few scene times through it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "animation/rotoscope_block.h"
#include "images/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // A copy of exactly the input's size, so a read outside it is caught.
  auto region = std::make_unique<std::uint8_t[]>(size);
  std::memcpy(region.get(), data, size);
  MemoryStream in(region.get() + 1, static_cast<std::int32_t>(size - 1));
  const int version = data[0] & 7;
  RotoscopeTimingRecord record;
  char line[kShortLineSize];
  while (ReadScriptLine(in, line, sizeof line) != 0) {
    int rest = 0;
    char keyword[kShortLineSize];
    if (ReadScriptWord(line, &rest, keyword, sizeof keyword) == 0) continue;
    if (std::strcmp(keyword, "ENDIMAGE") != 0) {
      ReadRotoscopeTimingLine(keyword, line, rest, &record);
      continue;
    }
    RotoscopeTiming timing;
    ApplyRotoscopeTiming(record, version, (data[0] & 8) != 0, &timing);
    for (std::int32_t frame = -1; frame < 4; ++frame) {
      Rational at{};
      RationalMake(frame, 2, &at);
      Rational position{};
      RotoscopeMapTime(&timing, at, &position);
    }
    ScriptTextWriter writer;
    WriteRotoscopeTiming(writer, timing);
    record = RotoscopeTimingRecord{};
  }
  return 0;
}
