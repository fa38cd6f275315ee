/*
 * Keeps one load state for the whole process and answers from it which presentation is being
 * loaded and from what path, and gathers the pages' show switches until they are settled together.
 */
#include "spload/load_state.h"

#include <algorithm>

spLoadState& spLoad() {
  static spLoadState state;
  return state;
}

qxPresentation* spLoadPresentation() {
  const spLoadState& state = spLoad();
  return state.context != nullptr ? state.context->presentation : nullptr;
}

std::string spCurrentPath() {
  const qxPresentation* presentation = spLoadPresentation();
  return presentation != nullptr ? presentation->file.path : std::string();
}

void spNoteShowSwitch(qxPage* page) {
  spLoadState& state = spLoad();
  if (page->one != 0) state.someShown = true;
  else state.hidden.push_back(page);
}

void spSettleShowSwitches(qxPresentation* presentation) {
  const spLoadState& state = spLoad();
  // A single page marked shown proves the switch carries meaning, so the hidden pages then stay
  // hidden.
  if (state.someShown || state.hidden.empty() || presentation == nullptr) return;
  // Only pages still listed: one that failed to load is gone.
  for (qxPage* list : {presentation->firstSlide, presentation->firstMaster, presentation->firstPrintMaster})
    for (qxPage* page = list; page != nullptr; page = page->next)
      if (std::find(state.hidden.begin(), state.hidden.end(), page) != state.hidden.end()) page->one = 1;
}
