// The utility library's start: it joins the resource chain of the program
// that loaded it, so its strings, dialogs and bitmaps are found by id.
#include <platform/afx/module_state.h>
#include <platform/modules.h>

#include "own_module.h"

namespace qndul {

HMODULE OwnModule() {
  static const HMODULE own = platform::ModuleForAddress(reinterpret_cast<const void*>(&OwnModule));
  return own;
}

namespace {

// Lives as long as the library is loaded.
const CDynLinkLibrary extensionModule(OwnModule());

}  // namespace

}  // namespace qndul
