// bxGetTempFile and bxioGetDiskSpace. Every candidate name is created with
// CREATE_NEW, which neither reuses an existing file nor follows a link
// planted under that name, so no other process can slip in between the
// choice of a name and its creation.
#include <platform/core.h>
#include <platform/files.h>
#include <platform/paths.h>

#include <qndul50/streams.h>
#include <qndul50/tempfiles.h>

#include "streams/temp_list.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace qndul {
namespace {

constexpr int kAttempts = 257;

// The file is closed at once and stays behind empty, holding the name until finish opens or
// deletes it. False covers any failure of the open, not just a name already in use, so the callers
// simply try again or move on.
bool createExclusively(const std::string& name) {
  HANDLE f = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, 0);
  if (f == INVALID_HANDLE_VALUE) return false;
  CloseHandle(f);
  return true;
}

std::string folderOf(const std::string& path) {
  size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string fileOf(const std::string& path) {
  size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// A bare text ("bmp", ".bmp") is the extension itself; a name gives the text
// after its last dot.
std::string extensionOf(const std::string& templ) {
  // Cutting off the folder first keeps a dot in a folder name out of the search. "a.b.tif" gives
  // ".tif", while "bmp" and ".bmp" both give ".bmp".
  std::string file = fileOf(templ);
  size_t dot = file.find_last_of('.');
  if (dot == std::string::npos || dot == 0) return "." + file.substr(dot == 0 ? 1 : 0);
  return file.substr(dot);
}

std::string withFolderSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder;
}

std::optional<std::string> fullPath(const std::string& name) {
  char full[MAX_PATH];
  DWORD n = GetFullPathNameA(name.c_str(), sizeof full, full, nullptr);
  // On success n leaves out the terminator; when the buffer is too small it is the size needed, so
  // nothing usable was written.
  if (n == 0 || n >= sizeof full) return std::nullopt;
  return std::string(full, n);
}

std::string tempFolder() {
  char path[MAX_PATH];
  DWORD n = GetTempPathA(sizeof path, path);
  return n == 0 || n >= sizeof path ? std::string() : std::string(path, n);
}

std::string rootOf(const std::string& path) {
  // Drive paths alone have a root here: "C:\work\" gives "C:\", while a network path gives an
  // empty string and its space is asked for by folder.
  return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) + "\\" : std::string();
}

int64_t freeSpace(const std::string& root) {
  LONG freeBytes = 0;
  // -1 lies below the smallest requirement, 0, so a drive that cannot be queried is passed over in
  // bxGetTempFile.
  return bxioGetDiskSpace(root.c_str(), nullptr, &freeBytes, nullptr) ? freeBytes : -1;
}

struct Request {
  DWORD flags;
  std::string templ;
  std::string extension;  // ".tmp" or the template's
  std::string startFolder;
};

// One exclusive attempt at a name in `folder`; the made name, or nothing.
std::optional<std::string> attempt(const Request& r, const std::string& folder, std::mt19937& rng) {
  std::string name;
  if (r.flags & BXT_TEMPLATE_NAME) {
    name = withFolderSeparator(folder) + fileOf(r.templ);
  } else if (r.flags & (BXT_IN_FOLDER | BXT_SYSTEM_TEMP)) {
    char part[16];
    std::snprintf(part, sizeof part, "tmp_%04x", static_cast<unsigned>(rng() & 0xFFFF));
    name = withFolderSeparator(folder) + part + r.extension;
  } else {
    char made[MAX_PATH];
    // With 0 as its number, GetTempFileNameA creates the file itself, so a ".tmp" name is already
    // taken when it returns.
    if (GetTempFileNameA(folder.c_str(), "tmp", 0, made) == 0) return std::nullopt;
    if (r.extension == ".tmp") return std::string(made);
    std::string madeName = made;
    // Swaps the four characters of ".tmp" for the wanted extension: tmp1A.tmp becomes tmp1A.bmp.
    // The .tmp file goes whether or not the new name could be made.
    name = madeName.substr(0, madeName.size() - 4) + r.extension;
    bool ok = createExclusively(name);
    DeleteFileA(made);
    return ok ? std::optional(name) : std::nullopt;
  }
  return createExclusively(name) ? std::optional(name) : std::nullopt;
}

// The folders to try, each with its drive's root: the starting name's drive
// only when the flags ask for it, else every drive (fixed and RAM drives only
// when there are any).
std::vector<std::pair<std::string, std::string>> candidates(const Request& r, const std::string& temp) {
  std::vector<std::pair<std::string, std::string>> out;
  auto folderOn = [&](const std::string& root) {
    if (r.flags & BXT_IN_FOLDER) return r.startFolder;
    if (r.flags & BXT_SYSTEM_TEMP) return temp;
    // Without a folder flag the temp folder serves its own drive, and another drive offers its
    // root.
    return !temp.empty() && rootOf(temp) == root ? temp : root;
  };
  if (r.flags & (BXT_NEAR_TEMPLATE | BXT_IN_FOLDER | BXT_SYSTEM_TEMP | BXT_FIXED_DRIVE_OK)) {
    std::string root = rootOf(r.startFolder);
    out.emplace_back(folderOn(root), root);
    return out;
  }
  DWORD drives = GetLogicalDrives();
  bool anyFixed = false;
  for (int d = 0; d < 26; ++d) {
    std::string root = std::string(1, static_cast<char>('A' + d)) + ":\\";
    UINT type = (drives >> d) & 1 ? GetDriveTypeA(root.c_str()) : DRIVE_NO_ROOT_DIR;
    anyFixed |= type == DRIVE_FIXED || type == DRIVE_RAMDISK;
  }
  for (int d = 0; d < 26; ++d) {
    if (!((drives >> d) & 1)) continue;
    std::string root = std::string(1, static_cast<char>('A' + d)) + ":\\";
    UINT type = GetDriveTypeA(root.c_str());
    if (anyFixed && type != DRIVE_FIXED && type != DRIVE_RAMDISK) continue;
    out.emplace_back(folderOn(root), root);
  }
  return out;
}

LONG fileSize(const std::string& name) {
  char buffer[MAX_PATH] = {};
  lstrcpynA(buffer, name.c_str(), MAX_PATH);
  LONG h = bxOpenEx(buffer, BXF_READ | BXF_NOHOOK);
  if (h == -1) return -1;
  LONG size = bxGetSize(h);
  bxClose(h, nullptr);
  return size;
}

// Sizes the made file and hands it out open, or deletes it again.
LONG finish(const std::string& made, LONG size, DWORD flags, LONG* handle) {
  char buffer[MAX_PATH] = {};
  lstrcpynA(buffer, made.c_str(), MAX_PATH);
  if (flags & (BXT_SIZED | BXT_OPEN)) {
    LONG h = bxOpenEx(buffer, BXF_READWRITE | BXF_NOHOOK);
    bool sized = h != -1;
    if (sized && (flags & BXT_SIZED) && size > 0) {
      const char zero = 0;
      // One byte written at size - 1 stretches the file: for 1000 this seeks to 999, writes, and
      // seeks back to 0 so that the caller starts at the beginning. A full disk shows up as a
      // failed step.
      sized = bxSetPos(h, size - 1, 0) == size - 1 && bxLwrite(h, &zero, 1) == 1 && bxSetPos(h, 0, 0) == 0;
    }
    // Without BXT_OPEN a sized file has only proved that the space exists: it is closed here and
    // falls through to the deletion at the end, leaving the caller a name. With BXT_OPEN but no
    // handle pointer it is closed and stays on disk.
    if (!sized || !(flags & BXT_OPEN)) {
      if (h != -1) bxClose(h, nullptr);
      if (!sized) {
        DeleteFileA(buffer);
        return BXT_ERR_NO_SPACE;
      }
    } else if (handle) {
      *handle = h;
      return 0;
    } else {
      bxClose(h, nullptr);
      return 0;
    }
  }
  return DeleteFileA(buffer) ? 0 : BXT_ERR_DELETE;
}

}  // namespace
}  // namespace qndul

using namespace qndul;

// The list commands come first and never touch name: BXT_DELETE_ALL wins over BXT_FORGET, and that
// over BXT_LIST. For the other requests name must hold MAX_PATH bytes, the bound used when it is
// filled.
extern "C" LONG bxGetTempFile(LONG* handle, LPSTR name, LPCSTR templ, LONG size, DWORD flags) {
  if (handle) *handle = -1;
  if (flags & BXT_DELETE_ALL) {
    DeleteTempFiles();
    return 0;
  }
  if (flags & (BXT_FORGET | BXT_LIST)) {
    if (!templ) return BXT_ERR_NO_TEMPLATE;
    if (flags & BXT_FORGET) {
      ForgetTempFile(templ);
      return 0;
    }
    return RememberTempFile(templ) ? 0 : BXT_ERR_MEMORY;
  }
  if (!name) return BXT_ERR_BUFFER;
  name[0] = '\0';
  bool fromTemplate = flags & (BXT_TEMPLATE_EXT | BXT_NEAR_TEMPLATE | BXT_IN_FOLDER | BXT_FIXED_DRIVE_OK | BXT_TEMPLATE_NAME);
  if (fromTemplate && (!templ || !*templ)) return BXT_ERR_TEMPLATE;

  Request r{flags, templ ? templ : "", ".tmp", {}};
  if (flags & BXT_TEMPLATE_EXT) r.extension = extensionOf(r.templ);
  std::string temp = tempFolder();
  if (temp.empty()) return BXT_ERR_SYSTEM;
  if (flags & BXT_SYSTEM_TEMP) {
    r.startFolder = temp;
  } else if ((flags & BXT_IN_FOLDER) && !(flags & BXT_FOLDER_IS_NAME)) {
    // The dummy "a.b" is what folderOf cuts off again, so the whole folder is kept: with C:\cur
    // current, "work" gives C:\cur\work\.
    auto folder = fullPath(withFolderSeparator(r.templ) + "a.b");
    if (!folder) return BXT_ERR_RESOLVE;
    r.startFolder = folderOf(*folder);
  } else if (fromTemplate) {
    // A bare extension gets a dummy name: "bmp" and ".bmp" both become "a.bmp" and so lead to the
    // current folder.
    std::string start = r.templ.find('.') == std::string::npos ? "a." + r.templ : r.templ[0] == '.' ? "a" + r.templ : r.templ;
    auto full = fullPath(start);
    if (!full) return BXT_ERR_RESOLVE;
    r.startFolder = folderOf(*full);
  }
  if (flags & BXT_FIXED_DRIVE_OK) {
    UINT type = GetDriveTypeA(rootOf(r.startFolder).c_str());
    if (type != DRIVE_REMOVABLE && type != DRIVE_UNKNOWN && type != DRIVE_NO_ROOT_DIR) {
      // No file is made on this path: the template's own name is the answer, and *handle stays -1.
      lstrcpynA(name, r.templ.c_str(), MAX_PATH);
      return 0;
    }
  }
  if ((flags & BXT_SIZED) && (flags & BXT_TEMPLATE_SIZE)) {
    size = fileSize(r.templ);
    if (size < 0) return BXT_ERR_TEMPLATE;
  }
  int64_t required = (flags & (BXT_SIZED | BXT_NEED_SPACE)) ? std::max<LONG>(size, 0) : 0;

  std::mt19937 rng{std::random_device{}()};
  std::string best;
  int64_t bestSpace = -1;
  for (const auto& [folder, root] : candidates(r, temp)) {
    int64_t space = freeSpace(root.empty() ? folder : root);
    if (space < required || space <= bestSpace) continue;
    for (int i = 0; i < kAttempts; ++i) {
      if (auto made = attempt(r, folder, rng)) {
        // The earlier file goes only once its replacement exists, so a failed attempt on a roomier
        // drive loses nothing.
        if (!best.empty()) DeleteFileA(best.c_str());
        best = *made;
        bestSpace = space;
        break;
      }
      if (flags & BXT_TEMPLATE_NAME) break;
    }
    // The search ends once the best file is on the temp folder's drive. With 10 MB free on C:, 50
    // on D: (holding the temp folder) and 90 on E:, D: replaces C: and E: is not tried. With 5 on
    // D:, that drive is skipped above and E: wins.
    if (!best.empty() && rootOf(best) == rootOf(temp)) break;
  }
  if (best.empty()) return BXT_ERR_NO_SPACE;
  // The file already exists at this point, so it must be deleted before the too long name is
  // refused.
  if (best.size() >= MAX_PATH) {
    DeleteFileA(best.c_str());
    return BXT_ERR_NAME_PART;
  }
  lstrcpynA(name, best.c_str(), MAX_PATH);
  LONG result = finish(best, size, flags, handle);
  if (result == 0 && (flags & BXT_REMEMBER)) RememberTempFile(name);
  return result;
}

extern "C" BOOL bxioGetDiskSpace(LPCSTR root, LONG* totalBytes, LONG* freeBytes, LONG* clusterBytes) {
  DWORD sectors = 0, bytes = 0, freeClusters = 0, totalClusters = 0;
  if (!GetDiskFreeSpaceA(root, &sectors, &bytes, &freeClusters, &totalClusters)) return 0;
  uint64_t cluster = uint64_t{sectors} * bytes;
  if (cluster == 0) cluster = 1;
  cluster = std::min<uint64_t>(cluster, INT32_MAX);
  // Counting whole clusters keeps the results within a LONG: with 4096-byte clusters at most
  // 524287 of them count, so a larger drive reports 2147479552 bytes. The cluster size was raised
  // from 0 to 1 above because it is the divisor here.
  uint64_t maxClusters = INT32_MAX / cluster;
  if (clusterBytes) *clusterBytes = static_cast<LONG>(cluster);
  if (totalBytes) *totalBytes = static_cast<LONG>(std::min<uint64_t>(totalClusters, maxClusters) * cluster);
  if (freeBytes) *freeBytes = static_cast<LONG>(std::min<uint64_t>(freeClusters, maxClusters) * cluster);
  return 1;
}
