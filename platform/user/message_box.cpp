// MessageBoxA through a replaceable handler; without one a real display
// shows the box and the headless one records it.
#include <platform/core.h>
#include <platform/user/display_backend.h>
#include <platform/user/message_box.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "dialogs/message_box_dialog.h"
#include "internal/text_codec.h"

namespace platform::user {

namespace {

// The mutex guards all the other members; each access below takes it first.
struct Record {
  std::mutex mutex;
  MessageBoxHandler handler;
  std::vector<MessageBoxRequest> boxes;
  std::vector<UINT> beeps;
};

// Built on first use, so a message box raised during static initialisation already finds it.
Record& record() {
  static Record r;
  return r;
}

}  // namespace

// Only the exact value "1" counts; unset, empty or "true" do not.
bool Unattended() {
  const char* value = std::getenv("QND_UNATTENDED");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

int DefaultMessageBoxAnswer(UINT type) {
  // One row per MB_ button set, in the order of the type values; 0 marks a button that the set
  // lacks.
  static const int kButtons[][3] = {{IDOK, 0, 0},         {IDOK, IDCANCEL, 0},     {IDABORT, IDRETRY, IDIGNORE},
                                    {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO, 0},        {IDRETRY, IDCANCEL, 0},
                                    {IDCANCEL, IDTRYAGAIN, IDCONTINUE}};
  const UINT kind = type & MB_TYPEMASK;
  const auto* buttons = kButtons[kind < 7 ? kind : 0];
  // The default-button bits count in steps of 0x100. MB_YESNO | MB_DEFBUTTON2 gives row 4 and
  // index 1, so IDNO. MB_OK | MB_DEFBUTTON2 hits a 0 and falls back to IDOK.
  const UINT chosen = (type & MB_DEFMASK) >> 8;
  return chosen < 3 && buttons[chosen] ? buttons[chosen] : buttons[0];
}

// Hands back the previous handler, so a caller can put it back later.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  std::lock_guard lock(record().mutex);
  MessageBoxHandler old = std::move(record().handler);
  record().handler = std::move(handler);
  return old;
}

std::vector<MessageBoxRequest> RecordedMessageBoxes() {
  std::lock_guard lock(record().mutex);
  return record().boxes;
}

std::vector<UINT> RecordedBeeps() {
  std::lock_guard lock(record().mutex);
  return record().beeps;
}

bool RecordedErrorBox() {
  std::lock_guard lock(record().mutex);
  for (const MessageBoxRequest& box : record().boxes)
    if ((box.type & MB_ICONMASK) == MB_ICONERROR) return true;
  return false;
}

void ClearMessageBoxRecord() {
  std::lock_guard lock(record().mutex);
  record().boxes.clear();
  record().beeps.clear();
}

}  // namespace platform::user

using namespace platform::user;

extern "C" {

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  MessageBoxRequest request{owner, text ? text : "", caption ? caption : "Error", type};
  MessageBoxHandler handler;
  const bool unattended = Unattended();
  // Standard error is the terminal's, which reads UTF-8.
  if (unattended)
    std::fprintf(stderr, "%s: %s\n", platform::AnsiToUtf8(request.caption).c_str(),
                 platform::AnsiToUtf8(request.text).c_str());
  {
    std::lock_guard lock(record().mutex);
    handler = record().handler;
    const bool onScreen = !handler && !unattended && std::strcmp(platform::display::Current().name(), "headless") != 0;
    // An unattended run records the box and answers with its default button even when a handler is
    // set.
    if ((!handler && !onScreen) || unattended) {
      record().boxes.push_back(request);
      return DefaultMessageBoxAnswer(type);
    }
  }
  // Runs after the lock is released: a handler that raises another box or reads the record would
  // otherwise deadlock.
  return handler ? handler(request) : ShowMessageBoxDialog(request);
}

int MessageBoxExA(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD) {
  return MessageBoxA(owner, text, caption, type);
}

BOOL MessageBeep(UINT type) {
  std::lock_guard lock(record().mutex);
  record().beeps.push_back(type);
  return TRUE;
}

}  // extern "C"
