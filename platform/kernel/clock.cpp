/*
 * Serves the tick counters, the performance counter, Sleep and the wall clock from one replaceable
 * ClockSource. Readings go through Now(), which keeps a per-thread copy of the current source and
 * reloads it when g_sourceChanges has moved, while Sleep loads the shared source directly. The
 * wall clock follows the host's real time until SetWallClock stores a time, and from then on it
 * advances with Now().
 */
#include <platform/clock.h>
#include <platform/wall_clock.h>

#include "file_time.h"

#include <sched.h>
#include <time.h>

#include <cerrno>
#include <mutex>

namespace platform {
namespace {

class HostClock : public ClockSource {
 public:
  uint64_t nanoseconds() override {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<uint64_t>(now.tv_nsec);
  }
  void sleep(uint64_t nanoseconds) override {
    // A zero wait gives up the processor once instead of returning at once.
    if (nanoseconds == 0) {
      sched_yield();
      return;
    }
    timespec wait{static_cast<time_t>(nanoseconds / 1'000'000'000u), static_cast<long>(nanoseconds % 1'000'000'000u)};
    // nanosleep writes the unslept remainder back into wait, so a signal does not shorten or
    // restart the sleep.
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
  }
};

std::atomic<std::shared_ptr<ClockSource>>& Source() {
  static std::atomic<std::shared_ptr<ClockSource>> source{std::make_shared<HostClock>()};
  return source;
}

// Counts the sources set, so that a thread reloads its copy of the source
// only after a change instead of on every reading.
std::atomic<uint64_t> g_sourceChanges{0};

uint64_t Now() {
  thread_local std::shared_ptr<ClockSource> source;
  thread_local uint64_t seen = ~uint64_t{0};
  // The count is read before the source. If a change lands in between, seen holds the older count
  // and the next call simply reloads.
  const uint64_t changes = g_sourceChanges.load(std::memory_order_acquire);
  if (changes != seen || !source) {
    source = Source().load();
    seen = changes;
  }
  return source->nanoseconds();
}

}  // namespace

namespace {

// A wall time set by SetWallClock and the tick time it was set at.
struct WallSetting {
  uint64_t fileTime = 0;
  uint64_t since = 0;
};

std::mutex g_wallLock;
WallSetting g_wall;

}  // namespace

void SetWallClock(uint64_t fileTime) {
  const uint64_t now = Now();
  std::lock_guard lock(g_wallLock);
  g_wall = {fileTime, now};
}

uint64_t WallClockFileTime() {
  WallSetting wall;
  {
    std::lock_guard lock(g_wallLock);
    wall = g_wall;
  }
  // A fileTime of 0 means no wall time was set. Ticks are nanoseconds and file times count 100 ns
  // units, so one second adds 10,000,000.
  if (wall.fileTime != 0) return wall.fileTime + (Now() - wall.since) / 100;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return FileTimeFromTimespec(now);
}

void SetClockSource(std::shared_ptr<ClockSource> source) {
  // The source must be stored before the count goes up, or a thread could note the new count while
  // still copying the old source. Null brings back the host clock.
  Source().store(source ? std::move(source) : std::make_shared<HostClock>());
  g_sourceChanges.fetch_add(1, std::memory_order_release);
}

}  // namespace platform

// The cast keeps the low 32 bits, so the milliseconds wrap to 0 after about 49.7 days.
extern "C" DWORD GetTickCount() { return static_cast<DWORD>(platform::Now() / 1'000'000u); }

extern "C" DWORD timeGetTime() { return GetTickCount(); }

extern "C" BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!count) return FALSE;
  // Counts are in 100 ns units, which must stay in step with the 10,000,000 per second reported by
  // QueryPerformanceFrequency.
  count->QuadPart = static_cast<LONGLONG>(platform::Now() / 100u);
  return TRUE;
}

extern "C" BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (!frequency) return FALSE;
  frequency->QuadPart = 10'000'000;
  return TRUE;
}

extern "C" void Sleep(DWORD milliseconds) {
  platform::Source().load()->sleep(static_cast<uint64_t>(milliseconds) * 1'000'000u);
}
