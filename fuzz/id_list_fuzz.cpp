// Item id lists from outside: the bytes sit in a shell-allocator block of
// exactly their size, as a caller's list does, and go through every reader.
#include <platform/files.h>
#include <platform/shell.h>

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  LPMALLOC malloc = nullptr;
  if (SHGetMalloc(&malloc) != S_OK) return 0;
  void* block = malloc->Alloc(size);
  if (!block) return 0;
  if (size) std::memcpy(block, data, size);
  auto* pidl = static_cast<LPITEMIDLIST>(block);

  char path[MAX_PATH];
  SHGetPathFromIDListA(pidl, path);
  ILGetSize(pidl);
  ILIsEqual(pidl, pidl);
  ILFindLastID(pidl);
  for (LPITEMIDLIST at = pidl; at; at = ILGetNext(at)) {
  }
  ILFree(ILClone(pidl));
  ILFree(ILCombine(pidl, pidl));
  SHFILEINFOA info{};
  SHGetFileInfoA(reinterpret_cast<LPCSTR>(pidl), FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                 SHGFI_PIDL | SHGFI_USEFILEATTRIBUTES | SHGFI_DISPLAYNAME | SHGFI_TYPENAME | SHGFI_ATTRIBUTES);
  malloc->Free(block);
  return 0;
}
