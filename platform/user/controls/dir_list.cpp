// Folder listings for list boxes and combo boxes: LB_DIR's entries and the
// DlgDirList and DlgDirSelect functions of dialogs.
#include "dir_list.h"

#include <platform/core.h>
#include <platform/files.h>
#include <platform/paths.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace platform::user::controls {

namespace {

// Fills a list with files, bracketed folders and drive letters, and turns a picked entry back into
// a path. The dialog functions share DirList and DirSelect, with a message table choosing list box
// or combo box. DirList first makes the requested folder current, then sends only the file pattern
// to the list. ListDirectory writes folders as "[name]" and drives as "[-c-]", and DirSelect
// parses those same forms, so the two must change together.
constexpr DWORD kChosenAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// Folders are refused here because ListDirectory adds them in a separate pass. A read-only, hidden
// file with only DDL_HIDDEN asked for is refused, since read-only remains unasked; with
// DDL_EXCLUSIVE added it is accepted, as one matching attribute is enough.
bool Wanted(const WIN32_FIND_DATAA& entry, UINT attributes) {
  const DWORD has = entry.dwFileAttributes;
  if (has & FILE_ATTRIBUTE_DIRECTORY) return false;
  if (attributes & DDL_EXCLUSIVE) {
    const DWORD asked = attributes & (kChosenAttributes | FILE_ATTRIBUTE_ARCHIVE);
    return (has & asked) != 0;
  }
  // Every attribute beyond the plain ones must have been asked for.
  return (has & kChosenAttributes & ~static_cast<DWORD>(attributes)) == 0;
}

// The folder part of a spec, with its separator ("C:\\dir\\", "C:", "").
std::string FolderOf(std::string_view spec) {
  // The separator stays in the result, so a pattern can be appended directly and the file part
  // starts at the folder's length. The colon counts too: "C:*.txt" gives "C:".
  const size_t cut = spec.find_last_of("\\/:");
  return cut == std::string_view::npos ? std::string() : std::string(spec.substr(0, cut + 1));
}

// Remembers the outcome of a run of adds. A negative answer stops the run and takes precedence
// over earlier indexes; if nothing was added, the result stays LB_ERR.
class Adder {
 public:
  Adder(HWND list, UINT message) : list_(list), message_(message) {}
  bool Add(const std::string& text) {
    const LRESULT at = SendMessageA(list_, message_, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (at < 0) {
      failed_ = at;
      return false;
    }
    last_ = at;
    return true;
  }
  LRESULT result() const { return failed_ ? failed_ : last_; }

 private:
  HWND list_;
  UINT message_;
  LRESULT last_ = LB_ERR;
  LRESULT failed_ = 0;
};

// Visits every entry matching `pattern`; false when the visitor stops.
template <class Visit>
bool ForEachEntry(const std::string& pattern, Visit visit) {
  WIN32_FIND_DATAA entry{};
  const HANDLE find = FindFirstFileA(pattern.c_str(), &entry);
  // Finding no match is not a stop, so the caller still goes on to folders and drives.
  if (find == INVALID_HANDLE_VALUE) return true;
  bool going = true;
  // FindFirstFileA has already filled the first entry, so it is visited before asking for the
  // next.
  do going = visit(entry);
  while (going && FindNextFileA(find, &entry));
  FindClose(find);
  return going;
}

}  // namespace

LRESULT ListDirectory(HWND list, UINT add_message, UINT attributes, const char* spec) {
  if (!spec) return LB_ERR;
  const std::string pattern = *spec ? spec : "*.*";
  Adder adder(list, add_message);
  // An exclusive request naming no file attribute, such as drives only, skips the file search,
  // because Wanted would refuse every entry.
  const bool files = !(attributes & DDL_EXCLUSIVE) || (attributes & (kChosenAttributes | DDL_ARCHIVE));
  // An unwanted entry returns true to keep the search going; only a failed add ends it, and then
  // the later passes are skipped as well.
  bool going = !files || ForEachEntry(pattern, [&](const WIN32_FIND_DATAA& entry) {
    return !Wanted(entry, attributes) || adder.Add(entry.cFileName);
  });
  if (going && (attributes & DDL_DIRECTORY)) {
    // Every subfolder is listed, whatever the file pattern.
    going = ForEachEntry(FolderOf(pattern) + "*", [&](const WIN32_FIND_DATAA& entry) {
      if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || std::strcmp(entry.cFileName, ".") == 0) return true;
      // Hidden folders need DDL_HIDDEN, except "..", which stays listed as the way up.
      if ((entry.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) && !(attributes & DDL_HIDDEN) &&
          std::strcmp(entry.cFileName, "..") != 0)
        return true;
      return adder.Add("[" + std::string(entry.cFileName) + "]");
    });
  }
  if (going && (attributes & DDL_DRIVES)) {
    const DWORD drives = GetLogicalDrives();
    // Bit 0 is drive a, so a mask of 4 adds just "[-c-]".
    for (int d = 0; d < 26 && going; ++d)
      if (drives & (1u << d)) going = adder.Add(std::string("[-") + static_cast<char>('a' + d) + "-]");
  }
  return adder.result();
}

namespace {

// The messages of the list a dialog function works on.
struct ListMessages {
  UINT reset, dir, cursel, textlen, text;
};
// The values follow the field order of ListMessages; a swapped pair would still compile.
constexpr ListMessages kListBox{LB_RESETCONTENT, LB_DIR, LB_GETCURSEL, LB_GETTEXTLEN, LB_GETTEXT};
constexpr ListMessages kComboBox{CB_RESETCONTENT, CB_DIR, CB_GETCURSEL, CB_GETLBTEXTLEN, CB_GETLBTEXT};

int DirList(HWND dlg, LPSTR path_spec, int list_id, int static_id, UINT type, const ListMessages& m) {
  std::string spec = path_spec && *path_spec ? path_spec : "*.*";
  std::string folder, file;
  const DWORD found = GetFileAttributesA(spec.c_str());
  // A spec that names an existing folder, such as "C:\dir", lists that folder's contents instead
  // of being split into "C:\" and the pattern "dir".
  const bool wild = spec.find_first_of("*?") != std::string::npos;
  if (!wild && found != INVALID_FILE_ATTRIBUTES && (found & FILE_ATTRIBUTE_DIRECTORY)) {
    folder = spec;
    file = "*.*";
  } else {
    folder = FolderOf(spec);
    file = spec.substr(folder.size());
    if (file.empty()) file = "*.*";
  }
  // This must come before the list is filled, because the pattern sent there has no folder and is
  // searched in the current directory. On failure the buffer, list and label are still untouched.
  if (!folder.empty() && !SetCurrentDirectoryA(folder.c_str())) return 0;
  // The caller's buffer gets the file part back, cut to what it held.
  if (path_spec) {
    // The old text length is the only known capacity: "C:\dir\*.txt" becomes "*.txt", while a
    // longer file part is cut. The list still receives the uncut pattern.
    const size_t n = std::min(file.size(), std::strlen(path_spec));
    std::memcpy(path_spec, file.data(), n);
    path_spec[n] = '\0';
  }
  if (list_id) {
    const HWND list = GetDlgItem(dlg, list_id);
    if (!list) return 0;
    SendMessageA(list, m.reset, 0, 0);
    SendMessageA(list, m.dir, type & ~static_cast<UINT>(DDL_POSTMSGS), reinterpret_cast<LPARAM>(file.c_str()));
  }
  if (static_id) {
    char current[MAX_PATH] = {};
    // Read back after the change, so the label shows the full path even for a relative spec.
    GetCurrentDirectoryA(sizeof current, current);
    SetDlgItemTextA(dlg, static_id, current);
  }
  return 1;
}

// Returns TRUE for a folder or drive and FALSE both for a plain file and on failure. The buffer is
// emptied before the lookups, so a missing list or selection leaves an empty string.
BOOL DirSelect(HWND dlg, LPSTR out, int count, int list_id, const ListMessages& m) {
  if (!out || count <= 0) return FALSE;
  *out = '\0';
  const HWND list = GetDlgItem(dlg, list_id);
  if (!list) return FALSE;
  const LRESULT sel = SendMessageA(list, m.cursel, 0, 0);
  if (sel < 0) return FALSE;
  const LRESULT length = SendMessageA(list, m.textlen, static_cast<WPARAM>(sel), 0);
  if (length < 0) return FALSE;
  // Room for the reported length plus the terminator; the surplus is trimmed after the text
  // arrives.
  std::string item(static_cast<size_t>(length) + 1, '\0');
  SendMessageA(list, m.text, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(item.data()));
  item.resize(std::strlen(item.c_str()));
  std::string picked = item;
  BOOL folder = FALSE;
  // Drives are tested first because "[-c-]" also fits the folder form. It yields "c:", while
  // "[src]" yields "src\", ready for a file pattern to be appended.
  if (item.size() >= 5 && item.compare(0, 2, "[-") == 0 && item.compare(item.size() - 2, 2, "-]") == 0) {
    picked = item.substr(2, item.size() - 4) + ":";
    folder = TRUE;
  } else if (item.size() >= 2 && item.front() == '[' && item.back() == ']') {
    picked = item.substr(1, item.size() - 2) + "\\";
    folder = TRUE;
  }
  // Copies at most count - 1 characters and terminates the result, so a long name is cut.
  lstrcpynA(out, picked.c_str(), count);
  return folder;
}

}  // namespace

}  // namespace platform::user::controls

using platform::user::controls::kComboBox;
using platform::user::controls::kListBox;

extern "C" int DlgDirListA(HWND dlg, LPSTR pathSpec, int idListBox, int idStaticPath, UINT fileType) {
  return platform::user::controls::DirList(dlg, pathSpec, idListBox, idStaticPath, fileType, kListBox);
}

extern "C" BOOL DlgDirSelectExA(HWND dlg, LPSTR out, int count, int idListBox) {
  return platform::user::controls::DirSelect(dlg, out, count, idListBox, kListBox);
}

extern "C" int DlgDirListComboBoxA(HWND dlg, LPSTR pathSpec, int idComboBox, int idStaticPath, UINT fileType) {
  return platform::user::controls::DirList(dlg, pathSpec, idComboBox, idStaticPath, fileType, kComboBox);
}

extern "C" BOOL DlgDirSelectComboBoxExA(HWND dlg, LPSTR out, int count, int idComboBox) {
  return platform::user::controls::DirSelect(dlg, out, count, idComboBox, kComboBox);
}
