#include <platform/sync.h>

#include <unistd.h>

extern "C" DWORD GetCurrentThreadId() { return static_cast<DWORD>(gettid()); }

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
