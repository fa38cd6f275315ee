/*
 * Checks tick counts, sleeping, file-time conversion and the wall clock through the Win32 calls.
 * The virtual-clock tests install a clock, move it with Sleep or advance, and read it back, so the
 * expected values are exact. The clock source and the wall clock are state shared between tests,
 * so a test that changes them has to put them back.
 */
#include <platform/clock.h>
#include <platform/core.h>
#include <platform/wall_clock.h>

#include <gtest/gtest.h>
#include <qndtest/time_zone.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

namespace {

class VirtualClockTest : public ::testing::Test {
 protected:
  // Runs even when an assertion ends the test early, so an injected clock can't leak into the next
  // test. The wall clock isn't reset here; tests that set it clear it themselves.
  void TearDown() override { platform::SetClockSource(nullptr); }
};

TEST_F(VirtualClockTest, TickClocksReadTheInjectedClock) {
  auto clock = std::make_shared<platform::VirtualClock>(1000);
  platform::SetClockSource(clock);
  EXPECT_EQ(GetTickCount(), 1000u);
  EXPECT_EQ(timeGetTime(), 1000u);
  LARGE_INTEGER before{}, after{}, frequency{};
  ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
  // One count is 100 ns, so a millisecond of virtual time is 10,000 counts.
  EXPECT_EQ(frequency.QuadPart, 10'000'000);
  QueryPerformanceCounter(&before);

  Sleep(250);
  EXPECT_EQ(GetTickCount(), 1250u) << "sleeping moves a virtual clock on at once";
  clock->advance(50);
  EXPECT_EQ(timeGetTime(), 1300u);
  QueryPerformanceCounter(&after);
  // 250 ms slept plus 50 ms advanced is 300 * 10,000,000 / 1000 = 3,000,000 counts.
  EXPECT_EQ(after.QuadPart - before.QuadPart, 300 * frequency.QuadPart / 1000);
}

TEST_F(VirtualClockTest, TickCountWrapsAfter32Bits) {
  // Starts at 0xFFFFFFFA. Ten milliseconds later the clock holds 0x100000004, and the 32-bit tick
  // count keeps the low part, 4.
  auto clock = std::make_shared<platform::VirtualClock>(0xFFFFFFFFull - 5);
  platform::SetClockSource(clock);
  EXPECT_EQ(GetTickCount(), 0xFFFFFFFAu);
  clock->advance(10);
  EXPECT_EQ(GetTickCount(), 4u);
  EXPECT_EQ(GetTickCount() - 0xFFFFFFFAu, 10u) << "unsigned differences stay right across the wrap";
}

TEST_F(VirtualClockTest, HostClockRunsAgainWhenTheSourceIsCleared) {
  platform::SetClockSource(std::make_shared<platform::VirtualClock>(5));
  platform::SetClockSource(nullptr);
  DWORD start = GetTickCount();
  Sleep(20);
  // A real sleep may run long, so there is a lower bound and no exact value.
  EXPECT_GE(GetTickCount() - start, 20u);
}

struct CivilCase {
  uint64_t filetime;
  // The initialisers follow SYSTEMTIME's order of year, month, weekday, day. The third number is
  // the weekday, with Sunday as 0.
  SYSTEMTIME time;
};

TEST(FileTimes, ConvertBetweenFileTimeAndSystemTime) {
  const CivilCase cases[] = {
      {0, {1601, 1, 1, 1, 0, 0, 0, 0}},
      {116444736000000000u, {1970, 1, 4, 1, 0, 0, 0, 0}},
      {125911584000000000u, {2000, 1, 6, 1, 0, 0, 0, 0}},
      {125962560000000000u, {2000, 2, 2, 29, 0, 0, 0, 0}},
      {126227845451230000u, {2001, 1, 1, 1, 1, 2, 25, 123}},
  };
  for (const CivilCase& c : cases) {
    FILETIME ft{static_cast<DWORD>(c.filetime), static_cast<DWORD>(c.filetime >> 32)};
    SYSTEMTIME st{};
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &st)) << c.filetime;
    // SYSTEMTIME is eight 16-bit fields without padding, so comparing bytes is exact and covers
    // the computed weekday too.
    EXPECT_EQ(std::memcmp(&st, &c.time, sizeof st), 0)
        << c.filetime << " gave " << st.wYear << "-" << st.wMonth << "-" << st.wDay << " dow " << st.wDayOfWeek << " "
        << st.wHour << ":" << st.wMinute << ":" << st.wSecond << "." << st.wMilliseconds;
    FILETIME back{};
    ASSERT_TRUE(SystemTimeToFileTime(&st, &back));
    // The way back is exact because the cases are whole milliseconds, the finest step SYSTEMTIME
    // can hold.
    EXPECT_EQ(CompareFileTime(&back, &ft), 0);
  }
}

TEST(FileTimes, RejectsImpossibleDates) {
  // One limit is broken per entry: 29 February in a common year, month 13, a year before 1601,
  // hour 24, minute 60 and millisecond 1000.
  const SYSTEMTIME bad[] = {
      {2001, 2, 0, 29, 0, 0, 0, 0}, {2000, 13, 0, 1, 0, 0, 0, 0}, {1600, 12, 0, 31, 0, 0, 0, 0},
      {2000, 1, 0, 1, 24, 0, 0, 0}, {2000, 1, 0, 1, 0, 60, 0, 0}, {2000, 1, 0, 1, 0, 0, 0, 1000},
  };
  for (const SYSTEMTIME& t : bad) {
    FILETIME ft{};
    EXPECT_FALSE(SystemTimeToFileTime(&t, &ft)) << t.wYear << "-" << t.wMonth << "-" << t.wDay;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  // Sets the top bit of the 64-bit count, which the conversion refuses.
  FILETIME tooLate{0, 0x80000000u};
  SYSTEMTIME st{};
  EXPECT_FALSE(FileTimeToSystemTime(&tooLate, &st));
}

TEST(FileTimes, CompareOrdersByBothWords) {
  // The low word of a is the larger one, so the order comes out right only if the high words are
  // compared first.
  FILETIME a{0xFFFFFFFFu, 1}, b{0, 2}, c{0, 2};
  EXPECT_EQ(CompareFileTime(&a, &b), -1);
  EXPECT_EQ(CompareFileTime(&b, &a), 1);
  EXPECT_EQ(CompareFileTime(&b, &c), 0);
}

// Runs a test body in a fixed time zone.
class TimeZoneTest : public ::testing::Test {
 protected:
  // UTC-5 in winter and UTC-4 from the second Sunday in March to the first Sunday in November.
  qndtest::ScopedTimeZone zone_{"EST5EDT,M3.2.0,M11.1.0"};
};

TEST_F(TimeZoneTest, LocalFileTimesFollowTheZoneAtThatMoment) {
  SYSTEMTIME winter{2021, 1, 0, 15, 12, 0, 0, 0}, summer{2021, 7, 0, 15, 12, 0, 0, 0};
  struct Case {
    SYSTEMTIME utc;
    WORD local_hour;
  } cases[] = {{winter, 7}, {summer, 8}};
  // Noon UTC is 7:00 in January and 8:00 in July. The offset has to come from the date being
  // converted, not from the day the test runs.
  for (const Case& c : cases) {
    FILETIME utc{}, local{}, back{};
    ASSERT_TRUE(SystemTimeToFileTime(&c.utc, &utc));
    ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
    SYSTEMTIME shown{};
    FileTimeToSystemTime(&local, &shown);
    EXPECT_EQ(shown.wHour, c.local_hour);
    ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
    EXPECT_EQ(CompareFileTime(&back, &utc), 0);
  }
}

TEST(WallClock, SystemAndLocalTimeAgree) {
  SYSTEMTIME system{}, local{};
  GetSystemTime(&system);
  GetLocalTime(&local);
  EXPECT_GE(system.wYear, 2020);
  FILETIME ft{};
  EXPECT_TRUE(SystemTimeToFileTime(&system, &ft));
  EXPECT_TRUE(SystemTimeToFileTime(&local, &ft));
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  FILETIME fromSystem{};
  SystemTimeToFileTime(&system, &fromSystem);
  uint64_t a = (uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime;
  uint64_t b = (uint64_t{fromSystem.dwHighDateTime} << 32) | fromSystem.dwLowDateTime;
  // The file time is read after the system time, which is cut to milliseconds, so a is normally
  // not below b. If it were, the unsigned difference would wrap to a huge value and fail.
  EXPECT_LT(a - b, 10'000'000u * 60) << "within a minute";
}

TEST_F(VirtualClockTest, ASetWallClockMovesWithTheVirtualClock) {
  auto clock = std::make_shared<platform::VirtualClock>(0);
  platform::SetClockSource(clock);
  SYSTEMTIME start{2026, 3, 0, 14, 9, 30, 0, 0};
  FILETIME startTime{};
  ASSERT_TRUE(SystemTimeToFileTime(&start, &startTime));
  platform::SetWallClock((uint64_t{startTime.dwHighDateTime} << 32) | startTime.dwLowDateTime);
  // 61,500 ms is 1 minute and 1.5 seconds, which takes 9:30:00.000 to 9:31:01.500.
  clock->advance(61'500);
  SYSTEMTIME now{};
  GetSystemTime(&now);
  EXPECT_EQ(now.wYear, 2026);
  EXPECT_EQ(now.wDay, 14);
  EXPECT_EQ(now.wHour, 9);
  EXPECT_EQ(now.wMinute, 31);
  EXPECT_EQ(now.wSecond, 1);
  EXPECT_EQ(now.wMilliseconds, 500);
  platform::SetWallClock(0);
}

TEST_F(VirtualClockTest, ClearingTheWallClockGivesTheHostsTimeBack) {
  // A wall clock of 1 would be 100 ns into 1601. Zero isn't taken as a time but hands control back
  // to the host.
  platform::SetWallClock(1);
  platform::SetWallClock(0);
  SYSTEMTIME now{};
  GetSystemTime(&now);
  EXPECT_GE(now.wYear, 2020);
}

}  // namespace
