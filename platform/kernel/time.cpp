// Wall-clock time and the conversions between FILETIME and SYSTEMTIME.
#include <platform/clock.h>
#include <platform/core.h>

#include "file_time.h"

#include <chrono>

namespace {

using namespace std::chrono;

// One tick is 100 ns, so a day is 86,400 s times 10,000,000 ticks.
constexpr uint64_t kTicksPerDay = 864'000'000'000u;
// The largest value that stays non-negative as an int64_t. It is about 10.7 million days, which
// ends in year 30828 and so still fits chrono's year, whose maximum is 32767.
constexpr uint64_t kLargestFileTime = 0x7FFFFFFFFFFFFFFFu;
constexpr sys_days kFileTimeEpoch = sys_days{year{1601} / January / 1};

uint64_t NowAsFileTime() { return platform::WallClockFileTime(); }

// The local time's offset from UTC, in 100-ns ticks, at a UTC moment.
int64_t LocalOffsetAt(uint64_t utc) {
  // The offset is looked up for this very moment, so daylight saving is that of the date given,
  // not of today. West of UTC it is negative: five hours behind gives -18,000 s, or
  // -180,000,000,000 ticks. A moment localtime_r cannot convert counts as UTC.
  time_t seconds = platform::TimespecFromFileTime(utc).tv_sec;
  tm local{};
  if (!localtime_r(&seconds, &local)) return 0;
  return static_cast<int64_t>(local.tm_gmtoff) * 10'000'000;
}

// Splits the value into whole days since 1601 and the ticks left in the day. Value 0 gives 1
// January 1601 with wDayOfWeek 1, a Monday, as Sunday is 0. The range is not checked here;
// FileTimeToSystemTime does that before calling.
SYSTEMTIME ToSystemTime(uint64_t value) {
  sys_days day = kFileTimeEpoch + days{static_cast<int64_t>(value / kTicksPerDay)};
  year_month_day date{day};
  uint64_t ticks = value % kTicksPerDay;
  SYSTEMTIME out{};
  out.wYear = static_cast<WORD>(static_cast<int>(date.year()));
  out.wMonth = static_cast<WORD>(static_cast<unsigned>(date.month()));
  out.wDay = static_cast<WORD>(static_cast<unsigned>(date.day()));
  out.wDayOfWeek = static_cast<WORD>(weekday{day}.c_encoding());
  // No remainder is needed, since ticks is less than one day and the hour stays below 24.
  out.wHour = static_cast<WORD>(ticks / 36'000'000'000u);
  out.wMinute = static_cast<WORD>(ticks / 600'000'000u % 60);
  out.wSecond = static_cast<WORD>(ticks / 10'000'000u % 60);
  // Anything finer than a millisecond is cut off, not rounded, so a trip through SYSTEMTIME and
  // back can lose up to 9,999 ticks.
  out.wMilliseconds = static_cast<WORD>(ticks / 10'000u % 1000);
  return out;
}

}  // namespace

extern "C" BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime) {
  if (!fileTime || !systemTime || platform::FileTimeValue(*fileTime) > kLargestFileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *systemTime = ToSystemTime(platform::FileTimeValue(*fileTime));
  return TRUE;
}

extern "C" BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime) {
  if (!systemTime || !fileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const SYSTEMTIME& t = *systemTime;
  year_month_day date{year{t.wYear}, month{t.wMonth}, day{t.wDay}};
  // date.ok() refuses days such as 30 February, which sys_days would otherwise carry into March.
  // The year limits keep the day count non-negative and the tick total within kLargestFileTime.
  // wDayOfWeek is not read.
  if (t.wYear < 1601 || t.wYear > 30827 || !date.ok() || t.wHour > 23 || t.wMinute > 59 || t.wSecond > 59 ||
      t.wMilliseconds > 999) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  uint64_t dayCount = static_cast<uint64_t>((sys_days{date} - kFileTimeEpoch).count());
  uint64_t seconds = uint64_t{t.wHour} * 3600 + uint64_t{t.wMinute} * 60 + t.wSecond;
  uint64_t ticks = dayCount * kTicksPerDay + seconds * 10'000'000u + uint64_t{t.wMilliseconds} * 10'000u;
  *fileTime = platform::MakeFileTime(ticks);
  return TRUE;
}

extern "C" BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime) {
  if (!fileTime || !localFileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  uint64_t utc = platform::FileTimeValue(*fileTime);
  int64_t local = static_cast<int64_t>(utc) + LocalOffsetAt(utc);
  // A moment within the first hours of 1601 falls before the epoch in a zone west of UTC and has
  // no FILETIME.
  if (local < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *localFileTime = platform::MakeFileTime(static_cast<uint64_t>(local));
  return TRUE;
}

extern "C" BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime) {
  if (!localFileTime || !fileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int64_t local = static_cast<int64_t>(platform::FileTimeValue(*localFileTime));
  // The offset belongs to the UTC moment, so take it twice to settle near a change of offset.
  int64_t guess = local - LocalOffsetAt(static_cast<uint64_t>(local));
  // Example: a zone goes from +1 h to +2 h at 01:00 UTC, and local is 01:30. Read as UTC, 01:30
  // has offset +2 h, so guess is 23:30 the day before; there the offset is +1 h, which gives the
  // right 00:30 UTC.
  int64_t utc = local - LocalOffsetAt(static_cast<uint64_t>(guess < 0 ? 0 : guess));
  if (utc < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *fileTime = platform::MakeFileTime(static_cast<uint64_t>(utc));
  return TRUE;
}

// Both pointers must be valid, as neither is checked.
extern "C" LONG CompareFileTime(const FILETIME* first, const FILETIME* second) {
  uint64_t a = platform::FileTimeValue(*first);
  uint64_t b = platform::FileTimeValue(*second);
  return a < b ? -1 : (a > b ? 1 : 0);
}

extern "C" void GetSystemTimeAsFileTime(LPFILETIME time) {
  if (time) *time = platform::MakeFileTime(NowAsFileTime());
}

extern "C" void GetSystemTime(LPSYSTEMTIME time) {
  if (time) *time = ToSystemTime(NowAsFileTime());
}

extern "C" void GetLocalTime(LPSYSTEMTIME time) {
  if (!time) return;
  // One clock reading serves both the time and its offset, so the two belong to the same moment.
  uint64_t utc = NowAsFileTime();
  *time = ToSystemTime(static_cast<uint64_t>(static_cast<int64_t>(utc) + LocalOffsetAt(utc)));
}
