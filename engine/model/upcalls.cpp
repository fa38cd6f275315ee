/*
 * Holds three tables of functions through which the model calls up to the views, undo and
 * previews. Each starts with defaults that do nothing but return a fixed answer, so callers need
 * no null checks. A setter copies the whole table, so every entry must be filled in, and the
 * defaults are not kept for restoring.
 */
#include "model/upcalls.h"

namespace {

// Constant initialisation puts the defaults in place before any global's constructor can call
// them.
constinit objViewHooks g_views{
    [](qxObject*, qxObject*) {},
    [](qxObject*) {},
    [](DWORD, qxObject** out) -> LONG {
      *out = nullptr;
      return 0;
    },
    [](qxObject*) -> LONG { return 0; },
    [](qxObject*) {},
    [](qxObject*, qxObject*) -> LONG { return 0; },
    [](qxObject*, qxObject*, LONG) -> qxSelectionList* { return nullptr; },
    [](qxSelectionList*, bool) -> qxObject* { return nullptr; },
    [](qxSelectionList*, qxObject*, bool) -> qxObject* { return nullptr; },
    [](const qxItem*) -> BOOL { return TRUE; },
};

constinit objUndoHooks g_undo{
    [](qxPresentation*) -> BOOL { return TRUE; },
    [](qxPresentation*) {},
    [](const qxPresentation*, const qxMediaResource*) -> BOOL { return FALSE; },
};

constinit objPreviewHooks g_previews{
    [](qxPage*, LONG) {},
    [](qxPresentation*) -> BOOL { return FALSE; },
};

}  // namespace

const objViewHooks& objViews() { return g_views; }
void objSetViewHooks(const objViewHooks& hooks) { g_views = hooks; }
const objUndoHooks& objUndo() { return g_undo; }
void objSetUndoHooks(const objUndoHooks& hooks) { g_undo = hooks; }
const objPreviewHooks& objPreviews() { return g_previews; }
void objSetPreviewHooks(const objPreviewHooks& hooks) { g_previews = hooks; }
