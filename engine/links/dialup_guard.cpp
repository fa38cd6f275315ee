#include "links/dialup_guard.h"

#include <platform/clock.h>
#include <platform/modules.h>
#include <platform/sync.h>

#include <cstdlib>
#include <mutex>
#include <utility>

namespace {

constexpr DWORD kIdleMilliseconds = 30000;
constexpr LONG kNoDialupLibrary = 635;
constexpr const char* kAgent = "Mozilla/2.0 (compatible; MSIE 3.01; Windows 95)";
constexpr DWORD kSessionFlags = 0x84080000u;

class SystemDialup : public expDialup {
 public:
  SystemDialup() : library_(LoadLibraryA("RASAPI32.DLL")) {}
  ~SystemDialup() override {
    if (library_) FreeLibrary(library_);
  }
  LONG ActiveConnection(std::string&) override { return library_ ? 8 : kNoDialupLibrary; }
  LONG Dial(const expInternetSettings&) override { return library_ ? 8 : kNoDialupLibrary; }
  void HangUp() override {}

 private:
  HMODULE library_;
};

std::unique_ptr<expDialup> (*g_factory)() = &expSystemDialup;

std::string NamedObject(const char* base) {
  const char* space = std::getenv("QND_DIALUP_NAMESPACE");
  return space ? std::string(base) + space : std::string(base);
}

struct Guard {
  std::recursive_mutex section;
  HANDLE mutex = 0;
  HANDLE semaphore = 0;
  HINTERNET session = 0;
  LONG users = 0;
  DWORD releasedAt = 0;
  bool releaseNoted = false;
  bool noDialup = false;
  std::unique_ptr<expDialup> connection;

  Guard()
      : mutex(CreateMutexA(nullptr, FALSE, NamedObject("QuendarLumivoxDialupMutex").c_str())),
        semaphore(CreateSemaphoreA(nullptr, 0, 0x7FFFFFFF, NamedObject("QuendarLumivoxDialupSemaphore").c_str())) {}
};

// A plain pointer, not a static object: static destructors run before the
// engine is detached at exit, and the detach must still find the guard (or
// find it gone, never half destroyed). It owns the guard until shut down.
Guard* g_guard = nullptr;

// Exit handlers run in the reverse order of their registration, static
// destructors among them: a handler registered once the layer's tables that
// hold the guard's named objects (and, later, its session) exist shuts the
// guard down before those tables go.
void ShutDownAtExit(bool& registered) {
  if (!registered) registered = std::atexit(expShutdownDialupGuard) == 0;
}
bool g_guardHandlerSet = false;
bool g_sessionHandlerSet = false;

Guard& TheGuard() {
  if (!g_guard) {
    g_guard = new Guard;
    ShutDownAtExit(g_guardHandlerSet);
  }
  return *g_guard;
}

class NamedLock {
 public:
  explicit NamedLock(HANDLE mutex) : mutex_(mutex), held_(mutex && WaitForSingleObject(mutex, INFINITE) != WAIT_FAILED) {}
  ~NamedLock() {
    if (held_) ReleaseMutex(mutex_);
  }
  NamedLock(const NamedLock&) = delete;
  NamedLock& operator=(const NamedLock&) = delete;
  bool held() const { return held_; }

 private:
  HANDLE mutex_;
  bool held_;
};

bool SetTimeout(HINTERNET session, DWORD option, DWORD value) {
  return InternetSetOptionA(session, option, &value, sizeof value) != FALSE;
}

void HangUp(Guard& guard) {
  if (guard.connection) guard.connection->HangUp();
  guard.connection.reset();
}

}  // namespace

std::unique_ptr<expDialup> expSystemDialup() { return std::make_unique<SystemDialup>(); }

void expSetDialupFactory(std::unique_ptr<expDialup> (*factory)()) { g_factory = factory ? factory : &expSystemDialup; }

HINTERNET expOpenInternetSession(const expInternetSettings* settings, DWORD connectTimeout, DWORD dataTimeout,
                                 LONG* error) {
  Guard& guard = TheGuard();
  std::lock_guard section(guard.section);
  NamedLock lock(guard.mutex);
  if (!lock.held()) return 0;
  if (guard.session) {
    ++guard.users;
    return guard.session;
  }
  bool allowed = true;
  guard.noDialup = !settings || settings->useSystem || settings->connectType == 0;
  if (!guard.noDialup && !guard.connection) {
    std::unique_ptr<expDialup> dialup = g_factory();
    std::string entry;
    const bool up = dialup->ActiveConnection(entry) == 0;
    if (settings->connectType == 1) {
      allowed = up;
    } else if (up) {
      allowed = entry == settings->profile;
    } else {
      LONG dialled = dialup->Dial(*settings);
      if (error) *error = dialled;
      allowed = dialled == 0;
      // A connection this process dialled is its to hang up; one found up belongs to its dialler.
      if (allowed) guard.connection = std::move(dialup);
    }
  }
  if (!allowed) return 0;

  DWORD access = INTERNET_OPEN_TYPE_DIRECT;
  const char* proxy = nullptr;
  const char* bypass = nullptr;
  if (settings && settings->useSystem) {
    access = INTERNET_OPEN_TYPE_PRECONFIG;
  } else if (settings && settings->useProxy) {
    access = INTERNET_OPEN_TYPE_PROXY;
    proxy = settings->proxyServer.c_str();
    bypass = settings->proxyOverrides.c_str();
  }
  HINTERNET session = InternetOpenA(kAgent, access, proxy, bypass, kSessionFlags);
  bool ready = session != 0;
  if (ready && settings && !settings->useSystem) {
    ready = SetTimeout(session, INTERNET_OPTION_CONNECT_TIMEOUT, connectTimeout) &&
            SetTimeout(session, INTERNET_OPTION_DATA_SEND_TIMEOUT, dataTimeout) &&
            SetTimeout(session, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT, dataTimeout) &&
            SetTimeout(session, INTERNET_OPTION_SEND_TIMEOUT, dataTimeout) &&
            SetTimeout(session, INTERNET_OPTION_RECEIVE_TIMEOUT, dataTimeout);
  }
  if (!ready) {
    if (error) *error = static_cast<LONG>(GetLastError());
    if (session) InternetCloseHandle(session);
    HangUp(guard);
    return 0;
  }
  guard.session = session;
  ShutDownAtExit(g_sessionHandlerSet);
  ReleaseSemaphore(guard.semaphore, 1, nullptr);
  guard.users = 1;
  guard.releaseNoted = false;
  return session;
}

void expReleaseInternetSession() {
  Guard& guard = TheGuard();
  std::lock_guard section(guard.section);
  if (guard.users <= 0) return;
  if (--guard.users == 0) {
    guard.releasedAt = GetTickCount();
    guard.releaseNoted = true;
  }
}

void expHangUpIfIdle(bool forced) {
  if (!g_guard) return;
  Guard& guard = *g_guard;
  std::lock_guard section(guard.section);
  if (!guard.session && !guard.connection) return;
  if (!forced && (guard.users > 0 || !guard.releaseNoted || guard.noDialup ||
                  GetTickCount() - guard.releasedAt < kIdleMilliseconds))
    return;
  NamedLock lock(guard.mutex);
  if (guard.session) InternetCloseHandle(guard.session);
  guard.session = 0;
  guard.users = 0;
  guard.releaseNoted = false;
  if (forced) {
    while (WaitForSingleObject(guard.semaphore, 0) == WAIT_OBJECT_0) {
    }
    HangUp(guard);
    return;
  }
  if (WaitForSingleObject(guard.semaphore, 0) != WAIT_OBJECT_0) {
    HangUp(guard);
  } else if (WaitForSingleObject(guard.semaphore, 0) != WAIT_OBJECT_0) {
    // This process was the last user.
    HangUp(guard);
  } else {
    // Others still use the connection: their count goes back, and this
    // process keeps its own while it holds the connection for a later check.
    ReleaseSemaphore(guard.semaphore, guard.connection ? 2 : 1, nullptr);
  }
}

void expShutdownDialupGuard() {
  if (!g_guard) return;
  expHangUpIfIdle(true);
  std::unique_ptr<Guard> guard(std::exchange(g_guard, nullptr));
  if (guard->mutex) CloseHandle(guard->mutex);
  if (guard->semaphore) CloseHandle(guard->semaphore);
}
