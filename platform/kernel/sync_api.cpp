// The flat functions over mutexes, semaphores and events.
#include "kernel/sync_object.h"

#include <platform/sync.h>

#include <climits>

namespace platform {
namespace {

// A name already in use yields the existing object and `initial` is ignored, so a caller asking
// for initial ownership of such a mutex is not made its owner and still has to wait for it.
HANDLE CreateObject(SyncKind kind, LPCSTR name, const SyncObject::Initial& initial) {
  bool existed = false;
  std::shared_ptr<SyncObject> object = SyncObject::Create(kind, name, initial, existed);
  if (!object) return 0;
  HANDLE handle = AddWaitable(HandleKind::Sync, std::move(object));
  // Success is written too, so an ERROR_ALREADY_EXISTS left over from an earlier call cannot be
  // taken for this one's answer.
  if (handle) SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

HANDLE OpenObject(SyncKind kind, LPCSTR name) {
  std::shared_ptr<SyncObject> object = SyncObject::Open(kind, name);
  return object ? AddWaitable(HandleKind::Sync, std::move(object)) : 0;
}

// A live handle of another kind fails just like an unknown one. The returned shared_ptr keeps the
// object alive through the operation even if another thread closes the handle meanwhile.
std::shared_ptr<SyncObject> Find(HANDLE handle, SyncKind kind) {
  std::shared_ptr<SyncObject> object = FindWaitableAs<SyncObject>(handle);
  if (!object || object->kind() != kind) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return object;
}

// Runs `change` on the event's state under its lock and wakes the waiters.
template <class F>
BOOL ChangeEvent(HANDLE handle, F change) {
  std::shared_ptr<SyncObject> event = Find(handle, SyncKind::Event);
  if (!event) return FALSE;
  event->lock();
  change(event->state());
  event->notify();
  event->unlock();
  return TRUE;
}

}  // namespace
}  // namespace platform

using platform::SyncKind;
using platform::SyncObject;

extern "C" HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCSTR name) {
  SyncObject::Initial initial;
  initial.owned = initialOwner != FALSE;
  return platform::CreateObject(SyncKind::Mutex, name, initial);
}

extern "C" HANDLE OpenMutexA(DWORD, BOOL, LPCSTR name) { return platform::OpenObject(SyncKind::Mutex, name); }

extern "C" BOOL ReleaseMutex(HANDLE handle) {
  std::shared_ptr<SyncObject> mutex = platform::Find(handle, SyncKind::Mutex);
  if (!mutex) return FALSE;
  mutex->lock();
  BOOL owned = mutex->ownedByCaller();
  // Only the last of the owner's nested releases frees the mutex: from recursion 2 the first call
  // leaves 1 and wakes nobody, the second reaches 0 and clears the owner. For any other caller the
  // decrement is not evaluated.
  if (owned && --mutex->state().recursion == 0) {
    mutex->state().ownerProcess = 0;
    mutex->state().ownerThread = 0;
    mutex->notify();
  }
  mutex->unlock();
  if (!owned) SetLastError(ERROR_NOT_OWNER);
  return owned;
}

extern "C" HANDLE CreateSemaphoreA(LPSECURITY_ATTRIBUTES, LONG initialCount, LONG maximumCount, LPCSTR name) {
  // Establishes 0 <= count <= maximum, which the subtraction in ReleaseSemaphore relies on.
  if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  SyncObject::Initial initial;
  initial.count = initialCount;
  initial.maximum = maximumCount;
  return platform::CreateObject(SyncKind::Semaphore, name, initial);
}

extern "C" HANDLE OpenSemaphoreA(DWORD, BOOL, LPCSTR name) { return platform::OpenObject(SyncKind::Semaphore, name); }

extern "C" BOOL ReleaseSemaphore(HANDLE handle, LONG releaseCount, LPLONG previousCount) {
  if (releaseCount <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::shared_ptr<SyncObject> semaphore = platform::Find(handle, SyncKind::Semaphore);
  if (!semaphore) return FALSE;
  semaphore->lock();
  platform::SyncState& state = semaphore->state();
  // Subtracting avoids the overflow that count + releaseCount could cause. With count 2 and
  // maximum 3, releasing 2 tests 2 <= 1 and fails, adding nothing, not even the one that would
  // fit.
  BOOL fits = releaseCount <= state.maximum - state.count;
  if (fits) {
    if (previousCount) *previousCount = state.count;
    state.count += releaseCount;
    semaphore->notify();
  }
  semaphore->unlock();
  if (!fits) SetLastError(ERROR_TOO_MANY_POSTS);
  return fits;
}

extern "C" HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR name) {
  SyncObject::Initial initial;
  initial.manualReset = manualReset != FALSE;
  initial.signalled = initialState != FALSE;
  return platform::CreateObject(SyncKind::Event, name, initial);
}

extern "C" HANDLE OpenEventA(DWORD, BOOL, LPCSTR name) { return platform::OpenObject(SyncKind::Event, name); }

extern "C" BOOL SetEvent(HANDLE event) {
  return platform::ChangeEvent(event, [](platform::SyncState& state) { state.signalled = 1; });
}

extern "C" BOOL ResetEvent(HANDLE event) {
  return platform::ChangeEvent(event, [](platform::SyncState& state) { state.signalled = 0; });
}

// Releases only waits that began before the pulse. Clearing `signalled` makes later waits block,
// while the new generation lets through waiters that recorded an older one. With auto-reset the
// first of them uses up the single release; with manual reset take() leaves the count alone, so
// all of them can pass.
extern "C" BOOL PulseEvent(HANDLE event) {
  return platform::ChangeEvent(event, [](platform::SyncState& state) {
    state.signalled = 0;
    ++state.pulseGeneration;
    state.pulseReleases = state.manualReset ? UINT32_MAX : 1;
  });
}
