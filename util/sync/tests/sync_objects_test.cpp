/*
 * Runs the wrappers against real system objects and checks both return values and the state left
 * behind. Mutex ownership belongs to a thread and can be taken again by it, so exclusion is tested
 * from a second thread that is joined before its result is read. Waits that are expected to fail
 * use a timeout of zero or a few milliseconds.
 */
#include <gtest/gtest.h>

#include <platform/process.h>
#include <qndul50/sync.h>

#include <thread>

namespace {

TEST(SyncObjects, SingleLockExcludesOtherThreads) {
  bxCMutex mutex;
  ASSERT_NE(mutex.m_hObject, 0u);
  {
    bxCSingleLock lock(&mutex, TRUE);
    EXPECT_TRUE(lock.IsLocked());
    BOOL other = TRUE;
    // The same call on this thread would succeed, since it already owns the mutex.
    std::thread([&] { other = mutex.Lock(0); }).join();
    EXPECT_FALSE(other);
  }
  BOOL other = FALSE;
  std::thread([&] {
    other = mutex.Lock(0);
    // The thread that took the mutex has to release it before it ends, or the mutex would be
    // abandoned.
    if (other) mutex.Unlock();
  }).join();
  EXPECT_TRUE(other) << "the single lock let go when it went";
}

TEST(SyncObjects, CriticalSectionLocksWithoutAHandle) {
  bxCCriticalSection section;
  EXPECT_EQ(section.m_hObject, 0u);
  bxCSingleLock lock(&section);
  EXPECT_TRUE(lock.Lock());
  EXPECT_TRUE(lock.Unlock());
  EXPECT_FALSE(lock.IsLocked());
}

TEST(SyncObjects, FailedCreationLeavesANullHandleThatNeverLocks) {
  // An initial count of 5 above the maximum of 1 makes CreateSemaphoreA fail.
  bxCSemaphore bad(5, 1);
  EXPECT_EQ(bad.m_hObject, 0u);
  EXPECT_FALSE(bad.Lock(0));
  EXPECT_FALSE(bad.Unlock());
}

TEST(SyncObjects, EventUnlockDoesNothing) {
  // Starts unset, with manual reset.
  bxCEvent event(FALSE, TRUE);
  EXPECT_FALSE(event.Lock(0));
  EXPECT_TRUE(event.SetEvent());
  EXPECT_TRUE(event.Lock(0));
  EXPECT_TRUE(event.Unlock());
  EXPECT_TRUE(event.Lock(0)) << "manual reset stays set";
  EXPECT_TRUE(event.ResetEvent());
  EXPECT_FALSE(event.Lock(0));
}

TEST(SyncObjects, HandleObjectLeavesTheHandleOpen) {
  HANDLE event = CreateEventA(nullptr, TRUE, TRUE, nullptr);
  { bxCHandleObject wrapper(event); EXPECT_TRUE(wrapper.Lock(0)); }
  // Still open and still set after the wrapper has gone.
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
  CloseHandle(event);
}

TEST(SyncObjects, MultiLockTakesAllOrNothing) {
  bxCSemaphore semaphore(1, 1);
  bxCEvent event;
  bxCSyncObject* objects[] = {&semaphore, &event};
  bxCMultiLock lock(objects, 2);
  // The event is not set, so the wait for both times out although the semaphore is free.
  EXPECT_FALSE(lock.Lock(10));
  EXPECT_TRUE(semaphore.Lock(0)) << "the semaphore was not kept by the failed lock";
  semaphore.Unlock();

  event.SetEvent();
  EXPECT_TRUE(lock.Lock(1000));
  // The multi-lock holds the single count, so nothing is left to take.
  EXPECT_FALSE(semaphore.Lock(0));
  EXPECT_TRUE(lock.Unlock());
  EXPECT_TRUE(semaphore.Lock(0)) << "unlocking released the semaphore";
  semaphore.Unlock();

  bxCCriticalSection section;
  bxCSyncObject* withoutHandle[] = {&semaphore, &section};
  bxCMultiLock cannot(withoutHandle, 2);
  // The section has no handle, so Lock returns before it waits.
  EXPECT_FALSE(cannot.Lock(0));
}

TEST(SyncObjects, NamedMutexIsSharedByName) {
  // The process id keeps test runs at the same time from sharing the mutex.
  std::string name = "qnd-util-sync-" + std::to_string(GetCurrentProcessId());
  bxCMutex first(TRUE, name.c_str());
  // Opens the mutex that `first` already owns on this thread.
  bxCMutex second(FALSE, name.c_str());
  ASSERT_NE(second.m_hObject, 0u);
  BOOL other = TRUE;
  std::thread([&] { other = second.Lock(0); }).join();
  EXPECT_FALSE(other);
  // Has to run on this thread, the one that owns the mutex.
  EXPECT_TRUE(first.Unlock());
  std::thread([&] {
    other = second.Lock(0);
    if (other) second.Unlock();
  }).join();
  EXPECT_TRUE(other);
}

}  // namespace
