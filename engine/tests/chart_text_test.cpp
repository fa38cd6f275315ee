/*
 * Checks how chtFormatNumber turns a double into text. A table of formats, each derived from one
 * plain base, covers signs, currency, percent, grouping and zero, comparing text and reported
 * length. Two further tests cover buffers that are too small and arguments that are refused,
 * including what is left in the buffer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "chart/chart.h"

namespace {

// Everything not set here is zero: no leading zero, no currency, no percent. Currency amounts use
// currencyDecimals instead of decimals, so Plain(0) with isCurrency gives "12.00 $" for 12.
chtNumberFormat Plain(int decimals) {
  chtNumberFormat f{};
  f.decimals = static_cast<int16_t>(decimals);
  f.currencyDecimals = 2;
  f.negativeFormat = 1;
  std::strcpy(f.decimalSymbol, ".");
  std::strcpy(f.groupingSymbol, ",");
  std::strcpy(f.currencySymbol, "$");
  return f;
}

TEST(ChartNumberTextTest, Formats) {
  struct Case {
    const char* name;
    double value;
    chtNumberFormat format;
    const char* text;
  };
  // Takes the format by value, so each case changes a copy of its own.
  auto with = [](chtNumberFormat f, auto change) {
    change(f);
    return f;
  };
  const Case cases[] = {
      {"grouped with decimals", 1234567.891, Plain(2), "1,234,567.89"},
      {"leading zero", 0.5, with(Plain(2), [](auto& f) { f.leadingZero = 1; }), "0.50"},
      {"no leading zero", 0.5, Plain(2), ".50"},
      {"negative in parentheses", -3, with(Plain(0), [](auto& f) { f.negativeFormat = 0; }), "(3)"},
      {"negative trailing minus", -3, with(Plain(0), [](auto& f) { f.negativeFormat = 4; }), "3 -"},
      {"negative currency", -3,
       with(Plain(0), [](auto& f) { f.isCurrency = 1; f.negativeCurrencyFormat = 8; }), "-3.00 $"},
      {"positive currency after a blank", 12,
       with(Plain(0), [](auto& f) { f.isCurrency = 1; f.currencyPosition = 3; }), "12.00 $"},
      {"blank without currency", 12, with(Plain(0), [](auto& f) { f.currencyPosition = 3; }), "12 "},
      {"percent", 0.25, with(Plain(0), [](auto& f) { f.isPercent = 1; }), "25%"},
      {"beyond 32 bits", 5000000000.0, Plain(0), "5,000,000,000"},
      {"no grouping symbol", 1234567, with(Plain(0), [](auto& f) { f.groupingSymbol[0] = 0; }), "1234567"},
      {"no decimal symbol", 1.25, with(Plain(2), [](auto& f) { f.decimalSymbol[0] = 0; }), "125"},
      {"zero", 0, Plain(0), ""},
      {"zero with leading zero", 0, with(Plain(0), [](auto& f) { f.leadingZero = 1; }), "0"},
  };
  for (const auto& c : cases) {
    char out[40];
    LONG length = -1;
    ASSERT_EQ(chtFormatNumber(&c.format, c.value, out, sizeof out, &length), CHT_OK) << c.name;
    EXPECT_STREQ(out, c.text) << c.name;
    EXPECT_EQ(length, static_cast<LONG>(std::strlen(c.text))) << c.name;
  }
}

TEST(ChartNumberTextTest, ShortBufferReportsInsteadOfCutting) {
  chtNumberFormat f = Plain(0);
  char out[6];
  std::memset(out, 'x', sizeof out);
  LONG length = -1;
  // "1,234,567" needs ten bytes with its closing zero and finds six. The buffer is emptied and the
  // length set to 0, so no cut number is left; "1,234" below fills the six bytes exactly.
  EXPECT_EQ(chtFormatNumber(&f, 1234567, out, sizeof out, &length), CHT_TOO_LONG);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(length, 0);
  EXPECT_EQ(chtFormatNumber(&f, 1234, out, sizeof out, &length), CHT_OK);
  EXPECT_STREQ(out, "1,234");
}

TEST(ChartNumberTextTest, BadArguments) {
  chtNumberFormat f = Plain(0);
  char out[8] = "keep";
  EXPECT_EQ(chtFormatNumber(&f, 1, nullptr, 8, nullptr), CHT_BAD_ARGUMENT);
  // A missing buffer or one of a single byte is refused before anything is written, so the old
  // text stays. A value without digits is found later and leaves an empty string.
  EXPECT_EQ(chtFormatNumber(&f, 1, out, 1, nullptr), CHT_BAD_ARGUMENT);
  EXPECT_STREQ(out, "keep");
  EXPECT_EQ(chtFormatNumber(&f, std::numeric_limits<double>::infinity(), out, sizeof out, nullptr), CHT_BAD_ARGUMENT);
  EXPECT_STREQ(out, "");
  f.isPercent = 1;  // the largest value times 100 has no digits either
  EXPECT_EQ(chtFormatNumber(&f, std::numeric_limits<double>::max(), out, sizeof out, nullptr), CHT_BAD_ARGUMENT);
}

}  // namespace
