// Sending and posting messages.
#include "user/hook_chain.h"
#include "user/thread_queue.h"
#include "user/window.h"

#include <platform/clock.h>
#include <platform/core.h>
#include <platform/sync.h>
#include <platform/user/queue.h>
#include <platform/user/windows.h>

#include <algorithm>
#include <chrono>

using namespace platform::user;

namespace {

// A sent message reaches its procedure between the WH_CALLWNDPROC and
// WH_CALLWNDPROCRET hooks.
LRESULT Deliver(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool same_thread) {
  if (HasHooks(WH_CALLWNDPROC)) {
    CWPSTRUCT before{lParam, wParam, message, hwnd};
    CallHooks(WH_CALLWNDPROC, HC_ACTION, same_thread, reinterpret_cast<LPARAM>(&before));
  }
  const LRESULT result = CallWindowProcA(proc, hwnd, message, wParam, lParam);
  if (HasHooks(WH_CALLWNDPROCRET)) {
    CWPRETSTRUCT after{result, lParam, wParam, message, hwnd};
    CallHooks(WH_CALLWNDPROCRET, HC_ACTION, same_thread, reinterpret_cast<LPARAM>(&after));
  }
  return result;
}

// Handles messages other threads sent to this one; the caller holds no lock.
void HandleCrossThreadSends(ThreadQueue& queue) {
  for (;;) {
    std::shared_ptr<CrossThreadSend> send;
    {
      std::lock_guard lock(queue.mutex);
      if (queue.sent.empty()) return;
      send = queue.sent.front();
      queue.sent.pop_front();
    }
    CrossThreadSend* outer = queue.handling;
    queue.handling = send.get();
    LRESULT result = 0;
    if (send->task) {
      send->task();
    } else if (Window* w = Windows().get(send->msg.hwnd)) {
      result = Deliver(w->proc, send->msg.hwnd, send->msg.message, send->msg.wParam, send->msg.lParam, false);
    }
    queue.handling = outer;
    auto sender = QueueOfThread(send->sender);
    if (sender) {
      std::lock_guard lock(sender->mutex);
      if (!send->done) send->result = result;
      send->done = true;
      Notify(*sender);
    }
  }
}

// Queues a message to another thread's window; with a reply wanted, waits
// (handling what is sent to this thread meanwhile) up to timeout ms.
bool SendToOtherThread(ThreadQueue& target, const MSG& msg, bool wait, DWORD timeout, LRESULT* result,
                       std::function<void()> task = {}) {
  // The sender's queue exists before the target can answer into it.
  ThreadQueue& self = CurrentQueue();
  auto send = std::make_shared<CrossThreadSend>();
  send->msg = msg;
  send->sender = GetCurrentThreadId();
  send->task = std::move(task);
  {
    std::lock_guard lock(target.mutex);
    target.sent.push_back(send);
    Notify(target);
  }
  if (!wait) return true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
  for (;;) {
    HandleCrossThreadSends(self);
    std::unique_lock lock(self.mutex);
    if (send->done) break;
    if (!self.sent.empty()) continue;
    if (timeout == INFINITE) {
      self.wake.wait(lock);
    } else if (self.wake.wait_until(lock, deadline) == std::cv_status::timeout && !send->done) {
      if (!send->task) return false;
      // A task not yet taken is withdrawn; one being run is waited for, as
      // it may use what the caller holds.
      lock.unlock();
      std::lock_guard target_lock(target.mutex);
      const auto at = std::find(target.sent.begin(), target.sent.end(), send);
      if (at != target.sent.end()) {
        target.sent.erase(at);
        return false;
      }
      timeout = INFINITE;
    }
  }
  if (result) *result = send->result;
  return true;
}

bool Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto queue = hwnd ? QueueOfWindow(hwnd) : QueueOfThread(GetCurrentThreadId());
  if (!queue) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  MSG msg{hwnd, message, wParam, lParam, GetTickCount(), {}};
  std::lock_guard lock(queue->mutex);
  queue->posted.push_back(msg);
  Notify(*queue);
  return true;
}

}  // namespace

namespace platform::user {

void HandlePendingSends() { HandleCrossThreadSends(CurrentQueue()); }

bool RunOnWindowThread(HWND hwnd, std::function<void()> task, DWORD timeout) {
  Window* w = Windows().get(hwnd);
  if (!w) return false;
  if (w->thread == GetCurrentThreadId()) {
    task();
    return true;
  }
  auto queue = QueueOfWindow(hwnd);
  return queue && SendToOtherThread(*queue, MSG{hwnd, 0, 0, 0, 0, {}}, true, timeout, nullptr, std::move(task));
}

}  // namespace platform::user

extern "C" {

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  SendMessageTimeoutA(hwnd, message, wParam, lParam, SMTO_NORMAL, INFINITE, reinterpret_cast<DWORD_PTR*>(&result));
  return result;
}

LRESULT SendMessageTimeoutA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT, UINT timeout,
                            DWORD_PTR* result) {
  if (hwnd == HWND_BROADCAST) {
    for (HWND top : TopLevelWindows()) SendMessageTimeoutA(top, message, wParam, lParam, 0, timeout, nullptr);
    return TRUE;
  }
  Window* w = WindowOf(hwnd);
  if (!w) return 0;
  LRESULT answer = 0;
  if (w->thread == GetCurrentThreadId()) {
    answer = Deliver(w->proc, hwnd, message, wParam, lParam, true);
  } else {
    auto queue = QueueOfWindow(hwnd);
    if (!queue || !SendToOtherThread(*queue, MSG{hwnd, message, wParam, lParam, 0, {}}, true, timeout, &answer)) {
      SetLastError(ERROR_TIMEOUT);
      return 0;
    }
  }
  if (result) *result = static_cast<DWORD_PTR>(answer);
  return TRUE;
}

BOOL SendNotifyMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HWND_BROADCAST) {
    for (HWND top : TopLevelWindows()) SendNotifyMessageA(top, message, wParam, lParam);
    return TRUE;
  }
  Window* w = WindowOf(hwnd);
  if (!w) return FALSE;
  if (w->thread == GetCurrentThreadId()) {
    Deliver(w->proc, hwnd, message, wParam, lParam, true);
    return TRUE;
  }
  auto queue = QueueOfWindow(hwnd);
  return queue && SendToOtherThread(*queue, MSG{hwnd, message, wParam, lParam, 0, {}}, false, 0, nullptr);
}

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HWND_BROADCAST) {
    for (HWND top : TopLevelWindows()) Post(top, message, wParam, lParam);
    return TRUE;
  }
  if (hwnd && !IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return Post(hwnd, message, wParam, lParam);
}

BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  auto queue = QueueOfThread(threadId);
  if (!queue) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  std::lock_guard lock(queue->mutex);
  queue->posted.push_back(MSG{0, message, wParam, lParam, GetTickCount(), {}});
  Notify(*queue);
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  ThreadQueue& queue = CurrentQueue();
  std::lock_guard lock(queue.mutex);
  queue.quit = true;
  queue.quit_code = exitCode;
  Notify(queue);
}

BOOL InSendMessage() { return CurrentQueue().handling != nullptr; }

DWORD InSendMessageEx(LPVOID) { return InSendMessage() ? ISMEX_SEND : ISMEX_NOSEND; }

BOOL ReplyMessage(LRESULT result) {
  ThreadQueue& queue = CurrentQueue();
  CrossThreadSend* send = queue.handling;
  if (!send) return FALSE;
  auto sender = QueueOfThread(send->sender);
  if (!sender) return FALSE;
  std::lock_guard lock(sender->mutex);
  if (send->done) return FALSE;
  send->result = result;
  send->done = true;
  Notify(*sender);
  return TRUE;
}

}  // extern "C"
