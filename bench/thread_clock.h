// The calling thread's CPU time, so that benchmark ratios are not skewed by
// other work on a shared machine.
#pragma once

#include <time.h>

inline double ThreadNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}
