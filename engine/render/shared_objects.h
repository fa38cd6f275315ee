// How start-up makes the renderer's palettes and shared drawing objects. They
// come from the display, which a test cannot make fail, so the tests of a
// failed start-up install a maker that fails; by default gfxInitPalettes.
#pragma once

#include "model/records.h"

namespace engine {

class SharedObjects {
 public:
  virtual ~SharedObjects() = default;
  // FALSE on failure.
  virtual BOOL gfxCreateSharedObjects();
};

SharedObjects& sharedObjects();
// Installs a maker; null restores the default one.
void InstallSharedObjects(SharedObjects* maker);

}  // namespace engine
