// The engine's module initialiser table, run at load in order and at
// unload in reverse for the modules that started.
#pragma once

#include <platform/types.h>

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

using EngModuleProc = LONG (*)(HINSTANCE instance, DWORD reason, LPVOID reserved);

struct EngModuleEntry {
  LONG result;  // what the procedure returned at attach; 0 before it ran or when it failed
  EngModuleProc procedure;
};

constexpr int kEngModuleCount = 8;
extern EngModuleEntry engModuleTable[kEngModuleCount];

// Runs the table forwards; FALSE at the first failure, later entries keep 0.
BOOL engAttachModules(HINSTANCE instance, LPVOID reserved);
// Runs the started entries backwards.
void engDetachModules(HINSTANCE instance, LPVOID reserved);

// The initialisers of the engine's modules.
LONG vwModuleInit(HINSTANCE instance, DWORD reason, LPVOID reserved);
LONG gfxDrawingModuleInit(HINSTANCE instance, DWORD reason, LPVOID reserved);
LONG gfxTextureModuleInit(HINSTANCE instance, DWORD reason, LPVOID reserved);
LONG actModuleInit(HINSTANCE instance, DWORD reason, LPVOID reserved);
LONG vidModuleInit(HINSTANCE instance, DWORD reason, LPVOID reserved);
LONG sndModuleInit(HINSTANCE instance, DWORD reason, LPVOID reserved);
LONG txModuleInit(HINSTANCE instance, DWORD reason, LPVOID reserved);
LONG chtModuleInit(HINSTANCE instance, DWORD reason, LPVOID reserved);

extern "C" BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);
