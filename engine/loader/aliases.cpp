/*
 * Holds the list of files that media data is read from, and opens, renames and drops them by id.
 * Ids only rise, so they also serve as a clock: a rename stamps the next id, and flbOpenRequest
 * compares against it to tell older aliases from later ones. Aliases of memory files can be tied
 * to presentations, and the dispose observer drops such an alias with its last tie. The state is
 * global and has no lock, so the calls rely on staying on one thread.
 */
#include "loader/aliases.h"

#include <platform/core.h>
#include <platform/files.h>
#include <qndul50/compress.h>
#include <qndul50/storage.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <list>
#include <utility>
#include <vector>

#include "model/alloc.h"

namespace {

// Newest first; the engine runs on the host's main thread only.
std::list<flbFileAlias> g_aliases;
// Starts at 1 because 0 means no alias. flbFreeAliases does not reset it, so an id kept from
// before cannot match a newer alias.
LONG g_nextId = 1;
LONG g_borrowed = -1;
// The presentations read from memory files, each with its file's alias.
std::vector<std::pair<const qxPresentation*, LONG>> g_memoryOwners;

// Called with disposed records of any sort; those without a tie are passed over.
void ForgetOwner(const void* record) {
  const auto owned = std::find_if(g_memoryOwners.begin(), g_memoryOwners.end(),
                                  [record](const auto& tie) { return tie.first == record; });
  if (owned == g_memoryOwners.end()) return;
  const LONG id = owned->second;
  g_memoryOwners.erase(owned);
  // With two presentations read from one block, disposing of the first leaves the alias and
  // disposing of the second drops it.
  if (std::none_of(g_memoryOwners.begin(), g_memoryOwners.end(), [id](const auto& tie) { return tie.second == id; }))
    flbDropAlias(id);
}

bool IsMemory(const bxFileDesc& request) { return request.fileName[0] == '\0' && request.memory != nullptr; }

bool SamePath(const char* a, const char* b) { return lstrcmpiA(a, b) == 0; }

}  // namespace

bool flbSameFile(const bxFileDesc& a, const bxFileDesc& b) {
  // A memory file equals another one by block address alone, and never equals a file with a path.
  if (IsMemory(a) || IsMemory(b)) return IsMemory(a) && IsMemory(b) && a.memory == b.memory;
  return SamePath(a.fileName, b.fileName) && SamePath(a.streamName, b.streamName);
}

LONG flbAliasAdd(LONG stream) {
  bxFileDesc request{};
  if (!bxFileDescFromHandle(stream, &request)) return 0;
  if (request.fileName[0] == '\0' && request.memory == nullptr) return 0;
  // Set before the search, so the handle is also renewed when the file is already known.
  g_borrowed = stream;
  for (const flbFileAlias& alias : g_aliases)
    if (flbSameFile(alias.request, request)) return alias.id;
  flbFileAlias alias{};
  alias.id = g_nextId++;
  alias.request = request;
  if (IsMemory(request)) {
    // The compression mode is noted before the size is taken and set again after it, unless there
    // was none.
    const LONG mode = bxFileCompressed(stream, BX_COMPRESS_QUERY);
    alias.memoryLength = bxGetSize(stream);
    if (mode != BX_COMPRESS_NONE) bxFileCompressed(stream, mode);
  }
  // List nodes stay put, so pointers from flbFindAlias outlive additions and end when their own
  // alias is dropped.
  g_aliases.push_front(alias);
  return alias.id;
}

LONG flbAliasAddPath(LPCSTR path) {
  if (path == nullptr || path[0] == '\0') return 0;
  // The stream name stays empty, so this matches an alias of the file itself and not one of a
  // stream inside it.
  bxFileDesc request{};
  std::snprintf(request.fileName, sizeof request.fileName, "%s", path);
  for (const flbFileAlias& alias : g_aliases)
    if (flbSameFile(alias.request, request)) return alias.id;
  flbFileAlias alias{};
  alias.id = g_nextId++;
  alias.request = request;
  g_aliases.push_front(alias);
  return alias.id;
}

const flbFileAlias* flbFindAlias(LONG id) {
  auto found = std::find_if(g_aliases.begin(), g_aliases.end(), [id](const flbFileAlias& a) { return a.id == id; });
  return found != g_aliases.end() ? &*found : nullptr;
}

BOOL flbAliasExists(LPCSTR path) {
  if (path == nullptr) return FALSE;
  return std::any_of(g_aliases.begin(), g_aliases.end(),
                     [path](const flbFileAlias& a) { return SamePath(a.request.fileName, path); });
}

void flbAliasRename(LPCSTR oldPath, LPCSTR newPath, LONG flags) {
  if (oldPath == nullptr || newPath == nullptr) return;
  for (flbFileAlias& alias : g_aliases) {
    if (!SamePath(alias.request.fileName, oldPath)) continue;
    // The old name must be saved before the next line overwrites it. One earlier name is kept, so
    // a second rename replaces it.
    std::snprintf(alias.previousPath, sizeof alias.previousPath, "%s", alias.request.fileName);
    std::snprintf(alias.request.fileName, sizeof alias.request.fileName, "%s", newPath);
    // With ids 1 to 4 given out the stamp is 5: alias 4 counts as older than the rename, alias 5
    // as a later file.
    alias.renamedBefore = g_nextId;
    // Bits are only added, so flags of 0 leave a temporary file temporary.
    alias.temporary |= flags;
  }
}

LONG flbOpenRequest(const flbFileAlias& alias, BOOL resolve) {
  const bxFileDesc& request = alias.request;
  if (request.fileName[0] != '\0') {
    std::array<char, 260> path{};
    std::snprintf(path.data(), path.size(), "%s", request.fileName);
    // The comparison uses the path found so far, so one replacement can lead on to another in list
    // order.
    if (resolve) {
      // A file renamed since the position was recorded is opened under its new
      // name; a file that took the old name afterwards is another file.
      for (const flbFileAlias& other : g_aliases)
        if (other.previousPath[0] != '\0' && alias.id < other.renamedBefore && SamePath(other.previousPath, path.data()) &&
            !SamePath(other.request.fileName, path.data()))
          std::snprintf(path.data(), path.size(), "%s", other.request.fileName);
    }
    if (request.streamName[0] != '\0') {
      bxStorageInfo info{};
      return bxOpenStream(path.data(), request.streamName, 0, &info);
    }
    return bxOpenEx(path.data(), BXF_READ);
  }
  if (request.memory == nullptr) return -1;
  // A block that carries its own length is opened with length 0; otherwise the size noted at
  // registration is passed.
  const DWORD flags = (request.flags & BXFD_PLAINPTR ? BXF_MEMPTR : 0) | (request.flags & BXFD_LENGTHWORD ? BXF_MEMLENGTH : 0);
  return bxOpenMemFileEx(request.memory, flags, request.flags & BXFD_LENGTHWORD ? 0 : alias.memoryLength);
}

LONG flbOpenAliasOrPath(LONG id, LPCSTR path) {
  // The path is a fallback for an unknown id only; a known alias that fails to open gives its
  // failure back.
  if (const flbFileAlias* alias = flbFindAlias(id)) return flbOpenRequest(*alias, TRUE);
  if (path == nullptr || path[0] == '\0') return -1;
  std::array<char, 260> name{};
  std::snprintf(name.data(), name.size(), "%s", path);
  return bxOpenEx(name.data(), BXF_READ);
}

void flbDropAlias(LONG id) {
  auto found = std::find_if(g_aliases.begin(), g_aliases.end(), [id](const flbFileAlias& a) { return a.id == id; });
  if (found == g_aliases.end()) return;
  // Copied because erasing destroys the entry. It is erased before the search below, which would
  // otherwise find the alias itself and keep the file.
  const flbFileAlias alias = *found;
  g_aliases.erase(found);
  if (alias.temporary == 0 || alias.request.fileName[0] == '\0') return;
  // Stream names are left out of this comparison, so an alias of another stream in the same file
  // also keeps it on disk.
  const bool named = std::any_of(g_aliases.begin(), g_aliases.end(), [&](const flbFileAlias& a) {
    return SamePath(a.request.fileName, alias.request.fileName);
  });
  if (!named) DeleteFileA(alias.request.fileName);
}

void flbTieMemoryAlias(LONG id, const qxPresentation* owner) {
  static const bool observing = (objAddDisposeObserver(&ForgetOwner), true);
  (void)observing;
  const flbFileAlias* alias = flbFindAlias(id);
  if (owner == nullptr || alias == nullptr || !IsMemory(alias->request)) return;
  // A pair is stored once, so tying the same presentation again does not leave a second tie
  // behind.
  if (std::find(g_memoryOwners.begin(), g_memoryOwners.end(), std::pair{owner, id}) == g_memoryOwners.end())
    g_memoryOwners.emplace_back(owner, id);
}

void flbFreeAliases() {
  // No search for other users is needed here, since every alias goes.
  for (const flbFileAlias& alias : g_aliases)
    if (alias.temporary != 0 && alias.request.fileName[0] != '\0') DeleteFileA(alias.request.fileName);
  g_aliases.clear();
  g_memoryOwners.clear();
  g_borrowed = -1;
}

// The handle is merely remembered; nothing here opens or closes it.
LONG flbBorrowedHandle() { return g_borrowed; }
void flbForgetBorrowedHandle() { g_borrowed = -1; }
