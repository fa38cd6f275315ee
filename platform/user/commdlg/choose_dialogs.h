// What the colour, font, print and page-setup dialogs share: finding the
// template a caller asked for (our own, a named one of the caller's module,
// or a block in memory), running it modally, and calling the caller's hook
// ahead of the dialog's own handling.
#pragma once

#include <platform/user.h>
#include <platform/user/commdlg.h>

#include <unordered_map>

namespace platform::user::commdlg {

// Where a dialog's template comes from.
struct TemplateRequest {
  bool named = false;     // a resource of `module`
  bool in_memory = false;  // the block `module` is a global memory handle of
  HINSTANCE module = 0;
  LPCSTR name = nullptr;
  LPCSTR own_name = nullptr;  // our own template when neither is asked for
};

// Runs the dialog modally over the template; the EndDialog result, or -1
// with the extended error set when the template cannot be had or the
// dialog cannot be made.
INT_PTR RunTemplate(const TemplateRequest& request, HWND owner, DLGPROC proc, LPARAM param);

// Clears the extended error and checks what every record brings: its size
// and, when its flags ask for a hook, the hook. False with the error set.
bool AcceptRecord(bool right_size, bool hook_missing);

// The help button: the owner hears "commdlg_help" with the dialog and the
// caller's record.
void SendHelpRequest(HWND dialog, HWND owner, const void* record);

// Gives the hook the first say: true when it handled the message, with its
// answer in `answer`.
bool CallHook(LPCCHOOKPROC hook, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& answer);

// The state of each running dialog of one kind, by window. A dialog's own
// window words belong to the hook, so the state is kept here.
template <class State>
class RunningDialogs {
 public:
  void Attach(HWND dialog, State* state) { states_[dialog] = state; }
  void Detach(HWND dialog) { states_.erase(dialog); }
  State* Find(HWND dialog) const {
    const auto it = states_.find(dialog);
    return it == states_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<HWND, State*> states_;
};

// The dialog procedure of one kind of these dialogs. The `State` comes in
// WM_INITDIALOG's lParam and is kept until WM_DESTROY; `init` fills the
// dialog; the caller's hook (`State::Hook()`, null when the record asks for
// none) hears WM_INITDIALOG with `State::Record()`, then has the first say on
// every message; `handle` answers what it leaves.
template <class State, void (*init)(HWND, State&), INT_PTR (*handle)(HWND, State&, UINT, WPARAM, LPARAM)>
INT_PTR CALLBACK HookedDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static thread_local RunningDialogs<State> running;
  if (message == WM_INITDIALOG) {
    auto* state = reinterpret_cast<State*>(lParam);
    running.Attach(dialog, state);
    init(dialog, *state);
    const LPCCHOOKPROC hook = state->Hook();
    if (!hook) return TRUE;
    return static_cast<INT_PTR>(hook(dialog, WM_INITDIALOG, wParam, reinterpret_cast<LPARAM>(state->Record())));
  }
  State* state = running.Find(dialog);
  if (!state) return FALSE;
  INT_PTR answer = 0;
  if (CallHook(state->Hook(), dialog, message, wParam, lParam, answer)) return answer;
  if (message == WM_DESTROY) {
    running.Detach(dialog);
    return FALSE;
  }
  return handle(dialog, *state, message, wParam, lParam);
}

// Parses a decimal integer with optional blanks around it; false for
// anything else.
bool ParseInt(const char* text, long& value);
// The text of a dialog item.
std::string ItemText(HWND dialog, int id);

}  // namespace platform::user::commdlg
