// The OLE library's version and its per-thread initialisation count.
#include <platform/ole.h>

namespace {

constexpr DWORD kMajorVersion = 23;
constexpr DWORD kMinorVersion = 639;
thread_local int t_oleInitCount = 0;

}  // namespace

extern "C" {

DWORD CoBuildVersion() { return (kMajorVersion << 16) | kMinorVersion; }

HRESULT OleInitialize(LPVOID) { return t_oleInitCount++ == 0 ? S_OK : S_FALSE; }

void OleUninitialize() {
  if (t_oleInitCount > 0) --t_oleInitCount;
}

}  // extern "C"
