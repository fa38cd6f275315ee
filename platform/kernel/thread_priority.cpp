// Thread priorities over the calling thread's nice value.
#include <platform/core.h>
#include <platform/sync.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The pseudo handle of the calling thread, as the platform gives it.
constexpr HANDLE kCurrentThread = 0xFFFFFFFE;

// Each step of priority is two steps of nice, bounded to the nice range.
int NiceOf(int priority) {
  if (priority <= THREAD_PRIORITY_IDLE) return 19;
  if (priority >= THREAD_PRIORITY_TIME_CRITICAL) return -20;
  return -2 * priority;
}

int PriorityOf(int nice) {
  if (nice >= 19) return THREAD_PRIORITY_IDLE;
  if (nice <= -20) return THREAD_PRIORITY_TIME_CRITICAL;
  return -nice / 2;
}

id_t ThreadId() { return static_cast<id_t>(syscall(SYS_gettid)); }

}  // namespace

extern "C" {

HANDLE GetCurrentThread() { return kCurrentThread; }

BOOL SetThreadPriority(HANDLE thread, int priority) {
  const bool known = priority == THREAD_PRIORITY_IDLE || priority == THREAD_PRIORITY_TIME_CRITICAL ||
                     (priority >= THREAD_PRIORITY_LOWEST && priority <= THREAD_PRIORITY_HIGHEST);
  if (thread != kCurrentThread || !known) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (setpriority(PRIO_PROCESS, ThreadId(), NiceOf(priority)) != 0) {
    SetLastError(errno == EACCES || errno == EPERM ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

int GetThreadPriority(HANDLE thread) {
  if (thread != kCurrentThread) {
    SetLastError(ERROR_INVALID_HANDLE);
    return THREAD_PRIORITY_ERROR_RETURN;
  }
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, ThreadId());
  if (nice == -1 && errno != 0) return THREAD_PRIORITY_ERROR_RETURN;
  return PriorityOf(nice);
}

}  // extern "C"
