// The millisecond clock and thread id that name new description files and
// multi-line sections; tests give their own.
#pragma once

#include <platform/types.h>

struct bxComponentClock {
  DWORD (*tick)();
  DWORD (*threadId)();
};

const bxComponentClock& GetComponentClock();
// Null brings the system's clock back.
void SetComponentClock(const bxComponentClock* clock);
