// Animation scripts of 1,000 animated objects with 20 intervals each: the
// script writer and the script reader (into an empty animation of the same
// objects), each beside a bare loop that writes the same numbers with
// fprintf or reads them back with sscanf.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "animation/anim_state.h"
#include "animation/node_store.h"
#include "animation/script_names.h"
#include "animation/script_reader.h"
#include "animation/script_writer.h"
#include "geometry/model_reset.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "images/memory_stream.h"

namespace {

constexpr int kObjects = 1000;
constexpr int kIntervals = 20;

float Value(int object, int interval) { return static_cast<float>(object % 97) * 0.25f + static_cast<float>(interval); }

// The scene: every object a mesh with one MovX and one Rot an interval.
void BuildScene() {
  ResetModelStore();
  AnimReset();
  Animation = AnimState{};
  AnimationModeFlag = 1;
  Animation.timeScale = 0.4;
  const EaseRecord accelerate{kEaseAccelerate, {25.0f, 75.0f, 0.0f}};
  for (int o = 0; o < kObjects; ++o) {
    const std::int16_t h = CreateObjectRecord(0x1 | 0x8 | 0x10, 0);
    std::snprintf(GetObjectRecord(h)->name, 32, "Object%d", o);
    std::int32_t last = 0;
    for (int k = 0; k <= kIntervals; ++k) {
      AnimNode header{};
      header.type = k == kIntervals ? kNodeLastInterval : kNodeInterval;
      header.SetFloat(5, k == kIntervals ? 0.0f : 100.0f);
      std::int32_t words[10];
      std::memcpy(words, &header, sizeof words);
      std::int32_t index = 0;
      AnimInsertNode(h, last, words, &index);
      last = index;
      if (k == kIntervals) break;
      const float move = Value(o, k);
      AnimAppendEffect(h, &last, 35, &move, 4, 0, &accelerate);
      const float a[3] = {0, 0, 0}, b[3] = {0, move, 1};
      AnimAppendAxisEffect(h, 3, &last, move, a, b, &accelerate);
    }
  }
}

std::string Script() {
  ScriptTextWriter writer;
  ComposeAnimationScript(writer, "scene.MDL", MovieSettingsRecord{});
  return writer.Text();
}

void BM_ScriptWriter(benchmark::State& state) {
  BuildScene();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = Script();
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

void BM_BareFprintf(benchmark::State& state) {
  std::vector<char> buffer(64 << 20);
  std::size_t bytes = 0;
  for (auto _ : state) {
    FILE* out = fmemopen(buffer.data(), buffer.size(), "w");
    for (int o = 0; o < kObjects; ++o) {
      std::fprintf(out, "\r\nOBJECT \"Object%d\"\r\n", o);
      for (int k = 0; k < kIntervals; ++k) {
        const float v = Value(o, k);
        std::fprintf(out, "\r\n   KEYFRAME\r\n\r\n   Interval  %d\r\n      frames    %d\r\n", k + 1, 10);
        std::fprintf(out, "         MovX\r\n            delta %.7g\r\n            accelerate %d %d\r\n", v * 1.0, 25, 75);
        std::fprintf(out, "         Rot\r\n            angle %.7g\r\n            point1 x=%.7g y=%.7g z=%.7g\r\n", v * 1.0,
                     0.0, 0.0, 0.0);
        std::fprintf(out, "            point2 x=%.7g y=%.7g z=%.7g\r\n            accelerate %d %d\r\n   EndInterval\r\n",
                     0.0, v * 1.0, 1.0, 25, 75);
      }
      std::fprintf(out, "\r\n   KEYFRAME \r\n\r\nENDOBJECT\r\n\r\n");
    }
    bytes = static_cast<std::size_t>(std::ftell(out));
    std::fclose(out);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

void BM_ScriptReader(benchmark::State& state) {
  BuildScene();
  const std::string text = Script();
  // ModelName lines are passed over, so no model file is looked for.
  ProgramOptionFlags = 0x4;
  for (auto _ : state) {
    state.PauseTiming();
    AnimReset();
    Animation = AnimState{};
    AnimationModeFlag = 0;
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
      ObjectRecord* o = GetObjectRecordRaw(static_cast<std::int16_t>(h));
      o->animFirst = 0;
      o->animCursor = 0;
    }
    state.ResumeTiming();
    MemoryStream in(text.data(), static_cast<std::int32_t>(text.size()));
    in.Open(nullptr, 0);
    if (ReadAnimationScript(in, 0, nullptr, 0) != 1) state.SkipWithError("the script was not read");
  }
  ProgramOptionFlags = 0;
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_BareSscanf(benchmark::State& state) {
  BuildScene();
  const std::string text = Script();
  for (auto _ : state) {
    double sum = 0.0;
    const char* at = text.c_str();
    char line[1024];
    while (*at != '\0') {
      const char* end = std::strchr(at, '\n');
      const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - at + 1) : std::strlen(at);
      std::memcpy(line, at, std::min(length, sizeof line - 1));
      line[std::min(length, sizeof line - 1)] = '\0';
      at += length;
      float a = 0, b = 0, c = 0;
      int n = 0, m = 0;
      char word[64];
      if (std::sscanf(line, " point%d x=%f y=%f z=%f", &n, &a, &b, &c) == 4) {
        sum += a + b + c;
      } else if (std::sscanf(line, " accelerate %d %d", &n, &m) == 2) {
        sum += n + m;
      } else if (std::sscanf(line, " %63s %f", word, &a) == 2) {
        sum += a;
      } else if (std::sscanf(line, " OBJECT \"%63[^\"]\"", word) == 1) {
        sum += word[0];
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

BENCHMARK(BM_ScriptWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareFprintf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSscanf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
