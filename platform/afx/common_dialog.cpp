// CCommonDialog and the framework's common-dialog hook.
#include <platform/afx/common_dialog.h>
#include <platform/afx/msg_map.h>
#include <platform/user.h>

#include <utility>

namespace {

// The object waiting for its common dialog on this thread.
thread_local CCommonDialog* waiting_dialog = nullptr;

struct RegisteredIds {
  UINT help = RegisterWindowMessageA(HELPMSGSTRINGA);
};

// The message is registered on first use, and the id is kept for later calls.
const RegisteredIds& Ids() {
  static const RegisteredIds ids;
  return ids;
}

// The hook can be given a child window that has no dialog object of its own; the object is then
// looked for on its parent, one level up.
CCommonDialog* DialogFor(HWND hwnd) {
  if (auto* dialog = dynamic_cast<CCommonDialog*>(CWnd::FromHandlePermanent(hwnd))) return dialog;
  if (!(GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD)) return nullptr;
  return dynamic_cast<CCommonDialog*>(CWnd::FromHandlePermanent(GetParent(hwnd)));
}

}  // namespace

// Sees the common dialog's messages before the dialog's own procedure does; returning 0 lets that
// procedure carry on. The object is attached before WM_INITDIALOG goes to AfxDlgProc, so the
// dialog is already a framework window when it is initialised.
extern "C" UINT_PTR CALLBACK _AfxCommDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!hwnd) return 0;
  // waiting_dialog is cleared before SubclassWindow runs, so a message arriving meanwhile cannot
  // attach the same object twice.
  if (waiting_dialog && !CWnd::FromHandlePermanent(hwnd)) std::exchange(waiting_dialog, nullptr)->SubclassWindow(hwnd);
  if (message == WM_INITDIALOG) return static_cast<UINT_PTR>(AfxDlgProc(hwnd, message, wParam, lParam));
  if (message == Ids().help || (message == WM_COMMAND && LOWORD(wParam) == pshHelp)) {
    SendMessageA(hwnd, WM_COMMAND, ID_HELP, 0);
    return 1;
  }
  // Only registered messages, whose ids start at 0xC000, go on to OnCommDlgMessage.
  if (message < 0xC000) return 0;
  CCommonDialog* dialog = DialogFor(hwnd);
  UINT_PTR result = 0;
  if (dialog && dialog->OnCommDlgMessage(message, wParam, lParam, &result)) return result;
  return 0;
}

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

BEGIN_MESSAGE_MAP(CCommonDialog, CDialog)
END_MESSAGE_MAP()

CCommonDialog::CCommonDialog(CWnd* parent) { m_pParentWnd = parent; }

BOOL CCommonDialog::OnCommDlgMessage(UINT, WPARAM, LPARAM, UINT_PTR*) { return FALSE; }

// Default passes the button message on to the system dialog. When UpdateData fails it is not
// passed on, and the dialog stays open.
void CCommonDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  Default();
}

void CCommonDialog::OnCancel() { Default(); }

// The earlier waiting object is put back at the end of the scope, so scopes can nest and an object
// whose window never appeared does not stay waiting.
CCommonDialog::HookScope::HookScope(CCommonDialog* dialog) : previous_(std::exchange(waiting_dialog, dialog)) {}

CCommonDialog::HookScope::~HookScope() { waiting_dialog = previous_; }
