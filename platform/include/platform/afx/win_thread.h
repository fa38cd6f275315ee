// User-interface threads: a thread object of a dynamically creatable class
// derived from CWinThread, made on the caller's thread and run on a new one
// (InitInstance, then its message loop on the thread's own queue, then
// ExitInstance), which deletes the object when it ends.
#pragma once

#include <platform/afx/win_app.h>
#include <platform/sync.h>

#define CREATE_SUSPENDED 0x00000004

// The new thread's object, or null when the class makes no CWinThread or no
// thread can be started. With CREATE_SUSPENDED the thread waits, before
// InitInstance, for AfxResumeThread, so that the caller can give the object
// what it needs first. The priority and stack size are the system's.
PLATFORM_API CWinThread* AfxBeginThread(const CRuntimeClass* threadClass, int priority = THREAD_PRIORITY_NORMAL,
                                        UINT stackSize = 0, DWORD createFlags = 0,
                                        LPSECURITY_ATTRIBUTES security = nullptr);
// Lets a thread started suspended run: 1 when it was waiting, 0xFFFFFFFF
// when it was not (not started suspended, or already resumed).
PLATFORM_API DWORD AfxResumeThread(CWinThread* thread);
