// DDE client instances and string handles; conversations never connect.
#include <platform/core.h>
#include <platform/dde.h>

#include <map>
#include <mutex>
#include <string>

namespace {

struct Instance {
  UINT lastError = DMLERR_NO_ERROR;
  std::map<HSZ, std::string> strings;
  // Handles start at 1 because 0 is what DdeCreateStringHandleA returns on failure.
  HSZ nextString = 1;
};

struct Instances {
  std::mutex mutex;
  std::map<DWORD, Instance> byId;
  // Ids start at 1, since DdeInitializeA takes an *instance of 0 to mean not yet initialized.
  DWORD nextId = 1;
};

Instances& AllInstances() {
  static Instances instances;
  return instances;
}

// Runs `f` on a live instance under the lock; `otherwise` when there is none.
template <class F, class R>
R WithInstance(DWORD id, R otherwise, F f) {
  // f runs with the mutex held, and the mutex is not recursive, so f must not call anything that
  // takes it again. The Instance reference is valid only inside f.
  Instances& instances = AllInstances();
  std::lock_guard lock(instances.mutex);
  auto found = instances.byId.find(id);
  if (found == instances.byId.end()) return otherwise;
  return f(found->second);
}

}  // namespace

extern "C" UINT DdeInitializeA(LPDWORD instance, PFNCALLBACK callback, DWORD, DWORD) {
  // A nonzero *instance is refused, so a live id cannot be initialized a second time.
  if (!instance || !callback || *instance != 0) return DMLERR_INVALIDPARAMETER;
  Instances& instances = AllInstances();
  std::lock_guard lock(instances.mutex);
  DWORD id = instances.nextId++;
  instances.byId.emplace(id, Instance{});
  *instance = id;
  return DMLERR_NO_ERROR;
}

extern "C" BOOL DdeUninitialize(DWORD instance) {
  Instances& instances = AllInstances();
  std::lock_guard lock(instances.mutex);
  // Erasing the instance also drops its string handles; later calls with this id find no instance.
  return instances.byId.erase(instance) ? TRUE : FALSE;
}

extern "C" UINT DdeGetLastError(DWORD instance) {
  return WithInstance(instance, static_cast<UINT>(DMLERR_DLL_NOT_INITIALIZED), [](Instance& i) {
    // Reading the error clears it, so a second call returns DMLERR_NO_ERROR unless something
    // failed in between.
    UINT error = i.lastError;
    i.lastError = DMLERR_NO_ERROR;
    return error;
  });
}

extern "C" HSZ DdeCreateStringHandleA(DWORD instance, LPCSTR text, int) {
  return WithInstance(instance, static_cast<HSZ>(0), [&](Instance& i) -> HSZ {
    if (!text) {
      i.lastError = DMLERR_INVALIDPARAMETER;
      return 0;
    }
    // Every call gives a new handle, even for text already stored, so each handle is freed on its
    // own.
    HSZ handle = i.nextString++;
    i.strings.emplace(handle, text);
    return handle;
  });
}

extern "C" BOOL DdeFreeStringHandle(DWORD instance, HSZ text) {
  return WithInstance(instance, FALSE, [&](Instance& i) -> BOOL { return i.strings.erase(text) ? TRUE : FALSE; });
}

extern "C" DWORD DdeQueryStringA(DWORD instance, HSZ text, LPSTR buffer, DWORD size, int) {
  return WithInstance(instance, static_cast<DWORD>(0), [&](Instance& i) -> DWORD {
    auto found = i.strings.find(text);
    if (found == i.strings.end()) return 0;
    // lstrcpynA counts the terminator in size, so at most size - 1 characters are copied.
    if (buffer && size > 0) lstrcpynA(buffer, found->second.c_str(), static_cast<int>(size));
    // The full length without the terminator is returned even when the copy was cut, so a null
    // buffer can be used to ask for the length.
    return static_cast<DWORD>(found->second.size());
  });
}

extern "C" HCONV DdeConnect(DWORD instance, HSZ service, HSZ topic, PCONVCONTEXT) {
  return WithInstance(instance, static_cast<HCONV>(0), [&](Instance& i) -> HCONV {
    bool known = i.strings.count(service) && i.strings.count(topic);
    // No conversation is ever made; the error only tells two known strings apart from a bad
    // handle.
    i.lastError = known ? DMLERR_NO_CONV_ESTABLISHED : DMLERR_INVALIDPARAMETER;
    return 0;
  });
}

extern "C" BOOL DdeDisconnect(HCONV) { return FALSE; }

extern "C" HDDEDATA DdeClientTransaction(LPBYTE, DWORD, HCONV, HSZ, UINT, UINT, DWORD, LPDWORD result) {
  // Clears the result so that the caller does not read a stale value after the failed transaction.
  if (result) *result = 0;
  return 0;
}

extern "C" DWORD DdeGetData(HDDEDATA, LPBYTE, DWORD, DWORD) { return 0; }

extern "C" BOOL DdeFreeDataHandle(HDDEDATA) { return FALSE; }
