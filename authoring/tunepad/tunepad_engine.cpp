/*
 * Holds one shared pointer to the table of engine calls in use; a scope swaps it and puts the
 * former one back, so nested scopes must end in reverse order.
 */
#include "tunepad/tunepad_engine.h"

#include <qnden50/undo.h>

namespace {

constexpr bxTunepadEngineCalls kEngine{&qxGetObjectStyle, &qxSetObjectStyle, &qxRecordUndo, &qxCreateObject,
                                       &qxInsertObject};

const bxTunepadEngineCalls*& current() {
  static const bxTunepadEngineCalls* calls = &kEngine;
  return calls;
}

}  // namespace

const bxTunepadEngineCalls& TunepadEngine() { return *current(); }

bxScopedTunepadEngine::bxScopedTunepadEngine(const bxTunepadEngineCalls& calls) : m_pPrevious(current()) {
  // Only the address is kept: the table must outlive the scope.
  current() = &calls;
}

bxScopedTunepadEngine::~bxScopedTunepadEngine() { current() = m_pPrevious; }
