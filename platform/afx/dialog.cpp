// CDialog: modal and modeless dialogs over the dialog manager, with the
// framework's pre-translation of the dialog's keys.
#include "window_state.h"

#include <platform/afx/dialog.h>
#include <platform/afx/module_state.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/win_app.h>
#include <platform/sync.h>

#include <utility>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

extern "C" INT_PTR CALLBACK AfxDlgProc(HWND hwnd, UINT message, WPARAM, LPARAM) {
  platform::afx::WindowState& state = platform::afx::ThreadWindowState();
  // The dialog manager's window class has its own procedure; the object
  // waiting for this dialog takes it on the first message we see.
  if (!CWnd::FromHandlePermanent(hwnd) && state.creating) platform::afx::AttachCreatingWindow(state, hwnd);
  if (message != WM_INITDIALOG) return FALSE;
  auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hwnd));
  return dialog ? dialog->OnInitDialog() : TRUE;
}

CDialog::CDialog() = default;

CDialog::CDialog(LPCSTR templateName, CWnd* parent) : m_lpszTemplateName(templateName), m_pParentWnd(parent) {}

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_lpszTemplateName(MAKEINTRESOURCE(templateId)), m_pParentWnd(parent), m_nIDHelp(templateId) {}

// A modeless dialog still on screen goes with its object (~CWnd).
CDialog::~CDialog() = default;

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent) {
  m_lpDialogTemplate = dialogTemplate;
  m_pParentWnd = parent;
  return dialogTemplate != nullptr;
}

BOOL CDialog::InitModalIndirect(HGLOBAL dialogTemplate, CWnd* parent) {
  m_hDialogTemplate = dialogTemplate;
  m_pParentWnd = parent;
  return dialogTemplate != 0;
}

LPCDLGTEMPLATE CDialog::FindTemplate(HINSTANCE* instance) const {
  *instance = AfxGetResourceHandle();
  if (m_lpDialogTemplate) return m_lpDialogTemplate;
  if (m_hDialogTemplate) return static_cast<LPCDLGTEMPLATE>(LockResource(m_hDialogTemplate));
  if (!m_lpszTemplateName) return nullptr;
  *instance = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
  HRSRC resource = FindResourceA(*instance, m_lpszTemplateName, RT_DIALOG);
  if (!resource) return nullptr;
  return static_cast<LPCDLGTEMPLATE>(LockResource(LoadResource(*instance, resource)));
}

HWND CDialog::ParentForModal() const {
  if (m_pParentWnd) return m_pParentWnd->m_hWnd;
  CWnd* main = AfxGetMainWnd();
  return main ? main->m_hWnd : 0;
}

namespace {

// Messages of the dialog manager's modal loop get the framework's
// pre-translation (accelerators, PreTranslateMessage overrides).
LRESULT CALLBACK MessageFilterHook(int code, WPARAM wParam, LPARAM lParam);

struct ModalFilter {
  ModalFilter() {
    if (depth()++ == 0) hook() = SetWindowsHookExA(WH_MSGFILTER, &MessageFilterHook, 0, GetCurrentThreadId());
  }
  ~ModalFilter() {
    if (--depth() == 0 && hook()) {
      UnhookWindowsHookEx(hook());
      hook() = 0;
    }
  }
  ModalFilter(const ModalFilter&) = delete;
  ModalFilter& operator=(const ModalFilter&) = delete;

  static HHOOK& hook() {
    thread_local HHOOK h = 0;
    return h;
  }
  static int& depth() {
    thread_local int d = 0;
    return d;
  }
};

LRESULT CALLBACK MessageFilterHook(int code, WPARAM wParam, LPARAM lParam) {
  auto* msg = reinterpret_cast<LPMSG>(lParam);
  if (code >= 0 && msg) {
    CWinThread* thread = AfxGetThread();
    const BOOL taken = thread ? thread->ProcessMessageFilter(code, msg)
                              : CWnd::WalkPreTranslateTree(GetAncestor(msg->hwnd, GA_ROOT), msg);
    if (taken) return TRUE;
  }
  return CallNextHookEx(ModalFilter::hook(), code, wParam, lParam);
}

}  // namespace

INT_PTR CDialog::DoModal() {
  HINSTANCE instance = 0;
  LPCDLGTEMPLATE dialogTemplate = FindTemplate(&instance);
  if (!dialogTemplate || m_hWnd) return -1;
  ModalFilter filter;
  platform::afx::CreationScope scope(this);
  return DialogBoxIndirectParamA(instance, dialogTemplate, ParentForModal(), &AfxDlgProc,
                                 reinterpret_cast<LPARAM>(this));
}

BOOL CDialog::Create(LPCSTR templateName, CWnd* parent) {
  m_lpszTemplateName = templateName;
  if (IS_INTRESOURCE(templateName) && m_nIDHelp == 0) m_nIDHelp = LOWORD(reinterpret_cast<ULONG_PTR>(templateName));
  HINSTANCE instance = 0;
  const LPCDLGTEMPLATE saved = std::exchange(m_lpDialogTemplate, nullptr);
  const HGLOBAL saved_block = std::exchange(m_hDialogTemplate, 0);
  LPCDLGTEMPLATE dialogTemplate = FindTemplate(&instance);
  m_lpDialogTemplate = saved;
  m_hDialogTemplate = saved_block;
  if (!dialogTemplate) return FALSE;
  if (parent) m_pParentWnd = parent;
  return CreateIndirect(dialogTemplate, m_pParentWnd);
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) { return Create(MAKEINTRESOURCE(templateId), parent); }

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent) {
  if (!dialogTemplate || m_hWnd) return FALSE;
  if (parent) m_pParentWnd = parent;
  HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : 0;
  if (!owner) {
    CWnd* main = AfxGetMainWnd();
    owner = main ? main->m_hWnd : 0;
  }
  HWND hwnd = 0;
  {
    platform::afx::CreationScope scope(this);
    hwnd = CreateDialogIndirectParamA(AfxGetResourceHandle(), dialogTemplate, owner, &AfxDlgProc,
                                      reinterpret_cast<LPARAM>(this));
  }
  return hwnd != 0 && m_hWnd == hwnd;
}

BOOL CDialog::CreateIndirect(HGLOBAL dialogTemplate, CWnd* parent) {
  return CreateIndirect(static_cast<LPCDLGTEMPLATE>(LockResource(dialogTemplate)), parent);
}

void CDialog::EndDialog(int result) { ::EndDialog(m_hWnd, result); }

BOOL CDialog::OnInitDialog() {
  // Controls get their values; a refused value leaves the dialog as it is.
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
void CDialog::GotoDlgCtrl(CWnd* control) {
  if (control) ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, static_cast<WPARAM>(control->m_hWnd), 1);
}
void CDialog::SetDefID(UINT id) { ::SendMessageA(m_hWnd, DM_SETDEFID, id, 0); }
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0)); }
void CDialog::MapDialogRect(LPRECT rect) const { ::MapDialogRect(m_hWnd, rect); }

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  // Keys and mouse input for the dialog's controls take the dialog's
  // keyboard interface (Tab, arrows, Enter, Esc, mnemonics).
  const bool input = (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) ||
                     (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST);
  if (!input || !m_hWnd) return FALSE;
  if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)) return FALSE;
  return IsDialogMessageA(m_hWnd, msg);
}
