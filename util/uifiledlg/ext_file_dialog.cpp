// bxCExtFileDialog: the programs' file dialog. Context help for its own
// controls, an extra area beside and below the file list, and a history
// list of chosen files in place of the file-name field.
#include <qndul50/filedialog.h>
#include <qndul50/settings.h>
#include <qndul50/strings.h>
#include <qndul50/uidialog.h>

#include "child_rect.h"
#include "section_format.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kFileNameId = 1152;
constexpr int kFileListId = 1120;
constexpr int kFileTypesId = 1136;
constexpr int kReadOnlyId = 1040;
// Far enough outside the client area that a control moved there is not seen, while its window
// still exists and answers messages.
constexpr int kOffScreen = -5000;
constexpr int kHistoryEntries = 10;
// The history list drops down to this many times the field's height.
constexpr int kDropDownFactor = 11;

// The combo box's own window procedure, the same for every history list.
WNDPROC g_historyComboProc = nullptr;

// The numbers 0xBF, 0xC0, 0xC3 and 0xCA lie between the ranges and are not counted, so
// HistoryEditProc leaves them to the combo box.
bool IsEditMessage(UINT message) {
  return (message >= 0xB0 && message <= 0xBE) || message == 0xC1 || message == 0xC2 ||
         (message >= 0xC4 && message <= 0xC9) || (message >= 0xCB && message <= 0xD7);
}

// A "STATIC" that is a label (not a simple frame or icon of style bit 0).
bool IsLabel(HWND window) {
  return window && bx_filedlg::HasClass(window, "STATIC") && !(::GetWindowLongA(window, GWL_STYLE) & 1);
}

// Works in the parent's client coordinates, as SetWindowPos expects for a child. Size and z-order
// stay, so callers may use it while walking the sibling chain.
void Offset(HWND window, int dx, int dy) {
  const RECT rect = bx_filedlg::ChildRect(window);
  ::SetWindowPos(window, 0, rect.left + dx, rect.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// Shared by all dialogs of the process; 0 means not registered yet. The message map refers to the
// variable rather than to a value, so the number the constructor stores here is the one matched
// later.
UINT bxCExtFileDialog::s_nInitHelpMessage = 0;

BEGIN_MESSAGE_MAP(bxCExtFileDialog, bxCTabbedFileDialog)
  ON_WM_SHOWWINDOW()
  ON_WM_CONTEXTMENU()
  ON_WM_HELPINFO()
  ON_REGISTERED_MESSAGE(bxCExtFileDialog::s_nInitHelpMessage, OnInitContextHelp)
  ON_MESSAGE(BX_WM_FILEDLG_INIT, OnExplorerInit)
END_MESSAGE_MAP()

bxCExtFileDialog::bxCExtFileDialog(LPCSTR fileTabCaption, BOOL openFileDialog, LPCSTR defaultExt, LPCSTR fileName,
                                   DWORD flags, LPCSTR filter, CWnd* parent)
    : bxCTabbedFileDialog(fileTabCaption, openFileDialog, defaultExt, fileName, flags, filter, parent) {
  // SectionName formats with this string, so it has to be loaded before any settings are read or
  // written.
  bx_filedlg::LoadSectionFormat();
  if (s_nInitHelpMessage == 0) s_nInitHelpMessage = RegisterWindowMessageA("bxCExtFileDialog_InitContextHelp");
}

// The history is written only after OK, with a history name set by RestoreLastDir and a file name
// present. The outcome of RememberChoice is ignored, so a failed settings write does not change
// the dialog's answer.
INT_PTR bxCExtFileDialog::DoModal() {
  const INT_PTR result = bxCTabbedFileDialog::DoModal();
  if (result == IDOK && !m_strHistoryName.IsEmpty() && m_szFileName[0]) RememberChoice();
  return result;
}

// The order matters: the window is resized first, then the base class initializes, and the history
// list comes last because it copies the position, font and text the file-name field has by then.
// Explorer-style dialogs get here through OnExplorerInit.
BOOL bxCExtFileDialog::OnInitDialog() {
  m_hHistoryCombo = 0;
  // Both extents must be nonzero: a size of 100 by 0 adds nothing.
  if (m_sizeExtra.cx && m_sizeExtra.cy) AddExtraArea();
  // Below-merges start where the hidden read-only box would have ended.
  HWND types = ::GetDlgItem(m_hWnd, kFileTypesId);
  HWND readOnly = ::GetDlgItem(m_hWnd, kReadOnlyId);
  if (m_nMergeKind == BX_MERGE_BELOW && (m_ofn.Flags & OFN_HIDEREADONLY) && types && readOnly) {
    // Usually negative: with the types box ending at 200 and the read-only box at 220, the change
    // is -20 and the window gets 20 pixels shorter.
    const int change = bx_filedlg::ChildRect(types).bottom - bx_filedlg::ChildRect(readOnly).bottom;
    RECT window{};
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.right - window.left, window.bottom - window.top + change,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  bxCTabbedFileDialog::OnInitDialog();
  if (m_nMergeTemplate && bxHelpFileName[0]) {
    ModifyStyleEx(0, WS_EX_CONTEXTHELP);
    // Posted, not sent, so the help ids are given out once this initialization has returned and
    // the controls are in place.
    PostMessage(s_nInitHelpMessage);
  }
  CreateHistoryCombo();
  return FALSE;
}

// An explorer-style dialog already exists when the object takes it over, so initialization arrives
// as this message from the hook. The call is virtual and reaches a derived class's OnInitDialog.
LRESULT bxCExtFileDialog::OnExplorerInit(WPARAM, LPARAM) { return OnInitDialog(); }

UINT_PTR CALLBACK bxCExtFileDialog::ExplorerHookProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The hook is a child dialog of the file dialog; the object takes the
  // file dialog itself, whose controls it arranges.
  if (message == WM_INITDIALOG) {
    // For this hook, lCustData must be null or point to the dialog object, as
    // bxCFixedFolderDialog's constructor sets it.
    auto* ofn = reinterpret_cast<OPENFILENAME*>(lParam);
    auto* dialog = ofn ? reinterpret_cast<bxCExtFileDialog*>(ofn->lCustData) : nullptr;
    HWND fileDialog = ::GetParent(hwnd);
    // An object that already has a window is left alone. Subclassing must come before the message
    // is sent, or the message map would not see it.
    if (dialog && fileDialog && !dialog->m_hWnd && dialog->SubclassWindow(fileDialog))
      ::SendMessageA(fileDialog, BX_WM_FILEDLG_INIT, 0, 0);
    return 0;
  }
  if (message == WM_NOTIFY) {
    // Explorer-style notifications come to the hook's child window. They are passed up to the file
    // dialog, where the object's OnNotify can answer them.
    const LRESULT refused = ::SendMessageA(::GetParent(hwnd), WM_NOTIFY, wParam, lParam);
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Only a refusal of CDN_FILEOK is handed back: the nonzero DWLP_MSGRESULT together with the
    // return value 1 keeps the dialog open. Answers to other notifications are dropped.
    if (header && header->code == CDN_FILEOK && refused) {
      ::SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, 1);
      return 1;
    }
  }
  ::SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, 0);
  return 0;
}

void bxCExtFileDialog::AddExtraArea() {
  // The file list is a plain list box in one style of dialog and a shell view or its list view in
  // the other. When none is found, the window keeps its size.
  HWND list = bx_filedlg::FindControl(m_hWnd, kFileListId, "ListBox");
  if (!list) list = bx_filedlg::FindControl(m_hWnd, 0, "SHELLDLL_DefView");
  if (!list) list = bx_filedlg::FindControl(m_hWnd, 1, "SysListView32");
  if (!list) return;

  RECT window{};
  GetWindowRect(&window);
  SetWindowPos(nullptr, 0, 0, window.right - window.left + m_sizeExtra.cx, window.bottom - window.top + m_sizeExtra.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Taken before the list grows, because the loop below sorts the other controls by the list's old
  // edges.
  const RECT old = bx_filedlg::ChildRect(list);
  const int frameX = ::GetSystemMetrics(SM_CXDLGFRAME);
  const int frameY = ::GetSystemMetrics(SM_CYDLGFRAME);
  ::SetWindowPos(list, 0, 0, 0, old.right - old.left + m_sizeExtra.cx + frameX,
                 old.bottom - old.top + m_sizeExtra.cy + frameY, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (child == list) continue;
    const RECT rect = bx_filedlg::ChildRect(child);
    // With an old list ending at x = 200, y = 150 and an extra size of 100 by 50, a control at top
    // 160 moves down 50 and one at left 210 beside the list moves right 100. A control both below
    // and to the right only moves down, and those above or to the left stay.
    if (rect.top >= old.bottom)
      Offset(child, 0, m_sizeExtra.cy);
    else if (rect.left >= old.right)
      Offset(child, m_sizeExtra.cx, 0);
  }
}

LRESULT bxCExtFileDialog::OnInitContextHelp(WPARAM, LPARAM) {
  char topicText[20] = {};
  // The topic comes from the text of a control, if there is one. Missing text or text that is no
  // number gives 0, and then the template's number serves instead.
  int topic = ::GetDlgItemTextA(m_hWnd, BX_IDC_HELPTOPIC, topicText, sizeof topicText) > 0 ? std::atoi(topicText) : 0;
  if (topic == 0) topic = m_nMergeTemplate;
  if (topic == 0) return 1;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const int id = LOWORD(::GetDlgCtrlID(child));
    // The dialog's own controls, OK, Cancel and controls without an id keep the help ids they
    // have. LOWORD turns an id of -1 into 0xFFFF, hence that test.
    if ((id >= 1024 && id <= 1279) || id == IDOK || id == IDCANCEL || id == 0xFFFF) continue;
    // The topic fills the high word and the control id the low one: topic 300 (0x12C) and control
    // 101 (0x65) give 0x012C0065.
    const DWORD helpId = (static_cast<DWORD>(topic) << 16) | static_cast<DWORD>(id);
    ::SetWindowContextHelpId(child, helpId);
    // A label directly before a control gets the same help id; ShowHelp relies on this pairing to
    // get from the label back to its control.
    HWND label = ::GetWindow(child, GW_HWNDPREV);
    if (IsLabel(label)) ::SetWindowContextHelpId(label, helpId);
  }
  return 1;
}

// FALSE means that no help was shown, and both callers then fall back to the default handling.
BOOL bxCExtFileDialog::ShowHelp(HWND control, UINT command) {
  if (!bxHelpFileName[0] || !control) return FALSE;
  DWORD helpId = ::GetWindowContextHelpId(control);
  if (helpId == 0) return FALSE;
  // A label stands for the control after it, provided both carry the same help id, so the table
  // names that control's id.
  if (IsLabel(control)) {
    HWND next = ::GetWindow(control, GW_HWNDNEXT);
    if (next && ::GetWindowContextHelpId(next) == helpId) control = next;
  }
  // WinHelp reads pairs of control id and help id up to a pair of zeros, so one control needs four
  // entries.
  const DWORD table[4] = {static_cast<DWORD>(::GetDlgCtrlID(control)), helpId, 0, 0};
  try {
    WinHelpA(control, bxHelpFileName, command, reinterpret_cast<ULONG_PTR>(table));
  } catch (const CException&) {
    return FALSE;
  }
  return TRUE;
}

void bxCExtFileDialog::OnContextMenu(CWnd* wnd, POINT point) {
  HWND target = wnd ? wnd->m_hWnd : 0;
  // The message may name the dialog rather than the control under the pointer, so the children are
  // tested against the screen position. If none fits, the window named by the message remains the
  // target.
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    RECT rect{};
    ::GetWindowRect(child, &rect);
    if (!::PtInRect(&rect, point)) continue;
    // A group box is also a BUTTON and encloses other controls, so it must not win the hit test.
    // The mask passes over every button with one of its low three style bits set.
    if (bx_filedlg::HasClass(child, "BUTTON") && (::GetWindowLongA(child, GWL_STYLE) & 7) != 0) continue;
    target = child;
    break;
  }
  if (!ShowHelp(target, HELP_CONTEXTMENU)) Default();
}

BOOL bxCExtFileDialog::OnHelpInfo(HELPINFO* info) {
  if (!info) return FALSE;
  if (info->iContextType == HELPINFO_WINDOW && !ShowHelp(static_cast<HWND>(info->hItemHandle), HELP_WM_HELP)) Default();
  return TRUE;
}

// The original field is not destroyed: it moves off screen under the id BX_IDC_FILENAME_HIDDEN,
// and the combo box takes over id 1152, so lookups by that id now find the combo box. Without a
// history name or a field, nothing changes.
void bxCExtFileDialog::CreateHistoryCombo() {
  if (m_strHistoryName.IsEmpty()) return;
  HWND field = ::GetDlgItem(m_hWnd, kFileNameId);
  if (!field) return;
  // Font, neighbour, styles, rectangle and text are all read before the field is moved, since its
  // old place is what the combo box must fill.
  const HFONT font = static_cast<HFONT>(::SendMessageA(field, WM_GETFONT, 0, 0));
  // The sibling before the field is remembered so that the combo box can take the field's place in
  // the z-order, which is also the tab order.
  HWND before = ::GetWindow(field, GW_HWNDPREV);
  const DWORD exStyle = static_cast<DWORD>(::GetWindowLongA(field, GWL_EXSTYLE));
  const DWORD style = static_cast<DWORD>(::GetWindowLongA(field, GWL_STYLE));
  const RECT rect = bx_filedlg::ChildRect(field);
  char text[MAX_PATH] = {};
  ::GetWindowTextA(field, text, sizeof text);

  ::SetWindowPos(field, HWND_BOTTOM, kOffScreen, kOffScreen, 1, 1, SWP_NOACTIVATE);
  ::SetWindowLongA(field, GWL_ID, BX_IDC_FILENAME_HIDDEN);
  // Only the high word of the field's style is kept, since the low word means something else for
  // each window class. The height includes the list: a field 20 pixels high gives 20 * 11 = 220.
  m_hHistoryCombo = ::CreateWindowExA(exStyle, "COMBOBOX", text,
                                      (style & 0xFFFF0000u) | WS_VISIBLE | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_DISABLENOSCROLL,
                                      rect.left, rect.top, rect.right - rect.left, (rect.bottom - rect.top) * kDropDownFactor,
                                      m_hWnd, static_cast<HMENU>(kFileNameId),
                                      AfxGetInstanceHandle(), nullptr);
  if (!m_hHistoryCombo) return;
  ::SetWindowPos(m_hHistoryCombo, before ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ::SendMessageA(m_hHistoryCombo, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
  g_historyComboProc = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrA(m_hHistoryCombo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HistoryEditProc)));
  ::SetWindowTextA(m_hHistoryCombo, text);

  bxCUserRegSettings settings;
  const CString section = SectionName();
  for (int i = 0; i < kHistoryEntries; ++i) {
    CString name, entry;
    name.Format("%d", i);
    // Missing values are skipped rather than ending the loop, so a gap in the numbering hides no
    // later entry. Value "0", the newest, is added first.
    if (settings.GetString(section, name, "", entry) && !entry.IsEmpty())
      ::SendMessageA(m_hHistoryCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(entry)));
  }
}

// The combo box sits where an edit field is expected, so edit messages sent to it go on to its
// first child window, the edit part. Without a child, they reach the combo box's own procedure
// like the rest.
LRESULT CALLBACK bxCExtFileDialog::HistoryEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsEditMessage(message))
    if (HWND edit = ::GetWindow(hwnd, GW_CHILD)) return ::SendMessageA(edit, message, wParam, lParam);
  return ::CallWindowProcA(g_historyComboProc, hwnd, message, wParam, lParam);
}

BOOL bxCExtFileDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const HWND from = static_cast<HWND>(lParam);
  if (m_hHistoryCombo && from == m_hHistoryCombo && LOWORD(wParam) == kFileNameId) {
    const UINT code = HIWORD(wParam);
    if (code == CBN_SELCHANGE) {
      OnHistorySelChange();
      return TRUE;
    }
    // These combo codes are translated by OnHistoryNotify, which sends WM_COMMAND back through
    // this method. The edit codes it sends, such as EN_CHANGE (0x300), lie outside this range and
    // so reach the base class instead of looping.
    if ((code >= 1 && code <= 7) || code == 0xFFFF) {
      OnHistoryNotify(code);
      return TRUE;
    }
  }
  return bxCTabbedFileDialog::OnCommand(wParam, lParam);
}

// Turns the combo box's notifications into those of an edit field, under the same control id, so
// that the base class sees what the replaced field would have sent.
void bxCExtFileDialog::OnHistoryNotify(UINT code) {
  UINT editCode = 0;
  switch (code) {
    case CBN_SETFOCUS: editCode = EN_SETFOCUS; break;
    case CBN_KILLFOCUS: editCode = EN_KILLFOCUS; break;
    case CBN_EDITCHANGE: editCode = EN_CHANGE; break;
    case CBN_EDITUPDATE: editCode = EN_UPDATE; break;
    case 0xFFFF: editCode = EN_ERRSPACE; break;
    // A double click or the list dropping down has no edit counterpart and ends here.
    default: return;
  }
  SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(kFileNameId, editCode)), static_cast<LPARAM>(m_hHistoryCombo));
}

// Picking an entry opens the folder the file lies in, not the file: the folder's path is entered
// as the file name and confirmed with OK.
void bxCExtFileDialog::OnHistorySelChange() {
  const LRESULT selection = ::SendMessageA(m_hHistoryCombo, CB_GETCURSEL, 0, 0);
  if (selection < 0) return;
  const LRESULT length = ::SendMessageA(m_hHistoryCombo, CB_GETLBTEXTLEN, static_cast<WPARAM>(selection), 0);
  // The length excludes the closing zero, so at most 259 characters fit the buffer; longer entries
  // are ignored.
  if (length < 0 || length >= MAX_PATH) return;
  char entry[MAX_PATH] = {};
  ::SendMessageA(m_hHistoryCombo, CB_GETLBTEXT, static_cast<WPARAM>(selection), reinterpret_cast<LPARAM>(entry));
  char folder[MAX_PATH] = {};
  if (!chrGetFilePart(entry, CHR_PART_DRIVE | CHR_PART_COLON | CHR_PART_DIR | CHR_PART_DIRSEP, folder, MAX_PATH)) return;
  // The root keeps its separator: "C:" alone would name the drive's current folder.
  const size_t size = std::strlen(folder);
  // "C:\data\" has 8 characters and becomes "C:\data", while "C:\" has 3 and is kept.
  if (size > 3 && (folder[size - 1] == '\\' || folder[size - 1] == '/')) folder[size - 1] = '\0';
  ::SetWindowTextA(m_hHistoryCombo, folder);
  ::SetDlgItemTextA(m_hWnd, BX_IDC_FILENAME_HIDDEN, folder);
  ::SetFocus(m_hHistoryCombo);
  // The change notification goes first, so that the dialog has taken note of the new text when OK
  // makes it act on it.
  SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(kFileNameId, EN_CHANGE)), static_cast<LPARAM>(m_hHistoryCombo));
  SendMessage(WM_COMMAND, IDOK, 0);
}

void bxCExtFileDialog::OnShowWindow(BOOL show, UINT status) {
  if (show) CenterWindow();
  CWnd::OnShowWindow(show, status);
  if (show && m_hHistoryCombo && !m_strHistoryName.IsEmpty()) {
    HWND edit = bx_filedlg::FindControl(m_hWnd, kFileNameId, "Edit");
    // An edit field that has the file-name id but is not part of the combo box would show beside
    // the history list, so it is moved away and hidden.
    if (edit && ::GetParent(edit) != m_hHistoryCombo) {
      ::SetWindowPos(edit, 0, kOffScreen, kOffScreen, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      ::ShowWindow(edit, SW_HIDE);
    }
  }
}
