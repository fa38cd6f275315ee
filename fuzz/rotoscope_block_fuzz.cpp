// Rotoscoping blocks over arbitrary bytes: every IMAGE or BUFFER line hands
// the following lines to the block reader; a block that names a source maps
// a few scene times, is re-timed and written again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "anim_fuzz_scene.h"
#include "animation/rotoscope_sources.h"
#include "images/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static FuzzScene scene;
  InstallAnimScene(&scene);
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
    std::unique_ptr<AnimatedPictureSource> source = ReadRotoscopeBlock(lines, version);
    if (source == nullptr) continue;
    for (std::int32_t frame = 0; frame < 4; ++frame) {
      std::int32_t mapped = 0;
      source->MapFrame(frame, &mapped);
    }
    source->LastFrame();
    std::int32_t pending = data[0] & 8;
    RotoscopeRescaleTiming(&source->timing, static_cast<std::int32_t>(data[0] >> 5), 3, &pending);
    ScriptTextWriter writer;
    source->WriteSettings(writer);
  }
  InstallAnimScene(nullptr);
  return 0;
}
