// A library with resources of its own that joins the resource chain while
// it is loaded, as the suite's libraries do.
#include <platform/modules.h>
#include <platform/resources.h>

extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) platform::AddResourceModule(instance);
  if (reason == DLL_PROCESS_DETACH) platform::RemoveResourceModule(instance);
  return TRUE;
}
