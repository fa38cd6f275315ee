// Locks with one interface over critical sections, mutexes, semaphores,
// events and existing handles, and locks that take one object or several at
// once. Named objects are shared between processes.
#pragma once

#include <platform/afx.h>
#include <platform/clock.h>
#include <platform/sync.h>
#include <platform/types.h>
#include <qndul50/export.h>

#include <vector>

class QNDUL_API bxCSyncObject : public CObject {
 public:
  ~bxCSyncObject() override;
  bxCSyncObject(const bxCSyncObject&) = delete;
  bxCSyncObject& operator=(const bxCSyncObject&) = delete;

  // TRUE when the object was signalled (and taken) within the timeout.
  virtual BOOL Lock(DWORD timeout = INFINITE);
  virtual BOOL Unlock() = 0;

  HANDLE m_hObject = 0;  // null when creation failed

 protected:
  bxCSyncObject() = default;
};

class QNDUL_API bxCCriticalSection : public bxCSyncObject {
 public:
  bxCCriticalSection();
  ~bxCCriticalSection() override;
  BOOL Lock(DWORD timeout = INFINITE) override;
  BOOL Unlock() override;

 private:
  CRITICAL_SECTION m_sect;
};

class QNDUL_API bxCMutex : public bxCSyncObject {
 public:
  explicit bxCMutex(BOOL initiallyOwn = FALSE, LPCSTR name = nullptr);
  BOOL Unlock() override;
};

class QNDUL_API bxCSemaphore : public bxCSyncObject {
 public:
  explicit bxCSemaphore(LONG initialCount = 1, LONG maxCount = 1, LPCSTR name = nullptr);
  BOOL Unlock() override;
  BOOL Unlock(LONG count, LPLONG previousCount);
};

class QNDUL_API bxCEvent : public bxCSyncObject {
 public:
  explicit bxCEvent(BOOL initiallyOwn = FALSE, BOOL manualReset = FALSE, LPCSTR name = nullptr);
  BOOL SetEvent();
  BOOL ResetEvent();
  BOOL PulseEvent();
  BOOL Unlock() override;
};

// Waits on a handle owned elsewhere; never closes it.
class QNDUL_API bxCHandleObject : public bxCSyncObject {
 public:
  explicit bxCHandleObject(HANDLE handle);
  ~bxCHandleObject() override;
  BOOL Unlock() override;
};

class QNDUL_API bxCSingleLock {
 public:
  explicit bxCSingleLock(bxCSyncObject* object, BOOL initialLock = FALSE);
  ~bxCSingleLock();
  bxCSingleLock(const bxCSingleLock&) = delete;
  bxCSingleLock& operator=(const bxCSingleLock&) = delete;

  BOOL Lock(DWORD timeout = INFINITE);
  BOOL Unlock();
  BOOL IsLocked() const { return m_bAcquired; }

 private:
  bxCSyncObject* m_pObject;
  BOOL m_bAcquired = FALSE;
};

// Waits for all of its objects together, so it never holds only some.
class QNDUL_API bxCMultiLock {
 public:
  // Throws CMemoryException when the array cannot be sized.
  bxCMultiLock(bxCSyncObject* objects[], DWORD count, BOOL initialLock = FALSE);
  ~bxCMultiLock();
  bxCMultiLock(const bxCMultiLock&) = delete;
  bxCMultiLock& operator=(const bxCMultiLock&) = delete;

  // WaitForMultipleObjects over the objects' handles; FALSE when an object
  // has no handle or the wait failed or timed out.
  BOOL Lock(DWORD timeout = INFINITE);
  // Unlocks each object in order; FALSE at the first that fails.
  BOOL Unlock();
  BOOL IsLocked() const { return m_bAcquired; }

 private:
  std::vector<bxCSyncObject*> m_objects;
  BOOL m_bAcquired = FALSE;
};
