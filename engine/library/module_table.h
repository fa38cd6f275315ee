// The engine's module initialiser table, run at load in order and at
// unload in reverse for the modules that started.
#pragma once

#include <platform/modules.h>
#include <platform/types.h>

using EngModuleProc = LONG (*)(HINSTANCE instance, DWORD reason, LPVOID reserved);

struct EngModuleEntry {
  LONG result;  // what the procedure returned at attach; 0 before it ran or when it failed
  EngModuleProc procedure;
};

constexpr int kEngModuleCount = 8;
extern EngModuleEntry engModuleTable[kEngModuleCount];

// Runs the table forwards once per load; FALSE at the first failure, later
// entries keep 0. A second call answers the first one's result.
BOOL engAttachModules(HINSTANCE instance, LPVOID reserved);
// Runs the started entries backwards; the table may then be attached again.
void engDetachModules(HINSTANCE instance, LPVOID reserved);
// 0 while the entry points may work; their failure status after the
// modules failed to start.
LONG engEntryStatus();

// The initialisers of the engine's modules.
LONG vwModuleInit(HINSTANCE instance, DWORD reason, LPVOID reserved);
LONG gfxDrawingModuleInit(HINSTANCE instance, DWORD reason, LPVOID reserved);
LONG gfxTextureModuleInit(HINSTANCE instance, DWORD reason, LPVOID reserved);
LONG actModuleInit(HINSTANCE instance, DWORD reason, LPVOID reserved);
LONG vidModuleInit(HINSTANCE instance, DWORD reason, LPVOID reserved);
LONG sndInit(HINSTANCE instance, DWORD reason, LPVOID reserved);
LONG txModuleInit(HINSTANCE instance, DWORD reason, LPVOID reserved);
LONG chtModuleInit(HINSTANCE instance, DWORD reason, LPVOID reserved);

extern "C" BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);
// Whether the entry points may work: FALSE after the modules failed to start.
extern "C" BOOL engLoadSucceeded();
