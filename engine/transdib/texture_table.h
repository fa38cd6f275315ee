// The call table of the texture module (library kind 16): the slots the
// engine's binder fills with the procedural-texture handlers.
#pragma once

#include <platform/types.h>

namespace texture_slot {
enum Slot {
  kCountTextures = 0,     // (list file or null) -> textures, 0 when none
  kEnumTextures = 1,      // (name out, 1 first or 0 next, list file or null) -> number, 0 at the end
  kSelectTexture = 2,     // (number) -> non-zero on success
  kSetOutputSize = 3,     // (width, height)
  kGetParam = 4,          // (code, description out) -> non-zero on success
  kSetParam = 5,          // (description)
  kGenerate = 6,          // () -> DIB
  kSetColorTable = 7,     // (250 or 251, count, entries)
  kReloadTexture = 8,     // ()
  kFitSize = 9,           // (width in/out, height in/out) -> render size
  kGetColorTable = 10,    // (250 or 251, count out, entries out, name out or null) -> non-zero when the texture has it
  kGetCurrentId = 11,     // () -> number, -1 when none
  kCountColorTables = 12, // () -> tables
  kParamCount = 13,       // () -> parameter codes of the selected texture
  kReadParams = 14,       // (16-bit codes out) -> non-zero on success
  kGetRenderSize = 15,    // () -> render size, 0 when none
  kSetMaxSize = 16,       // (largest render size)
  kSetProgressCallbacks = 17,
  kSlotCount = 18,
};
}  // namespace texture_slot

struct TextureTable {
  DWORD size;
  DWORD reserved;
  DWORD kind;
  HMODULE module;
  FARPROC slots[texture_slot::kSlotCount];
};

// A parameter description: name, code, flag byte (bit 0 may be randomised),
// kind byte (1 real), then from byte 37 the default or current value, the
// minimum, the maximum and two further limits, each a double.
constexpr LONG kTexParamBytes = 77;
constexpr LONG kTexParamNameBytes = 24;
constexpr LONG kTexParamCode = 24;
constexpr LONG kTexParamFlags = 26;
constexpr LONG kTexParamKind = 27;
constexpr LONG kTexParamValue = 37;

// The module's colour table entry: flags, the colour word, the position.
#pragma pack(push, 2)
struct texColorEntry {
  WORD flags;
  DWORD color;
  DWORD position;
};
#pragma pack(pop)
static_assert(sizeof(texColorEntry) == 10);
