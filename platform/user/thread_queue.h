// The queue of one thread: messages sent from other threads, posted
// messages, input, and the quit request. WM_PAINT and WM_TIMER are not
// queued: they are made when the queue is otherwise empty (paint_queue.h,
// timer_queue.h).
#pragma once

#include <platform/user/messages.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace platform::display {
class Backend;
}

namespace platform::user {

// A message sent from another thread, waiting for its result.
struct CrossThreadSend {
  MSG msg{};
  DWORD sender = 0;  // the thread waiting for the result
  bool done = false;
  LRESULT result = 0;
  // Work of the layer's own to do on the target thread instead of a message.
  std::function<void()> task;
};

struct ThreadQueue {
  DWORD thread = 0;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::shared_ptr<CrossThreadSend>> sent;
  std::deque<MSG> posted;
  std::deque<MSG> input;
  bool quit = false;
  int quit_code = 0;
  unsigned arrivals = 0;  // counts every message put in, for WaitMessage
  // The backend whose wait_events the owner is in, woken by the next
  // arrival; null while it waits on `wake` or does not wait.
  display::Backend* waiting_in = nullptr;
  // Owner-thread state: the last message taken and the cross-thread send
  // being handled (null when none).
  MSG last{};
  CrossThreadSend* handling = nullptr;
};

ThreadQueue& CurrentQueue();
std::shared_ptr<ThreadQueue> QueueOfThread(DWORD thread);
// The queue of the thread that owns a window; null for a bad window.
std::shared_ptr<ThreadQueue> QueueOfWindow(HWND hwnd);
void RememberWindowThread(HWND hwnd, DWORD thread);
void ForgetWindowThread(HWND hwnd);
// Wakes the owner of a queue after something was put in it.
void Notify(ThreadQueue& queue);
// Drops queued messages for a destroyed window.
void PurgeWindowMessages(HWND hwnd);
// Whether a message passes a window and range filter of PeekMessage.
bool PassesFilter(const MSG& msg, HWND hwnd, UINT filter_min, UINT filter_max);
// Handles the messages other threads sent to this one.
void HandlePendingSends();
// Runs `task` on the thread that owns the window, between its messages, and
// waits for it (handling what is sent to this thread meanwhile); on the
// owner thread itself it runs at once. False, with nothing run, for a bad
// window or when the owner did not take it within `timeout` ms; the task is
// then dropped unrun.
bool RunOnWindowThread(HWND hwnd, std::function<void()> task, DWORD timeout);
// Puts an input message in the queue of the thread that owns msg.hwnd.
void QueueInput(const MSG& msg);

}  // namespace platform::user
