#include "streams/temp_list.h"

#include <platform/core.h>
#include <platform/files.h>

#include <qndul50/memory.h>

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

// Files still listed when the process ends are deleted then.
const struct DeleteAtExit {
  ~DeleteAtExit() { DeleteTempFiles(); }
} deleteAtExit;

}  // namespace

bool RememberTempFile(LPCSTR name) {
  if (!name) return false;
  if (!list().elements && !arrAlloc(&list(), 1, 1, kNameSize)) return false;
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
