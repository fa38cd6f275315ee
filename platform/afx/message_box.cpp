// The framework's message boxes and the formatting of its prompts.
#include <platform/afx/message_box.h>

#include <platform/afx/module_state.h>
#include <platform/afx/win_app.h>
#include <platform/afx/wnd.h>
#include <platform/user.h>

#include <vector>

namespace {

CString LoadFrameworkString(UINT id) {
  char text[1024]{};
  AfxLoadString(id, text, sizeof text);
  return text;
}

// The window a box belongs over: the main window, or while a modal dialog
// holds it disabled, its last active popup. A box over a hidden window
// would be lost behind it.
HWND SafeOwner(CWnd* main) {
  if (!main || !main->m_hWnd) return 0;
  HWND top = ::GetAncestor(main->m_hWnd, GA_ROOT);
  if (!top) top = main->m_hWnd;
  const HWND owner = ::IsWindowEnabled(top) ? top : ::GetLastActivePopup(top);
  return owner && ::IsWindowVisible(owner) ? owner : 0;
}

struct OwnedWindows {
  HWND owner;
  HWND box_owner;
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectOwned(HWND hwnd, LPARAM lParam) {
  auto* owned = reinterpret_cast<OwnedWindows*>(lParam);
  if (hwnd != owned->box_owner && ::GetWindow(hwnd, GW_OWNER) == owned->owner && ::IsWindowVisible(hwnd) &&
      ::IsWindowEnabled(hwnd))
    owned->windows.push_back(hwnd);
  return TRUE;
}

// The modeless windows of the main window (floating bars, modeless
// dialogs) take no input while a box is up; answers those it disabled.
std::vector<HWND> DisableModelessWindows(CWnd* main, HWND boxOwner) {
  if (!main || !main->m_hWnd) return {};
  OwnedWindows owned{main->m_hWnd, boxOwner, {}};
  ::EnumWindows(&CollectOwned, reinterpret_cast<LPARAM>(&owned));
  for (HWND w : owned.windows) ::EnableWindow(w, FALSE);
  return owned.windows;
}

UINT WithDefaultIcon(UINT type) {
  if (type & MB_ICONMASK) return type;
  switch (type & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL:
    case MB_YESNO:
    case MB_YESNOCANCEL:
      return type | MB_ICONEXCLAMATION;
    default:
      return type;
  }
}

}  // namespace

int CWinApp::DoMessageBox(LPCSTR prompt, UINT type, UINT promptId) {
  CWnd* main = GetMainWnd();
  const HWND owner = SafeOwner(main);
  const std::vector<HWND> disabled = DisableModelessWindows(main, owner);
  const DWORD outerContext = m_dwPromptContext;
  if (promptId != 0) m_dwPromptContext = HID_BASE_PROMPT + promptId;
  const int result = ::MessageBoxA(owner, prompt, m_pszAppName ? m_pszAppName : "", WithDefaultIcon(type));
  m_dwPromptContext = outerContext;
  for (HWND w : disabled)
    if (::IsWindow(w)) ::EnableWindow(w, TRUE);
  return result;
}

int AfxMessageBox(LPCSTR text, UINT type, UINT helpId) {
  if (CWinApp* app = AfxGetApp()) return app->DoMessageBox(text, type, helpId);
  return ::MessageBoxA(0, text, "", type);
}

int AfxMessageBox(UINT promptId, UINT type, UINT helpId) {
  const CString text = LoadFrameworkString(promptId);
  return AfxMessageBox(text, type, helpId == static_cast<UINT>(-1) ? promptId : helpId);
}

void AfxFormatStrings(CString& text, LPCSTR format, const LPCSTR* args, int count) {
  CString out;
  for (const char* at = format ? format : ""; *at; ++at) {
    if (at[0] == '%' && at[1] >= '1' && at[1] <= '9') {
      const int index = at[1] - '1';
      if (index < count && args[index]) out += args[index];
      ++at;
    } else {
      out += *at;
    }
  }
  text = out;
}

void AfxFormatString1(CString& text, UINT id, LPCSTR arg1) {
  const CString format = LoadFrameworkString(id);
  AfxFormatStrings(text, format, &arg1, 1);
}

void AfxFormatString2(CString& text, UINT id, LPCSTR arg1, LPCSTR arg2) {
  const CString format = LoadFrameworkString(id);
  const LPCSTR args[] = {arg1, arg2};
  AfxFormatStrings(text, format, args, 2);
}
