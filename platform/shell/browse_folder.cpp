// SHBrowseForFolderA: a modal dialog with a tree of the drives and their
// folders, filled one level at a time as the user opens it.
#include "shell/id_list.h"
#include "shell/shell_dialogs.h"
#include "shell/system_images.h"

#include "internal/host_path.h"

#include <platform/core.h>
#include <platform/files.h>
#include <platform/modules.h>
#include <platform/paths.h>
#include <platform/resources.h>
#include <platform/user.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace platform::shell {
namespace {

// State of one dialog run. It lives on the stack of SHBrowseForFolderA, which outlasts the modal
// dialog, and the dialog keeps a pointer to it in DWLP_USER.
struct Browser {
  BROWSEINFOA* info = nullptr;
  HWND dialog = 0;
  HWND tree = 0;
  std::vector<std::string> paths;  // an item's lParam indexes its full path
  std::string chosen;
};

// Null for messages that arrive before WM_INITDIALOG has stored the pointer.
Browser* BrowserOf(HWND dialog) { return reinterpret_cast<Browser*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

// The folders directly inside `path`, sorted without case; hidden (dot)
// folders are left out.
std::vector<std::string> Subfolders(const std::string& path) {
  std::vector<std::string> names;
  // A drive root already ends in a backslash: "C:\" gives "C:\*", and "C:\Games" gives
  // "C:\Games\*". The path must not be empty.
  std::string pattern = path + (path.back() == '\\' ? "*" : "\\*");
  WIN32_FIND_DATAA found{};
  HANDLE find = FindFirstFileA(pattern.c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && found.cFileName[0] != '.')
      names.emplace_back(found.cFileName);
  } while (FindNextFileA(find, &found));
  FindClose(find);
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) < 0; });
  return names;
}

// Uses the same filter as Subfolders, so that an expand button appears just where opening the item
// would show something. It stops at the first match instead of reading the whole folder.
bool HasSubfolders(const std::string& path) {
  std::string pattern = path + (path.back() == '\\' ? "*" : "\\*");
  WIN32_FIND_DATAA found{};
  HANDLE find = FindFirstFileA(pattern.c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return false;
  bool any = false;
  do any = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && found.cFileName[0] != '.';
  while (!any && FindNextFileA(find, &found));
  FindClose(find);
  return any;
}

std::string DisplayNameOf(const std::string& path) {
  SHFILEINFOA info{};
  // SHGFI_USEFILEATTRIBUTES gets the name from the path alone, without asking the disk.
  if (SHGetFileInfoA(path.c_str(), FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                     SHGFI_DISPLAYNAME | SHGFI_USEFILEATTRIBUTES))
    return info.szDisplayName;
  return path;
}

HTREEITEM AddFolder(Browser& b, HTREEITEM parent, const std::string& path) {
  std::string text = DisplayNameOf(path);
  // A full path of three characters is a drive root such as "C:\".
  bool drive = path.size() == 3;
  TVINSERTSTRUCTA insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  insert.item.pszText = text.data();
  // Leaves the question of children open until the tree asks through TVN_GETDISPINFOA, so adding a
  // folder does not search it.
  insert.item.cChildren = I_CHILDRENCALLBACK;
  insert.item.iImage = drive ? kDriveIcon : kFolderIcon;
  insert.item.iSelectedImage = drive ? kDriveIcon : kOpenFolderIcon;
  // The index must be taken before the push below, which puts the path at exactly that place.
  insert.item.lParam = static_cast<LPARAM>(b.paths.size());
  b.paths.push_back(path);
  return TreeView_InsertItem(b.tree, &insert);
}

// The pointer leads into b.paths and holds only until the next AddFolder, which may move the
// strings. Null when there is no item or its record cannot be read.
const std::string* PathOfItem(Browser& b, HTREEITEM item) {
  TVITEMA record{};
  record.mask = TVIF_PARAM;
  record.hItem = item;
  if (!item || !TreeView_GetItem(b.tree, &record)) return nullptr;
  auto index = static_cast<size_t>(record.lParam);
  return index < b.paths.size() ? &b.paths[index] : nullptr;
}

void FillChildren(Browser& b, HTREEITEM item) {
  // Both expanding an item and FindPath come here, so a filled item is left alone; otherwise its
  // folders would be listed twice.
  if (TreeView_GetChild(b.tree, item)) return;
  const std::string* path = PathOfItem(b, item);
  if (!path) return;
  // A copy, because AddFolder grows b.paths and would leave the pointer dangling in the middle of
  // the loop.
  std::string parent = *path;
  for (const std::string& name : Subfolders(parent))
    AddFolder(b, item, parent + (parent.back() == '\\' ? "" : "\\") + name);
}

void FillTop(Browser& b) {
  // With a root given, the tree shows only that folder and what is below it; without one, or when
  // it has no path, all drives become top items.
  auto root = b.info->pidlRoot ? PathOfList(b.info->pidlRoot) : std::nullopt;
  if (root) {
    HTREEITEM top = AddFolder(b, TVI_ROOT, *root);
    TreeView_Expand(b.tree, top, TVE_EXPAND);
    return;
  }
  // Each root takes 4 bytes with its null, so 26 drives need 104 plus the closing null, which fits
  // in the 109 here.
  char drives[27 * 4 + 1] = {};
  DWORD length = GetLogicalDriveStringsA(sizeof drives, drives);
  // A result as large as the buffer or larger means the list did not fit, and its content is not
  // used.
  if (length == 0 || length >= sizeof drives) return;
  for (const char* drive = drives; *drive; drive += std::strlen(drive) + 1) {
    std::string path = FullWindowsPath(drive);
    if (path.size() == 3) AddFolder(b, TVI_ROOT, path);
  }
}

// The item for a full path, opening the folders on the way; null when the
// path is not under the tree's top items.
HTREEITEM FindPath(Browser& b, const std::string& wanted) {
  auto components = SplitWindowsPath(FullWindowsPath(wanted));
  if (!components) return nullptr;
  // Rebuilt from its components so that it can be compared with the tree's paths as plain text.
  std::string target = JoinComponents(*components);
  // Moves sideways until an item equals the target or lies above it, then goes down one level. For
  // "C:\Games\Chess" it passes other drives, enters "C:\", then "C:\Games", and stops at the
  // match. Running out of siblings gives null.
  HTREEITEM level = TreeView_GetRoot(b.tree);
  while (level) {
    const std::string* path = PathOfItem(b, level);
    if (!path) return nullptr;
    bool same = lstrcmpiA(path->c_str(), target.c_str()) == 0;
    // The closing backslash keeps "C:\Game" from counting as a parent of "C:\Games".
    std::string prefix = *path + (path->back() == '\\' ? "" : "\\");
    bool above = target.size() > prefix.size() && lstrcmpiA(target.substr(0, prefix.size()).c_str(), prefix.c_str()) == 0;
    if (same) return level;
    if (above) {
      // The children may not have been loaded yet, as the user need not have opened this folder.
      // This can also move the string behind path, which is not used afterwards.
      FillChildren(b, level);
      level = TreeView_GetChild(b.tree, level);
    } else {
      level = TreeView_GetNextSibling(b.tree, level);
    }
  }
  return nullptr;
}

void Callback(Browser& b, UINT message, LPARAM lParam) {
  if (b.info->lpfn) b.info->lpfn(b.dialog, message, lParam, b.info->lParam);
}

void SelectionChanged(Browser& b, HTREEITEM item) {
  const std::string* path = PathOfItem(b, item);
  // Set before the callback runs, so that a BFFM_ENABLEOK sent from the callback has the last
  // word.
  EnableWindow(GetDlgItem(b.dialog, IDOK), path != nullptr);
  if (!b.info->lpfn) return;
  // The list exists only for the duration of the callback; a callback that wants to keep it has to
  // copy it.
  LPITEMIDLIST pidl = path ? ILCreateFromPathA(path->c_str()) : nullptr;
  Callback(b, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(pidl));
  ILFree(pidl);
}

LRESULT OnNotify(Browser& b, NMHDR* header) {
  if (header->hwndFrom != b.tree) return 0;
  switch (header->code) {
    case TVN_GETDISPINFOA: {
      auto* nm = reinterpret_cast<NMTVDISPINFOA*>(header);
      if (nm->item.mask & TVIF_CHILDREN) {
        const std::string* path = PathOfItem(b, nm->item.hItem);
        nm->item.cChildren = path && HasSubfolders(*path) ? 1 : 0;
        // Has the tree store the answer, so the disk is not searched again each time the item is
        // drawn.
        nm->item.mask |= TVIF_DI_SETITEM;
      }
      return 0;
    }
    case TVN_ITEMEXPANDINGA: {
      auto* nm = reinterpret_cast<NMTREEVIEWA*>(header);
      // This notice comes before the item opens, so the children are in place when the tree shows
      // them.
      if (nm->action == TVE_EXPAND) FillChildren(b, nm->itemNew.hItem);
      return 0;
    }
    case TVN_SELCHANGEDA:
      SelectionChanged(b, reinterpret_cast<NMTREEVIEWA*>(header)->itemNew.hItem);
      return 0;
  }
  return 0;
}

// The order matters: the tree is filled before its first item is selected, and the callback hears
// BFFM_INITIALIZED last, when it can already send BFFM_SETSELECTIONA to a working tree.
void Init(Browser& b) {
  b.tree = GetDlgItem(b.dialog, IDC_BROWSE_TREE);
  SetDlgItemTextA(b.dialog, IDC_BROWSE_TITLE, b.info->lpszTitle ? b.info->lpszTitle : "");
  ShowWindow(GetDlgItem(b.dialog, IDC_BROWSE_STATUS), (b.info->ulFlags & BIF_STATUSTEXT) ? SW_SHOW : SW_HIDE);
  TreeView_SetImageList(b.tree, SystemImageList(true), TVSIL_NORMAL);
  FillTop(b);
  // Disabled first; selecting an item below enables it again through SelectionChanged. With an
  // empty tree it stays disabled.
  EnableWindow(GetDlgItem(b.dialog, IDOK), FALSE);
  if (HTREEITEM first = TreeView_GetRoot(b.tree)) TreeView_SelectItem(b.tree, first);
  Callback(b, BFFM_INITIALIZED, 0);
}

INT_PTR CALLBACK BrowseProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* b = reinterpret_cast<Browser*>(lParam);
    b->dialog = dialog;
    // Must come before Init, whose changes to the tree send WM_NOTIFY back here, and that branch
    // needs the pointer.
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    Init(*b);
    return TRUE;
  }
  Browser* b = BrowserOf(dialog);
  if (!b) return FALSE;
  switch (message) {
    case WM_NOTIFY:
      // A dialog procedure returns only whether it handled the message; the real result goes
      // through DWLP_MSGRESULT.
      SetWindowLongPtrA(dialog, DWLP_MSGRESULT, OnNotify(*b, reinterpret_cast<NMHDR*>(lParam)));
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        const std::string* path = PathOfItem(*b, TreeView_GetSelection(b->tree));
        // Without a usable selection the dialog stays open.
        if (!path) return TRUE;
        b->chosen = *path;
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    case BFFM_SETSELECTIONA: {
      std::string wanted;
      // A nonzero wParam says lParam is a path string, zero says it is an item id list.
      if (wParam) {
        if (lParam) wanted = reinterpret_cast<LPCSTR>(lParam);
      } else if (auto path = PathOfList(reinterpret_cast<LPCITEMIDLIST>(lParam))) {
        wanted = *path;
      }
      HTREEITEM item = wanted.empty() ? nullptr : FindPath(*b, wanted);
      if (item) TreeView_SelectItem(b->tree, item);
      // The sender learns whether the folder was found; if not, the selection stays as it was.
      SetWindowLongPtrA(dialog, DWLP_MSGRESULT, item != nullptr);
      return TRUE;
    }
    case BFFM_ENABLEOK:
      EnableWindow(GetDlgItem(dialog, IDOK), lParam != 0);
      return TRUE;
    case BFFM_SETSTATUSTEXTA:
      if (b->info->ulFlags & BIF_STATUSTEXT)
        SetDlgItemTextA(dialog, IDC_BROWSE_STATUS, lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
      return TRUE;
  }
  return FALSE;
}

}  // namespace
}  // namespace platform::shell

extern "C" LPITEMIDLIST SHBrowseForFolderA(LPBROWSEINFOA lpbi) {
  using namespace platform::shell;
  if (!lpbi) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Browser browser;
  browser.info = lpbi;
  // The dialog resource is looked up in the module that contains this function, not in the calling
  // program.
  HMODULE own = platform::ModuleForAddress(reinterpret_cast<const void*>(&SHBrowseForFolderA));
  INT_PTR result = DialogBoxParamA(own, MAKEINTRESOURCEA(IDD_BROWSEFORFOLDER), lpbi->hwndOwner, BrowseProc,
                                   reinterpret_cast<LPARAM>(&browser));
  // Cancelling and a dialog that could not be created both end here.
  if (result != IDOK || browser.chosen.empty()) return nullptr;
  if (lpbi->pszDisplayName) {
    std::string name = DisplayNameOf(browser.chosen);
    // The caller's buffer is taken to hold MAX_PATH characters, so a longer name is cut to leave
    // room for the null.
    size_t n = std::min<size_t>(name.size(), MAX_PATH - 1);
    std::memcpy(lpbi->pszDisplayName, name.data(), n);
    lpbi->pszDisplayName[n] = 0;
  }
  lpbi->iImage = browser.chosen.size() == 3 ? kDriveIcon : kFolderIcon;
  // The new list belongs to the caller.
  return ILCreateFromPathA(browser.chosen.c_str());
}
