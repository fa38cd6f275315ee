// The animation script's text reader over arbitrary bytes: the first byte
// picks the byte complement, then every line is split into words, quoted
// values and numbers, and UNITS lines hand the following lines to the block
// reader.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "animation/script_text.h"
#include "images/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // A copy of exactly the input's size, so a read outside it is caught.
  auto region = std::make_unique<std::uint8_t[]>(size);
  std::memcpy(region.get(), data, size);
  MemoryStream in(region.get() + 1, static_cast<std::int32_t>(size - 1));
  in.Open(nullptr, data[0] & 1);
  char line[kTopLineSize];
  int lines = 0;
  while (ReadScriptLine(in, line, sizeof line) != 0) {
    ++lines;
    int position = 0;
    char word[kTopLineSize];
    if (ReadScriptWord(line, &position, word, sizeof word) == 0) continue;
    std::int32_t code = FindEffectCode(word);
    float values[4];
    ReadScriptNumbers(line, position, values, 4);
    char value[80];
    int quoted = position;
    ReadQuotedValue(line, &quoted, value, sizeof value);
    if (code == 0 && std::strcmp(word, "UNITS") == 0) ReadUnitsBlock(in, &lines);
    while (ReadScriptWord(line, &position, word, 32) != 0) continue;
  }
  return 0;
}
