// Queues per thread, found by thread id or by the window they serve.
#include "user/thread_queue.h"

#include "user/window.h"

#include <platform/sync.h>
#include <platform/user/display_backend.h>
#include <platform/user/windows.h>

#include <algorithm>
#include <map>
#include <utility>

namespace platform::user {

namespace {

struct Directory {
  std::mutex mutex;
  std::map<DWORD, std::weak_ptr<ThreadQueue>> queues;
  std::map<HWND, DWORD> window_threads;
};

Directory& directory() {
  static Directory instance;
  return instance;
}

// Leaves the directory when its thread ends.
struct QueueHolder {
  std::shared_ptr<ThreadQueue> queue = std::make_shared<ThreadQueue>();
  QueueHolder() {
    queue->thread = GetCurrentThreadId();
    Directory& d = directory();
    std::lock_guard lock(d.mutex);
    d.queues[queue->thread] = queue;
  }
  ~QueueHolder() {
    Directory& d = directory();
    std::lock_guard lock(d.mutex);
    d.queues.erase(queue->thread);
  }
};

}  // namespace

ThreadQueue& CurrentQueue() {
  thread_local QueueHolder holder;
  return *holder.queue;
}

std::shared_ptr<ThreadQueue> QueueOfThread(DWORD thread) {
  if (thread == GetCurrentThreadId()) CurrentQueue();
  Directory& d = directory();
  std::lock_guard lock(d.mutex);
  auto it = d.queues.find(thread);
  return it == d.queues.end() ? nullptr : it->second.lock();
}

std::shared_ptr<ThreadQueue> QueueOfWindow(HWND hwnd) {
  DWORD thread = 0;
  {
    Directory& d = directory();
    std::lock_guard lock(d.mutex);
    auto it = d.window_threads.find(hwnd);
    if (it == d.window_threads.end()) return nullptr;
    thread = it->second;
  }
  return QueueOfThread(thread);
}

void RememberWindowThread(HWND hwnd, DWORD thread) {
  Directory& d = directory();
  std::lock_guard lock(d.mutex);
  d.window_threads[hwnd] = thread;
}

void ForgetWindowThread(HWND hwnd) {
  Directory& d = directory();
  std::lock_guard lock(d.mutex);
  d.window_threads.erase(hwnd);
}

void Notify(ThreadQueue& queue) {
  ++queue.arrivals;
  queue.wake.notify_all();
  if (queue.waiting_in) std::exchange(queue.waiting_in, nullptr)->wake();
}

void PurgeWindowMessages(HWND hwnd) {
  ThreadQueue& q = CurrentQueue();
  std::lock_guard lock(q.mutex);
  auto of_window = [hwnd](const MSG& m) { return m.hwnd == hwnd; };
  q.posted.erase(std::remove_if(q.posted.begin(), q.posted.end(), of_window), q.posted.end());
  q.input.erase(std::remove_if(q.input.begin(), q.input.end(), of_window), q.input.end());
}

bool PassesFilter(const MSG& msg, HWND hwnd, UINT filter_min, UINT filter_max) {
  if (hwnd == static_cast<HWND>(-1)) {
    if (msg.hwnd) return false;
  } else if (hwnd && msg.hwnd != hwnd && !IsChild(hwnd, msg.hwnd)) {
    return false;
  }
  if (filter_min == 0 && filter_max == 0) return true;
  return msg.message >= filter_min && msg.message <= filter_max;
}

void QueueInput(const MSG& msg) {
  auto queue = QueueOfWindow(msg.hwnd);
  if (!queue) return;
  std::lock_guard lock(queue->mutex);
  queue->input.push_back(msg);
  Notify(*queue);
}

}  // namespace platform::user
