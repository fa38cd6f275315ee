// SHGetFileInfoA: attributes, names and icons of files, folders and drives
// given by path or by item id list.
#include "shell/id_list.h"
#include "shell/system_images.h"

#include "internal/host_path.h"

#include <platform/core.h>
#include <platform/files.h>
#include <platform/paths.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace platform::shell {
namespace {

namespace fs = std::filesystem;

struct Item {
  std::string path;  // full Windows form; empty for the desktop
  bool is_drive = false;
  bool is_folder = false;
  bool read_only = false;
  bool is_link = false;
  std::string host;  // empty when the disk was not asked
};

// Errors go to ec instead of being thrown, and a folder that cannot be opened counts as having no
// subfolders.
bool HasSubfolder(const std::string& host) {
  std::error_code ec;
  for (fs::directory_iterator it(host, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
       it.increment(ec))
    if (it->is_directory(ec)) return true;
  return false;
}

std::string DriveName(char letter) {
  const char root[] = {letter, ':', '\\', 0};
  // Stays for every drive type not listed below: a fixed drive C gives "Local Disk (C:)".
  const char* kind = "Local Disk";
  switch (GetDriveTypeA(root)) {
    case DRIVE_REMOVABLE: kind = "Removable Disk"; break;
    case DRIVE_CDROM: kind = "CD Drive"; break;
    case DRIVE_REMOTE: kind = "Network Drive"; break;
    case DRIVE_RAMDISK: kind = "RAM Disk"; break;
  }
  return std::string(kind) + " (" + letter + ":)";
}

std::string TypeName(const Item& item) {
  if (item.path.empty()) return "Desktop";
  // Cuts the letter off again: "Local Disk (C:)" becomes "Local Disk".
  if (item.is_drive) return DriveName(item.path[0]).substr(0, DriveName(item.path[0]).find(" ("));
  if (item.is_folder) return "File Folder";
  std::string name = item.path.substr(FileNameOffset(item.path));
  size_t dot = name.rfind('.');
  // "readme" and "notes." are both a plain "File", while "a.txt" becomes "TXT File".
  if (dot == std::string::npos || dot + 1 == name.size()) return "File";
  std::string ext = name.substr(dot + 1);
  CharUpperBuffA(ext.data(), static_cast<DWORD>(ext.size()));
  return ext + " File";
}

std::string DisplayName(const Item& item) {
  if (item.path.empty()) return "Desktop";
  if (item.is_drive) return DriveName(item.path[0]);
  return item.path.substr(FileNameOffset(item.path));
}

// The item with what the disk says of it; nullopt when it does not exist.
std::optional<Item> Examine(std::string path, DWORD attributes, bool use_attributes) {
  Item item;
  item.path = std::move(path);
  // An empty path stands for the desktop, which is a folder without any question to the disk.
  if (item.path.empty()) {
    item.is_folder = true;
    return item;
  }
  // Relies on the full form, where only a drive root such as "C:\" has three characters.
  item.is_drive = item.path.size() == 3;
  // The caller's attributes are taken at their word and the path need not exist. host stays empty,
  // which AttributesOf takes into account.
  if (use_attributes) {
    item.is_folder = item.is_drive || (attributes & FILE_ATTRIBUTE_DIRECTORY);
    item.read_only = attributes & FILE_ATTRIBUTE_READONLY;
    return item;
  }
  item.host = HostPath(item.path);
  struct stat info;
  // stat follows links, so a link to a folder counts as a folder and a link whose target is gone
  // as missing.
  if (item.host.empty() || stat(item.host.c_str(), &info) != 0) return std::nullopt;
  struct stat link;
  // Only lstat sees the link itself.
  item.is_link = lstat(item.host.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
  item.is_folder = S_ISDIR(info.st_mode);
  // Tells whether this process may write to the item, not whether some permission bit is set.
  item.read_only = access(item.host.c_str(), W_OK) != 0;
  return item;
}

DWORD AttributesOf(const Item& item) {
  DWORD attributes = 0;
  if (item.path.empty()) return SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR;
  attributes |= SFGAO_FILESYSTEM | SFGAO_CANCOPY | SFGAO_CANLINK;
  if (item.is_folder) attributes |= SFGAO_FOLDER | SFGAO_FILESYSANCESTOR;
  // When the disk was not asked, a folder is assumed to have subfolders.
  if (item.is_folder && (item.host.empty() || HasSubfolder(item.host))) attributes |= SFGAO_HASSUBFOLDER;
  if (item.read_only) attributes |= SFGAO_READONLY;
  if (item.is_link) attributes |= SFGAO_LINK;
  // A drive can be copied or linked to, but not moved, renamed or deleted.
  if (!item.is_drive) attributes |= SFGAO_CANMOVE | SFGAO_CANRENAME | SFGAO_CANDELETE;
  return attributes;
}

int IconOf(const Item& item, bool open) {
  if (item.is_drive) return kDriveIcon;
  if (item.is_folder) return open ? kOpenFolderIcon : kFolderIcon;
  return kDocumentIcon;
}

// Cuts the text to fit and always ends it with a null. size must be at least 1, or size - 1 would
// wrap.
void CopyText(char* out, size_t size, const std::string& text) {
  size_t n = std::min(text.size(), size - 1);
  std::memcpy(out, text.data(), n);
  out[n] = 0;
}

}  // namespace
}  // namespace platform::shell

using namespace platform::shell;

extern "C" DWORD_PTR SHGetFileInfoA(LPCSTR pszPath, DWORD dwFileAttributes, SHFILEINFOA* psfi, UINT cbFileInfo,
                                    UINT uFlags) {
  // The structure is optional, and its size counts only when it is given.
  if (!pszPath || (psfi && cbFileInfo < sizeof(SHFILEINFOA))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string path;
  if (uFlags & SHGFI_PIDL) {
    // With SHGFI_PIDL the first argument is not a string but a pointer to an item id list.
    auto components = ComponentsOfList(reinterpret_cast<LPCITEMIDLIST>(pszPath));
    if (!components) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    path = JoinComponents(*components);
  } else {
    // Refused here because Examine would take an empty path for the desktop.
    if (!*pszPath) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    path = platform::FullWindowsPath(pszPath);
    // "C:\Games\" loses its backslash, or the name after the last one would be empty. "C:\" keeps
    // it, since its length of 3 marks it as a drive.
    if (path.size() > 3 && path.back() == '\\') path.pop_back();
    if (path.empty() || !SplitWindowsPath(path)) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return 0;
    }
  }
  auto item = Examine(path, dwFileAttributes, uFlags & SHGFI_USEFILEATTRIBUTES);
  if (!item) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  HIMAGELIST list = SystemImageList(uFlags & SHGFI_SMALLICON);
  int icon = IconOf(*item, uFlags & SHGFI_OPENICON);
  // Only the fields asked for are written; the others keep what the caller had in them.
  if (psfi) {
    if (uFlags & SHGFI_ATTRIBUTES) psfi->dwAttributes = AttributesOf(*item);
    if (uFlags & SHGFI_DISPLAYNAME) CopyText(psfi->szDisplayName, sizeof psfi->szDisplayName, DisplayName(*item));
    if (uFlags & SHGFI_TYPENAME) CopyText(psfi->szTypeName, sizeof psfi->szTypeName, TypeName(*item));
    if (uFlags & (SHGFI_SYSICONINDEX | SHGFI_ICON)) psfi->iIcon = icon;
    if (uFlags & SHGFI_ICON) {
      // Without an icon to hand out the call fails, with the image list's error.
      psfi->hIcon = ImageList_GetIcon(list, icon, ILD_NORMAL);
      // The fields filled above keep their values even though the call fails.
      if (!psfi->hIcon) return 0;
    }
  }
  // This request returns the image list that iIcon indexes instead of a plain TRUE.
  if (uFlags & SHGFI_SYSICONINDEX) return static_cast<DWORD_PTR>(list);
  return TRUE;
}
