/*
 * Sends a list of MCI command strings through the playback service and records each outcome in the
 * request. Every command leaves its result and its return text in the same fields of the request,
 * so these must be logged and announced before the next one is sent. The optional log is opened
 * once for the run and closed when the run ends.
 */
#include "show/mci_script.h"

#include <platform/core.h>
#include <platform/files.h>
#include <platform/user.h>

#include <cstring>
#include <string>

#include "library/strings.h"
#include "resources/engine_ids.h"
#include "sndport/playback_service.h"

namespace {

constexpr UINT kReturnSize = 128;

// The log file named by the request, opened only when it exists.
class ScriptLog {
 public:
  explicit ScriptLog(const qxMciRequest& request) {
    if (!request.log || request.logPath[0] == '\0') return;
    file_ = CreateFileA(request.logPath, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                        0);
    // OPEN_EXISTING never creates a file, so a missing log merely leaves the handle invalid and
    // write does nothing.
    if (file_ == INVALID_HANDLE_VALUE) return;
    SetFilePointer(file_, 0, nullptr, FILE_END);
    format_ = engLoadString(ENG_IDS_MCI_LOG_LINE);
  }
  ~ScriptLog() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  }
  // A copy would close the same handle a second time.
  ScriptLog(const ScriptLog&) = delete;
  ScriptLog& operator=(const ScriptLog&) = delete;

  void write(const CHAR* command, LONG result, const CHAR* returnString) {
    if (file_ == INVALID_HANDLE_VALUE) return;
    // wsprintf writes at most 1024 characters.
    CHAR line[1025];
    const int length = wsprintfA(line, format_.c_str(), command, result, returnString);
    DWORD written = 0;
    if (length > 0) WriteFile(file_, line, static_cast<DWORD>(length), &written, nullptr);
  }

 private:
  HANDLE file_ = INVALID_HANDLE_VALUE;
  std::string format_;
};

}  // namespace

LONG mciSendCommandString(const CHAR* command, CHAR* returnString, HWND window) {
  if (command == nullptr || command[0] == '\0' || command[0] == ';') return 0;
  engine::PlaybackService& playback = engine::playback();
  const LONG result = playback.mciSendString(command, returnString, kReturnSize - 1, window);
  if (result != 0) playback.mciGetErrorString(result, returnString, kReturnSize - 1);
  return result;
}

LONG mciRunScript(qxMciRequest* request, BOOL notify) {
  ScriptLog log(*request);
  // A failed command does not end the run. Only the last result is returned, so an earlier failure
  // shows just in the log or to the notified window.
  for (const qxStringNode* node = request->commands; node != nullptr; node = node->next) {
    request->lastResult = mciSendCommandString(node->text, request->returnString, request->window);
    log.write(node->text != nullptr ? node->text : "", request->lastResult, request->returnString);
    // SendMessage returns after the window has handled the message, so the window can read the
    // request before the next command overwrites it.
    if (notify) SendMessageA(request->window, kMciCommandSent, 0, reinterpret_cast<LPARAM>(request));
  }
  return request->lastResult;
}
