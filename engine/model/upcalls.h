// The object model's calls up to the subsystems above it: the views (view
// ports, their selections, the change notices to their windows and the
// items the host's layers hide), the undo
// managers and the slide previews the drawing code builds. It cannot call
// them itself; each installs its receivers when the library starts
// (`vwInstallModelHooks` in views/view_ports.cpp, `undoInstallModelHooks` in
// undo/undo_manager.cpp, `objInstallPreviewHooks` in render/preview_cache.cpp,
// all run by `vwModuleInit` in library/module_inits.cpp). Until then a call does nothing: no
// port, no selection, no undo manager, no preview, every item shown.
#pragma once

#include "model/records.h"

struct qxSelectionList;

// The kinds of change a notice to the views tells of.
constexpr LONG kNoticeChanged = 0;
constexpr LONG kNoticeAdded = 1;
constexpr LONG kNoticeRemoved = 2;
constexpr LONG kNoticeMoved = 3;

struct objViewHooks {
  // The views of the container hear that the object in it changed.
  void (*notifyViews)(qxObject* container, qxObject* object);
  // A presentation is being disposed: its selections and the ports' hold on it go.
  void (*presentationClosing)(qxObject* presentation);
  // View ports are objects the host makes and frees through the object entry points.
  LONG (*createPort)(DWORD type, qxObject** out);
  LONG (*disposePort)(qxObject* port);
  // A port left its presentation: its selections empty.
  void (*portDetached)(qxObject* port);
  // The object (or a list's members) leaves every port's selection in the container.
  LONG (*deselectEverywhere)(qxObject* target, qxObject* container);
  // A port's selection of a container and kind (0 items; 1 slides, 2 masters,
  // 3 print masters or media), made on demand; null without memory.
  qxSelectionList* (*selectionOf)(qxObject* port, qxObject* container, LONG kind);
  // A selection's first entry (its last when `forward` is false), and the
  // entry after (before) one of it; null at the end or for an entry not in it.
  qxObject* (*selectionEnd)(qxSelectionList* list, bool forward);
  qxObject* (*selectionStep)(qxSelectionList* list, qxObject* entry, bool forward);
  // FALSE when the item is hidden: by its style, as a silent sound, or by
  // the layers the host hides.
  BOOL (*itemVisible)(const qxItem* item);
};

struct objUndoHooks {
  // A new presentation gets its manager; FALSE without memory.
  BOOL (*createManager)(qxPresentation* presentation);
  void (*destroyManager)(qxPresentation* presentation);
  // Whether the presentation's recorded action still needs the resource.
  BOOL (*refersTo)(const qxPresentation* presentation, const qxMediaResource* resource);
};

struct objPreviewHooks {
  // The page changed or goes: its preview is dropped (`objFreeSlidePreview`'s modes).
  void (*pageChanged)(qxPage* page, LONG mode);
  // Idle time builds a slice of the pending preview; FALSE when none waits.
  BOOL (*idleStep)(qxPresentation* presentation);
};

const objViewHooks& objViews();
void objSetViewHooks(const objViewHooks& hooks);
const objUndoHooks& objUndo();
void objSetUndoHooks(const objUndoHooks& hooks);
const objPreviewHooks& objPreviews();
void objSetPreviewHooks(const objPreviewHooks& hooks);
