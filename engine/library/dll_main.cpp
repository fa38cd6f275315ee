// The library's entry: the module initialisers run when the library is
// loaded and, for those that started, in reverse when it is unloaded.
#include <platform/modules.h>

#include "library/module_table.h"

namespace {

// Set when the library started itself because no loader call was coming.
bool g_selfStarted = false;
HINSTANCE g_instance = 0;

}  // namespace

extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  switch (reason) {
    case DLL_PROCESS_ATTACH: return engAttachModules(instance, reserved);
    case DLL_PROCESS_DETACH: engDetachModules(instance, reserved); return TRUE;
    default: return TRUE;
  }
}

// LoadLibraryA calls DllMain itself and fails the load when it refuses. A
// library linked at build time has no such call: it starts at load, and its
// entry points answer the failure status when that start failed.
__attribute__((constructor)) static void EngineLoaded() {
  const auto* self = reinterpret_cast<const void*>(&DllMain);
  if (platform::LoaderCallsDllMain(self)) return;
  g_selfStarted = true;
  g_instance = platform::ModuleForAddress(self);
  DllMain(g_instance, DLL_PROCESS_ATTACH, nullptr);
}

__attribute__((destructor)) static void EngineUnloaded() {
  if (g_selfStarted) DllMain(g_instance, DLL_PROCESS_DETACH, nullptr);
}

extern "C" __attribute__((visibility("default"))) BOOL engLoadSucceeded() { return engEntryStatus() == 0; }
