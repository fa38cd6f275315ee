// The engine's cache of slide previews: a 240-pixel picture per page, built
// item by item in short time slices while the host is idle, kept while it is
// used and dropped when the page changes.
#pragma once

#include "model/records.h"

constexpr LONG kPreviewSize = 240;
constexpr LONG kPreviewComplete = 44;
constexpr LONG kPreviewLoaded = 5;
constexpr DWORD kPreviewSlice = 250;
constexpr DWORD kPreviewLongSlice = 60250;
constexpr DWORD kPreviewKeep = 10000;
// The mode of objFreeSlidePreview for a page that is being freed: everything goes.
constexpr LONG kPreviewDiscard = -1;

// The preview picture when it is complete, else 0 (the next call goes on).
qxPicture* objBuildSlidePreview(qxPage* page, BOOL longCall);
// The complete preview whose data is there; with now it is built at once,
// with queue the page becomes its presentation's pending preview.
qxPicture* objGetSlidePreview(qxPage* page, BOOL queue, BOOL now);
// Mode 0 frees a preview unused for 10 seconds and leaves a building one; any
// other mode frees it, or cancels a build and queues the page again; mode 1
// on a master frees the previews of its slides first.
void objFreeSlidePreview(qxPage* page, LONG mode);
// One step of the presentation's font-use count when one is under way, then
// one short build call for its pending page; FALSE when there was none to build.
BOOL objPreviewIdleStep(qxPresentation* presentation);
// The preview's state: 0 building or none, 5 loaded, 44 complete.
LONG objSlidePreviewState(const qxPage* page);
// Hands the object model its calls to the cache (model/upcalls.h).
void objInstallPreviewHooks();
