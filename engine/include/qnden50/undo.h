// Undo and redo of the host's editing commands: one recorded action per
// presentation, applied alternately as undo and redo.
#pragma once

#include <qnden50/objects.h>

extern "C" {

// Records the state that the command of `kind` is about to change (after the
// change for the insert kinds); `extra` serves kind 46 only.
QNDEN_API LONG qxRecordUndo(qxObject* presentation, qxObject* target, LONG kind, void* extra);
// Applies the recorded action: the same call undoes and then redoes.
QNDEN_API LONG qxUndo(qxObject* presentation);
// The recorded kind and whether the action stands undone.
QNDEN_API LONG qxGetUndoState(qxObject* presentation, LONG* kind, LONG* undone);

}  // extern "C"
