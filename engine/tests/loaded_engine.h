// For the tests that start the engine: puts the process back as the
// library's load left it.
#pragma once

#include "library/media_binding.h"
#include "model/engine_state.h"
#include "startup/startup.h"

// Stops the engine if the test left it running and, since a stopped engine
// binds no media handlers while the loaded library had registered their
// binder, registers it again as the load did.
inline void RestoreLoadedEngine() {
  if (engState().started) engShutdown();
  engRegisterBinder(TRUE);
}
