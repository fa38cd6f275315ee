// The texture module: procedural textures listed in "qndtex.dat", reached
// through the kind-16 library call table (slots 0 to 17).
#pragma once

#include <platform/types.h>

#include "transdib/texture_table.h"

using texBeginProc = void (*)(LONG total);
using texStepProc = void (*)(LONG units);
using texEndProc = void (*)();

extern "C" {

LONG texModuleInit(HINSTANCE instance, DWORD reason);
LONG texCountTextures(LPCSTR listFile);
LONG texEnumTextures(LPSTR name, LONG restart, LPCSTR listFile);
LONG texSelectTexture(LONG id);
LONG texSetOutputSize(LONG width, LONG height);
LONG texGetParam(LONG id, BYTE* record);
LONG texSetParam(const BYTE* record);
void* texGenerate();
LONG texSetColorTable(LONG table, LONG count, const texColorEntry* entries);
void texReloadTexture();
LONG texFitSize(LONG* width, LONG* height);
LONG texGetColorTable(LONG table, LONG* count, const texColorEntry** entries, LPSTR name);
LONG texGetCurrentId();
LONG texCountColorTables();
LONG texCountParams();
LONG texListParams(WORD* ids);
LONG texGetRenderSize();

// The module's random generator: seeding and one draw of texNextRandom.
void texSeedRandom(DWORD seed);
LONG texNextRandom(LONG a, LONG b);
LONG texGauss();

}  // extern "C"

namespace textures {
// The first sixteen slots of the kind-16 table, in slot order.
void FillCallTable(FARPROC* slots);
}  // namespace textures
