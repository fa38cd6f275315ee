#include <platform/clock.h>

#include <sched.h>
#include <time.h>

#include <cerrno>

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
    if (nanoseconds == 0) {
      sched_yield();
      return;
    }
    timespec wait{static_cast<time_t>(nanoseconds / 1'000'000'000u), static_cast<long>(nanoseconds % 1'000'000'000u)};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
  }
};

std::atomic<std::shared_ptr<ClockSource>>& Source() {
  static std::atomic<std::shared_ptr<ClockSource>> source{std::make_shared<HostClock>()};
  return source;
}

uint64_t Now() { return Source().load()->nanoseconds(); }

}  // namespace

void SetClockSource(std::shared_ptr<ClockSource> source) {
  Source().store(source ? std::move(source) : std::make_shared<HostClock>());
}

}  // namespace platform

extern "C" DWORD GetTickCount() { return static_cast<DWORD>(platform::Now() / 1'000'000u); }

extern "C" DWORD timeGetTime() { return GetTickCount(); }

extern "C" BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!count) return FALSE;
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
