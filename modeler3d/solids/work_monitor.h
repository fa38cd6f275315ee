// The shell's work monitor for long operations (bevels): a busy mark and the
// cancel poll that pumps window messages and watches for the Escape key.
#pragma once

#include <cstdint>
#include <functional>

// Set by the poll on Escape and by other long operations; cleared by the
// bevels gallery command after applying a style.
extern std::uint8_t CancelFlag;

struct WorkMonitorState {
  std::uint32_t busy = 0;
  // 0x1: drop left-button and mouse-move messages; 0x2: drop key-up messages.
  std::uint32_t settings = 0;
};
extern WorkMonitorState WorkMonitor;

// 1 when the cancel flag is (or becomes) set, else 0 once no message is
// left: every pending message but key-down is taken, the filtered ones are
// dropped and the rest dispatched; one carrying Escape discards the pending
// key messages and sets the flag.
int PollCancel(int mode);
// A hook asked at each poll before the queue (non-zero cancels); tests use
// it to cancel at a chosen poll. An empty function removes it.
void InstallCancelPollHook(std::function<int()> hook);
