/*
 * Checks the text made from a list of format strings, an index into it and a number. The table
 * rows compare exact strings, while the two plain tests cover codes that end in a CFileException
 * with cause -99 and indexes that match no entry.
 */
#include <platform/afx/file_exception.h>

#include "import/excel_format.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
  const char* format;
  double value;
  const char* text;
};

class RenderExcel : public testing::TestWithParam<FormatCase> {};

TEST_P(RenderExcel, ShowsWhatTheFormatShows) {
  // The tested format sits at index 1, so a lookup that took entry 0 would print 36000 for the
  // date rows and fail.
  const std::vector<std::string> formats = {"General", GetParam().format};
  EXPECT_EQ(RenderExcelNumber(formats, 1, GetParam().value), GetParam().text) << GetParam().format;
}

// Day 60 is expected as 29 February 1900, a day the real calendar lacks, so 61 is 1 March. For
// hh:mm:ss, 0.0001 of a day is 8.64 seconds and shows as 08, cut and not rounded. Number codes
// such as 0.00 leave the plain form.
INSTANTIATE_TEST_SUITE_P(
    Formats, RenderExcel,
    testing::Values(FormatCase{"General", 2.5, "2.5"}, FormatCase{"General", 1.0 / 3, "0.33333"},
                    FormatCase{"General", 1234.5678, "1234.5678"}, FormatCase{"General", 100, "100"},
                    FormatCase{"General", 0, "0"}, FormatCase{"General", -0.25, "-0.25"},
                    FormatCase{"General", 1.5e10, "1.5E10"}, FormatCase{"General", 3e-7, "0.3E-6"},
                    FormatCase{"General", 123456789, "123456789"}, FormatCase{"General", 9.999996, "10"},
                    FormatCase{"General", 99.999999, "100"}, FormatCase{"0.00", 3.14159, "3.14159"},
                    FormatCase{"d-mmm-yy", 36000, "24-Jul-98"}, FormatCase{"dddd", 36000, "Friday"},
                    FormatCase{"m/d/yy", 61, "3/1/00"}, FormatCase{"m/d/yy", 60, "2/29/00"},
                    FormatCase{"h:mm AM/PM", 0.5, "12:00 PM"}, FormatCase{"h:mm", 0.75, "18:00"},
                    FormatCase{"hh:mm:ss", 0.0001, "00:00:08"}, FormatCase{"mmmm d, yyyy", 36000, "July 24 1998"},
                    FormatCase{"[$-409]d\\-mmm", 36000, "24-Jul"}, FormatCase{"h a/p", 0.25, "6 a"},
                    FormatCase{"d \"of\" mmm", 36000, "24 of Jul"}, FormatCase{"d-mmm-yy", 1e300, "1E300"},
                    FormatCase{"0.0E+00", 1500, "1500"}));

TEST(RenderExcel, UnrenderableCodesFail) {
  for (const char* format : {"mmmmm", "sss", "yyy", "hhh", "ddddd", "AM", "ap"}) {
    const std::vector<std::string> formats = {format};
    try {
      RenderExcelNumber(formats, 0, 36000.5);
      // Reached only when the call returns without throwing.
      ADD_FAILURE() << format;
    } catch (CFileException& e) {
      EXPECT_EQ(e.m_cause, -99) << format;
    }
  }
}

TEST(RenderExcel, MissingFormatsGiveThePlainForm) {
  EXPECT_EQ(RenderExcelNumber({}, 0, 36000), "36000");
  EXPECT_EQ(RenderExcelNumber({"d-mmm-yy"}, -1, 36000), "36000");
  EXPECT_EQ(RenderExcelNumber({"d-mmm-yy"}, 5, 36000), "36000");
  EXPECT_EQ(ExcelPlainNumber(1.0 / 0.0), "#NUM!");
}

}  // namespace
