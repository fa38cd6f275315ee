// A small library for the module tests: two entry points by name and by
// number, and a DllMain that notes its calls in the environment variable
// KERNEL_TEST_MODULE_CALLS and refuses to attach while
// KERNEL_TEST_MODULE_REFUSE is set.
#include <platform/modules.h>

#include <cstdlib>
#include <cstring>

extern "C" __attribute__((visibility("default"))) int KernelTestAdd(int a, int b) { return a + b; }
extern "C" __attribute__((visibility("default"))) int KernelTestTwice(int a) { return 2 * a; }

QND_ORDINAL_TABLE(
    QND_ORDINAL(1, KernelTestAdd),
    QND_ORDINAL(7, KernelTestTwice));

namespace {

void Note(const char* call) {
  char calls[256] = {};
  if (const char* before = std::getenv("KERNEL_TEST_MODULE_CALLS")) std::strncpy(calls, before, 200);
  std::strcat(calls, call);
  setenv("KERNEL_TEST_MODULE_CALLS", calls, 1);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    Note("attach;");
    return std::getenv("KERNEL_TEST_MODULE_REFUSE") == nullptr;
  }
  if (reason == DLL_PROCESS_DETACH) Note("detach;");
  return TRUE;
}

// Notes whether the loader will call DllMain or the library is on its own.
__attribute__((constructor)) static void Loaded() {
  Note(platform::LoaderCallsDllMain(reinterpret_cast<const void*>(&DllMain)) ? "loader;" : "alone;");
}
