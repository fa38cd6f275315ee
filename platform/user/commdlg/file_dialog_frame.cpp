// The file dialog's own window: its controls filled from the record, the
// folder shown and changed, the commands of its controls and the CDM_
// requests of an explorer-style hook.
#include "file_dialog.h"

#include <platform/files.h>
#include <platform/gdi.h>
#include <platform/paths.h>
#include <platform/shell.h>

#include "../../internal/host_path.h"
#include "../../kernel/wildcard.h"

#include <algorithm>
#include <cstring>

namespace platform::user::commdlg {
namespace {

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // The first test is needed because INVALID_FILE_ATTRIBUTES also has the directory bit set.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A folder's Windows form without a trailing separator, except at a root.
std::string FolderForm(const std::string& path) {
  std::string full = FullWindowsPath(path);
  // A root such as "C:\" is 3 characters long and keeps its separator; "C:\a\" becomes "C:\a".
  // Other code here relies on this form and takes a length above 3 to mean that there is a folder
  // above.
  if (full.size() > 3 && full.back() == '\\') full.pop_back();
  return full;
}

// The folders from the drive's root down to `folder`, each full path.
std::vector<std::string> Ancestors(const std::string& folder) {
  std::vector<std::string> out;
  // "C:\a\b" gives "C:\", "C:\a" and "C:\a\b". The search starts at 3, behind the root's
  // separator, and the last test keeps a root from being listed twice. A path too short for a root
  // gives an empty list.
  if (folder.size() < 3) return out;
  out.push_back(folder.substr(0, 3));
  for (size_t at = folder.find('\\', 3); at != std::string::npos; at = folder.find('\\', at + 1))
    out.push_back(folder.substr(0, at));
  if (folder.size() > 3) out.push_back(folder);
  return out;
}

std::string LastName(const std::string& path) {
  // A root has no name after its separator, so it is shown whole.
  if (path.size() <= 3) return path;
  return path.substr(FileNameOffset(path));
}

// Makes the drop list of `combo` as wide as its longest entry, so that no
// file type is cut off in it.
void FitDropWidth(HWND combo) {
  const HDC dc = GetDC(combo);
  // A new device context has the default font, so the combo box's own font is selected for the
  // widths to be right. The old one goes back before the context is released.
  const HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(SendMessageA(combo, WM_GETFONT, 0, 0)));
  int widest = 0;
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, i, 0);
    if (length <= 0) continue;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    SIZE extent{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(length), &extent);
    widest = std::max<int>(widest, extent.cx);
  }
  SelectObject(dc, old);
  ReleaseDC(combo, dc);
  // The list's frame and text margins, and the scroll bar it may show.
  SendMessageA(combo, CB_SETDROPPEDWIDTH, widest + 8 + GetSystemMetrics(SM_CXVSCROLL), 0);
}

// Answers a CDM_ text request: the size the text needs, copied only when
// the buffer holds it.
LRESULT CopyAnswer(const std::string& text, WPARAM size, LPARAM buffer) {
  // The size includes the terminating zero and is returned whether or not anything was copied, so
  // a caller can ask first and then allocate. For "C:\a" it is 5; a buffer of 4 is left untouched.
  const size_t needed = text.size() + 1;
  if (buffer && size >= needed) std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), needed);
  return static_cast<LRESULT>(needed);
}

}  // namespace

// Runs once, on WM_INITDIALOG. The order matters: the filters and the typed pattern must be set
// before Navigate makes the first listing, and the toolbar and child must exist before it. The
// child is notified last, when the controls are filled.
void FileDialog::Init() {
  SetWindowTextA(dialog_, ofn_.lpstrTitle ? ofn_.lpstrTitle : (save_ ? "Save As" : "Open"));
  // Slot 0 is kept for the custom filter even when there is none, so that nFilterIndex, which
  // counts the ordinary filters from 1, can be used as an index directly.
  filters_.assign(1, FilterEntry{});
  if (ofn_.lpstrCustomFilter && *ofn_.lpstrCustomFilter) {
    filters_[0].description = ofn_.lpstrCustomFilter;
    // The pattern lies right behind the zero that ends the description.
    filters_[0].patterns = ofn_.lpstrCustomFilter + filters_[0].description.size() + 1;
  }
  for (FilterEntry& entry : ParseFilters(ofn_.lpstrFilter)) filters_.push_back(std::move(entry));
  filter_ = ofn_.nFilterIndex;
  // With two ordinary filters, filters_ has 3 entries: an index of 5 becomes 1, and so does 0 when
  // there is no custom pattern. With no ordinary filters, 1 is out of range too and becomes 0, for
  // which CurrentPatterns answers "*.*" if the slot is empty.
  if (filter_ >= filters_.size() || (filter_ == 0 && filters_[0].patterns.empty())) filter_ = 1;
  if (filter_ >= filters_.size()) filter_ = 0;
  default_ext_ = ofn_.lpstrDefExt ? ofn_.lpstrDefExt : "";

  // The initial folder: the one named with the initial file, else the
  // record's, else the current directory.
  std::string name = ofn_.lpstrFile;
  std::string folder;
  // "C:\a\x.txt" opens "C:\a" with "x.txt" in the field. If that folder does not exist, the name
  // keeps its whole path and the next choice of folder is tried.
  if (const size_t cut = FileNameOffset(name); cut > 0 && IsFolder(FolderForm(name.substr(0, cut)))) {
    folder = FolderForm(name.substr(0, cut));
    name = name.substr(cut);
  }
  if (folder.empty() && ofn_.lpstrInitialDir && IsFolder(FolderForm(ofn_.lpstrInitialDir)))
    folder = FolderForm(ofn_.lpstrInitialDir);
  if (folder.empty()) folder = CurrentWindowsDirectory();
  // An initial name such as "*.txt" acts like a typed pattern and takes precedence over the chosen
  // filter in the first listing.
  if (HasWildcard(name)) typed_pattern_ = name;
  SetDlgItemTextA(dialog_, edt1, name.c_str());

  if (HWND box = GetDlgItem(dialog_, chx1)) {
    if (ofn_.Flags & OFN_HIDEREADONLY) ShowWindow(box, SW_HIDE);
    // The box follows the flag even when it is hidden; FillResult then ignores the box and leaves
    // the flag alone.
    CheckDlgButton(dialog_, chx1, (ofn_.Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);
  }
  if (HWND help = GetDlgItem(dialog_, pshHelp); help && !(ofn_.Flags & OFN_SHOWHELP)) ShowWindow(help, SW_HIDE);
  FillFilters();
  if (Explorer()) InitExplorer();
  Navigate(folder);
  // The name field takes the keyboard with its text selected, so a typed
  // name replaces the one offered.
  if (Explorer()) SendMessageA(dialog_, WM_NEXTDLGCTL, static_cast<WPARAM>(GetDlgItem(dialog_, edt1)), TRUE);
  // Navigate sends no folder change while the dialog is not yet visible, so the child hears of the
  // first folder here, after CDN_INITDONE.
  if (child_) {
    Notify(CDN_INITDONE);
    Notify(CDN_FOLDERCHANGE);
  }
}

std::string FileDialog::CurrentPatterns() const {
  // A typed pattern wins until another file type is chosen. A filter without a pattern lists
  // everything.
  if (!typed_pattern_.empty()) return typed_pattern_;
  if (filter_ < filters_.size() && !filters_[filter_].patterns.empty()) return filters_[filter_].patterns;
  return "*.*";
}

void FileDialog::FillFilters() {
  const HWND combo = GetDlgItem(dialog_, cmb1);
  if (!combo) return;
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (size_t i = 0; i < filters_.size(); ++i) {
    if (i == 0 && filters_[0].patterns.empty()) continue;
    const LRESULT at = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(filters_[i].description.c_str()));
    // Positions in the list and in filters_ can differ: without a custom filter, list entry 0 is
    // filter 1. The item data keeps the index into filters_, which OnCommand reads back.
    SendMessageA(combo, CB_SETITEMDATA, at, static_cast<LPARAM>(i));
    if (i == filter_) SendMessageA(combo, CB_SETCURSEL, at, 0);
  }
  FitDropWidth(combo);
}

// Fills the controls that show where the dialog is. The old style also lists the subfolders, which
// come from entries_, so the listing must be up to date when this is called.
void FileDialog::FillLocations() {
  const std::vector<std::string> ancestors = Ancestors(folder_);
  if (!Explorer()) {
    SetDlgItemTextA(dialog_, stc1, folder_.c_str());
    folder_targets_.clear();
    if (HWND list = GetDlgItem(dialog_, lst2)) {
      SendMessageA(list, LB_RESETCONTENT, 0, 0);
      for (const std::string& up : ancestors) {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LastName(up).c_str()));
        folder_targets_.push_back(up);
      }
      for (const FolderEntry& entry : entries_) {
        if (!entry.folder) continue;
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.name.c_str()));
        // A root already ends in a separator and gets no second one: "C:\" and "a" give "C:\a".
        // Entry n of lst2 stands for folder_targets_[n], so text and target are added in pairs.
        folder_targets_.push_back(folder_ + (folder_.back() == '\\' ? "" : "\\") + entry.name);
      }
      // The last of the ancestors is the folder shown, so that entry is selected; the subfolders
      // follow it.
      SendMessageA(list, LB_SETCURSEL, ancestors.empty() ? 0 : ancestors.size() - 1, 0);
    }
  }
  const HWND combo = GetDlgItem(dialog_, cmb2);
  if (!combo) return;
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  // The same pairing as in the folder list: entry n of the combo box stands for
  // location_targets_[n], and OnCommand looks it up by the selected index.
  location_targets_.clear();
  char drives[128] = {};
  const DWORD length = GetLogicalDriveStringsA(sizeof drives, drives);
  int current = 0;
  // The drives come as strings one after the other, ended by an empty one. A length that reaches
  // the buffer's size means the strings did not fit, and then none are read.
  for (const char* root = drives; length < sizeof drives && *root; root += std::strlen(root) + 1) {
    const bool this_drive = !folder_.empty() && std::toupper(static_cast<unsigned char>(root[0])) == folder_[0];
    if (Explorer() && this_drive) {
      // The look-in list shows the way down to the folder under its drive.
      // Each entry keeps its depth, which indents it in the open list.
      for (size_t depth = 0; depth < ancestors.size(); ++depth) {
        const LRESULT at =
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LastName(ancestors[depth]).c_str()));
        SendMessageA(combo, CB_SETITEMDATA, at, static_cast<LPARAM>(depth));
        location_targets_.push_back(ancestors[depth]);
      }
      // The folder itself was added last. With "A:\" listed first and "C:\a\b" shown, the entries
      // are "A:\", "C:\", "a" and "b", and the index is 3.
      current = static_cast<int>(location_targets_.size()) - 1;
      continue;
    }
    std::string text = root;
    if (!Explorer()) text = std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(root[0])))) + ":";
    if (this_drive) current = static_cast<int>(location_targets_.size());
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    location_targets_.push_back(root);
  }
  SendMessageA(combo, CB_SETCURSEL, current, 0);
}

// Lists the folder again with the pattern in force and refills the file list. Entry numbers passed
// to SelectEntry and ActivateEntry index entries_, so a refresh gives them new meanings.
void FileDialog::Refresh() {
  entries_ = ListFolder(folder_, CurrentPatterns(), (ofn_.Flags & OFN_FORCESHOWHIDDEN) != 0);
  if (!Explorer()) {
    if (HWND list = GetDlgItem(dialog_, lst1)) {
      // Drawing is off while the list is refilled, to avoid flicker. Turning it on again does not
      // repaint by itself, hence the InvalidateRect.
      SendMessageA(list, WM_SETREDRAW, FALSE, 0);
      SendMessageA(list, LB_RESETCONTENT, 0, 0);
      for (const FolderEntry& entry : entries_) {
        if (!entry.folder) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.name.c_str()));
      }
      SendMessageA(list, WM_SETREDRAW, TRUE, 0);
      InvalidateRect(list, nullptr, TRUE);
    }
    // The old-style folder list shows subfolders out of entries_ and so follows each refresh. The
    // explorer look-in list depends on folder_ alone, and Navigate refills it.
    FillLocations();
    return;
  }
  // The list view is control 1 inside the dialog's control 0. If either is missing, entries_ is
  // still updated and nothing is shown.
  const HWND view = GetDlgItem(GetDlgItem(dialog_, 0), 1);
  if (!view) return;
  SendMessageA(view, LVM_DELETEALLITEMS, 0, 0);
  for (size_t i = 0; i < entries_.size(); ++i) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = static_cast<int>(i);
    item.pszText = entries_[i].name.data();
    item.lParam = static_cast<LPARAM>(i);
    SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
}

bool FileDialog::Navigate(const std::string& folder) {
  // Callers pass elements of folder_targets_ and location_targets_, which are cleared further down
  // when the lists are refilled. `folder` must not be used after this copy is made.
  const std::string target = FolderForm(folder);
  // A folder that cannot be opened changes nothing: the listing, folder_ and the current directory
  // stay as they were.
  if (target.empty() || !IsFolder(target)) return false;
  // This has to be worked out before folder_ is overwritten. Opening the same folder again still
  // refreshes the listing, but the hook is not told of a change.
  const bool changed = target != folder_;
  folder_ = target;
  SetCurrentDirectoryA(folder_.c_str());
  Refresh();
  if (Explorer()) {
    FillLocations();
    // A drive's root has no folder above it.
    if (toolbar_) SendMessageA(toolbar_, TB_ENABLEBUTTON, kCmdUpOneLevel, folder_.size() > 3);
  }
  if (changed && child_ && dialog_ && IsWindowVisible(dialog_)) Notify(CDN_FOLDERCHANGE);
  return true;
}

void FileDialog::SelectEntry(size_t entry) {
  if (entry >= entries_.size()) return;
  // Selecting a folder leaves the name field as it is, so a name typed for saving survives
  // browsing. The hook is told in both cases.
  if (!entries_[entry].folder) SetDlgItemTextA(dialog_, edt1, entries_[entry].name.c_str());
  if (child_) Notify(CDN_SELCHANGE);
}

void FileDialog::ActivateEntry(size_t entry) {
  if (entry >= entries_.size()) return;
  if (entries_[entry].folder) {
    // The path is built as a new string before the call, since Navigate replaces entries_.
    Navigate(folder_ + (folder_.back() == '\\' ? "" : "\\") + entries_[entry].name);
    return;
  }
  // A file takes the same way as a typed name, through the field and OnOK, and so passes all the
  // checks there.
  SetDlgItemTextA(dialog_, edt1, entries_[entry].name.c_str());
  OnOK();
}

void FileDialog::NewFolder() {
  const std::string base = folder_ + (folder_.back() == '\\' ? "" : "\\") + "New Folder";
  std::string name = base;
  // The names tried are "New Folder", "New Folder (2)" and so on up to "(999)". If all are taken,
  // CreateDirectoryA fails on the last one and nothing happens.
  for (int n = 2; GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES && n < 1000; ++n)
    name = base + " (" + std::to_string(n) + ")";
  if (CreateDirectoryA(name.c_str(), nullptr)) Refresh();
}

void FileDialog::OnCommand(int id, int code) {
  switch (id) {
    case IDOK:
      OnOK();
      return;
    case IDCANCEL:
      EndDialog(dialog_, FALSE);
      return;
    case pshHelp: {
      // Help goes to one receiver: the child as a notification if there is one, else the hook,
      // else the owner window. The latter two get the registered message with the dialog and the
      // record.
      if (child_) {
        Notify(CDN_HELP);
        return;
      }
      const UINT help = RegisterWindowMessageA(HELPMSGSTRINGA);
      if (Hooked())
        CallHook(dialog_, help, static_cast<WPARAM>(dialog_), reinterpret_cast<LPARAM>(&ofn_));
      else if (ofn_.hwndOwner)
        SendMessageA(ofn_.hwndOwner, help, static_cast<WPARAM>(dialog_), reinterpret_cast<LPARAM>(&ofn_));
      return;
    }
    case lst1: {
      const LRESULT index = SendDlgItemMessageA(dialog_, lst1, LB_GETCURSEL, 0, 0);
      // LB_GETCURSEL answers -1 when nothing is selected, and there is then no text to fetch.
      if (index < 0) return;
      if (code == LBN_SELCHANGE) {
        std::string text(static_cast<size_t>(SendDlgItemMessageA(dialog_, lst1, LB_GETTEXTLEN, index, 0)) + 1, '\0');
        SendDlgItemMessageA(dialog_, lst1, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        SetDlgItemTextA(dialog_, edt1, text.c_str());
        // The hook learns the entry's index in the low word of lParam and the kind of change in
        // the high word. Without a hook the call does nothing.
        CallHook(dialog_, RegisterWindowMessageA(LBSELCHSTRINGA), lst1, static_cast<LPARAM>(MAKELONG(index, CD_LBSELCHANGE)));
      } else if (code == LBN_DBLCLK) {
        // OnOK reads the name from edt1, which the selection change above has filled.
        OnOK();
      }
      return;
    }
    case lst2:
      if (code == LBN_DBLCLK) {
        const LRESULT index = SendDlgItemMessageA(dialog_, lst2, LB_GETCURSEL, 0, 0);
        if (index >= 0 && static_cast<size_t>(index) < folder_targets_.size()) Navigate(folder_targets_[index]);
      }
      return;
    case cmb1:
      if (code == CBN_SELCHANGE) {
        const LRESULT index = SendDlgItemMessageA(dialog_, cmb1, CB_GETCURSEL, 0, 0);
        if (index < 0) return;
        filter_ = static_cast<DWORD>(SendDlgItemMessageA(dialog_, cmb1, CB_GETITEMDATA, index, 0));
        // CurrentPatterns prefers a typed pattern, so without this the newly chosen type would
        // have no effect on the listing.
        typed_pattern_.clear();
        Refresh();
        if (child_) Notify(CDN_TYPECHANGE);
      }
      return;
    case cmb2:
      if (code == CBN_SELCHANGE) {
        // If the chosen place cannot be opened, such as a drive without a disk, the list is filled
        // again, which puts the selection back on the folder shown.
        const LRESULT index = SendDlgItemMessageA(dialog_, cmb2, CB_GETCURSEL, 0, 0);
        if (index >= 0 && static_cast<size_t>(index) < location_targets_.size() &&
            !Navigate(location_targets_[index]))
          FillLocations();
      }
      return;
    case kCmdUpOneLevel:
      // For "C:\a\b" the name starts at 5, which leaves "C:\a\", and Navigate drops the last
      // separator. The lower limit of 3 keeps the root whole, and at a root nothing is done.
      if (folder_.size() > 3) Navigate(folder_.substr(0, std::max<size_t>(FileNameOffset(folder_), 3)));
      return;
    case kCmdNewFolder:
      NewFolder();
      return;
    default:
      return;
  }
}

// Answers the requests that an explorer-style hook sends to the frame. False means the message is
// not one of them, and the default handling goes on.
bool FileDialog::OnFolderRequest(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) {
  LRESULT answer = 0;
  switch (message) {
    case CDM_GETSPEC:
      answer = CopyAnswer(TypedText(), wParam, lParam);
      break;
    case CDM_GETFILEPATH: {
      const std::string typed = TypedText();
      const bool absolute = typed.size() >= 2 && (typed[1] == ':' || typed[0] == '\\' || typed[0] == '/');
      answer = CopyAnswer(FullWindowsPath(absolute ? typed : folder_ + "\\" + typed), wParam, lParam);
      break;
    }
    case CDM_GETFOLDERPATH:
      answer = CopyAnswer(folder_, wParam, lParam);
      break;
    case CDM_GETFOLDERIDLIST: {
      LPITEMIDLIST list = ILCreateFromPathA(folder_.c_str());
      if (!list) {
        answer = -1;
        break;
      }
      const UINT size = ILGetSize(list);
      // The size is reported even when the buffer is missing or too small, as with the texts. The
      // list is copied out before it is freed, so the caller owns only its own buffer.
      if (lParam && wParam >= size) std::memcpy(reinterpret_cast<void*>(lParam), list, size);
      ILFree(list);
      answer = static_cast<LRESULT>(size);
      break;
    }
    case CDM_SETCONTROLTEXT:
      SetDlgItemTextA(dialog_, static_cast<int>(wParam), reinterpret_cast<LPCSTR>(lParam));
      break;
    case CDM_HIDECONTROL:
      if (HWND control = GetDlgItem(dialog_, static_cast<int>(wParam))) ShowWindow(control, SW_HIDE);
      break;
    case CDM_SETDEFEXT:
      // The text is copied into default_ext_, so the caller's string need not outlive the request.
      // Null removes the default extension, and the next OK uses the new value.
      default_ext_ = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      break;
    default:
      return false;
  }
  // A dialog procedure's return value only says that the message was handled; the sender receives
  // what is stored here.
  SetWindowLongPtrA(dialog_, DWLP_MSGRESULT, answer);
  *result = TRUE;
  return true;
}

bool FileDialog::HandleFrame(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) {
  // These numbers are requests only in the explorer style, so an old-style dialog passes them on
  // to the switch.
  if (Explorer() && message >= CDM_FIRST && message <= CDM_LAST) return OnFolderRequest(message, wParam, lParam, result);
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      *result = TRUE;
      return true;
    case WM_NOTIFY:
      // The tooltip's text goes back inside the notification itself, so *result is left at FALSE.
      return OnToolTip(reinterpret_cast<NMHDR*>(lParam));
    case WM_DRAWITEM:
      if (!Explorer() || !DrawLocation(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return false;
      *result = TRUE;
      return true;
    case kViewSelect:
      SelectEntry(wParam);
      return true;
    case kViewActivate:
      ActivateEntry(wParam);
      return true;
    default:
      return false;
  }
}

LRESULT FileDialog::Notify(UINT code, LPSTR file) {
  if (!child_) return 0;
  OFNOTIFYA notify{};
  notify.hdr.hwndFrom = dialog_;
  notify.hdr.idFrom = 0;
  notify.hdr.code = code;
  notify.lpOFN = &ofn_;
  notify.pszFile = file;
  // The child keeps its last stored answer. Without the reset, an earlier refusal could be read as
  // the answer to this notification.
  SetWindowLongPtrA(child_, DWLP_MSGRESULT, 0);
  const LRESULT sent = SendMessageA(child_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
  const LONG_PTR stored = GetWindowLongPtrA(child_, DWLP_MSGRESULT);
  // The hook may store its answer in the child's message result or give it as the return value. A
  // stored non-zero answer wins; Accept takes any non-zero one as a refusal.
  return stored ? stored : sent;
}

std::string FileDialog::TypedText() const {
  const HWND edit = GetDlgItem(dialog_, edt1);
  if (!edit) return {};
  std::string text(static_cast<size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(edit, text.data(), static_cast<int>(text.size()))));
  // Only spaces at the ends are dropped: "  a b.txt " gives "a b.txt". Text made of spaces alone
  // counts as empty, which OnOK ignores.
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace platform::user::commdlg
