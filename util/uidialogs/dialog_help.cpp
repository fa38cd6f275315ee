// Context help of bxCDialog: the library-wide help file and optional
// context-help library, help ids of controls, and the WM_HELP and
// WM_CONTEXTMENU handlers that answer them through WinHelp.
#include <platform/core.h>
#include <platform/modules.h>
#include <qndul50/dcutil.h>
#include <qndul50/libload.h>
#include <qndul50/streams.h>
#include <qndul50/uidialog.h>

#include <cstring>

char bxHelpFileName[MAX_PATH] = {};

namespace {

// The outside context-help library: loaded by InitHelp when asked for.
HMODULE g_helpLibrary = 0;
FARPROC g_contextHelpEntry = nullptr;

using CshInitialize = BOOL (*)(LPCSTR helpFile, int flags);
using CshRegisterDialog = BOOL (*)(HWND dialog, int flags);

bool ClassIs(HWND window, LPCSTR name) {
  char text[32] = {};
  GetClassNameA(window, text, sizeof text);
  return lstrcmpiA(text, name) == 0;
}

bool IsUnnamedId(int id) { return id == -1 || id == 0xFFFF; }

template <class Function>
Function Entry(HMODULE module, LPCSTR name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace

INT_PTR bxCDialog::InitHelp(LPCSTR helpFile, BOOL useLibrary) {
  lstrcpynA(bxHelpFileName, helpFile ? helpFile : "", MAX_PATH);
  g_contextHelpEntry = nullptr;
  g_helpLibrary = 0;
  if (!useLibrary) return 1;

  char libraryName[MAX_PATH] = "csh.dll";
  g_helpLibrary = bxLoadLibrary(BXLIB_NAMED, libraryName, nullptr);
  if (!g_helpLibrary) return 0;
  auto initialize = Entry<CshInitialize>(g_helpLibrary, "CSHInitialize");
  if (!initialize) return 0;
  char probe[MAX_PATH];
  lstrcpynA(probe, bxHelpFileName, MAX_PATH);
  if (bxOpenEx(probe, BXF_EXIST) != 1) return -1;
  if (!initialize(bxHelpFileName, 1)) return 0;
  g_contextHelpEntry = GetProcAddress(g_helpLibrary, "CSHContextHelp");
  return reinterpret_cast<INT_PTR>(g_contextHelpEntry);
}

void bxCDialog::GetHelpFile(CString& helpFile) { helpFile = bxHelpFileName; }

BOOL bxCDialog::TermHelp() {
  BOOL result = FALSE;
  if (g_helpLibrary) result = FreeLibrary(g_helpLibrary);
  g_helpLibrary = 0;
  g_contextHelpEntry = nullptr;
  return result;
}

int bxCDialog::RegisterContextHelp() {
  if (!g_helpLibrary) return 0;
  auto registerDialog = Entry<CshRegisterDialog>(g_helpLibrary, "CSHRegisterDialog");
  if (!registerDialog) return 0;
  m_bHelpRegistered = TRUE;
  return registerDialog(m_hWnd, 1);
}

int bxCDialog::GetHelpTopic() {
  if (HWND topic = ::GetDlgItem(m_hWnd, BX_IDC_HELPTOPIC)) {
    char text[64] = {};
    ::GetWindowTextA(topic, text, sizeof text);
    LONG offset = 0;
    return bxParse_atoi(text, &offset);
  }
  return IS_INTRESOURCE(m_lpszTemplateName) ? LOWORD(reinterpret_cast<ULONG_PTR>(m_lpszTemplateName)) : 0;
}

DWORD bxCDialog::GetHelpContextId(HWND& control, int topic) {
  if (IsStaticControl(control)) {
    // A label's help is the help of the control it names.
    HWND next = ::GetWindow(control, GW_HWNDNEXT);
    if (!next || IsStaticControl(next)) return 0;
    control = next;
  }
  return static_cast<DWORD>(topic) << 16 | LOWORD(static_cast<DWORD>(::GetDlgCtrlID(control)));
}

BOOL bxCDialog::ShowContextHelp(HWND control, UINT command) {
  if (!m_bContextHelp || bxHelpFileName[0] == '\0') return FALSE;
  // The context-help library answers for dialogs registered with it.
  if (g_contextHelpEntry && !m_bHelpRegistered) return TRUE;
  const int topic = GetHelpTopic();
  const DWORD id = GetHelpContextId(control, topic);
  if (id == 0) return FALSE;
  const int controlId = ::GetDlgCtrlID(control);
  const DWORD table[4] = {static_cast<DWORD>(controlId), id, 0, 0};
  try {
    WinHelpA(::GetDlgItem(m_hWnd, controlId), bxHelpFileName, command, reinterpret_cast<ULONG_PTR>(table));
  } catch (const CException&) {
    return FALSE;
  }
  return TRUE;
}

BOOL bxCDialog::IsStaticControl(HWND window) {
  if (!window) return FALSE;
  const int id = ::GetDlgCtrlID(window);
  if (id == 0) return FALSE;
  if (IsUnnamedId(id)) return TRUE;
  if (!ClassIs(window, "STATIC")) return FALSE;
  HWND next = ::GetWindow(window, GW_HWNDNEXT);
  return !next || !IsUnnamedId(::GetDlgCtrlID(next));
}

HWND bxCDialog::ChildFromPoint(HWND parent, POINT screenPoint) {
  if (!IsWindow(parent)) return 0;
  HWND candidate = 0;
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    RECT rect;
    ::GetWindowRect(child, &rect);
    if (!PtInRect(&rect, screenPoint)) continue;
    // Check boxes, radio buttons and group boxes may lie inside a group
    // box: the last one under the point wins unless another control is there.
    if (ClassIs(child, "BUTTON") && (GetWindowLongA(child, GWL_STYLE) & 7) != 0) {
      candidate = child;
      continue;
    }
    HWND inner = ChildFromPoint(child, screenPoint);
    return inner ? inner : child;
  }
  return candidate;
}

void bxCDialog::OnContextMenu(CWnd* wnd, POINT point) {
  HWND window = wnd ? wnd->m_hWnd : m_hWnd;
  HWND child = ChildFromPoint(window, point);
  if (!ShowContextHelp(child ? child : window, HELP_CONTEXTMENU)) Default();
}

BOOL bxCDialog::OnHelp(HELPINFO* info) {
  if (!info) return FALSE;
  if (info->iContextType == HELPINFO_WINDOW &&
      !ShowContextHelp(static_cast<HWND>(info->hItemHandle), HELP_WM_HELP))
    Default();
  return TRUE;
}

LRESULT bxCDialog::OnInitContextHelp(WPARAM, LPARAM) {
  if (!(GetExStyle() & WS_EX_CONTEXTHELP) || !m_bContextHelp) return 0;
  CWinApp* app = AfxGetApp();
  if (bxHelpFileName[0] == '\0' && app && app->m_pszHelpFilePath)
    lstrcpynA(bxHelpFileName, app->m_pszHelpFilePath, MAX_PATH);
  return 1;
}
