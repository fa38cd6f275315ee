// Preview pictures of slides and masters in the file being saved.
#pragma once

#include <platform/types.h>

#include "model/records.h"

extern "C" {
// The previews of the presentation's slides (kind 1) or masters (kind 2), or
// of the one page given instead: "MFPV" for a metafile, "PMMP" for a DIB.
// Stops at the first error: 2100 without a preview, 2201 for one of another form.
LONG spWriteSlidePreviews(qxObject* target, LONG kind, qxPresentation* presentation);
}

// One page's preview record, by the preview's form; the errors as above.
LONG spWritePreviewRecord(qxPicture* preview);
