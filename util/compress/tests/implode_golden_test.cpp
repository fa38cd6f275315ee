// The packed bytes are part of the file format: files written earlier must
// be written again byte for byte. Each case pins the size and CRC-32 of the
// stream the encoder produces for one input and dictionary size.
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <thread>

#include "compress/implode.h"
#include "compress/tests/implode_samples.h"

namespace qnd::implode {
namespace {

using Bytes = std::vector<uint8_t>;

// Random bytes repeated with the given period.
Bytes Periodic(size_t size, size_t period) {
  const Bytes unit = samples::RandomBytes(period, static_cast<uint32_t>(period));
  Bytes data(size);
  for (size_t i = 0; i < size; ++i) data[i] = unit[i % period];
  return data;
}

// Runs of one byte, some short and some longer than the longest match.
Bytes Runs(size_t size, uint32_t seed) {
  std::mt19937 rng(seed);
  Bytes data;
  while (data.size() < size) {
    const size_t run = 1 + rng() % (rng() % 8 == 0 ? 1200 : 12);
    data.insert(data.end(), run, static_cast<uint8_t>(rng() % 5));
  }
  data.resize(size);
  return data;
}

// Text with a byte changed every few dozen, so that matches end anywhere.
Bytes MutatedText(size_t size, uint32_t seed) {
  std::mt19937 rng(seed);
  Bytes data = samples::Text(size, seed);
  for (size_t i = 0; i < size; i += 1 + rng() % 40) data[i] = static_cast<uint8_t>(rng());
  return data;
}

// Bytes from a small alphabet: many short matches at every distance.
Bytes SmallAlphabet(size_t size, unsigned letters, uint32_t seed) {
  std::mt19937 rng(seed);
  Bytes data(size);
  for (uint8_t& b : data) b = static_cast<uint8_t>(rng() % letters);
  return data;
}

struct Golden {
  const char* name;
  Bytes (*make)();
  // Packed size and CRC-32 for dictionary codes 4, 5 and 6.
  std::array<std::pair<size_t, uint32_t>, 3> packed;
};

void PrintTo(const Golden& g, std::ostream* os) { *os << g.name; }

class ImplodeGoldenTest : public testing::TestWithParam<Golden> {};

TEST_P(ImplodeGoldenTest, PacksTheSameBytes) {
  const Bytes data = GetParam().make();
  for (unsigned dictionaryBits = 4; dictionaryBits <= 6; ++dictionaryBits) {
    const Bytes packed = Implode(data, dictionaryBits);
    const uint32_t crc =
        static_cast<uint32_t>(crc32(0, packed.data(), static_cast<uInt>(packed.size())));
    const auto [size, expectedCrc] = GetParam().packed[dictionaryBits - 4];
    EXPECT_EQ(packed.size(), size) << "dictionary code " << dictionaryBits;
    EXPECT_EQ(crc, expectedCrc) << "dictionary code " << dictionaryBits;
  }
}

// Sizes around the 2-, 8- and 518-byte edges of the match finder, the
// 16,384-byte parse segments and the three windows.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ImplodeGoldenTest,
    testing::Values(
        Golden{"Empty", [] { return Bytes{}; },
               {{{4, 0x1254a90c}, {4, 0x1396c33b}, {4, 0x11d07d62}}}},
        Golden{"OneByte", [] { return Bytes{0x41}; },
               {{{6, 0xfdae5118}, {6, 0xc0ce78a8}, {6, 0x876e0278}}}},
        Golden{"TwoEqualBytes", [] { return Bytes{7, 7}; },
               {{{7, 0x850b9cf9}, {7, 0x4e574f5c}, {7, 0xc8c33df2}}}},
        Golden{"ThreeEqualBytes", [] { return Bytes{7, 7, 7}; },
               {{{7, 0x0925f482}, {7, 0xc2792727}, {7, 0x44ed5589}}}},
        Golden{"Text9", [] { return samples::Text(9); },
               {{{12, 0xeefd03c6}, {12, 0x81411f10}, {13, 0x8b2e6563}}}},
        Golden{"Zeros519", [] { return Bytes(519, 0); },
               {{{8, 0x385ef8e6}, {8, 0xb03cc2f8}, {9, 0x8301110c}}}},
        Golden{"Zeros20000", [] { return Bytes(20000, 0); },
               {{{113, 0xcb0f616c}, {118, 0x835f9b77}, {123, 0x36347b49}}}},
        Golden{"Random4097", [] { return samples::RandomBytes(4097); },
               {{{4603, 0x009b611d}, {4601, 0xf06ab65e}, {4601, 0x0528a957}}}},
        Golden{"Text16384", [] { return samples::Text(16384); },
               {{{5825, 0xee6c6222}, {5469, 0x02a1a812}, {5363, 0x3fbf79f8}}}},
        Golden{"Text16385", [] { return samples::Text(16385, 5); },
               {{{5785, 0x41dac661}, {5454, 0x11052507}, {5318, 0x63ed1946}}}},
        Golden{"Text70000", [] { return samples::Text(70000, 6); },
               {{{24429, 0xad4b70f6}, {22793, 0x426f93a6}, {22174, 0xa5f3edc0}}}},
        Golden{"Picture70000", [] { return samples::Picture(70000); },
               {{{59282, 0xde363af7}, {56133, 0x097dd562}, {55165, 0xc78e9c3c}}}},
        Golden{"Runs50000", [] { return Runs(50000, 8); },
               {{{1352, 0x13e933f9}, {1374, 0x5f8359ce}, {1407, 0x53431f20}}}},
        Golden{"MutatedText40000", [] { return MutatedText(40000, 9); },
               {{{17760, 0x8b0b0e29}, {16797, 0xf1ccf638}, {16428, 0xba098167}}}},
        Golden{"TwoLetters30000", [] { return SmallAlphabet(30000, 2, 10); },
               {{{6977, 0xfbc9df90}, {7119, 0x76a0ca7d}, {7293, 0x0600dffe}}}},
        Golden{"FourLetters30000", [] { return SmallAlphabet(30000, 4, 11); },
               {{{10440, 0x7a415984}, {10584, 0x259e748c}, {10823, 0x2afa2c24}}}},
        Golden{"Period1024", [] { return Periodic(20000, 1024); },
               {{{1283, 0x41eda4a0}, {1283, 0x3bd617c0}, {1283, 0xfcabd9fe}}}},
        Golden{"Period1025", [] { return Periodic(20000, 1025); },
               {{{22456, 0x0712f38b}, {1285, 0x0df26daa}, {1285, 0x3915e9bf}}}},
        Golden{"Period2048", [] { return Periodic(20000, 2048); },
               {{{22472, 0x9a71d5f2}, {2432, 0xcfe97afe}, {2432, 0x7144c713}}}},
        Golden{"Period2049", [] { return Periodic(20000, 2049); },
               {{{22422, 0x2d65cbc1}, {22422, 0x733e26e2}, {2430, 0xc32d25df}}}},
        Golden{"Period4096", [] { return Periodic(20000, 4096); },
               {{{22452, 0x8a1b774c}, {22452, 0x03b9f967}, {4718, 0xd8f6a9c7}}}},
        Golden{"Period4097", [] { return Periodic(20000, 4097); },
               {{{22441, 0x7e34574c}, {22441, 0x56ab9097}, {22441, 0x2f0bd8fa}}}},
        Golden{"Period257", [] { return Periodic(20000, 257); },
               {{{419, 0x1e749185}, {424, 0x206439fc}, {424, 0x9593c8ec}}}}),
    [](const testing::TestParamInfo<Golden>& info) { return info.param.name; });

// Each thread keeps the encoder's tables from call to call: what earlier
// calls left behind must not reach into the next stream.
TEST(ImplodeReuseTest, EarlierCallsLeaveTheStreamAlone) {
  const Bytes text = samples::Text(30000, 12);
  Bytes fresh;
  std::thread([&] { fresh = Implode(text, 6); }).join();
  Implode(text, 4);
  Implode(samples::Picture(50000), 6);
  Implode(Bytes(3000, 0), 5);
  EXPECT_EQ(Implode(text, 6), fresh);
}

}  // namespace
}  // namespace qnd::implode
