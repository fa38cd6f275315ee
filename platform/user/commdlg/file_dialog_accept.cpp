// OK in the file dialog: the typed text opens a folder, becomes the listing's
// pattern, or is checked against the record's flags and returned.
#include "file_dialog.h"

#include "commdlg_error.h"

#include <platform/files.h>

#include "../../internal/host_path.h"
#include "../../kernel/wildcard.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace platform::user::commdlg {
namespace {

// Warn puts the path in place of the first "%s" by plain text replacement, so percent signs in a
// path do no harm. Each message needs that marker: without it, find gives npos and replace throws.
constexpr char kInvalidName[] = "%s\nThe file name is not valid.";
constexpr char kNoPath[] = "%s\nThis path does not exist.\nCheck the path and try again.";
constexpr char kNoFile[] = "%s\nFile not found.\nCheck the file name and try again.";
constexpr char kCreate[] = "%s\nThis file does not exist.\nDo you want to create it?";
constexpr char kReplace[] = "%s already exists.\nDo you want to replace it?";
constexpr char kReadOnly[] = "%s\nThis file is read-only.\nTry again with a different file name.";
constexpr char kCannotCreate[] = "%s\nCannot create the file.\nCheck the path and file name and try again.";

// A drive letter or a leading separator is enough, so "c:name" and "\name" both count and are not
// joined to the folder shown.
bool Absolute(const std::string& text) {
  return (text.size() >= 2 && text[1] == ':') || (!text.empty() && (text[0] == '\\' || text[0] == '/'));
}

DWORD Attributes(const std::string& path) { return GetFileAttributesA(path.c_str()); }

bool IsFolder(const std::string& path) {
  const DWORD attributes = Attributes(path);
  // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would pass
  // as a folder.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The extension's offset in `path` (after the name's last dot), or npos.
size_t ExtensionAt(const std::string& path) {
  // A dot before the name belongs to a folder: in "C:\a.b\file" the dot is at 4 and the name at 7,
  // so there is no extension. "C:\a.b\x.txt" gives 9. A name that ends in a dot gives the path's
  // length, not npos, and so gets no default extension.
  const size_t name = FileNameOffset(path);
  const size_t dot = path.rfind('.');
  return dot == std::string::npos || dot < name ? std::string::npos : dot + 1;
}

}  // namespace

int FileDialog::Warn(const char* format, const std::string& path, UINT type) const {
  std::string text = format;
  text.replace(text.find("%s"), 2, path);
  // One character more than the title's length leaves room for the terminating zero; the second
  // resize cuts the string to what was really copied.
  std::string caption(static_cast<size_t>(GetWindowTextLengthA(dialog_)) + 1, '\0');
  caption.resize(static_cast<size_t>(GetWindowTextA(dialog_, caption.data(), static_cast<int>(caption.size()))));
  return MessageBoxA(dialog_, text.c_str(), caption.c_str(), type);
}

// The text is tried as a pattern first, then as a folder, and last as a file name. Empty text does
// nothing and the dialog stays open.
void FileDialog::OnOK() {
  const std::string typed = TypedText();
  if (typed.empty()) return;
  const std::string full = FullWindowsPath(Absolute(typed) ? typed : folder_ + "\\" + typed);
  if (full.empty()) {
    Warn(kInvalidName, typed, MB_OK | MB_ICONWARNING);
    return;
  }
  const size_t name_at = FileNameOffset(full);
  const std::string name = full.substr(name_at);
  if (HasWildcard(name)) {
    // A pattern: its folder opens, and the listing follows the pattern.
    if (name_at > 0 && !Navigate(full.substr(0, name_at))) {
      Warn(kNoPath, full.substr(0, name_at), MB_OK | MB_ICONWARNING);
      return;
    }
    // The pattern is stored after the move has succeeded, so a bad path leaves the old one in
    // force. Navigate has listed the folder with the old pattern, hence the second Refresh.
    typed_pattern_ = name;
    Refresh();
    SetDlgItemTextA(dialog_, edt1, name.c_str());
    return;
  }
  // The name is empty when the path ends in a separator, as "C:\" does. After the move the field
  // shows the typed pattern or nothing, so that the next OK does not open the same folder again.
  if (name.empty() || IsFolder(full)) {
    if (Navigate(full))
      SetDlgItemTextA(dialog_, edt1, typed_pattern_.c_str());
    else
      Warn(kNoPath, full, MB_OK | MB_ICONWARNING);
    return;
  }
  if (Accept(full)) EndDialog(dialog_, TRUE);
}

// Returns true when the dialog may close with TRUE. On false it stays open for another try, except
// when the buffer is too small. With "txt" as default extension, "C:\a\notes" is saved as
// "C:\a\notes.txt", but opened as it stands if that path exists.
bool FileDialog::Accept(const std::string& typed_path) {
  std::string path = typed_path;
  // The default extension goes onto a name without one; an open dialog
  // first takes an existing file of that very name.
  if (ExtensionAt(path) == std::string::npos && !default_ext_.empty() &&
      (save_ || Attributes(path) == INVALID_FILE_ATTRIBUTES))
    path += "." + default_ext_;
  const size_t name_at = FileNameOffset(path);
  const std::string name = path.substr(name_at);
  // OFN_NOVALIDATE skips just this test of the characters; the path and file checks below still
  // apply. The cast matters where char is signed: bytes from 0x80 up would be negative and count
  // as control characters.
  if (!(ofn_.Flags & OFN_NOVALIDATE) &&
      (name.find_first_of("<>|\"") != std::string::npos ||
       std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))) {
    Warn(kInvalidName, name, MB_OK | MB_ICONWARNING);
    return false;
  }
  const std::string folder = path.substr(0, name_at);
  // OFN_FILEMUSTEXIST includes the folder check, so a missing folder is reported as a bad path and
  // not as a missing file.
  if ((ofn_.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsFolder(folder)) {
    Warn(kNoPath, path, MB_OK | MB_ICONWARNING);
    return false;
  }
  const DWORD attributes = Attributes(path);
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  if (!exists && (ofn_.Flags & OFN_FILEMUSTEXIST)) {
    Warn(kNoFile, path, MB_OK | MB_ICONWARNING);
    return false;
  }
  if (exists && (ofn_.Flags & OFN_NOREADONLYRETURN) && (attributes & FILE_ATTRIBUTE_READONLY)) {
    Warn(kReadOnly, path, MB_OK | MB_ICONWARNING);
    return false;
  }
  // The record is filled before the hook is asked, because the hook reads the chosen name from it.
  // If the hook or the user then refuses, the fields stay written until the next OK replaces them.
  if (!FillResult(path)) {
    // Another try would not enlarge the caller's buffer, so the dialog ends here; Run returns
    // FALSE and the error set by FillResult remains.
    EndDialog(dialog_, FALSE);
    return false;
  }
  // The hook may refuse the name: CDN_FILEOK, then "commdlg_FileNameOK".
  if (child_ && Notify(CDN_FILEOK)) return false;
  if (Hooked() && CallHook(child_ ? child_ : dialog_, RegisterWindowMessageA(FILEOKSTRINGA), 0,
                           reinterpret_cast<LPARAM>(&ofn_)))
    return false;
  // The prompts and the trial creation come last, so they are spent only on a name that the hook
  // has let through.
  return Confirm(path, exists);
}

bool FileDialog::Confirm(const std::string& path, bool exists) {
  if (exists && save_ && (ofn_.Flags & OFN_OVERWRITEPROMPT) &&
      Warn(kReplace, path, MB_YESNO | MB_ICONWARNING) != IDYES)
    return false;
  if (exists) return true;
  if ((ofn_.Flags & OFN_CREATEPROMPT) && Warn(kCreate, path, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  // A name to be created is tried once: made new, then removed again.
  if ((save_ || (ofn_.Flags & OFN_CREATEPROMPT)) && !(ofn_.Flags & OFN_NOTESTFILECREATE)) {
    // CREATE_NEW fails if the name has come into being since the check, so an existing file is
    // neither emptied here nor deleted below.
    const HANDLE probe = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, 0);
    if (probe == INVALID_HANDLE_VALUE) {
      Warn(kCannotCreate, path, MB_OK | MB_ICONWARNING);
      return false;
    }
    CloseHandle(probe);
    DeleteFileA(path.c_str());
  }
  return true;
}

bool FileDialog::FillResult(const std::string& path) {
  // The terminating zero counts: a path of 259 characters needs a buffer of 260.
  const size_t needed = path.size() + 1;
  if (needed > ofn_.nMaxFile) {
    // The size the name needs goes into the buffer's first two bytes.
    SetExtendedError(FNERR_BUFFERTOOSMALL);
    // The size is limited to 65535 to fit the two bytes, low byte first. A need of 300 (0x012C) is
    // stored as 0x2C, 0x01.
    const WORD size = static_cast<WORD>(std::min<size_t>(needed, 0xFFFF));
    ofn_.lpstrFile[0] = static_cast<char>(size & 0xFF);
    if (ofn_.nMaxFile >= 2) ofn_.lpstrFile[1] = static_cast<char>(size >> 8);
    return false;
  }
  std::memcpy(ofn_.lpstrFile, path.c_str(), needed);
  const size_t name_at = FileNameOffset(path);
  const size_t extension_at = ExtensionAt(path);
  // For "C:\a\x.txt" the name starts at 5 and the extension at 7. A path without an extension
  // gives its own length, where the terminating zero stands.
  ofn_.nFileOffset = static_cast<WORD>(name_at);
  ofn_.nFileExtension = static_cast<WORD>(extension_at == std::string::npos ? path.size() : extension_at);
  if (ofn_.lpstrFileTitle && ofn_.nMaxFileTitle > 0) {
    // Unlike the full path, a title that is too long is cut to the room there is, without an
    // error.
    const size_t length = std::min<size_t>(path.size() - name_at, ofn_.nMaxFileTitle - 1);
    std::memcpy(ofn_.lpstrFileTitle, path.c_str() + name_at, length);
    ofn_.lpstrFileTitle[length] = '\0';
  }
  ofn_.nFilterIndex = filter_;
  if (!typed_pattern_.empty() && ofn_.lpstrCustomFilter && ofn_.nMaxCustFilter > 0) {
    // The custom filter keeps its description and takes the typed pattern.
    const size_t description = std::strlen(ofn_.lpstrCustomFilter) + 1;
    // The 2 stands for the pattern's own zero and the one that ends the list. With the description
    // "My" (3 bytes with its zero) and the pattern "*.c", 8 bytes are needed. If they do not fit,
    // the buffer keeps its old pattern.
    if (description + typed_pattern_.size() + 2 <= ofn_.nMaxCustFilter) {
      std::memcpy(ofn_.lpstrCustomFilter + description, typed_pattern_.c_str(), typed_pattern_.size() + 1);
      ofn_.lpstrCustomFilter[description + typed_pattern_.size() + 1] = '\0';
    }
  }
  // A hidden box leaves the caller's OFN_READONLY as it was. The box's own style bit is read, so
  // the answer does not depend on whether the dialog itself is visible.
  if (HWND box = GetDlgItem(dialog_, chx1); box && (GetWindowLongA(box, GWL_STYLE) & WS_VISIBLE)) {
    if (IsDlgButtonChecked(dialog_, chx1) == BST_CHECKED)
      ofn_.Flags |= OFN_READONLY;
    else
      ofn_.Flags &= ~static_cast<DWORD>(OFN_READONLY);
  }
  // The comparison ignores case, so "a.TXT" with the default "txt" does not differ. Without a
  // default extension the flag is cleared.
  const bool different = !default_ext_.empty() && (extension_at == std::string::npos ||
                                                   strcasecmp(path.c_str() + extension_at, default_ext_.c_str()) != 0);
  if (different)
    ofn_.Flags |= OFN_EXTENSIONDIFFERENT;
  else
    ofn_.Flags &= ~static_cast<DWORD>(OFN_EXTENSIONDIFFERENT);
  return true;
}

}  // namespace platform::user::commdlg
