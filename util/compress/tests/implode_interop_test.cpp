// Both directions against two independent implementations of the format:
// StormLib (packer and unpacker) and libdynamite (unpacker).
#include <gtest/gtest.h>
// The library's header has no C++ linkage block of its own.
extern "C" {
#include <libdynamite.h>
}

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "compress/implode.h"
#include "compress/tests/implode_samples.h"
#include "compress/tests/storm_peer.h"

namespace qnd::implode {
namespace {

using Bytes = std::vector<uint8_t>;

// A sample is made only by the cases that run it: every shard lists all of
// them, and making the megabyte ones takes a sanitized process a second.
struct Sample {
  std::string name;
  Bytes (*make)(size_t size);
  size_t size;
  // The bytes, made once in a process.
  const Bytes& data() const {
    static std::map<std::string, Bytes> made;
    auto [at, added] = made.try_emplace(name);
    if (added) at->second = make(size);
    return at->second;
  }
};

void PrintTo(const Sample& sample, std::ostream* os) { *os << sample.name; }

Bytes RandomSample(size_t size) { return samples::RandomBytes(size); }
Bytes TextSample(size_t size) { return samples::Text(size); }
Bytes PictureSample(size_t size) { return samples::Picture(size); }

std::vector<Sample> Samples() {
  std::vector<Sample> all;
  for (size_t size : {size_t{1}, size_t{100}, size_t{4096}, size_t{65536}, size_t{1} << 20}) {
    const std::string suffix = std::to_string(size);
    all.push_back({"Random" + suffix, RandomSample, size});
    all.push_back({"Text" + suffix, TextSample, size});
  }
  all.push_back({"Picture" + std::to_string(1 << 20), PictureSample, size_t{1} << 20});
  return all;
}

// StormLib's block functions keep a block that does not shrink as plain
// bytes, so they are checked on data that packs.
std::vector<Sample> PackableSamples() {
  std::vector<Sample> all;
  for (size_t size : {size_t{100}, size_t{4096}, size_t{65536}, size_t{1} << 20}) {
    all.push_back({"Text" + std::to_string(size), TextSample, size});
  }
  all.push_back({"Picture" + std::to_string(1 << 20), PictureSample, size_t{1} << 20});
  return all;
}

class ImplodeInteropTest : public testing::TestWithParam<Sample> {};

struct DynamitePipe {
  std::span<const uint8_t> input;
  size_t read = 0;
  Bytes output;
};

size_t DynamiteRead(void* buffer, size_t size, void* cookie) {
  auto& pipe = *static_cast<DynamitePipe*>(cookie);
  const size_t n = std::min(size, pipe.input.size() - pipe.read);
  if (n != 0) std::memcpy(buffer, pipe.input.data() + pipe.read, n);
  pipe.read += n;
  return n;
}

size_t DynamiteWrite(void* buffer, size_t size, void* cookie) {
  auto& pipe = *static_cast<DynamitePipe*>(cookie);
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  pipe.output.insert(pipe.output.end(), bytes, bytes + size);
  return size;
}

TEST_P(ImplodeInteropTest, StormLibExplodesOurData) {
  const Bytes& data = GetParam().data();
  for (unsigned dictionaryBits : {4u, 5u, 6u}) {
    const auto out = storm::Explode(Implode(data, dictionaryBits), data.size());
    ASSERT_TRUE(out.has_value()) << "dictionary code " << dictionaryBits;
    EXPECT_TRUE(*out == data) << "dictionary code " << dictionaryBits;
  }
}

TEST_P(ImplodeInteropTest, LibdynamiteExplodesOurData) {
  const Bytes& data = GetParam().data();
  const Bytes packed = Implode(data);
  DynamitePipe pipe;
  pipe.input = packed;
  ASSERT_EQ(dynamite_explode(DynamiteRead, DynamiteWrite, &pipe), DYNAMITE_SUCCESS);
  EXPECT_TRUE(pipe.output == data);
}

TEST_P(ImplodeInteropTest, WeExplodeStormLibData) {
  const Bytes& data = GetParam().data();
  for (unsigned type : {0u, 1u}) {
    for (unsigned dictionarySize : {1024u, 2048u, 4096u}) {
      const Bytes packed = storm::Implode(data, type, dictionarySize);
      Bytes out;
      ASSERT_EQ(Explode(packed, out, data.size()), ExplodeResult::Ok)
          << "type " << type << " dictionary " << dictionarySize;
      EXPECT_TRUE(out == data) << "type " << type << " dictionary " << dictionarySize;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, ImplodeInteropTest, testing::ValuesIn(Samples()),
                         [](const testing::TestParamInfo<Sample>& info) { return info.param.name; });

class StormLibBlockTest : public testing::TestWithParam<Sample> {};

TEST_P(StormLibBlockTest, StormLibBlockExplodesOurData) {
  const Bytes& data = GetParam().data();
  Bytes packed = Implode(data);
  ASSERT_LT(packed.size(), data.size());
  Bytes out(data.size());
  int outSize = static_cast<int>(out.size());
  ASSERT_TRUE(SCompExplode(out.data(), &outSize, packed.data(), static_cast<int>(packed.size())));
  ASSERT_EQ(static_cast<size_t>(outSize), data.size());
  EXPECT_TRUE(out == data);
}

TEST_P(StormLibBlockTest, WeExplodeStormLibBlocks) {
  const Bytes& data = GetParam().data();
  Bytes packed(data.size() + 64);
  int packedSize = static_cast<int>(packed.size());
  ASSERT_TRUE(SCompImplode(packed.data(), &packedSize, const_cast<uint8_t*>(data.data()),
                           static_cast<int>(data.size())));
  ASSERT_LT(static_cast<size_t>(packedSize), data.size());
  packed.resize(static_cast<size_t>(packedSize));
  Bytes out;
  ASSERT_EQ(Explode(packed, out, data.size()), ExplodeResult::Ok);
  EXPECT_TRUE(out == data);
}

INSTANTIATE_TEST_SUITE_P(Samples, StormLibBlockTest, testing::ValuesIn(PackableSamples()),
                         [](const testing::TestParamInfo<Sample>& info) { return info.param.name; });

}  // namespace
}  // namespace qnd::implode
