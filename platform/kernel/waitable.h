// What the wait functions see of an object: a lock that holds its state
// still, whether the caller may take it, taking it, and blocking until it may
// have changed. Mutexes, semaphores, events and processes implement it.
#pragma once

#include "internal/handle_table.h"

#include <platform/types.h>

#include <cstdint>
#include <memory>
#include <utility>

namespace platform {

// Per-wait state kept from the start of a wait (events remember the pulse
// generation they saw, so a pulse releases only the threads already waiting).
struct WaitContext {
  uint64_t pulseGeneration = 0;
};

class Waitable {
 public:
  virtual ~Waitable() = default;

  virtual void lock() = 0;
  virtual void unlock() = 0;
  // The following run with the lock held.
  virtual void begin(WaitContext&) {}
  virtual bool ready(const WaitContext& context) = 0;
  // Takes a ready object: WAIT_OBJECT_0, or WAIT_ABANDONED for a mutex whose owner ended.
  virtual DWORD take(const WaitContext& context) = 0;
  // Waits up to `nanoseconds` of real time or until the state may have
  // changed, releasing the lock meanwhile.
  virtual void block(uint64_t nanoseconds) = 0;
  // Several objects are locked in this order, the same in every process.
  virtual std::pair<int, uint64_t> order() const = 0;
};

// The handles of waitable objects (kinds Sync and Process). A waiter holds
// the object, so closing a handle during a wait is safe.
HANDLE AddWaitable(HandleKind kind, std::shared_ptr<Waitable> object);
std::shared_ptr<Waitable> FindWaitable(HANDLE handle);
BOOL CloseWaitable(HANDLE handle);

template <class T>
std::shared_ptr<T> FindWaitableAs(HANDLE handle) {
  return std::dynamic_pointer_cast<T>(FindWaitable(handle));
}

}  // namespace platform
