// The shell's work monitor for long operations (bevels): a busy mark. Their
// cancel poll is the scene context's PollUserAbort, their flag AbortState.
#pragma once

#include <cstdint>

struct WorkMonitorState {
  std::uint32_t busy = 0;
};
extern WorkMonitorState WorkMonitor;
