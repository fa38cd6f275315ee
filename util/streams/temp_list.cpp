#include "streams/temp_list.h"

#include <platform/core.h>
#include <platform/files.h>

#include <qndul50/memory.h>

#include <cstdlib>

namespace qndul {
namespace {

constexpr LONG kNameSize = 260;

// Entries are 260-byte names; a forgotten name is blanked, not removed.
arrArray& list() {
  static arrArray names{};
  return names;
}

char* entry(LONG index) {
  return static_cast<char*>(list().elements) + static_cast<size_t>(index) * kNameSize;
}

void DeleteListedAtExit() { DeleteTempFiles(); }

// Files still listed when the process ends are deleted then, and when a
// signal ends it (quick_exit). The exit handler is registered once the path
// functions it calls have set up their state, so that it runs before that
// state is torn down at exit.
void ArmExitDeletion(LPCSTR name) {
  static bool armed = false;
  if (armed) return;
  const DWORD error = GetLastError();
  GetFileAttributesA(name);
  SetLastError(error);
  armed = std::atexit(DeleteListedAtExit) == 0 && std::at_quick_exit(DeleteListedAtExit) == 0;
}

}  // namespace

bool RememberTempFile(LPCSTR name) {
  if (!name) return false;
  if (!list().elements && !arrAlloc(&list(), 1, 1, kNameSize)) return false;
  ArmExitDeletion(name);
  char copy[kNameSize] = {};
  lstrcpynA(copy, name, kNameSize);
  return arrAdd(&list(), copy) != 0;
}

void ForgetTempFile(LPCSTR name) {
  if (!name || !list().elements) return;
  for (LONG i = 0; i < list().count; ++i)
    if (entry(i)[0] && lstrcmpiA(entry(i), name) == 0) entry(i)[0] = '\0';
}

void DeleteTempFiles() {
  if (!list().elements) return;
  for (LONG i = 0; i < list().count; ++i)
    if (entry(i)[0]) DeleteFileA(entry(i));
  arrFree(&list());
}

}  // namespace qndul
