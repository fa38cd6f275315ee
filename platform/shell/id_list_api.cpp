// The exported item id list functions.
#include "shell/id_list.h"
#include "shell/shell_malloc.h"

#include "internal/host_path.h"

#include <platform/core.h>

#include <cstring>

using namespace platform::shell;

namespace {

// The bytes of a caller's list up to and including its terminator; nullopt
// when damaged.
std::optional<std::span<const BYTE>> WholeList(LPCITEMIDLIST pidl) {
  std::span<const BYTE> bytes = CallerBytes(pidl);
  auto items = SplitIdList(bytes);
  if (!items) return std::nullopt;
  // Starts at 2 for the terminator, which SplitIdList does not return as an item: "C:\" and "Docs"
  // take 5 + 6 + 2 = 13 bytes.
  size_t used = 2;
  for (const auto& item : *items) used += item.size();
  // The span from CallerBytes may run far past the terminator; cutting it here keeps ILClone and
  // ILCombine from copying what follows.
  return bytes.first(used);
}

}  // namespace

extern "C" {

LPITEMIDLIST ILCreateFromPathA(LPCSTR pszPath) {
  if (!pszPath || !*pszPath) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::string full = platform::FullWindowsPath(pszPath);
  auto components = SplitWindowsPath(full);
  // The order matters: full[0] is read only after SplitWindowsPath has proved that a drive is
  // there.
  if (!components || platform::DriveRoot(full[0]).empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return nullptr;
  }
  return ToCaller(EncodeIdList(*components));
}

UINT ILGetSize(LPCITEMIDLIST pidl) {
  if (!pidl) return 0;
  auto whole = WholeList(pidl);
  // A damaged list gives 0, while an empty one gives 2 for its terminator.
  return whole ? static_cast<UINT>(whole->size()) : 0;
}

LPITEMIDLIST ILClone(LPCITEMIDLIST pidl) {
  if (!pidl) return nullptr;
  auto whole = WholeList(pidl);
  return whole ? ToCaller(*whole) : nullptr;
}

LPITEMIDLIST ILCombine(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) {
  // With both lists null this ends in ILClone(nullptr), which returns null.
  if (!pidl1) return ILClone(pidl2);
  if (!pidl2) return ILClone(pidl1);
  auto first = WholeList(pidl1);
  auto second = WholeList(pidl2);
  if (!first || !second) return nullptr;
  // Dropping the first terminator lets the second list's items follow on, and its terminator ends
  // the whole: 7 bytes and 8 bytes join into 13.
  std::vector<BYTE> joined(first->begin(), first->end() - 2);
  joined.insert(joined.end(), second->begin(), second->end());
  return ToCaller(joined);
}

LPITEMIDLIST ILFindLastID(LPCITEMIDLIST pidl) {
  if (!pidl) return nullptr;
  std::span<const BYTE> bytes = CallerBytes(pidl);
  auto items = SplitIdList(bytes);
  if (!items) return nullptr;
  // The result points into the caller's list, at the terminator if there are no items, so it must
  // not be freed by itself.
  const BYTE* last = items->empty() ? bytes.data() : items->back().data();
  return reinterpret_cast<LPITEMIDLIST>(const_cast<BYTE*>(last));
}

LPITEMIDLIST ILGetNext(LPCITEMIDLIST pidl) {
  if (!pidl) return nullptr;
  std::span<const BYTE> bytes = CallerBytes(pidl);
  if (bytes.size() < 2) return nullptr;
  size_t count = static_cast<size_t>(bytes[0]) | static_cast<size_t>(bytes[1]) << 8;
  // Only this item is checked, plus room for the next count. From the last item the result is the
  // terminator, and from the terminator, whose count is 0, it is null.
  if (count < 2 || count + 2 > bytes.size()) return nullptr;
  return reinterpret_cast<LPITEMIDLIST>(const_cast<BYTE*>(bytes.data() + count));
}

BOOL ILIsEqual(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2) {
  if (!pidl1 || !pidl2) return FALSE;
  // Decoded names are compared, so case does not matter and two empty lists are equal, but a list
  // ComponentsOf refuses equals nothing, not even itself.
  auto first = ComponentsOfList(pidl1);
  auto second = ComponentsOfList(pidl2);
  if (!first || !second || first->size() != second->size()) return FALSE;
  for (size_t i = 0; i < first->size(); ++i)
    if (lstrcmpiA((*first)[i].c_str(), (*second)[i].c_str()) != 0) return FALSE;
  return TRUE;
}

void ILFree(LPITEMIDLIST pidl) { Allocator().Free(pidl); }

BOOL SHGetPathFromIDListA(LPCITEMIDLIST pidl, LPSTR pszPath) {
  if (!pszPath) return FALSE;
  *pszPath = 0;
  auto path = PathOfList(pidl);
  // The limit leaves room for the closing zero byte copied below.
  if (!path || path->size() >= MAX_PATH) return FALSE;
  std::memcpy(pszPath, path->c_str(), path->size() + 1);
  return TRUE;
}

}  // extern "C"
