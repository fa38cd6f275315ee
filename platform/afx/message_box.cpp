// The framework's message boxes and the formatting of its prompts.
#include <platform/afx/message_box.h>

#include <platform/afx/module_state.h>
#include <platform/afx/win_app.h>
#include <platform/afx/wnd.h>
#include <platform/user.h>

namespace {

CString LoadFrameworkString(UINT id) {
  char text[1024]{};
  AfxLoadString(id, text, sizeof text);
  return text;
}

}  // namespace

int CWinApp::DoMessageBox(LPCSTR prompt, UINT type, UINT) {
  // A box over a hidden or disabled main window would be lost behind it.
  CWnd* main = GetMainWnd();
  HWND owner = main && main->m_hWnd && ::IsWindowVisible(main->m_hWnd) && ::IsWindowEnabled(main->m_hWnd)
                   ? main->m_hWnd
                   : 0;
  if (!(type & MB_ICONMASK)) {
    const UINT buttons = type & MB_TYPEMASK;
    type |= buttons == MB_OK || buttons == MB_OKCANCEL ? MB_ICONEXCLAMATION
            : buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? MB_ICONQUESTION
                                                                : 0;
  }
  return ::MessageBoxA(owner, prompt, m_pszAppName ? m_pszAppName : "", type);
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
