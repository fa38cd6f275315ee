#include "library/module_table.h"

#include "links/dialup_guard.h"

#include <platform/core.h>

#include <qnden50/objects.h>

EngModuleEntry engModuleTable[kEngModuleCount] = {
    {0, vwModuleInit},  {0, gfxDrawingModuleInit}, {0, gfxTextureModuleInit}, {0, actModuleInit},
    {0, vidModuleInit}, {0, sndInit},              {0, txModuleInit},         {0, chtModuleInit},
};

namespace {

enum class Attach { NotRun, Started, Failed };
Attach g_attach = Attach::NotRun;

// A program may watch the initialisers and refuse one by exporting
// `BOOL engModuleProbe(int order, DWORD reason)`, asked before each call
// (order 1 to 8); FALSE fails that attach. The engine's load tests use it.
using Probe = BOOL (*)(int order, DWORD reason);

Probe ProgramProbe() {
  const DWORD error = GetLastError();
  auto probe = platform::ProcAs<Probe>(GetProcAddress(GetModuleHandleA(nullptr), "engModuleProbe"));
  SetLastError(error);
  return probe;
}

}  // namespace

BOOL engAttachModules(HINSTANCE instance, LPVOID reserved) {
  if (g_attach != Attach::NotRun) return g_attach == Attach::Started;
  const Probe probe = ProgramProbe();
  g_attach = Attach::Started;
  for (int i = 0; i < kEngModuleCount; ++i) {
    EngModuleEntry& entry = engModuleTable[i];
    const bool refused = probe != nullptr && !probe(i + 1, DLL_PROCESS_ATTACH);
    entry.result = refused ? 0 : entry.procedure(instance, DLL_PROCESS_ATTACH, reserved);
    if (entry.result == 0) {
      g_attach = Attach::Failed;
      return FALSE;
    }
  }
  return TRUE;
}

void engDetachModules(HINSTANCE instance, LPVOID reserved) {
  const Probe probe = ProgramProbe();
  for (int i = kEngModuleCount - 1; i >= 0; --i) {
    EngModuleEntry& entry = engModuleTable[i];
    if (entry.result != 0) {
      if (probe != nullptr) probe(i + 1, DLL_PROCESS_DETACH);
      entry.procedure(instance, DLL_PROCESS_DETACH, reserved);
    }
    entry.result = 0;
  }
  // The shared internet session goes, and a dial-up connection is hung up.
  expShutdownDialupGuard();
  g_attach = Attach::NotRun;
}

LONG engEntryStatus() { return g_attach == Attach::Failed ? qxNotApplicable : qxOK; }
