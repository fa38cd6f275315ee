// The library's entry: the module initialisers run when the library is
// loaded and, for those that started, in reverse when it is unloaded.
#include <platform/modules.h>

#include "library/module_table.h"

namespace {

// Whether attaching succeeded; the entry points stay usable either way,
// but a loader that reads DllMain's answer refuses the library.
BOOL g_attached = FALSE;

HINSTANCE OwnInstance() { return platform::ModuleForAddress(reinterpret_cast<const void*>(&DllMain)); }

}  // namespace

extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  switch (reason) {
    case DLL_PROCESS_ATTACH: return engAttachModules(instance, reserved);
    case DLL_PROCESS_DETACH: engDetachModules(instance, reserved); return TRUE;
    default: return TRUE;
  }
}

__attribute__((constructor)) static void EngineLoaded() { g_attached = DllMain(OwnInstance(), DLL_PROCESS_ATTACH, nullptr); }

__attribute__((destructor)) static void EngineUnloaded() { DllMain(OwnInstance(), DLL_PROCESS_DETACH, nullptr); }

// Whether the library's modules all started at load.
extern "C" __attribute__((visibility("default"))) BOOL engLoadSucceeded() { return g_attached; }
