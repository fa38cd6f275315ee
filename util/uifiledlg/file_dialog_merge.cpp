// bxCTabbedFileDialog's merge of a second template into the file dialog:
// its controls placed over the dialog's own, added to the right or below.
#include <qndul50/filedialog.h>

#include "child_rect.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr char kLabelPrefix[] = "bxCtrl";

// A template label "bxCtrl:<id>,<class>" names a control of the dialog to
// place; FALSE for any other text.
bool ParsePlacementLabel(const char* text, int& id, std::string& className) {
  // sizeof counts the closing zero, so the length compared is 6.
  const size_t prefix = sizeof kLabelPrefix - 1;
  if (std::strncmp(text, kLabelPrefix, prefix) != 0 || text[prefix] != ':') return false;
  char* end = nullptr;
  // "bxCtrl:1152,Edit" gives id 1152 and class "Edit". "bxCtrl:12" and "bxCtrl:12," are refused,
  // and a refusal leaves both outputs untouched, so the caller's defaults stay in force.
  const long value = std::strtol(text + prefix + 1, &end, 10);
  if (!end || *end != ',' || end[1] == '\0') return false;
  id = static_cast<int>(value);
  className = end + 1;
  return true;
}

int Width(const RECT& rect) { return rect.right - rect.left; }
int Height(const RECT& rect) { return rect.bottom - rect.top; }

}  // namespace

HWND bx_filedlg::FindControl(HWND dialog, int id, const char* className) {
  HWND direct = ::GetDlgItem(dialog, id);
  if (direct && HasClass(direct, className)) return direct;
  if (!direct) return 0;
  // The id can belong to a child of another class that holds the wanted window deeper down.
  // EnumChildWindows visits grandchildren too, so the search gets there.
  struct Search {
    int id;
    const char* className;
    HWND found;
  } search{id, className, 0};
  ::EnumChildWindows(
      dialog,
      [](HWND child, LPARAM lParam) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lParam);
        if (::GetDlgCtrlID(child) != s->id || !HasClass(child, s->className)) return TRUE;
        s->found = child;
        // FALSE ends the enumeration, so the first match wins.
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A coordinate of -1 keeps the original's. The copy becomes a child of the file dialog with the
// original's id, styles and size, and does not depend on the original afterwards.
HWND bxCTabbedFileDialog::CloneControl(HWND control, int x, int y) {
  char className[64] = {};
  char text[MAX_PATH] = {};
  ::GetClassNameA(control, className, sizeof className);
  ::GetWindowTextA(control, text, sizeof text);
  const RECT rect = bx_filedlg::ChildRect(control);
  HWND copy = ::CreateWindowExA(
      static_cast<DWORD>(::GetWindowLongA(control, GWL_EXSTYLE)), className, text,
      static_cast<DWORD>(::GetWindowLongA(control, GWL_STYLE)), x == -1 ? rect.left : x, y == -1 ? rect.top : y,
      Width(rect), Height(rect), m_hWnd, static_cast<HMENU>(::GetDlgCtrlID(control)),
      AfxGetInstanceHandle(), nullptr);
  // A newly created control uses the system font until it is told otherwise.
  if (copy) ::SendMessageA(copy, WM_SETFONT, static_cast<WPARAM>(GetFont()), FALSE);
  return copy;
}

BOOL bxCTabbedFileDialog::MergeTemplate() {
  if (m_nMergeKind < BX_MERGE_PLACE || m_nMergeKind > BX_MERGE_BELOW) return FALSE;
  CDialog extra;
  // The template is created as a real but hidden dialog, so that the system works out its
  // controls' pixel positions.
  if (!extra.Create(static_cast<UINT>(m_nMergeTemplate), this)) return FALSE;
  extra.ShowWindow(SW_HIDE);

  RECT extraClient{}, client{}, window{};
  extra.GetClientRect(&extraClient);
  // Both sizes are taken before the window is resized; the offsets below need the old client size.
  GetClientRect(&client);
  GetWindowRect(&window);
  const int frameX = Width(window) - Width(client);
  const int frameY = Height(window) - Height(client);
  BOOL merged = TRUE;

  switch (m_nMergeKind) {
    case BX_MERGE_PLACE:
      // The client area becomes the template's size: 400 by 300 with a frame of 16 by 39 makes a
      // window of 416 by 339.
      SetWindowPos(nullptr, 0, 0, Width(extraClient) + frameX, Height(extraClient) + frameY,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case BX_MERGE_RIGHT:
      SetWindowPos(nullptr, 0, 0, Width(window) + Width(extraClient), Height(window),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    default:
      SetWindowPos(nullptr, 0, 0, Width(window), Height(window) + Height(extraClient),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
  }

  // The first control that cannot be copied ends the loop with a FALSE result; the copies made
  // before it remain.
  for (HWND control = ::GetWindow(extra.m_hWnd, GW_CHILD); control && merged;
       control = ::GetWindow(control, GW_HWNDNEXT)) {
    const RECT rect = bx_filedlg::ChildRect(control);
    if (m_nMergeKind == BX_MERGE_RIGHT) {
      // With an old client width of 420, a control at x = 10 in the template lands at 430, at its
      // own height.
      merged = CloneControl(control, rect.left + Width(client), -1) != 0;
      continue;
    }
    if (m_nMergeKind == BX_MERGE_BELOW) {
      merged = CloneControl(control, -1, rect.top + Height(client)) != 0;
      continue;
    }
    int id = ::GetDlgCtrlID(control);
    char className[64] = {};
    ::GetClassNameA(control, className, sizeof className);
    std::string target = className;
    char text[MAX_PATH] = {};
    ::GetWindowTextA(control, text, sizeof text);
    // A control without an id may name its target in its text. Otherwise its own id and class are
    // looked for.
    if (id == -1 || id == 0xFFFF) ParsePlacementLabel(text, id, target);
    HWND own = bx_filedlg::FindControl(m_hWnd, id, target.c_str());
    if (!own) {
      merged = CloneControl(control) != 0;
      continue;
    }
    // An invisible control in the template hides the dialog's counterpart instead of placing it.
    if (::GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE)
      ::SetWindowPos(own, 0, rect.left, rect.top, Width(rect), Height(rect), SWP_NOZORDER | SWP_NOACTIVATE);
    else
      ::ShowWindow(own, SW_HIDE);
  }
  // Destroyed only now, because the loop reads its controls; the copies belong to the file dialog
  // and stay.
  extra.DestroyWindow();
  return merged;
}
