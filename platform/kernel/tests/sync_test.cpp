/*
 * Exercises critical sections, mutexes, semaphores, events, waits and thread priorities through
 * the Windows-style calls. Ownership belongs to a thread, so many tests start a second thread and
 * join it before reading what it saw. Waits with a timeout of 0 serve as probes, but a successful
 * probe also takes a semaphore count, a mutex level or an auto-reset event. Named objects are
 * checked within one process and then with a child process, which is this same program run again
 * with a filter and an extra environment variable.
 */
#include <gtest/gtest.h>

#include "internal/host_path.h"

#include <platform/clock.h>
#include <platform/process.h>
#include <platform/sync.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// A name no other run shares.
std::string UniqueName(const char* base) { return std::string("qnd-test-") + base + "-" + std::to_string(getpid()); }

// Owns one handle and closes it at the end of the scope, with 0 meaning none. Copying is ruled out
// because two owners would close the same handle twice. The conversion lets it be passed straight
// to the calls under test.
struct Handle {
  HANDLE value = 0;
  explicit Handle(HANDLE h) : value(h) {}
  ~Handle() {
    if (value) CloseHandle(value);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  operator HANDLE() const { return value; }
};

TEST(CriticalSection, IsRecursiveAndExcludesOtherThreads) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  EnterCriticalSection(&section);
  // The owner may enter again, and each entry needs its own leave. The count is now 2, hence the
  // two leaves further down.
  EXPECT_TRUE(TryEnterCriticalSection(&section));
  EXPECT_EQ(section.RecursionCount, 2);

  BOOL otherGot = TRUE;
  // The attempt has to come from another thread, since the owner itself would get in. The join
  // makes the result ready to read.
  std::thread([&] { otherGot = TryEnterCriticalSection(&section); }).join();
  EXPECT_FALSE(otherGot);

  LeaveCriticalSection(&section);
  LeaveCriticalSection(&section);
  std::thread([&] {
    otherGot = TryEnterCriticalSection(&section);
    // The thread that got in must also leave, before it ends and the section is deleted.
    if (otherGot) LeaveCriticalSection(&section);
  }).join();
  EXPECT_TRUE(otherGot);
  DeleteCriticalSection(&section);
}

TEST(Mutex, OwnershipIsPerThreadAndRecursive) {
  // Created already owned by this thread, so the wait below adds a second level instead of
  // blocking.
  Handle mutex(CreateMutexA(nullptr, TRUE, nullptr));
  ASSERT_NE(mutex.value, 0u);
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);  // second level

  DWORD otherWait = 0;
  BOOL otherRelease = TRUE;
  DWORD otherError = 0;
  std::thread([&] {
    otherWait = WaitForSingleObject(mutex, 0);
    otherRelease = ReleaseMutex(mutex);
    // The last error is kept per thread, so it must be read here and not after the join.
    otherError = GetLastError();
  }).join();
  EXPECT_EQ(otherWait, WAIT_TIMEOUT);
  EXPECT_FALSE(otherRelease);
  EXPECT_EQ(otherError, static_cast<DWORD>(ERROR_NOT_OWNER));

  // Takes the levels from 2 to 1. The other thread must still time out, the second release frees
  // the mutex, and a third fails because this thread no longer owns it.
  EXPECT_TRUE(ReleaseMutex(mutex));
  std::thread([&] { otherWait = WaitForSingleObject(mutex, 0); }).join();
  EXPECT_EQ(otherWait, WAIT_TIMEOUT) << "one release of two levels leaves it owned";
  EXPECT_TRUE(ReleaseMutex(mutex));
  EXPECT_FALSE(ReleaseMutex(mutex));
}

TEST(Mutex, OwnerThreadEndingAbandonsIt) {
  Handle mutex(CreateMutexA(nullptr, FALSE, nullptr));
  // The thread takes the mutex and ends without releasing it.
  std::thread([&] { EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0); }).join();
  // Abandoned is a success with a warning: the waiter has the mutex and must release it like any
  // other owner.
  EXPECT_EQ(WaitForSingleObject(mutex, 1000), WAIT_ABANDONED);
  EXPECT_TRUE(ReleaseMutex(mutex)) << "the waiter owns it after an abandoned wait";
}

TEST(Mutex, WaiterWakesWhenReleased) {
  Handle mutex(CreateMutexA(nullptr, TRUE, nullptr));
  // WAIT_FAILED marks that the wait has not returned yet.
  std::atomic<DWORD> result{WAIT_FAILED};
  std::thread waiter([&] {
    result = WaitForSingleObject(mutex, INFINITE);
    ReleaseMutex(mutex);
  });
  // Gives the waiter time to block. If it is slow to start the check below still holds, so a busy
  // machine cannot make the test fail here.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(result.load(), WAIT_FAILED);
  ReleaseMutex(mutex);
  waiter.join();
  EXPECT_EQ(result.load(), WAIT_OBJECT_0);
}

TEST(Semaphore, CountsAndRefusesTooManyPosts) {
  // Starts with a count of 1 and a maximum of 2. The first wait takes it to 0 and the next one
  // times out.
  Handle semaphore(CreateSemaphoreA(nullptr, 1, 2, nullptr));
  ASSERT_NE(semaphore.value, 0u);
  EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);
  LONG previous = -1;
  // Goes from 0 to 2 and reports the count before the release. One more would make 3, so the next
  // release is refused and the count stays 2, as the two successful waits and the timeout then
  // show.
  EXPECT_TRUE(ReleaseSemaphore(semaphore, 2, &previous));
  EXPECT_EQ(previous, 0);
  EXPECT_FALSE(ReleaseSemaphore(semaphore, 1, &previous));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TOO_MANY_POSTS));
  EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);
}

TEST(Semaphore, BadCountsFail) {
  // The maximum must be above zero, and the initial count must lie between 0 and the maximum.
  for (auto [initial, maximum] : {std::pair{0, 0}, std::pair{3, 2}, std::pair{-1, 2}}) {
    EXPECT_EQ(CreateSemaphoreA(nullptr, initial, maximum, nullptr), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
}

TEST(Event, AutoResetReleasesOneWaitManualStaysSet) {
  // The third argument creates it signalled. The first wait uses the signal up, so the second
  // finds nothing.
  Handle automatic(CreateEventA(nullptr, FALSE, TRUE, nullptr));
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);

  // A manual-reset event stays signalled through any number of waits until it is reset.
  Handle manual(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
  EXPECT_TRUE(SetEvent(manual));
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(ResetEvent(manual));
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
}

TEST(Event, PulseReleasesWaitersAndLeavesItReset) {
  Handle event(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  std::atomic<int> released{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 3; ++i)
    waiters.emplace_back([&] {
      // The limit of 5 seconds lets a thread that missed the pulse end, so the test fails on the
      // count instead of hanging.
      if (WaitForSingleObject(event, 5000) == WAIT_OBJECT_0) ++released;
    });
  // A pulse reaches just the threads already waiting, so all three need time to get there.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(PulseEvent(event));
  for (auto& waiter : waiters) waiter.join();
  EXPECT_EQ(released.load(), 3);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT) << "a pulse with nobody waiting later leaves nothing behind";
}

TEST(Wait, TimeoutPassesOnTheVirtualClock) {
  // The clock starts at 1000 ms. A wait of 60,000 ms must bring it to at least 61,000 while little
  // real time passes.
  auto clock = std::make_shared<platform::VirtualClock>(1000);
  platform::SetClockSource(clock);
  Handle event(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  auto realStart = std::chrono::steady_clock::now();
  EXPECT_EQ(WaitForSingleObject(event, 60'000), WAIT_TIMEOUT);
  EXPECT_LT(std::chrono::steady_clock::now() - realStart, std::chrono::seconds(10));
  EXPECT_GE(GetTickCount(), 61'000u);
  // The clock source is not tied to this test, so it is taken out again before other tests run.
  platform::SetClockSource(nullptr);
}

TEST(Wait, AllTakesEveryObjectOrNone) {
  Handle semaphore(CreateSemaphoreA(nullptr, 1, 1, nullptr));
  Handle event(CreateEventA(nullptr, FALSE, FALSE, nullptr));
  HANDLE both[] = {semaphore, event};
  // The semaphore is ready but the event is not, so the wait for both times out. It must not have
  // taken the semaphore's count on the way.
  EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 10), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0) << "a failed wait for all took nothing";
  // Gives back the count that the probe above took, or the next wait for both could never succeed.
  ReleaseSemaphore(semaphore, 1, nullptr);

  std::thread setter([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    SetEvent(event);
  });
  EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 5000), WAIT_OBJECT_0);
  setter.join();
  // The successful wait took both at once: the semaphore is back at 0 and the auto-reset event is
  // no longer signalled.
  EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
}

TEST(Wait, AnyGivesTheIndexOfTheSignalledObject) {
  Handle first(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  Handle second(CreateEventA(nullptr, TRUE, TRUE, nullptr));
  HANDLE both[] = {first, second};
  // Just the second event is signalled, so the result is the base value plus index 1.
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0 + 1);
  HANDLE twice[] = {first, first};
  // The same handle twice is refused when waiting for all.
  EXPECT_EQ(WaitForMultipleObjects(2, twice, TRUE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(Wait, StaleAndForeignHandlesFail) {
  // A bare handle, because the test closes it itself. It is created signalled, so a wait that
  // still reached the event would succeed and be noticed.
  HANDLE event = CreateEventA(nullptr, TRUE, TRUE, nullptr);
  EXPECT_TRUE(CloseHandle(event));
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(CloseHandle(event));
  EXPECT_FALSE(SetEvent(event));
  EXPECT_EQ(WaitForSingleObject(0x12345678u, 0), WAIT_FAILED);
  Handle mutex(CreateMutexA(nullptr, FALSE, nullptr));
  EXPECT_FALSE(SetEvent(mutex)) << "a mutex is no event";
}

TEST(NamedObjects, SecondCreateOpensTheSameObject) {
  std::string name = UniqueName("event");
  Handle first(CreateEventA(nullptr, TRUE, FALSE, name.c_str()));
  ASSERT_NE(first.value, 0u);
  // Success here and ERROR_ALREADY_EXISTS below are how a caller tells a new object from an opened
  // one, as both calls return a handle.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  // Asks for an auto-reset event that starts signalled. Neither wish counts, because the event
  // already exists.
  Handle second(CreateEventA(nullptr, FALSE, TRUE, name.c_str()));
  ASSERT_NE(second.value, 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(WaitForSingleObject(second, 0), WAIT_TIMEOUT) << "the first creation's state stands";
  SetEvent(first);
  EXPECT_EQ(WaitForSingleObject(second, 0), WAIT_OBJECT_0);

  // All kinds of object share one set of names, so a mutex cannot take the name of a living event.
  EXPECT_EQ(CreateMutexA(nullptr, FALSE, name.c_str()), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(OpenSemaphoreA(SEMAPHORE_ALL_ACCESS, FALSE, name.c_str()), 0u);
}

TEST(NamedObjects, NameGoesWithTheLastHandle) {
  // Spaces, a backslash and a slash in the name must not keep the object from being created or
  // found.
  std::string name = UniqueName("sem with \\ odd/chars");
  HANDLE first = CreateSemaphoreA(nullptr, 0, 5, name.c_str());
  ASSERT_NE(first, 0u);
  HANDLE opened = OpenSemaphoreA(SEMAPHORE_ALL_ACCESS, FALSE, name.c_str());
  ASSERT_NE(opened, 0u);
  CloseHandle(first);
  // The object lives on through the second handle after its creator's handle is closed.
  EXPECT_TRUE(ReleaseSemaphore(opened, 1, nullptr));
  CloseHandle(opened);
  EXPECT_EQ(OpenSemaphoreA(SEMAPHORE_ALL_ACCESS, FALSE, name.c_str()), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// Runs in a child process started by the test below; skipped otherwise.
TEST(CrossProcessChild, TakesTheMutexAfterTheParentLetsGo) {
  // The variable both switches this test on and carries the base of the three object names.
  const char* base = std::getenv("QND_SYNC_CHILD");
  if (!base) GTEST_SKIP() << "runs only as the child of NamedObjects.SharedBetweenProcesses";
  std::string name = base;
  Handle mutex(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, (name + "-mutex").c_str()));
  Handle ready(OpenEventA(EVENT_ALL_ACCESS, FALSE, (name + "-ready").c_str()));
  Handle semaphore(OpenSemaphoreA(SEMAPHORE_ALL_ACCESS, FALSE, (name + "-sem").c_str()));
  ASSERT_NE(mutex.value, 0u);
  ASSERT_NE(ready.value, 0u);
  ASSERT_NE(semaphore.value, 0u);
  ASSERT_EQ(WaitForSingleObject(mutex, 0), WAIT_TIMEOUT) << "the parent owns it";
  // Tells the parent that all three objects were opened and the mutex was seen as taken. The
  // parent releases the mutex only after this.
  ASSERT_TRUE(SetEvent(ready));
  ASSERT_EQ(WaitForSingleObject(mutex, 10'000), WAIT_OBJECT_0);
  // Reports to the parent that the mutex changed hands.
  ASSERT_TRUE(ReleaseSemaphore(semaphore, 1, nullptr));
  // Ends owning the mutex: the parent then finds it abandoned.
}

TEST(NamedObjects, SharedBetweenProcesses) {
  std::string name = UniqueName("shared");
  // All three objects must exist before the child starts, because the child opens them and never
  // creates them.
  Handle mutex(CreateMutexA(nullptr, TRUE, (name + "-mutex").c_str()));
  Handle ready(CreateEventA(nullptr, FALSE, FALSE, (name + "-ready").c_str()));
  Handle semaphore(CreateSemaphoreA(nullptr, 0, 1, (name + "-sem").c_str()));

  char self[4096] = {};
  // readlink adds no closing NUL. Leaving the last byte of the zeroed buffer free keeps the path
  // terminated.
  ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(length, 0);
  platform::ProcessStart start;
  // The child gets a copy of this process's environment plus the one extra variable.
  for (char** variable = environ; *variable; ++variable) start.environment.emplace_back(*variable);
  start.environment.push_back("QND_SYNC_CHILD=" + name);
  Handle child(platform::StartProcess({platform::WindowsPath(self), "--gtest_filter=CrossProcessChild.*"}, start));
  ASSERT_NE(child.value, 0u);

  ASSERT_EQ(WaitForSingleObject(ready, 10'000), WAIT_OBJECT_0);
  // The child cannot have posted yet, since the parent still owns the mutex.
  EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);
  EXPECT_TRUE(ReleaseMutex(mutex));
  EXPECT_EQ(WaitForSingleObject(semaphore, 10'000), WAIT_OBJECT_0);
  // The child must have ended before its exit code is read, and before its mutex can count as
  // abandoned. A failed check in the child gives a nonzero code.
  ASSERT_EQ(WaitForSingleObject(child, 10'000), WAIT_OBJECT_0);
  DWORD code = 1;
  EXPECT_TRUE(GetExitCodeProcess(child, &code));
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(WaitForSingleObject(mutex, 1000), WAIT_ABANDONED) << "the child ended owning it";
  EXPECT_TRUE(ReleaseMutex(mutex));
}

}  // namespace

TEST(ThreadPriority, LowersAndReportsARefusedRaise) {
  // Runs on a thread of its own, since a lowered priority may not be raised again and would stay
  // with the test runner's thread.
  std::thread worker([] {
    EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL));
    EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_BELOW_NORMAL);
    EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_IDLE));
    EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_IDLE);
    // Only a privileged process may raise it again.
    if (SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL)) {
      EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_ABOVE_NORMAL);
    } else {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
      // A refused raise must leave the reported priority as it was.
      EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_IDLE);
    }
  });
  worker.join();
  // The value 7 is no thread handle here, and 3 below is not one of the defined priority levels.
  // Reading a priority reports failure by a special value, because 0 is a valid priority.
  EXPECT_FALSE(SetThreadPriority(static_cast<HANDLE>(7), THREAD_PRIORITY_NORMAL));
  EXPECT_FALSE(SetThreadPriority(GetCurrentThread(), 3));
  EXPECT_EQ(GetThreadPriority(static_cast<HANDLE>(7)), THREAD_PRIORITY_ERROR_RETURN);
}
