// WinHelpA through a replaceable handler; the default one records.
#include <platform/core.h>
#include <platform/user/help.h>

#include <mutex>

namespace platform::user {

namespace {

// A table of help ids never comes near this many pairs; the bound keeps a
// table without its terminating pair from being read without end.
constexpr size_t kMaxIdPairs = 1024;

// The mutex guards both other fields, so each function below locks it before touching them.
// Requests are added only while handler is empty.
struct Record {
  std::mutex mutex;
  HelpHandler handler;
  std::vector<HelpRequest> requests;
};

Record& record() {
  static Record r;
  return r;
}

// A null file becomes an empty string, and zero data leaves ids and key empty. For the two table
// commands data points to DWORD pairs ended by a zero id: {100, 7, 101, 8, 0} gives (100, 7) and
// (101, 8).
HelpRequest MakeRequest(HWND window, LPCSTR file, UINT command, ULONG_PTR data) {
  HelpRequest request{window, file ? file : "", command, data, {}, {}};
  if (!data) return request;
  switch (command) {
    case HELP_CONTEXTMENU:
    case HELP_WM_HELP: {
      const auto* table = reinterpret_cast<const DWORD*>(data);
      for (size_t i = 0; i < kMaxIdPairs && table[2 * i]; ++i) request.ids.emplace_back(table[2 * i], table[2 * i + 1]);
      break;
    }
    case HELP_KEY:
    case HELP_PARTIALKEY:
    case HELP_COMMAND:
      request.key = reinterpret_cast<LPCSTR>(data);
      break;
  }
  return request;
}

}  // namespace

// Passing an empty handler brings recording back. The previous one goes to the caller, who can
// reinstall it later.
HelpHandler SetHelpHandler(HelpHandler handler) {
  std::lock_guard lock(record().mutex);
  HelpHandler old = std::move(record().handler);
  record().handler = std::move(handler);
  return old;
}

std::vector<HelpRequest> RecordedHelpRequests() {
  std::lock_guard lock(record().mutex);
  return record().requests;
}

void ClearHelpRecord() {
  std::lock_guard lock(record().mutex);
  record().requests.clear();
}

}  // namespace platform::user

using namespace platform::user;

extern "C" BOOL WinHelpA(HWND window, LPCSTR helpFile, UINT command, ULONG_PTR data) {
  HelpRequest request = MakeRequest(window, helpFile, command, data);
  HelpHandler handler;
  {
    std::lock_guard lock(record().mutex);
    // Copied under the lock but called after its release, so a handler may itself call
    // SetHelpHandler or WinHelpA without deadlocking on this non-recursive mutex.
    handler = record().handler;
    if (!handler) {
      record().requests.push_back(std::move(request));
      if (command == HELP_QUIT) return TRUE;
      SetLastError(ERROR_NOT_SUPPORTED);
      return FALSE;
    }
  }
  return handler(request);
}
