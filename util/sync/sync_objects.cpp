/*
 * Wraps Win32 synchronization objects behind a common Lock and Unlock, with two lock holders on
 * top. The base class waits on and closes m_hObject; the critical section leaves that handle
 * unused and overrides Lock. The holders keep plain pointers, so the objects must outlive them,
 * and record in m_bAcquired whether their destructors have something to release.
 */
#include <qndul50/sync.h>

#include <new>

bxCSyncObject::~bxCSyncObject() {
  if (m_hObject) CloseHandle(m_hObject);
}

BOOL bxCSyncObject::Lock(DWORD timeout) {
  if (!m_hObject) return FALSE;
  DWORD result = WaitForSingleObject(m_hObject, timeout);
  // An abandoned mutex, whose owning thread ended without releasing it, is still granted to the
  // waiter and so counts as locked.
  return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

bxCCriticalSection::bxCCriticalSection() { InitializeCriticalSection(&m_sect); }

bxCCriticalSection::~bxCCriticalSection() { DeleteCriticalSection(&m_sect); }

// The timeout is ignored: the call blocks until the section is free.
BOOL bxCCriticalSection::Lock(DWORD) {
  EnterCriticalSection(&m_sect);
  return TRUE;
}

BOOL bxCCriticalSection::Unlock() {
  LeaveCriticalSection(&m_sect);
  return TRUE;
}

// If creation fails the handle is null, and Lock and Unlock then return FALSE. A name already in
// use opens the existing mutex.
bxCMutex::bxCMutex(BOOL initiallyOwn, LPCSTR name) { m_hObject = CreateMutexA(nullptr, initiallyOwn, name); }

BOOL bxCMutex::Unlock() { return m_hObject && ReleaseMutex(m_hObject); }

bxCSemaphore::bxCSemaphore(LONG initialCount, LONG maxCount, LPCSTR name) {
  m_hObject = CreateSemaphoreA(nullptr, initialCount, maxCount, name);
}

BOOL bxCSemaphore::Unlock() { return Unlock(1, nullptr); }

BOOL bxCSemaphore::Unlock(LONG count, LPLONG previousCount) {
  return m_hObject && ReleaseSemaphore(m_hObject, count, previousCount);
}

bxCEvent::bxCEvent(BOOL initiallyOwn, BOOL manualReset, LPCSTR name) {
  // CreateEventA takes manual reset before the initial state, the reverse of this constructor.
  m_hObject = CreateEventA(nullptr, manualReset, initiallyOwn, name);
}

BOOL bxCEvent::SetEvent() { return m_hObject && ::SetEvent(m_hObject); }
BOOL bxCEvent::ResetEvent() { return m_hObject && ::ResetEvent(m_hObject); }
BOOL bxCEvent::PulseEvent() { return m_hObject && ::PulseEvent(m_hObject); }
// A wait on an event gives no ownership, so there is nothing to hand back.
BOOL bxCEvent::Unlock() { return TRUE; }

bxCHandleObject::bxCHandleObject(HANDLE handle) { m_hObject = handle; }

// The handle belongs to someone else: cleared so the base never closes it.
bxCHandleObject::~bxCHandleObject() { m_hObject = 0; }

BOOL bxCHandleObject::Unlock() { return TRUE; }

bxCSingleLock::bxCSingleLock(bxCSyncObject* object, BOOL initialLock) : m_pObject(object) {
  if (initialLock) Lock();
}

bxCSingleLock::~bxCSingleLock() { Unlock(); }

BOOL bxCSingleLock::Lock(DWORD timeout) {
  // Locking again while held does not reach the object, so one Unlock balances it.
  if (!m_pObject || m_bAcquired) return m_bAcquired;
  m_bAcquired = m_pObject->Lock(timeout);
  return m_bAcquired;
}

BOOL bxCSingleLock::Unlock() {
  if (!m_pObject || !m_bAcquired) return TRUE;
  // A failed release leaves the lock marked as held, so Unlock can be tried again.
  m_bAcquired = !m_pObject->Unlock();
  return !m_bAcquired;
}

bxCMultiLock::bxCMultiLock(bxCSyncObject* objects[], DWORD count, BOOL initialLock) {
  try {
    m_objects.assign(objects, objects + count);
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();
  }
  if (initialLock) Lock();
}

bxCMultiLock::~bxCMultiLock() {
  if (m_bAcquired) Unlock();
}

BOOL bxCMultiLock::Lock(DWORD timeout) {
  if (m_bAcquired || m_objects.empty()) return m_bAcquired;
  std::vector<HANDLE> handles;
  try {
    handles.reserve(m_objects.size());
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();
  }
  for (bxCSyncObject* object : m_objects) {
    // An object without a handle, such as a critical section, cannot join the wait; the lock fails
    // before anything is taken.
    if (!object || !object->m_hObject) return FALSE;
    handles.push_back(object->m_hObject);
  }
  // TRUE waits for all objects together, so a timeout leaves none of them taken.
  DWORD result = WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), TRUE, timeout);
  // With two objects the results 0 to 1 and 128 to 129 mean success; a timeout or failure lies
  // outside both ranges.
  m_bAcquired = result < WAIT_OBJECT_0 + handles.size() ||
                (result >= WAIT_ABANDONED_0 && result < WAIT_ABANDONED_0 + handles.size());
  return m_bAcquired;
}

BOOL bxCMultiLock::Unlock() {
  if (!m_bAcquired) return TRUE;
  m_bAcquired = FALSE;
  for (bxCSyncObject* object : m_objects)
    if (!object->Unlock()) return FALSE;
  return TRUE;
}
