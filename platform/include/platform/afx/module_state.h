// Module states and the resource chain. A module state holds a module's
// application object and its instance and resource handles: the program
// has one, and a library with an application object of its own keeps
// another beside it and switches to it while its code runs
// (AFX_MANAGE_STATE); AfxGetApp, AfxGetThread and the handles below answer
// for the current state. The resource chain holds the modules (extension
// libraries) searched in order after the resource handle when a resource
// is looked up by name.
#pragma once

#include <platform/types.h>

class CWinApp;

struct PLATFORM_API AFX_MODULE_STATE {
  // `dll` marks a library's own state; `instance` is its module.
  explicit AFX_MODULE_STATE(BOOL dll, HINSTANCE instance = 0);
  CWinApp* m_pCurrentWinApp = nullptr;
  HINSTANCE m_hCurrentInstanceHandle = 0;
  HINSTANCE m_hCurrentResourceHandle = 0;
  BOOL m_bDLL;
};

// The program's own state.
PLATFORM_API AFX_MODULE_STATE* AfxGetAppModuleState();
// The state the calling thread runs in: the program's unless switched.
PLATFORM_API AFX_MODULE_STATE* AfxGetModuleState();
// Makes `state` (null: the program's) current for the thread; the previous.
PLATFORM_API AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state);

// A module state current for as long as it lives.
class PLATFORM_API AFX_MAINTAIN_STATE {
 public:
  explicit AFX_MAINTAIN_STATE(AFX_MODULE_STATE* state) : previous_(AfxSetModuleState(state)) {}
  ~AFX_MAINTAIN_STATE() { AfxSetModuleState(previous_); }
  AFX_MAINTAIN_STATE(const AFX_MAINTAIN_STATE&) = delete;
  AFX_MAINTAIN_STATE& operator=(const AFX_MAINTAIN_STATE&) = delete;

 private:
  AFX_MODULE_STATE* previous_;
};
#define AFX_MANAGE_STATE(state) AFX_MAINTAIN_STATE afxManagedState(state)

// The current state's handles; the resource handle falls back to the
// instance, the instance of the program's state to the program.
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
