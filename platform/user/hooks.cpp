// Hook chains: per-thread and process-wide hooks in one handle table, run
// newest first. A running chain keeps its own snapshot of the hooks, so a
// hook that unhooks itself or another still finds the rest of the chain.
#include "user/hook_chain.h"

#include "internal/handle_table.h"

#include <platform/core.h>
#include <platform/sync.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace platform::user {

namespace {

struct Hook {
  int id = 0;
  HOOKPROC proc = nullptr;
  DWORD thread = 0;  // 0: every thread
};

HandleTable<Hook>& Hooks() {
  static HandleTable<Hook> table(HandleKind::Hook);
  return table;
}

// Installed hooks, newest first, and how many of each kind there are on
// any thread: every sent message asks whether its kinds have any, and
// almost always none is installed.
struct Order {
  std::mutex mutex;
  std::vector<HHOOK> hooks;
  std::atomic<int> ofKind[WH_CALLWNDPROCRET + 2] = {};
};



Order& Installed() {
  static Order order;
  return order;
}

std::atomic<int>& CountOfKind(int id) { return Installed().ofKind[id + 1]; }

// One chain being run on this thread.
struct Frame {
  int id;
  std::vector<HHOOK> chain;
};

thread_local std::vector<Frame*> running_frames;
// Hooks inside their procedure on this thread: they are not called again.
thread_local std::vector<HHOOK> in_call;

bool Valid(int id) {
  switch (id) {
    case WH_MSGFILTER:
    case WH_KEYBOARD:
    case WH_GETMESSAGE:
    case WH_CALLWNDPROC:
    case WH_CBT:
    case WH_SYSMSGFILTER:
    case WH_MOUSE:
    case WH_CALLWNDPROCRET:
      return true;
  }
  return false;
}

// The hooks of a kind that apply to this thread: its own first, then the
// process-wide ones, newest first in each group.
std::vector<HHOOK> ChainFor(int id) {
  const DWORD thread = GetCurrentThreadId();
  std::vector<HHOOK> own, global;
  std::lock_guard lock(Installed().mutex);
  for (HHOOK h : Installed().hooks) {
    Hook* hook = Hooks().get(h);
    if (!hook || hook->id != id) continue;
    if (hook->thread == thread) own.push_back(h);
    if (hook->thread == 0) global.push_back(h);
  }
  own.insert(own.end(), global.begin(), global.end());
  return own;
}

// Calls the first live hook of the frame's chain from `start` on.
LRESULT RunFrom(Frame& frame, size_t start, int code, WPARAM wParam, LPARAM lParam) {
  for (size_t i = start; i < frame.chain.size(); ++i) {
    const HHOOK handle = frame.chain[i];
    Hook* hook = Hooks().get(handle);
    if (!hook || std::find(in_call.begin(), in_call.end(), handle) != in_call.end()) continue;
    const HOOKPROC proc = hook->proc;
    in_call.push_back(handle);
    const LRESULT result = proc(code, wParam, lParam);
    in_call.erase(std::find(in_call.begin(), in_call.end(), handle));
    return result;
  }
  return 0;
}

}  // namespace

bool HasHooks(int id) {
  if (id < WH_MSGFILTER || id > WH_CALLWNDPROCRET || CountOfKind(id).load(std::memory_order_acquire) == 0) return false;
  const DWORD thread = GetCurrentThreadId();
  std::lock_guard lock(Installed().mutex);
  for (HHOOK h : Installed().hooks) {
    Hook* hook = Hooks().get(h);
    if (hook && hook->id == id && (hook->thread == thread || hook->thread == 0)) return true;
  }
  return false;
}

LRESULT CallHooks(int id, int code, WPARAM wParam, LPARAM lParam) {
  if (!HasHooks(id)) return 0;
  Frame frame{id, ChainFor(id)};
  running_frames.push_back(&frame);
  const LRESULT result = RunFrom(frame, 0, code, wParam, lParam);
  running_frames.pop_back();
  return result;
}

}  // namespace platform::user

using namespace platform::user;

extern "C" {

HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE, DWORD threadId) {
  if (!Valid(idHook)) {
    SetLastError(ERROR_INVALID_HOOK_FILTER);
    return 0;
  }
  if (!proc) {
    SetLastError(ERROR_INVALID_FILTER_PROC);
    return 0;
  }
  const HHOOK handle = Hooks().add(std::make_unique<Hook>(Hook{idHook, proc, threadId}));
  if (!handle) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  std::lock_guard lock(Installed().mutex);
  Installed().hooks.insert(Installed().hooks.begin(), handle);
  CountOfKind(idHook).fetch_add(1, std::memory_order_release);
  return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  const Hook* installed = Hooks().get(hook);
  const int id = installed ? installed->id : 0;
  if (!Hooks().remove(hook)) {
    SetLastError(ERROR_INVALID_HOOK_HANDLE);
    return FALSE;
  }
  std::lock_guard lock(Installed().mutex);
  auto& hooks = Installed().hooks;
  hooks.erase(std::remove(hooks.begin(), hooks.end(), hook), hooks.end());
  CountOfKind(id).fetch_sub(1, std::memory_order_release);
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  // The innermost running chain that holds this hook (it may have been
  // unhooked meanwhile: the snapshot still knows its place).
  for (auto it = running_frames.rbegin(); it != running_frames.rend(); ++it) {
    Frame& frame = **it;
    auto at = std::find(frame.chain.begin(), frame.chain.end(), hook);
    if (at == frame.chain.end()) continue;
    return RunFrom(frame, static_cast<size_t>(at - frame.chain.begin()) + 1, code, wParam, lParam);
  }
  return 0;
}

BOOL CallMsgFilterA(LPMSG msg, int code) {
  if (!msg) return FALSE;
  if (CallHooks(WH_SYSMSGFILTER, code, 0, reinterpret_cast<LPARAM>(msg))) return TRUE;
  return CallHooks(WH_MSGFILTER, code, 0, reinterpret_cast<LPARAM>(msg)) != 0;
}

}  // extern "C"
