/*
 * Binds a record to the library its type selects and releases it again. Media types go to one
 * process-wide binder callback, which has to be registered before they can be bound; BXLIB_VFW is
 * resolved here by export name. The module handle kept in the record decides whether a later bind
 * has work to do.
 */
#include <platform/modules.h>
#include <qndul50/libload.h>

#include <array>

#include "own_module.h"

namespace {

// Registered once by the engine for its media-handler modules.
bxLibraryBinder binder = nullptr;

bool isMediaType(DWORD type) { return type == 2 || type == 4 || type == 5 || type == 13 || type == 16; }

bool isLoaded(HMODULE module) {
  // Four bytes are enough: a truncated path still gives a non-zero result, and only that is
  // tested.
  char path[4];
  return module != 0 && GetModuleFileNameA(module, path, sizeof path) != 0;
}

// The binder's result, with the record's module handle as it was before.
LONG callBinder(LONG operation, bxLibraryCalls* record) {
  HMODULE module = record->module;
  LONG result = binder(operation, record);
  record->module = module;
  return result;
}

void unload(bxLibraryCalls* record) {
  if (record->module && record->module != qndul::OwnModule()) FreeLibrary(record->module);
  record->module = 0;
}

LONG bind(bxLibraryCalls* record) {
  if (isLoaded(record->module)) return 1;
  if (!bxLoadLibrary(static_cast<LONG>(record->type), nullptr, &record->module)) return 0;
  if (isMediaType(record->type)) return binder ? callBinder(BXLC_BIND, record) : 0;
  if (record->type != BXLIB_VFW) return 0;
  static constexpr std::array<const char*, 7> kDrawing = {"DrawDibOpen",    "DrawDibBegin", "DrawDibSetPalette",
                                                          "DrawDibRealize", "DrawDibDraw",  "DrawDibEnd",
                                                          "DrawDibClose"};
  for (size_t i = 0; i < kDrawing.size(); ++i) {
    record->calls[i] = GetProcAddress(record->module, kDrawing[i]);
    if (!record->calls[i]) {
      // Zeroing the handle makes the next bind start over: with DrawDibDraw missing, calls 0 to 3
      // stay filled but the record does not count as loaded.
      unload(record);
      return 0;
    }
  }
  return 1;
}

}  // namespace

extern "C" LONG bxLoadLibraryCalls(LONG operation, void* record) {
  // Tested before the cast because `record` is a function pointer here; null unregisters the
  // binder.
  if (operation == BXLC_SETBINDER) {
    binder = reinterpret_cast<bxLibraryBinder>(record);
    return 0;
  }
  auto* calls = static_cast<bxLibraryCalls*>(record);
  if (!calls) return 0;
  if (operation == BXLC_BIND) return bind(calls);
  if (operation != BXLC_UNBIND) return 0;
  if (isMediaType(calls->type) && binder) return callBinder(BXLC_UNBIND, calls);
  unload(calls);
  return 0;
}
