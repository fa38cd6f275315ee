// Context help of the datasheet's dialogs.
#include "dialogs/ss_dialog.h"

#include <platform/afx/msg_map.h>
#include <platform/user.h>
#include <platform/user/help.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "dialogs/help_topic.h"
#include "library/spread_app.h"

namespace {

// Finds the help topic for a control and opens it in the help file. F1 and the context help button
// arrive in OnHelpInfo, right clicks in OnContextMenu; both go through ShowControlHelp, which maps
// the control to a topic and calls WinHelpA. The help path is shared by the whole process, while
// each dialog notes at construction whether one was set.
std::array<char, 260>& HelpPath() {
  static std::array<char, 260> path{};
  return path;
}

// Returns a reference because the message map keeps the variable's address, while the number is
// filled in by the first dialog's constructor.
UINT& InitContextHelpMessage() {
  static UINT message = 0;
  return message;
}

bool IsClass(HWND window, const char* name) {
  char className[64] = {};
  GetClassNameA(window, className, sizeof className);
  return strcasecmp(className, name) == 0;
}

bool HasNoId(HWND window) { return (static_cast<UINT>(::GetDlgCtrlID(window)) & 0xFFFF) == 0xFFFF; }

// Unnamed controls, and labels of the control after them, have no topic.
bool HasNoHelp(HWND control) {
  if (HasNoId(control)) return true;
  if (!IsClass(control, "STATIC")) return false;
  const HWND next = ::GetWindow(control, GW_HWNDNEXT);
  return next == 0 || !HasNoId(next);
}

}  // namespace

void SetHelpFilePath(LPCSTR path) {
  std::array<char, 260>& buffer = HelpPath();
  // Filling with zeros and copying at most 259 bytes keeps the path terminated; null leaves it
  // empty. The path must not point into this buffer, which is cleared first.
  buffer.fill(0);
  if (path) std::strncpy(buffer.data(), path, buffer.size() - 1);
}

LPCSTR dshHelpFilePath() { return HelpPath().data(); }

BEGIN_MESSAGE_MAP(bxCssDialog, CDialog)
  ON_WM_HELPINFO()
  ON_WM_CONTEXTMENU()
  ON_REGISTERED_MESSAGE(InitContextHelpMessage(), OnInitContextHelp)
END_MESSAGE_MAP()

bxCssDialog::bxCssDialog(UINT templateId, CWnd* parent)
    : CDialog(templateId, parent), m_bHelpAvailable(HelpPath()[0] != 0) {
  if (InitContextHelpMessage() == 0)
    InitContextHelpMessage() = RegisterWindowMessageA("bxCssDialog_InitContextHelp");
  m_nIDHelp = templateId;
}

BOOL bxCssDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_bHelpAvailable) {
    ModifyStyleEx(0, WS_EX_CONTEXTHELP);
    PostMessage(InitContextHelpMessage());
  }
  return TRUE;
}

LRESULT bxCssDialog::OnInitContextHelp(WPARAM, LPARAM) {
  if ((GetExStyle() & WS_EX_CONTEXTHELP) && m_bHelpAvailable && HelpPath()[0] == 0 &&
      !dshApp().m_helpFilePath.empty())
    SetHelpFilePath(dshApp().m_helpFilePath.c_str());
  return 0;
}

uint32_t bxCssDialog::HelpNumber() {
  // Control 199, where a dialog has one, overrides the template id with the decimal number in its
  // text; text without a number gives 0.
  const HWND numberControl = ::GetDlgItem(m_hWnd, 199);
  if (numberControl == 0) return m_nIDHelp;
  char text[41] = {};
  ::GetWindowTextA(numberControl, text, sizeof text);
  return static_cast<uint32_t>(std::strtoul(text, nullptr, 10));
}

uint32_t bxCssDialog::GetHelpTopic(HWND& control, uint32_t helpNumber) {
  if (HasNoHelp(control)) {
    control = ::GetWindow(control, GW_HWNDNEXT);
    if (control == 0 || HasNoHelp(control)) return 0;
  }
  return dshHelpTopic(helpNumber, static_cast<uint32_t>(::GetDlgCtrlID(control)));
}

bool bxCssDialog::ShowControlHelp(HWND control, UINT command) {
  if (HelpPath()[0] == 0 || control == 0) return false;
  const uint32_t topic = GetHelpTopic(control, HelpNumber());
  if (topic == 0) return false;
  // Read after GetHelpTopic, which may have moved control to the next window. The array holds one
  // id and topic pair, ended by two zeros.
  const std::array<DWORD, 4> ids{static_cast<DWORD>(::GetDlgCtrlID(control)), topic, 0, 0};
  return WinHelpA(control, HelpPath().data(), command, reinterpret_cast<ULONG_PTR>(ids.data())) != FALSE;
}

BOOL bxCssDialog::OnHelpInfo(HELPINFO* info) {
  if (info && info->iContextType == HELPINFO_WINDOW &&
      ShowControlHelp(static_cast<HWND>(info->hItemHandle), HELP_WM_HELP))
    return TRUE;
  Default();
  return TRUE;
}

HWND bxCssDialog::ControlAtPoint(HWND window, POINT point) {
  HWND candidate = 0;
  HWND found = 0;
  for (HWND child = ::GetWindow(window, GW_CHILD); child != 0; child = ::GetWindow(child, GW_HWNDNEXT)) {
    RECT rect{};
    ::GetWindowRect(child, &rect);
    if (!PtInRect(&rect, point)) continue;
    // The low three style bits are 0 for a plain push button; a group box has 7, so it is only
    // remembered while the search goes on for something inside it.
    if (!IsClass(child, "BUTTON") || (GetWindowLongA(child, GWL_STYLE) & 7) == 0) {
      found = child;
      break;
    }
    candidate = child;
  }
  if (found == 0) return candidate;
  const HWND inner = ControlAtPoint(found, point);
  return inner != 0 ? inner : found;
}

void bxCssDialog::OnContextMenu(CWnd* wnd, POINT point) {
  const HWND named = wnd ? wnd->GetSafeHwnd() : m_hWnd;
  // A menu opened from the keyboard gives the point (-1, -1), which normally hits no child, so the
  // named window itself is used.
  const HWND control = ControlAtPoint(named, point);
  if (!ShowControlHelp(control != 0 ? control : named, HELP_CONTEXTMENU)) Default();
}
