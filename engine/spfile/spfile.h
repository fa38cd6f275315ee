// Loading a presentation file: the load entries, the common core that reads
// a file's records into a target presentation, and the fix-up that links
// them after the load by their save ids (spfile/save_ids.h). Failures are engine message identifiers recorded under module 7.
#pragma once

#include <platform/types.h>

#include "errors/error_state.h"
#include "model/records.h"
#include "spfile/save_ids.h"
#include "spload/load_state.h"

#define SPF_FAIL(id) engSetError((id), EngWhere(engine_module::kSpfile, __LINE__))

// Options of the loads to come, kept between loads.
struct spLoadOptions {
  BOOL quiet = 0;  // a master named like one of the target's is merged without asking
};
spLoadOptions& spOptions();

extern "C" {

// The common core: reads the file's records into the presentation (or the
// current object's presentation) with `current` as the object that
// top-level records go into.
LONG spLoadRecords(spLoadContext* context, LONG file, qxPresentation* presentation, qxObject* current);

LONG spLoadPresentationFile(LONG file, LPCSTR path, LPCSTR description, DWORD mainTag, qxPresentation** out);
LONG spLoadPages(LONG file, qxPresentation* target, qxPage** first);
LONG spLoadItemsFromStream(LONG file, qxPage* page, qxItem** first);
LONG spLoadPictureRecords(LONG file, qxPresentation* target, qxMediaResource** first);
LONG spLoadPictographs(LONG file, qxPresentation* target, qxPictograph** first);
LONG spLoadChartHolders(LONG file, qxPresentation* target, qxObject** first);
LONG spLoadColorScheme(LONG file, qxPresentation* target, qxColorScheme** scheme);

// The fix-up after a load: the whole presentation (page null) or one page with its master.
void spFixupLoaded(qxPresentation* presentation, qxPage* page);
// TRUE when it bound anything: a link made from a save id, a data pair
// listed, a chart record or pictograph relinked.
BOOL spFixupPresentation(qxPresentation* presentation);
void spFixupPageWithMaster(qxPresentation* presentation, qxPage* page);

}  // extern "C"
