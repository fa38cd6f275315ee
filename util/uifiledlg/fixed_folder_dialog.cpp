// bxCFixedFolderDialog: an explorer-style open dialog that stays in one
// folder, with bxCShellViewHook keeping folders out of its file view.
#include <platform/modules.h>
#include <platform/paths.h>
#include <platform/shell.h>
#include <platform/user.h>
#include <platform/user/listview.h>
#include <qndul50/filedialog.h>

#include "child_rect.h"


namespace {

constexpr int kFileNameId = 1152;
constexpr int kLookInId = 1137;
// The shell toolbar's "up one level" and "new folder" commands.
constexpr int kShellUpCommand = 40961;
constexpr int kShellNewFolderCommand = 40962;
constexpr UINT kFolderPathSize = MAX_PATH;

// The parameters are copies because they get trimmed. "C:\Data\" and "c:\data" count as the same
// folder, and a root loses its separator on both sides.
bool SameFolder(CString a, CString b) {
  a.TrimRight("\\/");
  b.TrimRight("\\/");
  return a.CompareNoCase(b) == 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(bxCFixedFolderDialog, bxCExtFileDialog)
  ON_WM_PARENTNOTIFY()
  ON_WM_DESTROY()
  ON_MESSAGE(BX_WM_CHECKFOLDER, OnCheckFolder)
END_MESSAGE_MAP()

bxCFixedFolderDialog::bxCFixedFolderDialog(LPCSTR folder, LPCSTR filter, LPCSTR title, CWnd* parent)
    : bxCExtFileDialog("", TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_ENABLEHOOK,
                       filter, parent) {
  if (folder) {
    m_strFolder = folder;
  } else {
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    m_strFolder = current;
  }
  // The dialog structure keeps pointers into the member strings, so the folder and title must not
  // change while the dialog is in use.
  m_ofn.lpstrInitialDir = m_strFolder;
  m_strDialogTitle = title ? title : "";
  m_ofn.lpstrTitle = m_strDialogTitle.IsEmpty() ? nullptr : static_cast<LPCSTR>(m_strDialogTitle);
  m_ofn.lpfnHook = &ExplorerHookProc;
  // ExplorerHookProc gets the object back from this value and attaches it to the file dialog's
  // window.
  m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
}

BOOL bxCFixedFolderDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header) {
    switch (header->code) {
      case CDN_FOLDERCHANGE:
        // Posted so that the dialog can finish its folder change first: OnCheckFolder may send OK,
        // which starts another change.
        PostMessage(BX_WM_CHECKFOLDER);
        *result = 0;
        return TRUE;
      case CDN_INITDONE:
        *result = 0;
        return TRUE;
      // A nonzero answer travels back through ExplorerHookProc and keeps the dialog open.
      case CDN_FILEOK:
        *result = OnFileNameOK();
        return TRUE;
      default:
        break;
    }
  }
  return bxCExtFileDialog::OnNotify(wParam, lParam, result);
}

BOOL bxCFixedFolderDialog::OnInitDialog() {
  bxCExtFileDialog::OnInitDialog();
  ModifyStyle(WS_CLIPCHILDREN, 0);
  if (HWND toolbar = bx_filedlg::FindControl(m_hWnd, 1, "ToolbarWindow32")) {
    for (int command : {kShellUpCommand, kShellNewFolderCommand}) {
      // The index is looked up anew for each command, since deleting a button shifts those after
      // it. A missing button gives -1 and is skipped.
      const LRESULT index = ::SendMessageA(toolbar, TB_COMMANDTOINDEX, static_cast<WPARAM>(command), 0);
      if (index >= 0) ::SendMessageA(toolbar, TB_DELETEBUTTON, static_cast<WPARAM>(index), 0);
    }
  }
  // The folder box still shows the folder but no longer lets the user choose another.
  if (HWND lookIn = ::GetDlgItem(m_hWnd, kLookInId)) ::EnableWindow(lookIn, FALSE);
  // The view was made with the dialog, before this object took it.
  if (!m_viewHook.m_hWnd)
    if (HWND view = bx_filedlg::FindControl(m_hWnd, 0, "SHELLDLL_DefView")) m_viewHook.Hook(view, m_hWnd);
  return FALSE;
}

void bxCFixedFolderDialog::OnParentNotify(UINT message, LPARAM lParam) {
  CWnd::OnParentNotify(message, lParam);
  // The low word holds the event; for WM_CREATE the high word carries the child's id, so the whole
  // value would not compare equal.
  if (LOWORD(message) != WM_CREATE) return;
  const HWND child = static_cast<HWND>(lParam);
  if (child && ::GetDlgCtrlID(child) == 0 && bx_filedlg::HasClass(child, "SHELLDLL_DefView")) {
    // A new shell view has been created under the dialog. The hook can be attached to one window
    // at a time, so it lets go of the old view first.
    m_viewHook.Unhook();
    m_viewHook.Hook(child, m_hWnd);
  }
}

LRESULT bxCFixedFolderDialog::OnCheckFolder(WPARAM, LPARAM) {
  char current[kFolderPathSize] = {};
  ::SendMessageA(m_hWnd, CDM_GETFOLDERPATH, kFolderPathSize, reinterpret_cast<LPARAM>(current));
  // This also ends the exchange: going back causes another folder change, and the check posted for
  // that one finds the right folder and stops here.
  if (SameFolder(current, m_strFolder)) return 0;
  ::SetDlgItemTextA(m_hWnd, kFileNameId, m_strFolder);
  ::SetDlgItemTextA(m_hWnd, BX_IDC_FILENAME_HIDDEN, m_strFolder);
  if (HWND field = ::GetDlgItem(m_hWnd, kFileNameId)) ::SetFocus(field);
  SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(kFileNameId, EN_CHANGE)), static_cast<LPARAM>(::GetDlgItem(m_hWnd, kFileNameId)));
  SendMessage(WM_COMMAND, IDOK, 0);
  return 0;
}

void bxCFixedFolderDialog::OnDestroy() {
  // WM_DESTROY reaches the dialog before its children are destroyed, so the view and its list can
  // still be released properly.
  m_viewHook.Unhook();
  CWnd::OnDestroy();
}

// Attaches to the view and its list, then removes the folders already listed. That loop runs from
// the last item down, because a deletion moves the later items up: going upward, deleting item 2
// would skip the old item 3.
BOOL bxCShellViewHook::Hook(HWND view, HWND fileDialog) {
  if (!SubclassWindow(view)) return FALSE;
  m_hFileDialog = fileDialog;
  m_bFolderRead = false;
  BindList();
  // Items listed before the hook came are checked now.
  if (m_list.m_hWnd)
    for (int item = static_cast<int>(m_list.SendMessage(LVM_GETITEMCOUNT)) - 1; item >= 0; --item) DropFolder(m_list.m_hWnd, item);
  return TRUE;
}

// Can be called at any time, even twice: each window is released only if attached. Clearing the
// dialog handle also makes DropFolder do nothing.
void bxCShellViewHook::Unhook() {
  if (m_list.m_hWnd) m_list.UnsubclassWindow();
  if (m_hWnd) UnsubclassWindow();
  m_hFileDialog = 0;
  m_bFolderRead = false;
}

// Follows the view's current list window. The same window needs no work; another one replaces it,
// and with none the old one is just released.
void bxCShellViewHook::BindList() {
  HWND list = ::GetDlgItem(m_hWnd, 1);
  if (list == m_list.m_hWnd) return;
  if (m_list.m_hWnd) m_list.UnsubclassWindow();
  if (list) m_list.SubclassWindow(list);
}

LRESULT bxCShellViewHook::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == BX_WM_UNHOOKVIEW) {
    Unhook();
    return 0;
  }
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == 1) {
      // The list is about to be filled again, perhaps for another folder or in a new list window,
      // so the binding is renewed and the remembered folder path dropped.
      if (header->code == LVN_DELETEALLITEMS) {
        BindList();
        m_bFolderRead = false;
      }
      if (header->code == LVN_INSERTITEM) {
        // The view handles the insertion first, so that it is done with the item before DropFolder
        // may delete it. Its answer is still the one returned.
        const LRESULT answer = CWnd::WindowProc(message, wParam, lParam);
        DropFolder(header->hwndFrom, reinterpret_cast<const NMLISTVIEW*>(header)->iItem);
        return answer;
      }
    }
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void bxCShellViewHook::DropFolder(HWND list, int index) {
  // Items are known by their names in the open folder: the shell tells
  // whether the name is a folder.
  if (!m_hFileDialog || index < 0) return;
  // The path is asked for once per filling, not once per item. If the dialog gives none, the item
  // stays and the next one asks again.
  if (!m_bFolderRead) {
    char folder[MAX_PATH] = {};
    if (::SendMessageA(m_hFileDialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder)) <= 0) return;
    m_strFolder = folder;
    // Trimming lets the join below add exactly one separator: "C:\" becomes "C:", and with "Sub"
    // the path is "C:\Sub".
    m_strFolder.TrimRight("\\/");
    m_bFolderRead = true;
  }
  char name[MAX_PATH] = {};
  LVITEMA item{};
  item.iSubItem = 0;
  item.pszText = name;
  item.cchTextMax = MAX_PATH;
  if (::SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) <= 0) return;
  const CString path = m_strFolder + "\\" + name;
  // The shell function is looked up at run time; without it, no item is removed.
  HMODULE shell = GetModuleHandleA("Shell32");
  const auto fileInfo =
      shell ? reinterpret_cast<decltype(&SHGetFileInfoA)>(reinterpret_cast<void (*)()>(GetProcAddress(shell, "SHGetFileInfoA")))
            : nullptr;
  SHFILEINFOA info{};
  if (fileInfo && fileInfo(path, 0, &info, sizeof info, SHGFI_ATTRIBUTES) && (info.dwAttributes & SFGAO_FOLDER))
    ::SendMessageA(list, LVM_DELETEITEM, static_cast<WPARAM>(index), 0);
}

LRESULT bxCShellViewHook::ListGuard::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Backspace would go to the parent folder and the right button would open the shell's menu, so
  // neither reaches the list. VK_BACK equals the backspace character, so the one comparison also
  // serves WM_CHAR.
  const bool backspace = (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR) && wParam == VK_BACK;
  const bool rightButton = message == WM_RBUTTONDOWN || message == WM_RBUTTONUP || message == WM_RBUTTONDBLCLK;
  if (backspace || rightButton) return 0;
  return CWnd::WindowProc(message, wParam, lParam);
}
