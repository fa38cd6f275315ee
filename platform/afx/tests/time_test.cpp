// CTime from file times and its Format pictures, in a fixed time zone and
// the default (United States) date and time pictures.
#include <platform/afx/time.h>
#include <platform/clock.h>

#include <gtest/gtest.h>
#include <qndtest/time_zone.h>

#include <cstdlib>
#include <string>

namespace {

class CTimeTest : public testing::Test {
 protected:
  qndtest::ScopedTimeZone zone_{"EST5EDT,M3.2.0,M11.1.0"};
  static FILETIME FileTimeOf(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
    SYSTEMTIME utc{};
    utc.wYear = year;
    utc.wMonth = month;
    utc.wDay = day;
    utc.wHour = hour;
    utc.wMinute = minute;
    utc.wSecond = second;
    FILETIME file{};
    EXPECT_TRUE(SystemTimeToFileTime(&utc, &file));
    return file;
  }
};

TEST_F(CTimeTest, PicturesShowTheLocalTime) {
  // 14:03:09 UTC on 4 July 2005 is 10:03:09 in New York (daylight time).
  const CTime time(FileTimeOf(2005, 7, 4, 14, 3, 9));
  EXPECT_EQ(time.GetTime(), 1120485789);
  struct Case {
    const char* picture;
    const char* text;
  } cases[] = {
      {"%#c", "Monday, July 4, 2005 10:03:09 AM"},
      {"%#x", "Monday, July 4, 2005"},
      {"%c", "7/4/2005 10:03:09 AM"},
      {"%x", "7/4/2005"},
      {"%X", "10:03:09 AM"},
      {"%d.%m.%Y %H:%M", "04.07.2005 10:03"},
      {"%#d.%#m.%#y", "4.7.5"},
      {"100%% at %A", "100% at Monday"},
      {"trailing %", "trailing %"},
  };
  for (const Case& c : cases) EXPECT_STREQ(time.Format(c.picture), c.text) << c.picture;
}

TEST_F(CTimeTest, FileTimesBefore1970AreTheEpoch) {
  EXPECT_EQ(CTime(FileTimeOf(1601, 1, 1, 0, 0, 0)).GetTime(), 0);
  EXPECT_EQ(CTime(FILETIME{}).GetTime(), 0);
  EXPECT_STREQ(CTime().Format(nullptr), "");
}

}  // namespace
