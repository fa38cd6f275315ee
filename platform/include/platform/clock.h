// Time: the tick clocks (GetTickCount, timeGetTime, the performance
// counter, Sleep) over one clock source that tests can replace with a
// virtual clock, and wall-clock time in the platform's FILETIME and
// SYSTEMTIME forms.
#pragma once

#include <platform/types.h>

#include <atomic>
#include <memory>

union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  };
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  LONGLONG QuadPart;
};
typedef LARGE_INTEGER* PLARGE_INTEGER;

union ULARGE_INTEGER {
  struct {
    DWORD LowPart;
    DWORD HighPart;
  };
  struct {
    DWORD LowPart;
    DWORD HighPart;
  } u;
  ULONGLONG QuadPart;
};
typedef ULARGE_INTEGER* PULARGE_INTEGER;

#define INFINITE 0xFFFFFFFFu

extern "C" {

// Milliseconds since the clock started; wraps after 49.7 days.
PLATFORM_API DWORD GetTickCount();
PLATFORM_API DWORD timeGetTime();
// The counter runs at 10 MHz.
PLATFORM_API BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
PLATFORM_API BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
// Waits on the clock source: a virtual clock just moves on. 0 yields.
PLATFORM_API void Sleep(DWORD milliseconds);

PLATFORM_API void GetSystemTime(LPSYSTEMTIME time);
PLATFORM_API void GetLocalTime(LPSYSTEMTIME time);
PLATFORM_API void GetSystemTimeAsFileTime(LPFILETIME time);
// FILETIME counts 100-ns intervals since 1 January 1601 (UTC unless local).
PLATFORM_API BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);
PLATFORM_API BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime);
PLATFORM_API BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime);
PLATFORM_API BOOL LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime);
// -1, 0 or 1 as the first time is earlier than, equal to or later than the second.
PLATFORM_API LONG CompareFileTime(const FILETIME* first, const FILETIME* second);

}  // extern "C"

namespace platform {

// What the tick clocks read: a monotonic time in nanoseconds and a way to wait.
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual uint64_t nanoseconds() = 0;
  virtual void sleep(uint64_t nanoseconds) = 0;
};

// A clock that stands still until it is advanced; sleeping advances it.
class PLATFORM_API VirtualClock : public ClockSource {
 public:
  explicit VirtualClock(uint64_t startMilliseconds = 0) : now_(startMilliseconds * 1'000'000) {}
  uint64_t nanoseconds() override { return now_.load(); }
  void sleep(uint64_t nanoseconds) override { now_ += nanoseconds; }
  void advance(uint64_t milliseconds) { now_ += milliseconds * 1'000'000; }

 private:
  std::atomic<uint64_t> now_;
};

// Makes the tick clocks read `source`; null restores the host's monotonic clock.
PLATFORM_API void SetClockSource(std::shared_ptr<ClockSource> source);

}  // namespace platform
