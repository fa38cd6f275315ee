// WaitForSingleObject and WaitForMultipleObjects over every waitable kind.
#include "kernel/waitable.h"

#include <platform/clock.h>
#include <platform/sync.h>

#include <time.h>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// Longest single block: waits on several objects wake this often to look at
// the others; a lone object is woken by its own changes.
constexpr uint64_t kSliceOne = 50'000'000;
constexpr uint64_t kSliceMany = 2'000'000;

uint64_t RealNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<uint64_t>(now.tv_nsec);
}

uint64_t ClockNow() {
  LARGE_INTEGER count;
  QueryPerformanceCounter(&count);
  return static_cast<uint64_t>(count.QuadPart) * 100u;
}

// The end of a timeout on the tick clock. A clock that does not move while
// real time passes is a virtual one: the rest of the timeout is passed on
// it at once, so tests with a virtual clock never wait for real.
class Deadline {
 public:
  explicit Deadline(DWORD milliseconds)
      : infinite_(milliseconds == INFINITE), end_(ClockNow() + static_cast<uint64_t>(milliseconds) * 1'000'000u) {}

  bool expired() const { return !infinite_ && ClockNow() >= end_; }

  uint64_t slice(uint64_t longest) const {
    if (infinite_) return longest;
    uint64_t now = ClockNow();
    return now >= end_ ? 0 : std::min(longest, end_ - now);
  }

  template <class F>
  void block(F&& wait) {
    uint64_t clockBefore = ClockNow();
    uint64_t realBefore = RealNow();
    wait();
    uint64_t real = RealNow() - realBefore;
    uint64_t clock = ClockNow() - clockBefore;
    if (!infinite_ && real >= 1'000'000 && clock < real / 2) {
      uint64_t now = ClockNow();
      if (now < end_) Sleep(static_cast<DWORD>((end_ - now + 999'999) / 1'000'000));
    }
  }

 private:
  bool infinite_;
  uint64_t end_;
};

DWORD Wait(std::vector<std::shared_ptr<Waitable>> objects, bool waitAll, DWORD milliseconds) {
  std::vector<WaitContext> contexts(objects.size());
  for (size_t i = 0; i < objects.size(); ++i) {
    objects[i]->lock();
    objects[i]->begin(contexts[i]);
    objects[i]->unlock();
  }
  std::vector<size_t> lockOrder(objects.size());
  for (size_t i = 0; i < lockOrder.size(); ++i) lockOrder[i] = i;
  std::sort(lockOrder.begin(), lockOrder.end(), [&](size_t a, size_t b) { return objects[a]->order() < objects[b]->order(); });

  Deadline deadline(milliseconds);
  for (;;) {
    size_t blockOn = 0;
    if (waitAll) {
      for (size_t i : lockOrder) objects[i]->lock();
      bool all = true;
      for (size_t i = 0; i < objects.size() && all; ++i) {
        if (!objects[i]->ready(contexts[i])) {
          all = false;
          blockOn = i;
        }
      }
      DWORD result = WAIT_OBJECT_0;
      if (all) {
        for (size_t i = 0; i < objects.size(); ++i)
          if (objects[i]->take(contexts[i]) == WAIT_ABANDONED && result == WAIT_OBJECT_0) result = WAIT_ABANDONED_0 + static_cast<DWORD>(i);
      }
      for (size_t i : lockOrder) objects[i]->unlock();
      if (all) return result;
    } else {
      for (size_t i = 0; i < objects.size(); ++i) {
        objects[i]->lock();
        if (objects[i]->ready(contexts[i])) {
          DWORD taken = objects[i]->take(contexts[i]);
          objects[i]->unlock();
          return taken + static_cast<DWORD>(i);
        }
        objects[i]->unlock();
      }
    }
    if (deadline.expired()) return WAIT_TIMEOUT;
    uint64_t slice = deadline.slice(objects.size() == 1 ? kSliceOne : kSliceMany);
    Waitable& object = *objects[blockOn];
    deadline.block([&] {
      object.lock();
      if (!object.ready(contexts[blockOn])) object.block(slice);
      object.unlock();
    });
  }
}

}  // namespace
}  // namespace platform

extern "C" DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  std::shared_ptr<platform::Waitable> object = platform::FindWaitable(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  return platform::Wait({std::move(object)}, false, milliseconds);
}

extern "C" DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  std::vector<std::shared_ptr<platform::Waitable>> objects;
  for (DWORD i = 0; i < count; ++i) {
    std::shared_ptr<platform::Waitable> object = platform::FindWaitable(handles[i]);
    if (!object) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    // The same object twice could never be taken by one wait for all.
    if (waitAll && std::any_of(objects.begin(), objects.end(), [&](const auto& other) { return other->order() == object->order(); })) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return WAIT_FAILED;
    }
    objects.push_back(std::move(object));
  }
  return platform::Wait(std::move(objects), waitAll != FALSE, milliseconds);
}
