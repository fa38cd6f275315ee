// Writing and reading 100 MB of typed little-endian values through the 3D
// program's file stream, side by side with glibc stdio writing and reading
// the same bytes value by value (fwrite/fread).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "images/file_stream.h"
#include "images/host_files.h"

namespace {

// One group is a long, a float, a short, an int and a double: 20 bytes.
constexpr std::int64_t kGroups = 100 * 1000 * 1000 / 20;

std::string BenchFolder() {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/";
}

void StreamWrite(benchmark::State& state) {
  const std::string name = WindowsFolderName(BenchFolder()) + "bench_stream.bin";
  for (auto _ : state) {
    FileStream out;
    if (out.Create(name.c_str()) != 0) state.SkipWithError("cannot create");
    for (std::int64_t i = 0; i < kGroups; ++i) {
      out.WriteLong(static_cast<std::uint32_t>(i));
      out.WriteFloat(static_cast<float>(i));
      out.WriteShort(static_cast<std::uint16_t>(i));
      out.WriteInt(static_cast<std::int32_t>(i));
      out.WriteDouble(static_cast<double>(i));
    }
    if (out.FlushClose() != 0) state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(state.iterations() * kGroups * 20);
}

void StreamRead(benchmark::State& state) {
  const std::string name = WindowsFolderName(BenchFolder()) + "bench_stream.bin";
  for (auto _ : state) {
    FileStream in;
    if (in.Open(name.c_str(), 0) != 0) state.SkipWithError("cannot open");
    std::uint64_t sum = 0;
    for (std::int64_t i = 0; i < kGroups; ++i) {
      sum += in.ReadLong();
      sum += static_cast<std::uint64_t>(in.ReadFloat());
      sum += in.ReadShort();
      sum += static_cast<std::uint64_t>(in.ReadInt());
      sum += static_cast<std::uint64_t>(in.ReadDouble());
    }
    benchmark::DoNotOptimize(sum);
    if (in.Close() != 0) state.SkipWithError("read failed");
  }
  state.SetBytesProcessed(state.iterations() * kGroups * 20);
}

void StdioWrite(benchmark::State& state) {
  const std::string name = BenchFolder() + "bench_stdio.bin";
  for (auto _ : state) {
    std::FILE* out = std::fopen(name.c_str(), "wb");
    if (!out) state.SkipWithError("cannot create");
    for (std::int64_t i = 0; i < kGroups; ++i) {
      const auto l = static_cast<std::uint32_t>(i);
      const auto f = static_cast<float>(i);
      const auto s = static_cast<std::uint16_t>(i);
      const auto n = static_cast<std::int16_t>(i);
      const auto d = static_cast<double>(i);
      std::fwrite(&l, sizeof l, 1, out);
      std::fwrite(&f, sizeof f, 1, out);
      std::fwrite(&s, sizeof s, 1, out);
      std::fwrite(&n, sizeof n, 1, out);
      std::fwrite(&d, sizeof d, 1, out);
    }
    if (std::fclose(out) != 0) state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(state.iterations() * kGroups * 20);
}

void StdioRead(benchmark::State& state) {
  const std::string name = BenchFolder() + "bench_stdio.bin";
  for (auto _ : state) {
    std::FILE* in = std::fopen(name.c_str(), "rb");
    if (!in) state.SkipWithError("cannot open");
    std::uint64_t sum = 0;
    for (std::int64_t i = 0; i < kGroups; ++i) {
      std::uint32_t l = 0;
      float f = 0;
      std::uint16_t s = 0;
      std::int16_t n = 0;
      double d = 0;
      std::fread(&l, sizeof l, 1, in);
      std::fread(&f, sizeof f, 1, in);
      std::fread(&s, sizeof s, 1, in);
      std::fread(&n, sizeof n, 1, in);
      std::fread(&d, sizeof d, 1, in);
      sum += l + static_cast<std::uint64_t>(f) + s + static_cast<std::uint64_t>(n) + static_cast<std::uint64_t>(d);
    }
    benchmark::DoNotOptimize(sum);
    std::fclose(in);
  }
  state.SetBytesProcessed(state.iterations() * kGroups * 20);
}

BENCHMARK(StreamWrite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(StdioWrite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(StreamRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(StdioRead)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
