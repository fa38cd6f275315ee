// Dates and times in the user's formats from WIN.INI's [intl] pictures.
#include <platform/clock.h>
#include <platform/core.h>
#include <platform/date_format.h>
#include <platform/profile.h>
#include <platform/wall_clock.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Leaves the weekday at 0, which would be Sunday. Expected texts such as "Friday" therefore show
// that the formatter works the weekday out from the date.
SYSTEMTIME At(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
  SYSTEMTIME t{};
  t.wYear = year;
  t.wMonth = month;
  t.wDay = day;
  t.wHour = hour;
  t.wMinute = minute;
  t.wSecond = second;
  return t;
}

// Formats through a fixed buffer and turns a failure into "<failed>", so callers compare plain
// strings. A null time means now, and a null format means the user's picture.
std::string Date(DWORD flags, const SYSTEMTIME* t, const char* format = nullptr) {
  char text[128] = "?";
  int written = GetDateFormatA(LOCALE_USER_DEFAULT, flags, t, format, text, sizeof text);
  // The returned count includes the terminating null; zero means failure.
  EXPECT_EQ(written, written ? static_cast<int>(std::string(text).size()) + 1 : 0);
  return written ? text : "<failed>";
}

std::string Time(DWORD flags, const SYSTEMTIME* t, const char* format = nullptr) {
  char text[128] = "?";
  int written = GetTimeFormatA(LOCALE_USER_DEFAULT, flags, t, format, text, sizeof text);
  return written ? text : "<failed>";
}

TEST(DateFormat, UserPicturesOfTheUnitedStates) {
  SYSTEMTIME t = At(2026, 12, 18, 9, 5, 7);
  EXPECT_EQ(Date(DATE_LONGDATE, &t), "Friday, December 18, 2026");
  EXPECT_EQ(Date(DATE_SHORTDATE, &t), "12/18/2026");
  EXPECT_EQ(Time(0, &t), "9:05:07 AM");
  EXPECT_EQ(Time(TIME_NOSECONDS, &t), "9:05 AM");
  // Hour 0 is shown as 12 AM on the 12-hour clock.
  SYSTEMTIME evening = At(1998, 3, 1, 0, 30, 0);
  EXPECT_EQ(Time(TIME_NOSECONDS, &evening), "12:30 AM");
  evening.wHour = 23;
  EXPECT_EQ(Time(TIME_NOSECONDS, &evening), "11:30 PM");
  EXPECT_EQ(Time(TIME_FORCE24HOURFORMAT | TIME_NOTIMEMARKER, &evening), "23:30:00");
}

TEST(DateFormat, ExplicitPictures) {
  SYSTEMTIME t = At(2005, 7, 4, 14, 3, 9);
  struct Case {
    const char* picture;
    const char* date;
  } cases[] = {
      {"d dd ddd dddd", "4 04 Mon Monday"}, {"M MM MMM MMMM", "7 07 Jul July"},
      {"y yy yyyy", "5 05 2005"},           {"'Today is' dddd", "Today is Monday"},
      {"dd'/''x'''", "04/'x'"},
  };
  for (const Case& c : cases) EXPECT_EQ(Date(0, &t, c.picture), c.date) << c.picture;
  EXPECT_EQ(Time(0, &t, "HH'h'mm ss t"), "14h03 09 P");
  // Leaving out the seconds also removes the separator before them, so no colon is left at the
  // end. Leaving out the minutes as well turns "hh:mm:ss tt" into "02 PM".
  EXPECT_EQ(Time(TIME_NOSECONDS, &t, "HH:mm:ss"), "14:03");
  EXPECT_EQ(Time(TIME_NOMINUTESORSECONDS, &t, "hh:mm:ss tt"), "02 PM");
}

TEST(DateFormat, UserSettingsChangeTheResult) {
  // The pictures are read from the profile when a text is formatted, so a change shows in the next
  // call.
  ASSERT_TRUE(WriteProfileStringA("intl", "sLongDate", "d MMMM yyyy"));
  ASSERT_TRUE(WriteProfileStringA("intl", "sTimeFormat", "HH:mm:ss"));
  SYSTEMTIME t = At(2026, 12, 18, 21, 15, 0);
  EXPECT_EQ(Date(DATE_LONGDATE, &t), "18 December 2026");
  EXPECT_EQ(Time(TIME_NOSECONDS, &t), "21:15");
  // Puts the United States pictures back, since the other tests expect them and the profile
  // outlives this test.
  ASSERT_TRUE(WriteProfileStringA("intl", "sLongDate", "dddd, MMMM d, yyyy"));
  ASSERT_TRUE(WriteProfileStringA("intl", "sTimeFormat", "h:mm:ss tt"));
}

TEST(DateFormat, NowIsTheWallClocksLocalTime) {
  SYSTEMTIME noon = At(2026, 6, 15, 12, 0, 0);
  FILETIME local{}, utc{};
  ASSERT_TRUE(SystemTimeToFileTime(&noon, &local));
  // The wall clock is set in UTC. Converting local noon first makes the expected text the same in
  // whatever zone the host uses.
  ASSERT_TRUE(LocalFileTimeToFileTime(&local, &utc));
  platform::SetWallClock(uint64_t{utc.dwHighDateTime} << 32 | utc.dwLowDateTime);
  EXPECT_EQ(Date(DATE_LONGDATE, nullptr), "Monday, June 15, 2026");
  // The wall clock may move on a little between the calls; without seconds the text stays the same
  // for a whole minute.
  EXPECT_EQ(Time(TIME_NOSECONDS, nullptr), "12:00 PM");
  platform::SetWallClock(0);
}

TEST(DateFormat, BufferRulesAndBadInput) {
  SYSTEMTIME t = At(2026, 12, 18, 9, 5, 7);
  // A size of zero asks for the space needed: ten characters of "12/18/2026" and the null make 11.
  EXPECT_EQ(GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &t, nullptr, nullptr, 0), 11);
  char small[5];
  SetLastError(0);
  EXPECT_EQ(GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &t, nullptr, small, sizeof small), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  // The day alone would fit in five bytes, so this failure comes from combining a picture with
  // DATE_SHORTDATE.
  EXPECT_EQ(GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &t, "d", small, sizeof small), 0)
      << "a picture and a date flag together";
  SYSTEMTIME bad = At(2026, 2, 30, 0, 0, 0);
  EXPECT_EQ(Date(DATE_LONGDATE, &bad), "<failed>");
  bad = At(2026, 2, 3, 24, 0, 0);
  EXPECT_EQ(Time(0, &bad), "<failed>");
}

}  // namespace
