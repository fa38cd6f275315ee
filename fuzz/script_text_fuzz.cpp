// The animation script's text reader over arbitrary bytes: the first byte
// picks the byte complement and the highlight rule, then every line is split
// into words, quoted values and numbers; effect names hand the following
// lines to the effect block reader, UNITS lines to the units block reader and
// movie-settings keywords to their record.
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
  ScriptLineSource source(in);
  MovieSettingsRecord settings{};
  char line[kTopLineSize];
  while (source.Next(line, sizeof line)) {
    int position = 0;
    char word[kTopLineSize];
    if (ReadScriptWord(line, &position, word, sizeof word) == 0) continue;
    float values[4];
    ReadScriptNumbers(line, position, values, 4);
    char value[kTargetPathSize];
    int quoted = position;
    ReadQuotedValue(line, &quoted, value, sizeof value);
    if (ReadMovieSettingsLine(word, line, position, &settings)) continue;
    if (std::strcmp(word, "UNITS") == 0) {
      int lines = 0;
      ReadUnitsBlock(in, &lines);
      continue;
    }
    char name[kEfxLineSize];
    ScriptEffectName(line, name, sizeof name);
    ScriptEffect effect;
    effect.code = FindEffectCode(name);
    if (effect.code == 0) continue;
    if (ReadScriptEffect(source, line, &effect, (data[0] & 2) != 0) == 0) break;
    ScriptRecordedEffect records[4];
    ScriptEffectRecords(effect, 2.0, records);
  }
  return 0;
}
