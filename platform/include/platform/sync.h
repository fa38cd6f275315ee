// Synchronisation objects: critical sections inside one process; mutexes,
// semaphores and events, which may be named and then are shared with every
// process of the user that opens the same name; and the waits on them and on
// process handles. Handles close with CloseHandle.
#pragma once

#include <platform/core.h>
#include <platform/files.h>
#include <platform/types.h>

#include <pthread.h>

#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_ABANDONED_0 0x00000080u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu
#define MAXIMUM_WAIT_OBJECTS 64

#define SYNCHRONIZE 0x00100000u
#define MUTEX_ALL_ACCESS 0x001F0001u
#define SEMAPHORE_ALL_ACCESS 0x001F0003u
#define SEMAPHORE_MODIFY_STATE 0x0002u
#define EVENT_ALL_ACCESS 0x001F0003u
#define EVENT_MODIFY_STATE 0x0002u

#define ERROR_TOO_MANY_POSTS 298L
#define ERROR_INVALID_HANDLE_STATE 1609L

// A recursive lock of one process. Only the layer looks inside.
struct CRITICAL_SECTION {
  pthread_mutex_t Lock;
  LONG RecursionCount;
  DWORD OwningThread;
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;

extern "C" {

PLATFORM_API void InitializeCriticalSection(LPCRITICAL_SECTION section);
// The spin count has no use here; always TRUE.
PLATFORM_API BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION section, DWORD spinCount);
PLATFORM_API void EnterCriticalSection(LPCRITICAL_SECTION section);
PLATFORM_API BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section);
PLATFORM_API void LeaveCriticalSection(LPCRITICAL_SECTION section);
PLATFORM_API void DeleteCriticalSection(LPCRITICAL_SECTION section);

// Creating a name that exists opens it and sets ERROR_ALREADY_EXISTS (the
// initial state arguments are then ignored); a name held by an object of
// another kind fails with ERROR_INVALID_HANDLE. Names are case-sensitive.
PLATFORM_API HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCSTR name);
PLATFORM_API HANDLE OpenMutexA(DWORD desiredAccess, BOOL inheritHandle, LPCSTR name);
// Only the owning thread may release; ERROR_NOT_OWNER otherwise.
PLATFORM_API BOOL ReleaseMutex(HANDLE mutex);

PLATFORM_API HANDLE CreateSemaphoreA(LPSECURITY_ATTRIBUTES attributes, LONG initialCount, LONG maximumCount,
                                     LPCSTR name);
PLATFORM_API HANDLE OpenSemaphoreA(DWORD desiredAccess, BOOL inheritHandle, LPCSTR name);
// ERROR_TOO_MANY_POSTS, count unchanged, when the maximum would be passed.
PLATFORM_API BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LPLONG previousCount);

PLATFORM_API HANDLE CreateEventA(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCSTR name);
PLATFORM_API HANDLE OpenEventA(DWORD desiredAccess, BOOL inheritHandle, LPCSTR name);
PLATFORM_API BOOL SetEvent(HANDLE event);
PLATFORM_API BOOL ResetEvent(HANDLE event);
// Releases the threads waiting now (one of them for an auto-reset event) and
// leaves the event reset.
PLATFORM_API BOOL PulseEvent(HANDLE event);

// Timeouts are read on the tick clock (platform/clock.h): a virtual clock
// that stands still lets a timed wait end at once, its time moved on by the
// timeout. A mutex whose owner thread ended gives WAIT_ABANDONED and is
// owned by the caller.
PLATFORM_API DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
// With waitAll, every object is taken at once or none is.
PLATFORM_API DWORD WaitForMultipleObjects(DWORD count, const HANDLE* objects, BOOL waitAll, DWORD milliseconds);

PLATFORM_API DWORD GetCurrentThreadId();

// Scheduling priority of the calling thread: GetCurrentThread's pseudo
// handle names it (no other thread is accepted). Priorities map onto the
// thread's nice value; a raise the system refuses fails with
// ERROR_ACCESS_DENIED and leaves the priority as it was.
#define THREAD_PRIORITY_IDLE (-15)
#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_BELOW_NORMAL (-1)
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2
#define THREAD_PRIORITY_TIME_CRITICAL 15
#define THREAD_PRIORITY_ERROR_RETURN 0x7FFFFFFF
PLATFORM_API HANDLE GetCurrentThread();
PLATFORM_API BOOL SetThreadPriority(HANDLE thread, int priority);
PLATFORM_API int GetThreadPriority(HANDLE thread);

}  // extern "C"

#define CreateMutex CreateMutexA
#define OpenMutex OpenMutexA
#define CreateSemaphore CreateSemaphoreA
#define OpenSemaphore OpenSemaphoreA
#define CreateEvent CreateEventA
#define OpenEvent OpenEventA
