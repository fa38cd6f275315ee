// Engine contexts: the first one opened starts the engine and keeps the
// host's callbacks, the last one closed writes the preferences back and
// stops it.
#pragma once

#include <qnden50/views.h>

#include "model/records.h"

struct vwLayerHook {
  qxLayerCallback callback = nullptr;
  LONG_PTR client = 0;
};

// The layer callback of the last open.
vwLayerHook vwLayerCallback();
// The engine's copy of the host's callbacks while a context is open, else null.
const qxHostCallbacks* engHostCallbacks();
// The number of open contexts.
LONG engContextCount();
