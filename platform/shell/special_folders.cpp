// Special folders: the desktop, documents, recent documents and application
// data, mapped to host folders and seen through their Windows form.
#include "shell/id_list.h"

#include "internal/host_path.h"
#include "kernel/registry_files.h"

#include <platform/core.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

namespace {

namespace fs = std::filesystem;

fs::path Home() {
  const char* home = std::getenv("HOME");
  return home && *home ? fs::path(home) : fs::path("/tmp");
}

// The host folder of a special folder; nullopt for one we do not have.
std::optional<fs::path> HostFolder(int csidl) {
  std::error_code ec;
  switch (csidl & ~CSIDL_FLAG_CREATE) {
    case CSIDL_DESKTOP: {
      fs::path desktop = Home() / "Desktop";
      return fs::is_directory(desktop, ec) ? desktop : Home();
    }
    case CSIDL_PERSONAL: {
      fs::path documents = Home() / "Documents";
      return fs::is_directory(documents, ec) ? documents : Home();
    }
    case CSIDL_APPDATA: return platform::SettingsFolder() / "Application Data";
    case CSIDL_RECENT: return platform::SettingsFolder() / "Recent";
  }
  return std::nullopt;
}

// The Windows form of a special folder, created first when asked.
std::optional<std::string> FolderPath(int csidl, bool create) {
  auto host = HostFolder(csidl);
  if (!host) return std::nullopt;
  std::error_code ec;
  if (create && !fs::is_directory(*host, ec)) {
    fs::create_directories(*host, ec);
    fs::permissions(*host, fs::perms::owner_all, fs::perm_options::add, ec);
  }
  std::string path = platform::WindowsPath(host->string());
  if (path.empty() || path.size() >= MAX_PATH) return std::nullopt;
  return path;
}

}  // namespace

extern "C" {

HRESULT SHGetSpecialFolderLocation(HWND, int nFolder, LPITEMIDLIST* ppidl) {
  if (!ppidl) return E_INVALIDARG;
  *ppidl = nullptr;
  using namespace platform::shell;
  if ((nFolder & ~CSIDL_FLAG_CREATE) == CSIDL_DESKTOP) {
    *ppidl = ToCaller(EncodeIdList({}));
    return *ppidl ? S_OK : E_OUTOFMEMORY;
  }
  auto path = FolderPath(nFolder, nFolder & CSIDL_FLAG_CREATE);
  if (!path) return E_INVALIDARG;
  auto components = SplitWindowsPath(*path);
  if (!components) return E_FAIL;
  *ppidl = ToCaller(EncodeIdList(*components));
  return *ppidl ? S_OK : E_OUTOFMEMORY;
}

BOOL SHGetSpecialFolderPathA(HWND, LPSTR pszPath, int csidl, BOOL fCreate) {
  if (!pszPath) return FALSE;
  *pszPath = 0;
  auto path = FolderPath(csidl, fCreate || (csidl & CSIDL_FLAG_CREATE));
  if (!path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  std::memcpy(pszPath, path->c_str(), path->size() + 1);
  return TRUE;
}

}  // extern "C"
