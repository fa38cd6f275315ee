// The edits' text model: numbers with unit suffixes, formatted numbers,
// formats, and the one text form of a length.
#include "controls/edit_model.h"
#include "controls/units.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(UnitText, SuffixesChooseTheUnitsAndTheLengthIsKeptInInches) {
  struct Case {
    const char* text;
    LONG unitsBefore;
    bool parses;
    LONG unitsAfter;
    LONG value;
  } const cases[] = {
      {"36 pt", bxUnitInches, true, bxUnitPoints, 32768},
      {"  36pt.  ", bxUnitInches, true, bxUnitPoints, 32768},
      {"1\"", bxUnitPoints, true, bxUnitInches, 65536},
      {"2.5 in", bxUnitPoints, true, bxUnitInches, 163840},
      {"25.4mm", bxUnitInches, true, bxUnitMillimetres, 65536},
      {"96 pels", bxUnitInches, true, bxUnitPixels, 65536},
      {"-0.5", bxUnitInches, true, bxUnitInches, -32768},
      {"72", bxUnitPoints, true, bxUnitPoints, 65536},
      {"-66666666", bxUnitInches, true, bxUnitInches, INT32_MIN},
      {"99999999999 pt", bxUnitInches, true, bxUnitPoints, INT32_MAX},
      {"2 px", bxUnitInches, false, bxUnitInches, 0},
      {"", bxUnitInches, false, bxUnitInches, 0},
  };
  for (const Case& c : cases) {
    LONG units = c.unitsBefore;
    qxMeasure out{qxUnitInches, 0};
    EXPECT_EQ(ParseUnitText(c.text, units, out), c.parses) << c.text;
    EXPECT_EQ(units, c.unitsAfter) << c.text;
    if (c.parses) {
      EXPECT_EQ(out.value, c.value) << c.text;
    }
  }
}

TEST(LeadingNumber, StopsOrSkipsToTheNextNumber) {
  std::string text = "-12.25,  7";
  double value = 0;
  ASSERT_TRUE(ReadLeadingNumber(text, true, value));
  EXPECT_DOUBLE_EQ(value, -12.25);
  EXPECT_EQ(text, "7");
  text = "3-4";
  ASSERT_TRUE(ReadLeadingNumber(text, false, value));
  EXPECT_DOUBLE_EQ(value, 3);
  EXPECT_EQ(text, "-4");
  text.clear();
  EXPECT_FALSE(ReadLeadingNumber(text, true, value));
}

TEST(FormattedText, DropsWhatSurroundsTheNumber) {
  struct Case {
    const char* text;
    bool parses;
    double value;
  } const cases[] = {
      {"50%", true, 50}, {"-5 pels", true, -5}, {"$ 2.5s", true, 2.5}, {"abc", false, 0}, {"", false, 0},
  };
  for (const Case& c : cases) {
    double value = -1;
    EXPECT_EQ(ParseFormattedText(c.text, value), c.parses) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
  }
}

TEST(Formats, OnlyOneNumericConversionIsTaken) {
  EXPECT_TRUE(IsNumericFormat("%.0f%%"));
  EXPECT_TRUE(IsNumericFormat("%i"));
  EXPECT_TRUE(IsNumericFormat("%.2fs"));
  EXPECT_FALSE(IsNumericFormat("%s"));
  EXPECT_FALSE(IsNumericFormat("%d and %d"));
  EXPECT_FALSE(IsNumericFormat("no number"));
  EXPECT_TRUE(IsNumericFormat("%-08.3f"));
  EXPECT_FALSE(IsNumericFormat("%150665541d"));
  EXPECT_FALSE(IsNumericFormat("%.999f"));
  EXPECT_FALSE(IsNumericFormat(std::string_view("% \0+d", 5)));
  EXPECT_EQ(FormatConversionLetter("%.0f%%"), 'f');
  EXPECT_EQ(FormatConversionLetter("-%i"), 'i');
  EXPECT_EQ(FormatConversionLetter("plain"), 0);

  EXPECT_STREQ(FormatNumber("%i", -7.9), "-7");
  EXPECT_STREQ(FormatNumber("%.0f%%", 50), "50%");
  EXPECT_STREQ(FormatNumber("%.2fs", 1.5), "1.50s");
  EXPECT_STREQ(FormatNumber("%d", 1e12), "2147483647");
}

TEST(FormatMeasurement, NumberDecimalsAndSuffixByUnit) {
  struct Case {
    LONG unit;
    qxMeasure measure;
    int decimals;
    const char* text;
    BOOL suffixed;
  } const cases[] = {
      {bxUnitInches, {qxUnitInches, 65536}, 2, "1\"", TRUE},
      {bxUnitPoints, {qxUnitInches, 910}, 3, "1.000 pt.", TRUE},
      {bxUnitPixels, {qxUnitInches, 1707}, 2, "3 pels", TRUE},
      {bxUnitPixels, {qxUnitInches, -1707}, 2, "-3 pels", TRUE},
      {bxUnitPixels, {qxUnitInches, 1700}, 2, "2 pels", TRUE},
      {bxUnitMillimetres, {qxUnitInches, 65536}, 2, "25.4mm", TRUE},
      {bxUnitInches, {qxUnitInches, 81920}, 2, "1.25\"", TRUE},
      {2, {qxUnitInches, 65536}, 2, "1", FALSE},
  };
  for (const Case& c : cases) {
    CString out;
    EXPECT_EQ(FormatMeasurement(c.unit, &c.measure, out, c.decimals), c.suffixed) << c.text;
    EXPECT_STREQ(out, c.text);
  }
  EXPECT_DOUBLE_EQ(GetUnitScale(bxUnitPixels), 96);
  EXPECT_DOUBLE_EQ(GetUnitScale(bxUnitPreferred), 1);
}

}  // namespace
