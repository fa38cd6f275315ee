// User-interface threads started by AfxBeginThread: a std::thread per
// object, held at a gate until resumed when started suspended.
#include <platform/afx/temp_maps.h>
#include <platform/afx/win_thread.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "thread_state.h"

namespace {

struct Gate {
  std::mutex lock;
  std::condition_variable opened;
  bool open = false;
};

// The gates of the threads still waiting to run, by their objects.
std::mutex g_gatesLock;
std::map<CWinThread*, std::shared_ptr<Gate>> g_gates;

void RunThread(CWinThread* thread, std::shared_ptr<Gate> gate) {
  {
    std::unique_lock<std::mutex> hold(gate->lock);
    gate->opened.wait(hold, [&] { return gate->open; });
  }
  platform::afx::SetCurrentThread(thread);
  thread->m_nThreadID = GetCurrentThreadId();
  if (thread->InitInstance())
    thread->Run();
  else
    thread->ExitInstance();
  AfxDeleteTempMaps();
  platform::afx::SetCurrentThread(nullptr);
  delete thread;
}

}  // namespace

CWinThread* AfxBeginThread(const CRuntimeClass* threadClass, int, UINT, DWORD createFlags, LPSECURITY_ATTRIBUTES) {
  if (threadClass == nullptr || !threadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread))) return nullptr;
  CWinThread* const caller = platform::afx::CurrentThread();
  auto* thread = static_cast<CWinThread*>(threadClass->CreateObject());
  // Made here for the new thread: it is not the caller's thread object, even where the caller has none.
  platform::afx::SetCurrentThread(caller);
  if (thread == nullptr) return nullptr;
  auto gate = std::make_shared<Gate>();
  gate->open = (createFlags & CREATE_SUSPENDED) == 0;
  if (!gate->open) {
    std::lock_guard<std::mutex> hold(g_gatesLock);
    g_gates[thread] = gate;
  }
  try {
    std::thread(RunThread, thread, gate).detach();
  } catch (const std::system_error&) {
    std::lock_guard<std::mutex> hold(g_gatesLock);
    g_gates.erase(thread);
    delete thread;
    return nullptr;
  }
  return thread;
}

DWORD AfxResumeThread(CWinThread* thread) {
  std::shared_ptr<Gate> gate;
  {
    std::lock_guard<std::mutex> hold(g_gatesLock);
    const auto found = g_gates.find(thread);
    if (found == g_gates.end()) return 0xFFFFFFFF;
    gate = found->second;
    g_gates.erase(found);
  }
  std::lock_guard<std::mutex> hold(gate->lock);
  gate->open = true;
  gate->opened.notify_one();
  return 1;
}
