// Player instances: each owns its context; the player works on one at a
// time (the current instance), entering and leaving instances around every
// operation. The context is worked on in place, so switching instances
// needs no copying.
#pragma once

#include "animplayer/kp_context.h"

#include <platform/user/messages.h>

#include <list>
#include <memory>
#include <vector>

namespace kp {

struct InstanceRecord {
  LONG_PTR hostValue = 0;
  HGLOBAL block = 0;  // the instance handle given to callers
  LONG useCount = 0;
  LONG reserved = 0;
  WNDPROC previousProc = nullptr;
  WNDPROC ownProc = nullptr;
  UINT_PTR timer = 0;
  std::unique_ptr<Context> saved;
};

class Player {
 public:
  // A new instance with an empty movie; 0 when no block can be had.
  HGLOBAL create(LONG_PTR hostValue);
  // Forgets the instance; the one it interrupted becomes current again, or
  // the working context is cleared when none did.
  bool close(HGLOBAL instance);
  bool enter(HGLOBAL instance);
  bool leave(HGLOBAL instance);

  // The current instance's context, or an empty one when none is current.
  Context& working();
  HGLOBAL current() const { return current_; }
  InstanceRecord* find(HGLOBAL instance);
  // The instance whose play timer has this id, 0 when none.
  HGLOBAL byTimer(UINT_PTR timer) const;
  // The instance attached to this window, 0 when none.
  HGLOBAL byWindow(HWND window) const;
  size_t stackDepth() const { return stack_.size(); }
  std::vector<HGLOBAL> all() const;

 private:
  Context idle_;
  HGLOBAL current_ = 0;
  std::vector<HGLOBAL> stack_;  // the instances that were current before each enter
  std::list<InstanceRecord> instances_;
};

// The player of this process.
Player& ThePlayer();

}  // namespace kp

extern "C" {
BOOL kpEnterInstance(HGLOBAL instance);
BOOL kpLeaveInstance(HGLOBAL instance);
}
