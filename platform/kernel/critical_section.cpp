#include <platform/sync.h>

#include <pthread.h>
#include <unistd.h>

namespace {

// The id is asked for on every message; the system call is made once per
// thread. A forked child starts over, since its thread has a new id.
thread_local DWORD cached_thread_id = 0;
[[maybe_unused]] const int reset_in_child = pthread_atfork(nullptr, nullptr, [] { cached_thread_id = 0; });

}  // namespace

extern "C" DWORD GetCurrentThreadId() {
  if (!cached_thread_id) cached_thread_id = static_cast<DWORD>(gettid());
  return cached_thread_id;
}

extern "C" void InitializeCriticalSection(LPCRITICAL_SECTION section) {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&section->Lock, &attributes);
  pthread_mutexattr_destroy(&attributes);
  section->RecursionCount = 0;
  section->OwningThread = 0;
}

extern "C" BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION section, DWORD) {
  InitializeCriticalSection(section);
  return TRUE;
}

extern "C" void EnterCriticalSection(LPCRITICAL_SECTION section) {
  pthread_mutex_lock(&section->Lock);
  section->OwningThread = GetCurrentThreadId();
  ++section->RecursionCount;
}

extern "C" BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section) {
  if (pthread_mutex_trylock(&section->Lock) != 0) return FALSE;
  section->OwningThread = GetCurrentThreadId();
  ++section->RecursionCount;
  return TRUE;
}

extern "C" void LeaveCriticalSection(LPCRITICAL_SECTION section) {
  // Leaving a section this thread does not hold would corrupt the counts.
  if (section->OwningThread != GetCurrentThreadId()) return;
  if (--section->RecursionCount == 0) section->OwningThread = 0;
  pthread_mutex_unlock(&section->Lock);
}

extern "C" void DeleteCriticalSection(LPCRITICAL_SECTION section) { pthread_mutex_destroy(&section->Lock); }
