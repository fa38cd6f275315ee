// The program's instance and resource handles, and the resource chain: the
// modules (extension libraries) searched in order after the resource handle
// when a resource is looked up by name.
#pragma once

#include <platform/types.h>

PLATFORM_API HINSTANCE AfxGetInstanceHandle();
PLATFORM_API void AfxSetInstanceHandle(HINSTANCE instance);
PLATFORM_API HINSTANCE AfxGetResourceHandle();
PLATFORM_API void AfxSetResourceHandle(HINSTANCE resource);

// Adds a module at the end of the chain (once); removes it again.
PLATFORM_API void AfxAddResourceModule(HMODULE module);
PLATFORM_API void AfxRemoveResourceModule(HMODULE module);

// The first module, starting with the resource handle and going down the
// chain, that holds the resource; the resource handle when none does.
PLATFORM_API HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type);
// Loads string `id` from the first module that has it; 0 when none does.
PLATFORM_API int AfxLoadString(UINT id, LPSTR buffer, int size);

// An extension library's place in the chain for as long as it lives.
class PLATFORM_API CDynLinkLibrary {
 public:
  explicit CDynLinkLibrary(HMODULE module);
  ~CDynLinkLibrary();
  CDynLinkLibrary(const CDynLinkLibrary&) = delete;
  CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

  HMODULE m_hModule;
};
