#include "spload/load_state.h"

spLoadState& spLoad() {
  static spLoadState state;
  return state;
}

qxPresentation* spLoadPresentation() {
  const spLoadState& state = spLoad();
  return state.context != nullptr ? state.context->presentation : nullptr;
}
