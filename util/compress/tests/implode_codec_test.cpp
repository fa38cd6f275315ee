#include "compress/implode.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "compress/tests/implode_samples.h"

namespace qnd::implode {
namespace {

using Bytes = std::vector<uint8_t>;

// The format's published example: a 1,024-byte dictionary, two literals and
// one overlapping match of length 11 at distance 2.
const Bytes kPublishedExample = {0x00, 0x04, 0x82, 0x24, 0x25, 0x8f, 0x80, 0x7f};
constexpr std::string_view kPublishedText = "AIAIAIAIAIAIA";

std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(ExplodeTest, DecodesThePublishedExample) {
  Bytes out;
  ASSERT_EQ(Explode(kPublishedExample, out, 1000), ExplodeResult::Ok);
  EXPECT_EQ(AsText(out), kPublishedText);
}

TEST(ExplodeTest, IgnoresBytesAfterTheEndCode) {
  Bytes input = kPublishedExample;
  input.insert(input.end(), {0xde, 0xad, 0xbe, 0xef});
  Bytes out;
  ASSERT_EQ(Explode(input, out, 1000), ExplodeResult::Ok);
  EXPECT_EQ(AsText(out), kPublishedText);
}

TEST(ExplodeTest, StopsAtMaxOutput) {
  Bytes out;
  EXPECT_EQ(Explode(kPublishedExample, out, kPublishedText.size()), ExplodeResult::Ok);
  EXPECT_EQ(Explode(kPublishedExample, out, kPublishedText.size() - 1), ExplodeResult::OutputFull);
  EXPECT_LT(out.size(), kPublishedText.size());
  EXPECT_EQ(Explode(kPublishedExample, out, 0), ExplodeResult::OutputFull);
  EXPECT_TRUE(out.empty());
}

TEST(ExplodeTest, EveryShortenedExampleIsTruncated) {
  for (size_t size = 0; size < kPublishedExample.size(); ++size) {
    Bytes out;
    EXPECT_EQ(Explode(std::span(kPublishedExample).first(size), out, 1000),
              ExplodeResult::Truncated)
        << size << " bytes";
    EXPECT_TRUE(kPublishedText.starts_with(AsText(out)));
  }
}

struct Damaged {
  const char* name;
  Bytes input;
  ExplodeResult expected;
};

void PrintTo(const Damaged& d, std::ostream* os) { *os << d.name; }

class ExplodeDamagedTest : public testing::TestWithParam<Damaged> {};

TEST_P(ExplodeDamagedTest, ReportsTheFault) {
  Bytes out;
  EXPECT_EQ(Explode(GetParam().input, out, 1 << 20), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExplodeDamagedTest,
    testing::Values(
        Damaged{"UnknownLiteralMode", {0x02, 0x04, 0x82, 0x24}, ExplodeResult::BadHeader},
        Damaged{"DictionaryCodeTooSmall", {0x00, 0x03, 0x82, 0x24}, ExplodeResult::BadHeader},
        Damaged{"DictionaryCodeTooLarge", {0x00, 0x07, 0x82, 0x24}, ExplodeResult::BadHeader},
        // A first match of length 3 at distance 1: nothing lies behind it.
        Damaged{"DistanceBeforeStart", {0x00, 0x04, 0x1f, 0x00}, ExplodeResult::BadData},
        // Literal 'A', then a match at distance 2, one byte too far back.
        Damaged{"DistanceOnePastStart", {0x00, 0x04, 0x82, 0x7e, 0x00}, ExplodeResult::BadData},
        Damaged{"HeaderOnly", {0x01, 0x06}, ExplodeResult::Truncated},
        Damaged{"NoEndCode", {0x00, 0x04, 0x82, 0x24, 0x25, 0x8f}, ExplodeResult::Truncated}),
    [](const testing::TestParamInfo<Damaged>& info) { return info.param.name; });

struct RoundTrip {
  const char* name;
  Bytes data;
};

void PrintTo(const RoundTrip& r, std::ostream* os) { *os << r.name; }

class ImplodeRoundTripTest : public testing::TestWithParam<std::tuple<RoundTrip, unsigned>> {};

TEST_P(ImplodeRoundTripTest, ExplodesToTheInput) {
  const auto& [sample, dictionaryBits] = GetParam();
  const Bytes packed = Implode(sample.data, dictionaryBits);
  ASSERT_GE(packed.size(), 2u);
  EXPECT_EQ(packed[0], 0);
  EXPECT_EQ(packed[1], dictionaryBits);
  EXPECT_LE(packed.size(), ImplodeBound(sample.data.size()));
  Bytes out;
  ASSERT_EQ(Explode(packed, out, sample.data.size()), ExplodeResult::Ok);
  EXPECT_EQ(out, sample.data);
}

Bytes Repeated(size_t size, size_t period) {
  Bytes data(size);
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(i % period * 37);
  return data;
}

INSTANTIATE_TEST_SUITE_P(
    Samples, ImplodeRoundTripTest,
    testing::Combine(
        testing::Values(RoundTrip{"Empty", {}}, RoundTrip{"OneByte", {0x41}},
                        RoundTrip{"TwoBytes", {0x41, 0x41}},
                        RoundTrip{"Zeros10000", Bytes(10000, 0)},
                        RoundTrip{"Text100", samples::Text(100)},
                        RoundTrip{"Text64K", samples::Text(65536)},
                        RoundTrip{"Random4K", samples::RandomBytes(4096)},
                        RoundTrip{"Picture64K", samples::Picture(65536)},
                        // Periods just inside and outside each dictionary.
                        RoundTrip{"Period1023", Repeated(20000, 1023)},
                        RoundTrip{"Period1025", Repeated(20000, 1025)},
                        RoundTrip{"Period4096", Repeated(20000, 4096)},
                        RoundTrip{"Period4097", Repeated(20000, 4097)},
                        RoundTrip{"Period257", Repeated(5000, 257)}),
        testing::Values(4u, 5u, 6u)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "Dict" +
             std::to_string(std::get<1>(info.param));
    });

TEST(ImplodeTest, ZerosPackSmall) {
  const Bytes packed = Implode(Bytes(10000, 0));
  EXPECT_LT(packed.size(), 100u);
}

TEST(ImplodeTest, RefusesUnknownDictionarySizes) {
  const Bytes data = {1, 2, 3};
  EXPECT_THROW(Implode(data, 3), std::invalid_argument);
  EXPECT_THROW(Implode(data, 7), std::invalid_argument);
}

}  // namespace
}  // namespace qnd::implode
