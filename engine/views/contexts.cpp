/*
 * Opens and closes host contexts and keeps the engine running while at least one is open. All
 * calls share one static state with the count, the host's settings and the callback copy. Opening
 * obtains the device context, starts the engine if the count is 0, allocates the context, and then
 * makes it current and counts it; a failure undoes the earlier steps in reverse. Closing the last
 * context stops the engine.
 */
#include "views/contexts.h"

#include <platform/user.h>

#include <memory>
#include <new>

#include "model/engine_state.h"
#include "render/draw_state.h"
#include "startup/preferences.h"
#include "startup/startup.h"

namespace {

// The engine-wide context state; it outlives the engine runs it counts.
struct ContextState {
  LONG count = 0;
  bxCSettings* settingsA = nullptr;
  bxCSettings* settingsB = nullptr;
  std::unique_ptr<qxHostCallbacks> callbacks;
  vwLayerHook layers;
};

ContextState& State() {
  static ContextState state;
  return state;
}

qxContext* AsContext(qxContext* context) {
  return context != nullptr && (context->type & 0xFFFF) == type_code::kContext ? context : nullptr;
}

void MakeCurrent(HWND window, HDC dc) {
  gfxState().window = window;
  gfxSetCurrentDC(dc);
}

// Starts the engine for the first context; FALSE leaves it stopped.
bool StartEngine(const qxContextSetup& setup) {
  ContextState& state = State();
  if (engStartup() == 0) {
    engShutdown();
    return false;
  }
  // The pointers are kept, not what they point to, so the first context's settings must stay alive
  // until the last close writes the preferences through them.
  state.settingsA = setup.settingsA;
  state.settingsB = setup.settingsB;
  if (engReadPreferences(state.settingsA, state.settingsB) == 0) {
    engShutdown();
    return false;
  }
  // The copy is checked: a host whose table cannot be kept gets no engine.
  state.callbacks.reset(new (std::nothrow) qxHostCallbacks(*setup.callbacks));
  if (state.callbacks == nullptr) {
    engShutdown();
    return false;
  }
  return true;
}

void StopEngine() {
  ContextState& state = State();
  // Has to come first, while the engine still runs and the settings pointers are set.
  engWritePreferences(state.settingsA, state.settingsB, 1);
  engShutdown();
  state.callbacks.reset();
  state.settingsA = state.settingsB = nullptr;
}

}  // namespace

vwLayerHook vwLayerCallback() { return State().layers; }

const qxHostCallbacks* engHostCallbacks() { return State().callbacks.get(); }

LONG engContextCount() { return State().count; }

extern "C" LONG qxOpenContext(const qxContextSetup* setup, qxContext** out) {
  if (setup == nullptr || out == nullptr || setup->settingsA == nullptr || setup->settingsB == nullptr ||
      setup->callbacks == nullptr) {
    return qxBadArgument;
  }
  *out = nullptr;
  HDC dc = 0;
  if (setup->window != 0) {
    dc = GetDC(setup->window);
    if (dc == 0) return qxNoDC;
  }
  ContextState& state = State();
  // Later contexts must pass settings and callbacks too, but those of the first stay in force; the
  // layer callback is replaced by each open.
  const bool first = state.count == 0;
  if (first && !StartEngine(*setup)) {
    if (dc != 0) ReleaseDC(setup->window, dc);
    return qxOutOfMemory;
  }
  auto* context = new (std::nothrow) qxContext{type_code::kContext, setup->window, dc};
  if (context == nullptr) {
    if (first) StopEngine();
    if (dc != 0) ReleaseDC(setup->window, dc);
    return qxOutOfMemory;
  }
  MakeCurrent(context->window, context->dc);
  state.layers = {setup->layerCallback, setup->layerClient};
  ++state.count;
  *out = context;
  return qxOK;
}

extern "C" LONG qxCloseContext(qxContext* context) {
  if (context == nullptr) return qxBadArgument;
  if (AsContext(context) == nullptr) return qxWrongType;
  if (context->dc != 0) ReleaseDC(context->window, context->dc);
  // Another context's current device context is left as it is.
  if (gfxState().dc == context->dc) MakeCurrent(0, 0);
  context->type = 0;
  delete context;
  ContextState& state = State();
  if (--state.count == 0) StopEngine();
  return qxOK;
}

extern "C" LONG qxSetContextWindow(qxContext* context, HWND window) {
  if (context == nullptr) return qxBadArgument;
  if (AsContext(context) == nullptr) return qxWrongType;
  HDC dc = 0;
  if (window != 0) {
    // The new device context is obtained before the old one is released, so a failure leaves the
    // context unchanged.
    dc = GetDC(window);
    if (dc == 0) return qxNothingDone;
  }
  if (context->dc != 0) ReleaseDC(context->window, context->dc);
  context->window = window;
  context->dc = dc;
  MakeCurrent(window, dc);
  return qxOK;
}
