#include "library/module_table.h"

EngModuleEntry engModuleTable[kEngModuleCount] = {
    {0, vwModuleInit},  {0, gfxDrawingModuleInit}, {0, gfxTextureModuleInit}, {0, actModuleInit},
    {0, vidModuleInit}, {0, sndModuleInit},        {0, txModuleInit},         {0, chtModuleInit},
};

BOOL engAttachModules(HINSTANCE instance, LPVOID reserved) {
  for (EngModuleEntry& entry : engModuleTable) {
    entry.result = entry.procedure(instance, DLL_PROCESS_ATTACH, reserved);
    if (entry.result == 0) return FALSE;
  }
  return TRUE;
}

void engDetachModules(HINSTANCE instance, LPVOID reserved) {
  for (int i = kEngModuleCount - 1; i >= 0; --i) {
    EngModuleEntry& entry = engModuleTable[i];
    if (entry.result != 0) entry.procedure(instance, DLL_PROCESS_DETACH, reserved);
    entry.result = 0;
  }
}
