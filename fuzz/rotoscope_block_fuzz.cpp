// Rotoscoping blocks over arbitrary bytes: every IMAGE or BUFFER line hands
// the following lines to the block reader; a block that names a source gives
// its timing to a source, which maps a few scene times and is written again.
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
  in.Open(nullptr, (data[0] & 16) != 0 ? 1 : 0);
  ScriptLineSource lines(in);
  const int version = data[0] & 7;
  char line[kShortLineSize];
  while (lines.Next(line, sizeof line)) {
    int rest = 0;
    char keyword[kShortLineSize];
    if (ReadScriptWord(line, &rest, keyword, sizeof keyword) == 0) continue;
    if (std::strcmp(keyword, "IMAGE") != 0 && std::strcmp(keyword, "BUFFER") != 0) continue;
    RotoscopeBlock block;
    if (ReadRotoscopeBlockText(lines, &block) == 0) continue;
    RotoscopeTiming timing;
    ApplyRotoscopeTiming(block.timing, version, block.kind == kRotoscopeSequence, &timing);
    for (std::int32_t half = -1; half < 4; ++half) {
      Rational at{};
      RationalMake(half, 2, &at);
      Rational position{};
      RotoscopeMapTime(&timing, at, &position);
    }
    std::int32_t pending = data[0] & 8;
    RotoscopeRescaleTiming(&timing, static_cast<std::int32_t>(data[0] >> 5), 3, &pending);
    ScriptTextWriter writer;
    WriteRotoscopeImage(writer, 0, timing, block);
  }
  return 0;
}
